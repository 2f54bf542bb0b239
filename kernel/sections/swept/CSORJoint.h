#pragma once
// The swept joint of a surface of revolution: one per joint of the revolved profile. It knows
// the profile point it was made from and keeps the normals the revolved surface takes there: a
// smooth joint one averaged normal (normal 0), a corner one normal for each side (normal 0 for
// the segment that ends here, normal 1 for the one that starts here). Owned by the strip's
// joint list; the profile point is not owned.
#include "C2DPoint.h"
#include "Elem.h"

class CSORJoint : public CElem {
public:
    CSORJoint();
    explicit CSORJoint(C2DPoint* point);

    bool IsCorner() const { return m_corner != 0; }
    void SetCorner(bool corner) { m_corner = corner ? 1 : 0; }
    C2DPoint* GetPoint() const { return m_point; }
    void SetPoint(C2DPoint* point) { m_point = point; }

    // i = 1 on a smooth joint stores into normal 0: a smooth joint has one normal only.
    void SetNormal(int i, const C2DPoint& n);
    // Where the profile turns back on itself the normals of the two sides are opposite and have
    // no average: each side keeps its own, as at a corner, until a normal is set again.
    void SetSideNormals(const C2DPoint& ending, const C2DPoint& starting);
    const C2DPoint& GetNormal(int i) const { return i == 1 ? m_normal1 : m_normal0; }
    // The normal the segment that starts here takes at its start.
    const C2DPoint& GetStartNormal() const { return HasSideNormals() ? m_normal1 : m_normal0; }

private:
    bool HasSideNormals() const { return IsCorner() || m_turnsBack; }

    BYTE m_corner = 1;
    bool m_turnsBack = false;
    C2DPoint* m_point = nullptr;  // not owned
    C2DPoint m_normal0{0.0, 0.0};
    C2DPoint m_normal1{0.0, 0.0};
};
