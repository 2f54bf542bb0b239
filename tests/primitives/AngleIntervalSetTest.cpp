#include <gtest/gtest.h>

#include <vector>

#include "AngleArc.h"
#include "AngleIntervalSet.h"
#include "NumericConstants.h"

namespace {

using num::kPi;

// Arcs with the ends as given: a set arc never wraps through pi, but an assigned one may.
AngleArc AssignedArc(double a, double b, bool inverted = false)
{
    Interval ends(a, b);
    ends.inverted = inverted;
    AngleArc r;
    r.Assign(ends);
    return r;
}

struct Piece {
    double from, to;  // counter-clockwise
};

struct IntersectionCase {
    const char* name;
    AngleArc a, b;
    std::vector<Piece> pieces;
};

void PrintTo(const IntersectionCase& c, std::ostream* os)
{
    *os << c.name;
}

// The result pieces as counter-clockwise runs, whatever the interval's own direction flag.
Piece AsCcw(const AngleInterval& i)
{
    return i.inverted ? Piece{i.max, i.min} : Piece{i.min, i.max};
}

class SetIntersection : public testing::TestWithParam<IntersectionCase> {};

TEST_P(SetIntersection, GivesThePiecesCommonToBothArcs)
{
    const IntersectionCase& c = GetParam();
    AngleIntervalSet set;
    set.SetIntersection(c.a, c.b);
    ASSERT_EQ(set.GetCount(), static_cast<int>(c.pieces.size()));
    for (int k = 0; k < set.GetCount(); ++k) {
        SCOPED_TRACE(k);
        const AngleInterval& got = set.GetAt(k);
        EXPECT_EQ(got.angular, 1);
        EXPECT_EQ(got.state, arc::kPartial);
        const Piece p = AsCcw(got);
        EXPECT_NEAR(p.from, c.pieces[k].from, 1e-12);
        EXPECT_NEAR(p.to, c.pieces[k].to, 1e-12);
    }
}

// Every row of the case analysis; each result checked by hand against what both arcs cover.
// An inverted arc (min, max) runs clockwise from min to max.
INSTANTIATE_TEST_SUITE_P(
    AngleIntervalSet, SetIntersection,
    testing::Values(
        IntersectionCase{"AContainsB", AssignedArc(0, 3), AssignedArc(1, 2), {{1, 2}}},
        IntersectionCase{"BContainsA", AssignedArc(1, 2), AssignedArc(0, 3), {{1, 2}}},
        IntersectionCase{"Same", AssignedArc(1, 2), AssignedArc(1, 2), {{1, 2}}},
        IntersectionCase{"Disjoint", AssignedArc(0, 1), AssignedArc(2, 3), {}},
        // b.min not on a, b.max on a
        IntersectionCase{"MaxOnNeitherInverted", AssignedArc(1, 3), AssignedArc(0, 2), {{1, 2}}},
        IntersectionCase{"MaxOnBInverted", AssignedArc(-1, 1), AssignedArc(-2, 0, true), {{0, 1}}},
        IntersectionCase{"MaxOnAInverted", AssignedArc(-1, 1, true), AssignedArc(0, 2), {{1, 2}}},
        IntersectionCase{"MaxOnBothInverted", AssignedArc(-1, 1, true), AssignedArc(0, 2, true), {{2, -1}}},
        // b.min on a, b.max not
        IntersectionCase{"MinOnNeitherInverted", AssignedArc(0, 2), AssignedArc(1, 3), {{1, 2}}},
        IntersectionCase{"MinOnBInverted", AssignedArc(-1, 1), AssignedArc(0, 2, true), {{-1, 0}}},
        IntersectionCase{"MinOnAInverted", AssignedArc(-1, 1, true), AssignedArc(-2, 0), {{-2, -1}}},
        IntersectionCase{"MinOnBothInverted", AssignedArc(-1, 1, true), AssignedArc(-2, 0, true), {{1, -2}}},
        // both ends of b on a, b running through a's gap: two pieces, the one at b.min first
        IntersectionCase{"TwoNeitherInverted", AssignedArc(-2, 2), AssignedArc(1, -1), {{1, 2}, {-2, -1}}},
        IntersectionCase{"TwoBInverted", AssignedArc(-2, 2), AssignedArc(-1, 1, true), {{-2, -1}, {1, 2}}},
        IntersectionCase{"TwoAInverted", AssignedArc(2, -2, true), AssignedArc(1, -1), {{1, 2}, {-2, -1}}},
        IntersectionCase{"TwoBothInverted", AssignedArc(2, -2, true), AssignedArc(-1, 1, true), {{-2, -1}, {1, 2}}}),
    [](const testing::TestParamInfo<IntersectionCase>& info) { return info.param.name; });

// Sampled away from every end, an angle lies in the result exactly when it lies on both arcs.
TEST(AngleIntervalSet, IntersectionMatchesMembershipOfBothArcs)
{
    const double ends[] = {-2.5, -1.0, 0.0, 0.7, 2.0, 3.0};
    std::vector<AngleArc> arcs;
    for (double lo : ends) {
        for (double hi : ends) {
            if (lo != hi) {
                arcs.push_back(AssignedArc(lo, hi, false));
                arcs.push_back(AssignedArc(lo, hi, true));
            }
        }
    }
    AngleIntervalSet set;
    for (const AngleArc& a : arcs) {
        for (const AngleArc& b : arcs) {
            set.SetIntersection(a, b);
            for (int k = 0; k < 63; ++k) {
                const double x = -3.05 + 0.1 * k;
                ASSERT_EQ(set.Find(x) >= 0, a.Contains(x) && b.Contains(x))
                    << "a (" << a.min << ", " << a.max << ", " << a.inverted << ") b (" << b.min
                    << ", " << b.max << ", " << b.inverted << ") x " << x;
            }
        }
    }
}

TEST(AngleIntervalSet, FullAndEmptyArcs)
{
    AngleArc full;
    full.SetFull();
    AngleArc empty;
    empty.Set(3, -3);
    ASSERT_TRUE(empty.IsEmpty());

    AngleIntervalSet set;
    set.SetIntersection(full, AssignedArc(0, 1));
    ASSERT_EQ(set.GetCount(), 1);
    EXPECT_EQ(set.GetAt(0).min, 0.0);
    EXPECT_EQ(set.GetAt(0).max, 1.0);

    set.SetIntersection(full, full);
    ASSERT_EQ(set.GetCount(), 1);
    EXPECT_TRUE(set.GetAt(0).IsFull());

    set.SetIntersection(empty, AssignedArc(0, 1));
    EXPECT_EQ(set.GetCount(), 0);
    set.SetIntersection(full, empty);
    EXPECT_EQ(set.GetCount(), 0);
}

TEST(AngleIntervalSet, ReusedSlotsDoNotKeepAnEarlierDirection)
{
    AngleIntervalSet set;
    AngleArc full;
    full.SetFull();
    set.SetIntersection(full, AssignedArc(-1, 1, true));  // a copy of an inverted arc
    ASSERT_EQ(set.GetCount(), 1);
    EXPECT_TRUE(set.GetAt(0).inverted);
    set.SetIntersection(AssignedArc(1, 3), AssignedArc(0, 2));
    ASSERT_EQ(set.GetCount(), 1);
    EXPECT_FALSE(set.GetAt(0).inverted);
    EXPECT_TRUE(set.GetAt(0).Contains(1.5));
    EXPECT_FALSE(set.GetAt(0).Contains(-1.0));
}

TEST(AngleIntervalSet, FindReturnsTheFirstPieceHoldingTheAngle)
{
    AngleIntervalSet set;
    EXPECT_EQ(set.Find(0.0), -1);
    set.SetIntersection(AssignedArc(-2, 2), AssignedArc(1, -1));
    EXPECT_EQ(set.Find(1.5), 0);
    EXPECT_EQ(set.Find(-1.5), 1);
    EXPECT_EQ(set.Find(0.0), -1);
    EXPECT_EQ(set.Find(kPi), -1);
}

TEST(AngleIntervalSet, SetFullAndCopies)
{
    AngleIntervalSet set;
    set.SetFullCircle();
    ASSERT_EQ(set.GetCount(), 1);
    EXPECT_DOUBLE_EQ(set.GetAt(0).min, -kPi + 1.5e-10);  // a plain slot takes the range
    set.SetFull();
    EXPECT_TRUE(set.GetAt(0).IsWhole());

    set.SetIntersection(AssignedArc(-2, 2), AssignedArc(1, -1));
    AngleIntervalSet copy(set);
    AngleIntervalSet assigned;
    assigned = set;
    set.SetIntersection(AssignedArc(0, 1), AssignedArc(2, 3));
    for (const AngleIntervalSet* s : {&copy, &assigned}) {
        ASSERT_EQ(s->GetCount(), 2);
        EXPECT_EQ(s->Find(-1.5), 1);
    }
    // Angular slots become full circles.
    copy.SetFullCircle();
    EXPECT_TRUE(copy.GetAt(0).IsFull());
}

}  // namespace
