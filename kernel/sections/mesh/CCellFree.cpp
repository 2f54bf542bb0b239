#include "CCellFree.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "CCellEdge.h"
#include "CSide.h"
#include "CVertex.h"
#include "DrawParams.h"
#include "ExceptMeshing.h"
#include "ModelContext.h"
#include "NumericConstants.h"
#include "SMat.h"

namespace {

// Validity at this level or below also checks the spacing of the corners.
constexpr int kLevelCornerSpacing = 1;
constexpr double kMinCornerSpacing = 1e5 * num::kTolerance;
// A cover narrower than this many mesh steps is meshed at a finer step.
constexpr double kTinySteps = 1e6 * num::kTolerance;
// How far the turn of a closed loop may be from a whole turn, as for the cells' own loops.
constexpr double kCoverLoopTolerance = 1e5 * num::kTolerance;

}  // namespace

CCellFree::CCellFree(int n) : CCell(n) {}

bool CCellFree::IsModified() const
{
    for (int i = 0; i < GetSideCount(); ++i) {
        if (IsSideModified(i)) return true;
    }
    return false;
}

bool CCellFree::IsValid(int level) const
{
    if (!CCellBase::IsValid(level)) return false;
    if (level > kLevelCornerSpacing) return true;
    // An open cell's last corner has no side after it.
    const int pairs = IsOpen() ? m_cornerCount - 1 : m_sideCount;
    for (int k = 0; k < pairs; ++k) {
        const CVertex* a = GetCornerVertex(k);
        const CVertex* b = GetCornerVertex(Wrap(k + 1));
        if (a == nullptr || b == nullptr || a->Distance(*b) < kMinCornerSpacing) return false;
    }
    return true;
}

bool CCellFree::IsTinyAgainst(double step) const { return GetDiameter() < kTinySteps * step; }

bool CCellFree::IsTiny() const { return GetDiameter() < kMinCornerSpacing; }

double CCellFree::GetMeshStep() const
{
    double step = g_modelContext.meshStep;
    if (IsTinyAgainst(step)) step = std::min(step, m_surfaceStep);
    if (IsTinyAgainst(step)) step = GetDiameter();
    return step;
}

void CCellFree::CheckCrossLoop(const SMat& normal) const
{
    // An open cell's own sides cover only part of the turn; its copies make up the rest.
    const bool closed = IsOpen() ? IsClosedAssembledLoop(normal) : IsClosedLoop(normal);
    if (!closed) {
        throw ExceptMeshing("Invalid cross loop", "CCellFree", "UpdateMetricAttrib()",
                            ExceptMeshing::meshingInvalidCrossLoop);
    }
}

bool CCellFree::IsClosedAssembledLoop(const SMat& normal) const
{
    std::vector<C2DPoint> loop;
    CollectCrossLoop(m_planar.GetMesher().IsCounterclockwise(), loop);
    loop.erase(std::unique(loop.begin(), loop.end(),
                           [](const C2DPoint& a, const C2DPoint& b) { return a.Dist(b) < kMinCornerSpacing; }),
               loop.end());
    while (loop.size() > 1 && loop.front().Dist(loop.back()) < kMinCornerSpacing) loop.pop_back();
    const size_t n = loop.size();
    if (n < 3) return false;
    double sum = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const C2DPoint arriving = loop[(i + 1) % n] - loop[i];
        const C2DPoint leaving = loop[(i + 2) % n] - loop[(i + 1) % n];
        const double a = arriving.GetAngleOriented(leaving);
        if (std::fabs(std::fabs(a) - num::kPi) < num::kTolerance) return false;
        sum += a;
    }
    // The plane's x and y are the section's: seen from -z the turn runs the other way.
    if (normal(3) < 0.0) sum = -sum;
    return std::fabs(sum - num::kTwoPi) <= kCoverLoopTolerance;
}

void CCellFree::CollectCrossLoop(bool counterclockwise, std::vector<C2DPoint>& out) const
{
    out.clear();
    if (m_cornerCount < 2) return;
    for (int i = 0; i < GetSideCount(); ++i) {
        const CSide* side = GetSide(i);
        const CCellEdge* edge = side->GetEdge();
        // As on the cells: only a side that is one point is left out, or the cover and the
        // cells beside a short side would not meet.
        if (edge == nullptr || IsSideCollapsed(i)) continue;
        for (int k = 0; k <= edge->GetInnerCount(); ++k) {
            const CVertex* v = side->GetEdgeVertex(k);
            out.emplace_back(v->GetX(), v->GetY());
        }
    }
    if (!IsOpen()) return;
    const int copies = m_sideCount / (m_cornerCount - 1);
    if (copies < 1) return;
    const double turn = (counterclockwise ? 1.0 : -1.0) * num::kTwoPi / copies;
    const size_t once = out.size();
    for (int c = 1; c < copies; ++c) {
        for (size_t i = 0; i < once; ++i) {
            C2DPoint p(out[i].x, out[i].y);
            p.Rotate(c * turn);
            out.push_back(p);
        }
    }
}

void CCellFree::UpdateMetricAttrib()
{
    if (IsTiny()) {
        m_planar.ClearTriangles();
        return;
    }
    CheckCrossLoop(m_planar.GetLocalFrame().axes[2]);
    RebuildCrossLoop();
    ModelContextScope scope;
    g_modelContext.meshStep = GetMeshStep();
    m_planar.UpdateSurface();
}

void CCellFree::RebuildCrossLoop()
{
    MeshEdge2D& mesher = m_planar.GetMesher();
    mesher.ClearLoop();
    std::vector<C2DPoint> loop;
    CollectCrossLoop(mesher.IsCounterclockwise(), loop);
    for (const C2DPoint& p : loop) mesher.AddPoint(p);
}

void CCellFree::SetOrientation(bool up)
{
    // Only the normal turns: the loop's points stay the section's own x and y, so a cover
    // facing down has a left-handed frame, which the plane's drawing matrix carries as a
    // mirror.
    m_planar.GetLocalFrame().axes[2] = SMat(0.0, 0.0, up ? 1.0 : -1.0);
    m_planar.GetMesher().SetCounterclockwise(up);
}

void CCellFree::SetPlacement(double z) { m_planar.GetLocalFrame().SetOrigin(0.0, 0.0, z); }

void CCellFree::Draw(CRenderDC* dc, CDrawParams* params)
{
    if (IsOpen() && params->m_bDrawingCopy != 0) return;
    m_planar.Draw(dc, params);
}
