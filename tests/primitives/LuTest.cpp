/*
 * Exercises determinants, inversion and the LU routines on small matrices with known answers,
 * singular and non-finite ones included. Solving follows a fixed order: ludcmp overwrites the
 * matrix with its factors and fills the pivot index, then lubksb uses both to turn a right-hand
 * side into the solution in place. Index and work vectors are released with the lower bound they
 * were allocated with. One table of regular matrices feeds both the determinant and the inverse
 * tests, which ties their results together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MatTestSupport.h"

namespace {

// values must hold n * n elements, because SetValues receives a bare pointer without a count.
struct SquareCase {
    const char* name;
    int n;
    std::vector<double> values;
    double determinant;
};

// The pivoting case has 0 as its first element, so elimination without a row exchange would divide
// by zero. It has one nonzero element in each row and column, and two exchanges cancel in sign, so
// the determinant is 2 * 1 * 3 * 4 = 24.
const SquareCase kRegular[] = {
    {"1x1", 1, {-4}, -4},
    {"2x2", 2, {3, 1, 4, 2}, 2},
    {"3x3", 3, {2, 0, 1, 1, 3, 2, 1, 1, 2}, 6},
    {"4x4 identity", 4, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, 1},
    {"4x4 needs pivoting", 4, {0, 2, 0, 0, 1, 0, 0, 0, 0, 0, 0, 3, 0, 0, 4, 0}, 24},
    {"5x5", 5, {4, 1, 0, 0, 2, 1, 5, 1, 0, 0, 0, 1, 6, 2, 0, 0, 0, 2, 7, 1, 1, 0, 0, 1, 8}, 5082},
};

Mat FromCase(const SquareCase& c)
{
    Mat m(c.n, c.n);
    m.SetValues(c.values.data());
    return m;
}

// Decomposes m in place; element k of the result is the pivot row indx[k + 1].
std::vector<int> Decompose(Mat& m, double& d)
{
    const int n = m.GetRows();
    int* indx = ivector(1, n);
    m.ludcmp(indx, &d);
    // The entries in use are indx[1] to indx[n], so the copied range starts at indx + 1 and stops
    // before indx + n + 1.
    std::vector<int> pivots(indx + 1, indx + n + 1);
    free_ivector(indx, 1);
    return pivots;
}

// Column j may only take its pivot from rows j..n.
void ExpectPivotRowsInRange(const std::vector<int>& pivots)
{
    const int n = static_cast<int>(pivots.size());
    for (int j = 1; j <= n; ++j) {
        // Rows above j already hold finished pivots, and choosing one of them again would undo an
        // earlier step.
        EXPECT_GE(pivots[j - 1], j);
        EXPECT_LE(pivots[j - 1], n);
    }
}

bool AllFinite(const Mat& m)
{
    for (int k = 0; k < m.GetSize(); ++k)
        if (!std::isfinite(m.GetData()[k])) return false;
    return true;
}

}  // namespace

TEST(Determinant, ClosedFormsAndLuAgree)
{
    for (const auto& c : kRegular) {
        const Mat m = FromCase(c);
        // The tolerance is relative to the expected value: 5082 may be off by about 5e-6, but 2 by
        // just 2e-9.
        EXPECT_NEAR(m.Determinant(), c.determinant, 1e-9 * std::fabs(c.determinant)) << c.name;
        // det(A) det(A^-1) = 1 ties the closed forms and the LU path to the inverse.
        Mat inverse;
        m.GetInverse(inverse);
        EXPECT_NEAR(m.Determinant() * inverse.Determinant(), 1.0, 1e-9) << c.name;
    }
}

TEST(Determinant, SingularMatrices)
{
    const struct {
        const char* name;
        int n;
        std::vector<double> values;
    } cases[] = {
        {"3x3 equal rows", 3, {1, 2, 3, 1, 2, 3, 4, 5, 6}},
        {"2x2 dependent", 2, {1, 2, 2, 4}},
        {"4x4 zero row", 4, {1, 2, 3, 4, 0, 0, 0, 0, 5, 6, 7, 8, 9, 1, 2, 3}},
        {"4x4 zero first row", 4, {0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3}},
        {"4x4 zero", 4, std::vector<double>(16, 0.0)},
        {"5x5 equal rows", 5, {1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 2, 7, 1, 8, 2, 8, 1, 8, 2, 8, 4, 5, 9, 0, 4}},
    };
    for (const auto& c : cases) {
        Mat m(c.n, c.n);
        m.SetValues(c.values.data());
        const double det = m.Determinant();
        // Checked separately so that a division by a zero pivot shows up as NaN or infinity. The
        // next check allows 1e-10 because elimination can leave a rounding residue instead of an
        // exact 0.
        EXPECT_TRUE(std::isfinite(det)) << c.name;
        EXPECT_NEAR(det, 0.0, 1e-10) << c.name;
    }
}

TEST(Inverse, ProductWithTheInverseIsTheIdentity)
{
    for (const auto& c : kRegular) {
        const Mat m = FromCase(c);
        Mat inverse(1, 1);  // another shape: resized by GetInverse
        m.GetInverse(inverse);
        ExpectMatNear(m * inverse, SquareMat::Identity(c.n), 1e-9);

        Mat inPlace(m);
        inPlace.Invert();
        // The tolerance is 0.0, so Invert has to give the same values as GetInverse, not merely
        // close ones.
        ExpectMatNear(inPlace, inverse, 0.0);
    }
}

TEST(Inverse, SingularMatrixGivesLargeOrNonFiniteValuesWithoutFailing)
{
    const Mat zeroRow = MakeMat(4, 4, {1, 2, 3, 4, 0, 0, 0, 0, 5, 6, 7, 8, 9, 1, 2, 3});
    Mat inverse;
    zeroRow.GetInverse(inverse);
    ASSERT_EQ(inverse.GetRows(), 4);
    // No inverse exists, and the call returns normally, so the caller has to inspect the values.
    // Both extremes are tested because an oversized element may have either sign.
    EXPECT_TRUE(!AllFinite(inverse) || std::fabs(inverse.GetExtremum(true)) > 1e10 ||
                std::fabs(inverse.GetExtremum(false)) > 1e10);

    const Mat zero(4, 4);
    zero.GetInverse(inverse);
    EXPECT_EQ(inverse.GetSize(), 16);
}

TEST(LuDecomposition, RecordsPermutationAndSwapSign)
{
    // Rows must be taken in the order 2, 1 for the first column and the sign flips once.
    Mat m = MakeMat(2, 2, {1, 2, 4, 3});
    double d = 0.0;
    // An entry is the row chosen at that step, not a finished permutation. Column 1 takes row 2,
    // and column 2 then has just row 2 left, hence 2, 2.
    EXPECT_EQ(Decompose(m, d), (std::vector<int>{2, 2}));
    EXPECT_EQ(d, -1.0);
    // L U of the swapped rows (4, 3), (1, 2): l21 = 0.25, u22 = 2 - 0.75.
    ExpectMatNear(m, MakeMat(2, 2, {4, 3, 0.25, 1.25}));
}

TEST(LuDecomposition, ZeroRowPivotsOnADefinedRowAndUsesTheTinyPivot)
{
    Mat m = MakeMat(3, 3, {0, 0, 0, 1, 2, 3, 4, 5, 7});
    double d = 0.0;
    ExpectPivotRowsInRange(Decompose(m, d));
    EXPECT_TRUE(AllFinite(m));
    // The zero row sinks to the last place, where its pivot would be 0. The stored 1e-20 keeps a
    // later division by it from being a division by zero.
    EXPECT_EQ(m(3, 3), 1e-20);
}

TEST(LuDecomposition, NonFiniteElementsDoNotLeaveThePivotUnset)
{
    const double nan = std::nan("");
    // Each row and column holds a NaN, and ordered comparisons with NaN are false, so a search for
    // the largest element may find no winner. The recorded row must still be in range, because it
    // is used as an index; the factors themselves are not checked.
    Mat m = MakeMat(3, 3, {nan, 1, 2, 3, nan, 4, 5, 6, nan});
    double d = 0.0;
    ExpectPivotRowsInRange(Decompose(m, d));
}

TEST(LuBackSubstitution, SolvesLinearSystems)
{
    const struct {
        int n;
        std::vector<double> a;
        std::vector<double> x;
    } cases[] = {
        {2, {1, 2, 4, 3}, {1, -1}},
        {3, {0, 2, 1, 1, 1, 1, 2, 0, 3}, {1, 2, 3}},
        {4, {0, 2, 0, 0, 1, 0, 0, 0, 0, 0, 0, 3, 0, 0, 4, 0}, {4, 3, 2, 1}},
    };
    for (const auto& c : cases) {
        Mat a(c.n, c.n);
        a.SetValues(c.a.data());
        Mat x(c.n, 1);
        x.SetValues(c.x.data());
        // Built from the known solution before ludcmp runs, since that call replaces a with its
        // factors.
        const Mat rhs = a * x;

        int* indx = ivector(1, c.n);
        double d = 0.0;
        a.ludcmp(indx, &d);
        // The view points into a, so lubksb reads the factors that ludcmp left there.
        double** rowsOf = convert_matrix(a);
        double* b = dvector(1, c.n);
        // A separate copy is needed because lubksb overwrites b with the solution.
        for (int i = 1; i <= c.n; ++i) b[i] = rhs(i);
        lubksb(rowsOf, c.n, indx, b);
        for (int i = 1; i <= c.n; ++i) EXPECT_NEAR(b[i], c.x[i - 1], 1e-12) << c.n << " #" << i;
        free_dvector(b, 1);
        free_convert_matrix(rowsOf);
        free_ivector(indx, 1);
    }
}

TEST(NumericalVectors, RowViewSharesTheMatrixValues)
{
    Mat m = MakeMat(2, 3, {1, 2, 3, 4, 5, 6});
    double** p = convert_matrix(m);
    EXPECT_EQ(p[1][1], 1.0);
    EXPECT_EQ(p[2][3], 6.0);
    // A write that shows up in m proves the view is no copy, so it must not outlive the matrix.
    p[2][1] = 40.0;
    EXPECT_EQ(m(2, 1), 40.0);
    free_convert_matrix(p);
}

TEST(NumericalVectors, VectorsAreAddressableOverTheirWholeRange)
{
    const struct {
        int nl, nh;
    } ranges[] = {{1, 1}, {1, 10}, {0, 4}, {1, 0}};
    // The range 1 to 0 has no elements, yet allocating and releasing it must still work. The range
    // 0 to 4 shows that the lower bound need not be 1.
    for (const auto& r : ranges) {
        int* iv = ivector(r.nl, r.nh);
        double* dv = dvector(r.nl, r.nh);
        for (int k = r.nl; k <= r.nh; ++k) {
            iv[k] = k;
            dv[k] = k;
        }
        for (int k = r.nl; k <= r.nh; ++k) EXPECT_EQ(iv[k], static_cast<int>(dv[k]));
        free_ivector(iv, r.nl);
        free_dvector(dv, r.nl);
    }
}

TEST(NumericalVectorsDeathTest, ErrorExitWritesThreeLinesAndExitsWithOne)
{
    // nrerror ends the process, so the call runs in a child process. The pattern is matched
    // against its stderr and anchored at both ends, so text before or after the three lines fails
    // the test.
    EXPECT_EXIT(nrerror("allocation failure in dvector()"), testing::ExitedWithCode(1),
                "^Numerical Recipes run-time error\\.\\.\\.\nallocation failure in dvector\\(\\)\n"
                "\\.\\.\\.now exiting to system\\.\\.\\.\n$");
}
