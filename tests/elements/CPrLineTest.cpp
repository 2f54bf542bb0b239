// The straight outline segment: factory, points shared with neighbours, patches and their
// creases, consistency, splitting and its COM faces without strings.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ArchiveBytes.h"
#include "Box2D.h"
#include "C2DPoint.h"
#include "CLnArc.h"
#include "CMArc.h"
#include "NumericConstants.h"
#include "PrElemDescriptor.h"
#include "PrLineTestSupport.h"

using namespace prline_test;

namespace {

// The bool result of GetCrossection is dropped, so callers judge by the coordinates alone.
C2DPoint CrossPoint(CPrPoint& p, double z)
{
    C2DPoint out;
    p.GetCrossection(z, out, false);
    return out;
}

// A copy of point whose per-knot flag at knot is 0, as only a stored model can give: the record
// ends with the flags, one byte per knot.
HeldPoint PointWithCrease(CPrPoint& point, int knot)
{
    // Storing through the pointer writes the object as a whole, class included, which lets the
    // load below create a new point without naming its type.
    std::vector<BYTE> bytes = archive_bytes::Store([&](CArchive& ar) { ar << &point; });
    const int knots = point.GetKnotFlagCount();
    // The flags are the last knots bytes, so flag k sits at size - (knots - k). With three
    // intervals there are four knots, and knot 1 is the byte at size - 3, the second of the last
    // four. The knot must lie in 0 to knots - 1; a knot equal to the count would index one past
    // the end.
    bytes[bytes.size() - static_cast<std::size_t>(knots - knot)] = 0;
    CObject* loaded = nullptr;
    archive_bytes::Load(bytes, [&](CArchive& ar) { ar >> loaded; });
    HeldPoint copy(static_cast<CPrPoint*>(loaded));
    // The copy is put on the same axis as its model, so that a segment can join it to a neighbour
    // standing on that axis.
    copy->SetAxis(point.GetAxis());
    return copy;
}

}  // namespace

TEST(CPrLineTest, FactoryMakesTheClassAndPointsTheDescriptorAsks)
{
    auto axis = MakeAxis(2);
    struct Case {
        int arc;
        int pointMode;
        int kind;
        bool start;
        bool end;
    };
    // Point mode 1 asks for the start point, 2 for the end point, 3 for both and 0 for neither.
    // The kind goes to the points, not to the segment, and is varied independently of the arc
    // switch.
    const Case cases[] = {{0, 1, 0, true, false}, {1, 2, 1, false, true}, {1, 3, 0, true, true}, {0, 0, 1, false, false}};
    for (const Case& c : cases) {
        PrElemDescriptor d;
        d.m_arc = c.arc;
        d.m_pointMode = c.pointMode;
        d.m_kind = c.kind;
        d.m_startLevel = 1;
        d.m_axis = axis.get();
        HeldLine segment(CPrLine::CreatePrElement(d));
        // The holders take over the points made along with the segment, so the test lets go of
        // them itself; releasing a segment leaves its points alive.
        HeldPoint start(segment->GetStartPoint());
        HeldPoint end(segment->GetEndPoint());
        EXPECT_EQ(segment->IsArc(), c.arc != 0);
        EXPECT_EQ(segment->GetTypeName(), CString(c.arc != 0 ? "Arc Patch" : "Flat Patch"));
        EXPECT_EQ(segment->GetAxis(), axis.get());
        ASSERT_EQ(start != nullptr, c.start);
        ASSERT_EQ(end != nullptr, c.end);
        if (start) {
            EXPECT_EQ(start->GetMode(), c.kind);
            EXPECT_EQ(start->HasArcSegments(-1), 1);  // the start level
        }
        if (end) {
            EXPECT_EQ(end->GetAxis(), axis.get());
            // The start level of 1 must not leak into the end point, which stays without arc
            // segments in both profiles.
            EXPECT_EQ(end->HasArcSegments(-1), 0);
        }
    }
    // The plain constructor reads the same point modes as the descriptor and leaves the segment
    // with a single reference, held by its creator.
    for (const int mode : {0, 1, 2, 3}) {
        HeldLine segment(new CPrLine(mode));
        HeldPoint start(segment->GetStartPoint());
        HeldPoint end(segment->GetEndPoint());
        EXPECT_EQ(start != nullptr, mode == 1 || mode == 3) << mode;
        EXPECT_EQ(end != nullptr, mode == 2 || mode == 3) << mode;
        EXPECT_EQ(segment->GetRefCount(), 1);
    }
    EXPECT_STREQ(CPrLine::GetProfileElemClassName(1), "CPrArc");
    EXPECT_STREQ(CPrLine::GetProfileElemClassName(0), "CPrLine");
    // Of the three values tried, 1 alone names the arc; 2 falls back to the straight segment just
    // as 0 does.
    EXPECT_STREQ(CPrLine::GetProfileElemClassName(2), "CPrLine");
}

