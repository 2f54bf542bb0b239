// The planar mesher's guard against a front that runs over itself: a step whose triangles
// would overlap the front joins a nearby front node instead, and the front is split there.
#include <algorithm>
#include <cmath>
#include <limits>

#include "MeshEdge2D.h"

namespace {

// Buckets about two steps wide, as long as they are not many more than the loop's nodes.
constexpr double kBucketsPerNode = 64.0;
constexpr double kMinBuckets = 64.0;

}  // namespace

double PlaneFrontGeometry::CellFor(double cell, const Point& low, const Point& high, int count)
{
    // A loop whose sides are long against the step has few nodes over its extent: its buckets
    // grow with the extent, so that a box as wide as its longest side visits few of them.
    const double width = high[0] - low[0];
    const double height = high[1] - low[1];
    if (!std::isfinite(width) || !std::isfinite(height)) return std::numeric_limits<double>::quiet_NaN();
    const double buckets = std::max(kBucketsPerNode * count, kMinBuckets);
    return std::max({cell, std::sqrt(width * height / buckets), std::max(width, height) / buckets, 1e-300});
}

void MeshEdge2D::StartLoop()
{
    InitAngles();
    m_guard.Reset(m_step);
}

MeshFrontNode2D* MeshEdge2D::FindJoin(const MeshFrontNode2D& x, MeshFrontNode2D* p, MeshFrontNode2D* c,
                                      MeshFrontNode2D* q)
{
    m_guard.PointJoinCandidates(x, p, c, q, m_candidates);
    for (MeshFrontNode2D* u : m_candidates) {
        if (m_guard.JoinIsClear(p, *c, *q, *u)) return u;
    }
    return nullptr;
}

void MeshEdge2D::SplitAtJoin(MeshFrontNode2D* joined, MeshFrontPos2D keep, MeshFrontPos2D nextPos)
{
    const MeshFrontPos2D joinedPos = joined->GetAnglePos()->second;
    m_guard.NoteEdge(**keep, *joined);
    m_guard.NoteEdge(*joined, **nextPos);
    m_nodes.SplitOff(m_nodes.Next(joinedPos), keep, joined);
    if (FrontSize() < 3) return;
    // The joined node and the corner's successor have new neighbours on the front.
    for (MeshFrontPos2D pos : {joinedPos, nextPos}) {
        m_nodes.RemoveFromAngles(*pos);
        (*pos)->SetAngle(LoopAngle(pos));
        m_nodes.InsertByAngle((*pos)->GetAngle(), pos);
    }
}
