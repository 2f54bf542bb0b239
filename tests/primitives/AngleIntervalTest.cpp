/*
 * Checks AngleInterval in its two modes: a plain range of numbers while angular is 0, and an arc
 * of the circle when it is 1. The setters act according to the mode and the unit, so angular and
 * degrees have to be in place before Set, SetFull or SetEmpty is called. In angular mode a full
 * and an empty arc hold the same ends, which leaves the state field as the only thing that tells
 * them apart. The tests follow that state through containment, conversion, assignment and union.
 */
#include <gtest/gtest.h>

#include "AngleArc.h"
#include "AngleInterval.h"
#include "NumericConstants.h"

namespace {

using num::kPi;

// The mode is switched on before Set because a plain interval stores its ends as given, without
// normalising them.
AngleInterval Angular(double a, double b, bool inverted = false)
{
    AngleInterval i;
    i.angular = 1;
    i.inverted = inverted;
    i.Set(a, b);
    return i;
}

AngleInterval AngularFull()
{
    AngleInterval i;
    i.angular = 1;
    i.SetFull();
    return i;
}

AngleInterval AngularEmpty()
{
    AngleInterval i;
    i.angular = 1;
    i.SetEmpty();
    return i;
}

TEST(AngleInterval, DefaultIsAPlainWholeInterval)
{
    AngleInterval i;
    EXPECT_EQ(i.GetKind(), 1);
    EXPECT_EQ(i.angular, 0);
    EXPECT_FALSE(i.degrees);
    EXPECT_EQ(i.state, arc::kFull);
    EXPECT_TRUE(i.IsFull());
    EXPECT_TRUE(i.Contains(1e300));
    i.Set(5.0, 10.0);  // plain: not normalised
    EXPECT_EQ(i.min, 5.0);
    EXPECT_EQ(i.max, 10.0);
    EXPECT_FALSE(i.IsFull());
    i.SetEmpty();
    EXPECT_TRUE(i.IsEmpty());
    // A plain interval shows that it is empty through its ends, with max below min.
    EXPECT_EQ(i.max, -1.0);
    i.SetFull();
    EXPECT_TRUE(i.IsWhole());
}

TEST(AngleInterval, SetNormalisesAndRecognisesTheFullCircle)
{
    struct Case {
        double a, b;
        int state;
    };
    // Unlike AngleArc, this class accepts 3 to -3 as an arc through pi. Ends of 0 and 2 pi both
    // normalise to 0 and give a partial arc of no length, not a full turn; only ends that meet at
    // the seam, here up to 5e-10 apart, make the circle full.
    const Case cases[] = {
        {3.0, -3.0, arc::kPartial},
        {-kPi + 5e-10, kPi, arc::kFull},
        {-kPi + 2e-9, kPi, arc::kPartial},
        {-kPi + 1.5e-10, kPi, arc::kFull},
        {0.0, 2 * kPi, arc::kPartial},
        {1.0, 1.0, arc::kPartial},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b);
        EXPECT_EQ(Angular(c.a, c.b).state, c.state);
    }
    const AngleInterval wrapped = Angular(7.0, -7.0);
    EXPECT_NEAR(wrapped.min, 7.0 - 2 * kPi, 1e-12);
    EXPECT_NEAR(wrapped.max, -7.0 + 2 * kPi, 1e-12);

    const AngleInterval full = AngularFull();
    EXPECT_EQ(full.min, kPi);
    EXPECT_EQ(full.max, kPi);
}

TEST(AngleInterval, ContainsFollowsTheArcAndItsState)
{
    // Counter-clockwise, 3 to -3 is a short arc of about 0.283 across pi. Inverting it keeps the
    // ends and takes the long way through 0.
    const AngleInterval seam = Angular(3.0, -3.0);
    EXPECT_TRUE(seam.Contains(kPi));
    EXPECT_FALSE(seam.Contains(0.0));
    const AngleInterval reverse = Angular(3.0, -3.0, true);
    EXPECT_TRUE(reverse.Contains(0.0));
    EXPECT_FALSE(reverse.Contains(kPi));
    EXPECT_TRUE(AngularFull().Contains(0.0));
    // The empty arc holds its ends at pi; it still contains nothing.
    EXPECT_FALSE(AngularEmpty().Contains(kPi));
    EXPECT_FALSE(AngularEmpty().Contains(0.0));
}

