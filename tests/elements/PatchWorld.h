#pragma once
// Surface patches for tests and benchmarks: a section axis with knots, the surface curves of two
// outline points over every knot interval (from axial lines or arcs), and patches between them,
// optionally under a morphism. A world puts back the model context, mesh step included, when
// it goes. Free of GoogleTest, so that benchmarks can build the same patches.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "CAxiArc.h"
#include "CAxiPointBase.h"
#include "CLnLine.h"
#include "CLnPoint.h"
#include "CSectionAxiBase.h"
#include "ModelContext.h"
#include "SMat.h"

namespace patch_test {

// One coordinate of a curve over a knot interval: from a at the interval's start to b at its
// end, straight (k = 0) or along an axial arc of curvature k.
struct AxialShape {
    double a = 0.0;
    double b = 0.0;
    double k = 0.0;
};

// x and y of a curve, or radius and angle when polar.
struct CurveShape {
    AxialShape x;
    AxialShape y;
    bool polar = false;
};

// A morphism amount that runs linearly from the first knot to the last.
struct Ramp {
    double atFirst = 0.0;
    double atLast = 0.0;
};

struct MorphShape {
    Ramp tx;
    Ramp ty;
    Ramp scale{1.0, 1.0};
    Ramp angle;
};

// An axial element over interval knot, owning its points. Evaluate it while its axis is current.
inline CAxiLine* MakeAxialElement(int knot, const AxialShape& shape, bool angle)
{
    const int kind = angle ? CAxiPointBase::kAngleKind : CAxiPointBase::kRealKind;
    CAxiLine* e = CreateAxiElement(shape.k != 0.0 ? 1 : 0, kind, knot, CAxiLine::kOwnedPoints);
    e->GetStart()->SetValue(shape.a, false);
    e->GetEnd()->SetValue(shape.b, false);
    if (auto* arc = dynamic_cast<CAxiArc*>(e)) {
        arc->SetCurvature(shape.k);
    }
    e->GetStart()->SetModified(false);
    e->GetEnd()->SetModified(false);
    e->SetModified(false);
    return e;
}

// The curve of one outline point over interval knot; it owns its axial elements.
inline std::unique_ptr<CLnPoint> MakeCurve(int knot, const CurveShape& shape)
{
    auto curve = std::make_unique<CLnPoint>();
    curve->SetElements(MakeAxialElement(knot, shape.x, false), MakeAxialElement(knot, shape.y, shape.polar), true);
    curve->SetModified(false);
    return curve;
}

// Holds the axis (current for the fixture's life), the curves of a start and an end point per
// interval, and patches over chosen intervals. Build first; Morph is optional.
class PatchWorld {
public:
    PatchWorld() = default;
    PatchWorld(const PatchWorld&) = delete;
    PatchWorld& operator=(const PatchWorld&) = delete;

    // Curves for every interval of the knots: shapes[i] describes interval i.
    void Build(std::initializer_list<double> knots, const std::vector<CurveShape>& startShapes,
               const std::vector<CurveShape>& endShapes)
    {
        axis = std::make_unique<CSectionAxiBase>();
        int i = 0;
        for (double z : knots) {
            axis->PutKnot(i++, z);
        }
        axisScope.emplace(axis.get());
        axis->Activate();
        for (int k = 0; k < static_cast<int>(startShapes.size()); ++k) {
            startCurves.push_back(MakeCurve(k, startShapes[k]));
            endCurves.push_back(MakeCurve(k, endShapes[k]));
        }
        axis->SetModified(false);
    }

    // One interval [z0, z1] with one curve per point.
    void Build(double z0, double z1, const CurveShape& start, const CurveShape& end)
    {
        Build({z0, z1}, std::vector<CurveShape>{start}, std::vector<CurveShape>{end});
    }

    // A new patch over interval i between the two points' curves; the world keeps it.
    CLnLine& MakePatch(int i)
    {
        patches.push_back(std::make_unique<CLnLine>());
        CLnLine& p = *patches.back();
        p.SetAxis(axis.get());
        p.SetStartCurve(startCurves[i].get());
        p.SetEndCurve(endCurves[i].get());
        return p;
    }

    // Publishes a morphism whose four amounts run linearly along the axis.
    void Morph(const MorphShape& shape)
    {
        axis->SetMorphingEnabled(true);
        axis->Activate();
        CBundlePolarMorphism& m = *axis->GetMorphism();
        SetRamp(m.GetXTranslation(), shape.tx);
        SetRamp(m.GetYTranslation(), shape.ty);
        SetRamp(m.GetScale(), shape.scale);
        SetRamp(m.GetRotation(), shape.angle);
        axis->SetModified(false);
    }

