#include "MeshEdge2D.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "CGeometryException.h"
#include "ExceptMeshing.h"
#include "MeshTriangle.h"
#include "NumericConstants.h"
#include "PlaneOrientation.h"

namespace {

// A corner is advanced by a point at least this many steps from it.
constexpr double kLeastAdvanceSteps = 0.01;
// The least interior angle, in radians, of a loop corner. The front measures its angles by arc
// cosines, which tell nothing finer than about 1.5e-8 from a fold; the triangle that closes a
// sharper corner is a speck.
constexpr double kLeastCornerAngle = 1e-7;

}  // namespace

void MeshEdge2D::AddPoint(const C2DPoint& p) { m_nodes.Append(std::make_unique<MeshFrontNode2D>(p.x, p.y)); }

void MeshEdge2D::ClearLoop()
{
    m_nodes.FinishAll();
    m_nodes.FinishWaiting();
}

bool MeshEdge2D::Mesh()
{
    if (m_pTriangles == nullptr) return false;
    // Whatever this loop makes, the earlier loop's triangles no longer stand for it.
    m_pTriangles->Clear();
    if (!InitFront()) return false;
    // A step that is not a positive length would place points forever.
    if (!(m_step > 0.0) || !std::isfinite(m_step)) {
        throw CGeometryException("Invalid mesh step", "MeshEdge2D", "Mesh()");
    }
    // The earlier mesh's triangles were the only users of its finished nodes.
    m_nodes.DeleteFinished();
    const double area = LoopArea();
    // A loop the other way round would be meshed outwards until the step budget ran out; one
    // of no area encloses nothing.
    if ((IsCounterclockwise() ? area : -area) <= 0.0) {
        throw CGeometryException("Invalid loop", "MeshEdge2D", "Mesh()");
    }
    if (HasUnresolvedSpike()) Refuse("Corner too sharp to mesh");
    RunSteps(area);
    return m_pTriangles->GetCount() > 0;
}

bool MeshEdge2D::HasUnresolvedSpike()
{
    const double sense = IsCounterclockwise() ? 1.0 : -1.0;
    for (auto pos = m_nodes.Begin(); pos != m_nodes.End(); ++pos) {
        const MeshFrontNode2D& c = **pos;
        const C2DPoint arriving = c - **m_nodes.Prev(pos);
        const C2DPoint leaving = **m_nodes.Next(pos) - c;
        // Where the loop turns back towards the region, the turn's sine is the interior angle's.
        // A slit out of the region, however narrow, leaves the front room on either side.
        const double inward = sense * arriving.Cross(leaving);
        if (arriving.Dot(leaving) < 0.0 && inward >= 0.0 &&
            inward < kLeastCornerAngle * arriving.Length() * leaving.Length()) {
            return true;
        }
    }
    return false;
}

double MeshEdge2D::LoopArea()
{
    // Taken about the first point: far from the origin the products of whole coordinates
    // would cancel away the area and its sign.
    const MeshFrontNode2D& first = **m_nodes.Begin();
    double twice = 0.0;
    for (auto pos = m_nodes.Next(m_nodes.Begin()); pos != m_nodes.End(); ++pos) {
        twice += Orient(first, **pos, **m_nodes.Next(pos));
    }
    return twice / 2;
}

void MeshEdge2D::Refuse(LPCSTR message) { throw ExceptMeshing(message, "MeshEdge2D", "Mesh()"); }

// ---- the front ----

bool MeshEdge2D::InitFront()
{
    m_nodes.ClearAngles();
    // Loops left waiting by a mesh that failed.
    m_nodes.FinishWaiting();
    if (FrontSize() < 3) return false;
    StartLoop();
    return true;
}

double MeshEdge2D::LoopAngle(MeshFrontPos2D pos)
{
    const MeshFrontNode2D& node = **pos;
    const C2DPoint e1 = node - **m_nodes.Prev(pos);
    const C2DPoint e2 = **m_nodes.Next(pos) - node;
    const double theta = e1.GetAngleOriented(e2);
    return IsCounterclockwise() ? num::kPi - theta : num::kPi + theta;
}

void MeshEdge2D::UpdateAngle(MeshFrontPos2D pos, double estimate)
{
    MeshFrontNode2D& node = **pos;
    const double theta = node.Angle(**m_nodes.Prev(pos), **m_nodes.Next(pos));
    node.SetAngle(FromEstimate(theta, estimate));
}

// ---- the steps' geometry ----

void MeshEdge2D::CheckSmallest(double angle)
{
    // The smallest angle of a loop that runs the right way is below pi.
    if (angle > num::kPi - num::kTolerance) throw CGeometryException("Invalid loop", "MeshEdge2D", "MakeStep()");
}

void MeshEdge2D::AddTriangle(const MeshFrontNode2D* a, const MeshFrontNode2D* b, const MeshFrontNode2D* c)
{
    if (m_pTriangles != nullptr) m_pTriangles->Add(a, b, c);
}

MeshEdge2D::Placement MeshEdge2D::CornerPoint(MeshFrontPos2D& pos, NodePtr& x)
{
    C2DPoint at;
    // Next to a front edge far shorter than the step, a point as near as that edge's far end
    // makes an edge shorter still: corner after corner, the front would shrink towards a point
    // and leave specks of triangles there. The corner is closed instead.
    if (PlaceOnBisector(**pos, **m_nodes.Prev(pos), **m_nodes.Next(pos), at) < kLeastAdvanceSteps * m_step) {
        return Placement::folds;
    }
    x = std::make_unique<MeshFrontNode2D>(at.x, at.y);
    return Placement::placed;
}

MeshEdge2D::Placement MeshEdge2D::CutPoint(MeshFrontPos2D pos, NodePtr& x)
{
    C2DPoint at;
    PlaceNewPoint(pos, **pos, **m_nodes.Next(pos), at);
    x = std::make_unique<MeshFrontNode2D>(at.x, at.y);
    return Placement::placed;
}

C2DPoint MeshEdge2D::BisectorFoot(const C2DPoint& c, const C2DPoint& p, const C2DPoint& q)
{
    // The bisector at C divides the chord P-Q in the ratio of the sides it faces.
    const double toP = c.Dist(p);
    const double toQ = c.Dist(q);
    return p + (toP / (toP + toQ)) * (q - p);
}

C2DPoint MeshEdge2D::CutSide(MeshFrontPos2D, const C2DPoint& edge) const
{
    // Inside lies to the left of the edge to Q on a counterclockwise loop.
    C2DPoint n;
    n.SetNormalOf(PlaneFrontGeometry::Unit(edge), IsCounterclockwise());
    return n;
}
