/*
 * Checks a small matrix type used mainly as a 3D vector: where its elements live, its products and
 * angles, orthogonalising and rotations. Many tests loop over a table of inputs and expected
 * results, and the loops that modify a vector work on a fresh copy for each row. Simple arithmetic
 * is compared exactly, while results that pass through trigonometry mostly get a margin such as
 * 1e-12. Error cases are compared by their message text, through a helper that turns a thrown
 * matrix exception into a string.
 */
#include <gtest/gtest.h>

#include <string>

#include "MatTestSupport.h"
#include "NumericConstants.h"

namespace {

constexpr double kHalfPi = num::kPi / 2;

// Returns a fixed marker when f does not throw, so a single EXPECT_EQ checks both that an
// exception came and which one. Only CMatrExeption is caught; other types go on to the test
// framework. The text leaves as a std::string and so outlives the exception object.
template <typename F>
std::string ThrownText(F f)
{
    try {
        f();
    } catch (const CMatrExeption& e) {
        return e.GetText();
    }
    return "(nothing thrown)";
}

}  // namespace

// Storage

TEST(SMatStorage, VectorsLiveInline)
{
    const SMat zero;
    EXPECT_TRUE(zero.Is3Vector());
    ExpectVectorNear(zero, 0, 0, 0, 0.0);
    const SMat v(1, 2, 3);
    ExpectVectorNear(v, 1, 2, 3, 0.0);
    const SMat copy(v);
    ExpectVectorNear(copy, 1, 2, 3, 0.0);
    // Equal values would also be seen if both objects shared one buffer, so the addresses are
    // compared too.
    EXPECT_NE(copy.GetData(), v.GetData());
    const SMat fromMat(MakeMat(1, 2, {4, 5}));
    EXPECT_EQ(fromMat.GetRows(), 1);
    EXPECT_EQ(fromMat.GetSize(), 2);
    EXPECT_EQ(fromMat(2), 5.0);
}

TEST(SMatStorage, ResizeMovesBetweenInlineAndHeap)
{
    SMat v(1, 2, 3);
    const double* inlineBuffer = v.GetData();
    v.Resize(3, 3);
    EXPECT_NE(v.GetData(), inlineBuffer);
    EXPECT_EQ(v.GetSize(), 9);
    // Writing all nine elements gives a memory checker the chance to notice a buffer that is too
    // short.
    v.Fill(1.0);
    const double* heap = v.GetData();
    v.Resize(2, 2);  // a heap buffer that fits is kept
    EXPECT_EQ(v.GetData(), heap);
    v.Resize(3, 1);
    EXPECT_EQ(v.GetData(), inlineBuffer);
    EXPECT_TRUE(v.Is3Vector());
    v.Resize(4, 4);  // the sanitizer build checks the heap buffer is freed exactly once
    v.Fill(2.0);
}

TEST(SMatStorage, AssignMovesBetweenInlineAndHeap)
{
    SMat m;
    const double* inlineBuffer = m.GetData();
    const Mat big = MakeMat(2, 3, {1, 2, 3, 4, 5, 6});
    m = big;
    EXPECT_NE(m.GetData(), inlineBuffer);
    ExpectMatNear(m, big, 0.0);
    SMat other(m);  // copies of heap matrices own their own buffer
    EXPECT_NE(other.GetData(), m.GetData());
    ExpectMatNear(other, big, 0.0);
    // Three values would fit in the heap buffer, yet a three-vector has to return to the inline
    // address.
    m = SMat(7, 8, 9);
    EXPECT_EQ(m.GetData(), inlineBuffer);
    ExpectVectorNear(m, 7, 8, 9, 0.0);
    // An assignment that released or cleared its buffer before reading the source would lose the
    // values here.
    m = m;
    ExpectVectorNear(m, 7, 8, 9, 0.0);

    SMat small(2, 2);
    EXPECT_EQ(small.GetSize(), 4);
    Mat plain;
    plain = small;  // a plain Mat takes an SMat's values through GetData
    // Nothing was written to small, so this holds only if SMat(2, 2) and Mat(2, 2) start with the
    // same elements.
    ExpectMatNear(plain, Mat(2, 2), 0.0);
}

TEST(SMatStorage, SetAndGet)
{
    SMat v;
    v.Set(1, -2, 3);
    double x, y, z;
    v.Get(x, y, z);
    EXPECT_EQ(x, 1.0);
    EXPECT_EQ(y, -2.0);
    EXPECT_EQ(z, 3.0);
    // Only the last component differs, which a comparison that stops early would miss.
    EXPECT_TRUE(v != SMat(1, -2, 3.1));
    EXPECT_FALSE(v != SMat(1, -2, 3));
}

