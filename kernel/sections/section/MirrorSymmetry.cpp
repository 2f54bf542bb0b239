/*
 * Reflects points and the OpenGL matrix in one plane, m_plane, and saves, loads and copies that
 * plane. ApplyGL builds the reflection as a matrix from a frame, while TransformPoint computes it
 * directly on a point, so a change to one has to be matched in the other. Loading and cloning both
 * go through SetPlane, which normalises the normal.
 */
#include "MirrorSymmetry.h"

#include <algorithm>
#include <cmath>

#include "CArchive.h"
#include "CPlaneGizmo.h"
#include "Frame.h"
#include "GLHelpers.h"
#include "MathArchive.h"
#include "NumericConstants.h"
#include "RenderDC.h"
#include "ViewVolume.h"

IMPLEMENT_SERIAL(MirrorSymmetry, Symmetry, VERSIONABLE_SCHEMA | 19)

namespace {
constexpr int kDimension = 3;
constexpr int kMirrorNormalAxis = 0;
}  // namespace

MirrorSymmetry::MirrorSymmetry() { SetReversesOrientation(true); }

MirrorSymmetry::~MirrorSymmetry() = default;

HRESULT MirrorSymmetry::QueryInterface(REFIID riid, void** ppv)
{
    return AnswerInterface(riid, ppv, {&m_locationFace, &m_axisFace, false});
}

void MirrorSymmetry::DrawMarker(CRenderDC* dc, CDrawParams*)
{
    if (!IsVisible() || dc == nullptr) return;
    CViewVolume box;
    dc->GetModelBounds(box);
    // An empty model box has a negative extent; the marker then keeps its arrow and no disc.
    const double radius = std::max(0.0, box.GetMaxExtent());
    CPlaneGizmo gizmo;
    gizmo.SetFrame(m_plane);
    gizmo.Draw(radius);
}

// The reflection of the frame whose first axis is the normal, placed at the plane point.
void MirrorSymmetry::ApplyGL()
{
    Frame frame;
    frame.SetFromLine(kMirrorNormalAxis, m_plane);
    AffineMap mirror(kDimension);
    frame.GetMirrorMap(mirror);
    // One row and column more than the space has, so that a single matrix carries both the
    // reflection and the shift for a plane away from the origin.
    SquareMat homogeneous(kDimension + 1);
    mirror.GetHomogeneous(homogeneous);
    GLMultMatrix(homogeneous);
}

void MirrorSymmetry::GetName(CString& name) const { name = "Mirror symmetry"; }

Symmetry* MirrorSymmetry::Clone() const
{
    auto* copy = new MirrorSymmetry;
    copy->CopyFlagsForClone(*this);
    copy->SetPlane(m_plane);
    return copy;
}

void MirrorSymmetry::TransformPoint(SMat& p) const
{
    // The mirror image is twice the foot point minus the point. For the plane through the origin
    // with normal (1, 0, 0), (3, 4, 5) has the foot (0, 4, 5) and becomes (-3, 4, 5).
    SMat foot(p);
    m_plane.ProjectToNormalPlane(foot);
    foot *= 2.0;
    foot -= p;
    p = foot;
}

bool MirrorSymmetry::IsNormalInXY() const { return std::fabs(m_plane.direction(3)) < num::kTolerance; }

void MirrorSymmetry::Serialize(CArchive& ar)
{
    Symmetry::Serialize(ar);
    MathArchive geometry(&ar);
    if (ar.IsStoring()) {
        geometry.SerializeLine(m_plane);
        return;
    }
    // Read into a local first, so a normal that SetPlane refuses never reaches m_plane.
    Plane plane;
    geometry.SerializeLine(plane);
    if (!SetPlane(plane)) RefuseLoadedLine("Mirror symmetry without a plane normal", "MirrorSymmetry");
}