TEST(CPrLineTest, ReleasingASegmentLeavesItsSharedPointsAlive)
{
    auto axis = MakeAxis(2);
    HeldPoint a = MakePoint(axis.get(), 0.0, 0.0);
    HeldPoint b = MakePoint(axis.get(), 1.0, 0.0);
    HeldPoint c = MakePoint(axis.get(), 1.0, 1.0);
    // The holder gives up its pointer so that the test can drive the count down to zero itself.
    // Point b is shared with the second segment, which has to survive the deletion.
    auto* first = MakeSegment<CPrLine>(axis.get(), a.get(), b.get()).release();
    HeldLine second = MakeSegment<CPrLine>(axis.get(), b.get(), c.get());
    first->AddRef();
    // The count goes 1, 2 with AddRef, then 1 and 0; the first pointer must not be used after that
    // last call.
    EXPECT_EQ(first->Release(), 1u);
    EXPECT_EQ(first->Release(), 0u);  // deleted, with its patches
    EXPECT_EQ(a->GetRefCount(), 1);
    EXPECT_EQ(b->GetRefCount(), 1);
    EXPECT_DOUBLE_EQ(CrossPoint(*b, 5.0).x, 1.0);
    EXPECT_TRUE(second->IsConsistent(true));
    // The neighbour's patch must still start on the very curve object that b owns, not on one that
    // went away with the first segment.
    EXPECT_EQ(second->GetSurfaceElement(0)->GetStartCurve(), b->GetCurve(0));
}

TEST(CPrLineTest, UpdateHangsOnePatchPerIntervalBetweenThePointsCurves)
{
    auto axis = MakeAxis(3);
    HeldPoint a = MakePoint(axis.get(), 0.0, 0.0);
    HeldPoint b = MakePoint(axis.get(), 2.0, 0.0);
    HeldLine segment = MakeSegment<CPrLine>(axis.get(), a.get(), b.get());
    ASSERT_EQ(segment->GetSurfaceElementCount(), 3);
    for (int i = 0; i < 3; ++i) {
        CLnLine* patch = segment->GetSurfaceElement(i);
        ASSERT_NE(patch, nullptr);
        // Pointers are compared, not coordinates: patch i borrows curve i of both points, so a
        // point whose curves are rebuilt needs its segments updated as well.
        EXPECT_EQ(patch->GetStartCurve(), a->GetCurve(i));
        EXPECT_EQ(patch->GetEndCurve(), b->GetCurve(i));
        EXPECT_EQ(patch->GetAxis(), axis.get());
        EXPECT_EQ(dynamic_cast<CLnArc*>(patch), nullptr);
    }
    CLnLine* kept = segment->GetSurfaceElement(1);
    // Reversing swaps the two points and hangs the existing patches on the swapped curves. Patch 1
    // keeps its address while its start curve changes from a's curve 1 to b's curve 1.
    segment->Reverse();
    EXPECT_EQ(segment->GetSurfaceElement(1), kept);  // same count: the patches stay
    EXPECT_EQ(kept->GetStartCurve(), b->GetCurve(1));
    EXPECT_EQ(segment->GetStartPoint(), b.get());
}

