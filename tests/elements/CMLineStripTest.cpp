// Building, checking and measuring 2D strips.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "NumericConstants.h"
#include "StripTestSupport.h"

using namespace strip_test;

namespace {

// Returns the six bounds as a vector so that two boxes can be compared with ==. The order is min
// and max x, min and max y, then the third axis, on which a strip with joints spans -1 to 1.
std::vector<double> Extent(CMLineStrip& strip)
{
    double box[6];
    strip.GetExtent(box);
    return std::vector<double>(box, box + 6);
}

}  // namespace

// An open strip of n segments has n + 1 joints, a closed one n, because its last segment ends at
// the first joint. Neighbours must hold the same point object, so the checks compare pointers and
// not coordinates.
TEST(CMLineStripTest, AddedSegmentsShareTheirJointsAndCloseAtTheFirst)
{
    struct Case {
        int segments;
        bool closed;
    };
    for (const Case c : {Case{1, false}, Case{3, false}, Case{3, true}, Case{4, true}}) {
        SCOPED_TRACE(c.segments * 10 + c.closed);
        std::vector<Pt> points(kSquare.begin(), kSquare.begin() + c.segments + (c.closed ? 0 : 1));
        if (c.segments == 1) points = {{0, 0}, {1, 0}};
        OwnedStrip s(points, {}, c.closed);
        EXPECT_EQ(s.strip.GetCount(), c.segments);
        EXPECT_EQ(s.strip.GetJoints().GetCount(), c.segments + (c.closed ? 0 : 1));
        for (int i = 0; i < c.segments; ++i) EXPECT_EQ(s.Segment(i)->GetStart(), s.Joint(i));
        for (int i = 0; i + 1 < c.segments; ++i) EXPECT_EQ(s.Segment(i)->GetEnd(), s.Segment(i + 1)->GetStart());
        EXPECT_EQ(s.strip.IsClosed(), c.closed);
        EXPECT_TRUE(s.strip.IsValid());
        EXPECT_EQ(s.strip.IsEndJoint(s.Joint(0)), !c.closed);
    }
}

// A null segment is ignored. A segment in mode 0 brings no points of its own, and as the strip has
// no joint to attach it to, one new joint becomes both its start and its end.
TEST(CMLineStripTest, SegmentWithoutPointsInAnEmptyStripGetsANewJoint)
{
    CMLineStrip strip;
    strip.AddSegment(nullptr);
    EXPECT_TRUE(strip.IsEmpty());
    auto segment = std::make_unique<CMLine>(0);
    strip.AddSegment(segment.get());
    ASSERT_EQ(strip.GetJoints().GetCount(), 1);
    EXPECT_EQ(segment->GetStart(), strip.GetJoints().GetHead());
    EXPECT_EQ(segment->GetEnd(), strip.GetJoints().GetHead());
    // Start and end are the same object, so a single delete frees it. RemoveAll then just empties
    // the lists.
    delete segment->GetStart();
    strip.RemoveAll();
}

// Two open segments give three joints, both starts and then the last end, taken by pointer from
// the segments.
TEST(CMLineStripTest, RebuildFillsAnEmptyJointListFromTheChainOnce)
{
    OwnedStrip s({{0, 0}, {1, 0}, {1, 1}}, {});
    s.strip.GetJoints().RemoveAll();
    ASSERT_TRUE(s.strip.RebuildJoints());
    ASSERT_EQ(s.strip.GetJoints().GetCount(), 3);
    EXPECT_EQ(s.Joint(0), s.Segment(0)->GetStart());
    EXPECT_EQ(s.Joint(1), s.Segment(1)->GetStart());
    EXPECT_EQ(s.Joint(2), s.Segment(1)->GetEnd());
    // A list that is not empty is kept as it stands, even when it is wrong.
    s.strip.GetJoints().RemoveTail();
    ASSERT_TRUE(s.strip.RebuildJointsChecked());
    EXPECT_EQ(s.strip.GetJoints().GetCount(), 2);
    // The owner deletes the points it finds in the joint list, so the end taken out above has to
    // go back or it would leak.
    s.strip.GetJoints().AddTail(s.Segment(1)->GetEnd());
}

