#pragma once
// Axes and profiles for the profile, morphism and section-base tests.
#include <memory>

#include "CAxiArc.h"
#include "CProfile.h"

namespace profile_test {

// Knots 0, length/n, ..., length.
inline std::unique_ptr<CAxiBase> MakeAxis(double length, int n)
{
    auto axis = std::make_unique<CAxiBase>();
    axis->InitUniform(length, n);
    return axis;
}

// A line profile over axis whose knot values are given.
inline void SetKnotValues(CProfile& p, std::initializer_list<double> values)
{
    int i = 0;
    for (double v : values) p.GetKnotPoint(i++)->SetValue(v, false);
}

}  // namespace profile_test
