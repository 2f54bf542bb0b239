// The profile strip's chain: building, removing segments and joints, closing, reversing,
// reordering, splitting along the axis, and what it passes on to its elements.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "AngleArc.h"
#include "Box2D.h"
#include "C2DPoint.h"
#include "CLnLine.h"
#include "CMArc.h"
#include "ModelContext.h"
#include "NumericConstants.h"
#include "PrStripTestSupport.h"
#include "SMat.h"

using namespace pr_strip_test;

namespace {

// Open, these points give two segments and closed three. Tests read joint 1 by its x of 2 and
// joint 2 by its y of 2.
const std::vector<Pt> kTriangle = {{0, 0}, {2, 0}, {1, 2}};

// Returns the cross-section point by value, so that a test can read a single coordinate within an
// expression.
C2DPoint CrossAt(CPrPoint* p, double z)
{
    C2DPoint out;
    p->GetCrossection(z, out, false);
    return out;
}

// Holds an element as a host would, so that its removal from the strip can be watched.
template <class Element>
struct HostReference {
    // The reference taken here is given back in the destructor. Until then the element can be
    // inspected after the strip has let it go, and a count of 1 means that the host's reference is
    // the last one.
    explicit HostReference(Element* e) : element(e) { element->AddRef(); }
    ~HostReference() { element->Release(); }
    // A copy would call Release a second time for a single AddRef, so copying is ruled out.
    HostReference(const HostReference&) = delete;
    HostReference& operator=(const HostReference&) = delete;
    Element* element;
};

}  // namespace

// ---- building ----

TEST(CPrStripTest, AddSegmentSharesJointsAndClosesOnTheFirst)
{
    // Four points give three segments when open. Closing adds a fourth segment that ends at joint
    // 0 itself, so the joint count stays at 4 instead of growing to 5.
    StripFixture open(kSquare, false);
    EXPECT_EQ(open.strip->GetSegmentCount(), 3);
    EXPECT_EQ(open.strip->GetJointCount(), 4);
    EXPECT_FALSE(open.strip->IsClosed());
    EXPECT_TRUE(open.strip->IsChainValid());

    StripFixture closed(kSquare, true);
    EXPECT_EQ(closed.strip->GetSegmentCount(), 4);
    EXPECT_EQ(closed.strip->GetJointCount(), 4);
    EXPECT_TRUE(closed.strip->IsClosed());
    EXPECT_EQ(closed.Segment(3)->GetEndPoint(), closed.Joint(0));
    EXPECT_TRUE(closed.strip->IsChainValid());
    EXPECT_EQ(closed.strip->GetAxis(), closed.axis.get());
}

TEST(CPrStripTest, SegmentWithoutStartTakesTheLastJoint)
{
    StripFixture f({{0, 0}, {1, 0}}, false);
    // Only the end point is set. AddSegment fills in the missing start with the last joint, the
    // one at (1, 0), so just one new joint is listed and the count goes from 2 to 3.
    auto* next = new CPrLine;
    next->SetEndPoint(NewPoint(f.axis.get(), {1, 1}));
    f.strip->AddSegment(next);
    EXPECT_EQ(next->GetStartPoint(), f.Joint(1));
    EXPECT_EQ(f.strip->GetJointCount(), 3);
    EXPECT_EQ(f.strip->GetLastJoint(), next->GetEndPoint());
}

TEST(CPrStripTest, ConsistencyFollowsTheChainOrder)
{
    StripFixture f(kSquare, false);
    CJointList& joints = f.strip->GetJoints();
    // Moving the head to the tail turns the joint list into 1, 2, 3, 0 while the segments still
    // run 0, 1, 2. The chain check compares the two lists, and Reorder brings the joints back into
    // the order in which the segments meet them.
    CObject* first = joints.RemoveHead();
    joints.AddTail(first);  // same joints, wrong order
    EXPECT_FALSE(f.strip->IsChainValid());
    f.strip->Reorder();
    EXPECT_TRUE(f.strip->IsChainValid());
    EXPECT_EQ(f.strip->GetFirstJoint(), first);
}

