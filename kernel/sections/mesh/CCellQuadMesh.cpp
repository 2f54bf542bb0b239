// What a quad cell gives its mesher: divided sides, surface points and node parameters.
#include <algorithm>

#include "C2DPoint.h"
#include "CCellEdge.h"
#include "CCellQuad.h"
#include "CLnLine.h"
#include "CSide.h"
#include "CVertex.h"
#include "ExceptMeshing.h"
#include "ModelContext.h"
#include "PieceCount.h"
#include "SMat.h"
#include "UnitSquare.h"

namespace {

// The patch's area is taken from a grid of this many squares each way over the unit square.
constexpr int kAreaGrid = 4;
// Steps a side may take per unit of the published resolution. The step is the section's extent
// over its resolution, so a side of an outline element or a profile point's curve spans a few
// resolutions at most (an arc's bulge, a morphism's scale and turn). A side far longer is not
// on the surface the section measured: a morphism that scales or turns it out of all
// proportion, or one so twisted that the coarse area grid misses it.
constexpr double kSideStepsPerResolution = 64.0;

double TriangleArea(const SMat& a, const SMat& b, const SMat& c)
{
    const SMat ab(b(1) - a(1), b(2) - a(2), b(3) - a(3));
    const SMat ac(c(1) - a(1), c(2) - a(2), c(3) - a(3));
    SMat normal;
    normal.CrossProduct(ab, ac);
    return 0.5 * normal.Norm();
}

// The most steps a side of a patch of that area may take at the step: not a number when no
// count can be trusted.
double MostSideSteps(double area, double step)
{
    const double forArea = piece_count::ForArea(area, step);
    const int resolution = g_modelContext.resolution;
    return resolution > 0 ? std::min(forArea, kSideStepsPerResolution * resolution) : forArea;
}

}  // namespace

double CCellQuad::EstimateArea()
{
    // Two flat triangles per grid square: close to the patch's area wherever it bends gently.
    SMat grid[kAreaGrid + 1][kAreaGrid + 1];
    for (int i = 0; i <= kAreaGrid; ++i) {
        for (int j = 0; j <= kAreaGrid; ++j) {
            m_pSurface->EvalSurfPoint(C2DPoint(static_cast<double>(i) / kAreaGrid, static_cast<double>(j) / kAreaGrid),
                                      grid[i][j]);
        }
    }
    double area = 0.0;
    for (int i = 0; i < kAreaGrid; ++i) {
        for (int j = 0; j < kAreaGrid; ++j) {
            area += TriangleArea(grid[i][j], grid[i + 1][j], grid[i + 1][j + 1]) +
                    TriangleArea(grid[i][j], grid[i + 1][j + 1], grid[i][j + 1]);
        }
    }
    return area;
}

double CCellQuad::DivideSide(int i, double step)
{
    CSide* side = GetSide(i);
    CCellEdge* edge = side != nullptr ? side->GetEdge() : nullptr;
    if (edge == nullptr) return -1.0;
    C2DPoint p0;
    C2DPoint p1;
    UnitSquareSideEnds(i, p0, p1);
    const bool reversed = side->IsReversed();
    if (SideNeedsLength(i) || IsSideModified(i)) {
        m_geodesic.SetSurface(m_pSurface);
        m_geodesic.SetEnds(p0, p1);
        // A side that takes more points than the cell's area can hold at the step, or than the
        // section's resolution asks of any side, would only feed a mesher that cannot close (or
        // one that meshes far finer than asked): the patch is not the surface its sides say.
        const int n = m_geodesic.BuildArcLengthTable(step, MostSideSteps(EstimateArea(), step));
        if (n == LineGeod::kTooManySteps) throw ExceptMeshing(piece_count::kTooManyPieces, "CCellQuad", "DivideSide");
        edge->SetModified(true);
        if (n > 0) {
            edge->SetInnerCount(n, edge->IsCrease());
            edge->ReapplyCrease();
            const double length = m_geodesic.GetTotalLength();
            for (int k = 1; k <= n; ++k) {
                const double s = k * length / (n + 1);
                C2DPoint p;
                m_geodesic.GetPointAtArcLength(reversed ? length - s : s, &p);
                EvalAt(p, *edge->GetInnerVertex(k - 1, false));
            }
            edge->SetLength(length);
        } else {
            edge->SetInnerCount(0);
            edge->SetLength(edge->GetStart()->Distance(*edge->GetEnd()));
        }
    }
    const C2DPoint& startParam = reversed ? p1 : p0;
    const C2DPoint& endParam = reversed ? p0 : p1;
    edge->GetStart()->SetParam(startParam.x, startParam.y);
    edge->GetEnd()->SetParam(endParam.x, endParam.y);
    return edge->GetCachedLength();
}

void CCellQuad::EvalAt(const C2DPoint& param, CVertex& vertex)
{
    int slot = 0;
    double u = param.x;
    double v = param.y;
    const int corner = UnitSquareCornerOf(param);
    if (UnitSquareIsInside(param)) {
        slot = 0;
    } else if (corner != unit_square::kNoCorner) {
        C2DPoint start;
        C2DPoint end;
        UnitSquareSideEnds(corner, start, end);
        u = start.x;
        v = start.y;
        slot = GetCornerSlot(corner);
    } else {
        const CSide* side = GetSide(UnitSquareValidSide(UnitSquareSideOf(param)));
        slot = side->GetEdge() != nullptr && side->GetEdge()->IsCrease() ? side->GetSideSlot() : 0;
    }
    m_pSurface->GetSurfacePointWithNormal(u, v, slot, vertex);
}

void CCellQuad::GetNodeParam(const CVertex& node, C2DPoint& out) const
{
    const bool collapsed0 = IsSideCollapsed(0);
    const bool collapsed2 = IsSideCollapsed(2);
    out.SetXY(node.GetParam().x, node.GetParam().y);
    if (!collapsed0 && !collapsed2) return;
    const int k = FindCornerNear(node);
    C2DPoint start;
    C2DPoint end;
    if (k == 1 || k == 3) {
        UnitSquareSideEnds(k, start, end);
        out.SetXY(start.x, start.y);
    } else if ((k == 0 && collapsed0) || (k == 2 && collapsed2)) {
        // The collapsed side is one point; its middle stands for it in the square.
        UnitSquareSideEnds(k == 0 ? 0 : 2, start, end);
        out.SetXY((start.x + end.x) / 2, (start.y + end.y) / 2);
    }
}
