// The axial arc over knots 0 and 10, answered by the shared 2D arc: values, slopes, extremes,
// zeros, bending through points, curvature limits, angle arcs and failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "AxialTestSupport.h"
#include "CGeometryException.h"
#include "CMArc.h"
#include "DoubleArray.h"
#include "NumericConstants.h"

using axial_test::AxialFixture;
using axial_test::MakeArc;
using num::kPi;

namespace {
// Adds nothing to the shared fixture but a suite name. The base with knots 0 and 10 is therefore
// current before an arc is made, and the context status starts at zero.
class CAxiArcTest : public AxialFixture {};
}  // namespace

// Chord 10 and curvature 0.2 mean radius 5, exactly a half circle about (5, 0). Positive curvature
// bulges below the chord, so the value is -sqrt(25 - (z - 5)^2) and the slope is (z - 5) over that
// root: at z = 1 the root is 3, giving -3 and -4/3.
TEST_F(CAxiArcTest, HalfCircleBelowTheChord)
{
    auto arc = MakeArc(0.0, 0.0, 0.2);
    struct Case {
        double z;
        double value;
        double slope;
    };
    const Case cases[] = {{5.0, -5.0, 0.0}, {1.0, -3.0, -4.0 / 3.0}, {9.0, -3.0, 4.0 / 3.0}, {2.0, -4.0, -0.75}};
    for (const Case& c : cases) {
        EXPECT_NEAR(arc->GetValueAt(c.z), c.value, 1e-9) << c.z;
        EXPECT_NEAR(arc->GetSlopeAt(c.z), c.slope, 1e-9) << c.z;
    }
    // The circle itself would be about -2.2e-5 here, because it is vertical at its ends; the exact
    // 0 shows that the point value is used.
    EXPECT_EQ(arc->GetValueAt(5e-11), 0.0);  // at the ends the point values answer
    double z = 0.0;
    EXPECT_NEAR(arc->GetMinValue(&z), -5.0, 1e-12);
    EXPECT_NEAR(z, 5.0, 1e-12);
    // The maximum is reached at both ends, so its position is not checked.
    EXPECT_NEAR(arc->GetMaxValue(&z), 0.0, 1e-12);
    EXPECT_NEAR(arc->GetValueAtParam(0.5), -5.0, 1e-9);
    EXPECT_TRUE(arc->IsGeometryValid());
    EXPECT_TRUE(arc->IsValid());
    // Touching zero at the ends is enough to count as crossing it.
    EXPECT_TRUE(arc->CrossesZero());
}

