/*
 * Lets a test assert on a whole vector in one statement, with a failure text that shows both
 * vectors and the first element that differs.
 */
#pragma once
// Comparison of a matrix's first three vector elements with expected values, for the geometry
// tests of this folder.
#include "Mat.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using Vec3 = std::array<double, 3>;

inline constexpr double kVecTolerance = 1e-12;

inline ::testing::AssertionResult IsVec3Near(const Mat& m, const Vec3& expected,
                                             double tolerance = kVecTolerance) {
    // A matrix that is too small or has no storage fails the assertion here, before any element is
    // read.
    if (m.GetSize() < 3 || !m.HasStorage()) {
        return ::testing::AssertionFailure() << "fewer than 3 elements";
    }
    for (int i = 0; i < 3; ++i) {
        const double v = m.GetValue0(i, -1);
        // The negated <= makes a NaN element fail, since any comparison with NaN is false.
        if (!(std::abs(v - expected[i]) <= tolerance)) {
            return ::testing::AssertionFailure()
                   << "(" << m.GetValue0(0, -1) << ", " << m.GetValue0(1, -1) << ", " << m.GetValue0(2, -1)
                   << ") differs from (" << expected[0] << ", " << expected[1] << ", " << expected[2]
                   << ") at element " << i;
        }
    }
    return ::testing::AssertionSuccess();
}

inline SMat ToSMat(const Vec3& v) {
    return SMat(v[0], v[1], v[2]);
}