// A segment off the chain and the joints that only it reaches stay in the strip, after the
// chain, each listed once.
TEST(CPrStripTest, ReorderKeepsWhatIsOffTheChainAfterIt)
{
    StripFixture f(kSquare, false);
    const auto s = SegmentsOf(*f.strip);
    const auto p = JointsOf(*f.strip);
    auto* stray = new CPrLine;
    stray->SetStartPoint(NewPoint(f.axis.get(), {5, 5}));
    stray->SetEndPoint(NewPoint(f.axis.get(), {6, 5}));
    // AddTail lists only the segment, unlike AddSegment, which also brings in its points. The
    // stray's two points therefore have to be put into the joint list by hand below.
    f.strip->AddTail(stray);
    CJointList& joints = f.strip->GetJoints();
    joints.RemoveAll();
    // The joints are shuffled on purpose, with the stray's end ahead of its start. The chain's
    // joints are sorted to the front, but the remaining ones keep the order they had in the list,
    // so the end is still expected before the start and not in the stray's own direction.
    for (CPrPoint* joint : {p[2], stray->GetEndPoint(), p[0], stray->GetStartPoint(), p[3], p[1]}) joints.AddTail(joint);

    f.strip->Reorder();
    EXPECT_EQ(SegmentsOf(*f.strip), (std::vector<CPrLine*>{s[0], s[1], s[2], stray}));
    EXPECT_EQ(JointsOf(*f.strip),
              (std::vector<CPrPoint*>{p[0], p[1], p[2], p[3], stray->GetEndPoint(), stray->GetStartPoint()}));
}

TEST(CPrStripTest, ReplaceElementSwapsInPlaceAndLetsTheOldOneGo)
{
    StripFixture f(kSquare, false);
    HostReference<CPrPoint> oldJoint(f.Joint(1));
    CPrPoint* joint = NewPoint(f.axis.get(), {3, 0});
    // Replacing a joint must also relink the two segments that meet there, the end of segment 0
    // and the start of segment 1. Otherwise the list would show the new point while the chain
    // still ran through the old one.
    ASSERT_TRUE(f.strip->ReplaceElement(oldJoint.element, joint));
    EXPECT_EQ(f.Joint(1), joint);
    EXPECT_EQ(f.Segment(0)->GetEndPoint(), joint);
    EXPECT_EQ(f.Segment(1)->GetStartPoint(), joint);
    EXPECT_TRUE(oldJoint.element->IsDetached());
    // The same call now fails, because the old joint is no longer an element of this strip.
    EXPECT_FALSE(f.strip->ReplaceElement(oldJoint.element, joint));

    HostReference<CPrLine> oldSegment(f.Segment(2));
    auto* arc = new CPrArc;
    // The arc takes over both points of the segment it replaces before it is swapped in, so
    // segment 1 still ends where the arc starts.
    arc->SetStartPoint(oldSegment.element->GetStartPoint());
    arc->SetEndPoint(oldSegment.element->GetEndPoint());
    ASSERT_TRUE(f.strip->ReplaceElement(oldSegment.element, arc));
    EXPECT_EQ(f.Segment(2), arc);
    EXPECT_TRUE(oldSegment.element->IsDetached());
    EXPECT_EQ(f.Segment(1)->GetEndPoint(), arc->GetStartPoint());
    EXPECT_FALSE(f.strip->ReplaceElement(f.Segment(0), nullptr));
}

// A refused replacement stays the caller's and leaves both lists as they were.
TEST(CPrStripTest, ReplaceElementRefusesTheOtherKindAndTheElementItself)
{
    StripFixture f(kSquare, false);
    CPrPoint* point = NewPoint(f.axis.get(), {3, 0});
    auto* line = new CPrLine;
    struct Case {
        const char* name;
        CPrElem* old;
        CPrElem* replacement;
    };
    // Each pair is refused for its own reason: a segment can't stand in the joint list nor a point
    // in the segment list, and replacing an element by itself would let go of the very element
    // that is to stay.
    const Case cases[] = {
        {"segment by a point", f.Segment(1), point},
        {"joint by a segment", f.Joint(1), line},
        {"segment by itself", f.Segment(1), f.Segment(1)},
        {"joint by itself", f.Joint(1), f.Joint(1)},
    };
    const auto joints = JointsOf(*f.strip);
    const auto segments = SegmentsOf(*f.strip);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(f.strip->ReplaceElement(c.old, c.replacement));
        EXPECT_EQ(JointsOf(*f.strip), joints);
        EXPECT_EQ(SegmentsOf(*f.strip), segments);
        EXPECT_FALSE(c.old->IsDetached());
    }
    EXPECT_TRUE(f.strip->IsChainValid());
    // Release returning 0 shows that the test held the only reference. A refused replacement has
    // neither kept a reference nor used up the caller's.
    EXPECT_EQ(point->Release(), 0u);
    EXPECT_EQ(line->Release(), 0u);
}

