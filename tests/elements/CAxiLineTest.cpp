// The straight axial segment over knots 0 and 10: values, slopes, extremes, zeros, edits,
// splitting and angle segments across the seam.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "AxialTestSupport.h"
#include "CMArc.h"
#include "Interval.h"
#include "NumericConstants.h"

using axial_test::AxialFixture;
using axial_test::MakeBase;
using axial_test::MakeSegment;
using num::kPi;

namespace {

// The inherited base is the current one during a test, and segments take their z range from it
// through their knot index. Editing its knots therefore changes how existing segments evaluate.
class CAxiLineTest : public AxialFixture {};

// A segment that refers to points it does not own, built around given objects.
struct PointHolder : CAxiLine {
    PointHolder(CAxiPointBase* s, CAxiPointBase* e)
    {
        start = s;
        end = e;
        // A default-built segment has knot index -1; index 0 ties this one to the interval between
        // knots 0 and 1.
        knotIndex = 0;
    }
};

// Points owned by the test, as a profile owns them; the segment only refers to them.
struct SharedLine {
    SharedLine(int kind, double a, double b)
        : first(CreateAxiPoint(kind)), second(CreateAxiPoint(kind)), line(first.get(), second.get())
    {
        first->SetValue(a, false);
        second->SetValue(b, false);
        // New points start on knot 0, so the end point has to be moved to the knot that closes the
        // interval.
        second->SetKnotIndex(1);
    }
    // The declaration order matters: the points are built before the line that receives their
    // addresses, and the line is destroyed before the points it refers to.
    std::unique_ptr<CAxiPointBase> first;
    std::unique_ptr<CAxiPointBase> second;
    PointHolder line;
};

}  // namespace

TEST_F(CAxiLineTest, ValuesSlopesAndExtremes)
{
    struct Case {
        double a;
        double b;
        double z;
        double value;
        double slope;
        double min;
        double minZ;
        double max;
        double maxZ;
    };
    // Outside the knots the value is held at the nearer end, but the slope is still that of the
    // segment: at z = 12 the value is 4.0 and the slope (4 - 2) / 10 = 0.2. Extremes come with the
    // z of the end that holds them.
    const Case cases[] = {
        {2.0, 4.0, 5.0, 3.0, 0.2, 2.0, 0.0, 4.0, 10.0},
        {2.0, 4.0, -5.0, 2.0, 0.2, 2.0, 0.0, 4.0, 10.0},
        {2.0, 4.0, 12.0, 4.0, 0.2, 2.0, 0.0, 4.0, 10.0},
        {5.0, -5.0, 2.5, 2.5, -1.0, -5.0, 10.0, 5.0, 0.0},
        {1.0, 1.0, 7.0, 1.0, 0.0, 1.0, 10.0, 1.0, 10.0},  // a tie goes to the end point
    };
    for (const Case& c : cases) {
        auto s = MakeSegment(0, 0, c.a, c.b);
        EXPECT_DOUBLE_EQ(s->GetValueAt(c.z), c.value) << c.a << "->" << c.b << " at " << c.z;
        EXPECT_DOUBLE_EQ(s->GetSlopeAt(c.z), c.slope);
        double z = -1.0;
        EXPECT_EQ(s->GetMinValue(&z), c.min);
        EXPECT_EQ(z, c.minZ);
        EXPECT_EQ(s->GetMaxValue(&z), c.max);
        EXPECT_EQ(z, c.maxZ);
        Interval r;
        s->GetValueRange(r);
        EXPECT_EQ(r.min, c.min);
        EXPECT_EQ(r.max, c.max);
    }
}