TEST(CPrLineTest, AZeroKnotFlagOnEitherPointCreasesBothPatchesAtThatKnot)
{
    auto axis = MakeAxis(3);
    HeldPoint a = MakePoint(axis.get(), 0.0, 0.0);
    HeldPoint b = MakePoint(axis.get(), 2.0, 0.0);
    // Knot 1 is an inner knot, the end of interval 0 and the start of interval 1, so one zero flag
    // has to show on two patches.
    constexpr int knot = 1;
    for (const bool onStart : {true, false}) {
        // Just one of the two points carries the crease in a pass, which shows that a single zero
        // flag is enough whichever end it is on.
        HeldPoint creased = PointWithCrease(onStart ? *a : *b, knot);
        ASSERT_TRUE(creased->IsKnotFlagOff(knot));
        CPrLine segment;
        segment.SetStartPoint(onStart ? creased.get() : a.get());
        segment.SetEndPoint(onStart ? b.get() : creased.get());
        // The qualified call sets the segment's own axis and leaves the points' axes as they are.
        segment.CPrElem::SetAxis(axis.get());
        std::vector<CLnLine> patches(3);
        // The patches live in the vector and are filled one by one, so the flags are checked
        // without an Update of the segment.
        for (int i = 0; i < 3; ++i) segment.InitSurfaceElement(i, patches[static_cast<std::size_t>(i)]);
        EXPECT_FALSE(patches[0].IsStartFlagOff()) << onStart;
        EXPECT_TRUE(patches[0].IsEndFlagOff()) << onStart;  // interval i - 1: the s = 1 side
        EXPECT_TRUE(patches[1].IsStartFlagOff()) << onStart;  // interval i: the s = 0 side
        EXPECT_FALSE(patches[1].IsEndFlagOff()) << onStart;
        // Patch 2 spans knots 2 and 3 and does not touch knot 1, so neither of its sides may be
        // creased.
        EXPECT_FALSE(patches[2].IsStartFlagOff() || patches[2].IsEndFlagOff()) << onStart;
        EXPECT_EQ(patches[2].GetAxis(), axis.get());
        segment.SetStartPoint(nullptr);
        segment.SetEndPoint(nullptr);
    }
}

TEST(CPrLineTest, ConsistencyNeedsAxisPointsOverItAndNoStrayChange)
{
    auto axis = MakeAxis(2);
    auto other = MakeAxis(2);
    HeldPoint a = MakePoint(axis.get(), 0.0, 0.0);
    HeldPoint b = MakePoint(axis.get(), 1.0, 0.0);
    HeldLine segment = MakeSegment<CPrLine>(axis.get(), a.get(), b.get());
    EXPECT_TRUE(segment->IsValid());
    // The segment is marked by hand while both points are unchanged. Passing false skips the
    // comparison of change marks, passing true includes it, which is why the same state gives two
    // answers.
    segment->SetModified(true);
    EXPECT_TRUE(segment->IsConsistent(false));
    EXPECT_FALSE(segment->IsConsistent(true));  // modified although neither point is
    // Moving a marks that point as changed, and this now accounts for the mark the segment already
    // has.
    a->SetCoordinates(0.5, 0.0);
    EXPECT_TRUE(segment->IsConsistent(true));
    // Only the segment moves to the other axis. Having equal interval counts is not enough: the
    // points must stand on the same axis object.
    segment->CPrElem::SetAxis(other.get());
    EXPECT_FALSE(segment->IsConsistent(false));  // the points stand on another axis
    segment->CPrElem::SetAxis(nullptr);
    EXPECT_FALSE(segment->IsConsistent(false));
}

TEST(CPrLineTest, KindIsThePointsCommonKind)
{
    auto axis = MakeAxis(1);
    HeldPoint cartesian = MakePoint(axis.get(), 1.0, 0.0);
    HeldPoint polar = MakePoint(axis.get(), 1.0, 0.5, CPrPoint::kPolar);
    HeldPoint polar2 = MakePoint(axis.get(), 2.0, 0.5, CPrPoint::kPolar);
    EXPECT_EQ(MakeSegment<CPrLine>(axis.get(), polar.get(), polar2.get())->GetKind(), 1);
    // A mixed pair has no common kind and reads as 0, the same answer as a segment without points.
    EXPECT_EQ(MakeSegment<CPrLine>(axis.get(), cartesian.get(), polar.get())->GetKind(), 0);
    EXPECT_EQ(CPrLine().GetKind(), 0);
}

