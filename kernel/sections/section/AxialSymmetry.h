#pragma once
// A rotation about an axis line by a fixed angle per step. With the default angle, 2 pi over
// (repeat count + 1), the copies of the section close a full circle.
#include "StraightLine.h"
#include "Symmetry.h"
#include "SymmetryPlacementFaces.h"

class AxialSymmetry : public Symmetry {
    DECLARE_SERIAL(AxialSymmetry)
public:
    static constexpr int kKind = 1;

    AxialSymmetry();  // a half turn about the z axis through the origin
    ~AxialSymmetry() override;

    // ISymmetry, IAxialSymmetry (the same table), ILocation (the axis point), IAxis.
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    // A non-zero count also sets the angle to 2 pi / (n + 1).
    bool SetRepeatCount(int n) override;
    StraightLine* GetGeometry() override { return &m_axis; }
    // When visible: an arrow along the axis, 1.15 times the larger of the model's x and y extents.
    void DrawMarker(CRenderDC* dc, CDrawParams* params) override;
    void ApplyGL() override;
    void GetName(CString& name) const override;
    int GetKind() const override { return kKind; }
    Symmetry* Clone() const override;
    void TransformPoint(SMat& p) const override;

    double GetAngle() const { return m_angle; }
    // True, and the symmetry marked modified, when the angle differs by more than the tolerance.
    bool SetAngle(double angle);
    // Stores the angle as it is, with no test and no mark: what a host's SetAngle does.
    void StoreAngle(double angle) { m_angle = angle; }
    // Whether the copies close one full turn: (repeat count + 1) angles make 2 pi.
    bool IsFullCircle() const;
    const StraightLine& GetAxis() const { return m_axis; }
    // The axis with its direction normalised; a direction too short to normalise is refused
    // (false) and the axis kept.
    bool SetAxis(const StraightLine& axis) { return PlaceLine(m_axis, axis); }

    // The symmetry's record, then the axis (point, direction) and the angle. A stored direction
    // too short to normalise refuses the record.
    void Serialize(CArchive& ar) override;

private:
    double m_angle;
    StraightLine m_axis;
    SymmetryLocationFace m_locationFace{*this, m_axis.point};
    SymmetryAxisFace m_axisFace{*this, m_axis};
};
