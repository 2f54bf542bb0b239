/*
 * Checks straight and arc segments between two points: where a point lies, distances,
 * intersections, sampling, moving, splitting and extremes. The tests build their own segments and
 * share no state. Most get a line from MakeLine; the splitting tests use modes in which the
 * segment does not delete its points, so they free them by hand once the split has rearranged
 * them.
 */
#include <cmath>
#include <memory>

#include "AngularRanges.h"
#include "Elem2DTestSupport.h"
#include "NumericConstants.h"

using namespace elem2d_test;

TEST(CMLineTest, PositionCodes)
{
    auto seg = MakeLine(0, 0, 2, 0);
    struct Case {
        C2DPoint p;
        int code;
    };
    // Left and right are seen from start to end, so (1,1) lies left of a line running along +x.
    // The last point is 5e-11 past the end and still counts as the end.
    const Case cases[] = {
        {C2DPoint(1, 0), position::kInside},      {C2DPoint(0, 0), position::kAtStart},
        {C2DPoint(2, 0), position::kAtEnd},       {C2DPoint(-1, 0), position::kBeforeStart},
        {C2DPoint(3, 0), position::kBeyondEnd},   {C2DPoint(1, 1), position::kLeft},
        {C2DPoint(1, -1), position::kRight},      {C2DPoint(2 + 5e-11, 0), position::kAtEnd},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(seg->LocatePoint(c.p), c.code) << c.p.x << "," << c.p.y;
    }
}

// Without a direction every point used to come out "on" the segment.
TEST(CMLineTest, ZeroLengthSegmentHoldsOnlyItsOnePoint)
{
    auto seg = MakeLine(1, 1, 1, 1);
    EXPECT_EQ(seg->LocatePoint(C2DPoint(1, 1)), position::kAtStart);
    // The comparison leaves open which code a line without direction gives for a point away from
    // it.
    EXPECT_GE(seg->LocatePoint(C2DPoint(5, 3)), position::kBeforeStart);
    EXPECT_TRUE(seg->IsOnLine(C2DPoint(1, 1)));
    EXPECT_FALSE(seg->IsOnLine(C2DPoint(5, 3)));
    C2DPoint u;
    EXPECT_FALSE(seg->GetUnitDirection(u));
    EXPECT_FALSE(seg->GetDirection(0, &u));
    ExpectThrowsGeometry([&] { seg->FindPtToLineProjection(C2DPoint(0, 0), nullptr); },
                         "Attempted projection on a zero length line", "CMLine",
                         "FindPtToLineProjection(C2DPoint&,C2DPoint*)");
}

TEST(CMLineTest, DistancesToTheLineAndTheSegment)
{
    auto seg = MakeLine(0, 0, 2, 0);
    C2DPoint r;
    // With true the result is not the foot of the perpendicular: y holds 0.5, the foot's share of
    // the length (1 of 2), and x is -1. With false it is the foot itself, which may lie past the
    // end.
    EXPECT_DOUBLE_EQ(seg->Dist(C2DPoint(1, 5), &r, true), 5.0);
    ExpectPoint(r, -1.0, 0.5, 0);
    EXPECT_DOUBLE_EQ(seg->Dist(C2DPoint(4, 1), &r, false), 1.0);  // the infinite line
    ExpectPoint(r, 4, 0, 0);
    // The foot would be at x = 5, so the end (2,0) is used instead: 3 across and 4 up give 5.
    EXPECT_DOUBLE_EQ(seg->DistClamped(C2DPoint(5, 4), &r), 5.0);
    ExpectPoint(r, 2, 0, 0);
}

// The flag tells whether a later candidate beat the first. Between the parallels the ends are all
// 1 away, so the first pair, start to start, stays.
TEST(CMLineTest, DistanceBetweenParallelSegmentsKeepsTheFirstCandidate)
{
    auto a = MakeLine(0, 0, 2, 0);
    auto b = MakeLine(0, 1, 2, 1);
    bool replaced = true;
    C2DPoint onThis;
    C2DPoint onOther;
    EXPECT_DOUBLE_EQ(a->DistToElement(b.get(), &replaced, &onThis, &onOther), 1.0);
    EXPECT_FALSE(replaced);
    ExpectPoint(onThis, 0, 0, 0);
    ExpectPoint(onOther, 0, 1, 0);

    auto c = MakeLine(1, 3, 1, 0.5);  // its end is nearest to a
    EXPECT_DOUBLE_EQ(a->DistToElement(c.get(), &replaced, &onThis, &onOther), 0.5);
    EXPECT_TRUE(replaced);
    ExpectPoint(onThis, 1, 0, 0);
    ExpectPoint(onOther, 1, 0.5, 0);
}