TEST(CPrLineTest, SplitAtPointStoresThePointInTheSegmentsKind)
{
    auto axis = MakeAxis(2);
    struct Case {
        int kind;
        double a0, b0, a1, b1;   // end points
        double first, second;    // the stored coordinates of the split point (0, 2)
    };
    // Both rows split at the Cartesian point (0, 2). In the first it is halfway from (-1, 1) to
    // (1, 3) and is stored as 0 and 2. In the second it lies at radius 2 and a quarter turn,
    // between the angles 0 and a quarter turn plus 0.5, and is stored as radius 2 and angle pi /
    // 2.
    const Case cases[] = {{CPrPoint::kCartesian, -1.0, 1.0, 1.0, 3.0, 0.0, 2.0},
                          {CPrPoint::kPolar, 2.0, 0.0, 2.0, num::kPi / 2 + 0.5, 2.0, std::atan2(2.0, 0.0)}};
    for (const Case& c : cases) {
        HeldPoint a = MakePoint(axis.get(), c.a0, c.b0, c.kind);
        HeldPoint b = MakePoint(axis.get(), c.a1, c.b1, c.kind);
        HeldLine segment = MakeSegment<CPrLine>(axis.get(), a.get(), b.get());
        // The original keeps the part from a to the new point, and the returned tail runs on from
        // there to b. The caller has to hold both the tail and the new point.
        HeldLine tail(segment->SplitAtPoint(C2DPoint(0.0, 2.0)));
        HeldPoint middle(tail->GetStartPoint());
        ASSERT_NE(middle, nullptr);
        EXPECT_EQ(middle->GetMode(), c.kind);
        EXPECT_EQ(middle->GetAxis(), axis.get());
        // Two intervals have three knots. The new point gets the same pair at every one of them,
        // so it runs parallel to the axis whatever the shape of its neighbours.
        for (int k = 0; k < 3; ++k) {
            EXPECT_DOUBLE_EQ(middle->GetProfile(0).GetKnotValue(k), c.first) << c.kind;
            EXPECT_DOUBLE_EQ(middle->GetProfile(1).GetKnotValue(k), c.second) << c.kind;
        }
        EXPECT_EQ(tail->GetEndPoint(), b.get());
        EXPECT_EQ(segment->GetEndPoint(), middle.get());
        EXPECT_TRUE(segment->IsModified());
        EXPECT_FALSE(tail->IsArc());
    }
}

TEST(CPrLineTest, PassThroughMovesTheStartPointOnlyWhenTheCrossStartChanged)
{
    auto axis = MakeAxis(2);
    HeldPoint a = MakePoint(axis.get(), 0.0, 0.0);
    HeldPoint b = MakePoint(axis.get(), 1.0, 0.0);
    HeldLine segment = MakeSegment<CPrLine>(axis.get(), a.get(), b.get());
    std::unique_ptr<CMLine> cross(segment->CreateCrossSection(5.0, CMLine::kOwnedPoints));
    // The cross line's tag is the segment's pick name, the way back from a picked line to the
    // segment it was cut from.
    EXPECT_EQ(cross->GetTag(), static_cast<int>(CElem::PickNameOf(segment.get())));
    cross->GetStart()->SetXY(0.0, 0.5);
    // The coordinates now differ but the mark is cleared. PassThrough goes by the mark, so it
    // returns 0 and leaves the segment alone until the mark is set again.
    cross->GetStart()->SetModified(false);
    EXPECT_EQ(segment->PassThrough(5.0, *cross), 0);
    EXPECT_FALSE(segment->IsModified());
    cross->GetStart()->SetModified(true);
    EXPECT_EQ(segment->PassThrough(5.0, *cross), 1);
    EXPECT_TRUE(segment->IsModified());
    EXPECT_DOUBLE_EQ(CrossPoint(*a, 5.0).y, 0.5);
    // The cross line's end was not marked, so b has to stay where it was.
    EXPECT_DOUBLE_EQ(CrossPoint(*b, 5.0).y, 0.0);
}

