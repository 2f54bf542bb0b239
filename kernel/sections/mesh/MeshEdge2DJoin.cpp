// The planar mesher's guard against a front that runs over itself: a step whose triangles
// would overlap the front joins a nearby front node instead, and the front is split there.
#include <algorithm>
#include <vector>

#include "MeshEdge2D.h"
#include "PlaneOrientation.h"

namespace {

// A point this fraction of a step (squared, as twice an area over a step) from a segment
// counts as on it.
constexpr double kTouchFactor = 1e-9;
// A new point closer than this many steps to a front node other than its corner's, or to a
// front edge away from them, would leave a gap the rules cannot close.
constexpr double kCrowdNodeFactor = 0.25;
constexpr double kCrowdEdgeFactor = 0.125;
// Buckets of the front's nodes are at least this many steps wide.
constexpr double kBucketSteps = 2.0;
// A joined node lies at most a step from the new point it replaces.
constexpr double kJoinReachFactor = 1.0;
// The triangles of a join are at least this fraction of a step squared (twice their area):
// no slivers where the front closes up.
constexpr double kLeastJoinAreaFactor = 0.05;

double DistanceToSegment(const C2DPoint& x, const C2DPoint& a, const C2DPoint& b)
{
    const C2DPoint ab = b - a;
    const double length2 = ab.Length2();
    const double t = length2 > 0.0 ? std::clamp((x - a).Dot(ab) / length2, 0.0, 1.0) : 0.0;
    return x.Dist(a + t * ab);
}

}  // namespace

void MeshEdge2D::StartLoop()
{
    InitAngles();
    m_longestEdge = 0.0;
    for (auto pos = m_nodes.Begin(); pos != m_nodes.End(); ++pos) NoteEdge(**pos, **m_nodes.Next(pos));
    m_grid.Reset(m_nodes.Front(), kBucketSteps * m_step);
}

void MeshEdge2D::NoteEdge(const C2DPoint& a, const C2DPoint& b) { m_longestEdge = std::max(m_longestEdge, a.Dist(b)); }

void MeshEdge2D::CollectNear(const C2DPoint* const* points, int count)
{
    double x0 = points[0]->x, y0 = points[0]->y, x1 = x0, y1 = y0;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, points[i]->x);
        y0 = std::min(y0, points[i]->y);
        x1 = std::max(x1, points[i]->x);
        y1 = std::max(y1, points[i]->y);
    }
    // A front edge that meets the box starts within its longest length of it.
    const double reach = m_longestEdge;
    m_grid.Collect(x0 - reach, y0 - reach, x1 + reach, y1 + reach, m_near);
}

bool MeshEdge2D::Overlaps(const C2DPoint* p, const C2DPoint* c, const C2DPoint* q, const C2DPoint* x)
{
    const double sense = IsCounterclockwise() ? 1.0 : -1.0;
    const double touch = kTouchFactor * m_step * m_step;
    // A triangle turned against the loop overlaps what lies beside it.
    if ((p != nullptr && sense * Orient(*p, *c, *x) <= touch) || sense * Orient(*c, *q, *x) <= touch) return true;
    const C2DPoint* first = p != nullptr ? p : q;
    const double x0 = std::min({first->x, c->x, q->x, x->x}) - touch;
    const double x1 = std::max({first->x, c->x, q->x, x->x}) + touch;
    const double y0 = std::min({first->y, c->y, q->y, x->y}) - touch;
    const double y1 = std::max({first->y, c->y, q->y, x->y}) + touch;
    for (MeshFrontNode2D* u : m_near) {
        const MeshFrontNode2D* v = *m_nodes.Next(u->GetAnglePos()->second);
        // An edge beside the box of the triangles meets neither.
        if (std::max(u->x, v->x) < x0 || std::min(u->x, v->x) > x1 || std::max(u->y, v->y) < y0 ||
            std::min(u->y, v->y) > y1) {
            continue;
        }
        if ((p != nullptr && MeetsTriangle(p, c, x, u, v, sense, touch)) || MeetsTriangle(c, q, x, u, v, sense, touch)) {
            return true;
        }
    }
    return false;
}

