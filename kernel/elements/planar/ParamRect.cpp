/*
 * Answers questions about the parameter rectangle and spreads sample points over the part of a
 * circle inside the unit square. SampleCircle has the circle cut against the square and branches
 * on the result: a refusal, the whole circle, or one arc to divide. Both sampling loops write
 * through StoreSample, so out needs room for 2n doubles.
 */
#include "ParamRect.h"

#include "C2DCircle.h"
#include "CMArc.h"
#include "NumericConstants.h"

void ParamRect::GetEdge(int k, CMLine& out) const
{
    const C2DPoint corners[kEdgeCount] = {C2DPoint(0.0, 0.0), C2DPoint(w, 0.0), C2DPoint(w, h), C2DPoint(0.0, h)};
    if (k < 0 || k >= kEdgeCount) {
        return;
    }
    const C2DPoint& from = corners[k];
    // The modulo closes the outline: edge 3 runs from (0, h) back to corner 0.
    const C2DPoint& to = corners[(k + 1) % kEdgeCount];
    out.SetStart(from.x, from.y);
    out.SetEnd(to.x, to.y);
}

bool ParamRect::IsInside(const C2DPoint& p) const
{
    return p.x >= 0.0 && p.x <= w && p.y >= 0.0 && p.y <= h;
}

double ParamRect::GetCentreSide(C2DPoint a, C2DPoint b) const
{
    return C2DPoint(w / 2.0, h / 2.0).TurnSign(a, b);
}

bool ParamRect::SampleCircle(const C2DPoint& centre, double radius, int n, double* out)
{
    const C2DCircle circle(centre, radius);
    CMArc arc(CMLine::kOwnedPoints);
    const int code = circle.IntersectBox(ParamRect(), arc);
    if (code >= C2DCircle::kNoArc || n < 0) {
        return false;
    }
    if (code == 0) {
        return SampleWholeCircle(circle, n, out);
    }
    for (int i = 1; i <= n; ++i) {
        C2DPoint p;
        // Dividing by n + 1 keeps the samples off the arc's ends: n = 3 gives 0.25, 0.5 and 0.75.
        arc.GetPoint(static_cast<double>(i) / (n + 1), &p);
        StoreSample(p, i, out);
    }
    return true;
}

// A circle that crosses no side lies wholly inside the square or has no point in it; one of
// its points tells which. Inside, the samples are spread evenly round it from angle 0.
bool ParamRect::SampleWholeCircle(const C2DCircle& circle, int n, double* out)
{
    C2DPoint first;
    circle.GetPointAt(0.0, first);
    if (!ParamRect().IsInside(first)) {
        return false;
    }
    for (int i = 1; i <= n; ++i) {
        C2DPoint p;
        // Starting at i - 1 = 0 leaves out the full turn, which would repeat the first point.
        circle.GetPointAt(num::kTwoPi * (i - 1) / n, p);
        StoreSample(p, i, out);
    }
    return true;
}

void ParamRect::StoreSample(const C2DPoint& p, int i, double* out)
{
    out[2 * (i - 1)] = p.x;
    out[2 * (i - 1) + 1] = p.y;
}