TEST(CPrLineTest, SplitAlongAnIsoCurveInsertsTheMiddlePointAndItsPatches)
{
    auto axis = MakeAxis(2);
    HeldPoint a = MakePoint(axis.get(), 0.0, 0.0);
    HeldPoint b = MakePoint(axis.get(), 2.0, 4.0);
    HeldLine segment = MakeSegment<CPrLine>(axis.get(), a.get(), b.get());
    // A quarter of the way from (0, 0) to (2, 4) is (0.5, 1). Both end points are constant along
    // the axis, so the middle point must show this pair at every height tried.
    HeldLine tail(segment->SplitAtCrossParam(0.25));
    ASSERT_NE(tail, nullptr);
    HeldPoint middle(tail->GetStartPoint());
    for (double z : {0.0, 5.0, 10.0}) {
        const C2DPoint p = CrossPoint(*middle, z);
        EXPECT_NEAR(p.x, 0.5, 1e-9) << z;
        EXPECT_NEAR(p.y, 1.0, 1e-9) << z;
    }
    EXPECT_EQ(segment->GetEndPoint(), middle.get());
    EXPECT_EQ(tail->GetEndPoint(), b.get());
    ASSERT_EQ(tail->GetSurfaceElementCount(), 2);
    // The split has to leave both halves ready for use: the tail's patches start on the middle
    // point's curves, and those of the shortened segment end on the same curves.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(tail->GetSurfaceElement(i)->GetStartCurve(), middle->GetCurve(i));
        EXPECT_EQ(tail->GetSurfaceElement(i)->GetEndCurve(), b->GetCurve(i));
        EXPECT_EQ(segment->GetSurfaceElement(i)->GetEndCurve(), middle->GetCurve(i));
    }
    EXPECT_TRUE(middle->IsModified());
    EXPECT_TRUE(segment->IsModified());
}

TEST(CPrLineTest, BoundingBoxIsThePointsUnionUnlessSamplingIsAsked)
{
    auto axis = MakeAxis(2);
    HeldPoint a = MakePoint(axis.get(), -1.0, 2.0);
    HeldPoint b = MakePoint(axis.get(), 3.0, -4.0);
    HeldLine segment = MakeSegment<CPrLine>(axis.get(), a.get(), b.get());
    Box2D box;
    // With true the call answers false, so a caller has to check the result before using the box.
    EXPECT_FALSE(segment->GetBoundingBox(box, true));
    ASSERT_TRUE(segment->GetBoundingBox(box, false));
    // Neither point is the lower corner: a gives the smallest u and the largest v, b the opposite,
    // and so the union has to compare each direction separately.
    EXPECT_DOUBLE_EQ(box.u.min, -1.0);
    EXPECT_DOUBLE_EQ(box.u.max, 3.0);
    EXPECT_DOUBLE_EQ(box.v.min, -4.0);
    EXPECT_DOUBLE_EQ(box.v.max, 2.0);
}

TEST(CPrLineTest, DetachedSegmentForgetsItsPointsAndRefusesEveryComCall)
{
    auto axis = MakeAxis(2);
    HeldPoint a = MakePoint(axis.get(), 0.0, 0.0);
    HeldPoint b = MakePoint(axis.get(), 1.0, 0.0);
    HeldLine segment = MakeSegment<CPrLine>(axis.get(), a.get(), b.get());
    void* face = nullptr;
    // The face takes a reference of its own, so the count is now 2: one for the holder and one for
    // comp.
    ASSERT_EQ(segment->QueryInterface(IID_IElementComp, &face), S_OK);
    auto* comp = static_cast<IElementComp*>(face);
    segment->Detach();
    EXPECT_EQ(segment->GetStartPoint(), nullptr);
    EXPECT_EQ(segment->GetEndPoint(), nullptr);
    EXPECT_EQ(segment->GetSurfaceElementCount(), 0);
    // The start value -1 shows below that a refused call leaves its output untouched.
    int n = -1;
    const char* text = nullptr;
    IStrip* strip = nullptr;
    void* other = nullptr;
    // This second query raises the count to 3 and hands out the same face again, so the extra
    // reference is released at once.
    EXPECT_EQ(segment->QueryInterface(IID_IElementComp, &other), S_OK);  // alive: the methods refuse
    EXPECT_EQ(other, static_cast<void*>(comp));
    comp->Release();
    EXPECT_EQ(segment->GetParamCount(&n), ERROR_INTERNAL_ERROR);
    EXPECT_EQ(n, -1);
    EXPECT_EQ(segment->GetElemClassName(&text), ERROR_INTERNAL_ERROR);
    EXPECT_EQ(comp->GetParamComponent(0, &strip), ERROR_INTERNAL_ERROR);
    EXPECT_EQ(comp->GetNamedParamComponent("Curvature", &strip), ERROR_INTERNAL_ERROR);
    // This gives back the first face reference, from 2 to 1, and leaves the holder's for the end
    // of the test.
    EXPECT_EQ(comp->Release(), 1u);  // counting still works, so the host can let go
    EXPECT_EQ(a->GetRefCount(), 1);
}