// The axis and the points a held element refers to go with the strip's owner.
TEST(CPrStripTest, ElementsOutlivingTheStripAreDetached)
{
    // The fixture is held by pointer so that the strip and its axis can be destroyed while the two
    // host references are still alive.
    auto f = std::make_unique<StripFixture>(kSquare, true);
    HostReference<CPrLine> segment(f->Segment(0));
    HostReference<CPrPoint> point(f->Joint(0));
    f.reset();
    EXPECT_TRUE(segment.element->IsDetached());
    EXPECT_EQ(segment.element->GetEndPoint(), nullptr);
    EXPECT_TRUE(point.element->IsDetached());
    // Joint 0 was referred to by the strip and by the segments on both sides of it. A count of 1
    // shows that all of those references are gone and only the host's is left.
    EXPECT_EQ(point.element->GetRefCount(), 1);
}

// ---- removing joints ----

TEST(CPrStripTest, RemovingTheMiddleJointOfAClosedTriangleIsRefused)
{
    // Merging the segments at joint 1 would leave just two, one from joint 0 to joint 2 and one
    // straight back. The removal is refused and both lists must come out unchanged.
    StripFixture f(kTriangle, true);
    const auto joints = JointsOf(*f.strip);
    const auto segments = SegmentsOf(*f.strip);
    EXPECT_FALSE(f.strip->RemoveElement(f.Joint(1)));
    EXPECT_EQ(JointsOf(*f.strip), joints);
    EXPECT_EQ(SegmentsOf(*f.strip), segments);
}