TEST_F(CAxiArcTest, PositionsOfAValueAreOrderedFromTheIntervalStart)
{
    struct Case {
        double a;
        double b;
        double k;
        double value;
        int count;
        double z0;
        double z1;
    };
    // The first three rows are half circles of radius 5: -3 is met at 5 ± 4, -6 lies below the
    // lowest value, and negative curvature bulges upwards. In the last row the circle reaches -3
    // at about z = 7.4 and z = -4.8, and the second position is outside the interval. That row is
    // verified by evaluating the arc at the position found, so its z0 and z1 are unused.
    const Case cases[] = {
        {0.0, 0.0, 0.2, -3.0, 2, 1.0, 9.0},
        {0.0, 0.0, 0.2, -6.0, 0, 0.0, 0.0},
        {0.0, 0.0, -0.2, 4.0, 2, 2.0, 8.0},
        {-5.0, 0.0, 0.1, -3.0, 1, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        auto arc = MakeArc(c.a, c.b, c.k);
        double z[2] = {-1.0, -1.0};
        ASSERT_EQ(arc->FindZAtValue(c.value, z), c.count) << c.value;
        if (c.count == 2) {
            EXPECT_NEAR(z[0], c.z0, 1e-9);
            EXPECT_NEAR(z[1], c.z1, 1e-9);
        }
        if (c.count == 1) EXPECT_NEAR(arc->GetValueAt(z[0]), c.value, 1e-9);
    }
    auto above = MakeArc(1.0, 2.0, -0.05);
    EXPECT_FALSE(above->CrossesZero());
}

// At mid-chord a half circle reaches 5. A target of 7 is thus refused with -1 and status 2, or,
// when the half circle is allowed, answered by bending to the limit of -0.2. A result of 1 means
// the curvature changed, and 0 that the arc already passed through the point.
TEST_F(CAxiArcTest, PassThroughPointBendsWithinAHalfCircle)
{
    struct Case {
        double k;
        double value;
        bool halfCircle;
        int result;
        double kAfter;
        int status;
    };
    const Case cases[] = {
        {0.2, 7.0, false, -1, 0.2, 2},
        {0.2, 7.0, true, 1, -0.2, 0},
        {0.0, -3.0, false, 1, 6.0 / 34.0, 0},  // radius 34/6 through (0,0), (5,-3), (10,0)
        {0.2, -5.0, false, 0, 0.2, 0},
    };
    for (const Case& c : cases) {
        // The refused row leaves status 2 behind, which would spoil the check of the next row.
        g_modelContext.status = 0;
        auto arc = MakeArc(0.0, 0.0, c.k);
        EXPECT_EQ(arc->PassThroughPoint(5.0, c.value, true, c.halfCircle), c.result) << c.value << " " << c.halfCircle;
        EXPECT_NEAR(arc->GetCurvature(), c.kAfter, 1e-9);
        EXPECT_EQ(g_modelContext.status, c.status);
        // The third argument asks for the old curvature to be saved, which happens only if it is
        // really replaced.
        EXPECT_EQ(arc->GetStateCount(), c.result == 1 ? 1 : 0);
        // A half circle is as far as the arc goes: it passes through the point only when it can.
        const double reached = c.halfCircle ? std::min(c.value, 5.0) : c.value;
        if (c.result == 1) EXPECT_NEAR(arc->GetValueAt(5.0), reached, 1e-9);
    }
    auto arc = MakeArc(0.0, 0.0, 0.0);
    // A target of 8 is beyond the half circle, so fitting stops at curvature -0.2 and still
    // reports a change.
    EXPECT_EQ(arc->FitThroughPoint(5.0, 8.0, false), 1);
    EXPECT_NEAR(arc->GetCurvature(), -0.2, 1e-12);
    EXPECT_EQ(arc->SetValueAt(5.0, -2.0, false), 1);
    EXPECT_NEAR(arc->GetValueAt(5.0), -2.0, 1e-9);
    EXPECT_EQ(arc->SetValueAt(10.0, 1.0, false), 1);  // at an end: the end point only
    EXPECT_EQ(arc->GetEndValue(), 1.0);
}

TEST_F(CAxiArcTest, AngleArcsBendTheShortWay)
{
    auto arc = MakeArc(-1.4, -1.4, 0.0, 1);
    // Point kind 1 holds angles, where 3pi/2 and -pi/2 are the same direction. From ends at -1.4
    // the near one is -pi/2, about 0.17 away, so the arc bends down slightly rather than up by
    // nearly a full turn.
    EXPECT_EQ(arc->PassThrough(5.0, 3 * kPi / 2, false, false), 1);
    EXPECT_NEAR(arc->GetValueAt(5.0), -kPi / 2, 1e-9);

    // From 3 to -3 the short way crosses pi. The end is raised by a full turn to about 3.283
    // before the 2D arc is built; otherwise the arc would sweep back through 0.
    auto seam = MakeArc(3.0, -3.0, 0.0, 1);
    CMArc& shared = CAxiArc::GetSharedArc();
    EXPECT_TRUE(seam->ToMArc(shared, true));
    EXPECT_EQ(shared.GetStart()->y, 3.0);
    EXPECT_NEAR(shared.GetEnd()->y, 2 * kPi - 3.0, 1e-12);
    // The middle is pi, which may equally be reported as -pi, hence the absolute value.
    EXPECT_NEAR(std::fabs(seam->GetValueAtParam(0.5)), kPi, 1e-9);
    auto near = MakeArc(1.0, 2.0, 0.0, 1);
    EXPECT_FALSE(near->ToMArc(shared, true));
}

TEST_F(CAxiArcTest, AnArcThatCannotBeBuiltSetsTheGeometryStatus)
{
    auto arc = MakeArc(0.0, 0.0, 1.0);  // chord 10, diameter 2
    try {
        arc->ToMArc(CAxiArc::GetSharedArc(), true);
        // A non-fatal failure lets the checks after the try block run as well.
        ADD_FAILURE() << "no exception";
    } catch (const CGeometryException& e) {
        EXPECT_EQ(e.GetCode(), 1);
        EXPECT_STREQ(e.GetMessage(), "Invalid axi arc ");
        EXPECT_STREQ(static_cast<LPCSTR>(e.m_className), "CAxiArc");
        EXPECT_STREQ(static_cast<LPCSTR>(e.m_methodName), "ToMArc");
        EXPECT_STREQ(static_cast<LPCSTR>(e.m_note), "Invalid geometry");
    }
    // LoadSharedArc makes the same attempt but turns the exception into -1 and notes it in the
    // context, so callers must look at the result before using the shared arc.
    EXPECT_EQ(arc->LoadSharedArc(true), -1);
    EXPECT_EQ(g_modelContext.status, 2);
    EXPECT_EQ(g_modelContext.exceptionCaught, 1);
    EXPECT_FALSE(arc->IsGeometryValid());
    EXPECT_FALSE(arc->IsValid());
    // The target is within reach, since radius 13 would do, yet the call fails while the present
    // curvature cannot be built.
    EXPECT_EQ(arc->PassThroughPoint(5.0, -1.0, false, false), -1);

    CAxiArc bare;  // no points: nothing to build, never a null dereference
    EXPECT_EQ(bare.LoadSharedArc(false), -1);
    EXPECT_FALSE(bare.MakeValid());
}

// An arc must have one value per z. At 45 degrees the tangent at an end turns vertical once half
// the sweep reaches 45 degrees, so the sweep limit is pi/2 and the curvature limit is 2 sin(pi/4)
// / 14.142 = 0.1. A level chord allows the full half circle, so -0.2 stays as it is.
TEST_F(CAxiArcTest, CurvatureIsLimitedToASingleValuedArc)
{
    struct Case {
        double a;
        double b;
        double k;
        int limitResult;
        double kAfter;
    };
    const Case cases[] = {
        {0.0, 10.0, 0.14, 1, 0.1},  // chord at 45 degrees: sweep at most pi/2
        {0.0, 10.0, 0.05, 0, 0.05},
        {0.0, 0.0, -0.2, 0, -0.2},
    };
    for (const Case& c : cases) {
        auto arc = MakeArc(c.a, c.b, c.k);
        EXPECT_EQ(arc->LimitCurvature(), c.limitResult) << c.k;
        EXPECT_NEAR(arc->GetCurvature(), c.kAfter, 1e-12);
        EXPECT_TRUE(arc->IsGeometryValid());
    }
    // Radius 2 cannot span a chord of 10. The largest curvature that can is 2 / 10 = 0.2.
    auto tooBent = MakeArc(0.0, 0.0, 0.5);
    EXPECT_TRUE(tooBent->MakeValid());  // clamped to the half circle
    EXPECT_NEAR(tooBent->GetCurvature(), 0.2, 1e-12);
    EXPECT_TRUE(tooBent->IsModified());
    auto fine = MakeArc(0.0, 0.0, 0.1);
    EXPECT_FALSE(fine->MakeValid());
}

TEST_F(CAxiArcTest, MovingAnEndKeepsTheSweepWithinTheLimit)
{
    auto arc = MakeArc(0.0, 0.0, 0.1);
    // Half the sweep has sine 0.1 * 10 / 2 = 0.5. Moving the end keeps this sweep rather than the
    // curvature, so the longer chord sqrt(100 + 16) gives a flatter arc of about 0.093.
    const double sweep = 2 * std::asin(0.5);
    EXPECT_EQ(arc->SetEndValue(false, 4.0, true), 1);
    EXPECT_EQ(arc->GetEndValue(), 4.0);
    const double chord = std::sqrt(116.0);
    EXPECT_NEAR(arc->GetCurvature(), 2 * std::sin(sweep / 2) / chord, 1e-9);

    auto half = MakeArc(0.0, 0.0, 0.2);
    EXPECT_EQ(half->SetEndValue(false, 10.0, false), 1);
    EXPECT_NEAR(half->GetCurvature(), 0.1, 1e-9);  // pi would fold over z: pi/2 at 45 degrees
    EXPECT_TRUE(half->IsGeometryValid());
}

TEST_F(CAxiArcTest, CurvatureEditsAndTheirStateStack)
{
    auto arc = MakeArc(0.0, 0.0, 0.1);
    // A change of 5e-11 is within the tolerance, so it neither counts as an edit nor uses up a
    // state.
    EXPECT_FALSE(arc->SetCurvature(0.1 + 5e-11));
    EXPECT_EQ(arc->GetStateCount(), 0);
    EXPECT_TRUE(arc->SetCurvature(0.15));
    EXPECT_TRUE(arc->ReverseCurvature());
    EXPECT_EQ(arc->GetCurvature(), -0.15);
    CMArc other(CMLine::kOwnedPoints);
    other.curvature = 0.05;
    EXPECT_TRUE(arc->TakeCurvature(&other));
    // The second call finds the curvature already equal, and a straight line below has none to
    // give; neither adds a state. The two recorded states are 0.1 and -0.15.
    EXPECT_FALSE(arc->TakeCurvature(&other));
    CMLine straight(CMLine::kOwnedPoints);
    EXPECT_FALSE(arc->TakeCurvature(&straight));
    EXPECT_EQ(arc->GetStateCount(), 2);
    arc->PopState();
    EXPECT_EQ(arc->GetCurvature(), -0.15);  // the reversal itself records nothing
    arc->PopState();
    EXPECT_EQ(arc->GetCurvature(), 0.1);
    // The stack is empty by now, and popping it again leaves the curvature alone.
    arc->PopState();
    EXPECT_EQ(arc->GetCurvature(), 0.1);

    arc->SetModified(false);
    arc->SetCurvature(0.12);
    arc->RevertChanges(true);
    EXPECT_EQ(arc->GetCurvature(), 0.1);
    CAxiArc flat;
    EXPECT_FALSE(flat.ReverseCurvature());
}

TEST_F(CAxiArcTest, SplitPiecesFollowTheSameCircle)
{
    auto arc = MakeArc(0.0, 0.0, 0.2);
    // The new piece belongs to the caller, while the original keeps the first part and now ends at
    // the split point.
    std::unique_ptr<CAxiLine> n(arc->SplitAt(5.0));
    ASSERT_TRUE(n->IsArc());
    EXPECT_EQ(n->GetCurvature(), 0.2);
    EXPECT_NEAR(arc->GetEndValue(), -5.0, 1e-9);
    // The knot must be inserted before evaluating: until then interval 0 still runs from 0 to 10,
    // which no longer matches the shortened arc.
    base->InsertKnot(1, 5.0);
    EXPECT_NEAR(arc->GetValueAt(1.0), -3.0, 1e-9);
    EXPECT_NEAR(n->GetValueAt(9.0), -3.0, 1e-9);
}

TEST_F(CAxiArcTest, TessellationSamplesAxialPositions)
{
    auto arc = MakeArc(0.0, 0.0, 0.2);
    DoubleArray zs;
    ASSERT_TRUE(arc->Tessellate(1.0, zs));
    ASSERT_EQ(zs.GetSize(), 17);  // length 5 pi: 15 steps of at least 1, both ends
    EXPECT_NEAR(zs[0], 0.0, 1e-12);
    EXPECT_NEAR(zs[16], 10.0, 1e-12);
    auto line = axial_test::MakeSegment(0, 0, 0.0, 1.0);
    // A straight segment declines, having no bend to sample.
    EXPECT_FALSE(line->Tessellate(1.0, zs));
}

TEST_F(CAxiArcTest, ToMLineCarriesTheCurvatureIntoA2DArc)
{
    auto arc = MakeArc(1.0, 2.0, 0.05);
    CMArc m(CMLine::kOwnedPoints);
    // The flag is raised first so that the check below proves the new curvature cleared it. The
    // qualified call reads the base class's answer without going through an override.
    m.SetGeometryValid(true);
    EXPECT_TRUE(arc->ToMLine(m));
    EXPECT_EQ(m.curvature, 0.05);
    EXPECT_FALSE(m.CElem::IsGeometryValid());
    // Nothing differs the second time, so no change is reported.
    EXPECT_FALSE(arc->ToMLine(m));

    CAxiArc copy;
    arc->CopyTo(&copy);
    EXPECT_EQ(copy.GetCurvature(), 0.05);
    // The copy refers to the same point objects instead of duplicating them. The arc that owns
    // them is declared earlier and so outlives the copy.
    EXPECT_EQ(copy.GetStart(), arc->GetStart());
    CAxiArc assigned;
    EXPECT_TRUE(assigned.Assign(arc.get()));
    EXPECT_EQ(assigned.GetCurvature(), 0.05);
    EXPECT_TRUE(assigned.CElem::IsModified());
    CAxiArc ends;
    // Taking over the ends brings the curvature along too.
    EXPECT_TRUE(ends.AssignEnds(*arc, 0));
    EXPECT_EQ(ends.GetCurvature(), 0.05);
    EXPECT_EQ(ends.GetKnotIndex(), 0);
}
