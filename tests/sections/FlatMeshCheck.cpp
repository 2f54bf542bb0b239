/*
 * Builds closed test loops and judges whether a triangle mesh fills one properly. CoversLoop
 * checks each triangle alone while it adds up area and files directed edges, then checks the total
 * area and how the edges pair up. HasNoSpecks and EdgesAtMost look at sizes only. Each check stops
 * at its first fault and returns it as text. Edges are told apart by the addresses of their nodes,
 * so neighbouring triangles must use the same point objects, while loop points are matched to
 * nodes by exactly equal coordinates.
 */
#include "FlatMeshCheck.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <utility>

#include "C2DPoint.h"
#include "MeshTriangle.h"
#include "NumericConstants.h"

namespace flat_mesh {

namespace {

// The share of the loop's area by which the triangles' sum may differ, before the allowance for
// rounding is added.
constexpr double kRelativeArea = 1e-9;
// Each product of two coordinate differences in an area's sum is off by at most a few units in
// the last place of its size: on a loop far thinner than it is long the area is small against
// those products, and their rounding alone can exceed a relative tolerance of the area.
constexpr double kProductRounding = 8 * std::numeric_limits<double>::epsilon();
// A triangle whose twice area is at most this fraction of the square of the loop's box
// diagonal, or whose side is shorter than this fraction of the step, is a speck.
constexpr double kSpeckArea = 1e-12;
constexpr double kSpeckSide = 1e-3;

// Twice the signed area of a triangle, positive when a, b, c run counterclockwise: (0,0), (1,0),
// (0,1) gives 1 * 1 - 0 * 0 = 1.
double Cross(const C2DPoint& a, const C2DPoint& b, const C2DPoint& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// The sizes of Cross's two products, which bound its rounding.
double CrossProducts(double ax, double ay, double bx, double by) { return std::fabs(ax * by) + std::fabs(bx * ay); }

double CrossProducts(const C2DPoint& a, const C2DPoint& b, const C2DPoint& c)
{
    return CrossProducts(b.x - a.x, b.y - a.y, c.x - a.x, c.y - a.y);
}

// The sizes of the products LoopArea sums.
double LoopAreaProducts(const std::vector<Pt>& loop)
{
    double sum = 0.0;
    // Written as i + 1 < size because size - 1 would wrap round on an empty loop; fewer than three
    // points sum to zero.
    for (size_t i = 1; i + 1 < loop.size(); ++i) {
        sum += CrossProducts(loop[i].x - loop[0].x, loop[i].y - loop[0].y, loop[i + 1].x - loop[0].x,
                             loop[i + 1].y - loop[0].y);
    }
    return sum;
}

// Neither b nor c may coincide with the corner, or the division is 0 / 0. CoversLoop asks only
// after finding the triangle's area positive.
double AngleAtDeg(const C2DPoint& at, const C2DPoint& b, const C2DPoint& c)
{
    const double ux = b.x - at.x, uy = b.y - at.y, wx = c.x - at.x, wy = c.y - at.y;
    const double cosine = (ux * wx + uy * wy) / (std::hypot(ux, uy) * std::hypot(wx, wy));
    // Rounding can carry the cosine just past 1 or -1, where acos gives NaN.
    return std::acos(std::clamp(cosine, -1.0, 1.0)) * 180.0 / num::kPi;
}

// Even-odd rule; the point must not lie on the loop. The loop's edges are filed by the
// horizontal slabs their heights span, so that a point meets only the edges of its slab.
class LoopInside {
public:
    // Keeps a reference to the loop, which must outlive this object. There are as many slabs as
    // loop points, but at least one, so that the last slab's index exists.
    explicit LoopInside(const std::vector<Pt>& loop) : m_loop(loop), m_slabs(std::max<size_t>(loop.size(), 1))
    {
        if (loop.empty()) return;
        m_y0 = m_y1 = loop[0].y;
        for (const Pt& p : loop) {
            m_y0 = std::min(m_y0, p.y);
            m_y1 = std::max(m_y1, p.y);
        }
        // j trails i by one, starting at the last point, so index i stands for the edge from its
        // predecessor to point i: in a loop of four, 0 is the edge from 3 to 0.
        for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
            const size_t s0 = Slab(std::min(loop[i].y, loop[j].y));
            const size_t s1 = Slab(std::max(loop[i].y, loop[j].y));
            // An edge is filed in every slab from its lowest to its highest point. Slab never
            // falls as y rises, so the slab of a height within the edge's span is among them.
            for (size_t s = s0; s <= s1; ++s) m_slabs[s].push_back(i);
        }
    }

    bool operator()(double x, double y) const
    {
        if (m_loop.empty() || y < m_y0 || y > m_y1) return false;
        bool in = false;
        for (size_t i : m_slabs[Slab(y)]) {
            const Pt& a = m_loop[i];
            const Pt& b = m_loop[(i + m_loop.size() - 1) % m_loop.size()];
            // An edge counts when exactly one end is above y and it crosses to the right of x. A
            // corner at height y is thus not counted twice when the loop passes straight through
            // it, and a level edge is skipped before its zero height could divide.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    }

private:
    size_t Slab(double y) const
    {
        const double span = m_y1 - m_y0;
        // A loop with no height puts everything in slab 0 instead of dividing by zero.
        if (!(span > 0.0)) return 0;
        const double s = std::floor((y - m_y0) / span * static_cast<double>(m_slabs.size()));
        // With four slabs over heights 0 to 8, y = 5 falls in slab 2, while the top, y = 8, comes
        // out as 4 and is clamped to 3.
        return static_cast<size_t>(std::clamp(s, 0.0, static_cast<double>(m_slabs.size() - 1)));
    }

    const std::vector<Pt>& m_loop;
    std::vector<std::vector<size_t>> m_slabs;
    double m_y0 = 0.0;
    double m_y1 = 0.0;
};

std::string Describe(int i, const MeshTriangle& t)
{
    std::ostringstream s;
    s << "triangle " << i;
    for (int k = 0; k < 3; ++k) s << " (" << t.GetNode(k)->x << ", " << t.GetNode(k)->y << ")";
    return s.str();
}

using Edge = std::pair<const C2DPoint*, const C2DPoint*>;

}  // namespace

// The step must be above zero. Each side is divided evenly, so its pieces are usually shorter than
// the step.
std::vector<Pt> Divide(const std::vector<Pt>& corners, double step)
{
    std::vector<Pt> out;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Pt& a = corners[i];
        const Pt& b = corners[(i + 1) % corners.size()];
        // A side of 5 with step 2 gives three pieces. Taking off 1e-9 keeps a quotient that rounds
        // to just above 3 from becoming 4, and the lower bound of 1 keeps the corner of a side
        // with no length.
        const int pieces = std::max(1, static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / step - 1e-9)));
        // Stops short of the side's end, which the next side adds as its own start, so no corner
        // comes twice.
        for (int k = 0; k < pieces; ++k) {
            const double s = static_cast<double>(k) / pieces;
            out.push_back({a.x + s * (b.x - a.x), a.y + s * (b.y - a.y)});
        }
    }
    return out;
}