// Products and measures

TEST(SMatProducts, CrossTripleOrientationAndDotFrom)
{
    const SMat x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    SMat c;
    c.CrossProduct(x, y);
    ExpectVectorNear(c, 0, 0, 1, 0.0);
    c.CrossProduct(SMat(1, 2, 3), SMat(4, 5, 6));
    ExpectVectorNear(c, -3, 6, -3, 0.0);

    EXPECT_EQ(z.TripleProduct(x, y), 1.0);
    // The expected value is the sign of self . (a x b): swapping a and b turns 1 into -1, and a
    // self in their plane gives 0. In the last row the product is 1e-11, not zero, and must still
    // count as coplanar.
    const struct {
        SMat self, a, b;
        double orientation;
    } cases[] = {
        {z, x, y, 1.0},
        {z, y, x, -1.0},
        {x, x, y, 0.0},
        {SMat(0, 0, 1e-11), x, y, 0.0},
    };
    for (const auto& k : cases) EXPECT_EQ(k.self.GetOrientation(k.a, k.b), k.orientation);

    // The object is the common origin of both arguments. Here the differences are (1, 0, 0) and
    // (0, 2, 0), so the product is 0; on the next line (2, 0, 0) and (3, 1, 0) give 6.
    EXPECT_EQ(SMat(1, 1, 1).DotFrom(SMat(2, 1, 1), SMat(1, 3, 1)), 0.0);
    EXPECT_EQ(SMat(1, 1, 1).DotFrom(SMat(3, 1, 1), SMat(4, 2, 1)), 6.0);
    EXPECT_DOUBLE_EQ(SMat(1, 1, 1).Distance(SMat(4, 5, 1)), 5.0);
}

TEST(SMatProducts, HasLength)
{
    // The rows fit a tolerance on squared lengths. 1e-6 squares to 1e-12 and passes as 0, while
    // 1e-5 squares to 1e-10 and fails. 4 + 1e-9 moves the square by about 8e-9 and fails, though
    // the length is off by only 8e-10, so one tolerance on plain lengths could not satisfy both
    // the first and the fourth row.
    const struct {
        SMat v;
        double len;
        bool has;
    } cases[] = {
        {SMat(1e-6, 0, 0), 0.0, true},
        {SMat(1e-5, 0, 0), 0.0, false},
        {SMat(0, 3, 4), 5.0, true},
        {SMat(0, 3, 4 + 1e-9), 5.0, false},
        {SMat(0, 0, 0), 1e-11, true},
    };
    for (const auto& c : cases) EXPECT_EQ(c.v.HasLength(c.len), c.has) << c.v(1) << "," << c.v(3) << " " << c.len;
}

// Angles

TEST(SMatAngle, BetweenTwoVectors)
{
    // The true angle in the first row is about 1e-6, far outside the margin, so nearly parallel
    // vectors must come out as 0. The last two rows use lengths other than 1 to show that the
    // angle does not depend on them.
    const struct {
        SMat a, b;
        double angle;
    } cases[] = {
        {SMat(1, 0, 0), SMat(1, 1e-6, 0), 0.0},
        {SMat(1, 0, 0), SMat(-1, 0, 0), num::kPi},
        {SMat(1, 0, 0), SMat(0, 5, 0), kHalfPi},
        {SMat(2, 0, 0), SMat(1, 1, 0), num::kPi / 4},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.a.Angle(c.b), c.angle, 1e-12);
    // Pi at full double precision is about 3e-15 larger, so it would pass the margin above but
    // fail this exact comparison.
    EXPECT_EQ(SMat(1, 0, 0).Angle(SMat(-1, 0, 0)), 3.14159265358979);
    EXPECT_EQ(ThrownText([] { SMat(1, 0, 0).Angle(SMat(0, 0, 0)); }), "SMat::Angle(): One of vectors has zero length");
    EXPECT_EQ(ThrownText([] { SMat(0, 0, 0).Angle(SMat(1, 0, 0)); }), "SMat::Angle(): One of vectors has zero length");
}