TEST_F(CAxiLineTest, ZerosAndPositionsOfValues)
{
    struct Case {
        double a;
        double b;
        double value;
        int result;
        double z;
        bool crossesZero;
    };
    // A hit returns 1 with its position, as 3.5 lies (3.5 - 2) / 2 of the way along, at 7.5. A
    // miss returns 0 and leaves z at the -1.0 set beforehand. A constant segment matches
    // everywhere, so it has a result of its own and reports the start. A value just past an end
    // but within tolerance gives that end, and touching zero at an end counts as crossing.
    const Case cases[] = {
        {2.0, 4.0, 3.5, 1, 7.5, false},
        {2.0, 4.0, 5.0, 0, -1.0, false},
        {2.0, 4.0, 4.00000000005, 1, 10.0, false},
        {2.0, 2.0, 2.0, CAxiLine::kConstantMatch, 0.0, false},
        {-2.0, 2.0, 0.0, 1, 5.0, true},
        {0.0, 3.0, 0.0, 1, 0.0, true},
    };
    for (const Case& c : cases) {
        auto s = MakeSegment(0, 0, c.a, c.b);
        double z = -1.0;
        EXPECT_EQ(s->FindZAtValue(c.value, &z), c.result) << c.a << "->" << c.b << " find " << c.value;
        EXPECT_NEAR(z, c.z, 1e-9);
        EXPECT_EQ(s->CrossesZero(), c.crossesZero);
    }
}

TEST(CAxiLineNoBaseTest, WithoutACurrentBaseTheSegmentSpansZeroToOne)
{
    // The null scope takes the current base away, so z itself acts as the parameter: 2 + 0.25 * 2
    // = 2.5.
    AxiBaseScope none(nullptr);
    auto s = MakeSegment(0, 0, 2.0, 4.0);
    EXPECT_EQ(s->GetStartZ(), 0.0);
    EXPECT_EQ(s->GetEndZ(), 1.0);
    EXPECT_DOUBLE_EQ(s->GetValueAt(0.25), 2.5);
    // Without points the value getters answer with -kUnbounded, while edits report failure through
    // -1 or null. A caller has to tell that marker from a real value.
    CAxiLine bare;
    EXPECT_EQ(bare.GetKnotIndex(), -1);
    EXPECT_EQ(bare.GetStartValue(), -num::kUnbounded);
    EXPECT_EQ(bare.GetEndValue(), -num::kUnbounded);
    EXPECT_EQ(bare.GetValueAt(0.5), -num::kUnbounded);
    EXPECT_EQ(bare.PassThrough(0.5, 1.0, false, false), -1);
    EXPECT_EQ(bare.SplitAt(0.5), nullptr);
}

TEST_F(CAxiLineTest, SetValueAtSetsAnEndOrShiftsTheSegment)
{
    struct Case {
        double z;
        double value;
        int result;
        double a;
        double b;
    };
    // Within tolerance of a knot just that end is set. Elsewhere both ends move by the difference
    // at z: the segment reads 3 at z = 5, so asking for 5 adds 2 and gives 4 and 6. A difference
    // below tolerance returns 0 and marks nothing.
    const Case cases[] = {
        {5e-11, 7.0, 1, 7.0, 4.0},
        {10.0 - 5e-11, 7.0, 1, 2.0, 7.0},
        {0.0, 2.0, 0, 2.0, 4.0},
        {5.0, 5.0, 1, 4.0, 6.0},
        {5.0, 3.00000000005, 0, 2.0, 4.0},
    };
    for (const Case& c : cases) {
        auto s = MakeSegment(0, 0, 2.0, 4.0);
        EXPECT_EQ(s->SetValueAt(c.z, c.value, true), c.result) << c.z;
        EXPECT_DOUBLE_EQ(s->GetStartValue(), c.a);
        EXPECT_DOUBLE_EQ(s->GetEndValue(), c.b);
        EXPECT_EQ(s->IsModified(), c.result == 1);
    }
    auto s = MakeSegment(0, 0, 2.0, 4.0);
    s->SetValueAt(5.0, 5.0, true);
    // Passing true above made each point push its old value, so an undo has to pop the start and
    // the end separately.
    s->GetStart()->PopState();
    s->GetEnd()->PopState();
    EXPECT_EQ(s->GetValueAt(5.0), 3.0);  // the shift was recorded in both points
}

