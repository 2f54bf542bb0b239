#pragma once
// Helpers shared by the axial element tests: a base laid out from given knots, made current for
// the life of the fixture, and profile-like segments whose points the test owns.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "CAxiArc.h"
#include "CAxiBase.h"
#include "CAxiPoint.h"
#include "CAxiPointS1.h"
#include "ModelContext.h"

namespace axial_test {

inline std::unique_ptr<CAxiBase> MakeBase(std::initializer_list<double> knots)
{
    auto base = std::make_unique<CAxiBase>();
    int i = 0;
    for (double z : knots) base->PutKnot(i++, z);
    return base;
}

// A segment over interval 0 with its own points holding the two values.
inline std::unique_ptr<CAxiLine> MakeSegment(int segmentKind, int pointKind, double a, double b, double k = 0.0)
{
    std::unique_ptr<CAxiLine> s(CreateAxiElement(segmentKind, pointKind, 0, CAxiLine::kOwnedPoints));
    s->GetStart()->SetValue(a, false);
    s->GetEnd()->SetValue(b, false);
    if (auto* arc = dynamic_cast<CAxiArc*>(s.get())) arc->SetCurvature(k);
    s->GetStart()->SetModified(false);
    s->GetEnd()->SetModified(false);
    s->SetModified(false);
    s->ClearStates();
    return s;
}

inline std::unique_ptr<CAxiArc> MakeArc(double a, double b, double k, int pointKind = 0)
{
    return std::unique_ptr<CAxiArc>(static_cast<CAxiArc*>(MakeSegment(1, pointKind, a, b, k).release()));
}

// Knots 0 and 10 current for every test of the fixture; the context is reset afterwards.
class AxialFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_modelContext.status = 0;
        g_modelContext.exceptionCaught = 0;
    }
    void TearDown() override
    {
        g_modelContext.status = 0;
        g_modelContext.exceptionCaught = 0;
    }

    std::unique_ptr<CAxiBase> base = MakeBase({0.0, 10.0});
    AxiBaseScope scope{base.get()};
};

}  // namespace axial_test