TEST(AngleInterval, DegreesAreConvertedForTheTests)
{
    AngleInterval d;
    d.angular = 1;
    d.degrees = true;
    d.min = 0.0;
    d.max = 90.0;
    // The ends are written directly instead of through Set, so the state has to be set by hand.
    d.state = arc::kPartial;
    EXPECT_TRUE(d.Contains(45.0));
    EXPECT_FALSE(d.Contains(135.0));
    EXPECT_TRUE(d.ContainsInterval(d));
    EXPECT_TRUE(d.degrees);  // the tests work on a copy

    double x = 45.0;
    // ToRadians changes the interval itself and the value passed in: x goes from 45 to pi / 4 and
    // max from 90 to pi / 2. ConvertToRadians then returns false because nothing is left to
    // convert.
    EXPECT_TRUE(d.ToRadians(x));
    EXPECT_FALSE(d.degrees);
    EXPECT_NEAR(x, kPi / 4, 1e-14);
    EXPECT_NEAR(d.max, kPi / 2, 1e-14);
    EXPECT_FALSE(d.ConvertToRadians());

    AngleInterval e;
    e.angular = 1;
    e.degrees = true;
    e.SetFull();
    // In degrees the ends of a full or empty arc sit at 180 instead of pi.
    EXPECT_EQ(e.min, 180.0);
    e.SetEmpty();
    EXPECT_EQ(e.max, 180.0);
    EXPECT_TRUE(e.IsEmpty());
}

TEST(AngleInterval, AngularValueOtherThanOneOnlySetsTheState)
{
    AngleInterval i = Angular(0.0, 1.0);
    i.angular = 2;
    i.SetEmpty();
    // The ends still read 0 to 1 after SetEmpty, so emptiness must be asked of the state and never
    // judged from the ends.
    EXPECT_TRUE(i.IsEmpty());
    EXPECT_EQ(i.min, 0.0);
    EXPECT_EQ(i.max, 1.0);
}

TEST(AngleInterval, ContainsInterval)
{
    struct Case {
        AngleInterval outer, inner;
        bool contains;
    };
    // An arc from 1.5 to 0.5 passes through pi and then 0, so it leaves the outer arc although
    // both of its ends lie on it. Likewise -3.1 to 3.1 runs through 0, almost the whole circle,
    // while 3.1 to -3.1 is a sliver at the seam.
    const Case cases[] = {
        {Angular(0.0, 2.0), Angular(0.5, 1.5), true},
        {Angular(0.0, 2.0), Angular(1.5, 0.5), false},  // same ends, the long way round
        {Angular(0.0, 2.0), Angular(1.5, 2.5), false},
        {Angular(3.0, -3.0), Angular(3.1, -3.1), true},
        {Angular(3.0, -3.0), Angular(-3.1, 3.1), false},
        {AngularFull(), Angular(1.0, 0.0), true},
        {Angular(0.0, 2.0), AngularFull(), false},
        {AngularEmpty(), Angular(0.0, 1.0), false},
        {AngularEmpty(), AngularEmpty(), true},
    };
    for (size_t k = 0; k < std::size(cases); ++k) {
        EXPECT_EQ(cases[k].outer.ContainsInterval(cases[k].inner), cases[k].contains) << k;
    }
}

TEST(AngleInterval, AssignCopiesTheAngularFields)
{
    AngleInterval src = Angular(0.5, 1.5, true);
    AngleInterval dst;
    EXPECT_TRUE(dst.Assign(src));
    EXPECT_EQ(dst.angular, 1);
    EXPECT_TRUE(dst.inverted);
    EXPECT_EQ(dst.state, arc::kPartial);
    EXPECT_EQ(dst.min, 0.5);

    // Copies keep full and empty apart, although both hold the ends (pi, pi).
    AngleInterval full;
    full = AngularFull();
    EXPECT_TRUE(full.IsFull());
    AngleInterval empty;
    empty = AngularEmpty();
    EXPECT_TRUE(empty.IsEmpty());
    AngleInterval copied(AngularEmpty());
    EXPECT_TRUE(copied.IsEmpty());
}

