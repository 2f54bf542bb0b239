#pragma once
// A node of the planar mesher's front: a 2D point with its interior angle on the front and
// where it stands in the mesher's list of nodes by angle.
#include <list>

#include "C2DPoint.h"
#include "MeshAngleOrder.h"

class MeshFrontNode2D;

// The front, traversed cyclically, and the list of its positions by ascending angle.
using MeshFront2D = std::list<MeshFrontNode2D*>;
using MeshFrontPos2D = MeshFront2D::iterator;
using MeshAngleList2D = MeshAngleOrder<MeshFrontPos2D>;

class MeshFrontNode2D : public C2DPoint {
public:
    // An angle that was never set.
    static constexpr double kNoAngle = -1.7e308;

    MeshFrontNode2D() = default;
    MeshFrontNode2D(double px, double py) : C2DPoint(px, py) {}

    // In the plane there is no projected angle: the front angle is the angle.
    double GetAngle() const { return m_frontAngle; }
    double GetFrontAngle() const { return m_frontAngle; }
    void SetAngle(double a) { m_frontAngle = a; }

    // A neighbour on the meshed side of the front.
    MeshFrontNode2D* GetLink() const { return m_pLink; }
    void SetLink(MeshFrontNode2D* node) { m_pLink = node; }

    bool HasAnglePos() const { return m_bHasAnglePos; }
    MeshAngleList2D::Handle GetAnglePos() const { return m_anglePos; }
    void SetAnglePos(MeshAngleList2D::Handle pos)
    {
        m_anglePos = pos;
        m_bHasAnglePos = true;
    }
    void ClearAnglePos() { m_bHasAnglePos = false; }

private:
    double m_frontAngle = kNoAngle;
    MeshAngleList2D::Handle m_anglePos{};
    bool m_bHasAnglePos = false;
    MeshFrontNode2D* m_pLink = nullptr;
};