// The incoming segment (an arc here) is made flat and takes over the outgoing one's end.
TEST(CPrStripTest, RemovingAnInnerJointMergesTwoSegmentsIntoOneFlat)
{
    struct Case {
        const char* name;
        bool closed;
        int segmentsAfter;
    };
    // A merge costs one segment: the closed square goes from 4 to 3, the open one from 3 to 2.
    const Case cases[] = {{"closed square", true, 3}, {"open square", false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StripFixture f(kSquare, c.closed, {0});
        auto* arc = dynamic_cast<CPrArc*>(f.Segment(0));
        ASSERT_NE(arc, nullptr);
        // The arc starts with a curvature other than zero, so that the value of 0 read after the
        // merge proves that the removal flattened it.
        arc->GetCurvatureProfile().SetConstant(0.2);
        // The far joint is fetched before the removal, since the indices behind joint 1 move down
        // by one afterwards.
        CPrPoint* beyond = f.Joint(2);
        HostReference<CPrPoint> joint(f.Joint(1));
        HostReference<CPrLine> gone(f.Segment(1));
        ASSERT_TRUE(f.strip->RemoveElement(joint.element));
        EXPECT_EQ(f.strip->GetSegmentCount(), c.segmentsAfter);
        EXPECT_EQ(f.Segment(0), arc);
        EXPECT_EQ(arc->GetEndPoint(), beyond);
        EXPECT_DOUBLE_EQ(arc->GetCurvatureAt(f.axis->GetFirstKnot()), 0.0);
        EXPECT_TRUE(f.strip->IsChainValid());
        EXPECT_TRUE(joint.element->IsDetached());
        EXPECT_TRUE(gone.element->IsDetached());
        EXPECT_EQ(gone.element->GetStartPoint(), nullptr);  // a detached segment forgets its points
    }
}

TEST(CPrStripTest, RemovingAnEndJointTakesItsSegmentAlong)
{
    struct Case {
        const char* name;
        int joint;
        Pt firstAfter;
        Pt lastAfter;
    };
    // Without joint 0 the chain starts at the former joint 1, whose x is 2. Without joint 3 it
    // ends at the former joint 2, whose y is 2. Those are the only coordinates compared below,
    // because they tell the new end from the removed one.
    const Case cases[] = {{"first", 0, {2, 0}, {0, 2}}, {"last", 3, {0, 0}, {2, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StripFixture f(kSquare, false);
        ASSERT_TRUE(f.strip->RemoveElement(f.Joint(c.joint)));
        EXPECT_EQ(f.strip->GetSegmentCount(), 2);
        EXPECT_EQ(f.strip->GetJointCount(), 3);
        EXPECT_TRUE(f.strip->IsChainValid());
        EXPECT_DOUBLE_EQ(CrossAt(f.strip->GetFirstJoint(), 0).x, c.firstAfter.x);
        EXPECT_DOUBLE_EQ(CrossAt(f.strip->GetLastJoint(), 0).y, c.lastAfter.y);
    }
}

TEST(CPrStripTest, ALoneJointGoesAndAForeignPointIsRefused)
{
    // A single point makes a strip with one joint and no segment. The stranger lies on the same
    // axis but was never added, so membership in the strip decides and not the axis; its reference
    // stays with the test, which releases it at the end.
    StripFixture lone({{1, 1}}, false);
    auto* stranger = NewPoint(lone.axis.get(), {5, 5});
    EXPECT_FALSE(lone.strip->RemoveElement(stranger));
    EXPECT_FALSE(lone.strip->RemoveElement(nullptr));
    EXPECT_EQ(lone.strip->GetJointCount(), 1);
    EXPECT_TRUE(lone.strip->RemoveElement(lone.Joint(0)));
    EXPECT_EQ(lone.strip->GetJointCount(), 0);
    stranger->Release();
}

// ---- removing segments ----

TEST(CPrStripTest, AnInteriorSegmentOfAnOpenStripStays)
{
    // Taking out segment 1 would leave segments 0 and 2 with no joint in common, which is no
    // longer one chain, so an open strip refuses.
    StripFixture f(kSquare, false);
    const auto segments = SegmentsOf(*f.strip);
    EXPECT_FALSE(f.strip->RemoveSegment(f.Segment(1)));
    EXPECT_EQ(SegmentsOf(*f.strip), segments);
    EXPECT_EQ(f.strip->GetJointCount(), 4);
}

TEST(CPrStripTest, RemovingAnEndSegmentOfAnOpenStripTakesItsOuterPoint)
{
    struct Case {
        const char* name;
        int segment;
        int outerJoint;
    };
    // The outer joint is the one that no other segment uses: joint 0 for segment 0 and joint 3 for
    // segment 2. The inner joint stays, as the new end of the chain.
    const Case cases[] = {{"first", 0, 0}, {"last", 2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StripFixture f(kSquare, false);
        HostReference<CPrPoint> outer(f.Joint(c.outerJoint));
        ASSERT_TRUE(f.strip->RemoveSegment(f.Segment(c.segment)));
        EXPECT_EQ(f.strip->GetSegmentCount(), 2);
        EXPECT_EQ(f.strip->GetJointCount(), 3);
        EXPECT_TRUE(f.strip->IsChainValid());
        EXPECT_TRUE(outer.element->IsDetached());
        EXPECT_EQ(outer.element->GetRefCount(), 1);  // only ours is left
    }
}

TEST(CPrStripTest, RemovingTheOnlySegmentEmptiesTheStrip)
{
    StripFixture f({{0, 0}, {1, 0}}, false);
    // No other segment uses either of the two points, so both leave along with the segment.
    ASSERT_TRUE(f.strip->RemoveSegment(f.Segment(0)));
    EXPECT_TRUE(f.strip->IsEmpty());
    EXPECT_EQ(f.strip->GetJointCount(), 0);
}

// The closed chain opens at the gap and starts right after it.
TEST(CPrStripTest, RemovingAnInteriorSegmentOfAClosedStripOpensAndReorders)
{
    StripFixture f(kSquare, true);
    const auto s = SegmentsOf(*f.strip);
    const auto p = JointsOf(*f.strip);
    // Removing segment 1 opens a gap between joints 1 and 2. The chain now starts at joint 2 and
    // runs through segments 2, 3 and 0 to joint 1, so all four joints stay and only their order
    // changes.
    ASSERT_TRUE(f.strip->RemoveSegment(s[1]));
    EXPECT_FALSE(f.strip->IsClosed());
    EXPECT_EQ(SegmentsOf(*f.strip), (std::vector<CPrLine*>{s[2], s[3], s[0]}));
    EXPECT_EQ(JointsOf(*f.strip), (std::vector<CPrPoint*>{p[2], p[3], p[0], p[1]}));
    EXPECT_TRUE(f.strip->IsChainValid());
}

TEST(CPrStripTest, RemovingAnEndSegmentOfAClosedStripKeepsEveryJoint)
{
    struct Case {
        const char* name;
        int segment;
        std::vector<int> joints;
    };
    // Segment 0 ran from joint 0 to joint 1, so without it the chain starts at joint 1 and ends at
    // joint 0. Segment 3 ran from joint 3 back to joint 0, so without it the order already fits.
    const Case cases[] = {{"first", 0, {1, 2, 3, 0}}, {"last", 3, {0, 1, 2, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StripFixture f(kSquare, true);
        const auto p = JointsOf(*f.strip);
        ASSERT_TRUE(f.strip->RemoveSegment(f.Segment(c.segment)));
        std::vector<CPrPoint*> expected;
        for (int i : c.joints) expected.push_back(p[i]);
        EXPECT_EQ(JointsOf(*f.strip), expected);
        EXPECT_FALSE(f.strip->IsClosed());
        EXPECT_TRUE(f.strip->IsChainValid());
    }
}

TEST(CPrStripTest, ASegmentOfAnotherStripIsRefused)
{
    StripFixture f(kSquare, false);
    // The other strip has the same points and the same number of segments, so only the identity of
    // the element can tell that it doesn't belong here.
    StripFixture other(kSquare, false);
    EXPECT_FALSE(f.strip->RemoveSegment(other.Segment(0)));
    EXPECT_FALSE(f.strip->RemoveElement(other.Segment(2)));
    EXPECT_EQ(f.strip->GetSegmentCount(), 3);
}

// ---- closing, reversing ----

TEST(CPrStripTest, CloseChainAddsAFlatSegmentOnlyToAnOpenChainOfTwoOrMore)
{
    struct Case {
        const char* name;
        std::vector<Pt> points;
        bool closed;
        int added;
    };
    // The return value is the number of segments added. With one segment, a closing one would only
    // run back over the same two points, so nothing is added; with two, a third leads from the
    // last point to joint 0 and no joint is added.
    const Case cases[] = {
        {"one segment", {{0, 0}, {1, 0}}, false, 0},
        {"two segments", {{0, 0}, {1, 0}, {1, 1}}, false, 1},
        {"already closed", kTriangle, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StripFixture f(c.points, c.closed);
        const int before = f.strip->GetSegmentCount();
        const int joints = f.strip->GetJointCount();
        EXPECT_EQ(f.strip->CloseChain(false), c.added);
        EXPECT_EQ(f.strip->GetSegmentCount(), before + c.added);
        EXPECT_EQ(f.strip->GetJointCount(), joints);
        if (c.added == 0) continue;
        CPrLine* closing = f.Segment(before);
        EXPECT_FALSE(closing->IsArc());
        EXPECT_EQ(closing->GetStartPoint(), f.Segment(before - 1)->GetEndPoint());
        EXPECT_EQ(closing->GetEndPoint(), f.Joint(0));
        EXPECT_TRUE(f.strip->IsClosed());
        EXPECT_TRUE(f.strip->IsChainValid());
    }
}

TEST(CPrStripTest, ReversingRunsTheChainBackwards)
{
    StripFixture f(kSquare, false);
    const auto p = JointsOf(*f.strip);
    const auto s = SegmentsOf(*f.strip);
    // The argument true reverses the chain and then closes it. The three old segments take places
    // 0 to 2 in opposite order, and the new one follows them from old joint 0 to old joint 3. The
    // result of 1 counts only the closing segment.
    EXPECT_EQ(f.strip->CloseChain(true), 1);
    EXPECT_EQ((std::vector<CPrLine*>{f.Segment(0), f.Segment(1), f.Segment(2)}),
              (std::vector<CPrLine*>{s[2], s[1], s[0]}));
    EXPECT_EQ(JointsOf(*f.strip), (std::vector<CPrPoint*>{p[3], p[2], p[1], p[0]}));
    EXPECT_EQ(s[2]->GetStartPoint(), p[3]);
    EXPECT_TRUE(f.strip->IsClosed());
    EXPECT_TRUE(f.strip->IsChainValid());
}

// An arc of curvature 1/2 (or radius 2) over the chord from (-1, 0) to (1, 0) turns left about
// the centre (0, sqrt 3) and passes below the chord through (0, sqrt 3 - 2). Reversed by the
// chain it runs from (1, 0) to (-1, 0) and must pass the same points.
TEST(CPrStripTest, ReversingTheChainKeepsEveryArcWhereItWas)
{
    const double centreY = std::sqrt(3.0);
    for (bool radiusMode : {false, true}) {
        SCOPED_TRACE(radiusMode ? "radius" : "curvature");
        StripFixture f({{-1, 0}, {1, 0}, {1, 2}}, false, {0});
        auto* arc = static_cast<CPrArc*>(f.Segment(0));
        arc->SetRadiusMode(radiusMode);
        // Radius 2 and curvature 0.5 describe the same circle, so both modes share the expected
        // values below.
        arc->GetCurvatureProfile().SetConstant(radiusMode ? 2.0 : 0.5);
        // The surface patch is checked further down as well as the cross section, so it is rebuilt
        // here from the new curvature before the chain is reversed.
        arc->RebuildSurfaceElements();
        EXPECT_EQ(f.strip->CloseChain(true), 1);
        // The strip had two segments, so reversing moves the arc from place 0 to place 1, ahead of
        // the closing segment.
        ASSERT_EQ(f.Segment(1), arc);
        EXPECT_DOUBLE_EQ(CrossAt(arc->GetStartPoint(), 5.0).x, 1.0);
        for (double z : {0.0, 5.0, 10.0}) {
            CMArc cross(CMLine::kOwnedPoints);
            ASSERT_TRUE(arc->GetCrossection(z, cross));
            EXPECT_NEAR(cross.GetCenter().x, 0.0, 1e-12);
            EXPECT_NEAR(cross.GetCenter().y, centreY, 1e-12);
            C2DPoint middle;
            // The middle of the arc is the same point in either direction. An arc that kept its
            // turning sense after its ends were swapped would bulge to the other side of the chord
            // and miss it.
            cross.GetPoint(0.5, &middle);
            EXPECT_NEAR(middle.x, 0.0, 1e-12);
            EXPECT_NEAR(middle.y, centreY - 2.0, 1e-12);
            SMat onPatch;
            AxiBaseScope scope(f.axis.get());  // the patch's curves read z over the current base
            arc->GetSurfaceElement(0)->GetPointAtZ(z, 0.5, onPatch);
            EXPECT_NEAR(onPatch(1), 0.0, 1e-12);
            EXPECT_NEAR(onPatch(2), centreY - 2.0, 1e-12);
        }
    }
}

// ---- propagation ----

TEST(CPrStripTest, ATranslationBelowTheToleranceDoesNothing)
{
    StripFixture f(kTriangle, true);
    EXPECT_FALSE(f.strip->Translate(1e-6, 0.0));
    EXPECT_FALSE(f.strip->IsModified());
    EXPECT_DOUBLE_EQ(CrossAt(f.Joint(1), 5.0).x, 2.0);
    // The shift is large enough to be applied to every joint: joint 1 goes from x 2 to 2.5 and
    // joint 2 from y 2 to 1.
    EXPECT_TRUE(f.strip->Translate(0.5, -1.0));
    EXPECT_DOUBLE_EQ(CrossAt(f.Joint(1), 5.0).x, 2.5);
    EXPECT_DOUBLE_EQ(CrossAt(f.Joint(2), 5.0).y, 1.0);
}

TEST(CPrStripTest, ChangeMarksReachEveryElement)
{
    StripFixture f(kTriangle, true);
    EXPECT_FALSE(f.strip->IsModified());
    // Marks work in both directions: a change to one joint shows on the strip, while clearing or
    // setting the mark on the strip passes it down to the elements.
    f.Joint(2)->SetJointFlag(false);
    EXPECT_TRUE(f.strip->IsModified());
    f.strip->ClearModified();
    EXPECT_FALSE(f.strip->IsModified());
    f.strip->SetModified(true);
    EXPECT_TRUE(f.Segment(1)->IsModified());
    EXPECT_TRUE(f.Joint(1)->IsModified());
}

TEST(CPrStripTest, SetJointFlagsLeavesNoChangeMark)
{
    StripFixture f(kTriangle, true);
    f.Joint(0)->SetCoordinate(0, 0.5);  // an edit of its own, which must stay marked
    f.strip->SetJointFlags(CPrPoint::kCornerJoint);
    const std::vector<CPrPoint*> joints = JointsOf(*f.strip);
    for (size_t i = 0; i < joints.size(); ++i) {
        EXPECT_FALSE(joints[i]->IsJointFlagOn());
        // Only joint 0 may still be marked, from its own edit. This catches both a flag change
        // that leaves marks behind and one that hides them by clearing every joint.
        EXPECT_EQ(joints[i]->IsModified(), i == 0) << "joint " << i;
    }
}

TEST(CPrStripTest, BoxCoversEveryJoint)
{
    // The limits come from different points: the smallest u from the first, the largest v from the
    // second, the largest u and smallest v from the third. A box built from the two ends alone
    // would miss v = 3.
    StripFixture f({{-1, 0}, {2, 3}, {4, -2}}, false);
    Box2D box;
    f.strip->GetBoundingBox(box);
    EXPECT_DOUBLE_EQ(box.u.min, -1.0);
    EXPECT_DOUBLE_EQ(box.u.max, 4.0);
    EXPECT_DOUBLE_EQ(box.v.min, -2.0);
    EXPECT_DOUBLE_EQ(box.v.max, 3.0);
}

// A flat segment lies between its points; an arc bulges out of their box.
TEST(CPrStripTest, BoxTakesTheSampledBoxOfAnArc)
{
    StripFixture f({{0, 0}, {2, 0}}, false, {0});
    dynamic_cast<CPrArc*>(f.Segment(0))->GetCurvatureProfile().SetConstant(1.0);  // a half circle
    Box2D box;
    f.strip->GetBoundingBox(box);
    // Radius 1 over a chord of 2 bulges by 1. The tolerance is wide in v because samples may fall
    // beside the top of the arc, and tight in u because the limits there are the end points
    // themselves.
    EXPECT_NEAR(box.v.max - box.v.min, 1.0, 0.05);
    EXPECT_NEAR(box.u.min, 0.0, 1e-9);
    EXPECT_NEAR(box.u.max, 2.0, 1e-9);
}

TEST(CPrStripTest, CheckGeometryAsksEverySegmentOrTheLoneJoint)
{
    StripFixture lone({{1, 1}}, false);
    EXPECT_TRUE(lone.strip->CheckGeometry(-1, 0));
    StripFixture f({{0, 0}, {2, 0}, {2, 2}}, false, {1});
    auto* arc = dynamic_cast<CPrArc*>(f.Segment(1));
    EXPECT_TRUE(f.strip->CheckGeometry(-1, 0));
    arc->GetCurvatureProfile().SetConstant(5.0);  // no arc of radius 0.2 spans a chord of 2
    f.strip->RebuildJointCurves();
    EXPECT_FALSE(f.strip->CheckGeometry(-1, 0));
}

TEST(CPrStripTest, DeleteElementsEmptiesBothListsAndDetachesWhatIsHeld)
{
    StripFixture f(kSquare, true);
    HostReference<CPrLine> segment(f.Segment(2));
    HostReference<CPrPoint> point(f.Joint(2));
    f.strip->DeleteElements();
    EXPECT_TRUE(f.strip->IsEmpty());
    EXPECT_EQ(f.strip->GetJointCount(), 0);
    EXPECT_TRUE(segment.element->IsDetached());
    EXPECT_TRUE(point.element->IsDetached());
}

// A point that writes its place in the strip down when it is deleted.
class ReleaseLoggedPoint : public CPrPoint {
public:
    // The log is kept by reference and written to in the destructor, so it has to outlive every
    // point.
    ReleaseLoggedPoint(CAxiBase* axis, std::vector<int>& log) : CPrPoint(kCartesian, 0, axis), m_log(log) {}
    ~ReleaseLoggedPoint() override { m_log.push_back(place); }
    int place = -1;

private:
    std::vector<int>& m_log;
};

TEST(CPrStripTest, DeleteElementsLetsThePointsGoInTheStripsOrderNotTheHeaps)
{
    CAxiBase axis;
    axis.InitUniform(kAxisLength, 1);
    std::vector<int> deleted;
    std::vector<ReleaseLoggedPoint*> points;
    for (int i = 0; i < 5; ++i) points.push_back(new ReleaseLoggedPoint(&axis, deleted));
    // The strip runs from the highest address down, so that an order by address is its reverse.
    std::sort(points.begin(), points.end(), std::greater<>());
    auto* strip = new CPrStrip;
    // Places are given after the sort, so place 0 is the point with the highest address. Releasing
    // by ascending address would log 4, 3, 2, 1, 0 instead of the expected order.
    for (size_t i = 0; i < points.size(); ++i) points[i]->place = static_cast<int>(i);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        auto* segment = new CPrLine;
        segment->SetStartPoint(points[i]);
        segment->SetEndPoint(points[i + 1]);
        strip->AddSegment(segment);
    }
    // The test never releases the points itself. They passed to the strip with their segments, so
    // this call drops the last references and the log is complete before it is compared.
    strip->DeleteElements();
    EXPECT_EQ(deleted, (std::vector<int>{0, 1, 2, 3, 4}));
    strip->Release();
}

TEST(CPrStripTest, CollectChainStartsWhereAsked)
{
    StripFixture f(kSquare, false);
    CPrStrip part;
    // Collecting from segment 1 also takes that segment's start, so two segments bring three
    // joints, and joint 0 stays out.
    part.CollectChain(*f.strip, f.strip->FindIndex(1));
    EXPECT_EQ(SegmentsOf(part), (std::vector<CPrLine*>{f.Segment(1), f.Segment(2)}));
    EXPECT_EQ(JointsOf(part), (std::vector<CPrPoint*>{f.Joint(1), f.Joint(2), f.Joint(3)}));
    part.RemoveAll();  // the elements stay the fixture's
}

TEST(CPrStripTest, KnotInsertionReachesEveryPoint)
{
    StripFixture f(kTriangle, true);
    // The axis gets the knot first, then the strip is told the same index and position. Each point
    // follows with its own profiles, which then have two spans, one on either side of 4.0.
    f.axis->InsertKnot(1, 4.0);
    f.strip->NotifyKnotInserted(1, 4.0);
    for (CPrPoint* p : JointsOf(*f.strip)) EXPECT_EQ(p->GetSegmentCount(), 2);
}

// ---- splitting along the axis ----

TEST(CPrStripTest, SplitAtGivesTheTailItsOwnChain)
{
    struct Case {
        const char* name;
        bool closed;
    };
    for (const Case& c : {Case{"open", false}, Case{"closed", true}}) {
        SCOPED_TRACE(c.name);
        // The last argument gives the axis two spans, so that knot 1 lies inside it and leaves
        // something on both sides of the split.
        StripFixture f(kSquare, c.closed, {}, 2);
        const double z = f.axis->GetKnot(1);
        CPrStrip tail;
        f.strip->SplitAt(z, 1, tail);
        EXPECT_EQ(tail.GetSegmentCount(), f.strip->GetSegmentCount());
        EXPECT_EQ(tail.GetJointCount(), f.strip->GetJointCount());
        EXPECT_EQ(tail.IsClosed(), c.closed);
        for (int i = 0; i < tail.GetSegmentCount(); ++i) {
            CPrLine* part = tail.GetSegment(i);
            EXPECT_EQ(part->GetStartPoint(), tail.GetJoint(i));
            // The tail needs points of its own. A point shared by both strips would be tied to two
            // owners, each of which releases its joints.
            EXPECT_NE(part->GetStartPoint(), f.Segment(i)->GetStartPoint());
        }
        EXPECT_FALSE(f.strip->IsModified());
        EXPECT_FALSE(tail.IsModified());
    }
}

TEST(CPrStripTest, SplitAtGivesALoneJointsTailOnePoint)
{
    StripFixture f({{1, 2}}, false, {}, 2);
    StripFixture tail(kTriangle, true);  // whatever the tail held goes first
    f.strip->SplitAt(f.axis->GetKnot(1), 1, *tail.strip);
    // IsEmpty speaks of the segments only: the triangle's are gone, yet the tail holds one joint.
    EXPECT_TRUE(tail.strip->IsEmpty());
    ASSERT_EQ(tail.strip->GetJointCount(), 1);
    EXPECT_NE(tail.Joint(0), f.Joint(0));
}

// The points of segments missing from the joint list are still the strip's: asan reports any
// that the destruction does not release.
TEST(CPrStripTest, DestructionReleasesTheChainEvenWithAnIncompleteJointList)
{
    StripFixture f(kSquare, false);
    f.strip->GetJoints().RemoveAll();
}

// ---- angular span ----

TEST(CPrStripTest, AngleRangeTellsWhetherBothEndsLieOnOneCircle)
{
    struct Case {
        const char* name;
        std::vector<Pt> points;
        int result;
        double length;
    };
    // Only the first and last points count, measured from the origin. In the quarter circle both
    // lie at distance 1, while the middle point (1, 1) is farther out and doesn't matter.
    // Distances 1 and 2 give 0, and two ends at the origin give -1, a result of its own.
    const Case cases[] = {
        {"quarter circle", {{1, 0}, {1, 1}, {0, 1}}, 1, num::kPi / 2},
        {"different radii", {{1, 0}, {0, 2}}, 0, 0.0},
        {"last at the origin", {{1, 0}, {0, 0}}, 0, 0.0},
        {"both at the origin", {{0, 0}, {1, 1}, {0, 0}}, -1, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StripFixture f(c.points, false);
        AngleArc arc;
        EXPECT_EQ(f.strip->GetAngleRange(5.0, arc), c.result);
        if (c.result == 1) {
            EXPECT_NEAR(arc.GetLength(), c.length, 1e-12);
        }
        // The angle is the far end of the quarter circle. The cross section counts as valid for
        // the result -1 as well as for 1, and only 0 makes it invalid.
        EXPECT_EQ(f.strip->IsCrossValidAt(num::kPi / 2), c.result != 0);
    }
    CPrStrip empty;
    AngleArc arc;
    // A strip without joints answers 0, just like ends that don't match, and leaves the arc empty.
    EXPECT_EQ(empty.GetAngleRange(0.0, arc), 0);
    EXPECT_TRUE(arc.IsEmpty());
    EXPECT_FALSE(empty.IsCrossValidAt(0.0));
}

// Without a com library linked nothing makes the elements' IElement faces.
TEST(CPrStripTest, WithoutTheComLibraryElementsHaveNoFace)
{
    StripFixture f(kTriangle, false);
    IStrip* strip = f.strip->GetStripFace();
    for (const BOOL segment : {TRUE, FALSE}) {
        // The pointer starts out as a non-null marker that is never used as an element, so the
        // check for null proves that the failing call cleared it.
        IElement* element = reinterpret_cast<IElement*>(f.strip);
        EXPECT_EQ(strip->GetElement(0, segment, &element), E_NOINTERFACE);
        EXPECT_EQ(element, nullptr);
    }
    EXPECT_EQ(strip->GetElement(0, TRUE, nullptr), DISP_E_PARAMNOTOPTIONAL);
    // Counts of 1 show that neither asking for the strip's face nor the failed requests left a
    // reference behind.
    EXPECT_EQ(f.strip->GetRefCount(), 1);
    EXPECT_EQ(f.Segment(0)->GetRefCount(), 1);
}