TEST(AngleInterval, AssignFromAPlainRangeSetsTheState)
{
    // The target starts out empty, so the partial state below can only come from the assigned
    // range.
    AngleInterval dst = AngularEmpty();
    dst.Assign(Interval(0.0, 1.0));
    EXPECT_EQ(dst.state, arc::kPartial);
    dst.Assign(Interval(kPi, kPi));  // plain ends meeting at pi: the full circle
    EXPECT_TRUE(dst.IsFull());

    AngleArc arcFull;
    arcFull.SetFull();
    AngleInterval fromArc = AngularEmpty();
    fromArc = arcFull;
    EXPECT_TRUE(fromArc.IsFull());

    // A plain target keeps the default kFull even though it was given the range 1 to 2. The state
    // field is therefore no guide to the extent of a plain interval.
    AngleInterval plain;
    plain.Assign(Interval(1.0, 2.0));
    EXPECT_EQ(plain.angular, 0);
    EXPECT_EQ(plain.state, arc::kFull);  // untouched out of angular mode
}

struct AngularUniteCase {
    AngleInterval a, b;
    double lo, hi;
    int state;
};

TEST(AngleInterval, UniteInAngularMode)
{
    // Arcs from 2 to 3 and from 3 to -3 touch at 3 and join into 2 to -3, whose max is below its
    // min because it crosses the seam. In the last row the arcs overlap from 1 to 2 and from -2 to
    // -1, so no gap remains and the result has to be the full circle, not one of the two arcs.
    const AngularUniteCase cases[] = {
        {Angular(0.0, 2.0), Angular(0.5, 1.0), 0.0, 2.0, arc::kPartial},
        {Angular(0.5, 1.0), Angular(0.0, 2.0), 0.0, 2.0, arc::kPartial},
        {Angular(0.0, 1.0), Angular(0.5, 2.0), 0.0, 2.0, arc::kPartial},
        {Angular(0.5, 2.0), Angular(0.0, 1.0), 0.0, 2.0, arc::kPartial},
        {Angular(2.0, 3.0), Angular(3.0, -3.0), 2.0, -3.0, arc::kPartial},
        // An empty operand changes nothing; an empty target takes the operand.
        {Angular(0.0, 1.0), AngularEmpty(), 0.0, 1.0, arc::kPartial},
        {AngularEmpty(), Angular(0.0, 1.0), 0.0, 1.0, arc::kPartial},
        // A full operand leaves a full circle, not a point at pi.
        {Angular(0.0, 1.0), AngularFull(), kPi, kPi, arc::kFull},
        // Overlapping at both ends, the two arcs cover the whole circle.
        {Angular(-2.0, 2.0), Angular(1.0, -1.0), kPi, kPi, arc::kFull},
    };
    for (size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(k);
        // Unite changes its target, so it works on a copy of the table row.
        AngleInterval a = cases[k].a;
        a.Unite(cases[k].b);
        EXPECT_DOUBLE_EQ(a.min, cases[k].lo);
        EXPECT_DOUBLE_EQ(a.max, cases[k].hi);
        EXPECT_EQ(a.state, cases[k].state);
    }
}

TEST(AngleInterval, PlainUniteAndInclude)
{
    AngleInterval a;
    a.Set(5.0, 10.0);
    AngleInterval empty;
    empty.SetEmpty();
    // The ends of an empty operand are not points of the union, so they must not widen 5 to 10.
    a.Unite(empty);
    EXPECT_EQ(a.min, 5.0);
    EXPECT_EQ(a.max, 10.0);

    struct Case {
        double lo, hi, x;
        double outLo, outHi;
        bool changed;
    };
    // Include reports whether the range had to grow. In the last row 2 + 5e-11 is within the
    // tolerance of max, so the ends stay exactly as they were and the result is false.
    const Case cases[] = {
        {0.0, -1.0, 5.0, 5.0, 5.0, true},    // into empty: [x, x], not [0, x]
        {0.0, -1.0, -5.0, -5.0, -5.0, true}, // not [x, -1]
        {1.0, 2.0, 3.0, 1.0, 3.0, true},
        {1.0, 2.0, 0.0, 0.0, 2.0, true},
        {1.0, 2.0, 1.5, 1.0, 2.0, false},
        {1.0, 2.0, 2.0 + 5e-11, 1.0, 2.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.lo << "," << c.hi << "] + " << c.x);
        AngleInterval i;
        i.Set(c.lo, c.hi);
        EXPECT_EQ(i.Include(c.x), c.changed);
        EXPECT_EQ(i.min, c.outLo);
        EXPECT_EQ(i.max, c.outHi);
    }
}

}  // namespace
