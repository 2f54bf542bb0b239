/*
 * Checks a matrix class of doubles by building small operands, applying one operation and
 * comparing the result with values worked out by hand. Operands come from MakeMat, which takes
 * elements row by row, or from a sized constructor that starts at zero. Results go through
 * ExpectMatNear, which compares the shape before the elements, or through exact comparisons where
 * values are merely moved or left alone. Targets are often pre-filled with 5 or 9, so that an
 * element the operation should have written, or should have left alone, shows up. The tests share
 * no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "MatTestSupport.h"
#include "NumericConstants.h"

// Storage and shape

TEST(MatStorage, DefaultHasNoStorageAndEqualsAnotherDefault)
{
    const Mat a;
    const Mat b;
    EXPECT_FALSE(a.HasStorage());
    EXPECT_EQ(a.GetRows(), 0);
    EXPECT_EQ(a.GetCols(), 0);
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_TRUE(a.IsEqual(b));
    const Mat copy(a);
    EXPECT_FALSE(copy.HasStorage());
    EXPECT_TRUE(copy == a);
}

TEST(MatStorage, ShapeConstructorsAllocateOnlyWhenAsked)
{
    const Mat filled(2, 3);
    EXPECT_EQ(filled.GetSize(), 6);
    ASSERT_TRUE(filled.HasStorage());
    for (int k = 0; k < 6; ++k) EXPECT_EQ(filled.GetData()[k], 0.0);

    // The third argument false records the shape without a buffer. GetSize still answers 6, so a
    // nonzero size does not prove that elements can be read; HasStorage does.
    const Mat shapeOnly(2, 3, false);
    EXPECT_EQ(shapeOnly.GetSize(), 6);
    EXPECT_FALSE(shapeOnly.HasStorage());
}

TEST(MatStorage, ResizeKeepsALargerBufferAndReallocatesWhenGrowing)
{
    Mat m(3, 3);
    // The address is remembered to detect a reallocation: going from nine elements to four must
    // leave the buffer where it is.
    const double* buffer = m.GetData();
    m.Resize(2, 2);
    EXPECT_EQ(m.GetData(), buffer);
    EXPECT_EQ(m.GetSize(), 4);
    EXPECT_EQ(m.GetRows(), 2);
    m.Resize(3, 3);
    EXPECT_EQ(m.GetSize(), 9);
    m.Fill(7.0);  // the sanitizer build checks that all nine elements are owned
    EXPECT_EQ(m(3, 3), 7.0);

    Mat unallocated(2, 2, false);
    // The shape does not change here, so a Resize that returned early on equal dimensions would
    // leave the matrix without a buffer.
    unallocated.Resize(2, 2);
    EXPECT_TRUE(unallocated.HasStorage());
}

TEST(MatStorage, AssignCopiesShapeAndValuesAndReusesAnEqualBuffer)
{
    const Mat source = MakeMat(2, 2, {1, 2, 3, 4});
    // 4x1 and 2x2 both hold four elements, so assignment can change the shape and still write into
    // the existing buffer.
    Mat target(4, 1);
    const double* buffer = target.GetData();
    target = source;
    EXPECT_EQ(target.GetData(), buffer);  // same element count
    ExpectMatNear(target, source);

    Mat grown(1, 1);
    grown.Assign(MakeMat(2, 3, {1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(grown.GetSize(), 6);
    EXPECT_EQ(grown(2, 3), 6.0);

    grown = grown;  // self-assignment keeps the values
    EXPECT_EQ(grown(2, 3), 6.0);
}

TEST(MatStorage, AssignFromAMatrixWithoutStorageGivesNoStorage)
{
    Mat target(2, 2);
    // The target owns four elements beforehand. Assignment takes over the lack of storage too, and
    // the size of 3 then comes from the 3x1 shape alone.
    target.Assign(Mat(3, 1, false));
    EXPECT_FALSE(target.HasStorage());
    EXPECT_EQ(target.GetRows(), 3);
    EXPECT_EQ(target.GetSize(), 3);
}

TEST(MatStorage, CopyValuesAdoptsShapeOnlyWhenEmpty)
{
    const Mat source = MakeMat(2, 3, {1, 2, 3, 4, 5, 6});

    Mat empty;
    empty.CopyValues(source);
    ExpectMatNear(empty, source);

    Mat column(6, 1);
    column.CopyValues(source);  // keeps its own shape, takes the values row-major
    EXPECT_EQ(column.GetRows(), 6);
    EXPECT_EQ(column(6), 6.0);

    Mat longer = MakeMat(4, 1, {9, 9, 9, 9});
    longer.CopyValues(MakeMat(2, 1, {1, 2}));  // a shorter source fills only what it has
    ExpectMatNear(longer, MakeMat(4, 1, {1, 2, 9, 9}));
}

TEST(MatStorage, ShapePredicates)
{
    // A 3-vector is a column: 1x3 has three elements as well but is refused. IsSameSize likewise
    // compares rows and columns, not the element count.
    EXPECT_TRUE(Mat(3, 1).Is3Vector());
    EXPECT_FALSE(Mat(1, 3).Is3Vector());
    EXPECT_TRUE(Mat(3, 1).IsSameSize(Mat(3, 1)));
    EXPECT_FALSE(Mat(3, 1).IsSameSize(Mat(1, 3)));

    // The limit lies on the element count: 1000x1000 and 1000000x1 both give 1,000,000 and pass,
    // one row more fails. An empty shape is valid, a negative side is not.
    const struct {
        int rows, cols;
        bool valid;
    } cases[] = {{0, 0, true}, {1000, 1000, true}, {1000000, 1, true}, {1000001, 1, false}, {-1, 1, false}};
    // Passing false keeps these shapes from allocating, which matters for the million-element and
    // negative ones.
    for (const auto& c : cases) EXPECT_EQ(Mat(c.rows, c.cols, false).IsValid(), c.valid) << c.rows << "x" << c.cols;
}

// Element access

TEST(MatAccess, OneBasedZeroBasedAndVectorIndices)
{
    // Element (r, c) lies at buffer index (r-1)*3 + (c-1). For (2, 1) that is index 3, which holds
    // 4.
    Mat m = MakeMat(2, 3, {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(m.Element(2, 1), 4.0);
    EXPECT_EQ(m(1, 3), 3.0);
    EXPECT_EQ(m(5), 5.0);  // column -1: vector element
    EXPECT_EQ(m.GetValue(2, 2), 5.0);
    // With column -1 the first argument counts through the whole buffer, from 1 in GetValue and
    // from 0 in GetValue0. The same index 4 therefore gives 4.0 here and 5.0 below.
    EXPECT_EQ(m.GetValue(4, -1), 4.0);
    EXPECT_EQ(m.GetValue0(1, 2), 6.0);
    EXPECT_EQ(m.GetValue0(4, -1), 5.0);
    m(2, 3) = 60.0;
    EXPECT_EQ(m.GetData()[5], 60.0);

    // The call passes no count, so the array must have room for all six elements.
    double out[6];
    m.GetValues(out);
    EXPECT_EQ(out[5], 60.0);
}

TEST(MatAccess, RowsAndColumns)
{
    Mat m(2, 3);
    const double row[] = {1, 2, 3};
    m.SetRow(2, row);
    const double column[] = {7, 8};
    // The column is written after the row and they overlap at (2, 1), so the 1 placed there by
    // SetRow ends up as 8.
    m.SetColumn(1, column);
    ExpectMatNear(m, MakeMat(2, 3, {7, 0, 0, 8, 2, 3}));

    // Column 1 of the source supplies the values, 5 and 6. Reading the source buffer straight
    // through would give 5 and 0 instead.
    m.SetColumnVector(3, MakeMat(2, 2, {5, 0, 6, 0}));
    ExpectMatNear(m, MakeMat(2, 3, {7, 0, 5, 8, 2, 6}));
}

TEST(MatAccess, GetColumn)
{
    const Mat source = MakeMat(3, 2, {1, 2, 3, 4, 5, 6});

    Mat empty;
    // An empty target takes the shape 3x1 from the source's row count; column 2 of the 3x2 source
    // is 2, 4, 6.
    empty.GetColumn(source, 2);
    ExpectMatNear(empty, MakeMat(3, 1, {2, 4, 6}));

    Mat longer = MakeMat(4, 1, {9, 9, 9, 9});
    longer.GetColumn(source, 1);  // rows beyond the source stay
    ExpectMatNear(longer, MakeMat(4, 1, {1, 3, 5, 9}));

    Mat outside = MakeMat(3, 1, {9, 9, 9});
    outside.GetColumn(source, 3);  // no such column: nothing is read
    ExpectMatNear(outside, MakeMat(3, 1, {9, 9, 9}));
}

TEST(MatAccess, SetIdentityStopsAtTheShorterSide)
{
    const struct {
        int rows, cols;
    } shapes[] = {{1, 1}, {3, 3}, {2, 4}, {4, 2}, {1, 5}};
    for (const auto& s : shapes) {
        Mat m(s.rows, s.cols);
        // Filling with 5 first proves that SetIdentity writes the zeros as well as the ones. In
        // the 2x4 shape the ones stop at (2, 2) and columns 3 and 4 are all zero.
        m.Fill(5.0);
        m.SetIdentity();
        for (int i = 1; i <= s.rows; ++i)
            for (int j = 1; j <= s.cols; ++j) EXPECT_EQ(m(i, j), i == j ? 1.0 : 0.0) << s.rows << "x" << s.cols;
    }
}

TEST(MatAccess, EmbedAndCopyBlock)
{
    const Mat block = MakeMat(2, 2, {1, 2, 3, 4});

    Mat square(3, 3);
    square.Fill(9.0);
    // Embed rewrites the whole target: the block goes to the top left and the rest follows the
    // identity pattern, so no 9 survives and (3, 3) becomes 1.
    square.Embed(block);
    ExpectMatNear(square, MakeMat(3, 3, {1, 2, 0, 3, 4, 0, 0, 0, 1}));

    Mat wide(2, 3);
    wide.Fill(9.0);
    // The block is taller than the target, so its third value, 7, is dropped. Element (2, 2) is 0
    // and not 1, because its row still belongs to the block; a diagonal 1 appears only beyond the
    // block in both directions.
    wide.Embed(MakeMat(3, 1, {5, 6, 7}));
    ExpectMatNear(wide, MakeMat(2, 3, {5, 0, 0, 6, 0, 0}));

    Mat rest(3, 3);
    rest.Fill(9.0);
    // Unlike Embed, CopyBlock leaves the elements outside the block alone, so the 9s remain.
    rest.CopyBlock(block);
    ExpectMatNear(rest, MakeMat(3, 3, {1, 2, 9, 3, 4, 9, 9, 9, 9}));
}

TEST(MatAccess, SetSubMatrix)
{
    const Mat src = MakeMat(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    // The destination corner is 1-based and the source ranges include both ends; an end of -1
    // means the last row or column. In the second case rows 1 to 3 of column 3 go to (2, 3), so 3,
    // 6, 9 land at buffer indices 6, 10 and 14.
    const struct {
        int destRow, destCol, r0, r1, c0, c1;
        std::vector<double> expected;
    } cases[] = {
        {1, 1, 2, 3, 2, 3, {5, 6, 0, 0, 8, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {2, 3, 1, -1, 3, -1, {0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 6, 0, 0, 0, 9, 0}},
        {4, 1, 3, 3, 1, -1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 8, 9, 0}},
    };
    for (const auto& c : cases) {
        Mat m(4, 4);
        m.SetSubMatrix(c.destRow, c.destCol, c.r0, c.r1, c.c0, c.c1, src);
        for (int k = 0; k < 16; ++k) EXPECT_EQ(m.GetData()[k], c.expected[k]) << c.destRow << "," << c.destCol << " #" << k;
    }
}

// Arithmetic

TEST(MatArithmetic, SumAndDifference)
{
    const Mat a = MakeMat(2, 2, {1, 2, 3, 4});
    const Mat b = MakeMat(2, 2, {10, 20, 30, 40});
    ExpectMatNear(a + b, MakeMat(2, 2, {11, 22, 33, 44}));
    ExpectMatNear(b - a, MakeMat(2, 2, {9, 18, 27, 36}));
    Mat c(a);
    c += b;
    c -= a;
    ExpectMatNear(c, b);
    c *= 0.5;
    ExpectMatNear(c, MakeMat(2, 2, {5, 10, 15, 20}));
    ExpectMatNear(2.0 * a, MakeMat(2, 2, {2, 4, 6, 8}));
}

TEST(MatArithmetic, SumAndDifferenceOfDifferentShapesThrowTheSameText)
{
    // Both operands have three elements, so only a comparison of rows and columns can reject them.
    // The in-place operators accept such a pair.
    const Mat column(3, 1);
    const Mat row(1, 3);
    for (bool difference : {false, true}) {
        try {
            const Mat result = difference ? column - row : column + row;
            // Reached only if nothing was thrown. An exception of another type leaves the catch
            // below and fails the test too.
            ADD_FAILURE() << "no exception";
        } catch (const CMatrExeption& e) {
            // The text is compared letter by letter, and the difference reports operator+ as well,
            // so rewording either message breaks this test.
            EXPECT_STREQ(e.GetText(), "Mat::operator+(): different matrix dimentions");
        }
    }
}

TEST(MatArithmetic, InPlaceSumStaysInsideAShorterOperand)
{
    Mat m = MakeMat(4, 1, {1, 1, 1, 1});
    // Only the elements that both buffers have are added: 1+1 and 1+2, while the last two stay 1.
    m += MakeMat(2, 1, {1, 2});
    ExpectMatNear(m, MakeMat(4, 1, {2, 3, 1, 1}));
    m -= MakeMat(1, 1, {2});
    ExpectMatNear(m, MakeMat(4, 1, {0, 3, 1, 1}));
    // Same element count, different shape: element-wise as the buffers lie.
    m += MakeMat(1, 4, {1, 1, 1, 1});
    ExpectMatNear(m, MakeMat(4, 1, {1, 4, 2, 2}));
}

TEST(MatArithmetic, Products)
{
    const Mat a = MakeMat(2, 3, {1, 2, 3, 4, 5, 6});
    const Mat b = MakeMat(3, 2, {7, 8, 9, 10, 11, 12});
    // The first element is row (1, 2, 3) times column (7, 9, 11): 7 + 18 + 33 = 58.
    ExpectMatNear(a * b, MakeMat(2, 2, {58, 64, 139, 154}));

    Mat p;
    p.SetProduct(b, a);
    ExpectMatNear(p, MakeMat(3, 3, {39, 54, 69, 49, 68, 87, 59, 82, 105}));

    Mat self = MakeMat(2, 2, {1, 2, 3, 4});
    // Writing results straight into the shared buffer would spoil later terms: with (1, 1) already
    // 7, element (1, 2) would become 7*2 + 2*4 = 22 instead of 10.
    self.SetProduct(self, self);  // either operand may be the target
    ExpectMatNear(self, MakeMat(2, 2, {7, 10, 15, 22}));

    Mat v = MakeMat(3, 1, {1, 0, 0});
    // The argument is the left factor, so v becomes M*v. This M is a quarter turn about z and
    // takes the x axis to the y axis.
    v.PreMultiply(MakeMat(3, 3, {0, -1, 0, 1, 0, 0, 0, 0, 1}));
    ExpectMatNear(v, MakeMat(3, 1, {0, 1, 0}));
}

TEST(MatArithmetic, ProductOfMismatchedShapesUsesTheSharedInnerDimension)
{
    const Mat a = MakeMat(2, 3, {1, 2, 3, 4, 5, 6});
    const Mat b = MakeMat(2, 1, {1, 1});
    // Three columns meet two rows, so the sums stop after two terms: 1+2 = 3 and 4+5 = 9. Nothing
    // is thrown, unlike for a sum of different shapes.
    ExpectMatNear(a * b, MakeMat(2, 1, {3, 9}));
    // Here one column meets two rows, so a single term remains and both result rows repeat the
    // first row of a.
    ExpectMatNear(b * a, MakeMat(2, 3, {1, 2, 3, 1, 2, 3}));
}

TEST(MatArithmetic, Transpose)
{
    Mat m = MakeMat(2, 3, {1, 2, 3, 4, 5, 6});
    m.Transpose();
    ExpectMatNear(m, MakeMat(3, 2, {1, 4, 2, 5, 3, 6}));

    Mat column = MakeMat(3, 1, {1, 2, 3});
    column.Transpose();
    ExpectMatNear(column, MakeMat(1, 3, {1, 2, 3}));

    Mat single = MakeMat(1, 1, {5});
    single.Transpose();
    ExpectMatNear(single, MakeMat(1, 1, {5}));

    Mat none(2, 3, false);
    // Without a buffer there is nothing to move, and the shape is left at 2x3 as well.
    none.Transpose();
    EXPECT_EQ(none.GetRows(), 2);
}

// Measures and comparisons

TEST(MatMeasure, DotNormsAndDistance)
{
    const Mat a = MakeMat(3, 1, {1, 2, 2});
    const Mat b = MakeMat(3, 1, {2, 0, 1});
    EXPECT_DOUBLE_EQ(a.Dot(b), 4.0);
    EXPECT_DOUBLE_EQ(a.SquaredNorm(), 9.0);
    EXPECT_DOUBLE_EQ(a.Norm(), 3.0);
    // The differences are -1, 2 and 1, whose squares add up to 6.
    EXPECT_DOUBLE_EQ(a.SquaredDistance(b), 6.0);
    EXPECT_EQ(Mat().Dot(Mat()), 0.0);
    EXPECT_DOUBLE_EQ(a.Dot(MakeMat(1, 1, {5})), 5.0);  // shorter operand: shared elements only
    EXPECT_TRUE(MakeMat(3, 1, {1, 0, 0}).IsOrthogonal(MakeMat(3, 1, {0, 1, 0})));
    // The dot product is 1e-9, which already counts as not orthogonal, so the tolerance is tighter
    // than that.
    EXPECT_FALSE(MakeMat(3, 1, {1, 0, 0}).IsOrthogonal(MakeMat(3, 1, {1e-9, 1, 0})));
}

TEST(MatMeasure, Normalize)
{
    // Normalize returns whether it found a usable direction. (3, 0, 4) has length 5 and becomes
    // (0.6, 0, 0.8); a length of 1e-11 is treated like zero, and the vector keeps its values.
    const struct {
        double x, y, z;
        bool normalized;
        double ex, ey, ez;
    } cases[] = {
        {3, 0, 4, true, 0.6, 0, 0.8},
        {0, -2, 0, true, 0, -1, 0},
        {1e-11, 0, 0, false, 1e-11, 0, 0},
        {0, 0, 0, false, 0, 0, 0},
        // Components whose squares overflow still give their direction, not a zero vector.
        {0, 2.4e-212, 7.3e223, true, 0, 0, 1},
        {-1e300, 0, 1e300, true, -0.70710678118654752, 0, 0.70710678118654752},
        // No direction at all: left as it was.
        {HUGE_VAL, 0, 1, false, HUGE_VAL, 0, 1},
    };
    for (const auto& c : cases) {
        Mat v = MakeMat(3, 1, {c.x, c.y, c.z});
        EXPECT_EQ(v.Normalize(), c.normalized);
        // EXPECT_DOUBLE_EQ allows a few units in the last place and takes equal infinities as
        // equal, which the HUGE_VAL row needs.
        EXPECT_DOUBLE_EQ(v(1), c.ex);
        EXPECT_DOUBLE_EQ(v(2), c.ey);
        EXPECT_DOUBLE_EQ(v(3), c.ez);
    }
}

// Normalising twice gives the same bits: a direction saved and loaded again does not drift.
TEST(MatMeasure, NormalizeOfAUnitVectorChangesNoBits)
{
    // (0.6, 0, 0.8) moved by a few bits until its computed length is no longer exactly 1.
    double x = 0.6;
    Mat v = MakeMat(3, 1, {x, 0, 0.8});
    // Each pass moves x up to the next representable double, at most eight times. The assertion
    // after the loop confirms that the length really left 1.0; otherwise the test would prove
    // nothing.
    for (int bits = 0; bits < 8 && v.Norm() == 1.0; ++bits) {
        x = std::nextafter(x, 1.0);
        v = MakeMat(3, 1, {x, 0, 0.8});
    }
    ASSERT_NE(v.Norm(), 1.0);
    EXPECT_TRUE(v.Normalize());
    // The comparison is exact: dividing by a length a few bits away from 1 could change x, so
    // Normalize has to report success and leave such a vector untouched.
    EXPECT_EQ(v(1), x);
    EXPECT_EQ(v(3), 0.8);
}

TEST(MatMeasure, NormalizeLeavesAnUndefinedVectorAsItWas)
{
    Mat v = MakeMat(3, 1, {std::nan(""), 0, 1});
    // Ordered comparisons with NaN are false, so a plain "length too small" test would let this
    // vector through and the division would turn the 1 into NaN.
    EXPECT_FALSE(v.Normalize());
    EXPECT_TRUE(std::isnan(v(1)));
    EXPECT_EQ(v(3), 1.0);
}

TEST(MatMeasure, IsEqualUsesTheToleranceAndIgnoresShape)
{
    const Mat a = MakeMat(3, 1, {1, 2, 3});
    // 5e-11 is within the tolerance and 5e-10 is not. Shape plays no part, but the element count
    // does: the 2x1 operand agrees in both its elements and is still unequal.
    EXPECT_TRUE(a == MakeMat(3, 1, {1 + 5e-11, 2, 3}));
    EXPECT_TRUE(a != MakeMat(3, 1, {1 + 5e-10, 2, 3}));
    EXPECT_TRUE(a.IsEqual(MakeMat(1, 3, {1, 2, 3})));
    EXPECT_FALSE(a.IsEqual(Mat()));
    EXPECT_FALSE(Mat().IsEqual(a));
    EXPECT_FALSE(a.IsEqual(MakeMat(2, 1, {1, 2})));
}

TEST(MatMeasure, Extremum)
{
    const Mat m = MakeMat(2, 2, {3, -7, 12, 0});
    EXPECT_EQ(m.GetExtremum(true), 12.0);
    EXPECT_EQ(m.GetExtremum(false), -7.0);
    // An empty matrix has no element to return, so the maximum comes back as -kUnbounded and the
    // minimum as +kUnbounded; callers have to expect these values.
    EXPECT_EQ(Mat().GetExtremum(true), -num::kUnbounded);
    EXPECT_EQ(Mat().GetExtremum(false), num::kUnbounded);
}

// Geometry

TEST(MatGeometry, GetNonParallel)
{
    // One component is changed to turn the vector away: (3, 4, 0) becomes (-3, 4, 0), and their
    // cross product is (0, 0, 24). A component of 1e-11 counts as zero and is replaced by 1. The
    // zero vector has no direction and comes back unchanged.
    const struct {
        double in[3];
        double out[3];
    } cases[] = {
        {{0, 2, 0}, {0, 2, 1}},
        {{0, 0, 5}, {1, 0, 5}},
        {{3, 4, 0}, {-3, 4, 0}},
        {{0, 0, 0}, {0, 0, 0}},
        {{1e-11, 0, 7}, {1, 0, 7}},
    };
    for (const auto& c : cases) {
        const Mat v = MakeMat(3, 1, {c.in[0], c.in[1], c.in[2]});
        Mat out;
        v.GetNonParallel(out);
        ExpectMatNear(out, MakeMat(3, 1, {c.out[0], c.out[1], c.out[2]}), 0.0);
    }
    Mat out;
    Mat().GetNonParallel(out);
    EXPECT_EQ(out.GetSize(), 0);
}

TEST(MatGeometry, SolveRowEquation)
{
    // The solution puts c divided by the first component that is not nearly zero in that place,
    // and zeros elsewhere: for (-2, 5, 0) and 3 it is 3 / -2 = -1.5. The 1e-11 is skipped, giving
    // 2 / 4 = 0.5. A zero row returns false with x set to (1, 0, 0).
    const struct {
        double row[3];
        double c;
        bool solved;
        double x[3];
    } cases[] = {
        {{0, 0, 2}, 4, true, {0, 0, 2}},
        {{0, 0, 0}, 4, false, {1, 0, 0}},
        {{-2, 5, 0}, 3, true, {-1.5, 0, 0}},
        {{1e-11, 4, 0}, 2, true, {0, 0.5, 0}},
    };
    for (const auto& c : cases) {
        const Mat row = MakeMat(1, 3, {c.row[0], c.row[1], c.row[2]});
        Mat x = MakeMat(3, 1, {9, 9, 9});
        EXPECT_EQ(row.SolveRowEquation(c.c, x), c.solved);
        ExpectMatNear(x, MakeMat(3, 1, {c.x[0], c.x[1], c.x[2]}), 0.0);
    }
}

TEST(MatGeometry, SetRotationAboutAnAxis)
{
    Mat r(3, 3);
    r.SetRotation(num::kPi / 2, MakeMat(3, 1, {0, 0, 1}));
    ExpectMatNear(r * MakeMat(3, 1, {1, 0, 0}), MakeMat(3, 1, {0, 1, 0}));

    Mat homogeneous(4, 4);
    // The 9s show that a 4x4 target is written completely: the rotation fills the upper 3x3 and
    // the fourth row and column become those of the identity.
    homogeneous.Fill(9.0);
    homogeneous.SetRotation(num::kPi, MakeMat(3, 1, {1, 0, 0}));
    ExpectMatNear(homogeneous, MakeMat(4, 4, {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1}));
}

TEST(MatGeometry, InvertRigidUndoesARotationAndTranslation)
{
    Mat m(4, 4);
    m.SetRotation(num::kPi / 2, MakeMat(3, 1, {0, 0, 1}));
    // The translation goes in after SetRotation, which would otherwise overwrite the fourth
    // column.
    m(1, 4) = 1.0;
    m(2, 4) = 2.0;
    m(3, 4) = 3.0;
    Mat inverse(m);
    // The inverse of a rigid motion is the transposed rotation with translation -R'*t, here (-2,
    // 1, -3). Multiplying from both sides checks the two parts together.
    inverse.InvertRigid();
    ExpectMatNear(inverse * m, SquareMat::Identity(4));
    ExpectMatNear(m * inverse, SquareMat::Identity(4));

    Mat notSquare = MakeMat(2, 3, {1, 2, 3, 4, 5, 6});
    // A matrix that is not square is left exactly as it was.
    notSquare.InvertRigid();
    ExpectMatNear(notSquare, MakeMat(2, 3, {1, 2, 3, 4, 5, 6}));
}
