/*
 * Sorts parameter points into inside, side, corner and outside, moves them onto or across the
 * sides, and intersects lines with the unit square. No state is kept: each function works from its
 * arguments and the corner table. The classification combines the inside, containment and corner
 * tests, and the line crossings use it to reject misses.
 */
#include "UnitSquare.h"

#include <algorithm>
#include <cmath>

#include "C2DPoint.h"
#include "C2DStraightLine.h"
#include "NumericConstants.h"

using namespace unit_square;

namespace {

constexpr double kTol = num::kTolerance;
// Side i starts at entry i and ends at the next one, so UnitSquareSideEnds depends on this order.
constexpr double kCorners[kCornerCount][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};

bool InRange(double c, double lo, double hi)
{
    return lo <= c && c <= hi;
}

// Where the line meets the side line coordinate `coord` = c. Answers kOnSideLine when the line
// lies on it, 1 with the crossing in `out`, 0 when parallel or the crossing misses the square.
// The test is made before clamping: a clamped point always lies on the square and would report
// crossings the line never makes.
int CrossSideLine(const C2DStraightLine& line, int coord, double c, C2DPoint& out)
{
    const double along = line.direction.GetCoord(coord);
    const double from = line.origin.GetCoord(coord);
    // A line that hardly moves in this coordinate is parallel to the side line; this also keeps
    // the division below away from zero.
    if (std::fabs(along) < kTol) return std::fabs(from - c) <= kTol ? kOnSideLine : 0;
    line.GetPoint((c - from) / along, out);
    if (UnitSquareClassify(out) >= kClassOutside) return 0;
    UnitSquareClamp(out);
    return 1;
}

}  // namespace

int UnitSquareSideOf(const C2DPoint& p)
{
    // The tests are one-sided, so a point beyond the square gets a side too: (-0.2, 0.5) gives 0.
    if (p.x < kTol) return 0;
    if (p.x > 1 - kTol) return 2;
    if (p.y < kTol) return 3;
    if (p.y > 1 - kTol) return 1;
    return kInside;
}

bool UnitSquareIsInside(const C2DPoint& p)
{
    return InRange(p.x, kTol, 1 - kTol) && InRange(p.y, kTol, 1 - kTol);
}

bool UnitSquareContains(const C2DPoint& p)
{
    return InRange(p.x, -kTol, 1 + kTol) && InRange(p.y, -kTol, 1 + kTol);
}

int UnitSquareCornerOf(const C2DPoint& p)
{
    for (int i = 0; i < kCornerCount; ++i)
        if (p.Dist(C2DPoint(kCorners[i][0], kCorners[i][1])) < kTol) return i;
    return kNoCorner;
}

int UnitSquareClassify(const C2DPoint& p)
{
    if (UnitSquareIsInside(p)) return kClassInside;
    if (!UnitSquareContains(p)) return kClassOutside;
    return UnitSquareCornerOf(p) != kNoCorner ? kClassCorner : kClassSide;
}

int UnitSquareOppositeSide(int side)
{
    return side >= 0 && side < kCornerCount ? (side + 2) % kCornerCount : 1;
}

int UnitSquareValidSide(int side)
{
    return side >= 0 && side < kCornerCount ? side : 1;
}

void UnitSquareSideEnds(int side, C2DPoint& start, C2DPoint& end)
{
    const int i = UnitSquareValidSide(side);
    const int j = (i + 1) % kCornerCount;
    start.SetXY(kCorners[i][0], kCorners[i][1]);
    end.SetXY(kCorners[j][0], kCorners[j][1]);
}

int UnitSquareMirror(C2DPoint& p)
{
    const int side = UnitSquareSideOf(p);
    // (0, 0.3) becomes (1, 0.3). Any other code flips v, an inside point's included.
    if (side == 0 || side == 2) {
        p.x = 1 - p.x;
    } else {
        p.y = 1 - p.y;
    }
    return side;
}

void UnitSquareSnapToSide(C2DPoint& p)
{
    const bool lowU = p.x < 0.5;
    const bool lowV = p.y < 0.5;
    const double du = lowU ? p.x : 1 - p.x;
    const double dv = lowV ? p.y : 1 - p.y;
    // Only the nearer coordinate moves: (0.2, 0.9) has du 0.2 and dv 0.1, so it becomes (0.2, 1).
    if (du < dv) {
        p.x = lowU ? 0.0 : 1.0;
    } else {
        p.y = lowV ? 0.0 : 1.0;
    }
}

void UnitSquareClamp(C2DPoint& p)
{
    p.x = std::clamp(p.x, 0.0, 1.0);
    p.y = std::clamp(p.y, 0.0, 1.0);
}

int UnitSquareLineCrossings(const C2DStraightLine& line, C2DPoint pts[2])
{
    static constexpr struct {
        int coord;
        double value;
    } kSideLines[] = {{0, 0.0}, {0, 1.0}, {1, 0.0}, {1, 1.0}};
    int kept = 0;
    for (const auto& side : kSideLines) {
        C2DPoint crossing;
        const int found = CrossSideLine(line, side.coord, side.value, crossing);
        if (found == kOnSideLine) return kOnSideLine;
        if (found == 0) continue;
        if (kept == 0) {
            pts[kept++] = crossing;
        } else if (crossing != pts[0]) {
            pts[1] = crossing;
            return 2;
        }
    }
    return kept;
}

int UnitSquareFirstCrossing(const C2DStraightLine& line, C2DPoint& out)
{
    C2DPoint pts[2];
    const int count = UnitSquareLineCrossings(line, pts);
    if (count == kOnSideLine || count == 0) return count;
    // From (0.5, 0.5) along (1, 0) the first crossing, (0, 0.5), lies behind the origin, so (1,
    // 0.5) is taken. An origin on the side itself is passed over the same way.
    const bool firstAhead = line.Project(pts[0], nullptr) > kTol;
    out = count == 1 || firstAhead ? pts[0] : pts[1];
    return 1;
}