TEST_F(CAxiLineTest, EndValuesAndModifiedState)
{
    auto s = MakeSegment(0, 0, 2.0, 4.0);
    EXPECT_EQ(s->SetEndValue(true, 2.0, false), 0);
    EXPECT_FALSE(s->IsEndModified(true));
    EXPECT_EQ(s->SetEndValue(false, 8.0, false), 1);
    // The two flags run in opposite senses: SetEndValue takes true for the start point, while
    // IsEndModified takes true for the end point. The end was just changed to 8.0, so true reads
    // as modified here and false does not.
    EXPECT_TRUE(s->IsEndModified(true));
    EXPECT_FALSE(s->IsEndModified(false));
    EXPECT_TRUE(s->IsModified());
    // UpdateModified spreads the segment's modified state to its points, so the start, which was
    // not changed, reads as modified afterwards.
    EXPECT_TRUE(s->UpdateModified());
    EXPECT_TRUE(s->IsEndModified(false));
    CAxiLine startOnly(0, 0, 1);
    EXPECT_EQ(startOnly.SetEndValue(false, 1.0, false), -1);
    // Mode 1 creates a point that the segment does not own, so the test must free it.
    delete startOnly.GetStart();
}

TEST_F(CAxiLineTest, InitCreatesThePointsOfEachMode)
{
    struct Case {
        int kind;
        int mode;
        bool start;
        bool end;
        bool owns;
    };
    // Modes 1 and 2 create one end, 3 and 4 create both, and 4 alone makes the segment the owner.
    // An unknown kind such as 2 yields no points, yet the segment still counts as owning, so
    // ownership does not imply that points exist.
    const Case cases[] = {
        {0, 0, false, false, false}, {0, 1, true, false, false}, {1, 2, false, true, false},
        {0, 3, true, true, false},   {1, 4, true, true, true},   {2, 4, false, false, true},
    };
    for (const Case& c : cases) {
        CAxiLine s(c.kind, 3, c.mode);
        EXPECT_EQ(s.GetKnotIndex(), 3);
        EXPECT_EQ(s.GetStart() != nullptr, c.start) << "mode " << c.mode;
        EXPECT_EQ(s.GetEnd() != nullptr, c.end);
        EXPECT_EQ(s.OwnsPoints(), c.owns);
        if (c.start) {
            EXPECT_EQ(s.GetStart()->GetKnotIndex(), 3);
            EXPECT_EQ(s.GetStart()->IsPeriodic(), c.kind == 1);
        }
        if (c.end) {
            // The end point sits on the knot after the segment's own, here 3 + 1.
            EXPECT_EQ(s.GetEnd()->GetKnotIndex(), 4);
        }
        // An owning segment frees its points itself, and deleting them here as well would free
        // them twice. For the other modes a missing point is null, which delete accepts.
        if (!c.owns) {
            delete s.GetStart();
            delete s.GetEnd();
        }
    }
    std::unique_ptr<CAxiLine> arc(CreateAxiElement(1, 0, 2, 4));
    // An element type that is not known, such as 7, falls back to a straight line instead of
    // giving null.
    std::unique_ptr<CAxiLine> line(CreateAxiElement(7, 0, 2, 4));
    EXPECT_TRUE(arc->IsArc());
    EXPECT_EQ(arc->GetElemType(), 9);
    EXPECT_FALSE(line->IsArc());
    EXPECT_EQ(line->GetElemType(), 8);
    EXPECT_STREQ(static_cast<LPCSTR>(line->GetTypeName()), "Axial line");
    EXPECT_STREQ(static_cast<LPCSTR>(arc->GetTypeName()), "Axial arc");
}

TEST_F(CAxiLineTest, ValidityNeedsTwoEndsOfOneKind)
{
    auto good = MakeSegment(0, 1, 1.0, 2.0);
    EXPECT_TRUE(good->IsValid());
    CAxiLine startOnly(0, 0, 1);
    EXPECT_FALSE(startOnly.IsValid());
    delete startOnly.GetStart();
    std::unique_ptr<CAxiPointBase> real(CreateAxiPoint(0));
    std::unique_ptr<CAxiPointBase> angle(CreateAxiPoint(1));
    EXPECT_FALSE(PointHolder(real.get(), angle.get()).IsValid());
    EXPECT_FALSE(PointHolder(angle.get(), real.get()).IsValid());
    // The same object may serve as both ends: the check compares kinds and does not ask for
    // distinct points. The temporary holders free nothing, which lets the two points be reused
    // across these lines.
    EXPECT_TRUE(PointHolder(angle.get(), angle.get()).IsValid());
    EXPECT_FALSE(CAxiLine(0, 0, 0).IsValid());
}