bool MeshEdge2D::MeetsTriangle(const C2DPoint* a, const C2DPoint* b, const C2DPoint* c, const C2DPoint* u,
                               const C2DPoint* v, double sense, double touch)
{
    const bool corner = u == a || u == b || u == c;
    if (!corner && sense * Orient(*a, *b, *u) > -touch && sense * Orient(*b, *c, *u) > -touch &&
        sense * Orient(*c, *a, *u) > -touch) {
        return true;
    }
    const C2DPoint* corners[] = {a, b, c};
    for (int k = 0; k < 3; ++k) {
        const C2DPoint* s0 = corners[k];
        const C2DPoint* s1 = corners[(k + 1) % 3];
        if (s0 == u || s0 == v || s1 == u || s1 == v) continue;
        if (SegmentsMeet(*s0, *s1, *u, *v, touch)) return true;
    }
    return false;
}

bool MeshEdge2D::Crowded(const C2DPoint& x, const C2DPoint* p, const C2DPoint* c, const C2DPoint* q)
{
    const double nearNode = kCrowdNodeFactor * m_step;
    const double nearEdge = kCrowdEdgeFactor * m_step;
    for (MeshFrontNode2D* u : m_near) {
        if (u == p || u == c || u == q) continue;
        const double toU = u->Dist(x);
        if (toU < nearNode) return true;
        // No edge from a node this far comes near.
        if (toU > nearEdge + m_longestEdge) continue;
        const MeshFrontNode2D* v = *m_nodes.Next(u->GetAnglePos()->second);
        if (v == p || v == c || v == q) continue;
        if (DistanceToSegment(x, *u, *v) < nearEdge) return true;
    }
    return false;
}

MeshFrontNode2D* MeshEdge2D::FindJoin(const C2DPoint& x, MeshFrontNode2D* p, MeshFrontNode2D* c, MeshFrontNode2D* q)
{
    std::vector<MeshFrontNode2D*> candidates;
    for (MeshFrontNode2D* u : m_near) {
        if (u != p && u != c && u != q && u->Dist(x) <= kJoinReachFactor * m_step) candidates.push_back(u);
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&x](const MeshFrontNode2D* a, const MeshFrontNode2D* b) { return a->Dist(x) < b->Dist(x); });
    for (MeshFrontNode2D* u : candidates) {
        if (ProperJoin(u, p, c, q)) return u;
    }
    return nullptr;
}

bool MeshEdge2D::ProperJoin(MeshFrontNode2D* node, MeshFrontNode2D* p, MeshFrontNode2D* c, MeshFrontNode2D* q)
{
    const double sense = IsCounterclockwise() ? 1.0 : -1.0;
    const double least = kLeastJoinAreaFactor * m_step * m_step;
    if (p != nullptr && sense * Orient(*p, *c, *node) < least) return false;
    if (sense * Orient(*c, *q, *node) < least) return false;
    const C2DPoint* corners[] = {c, q, node, p};
    CollectNear(corners, p != nullptr ? 4 : 3);
    return !Overlaps(p, c, q, node);
}

void MeshEdge2D::SplitAtJoin(MeshFrontNode2D* joined, MeshFrontPos2D keep, MeshFrontPos2D nextPos)
{
    const MeshFrontPos2D joinedPos = joined->GetAnglePos()->second;
    NoteEdge(**keep, *joined);
    NoteEdge(*joined, **nextPos);
    m_nodes.SplitOff(m_nodes.Next(joinedPos), keep, joined);
    if (FrontSize() < 3) return;
    // The joined node and the corner's successor have new neighbours on the front.
    for (MeshFrontPos2D pos : {joinedPos, nextPos}) {
        m_nodes.RemoveFromAngles(*pos);
        (*pos)->SetAngle(LoopAngle(pos));
        m_nodes.InsertByAngle((*pos)->GetAngle(), pos);
    }
}
