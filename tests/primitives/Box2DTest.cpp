/*
 * Checks how a box over two axes grows by points and by other boxes. Emptiness is the special
 * case: an empty box takes over the first point or box it is given, and adds nothing when merged
 * into another. Include and Extend also tell whether the box changed.
 */
#include <gtest/gtest.h>

#include "Box2D.h"

namespace {

Box2D MakeBox(double u0, double u1, double v0, double v1)
{
    Box2D b;
    b.u.Set(u0, u1);
    b.v.Set(v0, v1);
    return b;
}

void ExpectBox(const Box2D& b, double u0, double u1, double v0, double v1)
{
    EXPECT_EQ(b.u.min, u0);
    EXPECT_EQ(b.u.max, u1);
    EXPECT_EQ(b.v.min, v0);
    EXPECT_EQ(b.v.max, v1);
}

TEST(Box2D, IncludeStartsFromTheFirstPointOfAnEmptyBox)
{
    // Both ways of emptying a box must give the same start.
    for (bool reset : {true, false}) {
        Box2D b;
        if (reset) {
            b.Reset();
        } else {
            b.SetEmpty();
        }
        EXPECT_TRUE(b.Include(5.0, -3.0));
        ExpectBox(b, 5.0, 5.0, -3.0, -3.0);  // never [0, 5] x [-3, -1]
        EXPECT_TRUE(b.Include(6.0, -3.0));
        EXPECT_FALSE(b.Include(5.5, -3.0));
        ExpectBox(b, 5.0, 6.0, -3.0, -3.0);
    }
}

TEST(Box2D, ExtendAndUniteIgnoreAnEmptyOperand)
{
    Box2D empty;
    empty.Reset();

    Box2D b = MakeBox(5, 10, 20, 30);
    EXPECT_FALSE(b.Extend(empty));
    ExpectBox(b, 5, 10, 20, 30);
    b.Unite(empty);
    ExpectBox(b, 5, 10, 20, 30);

    Box2D target;
    target.Reset();
    EXPECT_TRUE(target.Extend(MakeBox(5, 10, 20, 30)));
    ExpectBox(target, 5, 10, 20, 30);

    Box2D other;
    other.Reset();
    other.Unite(MakeBox(5, 10, 20, 30));
    ExpectBox(other, 5, 10, 20, 30);

    // Only u grows, from 5 down to 0; 25 to 26 already lies within 20 to 30.
    EXPECT_TRUE(b.Extend(MakeBox(0, 6, 25, 26)));
    ExpectBox(b, 0, 10, 20, 30);
    b.Unite(MakeBox(-1, 1, 29, 40));
    ExpectBox(b, -1, 10, 20, 40);
}

TEST(Box2D, Diagonal)
{
    const Box2D b = MakeBox(0, 3, 1, 5);
    // The sides are 3 and 5 - 1 = 4, so 9 + 16 = 25.
    EXPECT_DOUBLE_EQ(b.GetDiagonalSquared(), 25.0);
    EXPECT_DOUBLE_EQ(b.GetDiagonal(), 5.0);
    Box2D e;
    e.SetEmpty();
    EXPECT_EQ(e.GetDiagonal(), 0.0);  // an empty axis counts as length 0
}

}  // namespace