TEST_F(CAxiLineTest, SplitAtHandsTheRestToANewSegment)
{
    SharedLine s(0, 2.0, 4.0);
    // The value is taken before the cut. Afterwards the first piece ends at 2.8 but is still read
    // over 0 to 10 until a knot is inserted at 4, so it would give a different value at z = 4.
    const double v = s.line.GetValueAt(4.0);
    std::unique_ptr<CAxiLine> n(s.line.SplitAt(4.0));
    std::unique_ptr<CAxiPointBase> mid(n->GetStart());  // a profile would take it into its knots
    EXPECT_DOUBLE_EQ(v, 2.8);
    EXPECT_EQ(n->GetKnotIndex(), 1);
    EXPECT_EQ(mid->GetKnotIndex(), 1);
    EXPECT_DOUBLE_EQ(mid->GetValue(), 2.8);
    // The old end point is handed over as the same object, and the new middle point joins the two
    // pieces. With shared points a later change to the middle value therefore reaches both.
    EXPECT_EQ(n->GetEnd(), s.second.get());
    EXPECT_EQ(s.line.GetEnd(), mid.get());
    EXPECT_FALSE(n->OwnsPoints());

    base->InsertKnot(1, 4.0);  // now the two pieces evaluate over [0, 4] and [4, 10]
    // Inserting at index 1 pushes the knot at 10 to index 2. The base does not renumber points, so
    // the old end has to be moved along by hand.
    s.second->SetKnotIndex(2);
    for (double z : {1.0, 3.0}) EXPECT_NEAR(s.line.GetValueAt(z), 2.0 + 0.2 * z, 1e-12);
    for (double z : {5.0, 9.0}) EXPECT_NEAR(n->GetValueAt(z), 2.0 + 0.2 * z, 1e-12);
}

TEST_F(CAxiLineTest, SplittingAnOwningSegmentKeepsEachPointWithOneOwner)
{
    auto s = MakeSegment(0, 0, 2.0, 4.0);
    std::unique_ptr<CAxiLine> n(s->SplitAt(4.0));
    EXPECT_TRUE(n->OwnsPoints());
    // Sharing the middle point would make two owners free it, so each piece gets its own point
    // with the value 2 + 0.2 * 4 = 2.8. From then on the two values can drift apart if just one is
    // edited.
    EXPECT_NE(n->GetStart(), s->GetEnd());
    EXPECT_DOUBLE_EQ(s->GetEndValue(), 2.8);
    EXPECT_DOUBLE_EQ(n->GetStartValue(), 2.8);
    EXPECT_DOUBLE_EQ(n->GetEndValue(), 4.0);
    EXPECT_EQ(n->GetEnd()->GetKnotIndex(), 2);
}