    // The mesh step the section would publish.
    static void SetMeshStep(double step) { g_modelContext.meshStep = step; }

    CSectionAxiBase& Axis() { return *axis; }
    CLnPoint& StartCurve(int i) { return *startCurves[i]; }
    CLnPoint& EndCurve(int i) { return *endCurves[i]; }

private:
    void SetRamp(CProfile& p, const Ramp& r)
    {
        const double z0 = axis->GetFirstKnot();
        const double length = axis->GetLength();
        for (int i = 0; i < p.GetKnotPointCount(); ++i) {
            const double u = length > 0.0 ? (axis->GetKnot(i) - z0) / length : 0.0;
            p.GetKnotPoint(i)->SetValue(r.atFirst + u * (r.atLast - r.atFirst), false);
        }
    }

    ModelContextScope contextScope;
    std::unique_ptr<CSectionAxiBase> axis;
    std::optional<AxiBaseScope> axisScope;
    std::vector<std::unique_ptr<CLnPoint>> startCurves;
    std::vector<std::unique_ptr<CLnPoint>> endCurves;
    std::vector<std::unique_ptr<CLnLine>> patches;
};

// The patch's points by the straight-ruling formula, worked out apart from the kernel: for
// straight axial elements, the morphism ramps of PatchWorld::Morph, and one knot interval.
struct Reference {
    CurveShape start;
    CurveShape end;
    double z0 = 0.0;
    double z1 = 1.0;
    // The whole axis, over which the morphism ramps run.
    double axisFirst = 0.0;
    double axisLast = 1.0;
    std::optional<MorphShape> morph;

    static double Lerp(double a, double b, double u) { return a + u * (b - a); }

    static void CurveXY(const CurveShape& c, double u, double xy[2])
    {
        const double x = Lerp(c.x.a, c.x.b, u);
        const double y = Lerp(c.y.a, c.y.b, u);
        xy[0] = c.polar ? x * std::cos(y) : x;
        xy[1] = c.polar ? x * std::sin(y) : y;
    }

    void Morph(double z, double xy[2]) const
    {
        if (!morph) {
            return;
        }
        const double u = (z - axisFirst) / (axisLast - axisFirst);
        const double sc = Lerp(morph->scale.atFirst, morph->scale.atLast, u);
        const double a = Lerp(morph->angle.atFirst, morph->angle.atLast, u);
        const double x = sc * xy[0];
        const double y = sc * xy[1];
        xy[0] = std::cos(a) * x - std::sin(a) * y + Lerp(morph->tx.atFirst, morph->tx.atLast, u);
        xy[1] = std::sin(a) * x + std::cos(a) * y + Lerp(morph->ty.atFirst, morph->ty.atLast, u);
    }

    // P(s, t) with s clamped to [0, 1]; t extrapolates along the ruling.
    void Point(double s, double t, double out[3]) const
    {
        s = std::clamp(s, 0.0, 1.0);
        const double z = Lerp(z0, z1, s);
        double a[2];
        double b[2];
        CurveXY(start, s, a);
        CurveXY(end, s, b);
        Morph(z, a);
        Morph(z, b);
        out[0] = Lerp(a[0], b[0], t);
        out[1] = Lerp(a[1], b[1], t);
        out[2] = z;
    }

    SMat Point(double s, double t) const
    {
        double p[3];
        Point(s, t, p);
        return SMat(p[0], p[1], p[2]);
    }
};

// A world with one patch over interval 1 of the knots (first, z0, z1, last), the other intervals
// filled with a constant curve, and the reference that states the patch's points.
struct BuiltPatch {
    std::unique_ptr<PatchWorld> world = std::make_unique<PatchWorld>();
    CLnLine* patch = nullptr;
    Reference ref;
};

inline BuiltPatch BuildPatch(const CurveShape& start, const CurveShape& end, double z0, double z1,
                             const std::optional<MorphShape>& morph, double first, double last)
{
    BuiltPatch b;
    const CurveShape filler{{1, 1}, {1, 1}};
    b.world->Build({first, z0, z1, last}, {filler, start, filler}, {filler, end, filler});
    if (morph) {
        b.world->Morph(*morph);
    }
    b.ref = Reference{start, end, z0, z1, first, last, morph};
    b.patch = &b.world->MakePatch(1);
    return b;
}

}  // namespace patch_test
