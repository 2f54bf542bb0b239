/*
 * Pins the value type's coordinate bound, its normalisation, its exchange with a matrix, and how
 * its operations treat the tag that travels beside the coordinates.
 */
#include <gtest/gtest.h>

#include "Mat.h"
#include "Vector3Value.h"

namespace {

Vector3Value Make(double x, double y, double z, int tag = 0)
{
    Vector3Value v;
    v.x = x;
    v.y = y;
    v.z = z;
    v.tag = tag;
    return v;
}

TEST(Vector3Value, IsValidUpToTheCoordinateBound)
{
    struct Case {
        Vector3Value v;
        bool valid;
    };
    // The bound of 1e10 is inclusive, holds for both signs, and one coordinate past it is enough
    // to make the vector invalid.
    const Case cases[] = {
        {Make(1e10, 0, 0), true},         {Make(0, -1e10, 0), true},
        {Make(1.0000001e10, 0, 0), false}, {Make(0, 0, -1.0000001e10), false},
        {Make(0, 0, 0), true},
    };
    for (size_t k = 0; k < std::size(cases); ++k) {
        EXPECT_EQ(cases[k].v.IsValid(), cases[k].valid) << k;
    }
}

TEST(Vector3Value, NormalizeRefusesAShortVector)
{
    Vector3Value v = Make(3, 0, 4);
    EXPECT_DOUBLE_EQ(v.GetLength(), 5.0);
    EXPECT_TRUE(v.Normalize());
    EXPECT_DOUBLE_EQ(v.x, 0.6);
    EXPECT_DOUBLE_EQ(v.z, 0.8);

    // A length of 5e-11 is too short to divide by: Normalize reports false and leaves x as it was.
    Vector3Value tiny = Make(5e-11, 0, 0);
    EXPECT_FALSE(tiny.Normalize());
    EXPECT_EQ(tiny.x, 5e-11);
}

TEST(Vector3Value, AddCopyAndClearTreatTheTagApart)
{
    Vector3Value a = Make(1, 2, 3, 7);
    a.Add(Make(1, 1, 1, 9));
    EXPECT_EQ(a.tag, 7);
    EXPECT_EQ(a.z, 4.0);

    Vector3Value b = Make(0, 0, 0, 5);
    b.Copy(a);
    EXPECT_EQ(b.tag, 5);
    EXPECT_EQ(b.y, 3.0);

    // Clear resets the tag as well, unlike Add and Copy, which keep the target's own.
    b.Clear();
    EXPECT_EQ(b.tag, 0);
    EXPECT_EQ(b.GetLength(), 0.0);
}

TEST(Vector3Value, ToAndFromAThreeVector)
{
    Mat m(3, 1);
    Make(1, -2, 3).GetVector(m);
    EXPECT_EQ(m(1), 1.0);
    EXPECT_EQ(m(2), -2.0);
    EXPECT_EQ(m(3), 3.0);

    // A changed element shows that SetVector reads the matrix.
    m(2) = 8.0;
    Vector3Value v;
    v.SetVector(m);
    EXPECT_EQ(v.x, 1.0);
    EXPECT_EQ(v.y, 8.0);
    EXPECT_EQ(v.z, 3.0);
}

}  // namespace