TEST_F(CAxiLineTest, AngleSegmentsCrossTheSeam)
{
    auto s = MakeSegment(0, 1, 3.0, -3.0);
    CMLine m(CMLine::kOwnedPoints);
    EXPECT_TRUE(s->ToMLine(m));
    EXPECT_EQ(m.GetStart()->x, 0.0);
    EXPECT_EQ(m.GetStart()->y, 3.0);
    EXPECT_EQ(m.GetEnd()->x, 10.0);
    // From 3 to -3 the direct step of -6 is longer than half a turn, so the end is raised by one
    // turn to about 3.283 and the line climbs by 0.283.
    EXPECT_NEAR(m.GetEnd()->y, 2 * kPi - 3.0, 1e-12);
    // The middle lies on the seam, where rounding may give either pi or -pi, so the sign is
    // dropped.
    EXPECT_NEAR(std::fabs(s->GetValueAt(5.0)), kPi, 1e-12);  // through the seam, not through 0

    auto back = MakeSegment(0, 1, -3.0, 3.0);
    back->ToMLine(m);
    // Running the other way, it is the start that is raised and not the end that is lowered, so
    // the line keeps to the same range above 3.
    EXPECT_NEAR(m.GetStart()->y, 2 * kPi - 3.0, 1e-12);
    EXPECT_EQ(m.GetEnd()->y, 3.0);

    auto real = MakeSegment(0, 0, 3.0, -3.0);  // real values are never unwrapped
    real->ToMLine(m);
    EXPECT_EQ(m.GetEnd()->y, -3.0);
    // The result tells whether the 2D line changed; the second call finds the same coordinates
    // already there.
    EXPECT_FALSE(real->ToMLine(m));

    // A parallel shift of an angle segment wraps each end by itself.
    EXPECT_EQ(s->PassThrough(5.0, -kPi / 2, false, false), 1);
    EXPECT_NEAR(s->GetValueAt(5.0), -kPi / 2, 1e-9);
    // The middle goes from pi to -pi / 2, which on the circle is a shift of +pi / 2. The start
    // becomes 3 + 1.571 = 4.571 and wraps to about -1.712, while the end becomes -1.429 and needs
    // no wrap.
    EXPECT_NEAR(s->GetStartValue(), 3.0 + kPi / 2 - 2 * kPi, 1e-9);
    EXPECT_NEAR(s->GetEndValue(), -3.0 + kPi / 2, 1e-9);
}

// Over knots 0 and 10 an angle segment across the seam is read the short way, as its 2D line
// runs: slope, extremes and crossings follow the unwrapped values; within one turn nothing moves.
TEST_F(CAxiLineTest, AngleSegmentQueriesFollowTheUnwrappedValues)
{
    const double up = 2 * kPi - 3.0;  // -3 taken one turn up
    struct Case {
        double a;
        double b;
        double slope;
        double min;
        double minZ;
        double max;
        double maxZ;
        bool crossesZero;
        double find;  // a value to look for
        int result;
        double z;
    };
    // The value looked for is also taken one turn up when the segment is: -3.1 becomes about
    // 3.183, which lies 0.183 / 0.283 of the way along, near z = 6.47. Zero lies between 3 and -3
    // as plain numbers but not on the short way, so it is not found. From -1 to 1 the step is
    // below half a turn and the values stay as stored.
    const Case cases[] = {
        {3.0, -3.0, (up - 3.0) / 10.0, 3.0, 0.0, up, 10.0, false, -3.1, 1, 10.0 * (2 * kPi - 3.1 - 3.0) / (up - 3.0)},
        {3.0, -3.0, (up - 3.0) / 10.0, 3.0, 0.0, up, 10.0, false, 3.1, 1, 10.0 * 0.1 / (up - 3.0)},
        {3.0, -3.0, (up - 3.0) / 10.0, 3.0, 0.0, up, 10.0, false, 0.0, 0, -1.0},
        {-3.0, 3.0, (3.0 - up) / 10.0, 3.0, 10.0, up, 0.0, false, -3.1, 1, 10.0 * (up - (2 * kPi - 3.1)) / (up - 3.0)},
        {-1.0, 1.0, 0.2, -1.0, 0.0, 1.0, 10.0, true, 0.0, 1, 5.0},
        {1.0, 3.0, 0.2, 1.0, 0.0, 3.0, 10.0, false, -3.0, 0, -1.0},
    };
    for (const Case& c : cases) {
        auto s = MakeSegment(0, 1, c.a, c.b);
        SCOPED_TRACE(testing::Message() << c.a << "->" << c.b << " find " << c.find);
        EXPECT_NEAR(s->GetSlopeAt(5.0), c.slope, 1e-12);
        double z = -1.0;
        EXPECT_NEAR(s->GetMinValue(&z), c.min, 1e-12);
        EXPECT_EQ(z, c.minZ);
        EXPECT_NEAR(s->GetMaxValue(&z), c.max, 1e-12);
        EXPECT_EQ(z, c.maxZ);
        EXPECT_EQ(s->CrossesZero(), c.crossesZero);
        z = -1.0;
        EXPECT_EQ(s->FindZAtValue(c.find, &z), c.result);
        EXPECT_NEAR(z, c.z, 1e-9);
        // The found position carries the value asked for, on the circle.
        if (c.result == 1) {
            // The value read back may differ from the one asked for by a full turn. Taking the
            // remainder to the nearest multiple of 2 pi compares them as angles.
            EXPECT_NEAR(std::remainder(s->GetValueAt(z) - c.find, 2 * kPi), 0.0, 1e-9);
        }
    }
}

