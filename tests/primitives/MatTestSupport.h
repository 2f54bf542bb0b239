/*
 * Fills matrices from value lists and compares them, shape first.
 */
#pragma once
// Builders and comparisons shared by the matrix tests.
#include <gtest/gtest.h>

#include <initializer_list>

#include "Mat.h"

// SetValues receives no count, so the list must hold rows*cols values, row by row.
inline Mat MakeMat(int rows, int cols, std::initializer_list<double> values)
{
    Mat m(rows, cols);
    m.SetValues(values.begin());
    return m;
}

// A shape mismatch returns from this helper only; the calling test continues.
inline void ExpectMatNear(const Mat& actual, const Mat& expected, double tolerance = 1e-10)
{
    ASSERT_EQ(actual.GetRows(), expected.GetRows());
    ASSERT_EQ(actual.GetCols(), expected.GetCols());
    for (int k = 0; k < expected.GetSize(); ++k)
        EXPECT_NEAR(actual.GetData()[k], expected.GetData()[k], tolerance) << "element " << k;
}

inline void ExpectVectorNear(const Mat& actual, double x, double y, double z, double tolerance = 1e-10)
{
    EXPECT_NEAR(actual(1), x, tolerance);
    EXPECT_NEAR(actual(2), y, tolerance);
    EXPECT_NEAR(actual(3), z, tolerance);
}