TEST(SMatAngle, AtAVertex)
{
    const SMat o(1, 1, 1);
    EXPECT_NEAR(o.Angle(SMat(2, 1, 1), SMat(1, 4, 1)), kHalfPi, 1e-12);
    EXPECT_EQ(o.Angle(SMat(2, 1, 1), SMat(0, 1, 1)), num::kPi);
    EXPECT_EQ(o.Angle(SMat(2, 1, 1), SMat(5, 1, 1)), 0.0);
    EXPECT_EQ(ThrownText([&] { o.Angle(o, SMat(2, 1, 1)); }), "Zro vector in SMat::Angle()");
    // The second arm is 1e-6 long rather than zero and must still be rejected.
    EXPECT_EQ(ThrownText([&] { o.Angle(SMat(2, 1, 1), SMat(1, 1, 1 + 1e-6)); }), "Zro vector in SMat::Angle()");
}

TEST(SMatAngle, Oriented)
{
    // The normal n picks the sign: the angle is positive when a x b points along n. In the last
    // row a x b is (0, 0, -1) against n = (0, 0, 1), hence -3/4 pi. Parallel and opposite vectors
    // have no such direction and must give 0 and pi without an exception.
    const struct {
        SMat a, b, n;
        double angle;
    } cases[] = {
        {SMat(1, 0, 0), SMat(0, 1, 0), SMat(0, 0, 1), kHalfPi},
        {SMat(1, 0, 0), SMat(0, 1, 0), SMat(0, 0, -1), -kHalfPi},
        {SMat(1, 0, 0), SMat(2, 0, 0), SMat(0, 1, 0), 0.0},
        {SMat(1, 0, 0), SMat(-1, 0, 0), SMat(0, 1, 0), num::kPi},
        {SMat(1, 0, 0), SMat(-1, -1, 0), SMat(0, 0, 1), -3 * num::kPi / 4},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.a.GetAngleOriented(c.b, c.n), c.angle, 1e-12);
    // The normal (1, 1, 0) lies in the plane of the two vectors, so it cannot tell one side from
    // the other.
    EXPECT_EQ(ThrownText([] { SMat(1, 0, 0).GetAngleOriented(SMat(0, 1, 0), SMat(1, 1, 0)); }),
              "Complanar normal in SMat::GetAngleOriented(SMat&,S");
    // The triple product is zero here as well, but the length error has to win over the coplanar
    // one.
    EXPECT_EQ(ThrownText([] { SMat(1, 0, 0).GetAngleOriented(SMat(0, 0, 0), SMat(0, 0, 1)); }),
              "SMat::Angle(): One of vectors has zero length");
}

TEST(SMatAngle, OrientedNormalizedScalesTheInputsAndLeavesThemUnchanged)
{
    // Unnormalised, the triple product 1e-12 counts as coplanar and the vectors as parallel.
    const SMat a(1e-6, 0, 0), b(0, 1e-6, 0), n(0, 0, 1);
    EXPECT_NEAR(a.GetAngleOrientedNormalized(b, n), kHalfPi, 1e-12);
    EXPECT_EQ(a.GetAngleOriented(b, n), 0.0);
    // Guards against scaling the caller's argument in place.
    ExpectVectorNear(b, 0, 1e-6, 0, 0.0);
}

// Parallel and orthogonal

TEST(SMatOrthogonal, IsParallel)
{
    EXPECT_TRUE(SMat(1, 2, 3).IsParallel(SMat(-2, -4, -6)));
    EXPECT_TRUE(SMat(0, 0, 0).IsParallel(SMat(1, 0, 0)));
    // This check is much stricter than Angle, which treats a deviation of 1e-6 as angle 0.
    EXPECT_FALSE(SMat(1, 0, 0).IsParallel(SMat(1, 1e-9, 0)));
}

TEST(SMatOrthogonal, MakeOrthogonalTo)
{
    // A dot product of 5e-10 already counts as orthogonal, so the first vector stays as it is. A
    // parallel vector would have nothing left, so the result is false and the vector is kept. In
    // the third row b is not a unit vector: the part removed is 2/4 * (2, 0, 0) = (1, 0, 0), which
    // leaves (0, 1, 0).
    const struct {
        SMat v, b;
        bool result;
        SMat expected;
    } cases[] = {
        {SMat(5e-10, 1, 0), SMat(1, 0, 0), true, SMat(5e-10, 1, 0)},
        {SMat(2, 0, 0), SMat(1, 0, 0), false, SMat(2, 0, 0)},
        {SMat(1, 1, 0), SMat(2, 0, 0), true, SMat(0, 1, 0)},
        {SMat(1, 2, 3), SMat(0, 0, 1), true, SMat(1, 2, 0)},
    };
    for (const auto& c : cases) {
        SMat v(c.v);
        EXPECT_EQ(v.MakeOrthogonalTo(c.b), c.result);
        ExpectVectorNear(v, c.expected(1), c.expected(2), c.expected(3), 0.0);
    }
}