TEST_F(CAxiLineTest, ClampZStepsOffTheNearerKnot)
{
    auto s = MakeSegment(0, 0, 0.0, 1.0);
    // The step is 1e-6 and its direction depends on how near the upper knot is. At 1.5e-6 below 10
    // it goes further down, but at 3e-6 below it already goes up, as it does from the middle and
    // from the lower knot.
    const struct {
        double z;
        double expected;
    } cases[] = {{10.0, 10.0 - 1e-6}, {10.0 - 1.5e-6, 10.0 - 2.5e-6}, {10.0 - 3e-6, 10.0 - 2e-6}, {0.0, 1e-6}, {5.0, 5.0 + 1e-6}};
    for (const auto& c : cases) EXPECT_NEAR(s->ClampZ(c.z), c.expected, 1e-12) << c.z;
}

TEST_F(CAxiLineTest, AssignSharesPointsOrCopiesValuesIntoOwnedOnes)
{
    SharedLine source(0, 1.0, 2.0);
    source.line.SetSelected(true);
    CAxiLine sharing;
    EXPECT_TRUE(sharing.Assign(&source.line));  // knot index -1 -> 0
    EXPECT_EQ(sharing.GetStart(), source.first.get());
    EXPECT_EQ(sharing.GetKnotIndex(), 0);
    EXPECT_TRUE(sharing.IsSelected());
    // A repeated assignment finds nothing to change and answers false, the same answer as for a
    // null source, so false alone does not mean failure.
    EXPECT_FALSE(sharing.Assign(&source.line));
    EXPECT_FALSE(sharing.Assign(nullptr));

    auto owning = MakeSegment(0, 0, 5.0, 6.0);
    // An owning segment keeps its own point objects and takes over just the values, since adopting
    // the source's points would leave them with two owners.
    owning->Assign(&source.line);
    EXPECT_NE(owning->GetStart(), source.first.get());
    EXPECT_EQ(owning->GetStartValue(), 1.0);
    EXPECT_EQ(owning->GetEndValue(), 2.0);

    C2DPoint other;
    EXPECT_FALSE(sharing.Assign(&other));
    // The qualified call reads the base class's version directly and bypasses the override; a
    // source of the wrong type must not leave a mark there.
    EXPECT_FALSE(sharing.CElem::IsModified());

    CAxiLine target;
    source.line.CopyTo(&target);
    EXPECT_EQ(target.GetEnd(), source.second.get());
    EXPECT_EQ(target.GetKnotIndex(), 0);
    CMLine m(CMLine::kOwnedPoints);
    // What CopyTo does depends on the target: another axial line gets the same points, while a 2D
    // line gets coordinates, with z as x and the value as y.
    source.line.CopyTo(&m);
    EXPECT_EQ(m.GetEnd()->x, 10.0);
    EXPECT_EQ(m.GetEnd()->y, 2.0);
}

TEST_F(CAxiLineTest, AssignEndsTakesValuesByMode)
{
    struct Case {
        int mode;
        double a;
        double b;
    };
    // The modes select ends as they do at construction: 1 the start, 2 the end, 3 and 4 both, and
    // 0 copies nothing and returns false.
    const Case cases[] = {{0, 5.0, 6.0}, {1, 1.0, 6.0}, {2, 5.0, 2.0}, {3, 1.0, 2.0}, {4, 1.0, 2.0}};
    auto source = MakeSegment(0, 0, 1.0, 2.0);
    for (const Case& c : cases) {
        auto s = MakeSegment(0, 0, 5.0, 6.0);
        EXPECT_EQ(s->AssignEnds(*source, c.mode), c.mode != 0) << c.mode;
        EXPECT_EQ(s->GetStartValue(), c.a);
        EXPECT_EQ(s->GetEndValue(), c.b);
    }
}