TEST(CMLineTest, IntersectionOfLines)
{
    auto a = MakeLine(0, 0, 2, 0);
    C2DPoint p;
    auto crossing = MakeLine(1, -1, 1, 1);
    EXPECT_EQ(a->IntersectLine(*crossing, &p), 1);
    ExpectPoint(p, 1, 0);
    EXPECT_EQ(a->IntersectLine(*MakeLine(0, 1, 2, 1), &p), 0);
    EXPECT_EQ(a->IntersectLine(*MakeLine(0, 0, 5, 0), &p), CMLine::kSameLine);
    auto far = MakeLine(5, -1, 5, 1);
    EXPECT_EQ(a->IntersectLine(*far, &p), 1);
    // The receiver counts as a segment and the argument as an endless line: x = 5 misses a, which
    // ends at 2. The short line below would meet a at (1,0), outside its own length, so
    // IntersectLineSegment accepts it and IntersectSegments does not.
    EXPECT_EQ(a->IntersectLineSegment(*far, &p), 0);
    auto shortOne = MakeLine(1, 1, 1, 3);
    EXPECT_EQ(a->IntersectLineSegment(*shortOne, &p), 1);
    EXPECT_EQ(a->IntersectSegments(*shortOne, &p), 0);
}

TEST(CMLineTest, TessellationSamplesInteriorPoints)
{
    auto seg = MakeLine(0, 0, 1, 0);
    PointAndNormal* records = nullptr;
    int capacity = 0;
    // A length of 1 in steps of 0.25 has inner samples at 0.25, 0.5 and 0.75; the ends are left
    // out.
    ASSERT_EQ(seg->Tessellate(&records, 0.25, &capacity), 3);
    EXPECT_EQ(capacity, 6);
    for (int k = 0; k < 3; ++k) {
        EXPECT_DOUBLE_EQ(records[k].point[0], 0.25 * (k + 1));
        EXPECT_DOUBLE_EQ(records[k].normal[1], 1.0);
    }
    PointAndNormal* kept = records;
    EXPECT_EQ(seg->Tessellate(&records, 0.5, &capacity), 1);
    EXPECT_EQ(records, kept);  // the buffer is big enough
    EXPECT_EQ(seg->Tessellate(&records, 0.0, &capacity), -1);
    delete[] records;
}

// A joint shared by two segments must move once, so a point already marked modified stays where it
// is. The result tells whether at least one point moved.
TEST(CMLineTest, MovingPointsSkipsAJointAlreadyMoved)
{
    auto seg = MakeLine(0, 0, 2, 0);
    seg->GetStart()->SetXY(0, 1);  // moved through its neighbour
    EXPECT_TRUE(seg->MovePoints(C2DPoint(1, 1), true));
    ExpectPoint(*seg->GetStart(), 0, 1, 0);
    ExpectPoint(*seg->GetEnd(), 3, 1, 0);
    EXPECT_EQ(seg->GetEnd()->GetStateCount(), 1);
    EXPECT_TRUE(seg->IsModified());
    EXPECT_FALSE(seg->MovePoints(C2DPoint(1, 1), true));  // both are now moved
}

TEST(CMLineTest, MoveThroughIsAParallelMove)
{
    auto seg = MakeLine(0, 0, 2, 0);
    // (7,0) already lies on the endless line, so nothing moves. (7,2) is 2 away from it, and the
    // segment shifts by (0,2); the 7 has no effect.
    EXPECT_EQ(seg->MoveThrough(C2DPoint(7, 0), true), 0);
    EXPECT_EQ(seg->MoveThrough(C2DPoint(7, 2), true), 1);
    ExpectPoint(*seg->GetStart(), 0, 2, 0);
    ExpectPoint(*seg->GetEnd(), 2, 2, 0);
}