TEST(SMatOrthogonal, GetPerpendicular)
{
    const SMat cases[] = {SMat(0, 0, 1), SMat(3, 4, 0), SMat(0, 2, 0), SMat(1, 1, 1), SMat(-1e-3, 5, 7)};
    // Any perpendicular direction is accepted; only unit length and the right angle are required.
    for (const auto& v : cases) {
        Mat out;
        EXPECT_TRUE(v.GetPerpendicular(out));
        EXPECT_NEAR(out.Norm(), 1.0, 1e-12);
        EXPECT_NEAR(out.Dot(v), 0.0, 1e-9);
    }
    SMat out;
    EXPECT_FALSE(SMat(0, 0, 0).GetPerpendicular(out));
}

// Rotations

TEST(SMatRotation, AboutACoordinateAxis)
{
    // Axes 1 and 3 turn right-handed, but axis 2 turns the other way, taking x to +z and z to -x.
    // An axis number outside 1 to 3 gives the zero vector, not the unchanged input.
    const struct {
        SMat v;
        double angle;
        int axis;
        SMat expected;
    } cases[] = {
        {SMat(1, 0, 0), kHalfPi, 2, SMat(0, 0, 1)},  // x turns towards +z
        {SMat(0, 0, 1), kHalfPi, 2, SMat(-1, 0, 0)},
        {SMat(1, 0, 0), kHalfPi, 3, SMat(0, 1, 0)},
        {SMat(0, 1, 0), kHalfPi, 1, SMat(0, 0, 1)},
        {SMat(1, 2, 3), num::kPi, 1, SMat(1, -2, -3)},
        {SMat(1, 2, 3), 0.3, 4, SMat(0, 0, 0)},
        {SMat(1, 2, 3), 0.3, 0, SMat(0, 0, 0)},
    };
    for (const auto& c : cases) {
        SMat v(c.v);
        v.RotateAboutAxis(c.angle, c.axis);
        EXPECT_TRUE(v.Is3Vector());
        ExpectVectorNear(v, c.expected(1), c.expected(2), c.expected(3), 1e-12);
    }
}

TEST(SMatRotation, AboutADirection)
{
    // The part of v along u must survive: (1, 0, 1) turned by pi about z becomes (-1, 0, 1). A
    // zero vector stays zero and raises no error.
    const struct {
        SMat v, u;
        double angle;
        SMat expected;
    } cases[] = {
        {SMat(1, 0, 0), SMat(0, 0, 1), kHalfPi, SMat(0, 1, 0)},
        {SMat(0, 0, 2), SMat(0, 0, 1), kHalfPi, SMat(0, 0, 2)},
        {SMat(0, 0, 0), SMat(0, 0, 1), kHalfPi, SMat(0, 0, 0)},
        {SMat(0, 1, 0), SMat(1, 0, 0), kHalfPi, SMat(0, 0, 1)},
        {SMat(1, 0, 1), SMat(0, 0, 1), num::kPi, SMat(-1, 0, 1)},
        {SMat(1, 0, 0), SMat(0, 1, 0), kHalfPi, SMat(0, 0, -1)},  // right-handed, unlike axis 2
    };
    for (const auto& c : cases) {
        SMat v(c.v);
        v.RotateAbout(c.u, c.angle);
        ExpectVectorNear(v, c.expected(1), c.expected(2), c.expected(3), 1e-12);
    }
}

TEST(SMatRotation, SmallMatrices)
{
    SMat r;
    // r starts as a three-vector, so the call must also change its shape to 2 x 2.
    r.SetRotation2D(kHalfPi);
    EXPECT_EQ(r.GetRows(), 2);
    ExpectMatNear(r, MakeMat(2, 2, {0, -1, 1, 0}), 1e-14);

    SMat rows(3, 3);
    rows.SetRows(SMat(1, 2, 3), SMat(4, 5, 6), SMat(7, 8, 9));
    ExpectMatNear(rows, MakeMat(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9}), 0.0);
    // Multiplying by (1, 0, 0) picks the first column, 1, 4, 7; rows stored as columns would give
    // 1, 2, 3.
    ExpectMatNear(rows * SMat(1, 0, 0), MakeMat(3, 1, {1, 4, 7}), 0.0);
}
