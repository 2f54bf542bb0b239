#pragma once
// Helpers shared by the surface curve tests: curves over one knot interval whose axial
// elements (and their points) the curve owns, a section base with morphing switched on, and a
// fine chord sum to measure curves against.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "AxialTestSupport.h"
#include "CLnPoint.h"
#include "CSectionAxiBase.h"
#include "ModelContext.h"
#include "SMat.h"

namespace surfcurve_test {

// One axial element: segment kind (0 line, 1 arc), its two end values and the arc's curvature.
struct ElementShape {
    int segmentKind;
    double a;
    double b;
    double k;
};

// x (or the radius) from xs, y (or, when polar, the angle) from ys, over interval 0.
inline std::unique_ptr<CLnPoint> MakeCurve(const ElementShape& xs, const ElementShape& ys, bool polar)
{
    auto curve = std::make_unique<CLnPoint>();
    const int yKind = polar ? CAxiPointBase::kAngleKind : CAxiPointBase::kRealKind;
    auto x = axial_test::MakeSegment(xs.segmentKind, CAxiPointBase::kRealKind, xs.a, xs.b, xs.k);
    auto y = axial_test::MakeSegment(ys.segmentKind, yKind, ys.a, ys.b, ys.k);
    curve->SetElements(x.release(), y.release(), true);
    return curve;
}

inline std::unique_ptr<CLnPoint> MakeLineCurve(double x0, double x1, double y0, double y1, bool polar = false)
{
    return MakeCurve({0, x0, x1, 0.0}, {0, y0, y1, 0.0}, polar);
}

// The length of the unmorphed curve between z0 and z1 by a sum of many short chords.
inline double ChordSum(const CLnPoint& c, double z0, double z1, int n = 20000)
{
    double sum = 0.0;
    double prev[2];
    c.EvaluateAtParam(z0, prev, false);
    for (int i = 1; i <= n; ++i) {
        const double z = z0 + (z1 - z0) * i / n;
        double xy[2];
        c.EvaluateAtParam(z, xy, false);
        sum += std::hypot(xy[0] - prev[0], xy[1] - prev[1], (z1 - z0) / n);
        prev[0] = xy[0];
        prev[1] = xy[1];
    }
    return sum;
}

// Knots 0 and 1 of a section base that morphs, published as the current axial base; the whole
// context is restored afterwards.
class MorphFixture : public ::testing::Test {
protected:
    MorphFixture()
    {
        section.SetMorphingEnabled(true);
        section.InitKnots(1.0, 1);
        g_modelContext.axiBase = &section;
    }

    CBundlePolarMorphism& Morphism() { return *section.GetMorphism(); }

    ModelContextScope context;
    CSectionAxiBase section;
};

}  // namespace surfcurve_test
