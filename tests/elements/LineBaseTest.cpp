/*
 * Checks how parametric curves map a distance along the curve to a curve parameter. CParamTable
 * pairs keys, the distances, with values, the parameters; its tests build tables by hand, with
 * stored keys or an even step. The curve tests feed point functions through TestCurve, let
 * BuildParamTable or Update fill the table, and compare lengths, chords and mapped parameters with
 * figures worked out by hand. The closing tests measure the mean distance between two curves, with
 * and without tables.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>

#include "CParamTable.h"
#include "DoubleArray.h"
#include "Line3D.h"
#include "NumericConstants.h"
#include "SMat.h"

namespace {

// A curve given by a point function; counts its length evaluations.
class TestCurve : public Line3D {
public:
    using Fn = void (*)(double t, double& x, double& y, double& z);
    // Takes a plain function pointer, so a curve's shape can't carry captured state; each shape is
    // a free function below.
    explicit TestCurve(Fn fn) : fn(fn) {}

    void GetPoint(double t, SMat& out) override
    {
        double x = 0, y = 0, z = 0;
        fn(t, x, y, z);
        out.Set(x, y, z);
    }
    double GetLength() override
    {
        // Counting before delegating lets a test tell a cached length from a recomputed one.
        ++lengthCalls;
        return LineBase::GetLength();
    }

    int lengthCalls = 0;

private:
    Fn fn;
};

void StraightX(double t, double& x, double& y, double& z)
{
    x = t;
    y = 0;
    z = 0;
}

void Parabola(double t, double& x, double& y, double& z)
{
    x = t;
    y = t * t;
    z = 0;
}

void Constant(double, double& x, double& y, double& z)
{
    x = 1;
    y = 2;
    z = 3;
}

// Curves along z, parametrised by z.
void AxisAt0(double t, double& x, double& y, double& z)
{
    x = 0;
    y = 0;
    z = t;
}

void AxisAt2(double t, double& x, double& y, double& z)
{
    x = 2;
    y = 0;
    z = t;
}

// Both lists need the same length and at least one entry: the arrays are sized from the keys, and
// the first key is read at the end.
CParamTable StoredTable(std::initializer_list<double> keys, std::initializer_list<double> values)
{
    CParamTable t;
    t.Reserve(static_cast<int>(keys.size()));
    int i = 0;
    for (double k : keys) {
        t.keys[i++] = k;
    }
    i = 0;
    for (double v : values) {
        t.values[i++] = v;
    }
    t.first = t.keys[0];
    t.last = t.keys[t.count - 1];
    return t;
}

// Keys are not stored but follow from the step: key i is i * step. With 5 entries and step 0.5 the
// keys run from 0 to 2 and the values from 0 to 40.
CParamTable UniformTable(int count, double step)
{
    CParamTable t;
    t.Reserve(count);
    for (int i = 0; i < count; ++i) {
        t.values[i] = 10.0 * i;
    }
    t.uniform = 1;
    t.step = step;
    t.first = 0.0;
    t.last = step * (count - 1);
    return t;
}

DoubleArray Params(int n, double from, double to)
{
    DoubleArray a;
    a.SetSize(n);
    for (int i = 0; i < n; ++i) {
        // Needs n of at least 2, since n - 1 divides. Multiplying before dividing makes the last
        // entry land exactly on the end for the whole-number ranges used here.
        a[i] = from + (to - from) * i / (n - 1);
    }
    return a;
}

}  // namespace

TEST(CParamTableTest, ValueAtStoredKeys)
{
    const CParamTable t = StoredTable({0, 1, 3}, {0, 0.5, 1});
    const struct {
        // At 2, halfway between keys 1 and 3, the value is halfway between 0.5 and 1, so 0.75.
        // Past the last key the last value holds. At 3 - 5e-11 the result is exactly 1, where
        // plain interpolation would fall short by about 1.25e-11.
        double s, value;
    } cases[] = {{2, 0.75}, {3, 1}, {5, 1}, {0.5, 0.25}, {0, 0}, {1, 0.5}, {3 - 5e-11, 1}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(t.GetValueAt(c.s), c.value) << c.s;
    }
}

TEST(CParamTableTest, StoredIntervalSearch)
{
    const CParamTable t = StoredTable({0, 1, 3, 4}, {0, 1, 2, 3});
    const struct {
        double s;
        // Index of the interval's left key. A place just below a key, such as 1 - 5e-11, counts as
        // on it; the last key, 4, belongs to the last interval, 2, because none starts there.
        int interval;
    } cases[] = {{-1, 0}, {0.5, 0}, {1 - 5e-11, 1}, {2.9, 1}, {3, 2}, {4, 2}, {9, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(t.FindInterval(c.s), c.interval) << c.s;
    }
    EXPECT_EQ(StoredTable({0, 1}, {0, 1}).FindInterval(7), 0);
}

TEST(CParamTableTest, UniformIntervalSearch)
{
    // Five keys make four intervals, 0 to 3, so 2.0 and anything beyond fall into 3. The place
    // 0.99999999999 is within tolerance of key 1 and gives 2, although plain truncation would give
    // 1.
    const CParamTable t = UniformTable(5, 0.5);  // keys 0, 0.5, 1, 1.5, 2
    const struct {
        double s;
        int interval;
    } cases[] = {{0.99999999999, 2}, {1.0, 2}, {0.75, 1}, {0.5 + 5e-11, 1}, {-1, 0},
                 {0, 0},             {1.9, 3}, {2.0, 3}, {10, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(t.FindInterval(c.s), c.interval) << c.s;
    }
    EXPECT_DOUBLE_EQ(t.GetKey(3), 1.5);
    // 1.25 lies midway between keys 1 and 1.5, whose values are 20 and 30.
    EXPECT_DOUBLE_EQ(t.GetValueAt(1.25), 25.0);
}

TEST(CParamTableTest, DegenerateTables)
{
    // -1 means there is no entry at all; a single entry still answers 0, though it has no right
    // neighbour.
    EXPECT_EQ(UniformTable(0, 0.5).FindInterval(1), -1);
    EXPECT_EQ(UniformTable(1, 0.5).FindInterval(1), 0);
    EXPECT_DOUBLE_EQ(UniformTable(1, 0.5).GetValueAt(-3), 0.0);
    EXPECT_DOUBLE_EQ(CParamTable().GetValueAt(1), 0.0);
    // All keys at one place: no division by the zero step.
    const CParamTable flat = UniformTable(3, 0.0);
    EXPECT_EQ(flat.FindInterval(0), 0);
    // The end of the table is tested first: 0 is already at the last key, so the last value, 20,
    // is returned. At -1 the search falls into interval 0, whose keys coincide, and the mean of 0
    // and 10 is 5.
    EXPECT_DOUBLE_EQ(flat.GetValueAt(0), 20.0);
    EXPECT_DOUBLE_EQ(flat.GetValueAt(-1), 5.0);
    // Keys closer than the tolerance give the mean of their values.
    EXPECT_DOUBLE_EQ(StoredTable({0, 1e-6}, {2, 4}).GetValueAt(5e-7), 3.0);
}

TEST(CParamTableTest, ReserveGrowsOnlyWhenNeeded)
{
    CParamTable t;
    t.Reserve(4);
    // Kept as an address, to show that the smaller Reserve does not reallocate.
    double* values = t.values.get();
    t.Reserve(2);
    EXPECT_EQ(t.count, 2);
    EXPECT_EQ(t.capacity, 4);
    EXPECT_EQ(t.values.get(), values);
    // Growing allocates exactly the size asked for, with no spare room: capacity 9, not a multiple
    // of 4.
    t.Reserve(9);
    EXPECT_EQ(t.count, 9);
    EXPECT_EQ(t.capacity, 9);
}

TEST(LineBaseTest, RuntimeClasses)
{
    Line3D line;
    EXPECT_TRUE(line.IsKindOf(RUNTIME_CLASS(LineBase)));
    EXPECT_TRUE(line.IsKindOf(RUNTIME_CLASS(CElem)));
    EXPECT_FALSE(RUNTIME_CLASS(LineBase)->IsSerializable());
    EXPECT_FALSE(RUNTIME_CLASS(Line3D)->IsSerializable());
}

TEST(LineBaseTest, TotalLengthIsComputedOnceWithoutTable)
{
    TestCurve c(StraightX);
    c.SetParamRange(1, 4);
    EXPECT_DOUBLE_EQ(c.GetTotalLength(), 3.0);
    EXPECT_DOUBLE_EQ(c.GetTotalLength(), 3.0);
    EXPECT_EQ(c.lengthCalls, 1);
    EXPECT_DOUBLE_EQ(c.MapParam(1.5), 1.5);
    EXPECT_TRUE(c.ResetParamTable());
    // -1 marks the length as not computed, which makes the next GetTotalLength evaluate it again,
    // so the call count reaches 2.
    EXPECT_DOUBLE_EQ(c.length, -1.0);
    EXPECT_DOUBLE_EQ(c.GetTotalLength(), 3.0);
    EXPECT_EQ(c.lengthCalls, 2);
}

TEST(LineBaseTest, BaseCurveHasNoPointsAndNoLength)
{
    LineBase base;
    base.SetParamRange(0, 1);
    EXPECT_DOUBLE_EQ(base.GetTotalLength(), 0.0);
    EXPECT_DOUBLE_EQ(base.MapParam(0.5), 0.0);  // no division by the zero length
}

TEST(LineBaseTest, TableAccessors)
{
    LineBase base;
    EXPECT_EQ(base.GetParamTable(), nullptr);
    // -1 means there is no table, as opposed to 0 for an empty one.
    EXPECT_EQ(base.GetTableCount(), -1);
    // CreateNew returns no element here, yet it is the call that creates the table; the accessors
    // below rely on that side effect.
    EXPECT_EQ(base.CreateNew(), nullptr);
    ASSERT_NE(base.GetParamTable(), nullptr);
    EXPECT_EQ(base.GetTableCount(), 0);
    base.InitParamTable(3);
    base.SetTableValue(2, 7.5);
    EXPECT_EQ(base.GetTableCount(), 3);
    EXPECT_DOUBLE_EQ(base.GetTableValue(2), 7.5);
}

TEST(Line3DTest, UpdateRecomputesChordKeys)
{
    TestCurve c(Parabola);
    // Without a table there is nothing to recompute, and Update says so by returning false.
    EXPECT_FALSE(c.Update());
    c.InitParamTable(3);
    const double params[] = {0, 1, 2};
    for (int i = 0; i < 3; ++i) {
        c.SetTableValue(i, params[i]);
    }
    ASSERT_TRUE(c.Update());
    const CParamTable& t = *c.GetParamTable();
    EXPECT_DOUBLE_EQ(t.keys[0], 0.0);
    // Keys are running sums of chords: the points (0,0), (1,1) and (2,4) are sqrt(2) and then
    // sqrt(1 + 9) apart.
    EXPECT_DOUBLE_EQ(t.keys[1], std::sqrt(2.0));
    EXPECT_DOUBLE_EQ(t.keys[2], std::sqrt(2.0) + std::sqrt(10.0));
    EXPECT_DOUBLE_EQ(t.last, t.keys[2]);
    c.InitParamTable(1);
    ASSERT_TRUE(c.Update());
    EXPECT_DOUBLE_EQ(c.GetParamTable()->last, 0.0);
}

TEST(Line3DTest, ShortTablesStayAsBuilt)
{
    TestCurve c(StraightX);
    c.BuildParamTable(Params(2, 0, 4));
    const CParamTable& t = *c.GetParamTable();
    // Two entries are not resampled to an even step, so the table keeps its stored keys.
    EXPECT_FALSE(t.uniform);
    EXPECT_TRUE(t.valid);
    EXPECT_DOUBLE_EQ(c.GetTotalLength(), 4.0);
    EXPECT_DOUBLE_EQ(c.MapParam(1), 1.0);
}

TEST(Line3DTest, StraightLineResamplesToEvenParameters)
{
    TestCurve c(StraightX);
    DoubleArray params;
    params.SetSize(4);
    const double p[] = {0, 0.1, 0.5, 1};
    for (int i = 0; i < 4; ++i) {
        params[i] = p[i];
    }
    c.BuildParamTable(params);
    const CParamTable& t = *c.GetParamTable();
    ASSERT_TRUE(t.uniform);
    // Four points over a length of 1 leave three steps, so the uneven parameters 0, 0.1, 0.5, 1
    // become 0, 1/3, 2/3, 1.
    EXPECT_DOUBLE_EQ(t.step, 1.0 / 3);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(t.values[i], i / 3.0, 1e-12) << i;
    }
    EXPECT_NEAR(c.MapParam(0.5), 0.5, 1e-12);
}

// Along any curve the resampled parameters advance, and the chords between the points at them
// are all one step long and add up to the curve's length.
TEST(Line3DTest, ArcLengthTableIsMonotonicAndSumsToLength)
{
    for (int n : {3, 5, 50, 400}) {
        TestCurve c(Parabola);
        c.BuildParamTable(Params(n, -1, 2));
        // A reference into the curve's own table, so the checks after Update see the recomputed
        // keys and length.
        const CParamTable& t = *c.GetParamTable();
        ASSERT_EQ(t.count, n);
        double sum = 0.0;
        SMat a;
        SMat b;
        for (int i = 1; i < n; ++i) {
            EXPECT_GT(t.values[i], t.values[i - 1]) << n << " " << i;
            EXPECT_GE(t.GetKey(i), t.GetKey(i - 1));
            c.GetPoint(t.values[i - 1], a);
            c.GetPoint(t.values[i], b);
            const double chord = std::sqrt(b.SquaredDistance(a));
            // With few points the chords differ too much in length for a one percent bound, so
            // evenness is checked from 50 points up.
            if (n >= 50) {
                EXPECT_NEAR(chord, t.step, 0.01 * t.step) << n << " " << i;
            }
            sum += chord;
        }
        EXPECT_DOUBLE_EQ(t.values[0], -1.0);
        EXPECT_DOUBLE_EQ(t.values[n - 1], 2.0);
        EXPECT_NEAR(t.GetKey(n - 1), t.last, 1e-12);
        // The coarser the table, the more the resampled chords cut the old ones' corners.
        EXPECT_NEAR(sum, t.last, t.last / n) << n;
        // Up to here t.last is the length measured before resampling. Update replaces it with the
        // chord sum through the resampled points, hence the far tighter bound below.
        ASSERT_TRUE(c.Update());
        for (int i = 1; i < n; ++i) {
            EXPECT_GE(t.keys[i], t.keys[i - 1]);
        }
        EXPECT_NEAR(t.last, sum, 1e-9);
    }
}

TEST(Line3DTest, CurveOfNoLengthBuildsWithoutDividing)
{
    TestCurve c(Constant);
    c.BuildParamTable(Params(5, 0, 1));
    EXPECT_DOUBLE_EQ(c.GetTotalLength(), 0.0);
    // Every chord is zero, so the step is too. Which parameter comes back is left open; it must
    // merely not be infinite or NaN.
    EXPECT_TRUE(std::isfinite(c.MapParam(0.0)));
    EXPECT_TRUE(std::isfinite(c.MapParam(0.3)));
}

TEST(Line3DTest, EmptyParameterListGivesEmptyTable)
{
    TestCurve c(StraightX);
    c.BuildParamTable(DoubleArray());
    EXPECT_EQ(c.GetTableCount(), 0);
    EXPECT_DOUBLE_EQ(c.GetTotalLength(), 0.0);
    EXPECT_DOUBLE_EQ(c.MapParam(1.0), 0.0);
}

TEST(LineBaseTest, MeanDistanceOfParallelAxes)
{
    struct Case {
        int tableEntries;  // 0: sample over the range
    };
    // 2 entries keep their stored keys, while 9 are enough for resampling, so the distance is
    // tried with both kinds of table as well as without one.
    for (const Case& k : {Case{0}, Case{2}, Case{9}}) {
        TestCurve a(AxisAt0);
        TestCurve b(AxisAt2);
        a.SetParamRange(0, 1);
        b.SetParamRange(0, 1);
        if (k.tableEntries > 0) {
            a.BuildParamTable(Params(k.tableEntries, 0, 1));
            b.BuildParamTable(Params(k.tableEntries, 0, 1));
        }
        // |P - Q|^2 = 4 over a z span of 1, from both sides.
        EXPECT_NEAR(a.GetMeanDistance(b), 2.0, 1e-12) << k.tableEntries;
        EXPECT_NEAR(b.GetMeanDistance(a), 2.0, 1e-12) << k.tableEntries;
        EXPECT_NEAR(a.GetMeanDistance(a), 0.0, 1e-12);
    }
}

TEST(LineBaseTest, MeanDistanceWeighsEachCurveOverItsOwnRange)
{
    TestCurve a(AxisAt0);
    TestCurve b(AxisAt2);
    a.SetParamRange(0, 1);
    b.SetParamRange(0, 4);
    // sqrt(4 * 1) from a, sqrt(4 * 4) from b.
    EXPECT_NEAR(a.GetMeanDistance(b), (2.0 + 4.0) / 2, 1e-12);
}
