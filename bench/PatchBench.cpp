// Evaluation speed of a morphed arc surface patch: points and normals over a parameter grid, as
// the meshers ask for them. Reported as items (evaluations) per second.
#include <benchmark/benchmark.h>

#include <memory>

#include "CAxiLine.h"
#include "CAxiPointBase.h"
#include "CLnArc.h"
#include "CLnPoint.h"
#include "CSectionAxiBase.h"
#include "ModelContext.h"
#include "SMat.h"

namespace {

constexpr double kLength = 10.0;

std::unique_ptr<CAxiLine> MakeElement(double a, double b)
{
    std::unique_ptr<CAxiLine> e(CreateAxiElement(0, 0, 0, CAxiLine::kOwnedPoints));
    e->GetStart()->SetValue(a, false);
    e->GetEnd()->SetValue(b, false);
    return e;
}

// A section over [0, 10] with a morphism that scales, turns and shifts along the axis, and an
// arc patch between a straight and a widening curve whose curvature grows along the axis.
class MorphedArcPatch {
public:
    MorphedArcPatch()
    {
        base.SetMorphingEnabled(true);
        base.InitKnots(kLength, 1);
        CBundlePolarMorphism* m = base.GetMorphism();
        m->GetScale().SetValueAtZ(kLength, 1.5, false);
        m->GetRotation().SetValueAtZ(kLength, 0.5, false);
        m->GetXTranslation().SetConstant(0.25);
        startCurve.SetElements(MakeElement(0.0, 0.0).release(), MakeElement(0.0, 0.5).release(), true);
        endCurve.SetElements(MakeElement(2.0, 3.0).release(), MakeElement(0.0, 0.0).release(), true);
        patch.SetStartCurve(&startCurve);
        patch.SetEndCurve(&endCurve);
        patch.SetAxis(&base);
        patch.SetCurvatureElement(curvature.get());
    }

    CLnArc& Get() { return patch; }

private:
    ModelContextScope context;
    CSectionAxiBase base;
    // The curves and the curvature element read their knots from the current axial base.
    AxiBaseScope axisScope{&base};
    CLnPoint startCurve;
    CLnPoint endCurve;
    std::unique_ptr<CAxiLine> curvature = MakeElement(0.1, 0.5);
    CLnArc patch;
};

template <typename Evaluate>
void RunGrid(benchmark::State& state, Evaluate evaluate)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                evaluate(static_cast<double>(i) / (n - 1), static_cast<double>(j) / (n - 1));
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * n * n);
}

void BM_ArcPatchPoints(benchmark::State& state)
{
    MorphedArcPatch fixture;
    CLnArc& patch = fixture.Get();
    SMat p;
    RunGrid(state, [&](double s, double t) {
        patch.GetPoint(s, t, p);
        benchmark::DoNotOptimize(p);
    });
}

void BM_ArcPatchNormals(benchmark::State& state)
{
    MorphedArcPatch fixture;
    CLnArc& patch = fixture.Get();
    SMat n;
    RunGrid(state, [&](double s, double t) {
        patch.GetNormalAt(s, t, n);
        benchmark::DoNotOptimize(n);
    });
}

}  // namespace

BENCHMARK(BM_ArcPatchPoints)->Arg(8)->Arg(32);
BENCHMARK(BM_ArcPatchNormals)->Arg(8)->Arg(32);

BENCHMARK_MAIN();