std::vector<Pt> Reversed(std::vector<Pt> loop)
{
    std::reverse(loop.begin(), loop.end());
    return loop;
}

std::vector<Pt> Moved(std::vector<Pt> loop, double dx, double dy)
{
    for (Pt& p : loop) p = {p.x + dx, p.y + dy};
    return loop;
}

double LoopArea(const std::vector<Pt>& loop)
{
    // About the first point: far from the origin, products of whole coordinates would cancel
    // away the area.
    double twice = 0.0;
    // Fans out triangles from the first point; in a hollow loop the negative ones take away what
    // the others cover too much. A unit square adds 1 and 1, halved to 1.
    for (size_t i = 1; i + 1 < loop.size(); ++i) {
        const double ax = loop[i].x - loop[0].x, ay = loop[i].y - loop[0].y;
        const double bx = loop[i + 1].x - loop[0].x, by = loop[i + 1].y - loop[0].y;
        twice += ax * by - bx * ay;
    }
    return twice / 2;
}

::testing::AssertionResult CoversLoop(const MeshTriangleList& triangles, const std::vector<Pt>& loop,
                                      bool counterclockwise, double minAngleDeg)
{
    // Multiplying by the sense makes a properly turned triangle positive for either direction of
    // the loop.
    const double sense = counterclockwise ? 1.0 : -1.0;
    double area = 0.0;
    // Collects the product sizes of both sums that are compared below, the loop's here and each
    // triangle's in turn.
    double products = LoopAreaProducts(loop);
    std::map<Edge, int> used;
    std::map<std::pair<double, double>, const C2DPoint*> byPosition;
    const LoopInside inside(loop);
    for (int i = 0; i < triangles.GetCount(); ++i) {
        const MeshTriangle& t = *triangles.GetTriangle(i);
        const C2DPoint& a = *t.GetNode(0);
        const C2DPoint& b = *t.GetNode(1);
        const C2DPoint& c = *t.GetNode(2);
        const double twice = sense * Cross(a, b, c);
        // The negated test also rejects NaN, which would pass a plain twice <= 0.
        if (!(twice > 0.0)) return ::testing::AssertionFailure() << Describe(i, t) << " is turned the wrong way or flat";
        const double smallest = std::min({AngleAtDeg(a, b, c), AngleAtDeg(b, c, a), AngleAtDeg(c, a, b)});
        if (smallest < minAngleDeg) {
            return ::testing::AssertionFailure() << Describe(i, t) << " has an angle of " << smallest << " degrees";
        }
        // The centroid is strictly inside its triangle, so in a proper cover it keeps off the
        // loop, as LoopInside requires.
        if (!inside((a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3)) {
            return ::testing::AssertionFailure() << Describe(i, t) << " lies outside the loop";
        }
        area += twice / 2;
        products += CrossProducts(a, b, c);
        for (int k = 0; k < 3; ++k) {
            // Edges are counted with their direction. Two neighbours turned the same way run along
            // their common side in opposite directions, so in a proper mesh each directed edge
            // occurs once.
            ++used[{t.GetNode(k), t.GetNode((k + 1) % 3)}];
            byPosition[{t.GetNode(k)->x, t.GetNode(k)->y}] = t.GetNode(k);
        }
    }
    const double expected = sense * LoopArea(loop);
    // For an area of 50 whose products add up to 1e12, the allowance is 5e-8 plus about 1.8e-3.
    if (std::fabs(area - expected) > kRelativeArea * expected + kProductRounding * products) {
        return ::testing::AssertionFailure() << "triangles cover " << area << ", the loop " << expected;
    }
    // Each loop edge once, in the loop's direction; then every edge left must have its twin.
    for (size_t i = 0; i < loop.size(); ++i) {
        const Pt& p = loop[i];
        const Pt& q = loop[(i + 1) % loop.size()];
        const auto a = byPosition.find({p.x, p.y});
        const auto b = byPosition.find({q.x, q.y});
        if (a == byPosition.end() || b == byPosition.end()) {
            return ::testing::AssertionFailure() << "loop point " << i << " or its successor is no triangle corner";
        }
        const auto e = used.find({a->second, b->second});
        if (e == used.end() || e->second != 1 || used.count({b->second, a->second}) != 0) {
            return ::testing::AssertionFailure() << "loop edge " << i << " is not a boundary edge of the mesh";
        }
        // Taken out so that the next loop sees inner edges only; a boundary edge left here would
        // be reported for having no twin.
        used.erase(e);
    }
    for (const auto& [edge, count] : used) {
        const auto twin = used.find({edge.second, edge.first});
        if (count != 1 || twin == used.end() || twin->second != 1) {
            return ::testing::AssertionFailure() << "edge (" << edge.first->x << ", " << edge.first->y << ") - ("
                                                 << edge.second->x << ", " << edge.second->y
                                                 << ") is not shared by exactly two triangles";
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult HasNoSpecks(const MeshTriangleList& triangles, const std::vector<Pt>& loop, double step)
{
    // Without points there is no box to measure specks against.
    if (loop.empty()) return ::testing::AssertionSuccess();
    double x0 = loop[0].x, x1 = x0, y0 = loop[0].y, y1 = y0;
    const double shortestSide = kSpeckSide * step;
    // Two loop points that close are the loop's doing; a point the mesher placed never is.
    std::set<std::pair<double, double>> loopPoints;
    for (const Pt& p : loop) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        loopPoints.insert({p.x, p.y});
    }
    // A box of 10 by 10 has a squared diagonal of 200, so twice a triangle's area must be above
    // 2e-10.
    const double leastTwiceArea = kSpeckArea * ((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0));
    for (int i = 0; i < triangles.GetCount(); ++i) {
        const MeshTriangle& t = *triangles.GetTriangle(i);
        // The size alone counts, as the caller does not say which way the loop turns.
        const double twice = std::fabs(Cross(*t.GetNode(0), *t.GetNode(1), *t.GetNode(2)));
        if (!(twice > leastTwiceArea)) {
            return ::testing::AssertionFailure() << Describe(i, t) << " is a speck: twice its area is " << twice;
        }
        for (int k = 0; k < 3; ++k) {
            const C2DPoint& a = *t.GetNode(k);
            const C2DPoint& b = *t.GetNode((k + 1) % 3);
            // A short side is excused only if both its ends are loop points; one placed point is
            // enough to fail it.
            if (a.Dist(b) < shortestSide && (loopPoints.count({a.x, a.y}) == 0 || loopPoints.count({b.x, b.y}) == 0)) {
                return ::testing::AssertionFailure() << Describe(i, t) << " has a side of " << a.Dist(b)
                                                     << " to a point the mesher placed";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult EdgesAtMost(const MeshTriangleList& triangles, double maxLength)
{
    // An inner edge is measured once from each of its triangles, and an empty list passes.
    for (int i = 0; i < triangles.GetCount(); ++i) {
        const MeshTriangle& t = *triangles.GetTriangle(i);
        for (int k = 0; k < 3; ++k) {
            const double length = t.GetNode(k)->Dist(*t.GetNode((k + 1) % 3));
            if (length > maxLength) {
                return ::testing::AssertionFailure() << Describe(i, t) << " has an edge of " << length;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// Gives six numbers per triangle, with shared corners repeated, so the same triangles listed in
// another order compare as different.
std::vector<double> Coordinates(const MeshTriangleList& triangles)
{
    std::vector<double> out;
    for (int i = 0; i < triangles.GetCount(); ++i) {
        for (int k = 0; k < 3; ++k) {
            out.push_back(triangles.GetTriangle(i)->GetNode(k)->x);
            out.push_back(triangles.GetTriangle(i)->GetNode(k)->y);
        }
    }
    return out;
}

}  // namespace flat_mesh