// The first segment has no end, so the rebuild gives it the second one's start object. The joints
// are then the first start, the second start and the second end.
TEST(CMLineStripTest, RebuildGivesAMissingEndTheNextStart)
{
    CMLineStrip strip;
    auto first = std::make_unique<CMLine>(1);  // start only
    auto second = std::make_unique<CMLine>(3);
    strip.AddTail(first.get());
    strip.AddTail(second.get());
    ASSERT_TRUE(strip.RebuildJoints());
    EXPECT_EQ(first->GetEnd(), second->GetStart());
    EXPECT_EQ(strip.GetJoints().GetCount(), 3);
    EXPECT_TRUE(strip.IsValid());
    // The helper deletes the segments through the strip, so the unique_ptrs must give up their
    // pointers afterwards or they would delete them again.
    DeleteElements(strip);
    first.release();
    second.release();
}

// Curvature 1 means radius 1, so no arc can span the chord from (1,0) to (5,0). The rebuild then
// returns false and leaves the joint list empty instead of partly filled.
TEST(CMLineStripTest, RebuildStopsAtASegmentThatRefuses)
{
    OwnedStrip s({{0, 0}, {1, 0}, {5, 0}}, {0.0, 1.0});  // chord 4 > diameter 2
    EXPECT_FALSE(s.updated);
    s.strip.GetJoints().RemoveAll();
    EXPECT_FALSE(s.strip.RebuildJoints());
    EXPECT_TRUE(s.strip.GetJoints().IsEmpty());
    s.strip.GetJoints().RemoveAll();
    for (int i = 0; i < 2; ++i) s.strip.GetJoints().AddTail(s.Segment(i)->GetStart());
    s.strip.GetJoints().AddTail(s.Segment(1)->GetEnd());
}

TEST(CMLineStripTest, ExtentCoversSegmentsOrTheOnlyJoint)
{
    struct Case {
        std::vector<Pt> points;
        std::vector<double> k;
        std::vector<double> box;
    };
    const Case cases[] = {
        {{{0, 0}, {2, 0}, {2, 3}}, {}, {0, 2, 0, 3, -1, 1}},
        {{{-1, 0}, {1, 0}}, {1.0}, {-1, 1, -1, 0, -1, 1}},   // counter-clockwise half circle below
        {{{-1, 0}, {1, 0}}, {-1.0}, {-1, 1, 0, 1, -1, 1}},   // clockwise half circle above
        {{{0, 0}, {4, 0}}, {0.5}, {0, 4, -2, 0, -1, 1}},
    };
    for (const Case& c : cases) {
        OwnedStrip s(c.points, c.k);
        const std::vector<double> box = Extent(s.strip);
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(box[i], c.box[i], 1e-9) << i;
    }
    CMLineStrip empty;
    EXPECT_EQ(Extent(empty), (std::vector<double>{0, 1, 0, 1, 0, 1}));
    C2DPoint only(3, -4);
    empty.GetJoints().AddTail(&only);
    EXPECT_EQ(Extent(empty), (std::vector<double>{3, 3, -4, -4, -1, 1}));
    // The point lives on the stack and is destroyed before the strip, so the list has to drop it
    // first.
    empty.RemoveAll();
}

