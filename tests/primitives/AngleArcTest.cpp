/*
 * Checks how AngleArc derives its empty, partial or full state from its ends, and how the
 * containment and fraction queries depend on that state and on the inverted flag. The helpers
 * build arcs through the class's own setters, so the state under test comes from the class and not
 * from the test. Tables pair ends just inside a tolerance with ends just outside it.
 */
#include <gtest/gtest.h>

#include "AngleArc.h"
#include "AngleInterval.h"
#include "NumericConstants.h"

namespace {

using num::kPi;

AngleArc Arc(double a, double b, bool inverted = false)
{
    AngleArc r;
    r.inverted = inverted;
    r.Set(a, b);
    return r;
}

AngleArc FullArc()
{
    AngleArc r;
    r.SetFull();
    return r;
}

// Since Set never wraps, a first end above the second gives the empty state. The ends left behind,
// 3 and -3, would describe a short arc through pi if read alone, so a query that ignores the state
// gets caught.
AngleArc EmptyArc()
{
    return Arc(3.0, -3.0);
}

TEST(AngleArc, DefaultAndKind)
{
    const AngleArc a;
    EXPECT_EQ(a.GetKind(), 2);
    EXPECT_EQ(a.min, 0.0);
    EXPECT_EQ(a.max, 0.0);
    EXPECT_TRUE(a.IsFull());
}

TEST(AngleArc, SetNeverWrapsThroughPi)
{
    struct Case {
        double a, b;
        int state;
    };
    // Reversed ends are forgiven up to a tolerance: 5e-11 is still partial, 2e-10 is empty. The
    // full circle has a wider one: 5e-10 short of a turn is full, 2e-9 is not. In the last row 7
    // becomes about 0.717, which is above -1, so the arc is partial.
    const Case cases[] = {
        {3.0, -3.0, arc::kEmpty},
        {0.0, 1.0, arc::kPartial},
        {1.0, 1.0 - 5e-11, arc::kPartial},
        {1.0, 1.0 - 2e-10, arc::kEmpty},
        {-kPi + 5e-10, kPi, arc::kFull},
        {-kPi + 2e-9, kPi, arc::kPartial},
        {-1.0, 7.0, arc::kPartial},  // 7 normalises to 7 - 2 pi
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b);
        EXPECT_EQ(Arc(c.a, c.b).state, c.state);
    }
    const AngleArc full = FullArc();
    EXPECT_EQ(full.min, kPi);
    EXPECT_EQ(full.max, kPi);

    AngleArc emptied = Arc(0.0, 1.0);
    emptied.SetEmpty();
    EXPECT_TRUE(emptied.IsEmpty());
    EXPECT_EQ(emptied.max, 1.0);  // the ends stay
}

TEST(AngleArc, ContainsRespectsTheFullAndEmptyStates)
{
    struct Case {
        AngleArc arc;
        double x;
        bool in;
    };
    // SetEmpty keeps the ends 0 and pi / 2, so 0.5 still lies between them and only the state can
    // exclude it.
    AngleArc emptiedQuarter = Arc(0.0, kPi / 2);
    emptiedQuarter.SetEmpty();
    const Case cases[] = {
        {Arc(0.0, 1.0), 0.5, true},
        {Arc(0.0, 1.0), 1.5, false},
        {Arc(0.0, 1.0, true), 1.5, true},
        {Arc(0.0, 1.0, true), 0.5, false},
        {FullArc(), 0.0, true},         // ends (pi, pi) would give only pi
        {FullArc(), -2.0, true},
        {EmptyArc(), kPi, false},       // ends (3, -3) would give the arc through pi
        {EmptyArc(), 0.0, false},
        {emptiedQuarter, 0.5, false},
    };
    for (size_t k = 0; k < std::size(cases); ++k) {
        EXPECT_EQ(cases[k].arc.Contains(cases[k].x), cases[k].in) << k;
    }
}

TEST(AngleArc, ContainsArcUsesTheGapOnTheArcsOwnSide)
{
    struct Case {
        AngleArc outer, inner;
        bool contains;
    };
    // In the third row the inner arc runs from 1.5 through pi to 0.5 and covers 1.75, which the
    // outer one, running from 2 through pi to 0, leaves out.
    const Case cases[] = {
        {Arc(0.0, 2.0), Arc(0.5, 1.5), true},
        {Arc(0.0, 2.0), Arc(0.5, 1.5, true), false},  // the inner one goes the long way
        {Arc(0.0, 2.0, true), Arc(0.5, 1.5, true), false},
        {Arc(0.0, 2.0, true), Arc(-0.5, 2.5, true), true},
        {Arc(0.0, 2.0, true), Arc(2.5, 3.0), true},
        {FullArc(), Arc(0.0, 1.0), true},
        {Arc(0.0, 1.0), FullArc(), false},
        {EmptyArc(), Arc(0.0, 1.0), false},
        {EmptyArc(), EmptyArc(), true},
    };
    for (size_t k = 0; k < std::size(cases); ++k) {
        EXPECT_EQ(cases[k].outer.ContainsArc(cases[k].inner), cases[k].contains) << k;
    }
}

TEST(AngleArc, AssignSetsTheStateFromTheEnds)
{
    AngleArc a;
    a.Assign(Interval(0.0, 1.0));
    EXPECT_EQ(a.state, arc::kPartial);
    // These ends lie 5e-10 apart across the seam, near enough for a full circle.
    a.Assign(Interval(kPi, -kPi + 5e-10));
    EXPECT_TRUE(a.IsFull());
    a = Interval(1.0, 2.0);
    EXPECT_EQ(a.state, arc::kPartial);

    // An empty arc's ends say nothing; its copy stays empty.
    AngleArc b;
    b.Assign(EmptyArc());
    EXPECT_TRUE(b.IsEmpty());
    AngleInterval emptyAngular;
    emptyAngular.angular = 1;
    emptyAngular.SetEmpty();
    b.Assign(emptyAngular);
    EXPECT_TRUE(b.IsEmpty());
}

TEST(AngleArc, GetFraction)
{
    EXPECT_NEAR(Arc(0.0, kPi / 2).GetFraction(kPi / 4), 0.5, 1e-12);
    EXPECT_NEAR(Arc(-1.0, 1.0).GetFraction(-1.0), 0.0, 1e-12);
    EXPECT_NEAR(Arc(-1.0, 1.0).GetFraction(1.0), 1.0, 1e-12);
    EXPECT_EQ(FullArc().GetFraction(1.0), 0.0);
}

// An arc whose ends coincide has no length to divide by: every angle sits at its start.
TEST(AngleArc, GetFractionOnAnArcOfNoLengthIsZero)
{
    struct Case {
        double a, b;
    };
    const Case cases[] = {{1.0, 1.0}, {-2.0, -2.0}, {0.5, 0.5 - 5e-11}, {0.5, 0.5 + 5e-11}};
    for (const Case& c : cases) {
        const AngleArc arc = Arc(c.a, c.b);
        // Ruling out the full and empty states first shows that the zero comes from the missing
        // length.
        ASSERT_FALSE(arc.IsFull());
        ASSERT_FALSE(arc.IsEmpty());
        for (const double x : {c.a, c.a + 1.0, -3.0}) {
            EXPECT_EQ(arc.GetFraction(x), 0.0) << c.a << " " << c.b << " " << x;
        }
    }
}

}  // namespace