TEST(CPrLineTest, SplitAlongAnIsoCurveWithoutPatchesGivesNothingAndChangesNothing)
{
    auto axis = MakeAxis(2);
    HeldPoint a = MakePoint(axis.get(), 0.0, 0.0);
    HeldPoint b = MakePoint(axis.get(), 2.0, 4.0);
    CPrLine segment;  // never updated: no patch to follow
    segment.SetStartPoint(a.get());
    segment.SetEndPoint(b.get());
    segment.SetAxis(axis.get());
    // The refusal has to come before the end point is replaced, since a null result gives the
    // caller no tail to hold the cut-off part.
    EXPECT_EQ(segment.SplitAtCrossParam(0.5), nullptr);
    EXPECT_EQ(segment.GetEndPoint(), b.get());
    EXPECT_FALSE(segment.IsModified());
}

TEST(CPrLineTest, KnotMarksAreReadOnTheSideAsked)
{
    auto axis = MakeAxis(3);
    struct Case {
        bool onStart;   // which point carries the mark
        bool joint;     // a knot point's mark, else an interval's
        int knot;       // asked
        int side;
        bool expected;
    };
    // The mark is on element 1 of the profile. For a knot point's mark the number asked is an
    // interval: its start side is knot i and its end side knot i + 1, so knot 1 is found as the
    // start of interval 1 or the end of interval 0. An interval's mark is looked up on the curve
    // of the point named by the side, so a mark on the start point does not show on the end curve.
    const Case cases[] = {
        {true, true, 1, CLnLine::kSideStart, true},     {false, true, 0, CLnLine::kSideEnd, true},
        {true, true, 0, CLnLine::kSideStart, false},    {true, true, 1, CLnLine::kSideEnd, false},
        {true, false, 1, CLnLine::kSideStartCurve, true}, {true, false, 1, CLnLine::kSideEndCurve, false},
        {false, false, 1, CLnLine::kSideEndCurve, true}, {false, false, 1, CLnLine::kSideStartCurve, false},
    };
    for (const Case& c : cases) {
        HeldPoint a = MakePoint(axis.get(), 0.0, 0.0);
        HeldPoint b = MakePoint(axis.get(), 1.0, 0.0);
        HeldLine segment = MakeSegment<CPrLine>(axis.get(), a.get(), b.get());
        // Marking the second coordinate alone is enough; the first profile stays unmarked.
        CProfile& marked = (c.onStart ? a : b)->GetProfile(1);
        CElem* mark = c.joint ? static_cast<CElem*>(marked.GetKnotPoint(1)) : marked.GetSegment(1);
        mark->SetModified(true);
        EXPECT_EQ(segment->IsKnotModified(c.knot, c.side), c.expected) << c.knot << " side " << c.side;
    }
}

TEST(CPrLineTest, DeepChangeTrackingTakesThePointsChanges)
{
    auto axis = MakeAxis(2);
    HeldPoint a = MakePoint(axis.get(), 0.0, 0.0);
    HeldPoint b = MakePoint(axis.get(), 1.0, 0.0);
    HeldLine segment = MakeSegment<CPrLine>(axis.get(), a.get(), b.get());
    // The value is changed through the profile, not through the point. The two calls with false do
    // not notice it; RefreshModified fetches it from the points, and after that the segment's own
    // mark carries it.
    b->GetProfile(0).SetConstant(2.0);
    EXPECT_FALSE(segment->IsModifiedDeep(false));
    EXPECT_FALSE(segment->UpdateModified(false));
    EXPECT_TRUE(segment->RefreshModified());
    EXPECT_TRUE(segment->IsModifiedDeep(false));
    segment->ClearModified();
    EXPECT_FALSE(segment->IsModified());
}