// The result is the list position of the segment whose start is no other segment's end. A closed
// strip has no such segment and gives its head position, an empty strip gives null.
TEST(CMLineStripTest, ChainStartFollowsTheConnectionsBackwards)
{
    OwnedStrip open({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {});
    EXPECT_EQ(open.strip.FindChainStart(), open.strip.GetHeadPosition());
    // The list rotated so that the chain's first segment stands last.
    CMLineStrip rotated;
    // The head is now segment 1, which starts where segment 0 ends. Nothing ends at the start of
    // segment 0, so its position, the last one, is expected.
    for (int i : {1, 2, 0}) rotated.AddTail(open.Segment(i));
    EXPECT_EQ(rotated.GetAt(rotated.FindChainStart()), open.Segment(0));
    OwnedStrip closed(kSquare, {}, true);
    EXPECT_EQ(closed.strip.FindChainStart(), closed.strip.GetHeadPosition());
    CMLineStrip empty;
    EXPECT_EQ(empty.FindChainStart(), nullptr);
    rotated.RemoveAll();
}

TEST(CMLineStripTest, StripCheck)
{
    enum class Change { none, swapJoints, extraJoint, dropJoint, dropTwoJoints, rotateList };
    struct Case {
        const char* name;
        bool closed;
        Change change;
        bool valid;
    };
    const Case cases[] = {
        {"open in chain order", false, Change::none, true},
        {"open, joints out of order", false, Change::swapJoints, false},
        {"closed", true, Change::none, true},
        {"closed with one joint too many", true, Change::extraJoint, false},
        {"open with the last joint missing", false, Change::dropJoint, false},
        {"joint count out of range", false, Change::dropTwoJoints, false},
        // Rotated, the list's first segment starts where its last ends: read as closed, so the
        // n + 1 joints of the open chain are one too many.
        {"open, list rotated", false, Change::rotateList, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnedStrip s(c.closed ? kSquare : std::vector<Pt>{{0, 0}, {1, 0}, {1, 1}}, {}, c.closed);
        CJointList& joints = s.strip.GetJoints();
        CObject* first = joints.GetHead();
        switch (c.change) {
        case Change::none: break;
        case Change::swapJoints: joints.SetAt(joints.GetHeadPosition(), joints.GetAt(joints.FindIndex(1))),
                                 joints.SetAt(joints.FindIndex(1), first); break;
        case Change::extraJoint: joints.AddTail(new C2DPoint(9, 9)); break;
        case Change::dropJoint: joints.RemoveTail(); break;
        case Change::dropTwoJoints: joints.RemoveTail(); joints.RemoveTail(); break;
        case Change::rotateList: s.strip.AddHead(s.strip.RemoveTail()); break;
        }
        EXPECT_EQ(s.strip.IsValid(), c.valid);
        // Put every point back in the list so that the owner deletes each once.
        if (c.change == Change::dropJoint || c.change == Change::dropTwoJoints) {
            // Emptying the list first keeps the remaining joints from being entered twice. The
            // cases that get here are open with two segments, so these three points are all there
            // are.
            joints.RemoveAll();
            joints.AddTail(s.Segment(0)->GetStart());
            joints.AddTail(s.Segment(0)->GetEnd());
            joints.AddTail(s.Segment(1)->GetEnd());
        }
    }
}

// Mode 1 creates a start point and leaves the end null, which the check must report as invalid. A
// strip with nothing in it counts as valid.
TEST(CMLineStripTest, IncompleteSegmentMakesTheStripInvalid)
{
    CMLineStrip strip;
    auto segment = std::make_unique<CMLine>(1);
    strip.AddTail(segment.get());
    strip.GetJoints().AddTail(segment->GetStart());
    EXPECT_FALSE(strip.IsValid());
    CMLineStrip empty;
    EXPECT_TRUE(empty.IsValid());
    delete segment->GetStart();
    strip.RemoveAll();
}

// The strip's answer comes from its elements, so moving one joint is enough. SetModified goes the
// other way and writes the flag to segments and joints alike.
TEST(CMLineStripTest, ModifiedWhenAnySegmentOrJointIs)
{
    OwnedStrip s({{0, 0}, {1, 0}, {1, 1}}, {0.0, 0.5});
    EXPECT_FALSE(s.strip.IsModified());
    s.Joint(2)->SetXY(1, 2);
    EXPECT_TRUE(s.strip.IsModified());
    s.strip.SetModified(false);
    EXPECT_FALSE(s.strip.IsModified());
    s.strip.SetModified(true);
    EXPECT_TRUE(s.Segment(0)->IsModified());
    EXPECT_TRUE(s.Joint(0)->IsModified());
}

TEST(CMLineStripTest, EndJoints)
{
    OwnedStrip open({{0, 0}, {1, 0}, {1, 1}}, {});
    EXPECT_TRUE(open.strip.IsEndJoint(open.Joint(0)));
    EXPECT_FALSE(open.strip.IsEndJoint(open.Joint(1)));
    EXPECT_TRUE(open.strip.IsEndJoint(open.Joint(2)));
    EXPECT_FALSE(open.strip.IsEndJoint(nullptr));
    OwnedStrip closed(kSquare, {}, true);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(closed.strip.IsEndJoint(closed.Joint(i)));
}

// The strip refers to its segments and joints without owning them. This segment owns its points,
// so a delete by RemoveAll or by the destructor would leave the last read in freed memory.
TEST(CMLineStripTest, RemoveAllAndDestructionLeaveTheElementsAlive)
{
    auto strip = std::make_unique<CMLineStrip>();
    auto segment = std::make_unique<CMLine>(CMLine::kOwnedPoints);
    segment->SetEnd(1, 0);
    strip->AddSegment(segment.get());
    strip->RemoveAll();
    EXPECT_TRUE(strip->IsEmpty());
    EXPECT_TRUE(strip->GetJoints().IsEmpty());
    strip->AddSegment(segment.get());
    strip.reset();
    EXPECT_EQ(segment->GetEnd()->x, 1.0);  // still readable: the strip deleted nothing
}

// Splitting a segment of a strip and entering the new segment and joint keeps the strip whole.
TEST(CMLineStripTest, SplitSegmentKeepsTheStripValid)
{
    struct Case {
        bool closed;
        int segment;
        Pt at;
    };
    const Case cases[] = {{false, 0, {0.5, 0}}, {false, 2, {0, 1.5}}, {true, 3, {0, 1}}, {true, 0, {1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.segment);
        OwnedStrip s(kSquare, {}, c.closed);
        const std::vector<double> before = Extent(s.strip);
        CMLine* split = s.Segment(c.segment);
        CMLine* added = split->SplitNew(C2DPoint(c.at.x, c.at.y));
        s.strip.InsertAfter(s.strip.Find(split), added);
        // SplitNew knows nothing of the strip, so both lists are updated here. Placing the joint
        // right behind the split segment's start also suits the closing segment of a square: after
        // joint 3 it becomes joint 4, the start of the new segment 4, which ends at joint 0.
        s.strip.GetJoints().InsertAfter(s.strip.GetJoints().Find(split->GetStart()), added->GetStart());
        EXPECT_TRUE(s.strip.IsValid());
        EXPECT_EQ(s.strip.IsClosed(), c.closed);
        EXPECT_EQ(split->GetEnd(), added->GetStart());
        // A straight segment is split at the projection of the point, so the outline does not
        // change and the boxes can be compared exactly.
        EXPECT_EQ(Extent(s.strip), before);
    }
}

// Every point of every segment's tessellation lies inside the strip's extent, and the samples
// of consecutive segments meet at their shared joint.
TEST(CMLineStripTest, TessellatedSegmentsStayInsideTheExtent)
{
    struct Case {
        std::vector<Pt> points;
        std::vector<double> k;
        bool closed;
    };
    const Case cases[] = {
        {kSquare, {}, true},
        {kSquare, {0.5, -0.5, 0.7}, false},
        {{{0, 0}, {2, 0}, {2, 2}}, {-0.6, 0.6}, true},
    };
    for (const Case& c : cases) {
        OwnedStrip s(c.points, c.k, c.closed);
        const std::vector<double> box = Extent(s.strip);
        // One buffer serves all segments of a strip: Tessellate allocates it, capacity carries its
        // size to the next call, and the test frees it after the loop.
        PointAndNormal* records = nullptr;
        int capacity = 0;
        for (int i = 0; i < s.strip.GetCount(); ++i) {
            const int n = s.Segment(i)->Tessellate(&records, 0.1, &capacity);
            ASSERT_GT(n, 0);
            for (int r = 0; r < n; ++r) {
                EXPECT_GE(records[r].point[0], box[0] - 1e-9);
                EXPECT_LE(records[r].point[0], box[1] + 1e-9);
                EXPECT_GE(records[r].point[1], box[2] - 1e-9);
                EXPECT_LE(records[r].point[1], box[3] + 1e-9);
                EXPECT_NEAR(std::hypot(records[r].normal[0], records[r].normal[1]), 1.0, 1e-9);
            }
            double end[2];
            // The samples are interior points, so the end is evaluated on its own at parameter 1.
            s.Segment(i)->GetPoint(1.0, end);
            const C2DPoint* joint = s.Segment(i)->GetEnd();
            EXPECT_NEAR(end[0], joint->x, 1e-9);
            EXPECT_NEAR(end[1], joint->y, 1e-9);
        }
        delete[] records;
    }
}
