/*
 * Checks an axis-aligned box with a stack of saved states by writing six ranges in, applying an
 * operation and reading the six ranges back. Box and RangesOf do the writing and reading, and
 * HasRanges turns the comparison into an assertion that prints what was found. Operations that
 * change a box run from a table of start ranges, change and expected ranges, while measures, axis
 * numbering, validity and the state stack have tests of their own. Table cases each start from a
 * fresh box, so one case cannot affect the next.
 */
#include "ViewVolume.h"

#include "Box2D.h"
#include "Frame.h"
#include "Interval.h"
#include "NumericConstants.h"
#include "Vec3Expect.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>

namespace {

using Ranges = std::array<double, 6>;  // xmin, xmax, ymin, ymax, zmin, zmax

constexpr double kBig = num::kUnbounded;
constexpr Ranges kUnit = {0, 1, 0, 1, 0, 1};
// Each minimum lies above its maximum, so the first real value united in replaces both ends: a
// point at x = 1 turns kBig, -kBig into 1, 1.
constexpr Ranges kEmpty = {kBig, -kBig, kBig, -kBig, kBig, -kBig};

CViewVolume Box(const Ranges& r) {
    CViewVolume v;
    v.SetRanges(r.data());
    return v;
}

Ranges RangesOf(const CViewVolume& v) {
    Ranges r;
    v.GetRanges(r.data());
    return r;
}

::testing::AssertionResult HasRanges(const CViewVolume& v, const Ranges& expected, double tolerance = 0.0) {
    const Ranges r = RangesOf(v);
    for (std::size_t i = 0; i < r.size(); ++i) {
        // The exact comparison accepts equal values whose difference is not a number, as with two
        // equal infinities. A NaN range fails both halves and is reported.
        if (!(std::fabs(r[i] - expected[i]) <= tolerance) && r[i] != expected[i]) {
            ::testing::AssertionResult failure = ::testing::AssertionFailure();
            failure << "ranges";
            for (double x : r) failure << " " << x;
            return failure << " differ at " << i << " from expected " << expected[i];
        }
    }
    return ::testing::AssertionSuccess();
}

// The axis number counts from 0 here, so 2 is z.
Frame TurnedAboutZ(double angle) {
    Frame f;
    f.RotateAboutOwnAxis(angle, 2);
    return f;
}

TEST(ViewVolumeTest, NewBoxIsAtTheOriginAndNamedBoxesAreAsStated) {
    CViewVolume v;
    EXPECT_TRUE(HasRanges(v, {0, 0, 0, 0, 0, 0}));
    v.SetUnit();
    EXPECT_TRUE(HasRanges(v, kUnit));
    v.SetEmpty();
    EXPECT_TRUE(HasRanges(v, kEmpty));
    // SetMax also resets the minimum corner to kBig, so the box is inverted on each axis until
    // something is united into it.
    v.SetMax(4, 5, 6);
    EXPECT_TRUE(HasRanges(v, {kBig, 4, kBig, 5, kBig, 6}));
}

TEST(ViewVolumeTest, CopyTakesCornersButNotTheSavedStates) {
    CViewVolume v = Box({1, 2, 3, 4, 5, 6});
    v.PushState();
    const CViewVolume copy(v);
    EXPECT_TRUE(HasRanges(copy, {1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(copy.GetStateCount(), 0);
    // A capacity of -1 means that no stack has been allocated, which is different from an
    // allocated stack holding no states.
    EXPECT_EQ(copy.GetStateCapacity(), -1);
    CViewVolume assigned;
    assigned = v;
    EXPECT_TRUE(assigned.IsEqual(v));
    EXPECT_EQ(assigned.GetStateCount(), 0);
}

// Each operation's own axis convention, read on a box whose axes all differ.
TEST(ViewVolumeTest, AxisNumbersFollowEachOperationsConvention) {
    // The extents are 2, 5 and 4, so an operation that reads or sizes the wrong axis gives a
    // different number.
    const Ranges r = {0, 2, 10, 15, -1, 3};
    struct Case {
        const char* name;
        std::function<double(CViewVolume&)> read;
        double expected;
    };
    // GetExtent, GetMid, MaxCoord, SetAxisRange and SetAxisFromInterval count axes from 1;
    // GetExtentAt, GetAxisMinMax, GetAxisRange, SetAxisSize and ExtendAxis count from 0. Where two
    // results matter, they are packed as first * 100 + second: SetAxisRange(1, 7, 9) gives extent
    // 2 and middle 8, hence 208, and SetAxisSize(0, 6) gives extent 6 about the kept middle 1,
    // hence 601.
    const Case cases[] = {
        {"GetExtent(1) is x", [](CViewVolume& v) { return v.GetExtent(1); }, 2},
        {"GetExtent(3) is z", [](CViewVolume& v) { return v.GetExtent(3); }, 4},
        {"GetExtentAt(0) is x", [](CViewVolume& v) { return v.GetExtentAt(0); }, 2},
        {"GetExtentAt(1) is y", [](CViewVolume& v) { return v.GetExtentAt(1); }, 5},
        {"GetMid(2) is y", [](CViewVolume& v) { return v.GetMid(2); }, 12.5},
        {"MaxCoord(1) is x", [](CViewVolume& v) { return *v.MaxCoord(1); }, 2},
        {"MaxCoord(3) is z", [](CViewVolume& v) { return *v.MaxCoord(3); }, 3},
        {"GetAxisMinMax(2) is z",
         [](CViewVolume& v) { double lo = 0, hi = 0; v.GetAxisMinMax(2, &lo, &hi); return lo * 100 + hi; },
         -100 + 3},
        {"GetAxisRange(1) is y",
         [](CViewVolume& v) { Interval i; v.GetAxisRange(1, i); return i.min * 100 + i.max; }, 1000 + 15},
        {"SetAxisRange(1, ...) sets x",
         [](CViewVolume& v) { v.SetAxisRange(1, 7, 9); return v.GetExtentAt(0) * 100 + v.GetMid(1); }, 208},
        {"SetAxisFromInterval(3, ...) sets z",
         [](CViewVolume& v) { v.SetAxisFromInterval(3, Interval(5, 6)); return v.GetMid(3); }, 5.5},
        {"SetAxisSize(0, ...) sets x",
         [](CViewVolume& v) { v.SetAxisSize(0, 6); return v.GetExtent(1) * 100 + v.GetMid(1); }, 601},
        {"ExtendAxis(1, ...) extends y",
         [](CViewVolume& v) { v.ExtendAxis(1, Interval(20, 30)); return v.GetExtent(2); }, 20},
    };
    for (const Case& c : cases) {
        CViewVolume v = Box(r);
        EXPECT_EQ(c.read(v), c.expected) << c.name;
    }
}

// An axis number outside its operation's range touches no memory and changes nothing.
TEST(ViewVolumeTest, AxisOutsideTheRangeChangesNothing) {
    const Ranges r = {0, 2, 10, 15, -1, 3};
    // The numbers lie just outside each operation's own range: 0 and 4 where axes count from 1, -1
    // and 3 where they count from 0.
    const std::function<void(CViewVolume&)> changes[] = {
        [](CViewVolume& v) { v.SetAxisRange(0, 5, 6); },
        [](CViewVolume& v) { v.SetAxisRange(4, 5, 6); },
        [](CViewVolume& v) { v.SetAxisFromInterval(0, Interval(5, 6)); },
        [](CViewVolume& v) { v.ExtendAxis(3, Interval(-50, 50)); },
        [](CViewVolume& v) { v.ExtendAxis(-1, Interval(-50, 50)); },
        [](CViewVolume& v) { v.SetAxisSize(3, 100); },
    };
    for (const auto& change : changes) {
        CViewVolume v = Box(r);
        change(v);
        EXPECT_TRUE(HasRanges(v, r));
    }
    // The reading operations answer a bad axis with a null pointer or 0, so a caller of MaxCoord
    // must check the pointer before writing through it.
    CViewVolume v = Box(r);
    EXPECT_EQ(v.MaxCoord(0), nullptr);
    EXPECT_EQ(v.MaxCoord(4), nullptr);
    EXPECT_EQ(v.GetExtent(0), 0.0);
    EXPECT_EQ(v.GetExtentAt(3), 0.0);
    EXPECT_EQ(v.GetMid(4), 0.0);
    // Neither output is written for a bad axis. A caller that does not initialise them would go on
    // with garbage.
    double lo = 42, hi = 43;
    v.GetAxisMinMax(3, &lo, &hi);
    EXPECT_EQ(lo, 42);
    EXPECT_EQ(hi, 43);
}

TEST(ViewVolumeTest, MaxCoordAddressesTheLiveCoordinate) {
    CViewVolume v = Box(kUnit);
    *v.MaxCoord(2) = 8;
    // The write went through the pointer into the box itself: y now runs from 0 to 8.
    EXPECT_EQ(v.GetExtent(2), 8);
}

TEST(ViewVolumeTest, GetMaxExtentSkipsUnboundedAxes) {
    // A value that no axis number can have, so the test can tell an output left alone from one
    // that was set.
    constexpr int kUntouched = -7;
    struct Case {
        Ranges box;
        double extent;
        int axis;
    };
    // The axis is reported counting from 1. One unbounded end is enough to skip an axis: with x
    // from -kBig to 10, the answer is y with 5. When no axis is bounded, the result is -kBig and
    // the axis output stays unwritten, so a caller must test the extent before using the axis.
    const Case cases[] = {
        {{0, 2, 0, 5, 0, 1}, 5, 2},
        {{-kBig, 10, 0, 5, 0, 1}, 5, 2},
        {{0, 2, 0, 5, 0, kBig}, 5, 2},
        {{0, 3, 0, 3, 0, 1}, 3, 1},  // ties go to the first axis
        {{0, 1, 0, 1, -4, 4}, 8, 3},
        {kEmpty, -kBig, kUntouched},
        {{-kBig, kBig, -kBig, 0, 0, kBig}, -kBig, kUntouched},
    };
    for (const Case& c : cases) {
        int axis = kUntouched;
        EXPECT_EQ(Box(c.box).GetMaxExtent(&axis), c.extent);
        EXPECT_EQ(axis, c.axis);
        EXPECT_EQ(Box(c.box).GetMaxExtent(), c.extent);
    }
}

TEST(ViewVolumeTest, CentreSizeAndCoordinateMeasures) {
    const CViewVolume v = Box({-7, 1, 0, 3, 2, 2});
    SMat centre, size;
    v.GetCenter(centre);
    v.GetSize(size);
    EXPECT_TRUE(IsVec3Near(centre, {-3, 1.5, 2}, 0.0));
    EXPECT_TRUE(IsVec3Near(size, {8, 3, 0}, 0.0));
    double x = 0, y = 0, z = 0;
    v.GetCenterXYZ(&x, &y, &z);
    EXPECT_EQ(Vec3({x, y, z}), Vec3({-3, 1.5, 2}));
    double s[3];
    v.GetSizeXYZ(s);
    EXPECT_EQ(Vec3({s[0], s[1], s[2]}), Vec3({8, 3, 0}));
    // The largest magnitude comes from the lower x end, -7, so both corners have to be searched.
    EXPECT_EQ(v.GetMaxAbsCoord(), 7);
    // The maximum corner is (1, 3, 2), and its smallest coordinate is 1.
    EXPECT_EQ(v.GetMaxCornerMin(), 1);
}

TEST(ViewVolumeTest, MaxAbsCoordOfTheOriginBoxIsZero) {
    EXPECT_EQ(CViewVolume().GetMaxAbsCoord(), 0.0);
}

TEST(ViewVolumeTest, CornersRunAroundLowerThenUpperFace) {
    const Vec3 expected[8] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                              {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    const CViewVolume v = Box(kUnit);
    for (int k = 0; k < 8; ++k) {
        // Starts outside the unit box, so a coordinate that GetCorner failed to write would not
        // match by chance.
        SMat c(-1, -1, -1);
        v.GetCorner(k, c);
        EXPECT_TRUE(IsVec3Near(c, expected[k], 0.0)) << "corner " << k;
    }
    // An index just outside 0 to 7 leaves the output vector as it was.
    for (int k : {-1, 8}) {
        SMat c(-1, -2, -3);
        v.GetCorner(k, c);
        EXPECT_TRUE(IsVec3Near(c, {-1, -2, -3}, 0.0)) << "corner " << k;
    }
}

TEST(ViewVolumeTest, ValidityAndEquality) {
    struct Case {
        Ranges box;
        bool strict;
        bool notStrict;
    };
    const double nan = std::nan("");
    // A strict check wants min below max on each axis; the other one also accepts equal ends and
    // an inversion within a tolerance that lies between 5e-11 and 2e-10. Coordinates up to 1e66 in
    // magnitude pass both, 1.1e66 and NaN pass neither. The empty box is invalid either way.
    const Case cases[] = {
        {kUnit, true, true},
        {{1, 1, 0, 1, 0, 1}, false, true},         // min = max
        {{1, 1 - 5e-11, 0, 1, 0, 1}, false, true},  // inverted within the tolerance
        {{1, 1 - 2e-10, 0, 1, 0, 1}, false, false},
        {{0, 1, -1e66, 1, 0, 1}, true, true},
        {{0, 1, -1.1e66, 1, 0, 1}, false, false},
        {{0, 1, 0, 1, nan, 1}, false, false},
        {kEmpty, false, false},
    };
    for (const Case& c : cases) {
        const CViewVolume v = Box(c.box);
        EXPECT_EQ(v.IsValid(true), c.strict) << c.box[0] << " " << c.box[1] << " " << c.box[2];
        EXPECT_EQ(v.IsValid(false), c.notStrict) << c.box[0] << " " << c.box[1] << " " << c.box[2];
    }
    // Equality is judged per coordinate with a similar tolerance: 5e-11 apart still counts as
    // equal, 2e-10 does not.
    EXPECT_TRUE(Box(kUnit).IsEqual(Box({0, 1 + 5e-11, 0, 1, -5e-11, 1})));
    EXPECT_FALSE(Box(kUnit).IsEqual(Box({0, 1, 0, 1 + 2e-10, 0, 1})));
    EXPECT_TRUE(Box(kEmpty).IsEqual(Box(kEmpty)));
}

// The 2D box carries its u range to x and its v range to y; z has no counterpart and stays 5 to 6.
TEST(ViewVolumeTest, SetXYFromBox2DKeepsZ) {
    Box2D b;
    b.u.min = -1;
    b.u.max = 2;
    b.v.min = 3;
    b.v.max = 4;
    CViewVolume v = Box({0, 0, 0, 0, 5, 6});
    v.SetXYFromBox2D(b);
    EXPECT_TRUE(HasRanges(v, {-1, 2, 3, 4, 5, 6}));
}

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores.
struct ChangeCase {
    std::string name;
    Ranges start;
    std::function<void(CViewVolume&)> change;
    Ranges expected;
};

// GoogleTest finds this overload by the argument's type and prints the name instead of the raw
// bytes of the struct.
void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

Interval EmptyInterval() {
    Interval i;
    i.SetEmpty();
    return i;
}

// Flat axes are given the largest extent of the box, centred on their old position.
// ZoomInflatesFlatZ has extents 4, 2 and 0, so z = 1 becomes -1 to 3 even at factor 1. At factor 2
// the inflation comes first and the scaling second: z goes from -1..3 to -3..5. InflatePointBox
// has no extent to borrow and stays a point.
std::vector<ChangeCase> ChangeCases() {
    // Lambdas below capture this by value, since they run long after the function has returned.
    const SMat origin(0, 0, 0);
    // MakeCubic keeps each minimum and moves the maximum: with a largest extent of 2, y becomes 1
    // to 3 and z 5 to 7. EnsureMinExtent keeps the middle instead: a fraction of 0.5 of the extent
    // 10 demands 5, so y from 0 to 1 widens about 0.5 to -2..3, while z with 6 is already wide
    // enough. ZoomAbout scales distances from the given point: x = 0 about 1 at factor 2 lands on
    // -1.
    return {
        {"PointIntoEmpty", kEmpty, [](CViewVolume& v) { v.ExtendByPoint(SMat(1, 2, 3)); }, {1, 1, 2, 2, 3, 3}},
        {"PointOutside", kUnit, [](CViewVolume& v) { v.ExtendByPoint(SMat(2, -1, 0.5)); }, {0, 2, -1, 1, 0, 1}},
        {"UnionOfEmpty", {-1, 2, 3, 4, 5, 6}, [](CViewVolume& v) { v.Union(Box(kEmpty)); }, {-1, 2, 3, 4, 5, 6}},
        {"UnionIntoEmpty", kEmpty, [](CViewVolume& v) { v.Union(Box(kUnit)); }, kUnit},
        {"UnionPerAxis", kUnit, [](CViewVolume& v) { v.Union(Box({-1, 0.5, 2, 3, 0.2, 0.3})); }, {-1, 1, 0, 3, 0, 1}},
        // An inverted axis holds no values, whatever its ends.
        {"UnionOfInvertedAxis", kUnit, [](CViewVolume& v) { v.Union(Box({0, 2, 0, 1, 5, 3})); }, {0, 2, 0, 1, 0, 1}},
        {"ExtendAxisLower", kUnit, [](CViewVolume& v) { v.ExtendAxis(0, Interval(-2, 0.5)); }, {-2, 1, 0, 1, 0, 1}},
        {"ExtendAxisPoint", kUnit, [](CViewVolume& v) { v.ExtendAxis(1, Interval(3, 3)); }, {0, 1, 0, 3, 0, 1}},
        {"ExtendAxisEmpty", {2, 3, 2, 3, 2, 3}, [](CViewVolume& v) { v.ExtendAxis(2, EmptyInterval()); }, {2, 3, 2, 3, 2, 3}},
        {"ExtendEmptyAxisByEmpty", kEmpty, [](CViewVolume& v) { v.ExtendAxis(1, EmptyInterval()); }, kEmpty},
        {"ExtendAxisWhole", kUnit, [](CViewVolume& v) { v.ExtendAxis(2, Interval()); }, {0, 1, 0, 1, -kBig, kBig}},
        {"Translate", kUnit, [](CViewVolume& v) { v.Translate(1, 2, -3); }, {1, 2, 2, 3, -3, -2}},
        {"SetAxisSize", kUnit, [](CViewVolume& v) { v.SetAxisSize(2, 4); }, {0, 1, 0, 1, -1.5, 2.5}},
        {"ZoomOut", kUnit, [](CViewVolume& v) { v.Zoom(2); }, {-0.5, 1.5, -0.5, 1.5, -0.5, 1.5}},
        {"ZoomAboutOrigin", kUnit, [=](CViewVolume& v) { v.ZoomAbout(0.5, origin); }, {0, 0.5, 0, 0.5, 0, 0.5}},
        {"ZoomAboutPoint", kUnit, [](CViewVolume& v) { v.ZoomAbout(2, SMat(1, 0, 0.5)); }, {-1, 1, 0, 2, -0.5, 1.5}},
        {"ZoomInflatesFlatZ", {0, 4, 0, 2, 1, 1}, [](CViewVolume& v) { v.Zoom(1); }, {0, 4, 0, 2, -1, 3}},
        {"ZoomTwiceFlatZ", {0, 4, 0, 2, 1, 1}, [](CViewVolume& v) { v.Zoom(2); }, {-2, 6, -1, 3, -3, 5}},
        {"ZoomAboutFlatZ", {0, 4, 0, 2, 1, 1}, [=](CViewVolume& v) { v.ZoomAbout(1, origin); }, {0, 4, 0, 2, -1, 3}},
        {"InflatePointBox", {1, 1, 2, 2, 3, 3}, [](CViewVolume& v) { v.InflateFlatAxes(); }, {1, 1, 2, 2, 3, 3}},
        {"InflateTwoFlatAxes", {0, 6, 1, 1, 2, 2 + 5e-11}, [](CViewVolume& v) { v.InflateFlatAxes(); }, {0, 6, -2, 4, -1, 5}},
        {"ZoomWithDepth", kUnit, [](CViewVolume& v) { v.ZoomWithDepth(2, Interval(-10, 10)); }, {-0.5, 1.5, -0.5, 1.5, -10, 10}},
        {"ZoomWithEmptyDepth", {2, 3, 2, 3, 2, 3}, [](CViewVolume& v) { v.ZoomWithDepth(1, EmptyInterval()); }, {2, 3, 2, 3, 2, 3}},
        {"MakeCubic", {0, 2, 1, 2, 5, 5}, [](CViewVolume& v) { v.MakeCubic(); }, {0, 2, 1, 3, 5, 7}},
        {"EnsureMinExtent", {0, 10, 0, 1, 0, 6}, [](CViewVolume& v) { v.EnsureMinExtent(0.5); }, {0, 10, -2, 3, 0, 6}},
        {"EnsureMinExtentKeepsLargest", {0, 4, 0, 4, 0, 1}, [](CViewVolume& v) { v.EnsureMinExtent(1); }, {0, 4, 0, 4, -1.5, 2.5}},
        {"TransformTurnedAboutZ", {0, 2, 0, 1, 0, 1}, [](CViewVolume& v) { v.Transform(TurnedAboutZ(num::kPi / 2)); }, {-1, 0, 0, 2, 0, 1}},
        {"TransformMoved", kUnit,
         [](CViewVolume& v) { Frame f; f.SetOrigin(1, 2, 3); v.Transform(f); }, {1, 2, 2, 3, 3, 4}},
        {"TransformEmptyStaysEmpty", kEmpty, [](CViewVolume& v) { v.Transform(TurnedAboutZ(0.3)); }, kEmpty},
        {"RotateAxesOne", {0, 2, 0, 1, 0, 1}, [](CViewVolume& v) { v.RotateAxes(num::kPi / 2, 2, 0, 0); }, {-1, 0, 0, 2, 0, 1}},
        // The second turn is about the frame's own, already turned X axis: (x, y, z) -> (z, x, y).
        {"RotateAxesOwnAxes", {0, 2, 0, 1, 0, 3}, [](CViewVolume& v) { v.RotateAxes(num::kPi / 2, 2, num::kPi / 2, 0); }, {0, 3, 0, 2, 0, 1}},
    };
}

// Holds no state; it exists to bind the parameter type to the suite.
class ViewVolumeChangeTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ViewVolumeChangeTest, GivesTheExpectedRanges) {
    const ChangeCase& c = GetParam();
    CViewVolume v = Box(c.start);
    c.change(v);
    // pi is the 15-digit value, so quarter turns leave a few 1e-15 behind.
    EXPECT_TRUE(HasRanges(v, c.expected, 1e-12));
}

INSTANTIATE_TEST_SUITE_P(Operations, ViewVolumeChangeTest, ::testing::ValuesIn(ChangeCases()),
                         [](const auto& info) { return info.param.name; });

TEST(ViewVolumeTest, FreeStateStackForgetsSavedBoxes) {
    CViewVolume v = Box(kUnit);
    v.PushState();
    v.PushState();
    v.FreeStateStack();
    EXPECT_EQ(v.GetStateCount(), 0);
    EXPECT_EQ(v.GetStateCapacity(), -1);
    v.Translate(1, 0, 0);
    // With no saved state left, PopState changes nothing: the box keeps the translation made after
    // the stack was freed.
    v.PopState();
    EXPECT_TRUE(HasRanges(v, {1, 2, 0, 1, 0, 1}));
    // A freed stack can be used again; the first push allocates room for one state.
    v.PushState();
    EXPECT_EQ(v.GetStateCapacity(), 1);
}

}  // namespace
