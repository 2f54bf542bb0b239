#pragma once
// A reflection in a plane. Each step reverses the orientation of the surface, so a mirror is
// created reversing.
#include "Plane.h"
#include "Symmetry.h"
#include "SymmetryPlacementFaces.h"

class MirrorSymmetry : public Symmetry {
    DECLARE_SERIAL(MirrorSymmetry)
public:
    static constexpr int kKind = 2;

    MirrorSymmetry();  // the plane through the origin with normal (1, 0, 0)
    ~MirrorSymmetry() override;

    // ISymmetry, ILocation (the plane point), IAxis (the plane point and normal).
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    StraightLine* GetGeometry() override { return &m_plane; }
    // When visible: a plane marker on the mirror plane, as large as the model's largest extent.
    void DrawMarker(CRenderDC* dc, CDrawParams* params) override;
    void ApplyGL() override;
    void GetName(CString& name) const override;
    int GetKind() const override { return kKind; }
    Symmetry* Clone() const override;
    void TransformPoint(SMat& p) const override;

    // Whether the plane stands upright: its normal has no z part.
    bool IsNormalInXY() const;
    const Plane& GetPlane() const { return m_plane; }
    // The plane with its normal normalised; a normal too short to normalise is refused (false)
    // and the plane kept.
    bool SetPlane(const StraightLine& plane) { return PlaceLine(m_plane, plane); }

    // The symmetry's record, then the plane (point, normal). A stored normal too short to
    // normalise refuses the record.
    void Serialize(CArchive& ar) override;

private:
    Plane m_plane;
    SymmetryLocationFace m_locationFace{*this, m_plane.point};
    SymmetryAxisFace m_axisFace{*this, m_plane};
};