TEST(CMLineTest, SplitAtTheProjectionOfAPoint)
{
    CMLine first(3);
    first.SetStart(0, 0);
    first.SetEnd(4, 0);
    C2DPoint* oldEnd = first.GetEnd();
    CMLine second(0);
    EXPECT_DOUBLE_EQ(first.SplitAt(C2DPoint(1, 3), &second), 1.0);
    EXPECT_EQ(first.GetEnd(), second.GetStart());
    ExpectPoint(*second.GetStart(), 1, 0, 0);
    ExpectPoint(*second.GetEnd(), 4, 0, 0);
    EXPECT_DOUBLE_EQ(first.SplitAt(C2DPoint(9, 9), nullptr), 0.0);
    // Points made in mode 3 are not owned by the segment. The joint is shared by both pieces, so
    // it is deleted through one of them.
    delete first.GetStart();
    delete second.GetStart();
    delete second.GetEnd();
    delete oldEnd;
}

// Curvature 1 on a chord of 2 is a half circle about (1,0), so (1,-1) is its middle. The new piece
// takes over the old end object, and the arc ends at the new joint.
TEST(CMLineTest, SplitNewOfAnArcGivesAnArc)
{
    CMArc arc(3);
    arc.SetStart(0, 0);
    arc.SetEnd(2, 0);
    arc.curvature = 1;
    C2DPoint* end = arc.GetEnd();
    std::unique_ptr<CMLine> piece(arc.SplitNew(C2DPoint(1, -1)));
    ASSERT_NE(dynamic_cast<CMArc*>(piece.get()), nullptr);
    EXPECT_EQ(piece->GetEnd(), end);
    EXPECT_EQ(arc.GetEnd(), piece->GetStart());
    ExpectPoint(*arc.GetEnd(), 1, -1, 0);
    delete arc.GetStart();
    delete arc.GetEnd();
    delete end;
}

TEST(CMLineTest, OwnershipOfEndPointsByMode)
{
    struct Case {
        int mode;
        int pointMode;
        bool owns;
    };
    const Case cases[] = {{0, 0, false}, {1, 1, false}, {2, 2, false}, {3, 3, false}, {4, 3, true}};
    for (const Case& c : cases) {
        auto seg = std::make_unique<CMLine>(c.mode);
        EXPECT_EQ(seg->GetPointMode(), c.pointMode);
        EXPECT_EQ(seg->OwnsPoints(), c.owns);
        // Owned points go with their segment and must not be deleted here. A mode that leaves an
        // end null needs no extra test, as deleting null does nothing.
        if (!c.owns) {
            delete seg->GetStart();
            delete seg->GetEnd();
        }
    }
    std::unique_ptr<CMLine> arc(CMLine::Create(4, true));
    EXPECT_EQ(arc->GetElemType(), 4);
    EXPECT_STREQ(static_cast<LPCSTR>(MakeLine(0, 0, 1, 1)->GetTypeName()), "2D line");
}

TEST(CMLineTest, ExtremesPreferTheEndOnATie)
{
    auto seg = MakeLine(0, 5, 3, 5);
    double other = 0;
    EXPECT_EQ(seg->GetMax(0, &other), 3);
    EXPECT_EQ(seg->GetMin(0, &other), 0);
    EXPECT_EQ(seg->GetMax(1, &other), 5);
    EXPECT_EQ(other, 3);  // the tie went to the end point
    EXPECT_DOUBLE_EQ(MakeLine(0, 0, 2, 1)->GetValAt(1), 0.5);
}

TEST(CMLineTest, JointRangesOfTwoSegmentsAreFull)
{
    auto a = MakeLine(0, 0, 1, 0);
    auto b = MakeLine(1, 0, 1, 1);
    AngularRanges ranges;
    a->GetJointAngularRanges(b.get(), ranges);
    EXPECT_EQ(ranges.GetCount(), 1);
    EXPECT_TRUE(ranges.GetRange(0).IsFull());
    EXPECT_TRUE(ranges.GetRange(1).IsFull());
}
