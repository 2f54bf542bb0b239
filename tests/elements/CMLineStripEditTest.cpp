// Joint edits of 2D strips: updates at a joint, joint directions and moves that keep a sweep.
#include <gtest/gtest.h>

#include <cmath>

#include "AngularRanges.h"
#include "Elem2DTestSupport.h"
#include "NumericConstants.h"
#include "StripTestSupport.h"

using namespace strip_test;
using elem2d_test::ExpectPoint;

namespace {

// line (0,0)-(1,0), arc (1,0)-(3,0) bulging below, line (3,0)-(3,1).
// Closer to an arc's other end than its shortest chord, yet not of zero length.
constexpr double kNearlyThere = 5e-8;

// The arc has radius 1.25 and centre (2, 0.75), and its sweep is 2 * asin(0.8), about 1.85. The
// caller owns the returned strip and should hold it in a unique_ptr.
OwnedStrip* LineArcLine() { return new OwnedStrip({{0, 0}, {1, 0}, {3, 0}, {3, 1}}, {0.0, 0.8, 0.0}); }

}  // namespace

TEST(CMLineStripEditTest, UpdateAtJointAcceptsOrRefusesWhatMeetsThere)
{
    std::unique_ptr<OwnedStrip> s(LineArcLine());
    ASSERT_TRUE(s->updated);
    EXPECT_TRUE(s->strip.UpdateAtJoint(s->Joint(0)));
    s->Joint(3)->SetXY(3, 5);  // only straight segments meet there
    EXPECT_TRUE(s->strip.UpdateAtJoint(s->Joint(3)));
    s->Joint(2)->SetXY(6, 0);  // chord 5 > diameter 2.5
    EXPECT_FALSE(s->strip.UpdateAtJoint(s->Joint(2)));
    C2DPoint stranger(1, 1);
    // The strip still holds the impossible arc from the step above, yet these calls succeed: only
    // segments that meet at the given joint can cause a refusal, and a foreign or null joint has
    // none.
    EXPECT_TRUE(s->strip.UpdateAtJoint(&stranger));
    EXPECT_TRUE(s->strip.UpdateAtJoint(nullptr));
    CMLineStrip empty;
    EXPECT_TRUE(empty.UpdateAtJoint(&stranger));
}

TEST(CMLineStripEditTest, JointTangentComesFromTheSegmentsAtTheJoint)
{
    std::unique_ptr<OwnedStrip> s(LineArcLine());
    C2DPoint polar(1, 1);
    polar.cartesian = 0;
    struct Case {
        const char* name;
        C2DPoint* joint;
        bool full;
    };
    // A null joint stands for the middle joint of the all-line strip declared below the table.
    // That strip is needed because the first one has no joint between two lines.
    const Case cases[] = {
        {"open start: the point's own ranges", s->Joint(0), true},
        {"between two lines", nullptr, true},
        {"between a line and an arc", s->Joint(1), false},
        {"joint of no segment", &polar, false},
    };
    OwnedStrip lines({{0, 0}, {1, 0}, {1, 1}}, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        C2DPoint* joint = c.joint != nullptr ? c.joint : lines.Joint(1);
        CMLineStrip& strip = c.joint != nullptr ? s->strip : lines.strip;
        AngularRanges set;
        strip.GetJointTangent(joint, set);
        AngularRanges full;
        full.SetFull();
        AngularRanges own;
        joint->GetAngularRanges(own);
        if (c.full) {
            EXPECT_EQ(set.GetCount(), full.GetCount());
        } else if (c.joint == &polar) {
            // With no segment at the joint, the answer falls back to the ranges of the point
            // itself.
            EXPECT_EQ(set.GetCount(), own.GetCount());
        } else {
            AngularRanges expected;
            // Where an arc takes part, the first segment works out the ranges together with its
            // successor. Only the number of ranges is compared, not their limits.
            s->Segment(0)->GetJointAngularRanges(s->Segment(1), expected);
            EXPECT_EQ(set.GetCount(), expected.GetCount());
        }
    }
}

TEST(CMLineStripEditTest, MoveKeepsTheSweepOfTheArcThatStartsThere)
{
    struct Case {
        Pt to;
        bool save;
    };
    // The new chords are about 2.52, 1.51 and 2.8 against 2 before, so the arc has to both grow
    // and shrink. Keeping the sweep means changing the curvature to 1.6 / chord: the last move
    // gives 1.6 / 2.8, about 0.57 instead of 0.8.
    for (const Case& c : {Case{{0.5, 0.3}, true}, Case{{1.5, -0.2}, false}, Case{{0.2, 0.0}, true}}) {
        std::unique_ptr<OwnedStrip> s(LineArcLine());
        CMArc* arc = s->Arc(1);
        const double sweep = arc->GetAngleAt();
        const C2DPoint to(c.to.x, c.to.y);
        EXPECT_EQ(s->strip.MoveJointKeepSweep(s->Joint(1), &to, c.save), CMLineStrip::kMoved);
        ExpectPoint(*s->Joint(1), c.to.x, c.to.y, 0);
        EXPECT_NEAR(arc->GetAngleAt(), sweep, 1e-12);
        EXPECT_TRUE(arc->IsGeometryValid());
        // Equal distances from the centre to both ends show that the centre was computed anew for
        // the moved start and the changed curvature.
        EXPECT_NEAR(arc->GetCenter().Dist(*arc->GetStart()), arc->GetCenter().Dist(*arc->GetEnd()), 1e-9);
        EXPECT_TRUE(s->Joint(1)->IsModified());
        // The joint is marked modified either way, but a copy of its former state is kept only
        // when saving was asked for.
        EXPECT_EQ(s->Joint(1)->GetStateCount() > 0, c.save);
    }
}

TEST(CMLineStripEditTest, MoveResults)
{
    std::unique_ptr<OwnedStrip> s(LineArcLine());
    // Only 5e-11 away, this target counts as the joint's present place, so nothing is marked or
    // saved even though saving is on.
    const C2DPoint same(1.0 + 5e-11, 0.0);
    const C2DPoint to(7, 7);
    EXPECT_EQ(s->strip.MoveJointKeepSweep(nullptr, &to, true), CMLineStrip::kRefused);
    EXPECT_EQ(s->strip.MoveJointKeepSweep(s->Joint(1), &same, true), CMLineStrip::kUnchanged);
    EXPECT_FALSE(s->Joint(1)->IsModified());
    EXPECT_EQ(s->Joint(1)->GetStateCount(), 0);
    // A point that belongs to no segment is still moved, since no arc can object.
    C2DPoint loose(0, 0);
    EXPECT_EQ(s->strip.MoveJointKeepSweep(&loose, &to, false), CMLineStrip::kMoved);
    ExpectPoint(loose, 7, 7, 0);
    EXPECT_EQ(s->strip.MoveJointKeepSweep(s->Joint(3), &to, true), CMLineStrip::kMoved);
}

// A refused move puts the joint back, leaves the arcs around it computed for the joint's
// restored place, gives every element its former modified byte and keeps the copy saved by an
// earlier accepted move.
TEST(CMLineStripEditTest, RefusedMoveRestoresJointNeighboursAndEarlierCopies)
{
    struct Case {
        const char* name;
        std::vector<Pt> points;
        std::vector<double> k;
        int joint;
        Pt to;
    };
    // In the last row the arc behind can take the new chord, of about 4.12, and is already adapted
    // when the arc ahead refuses. Its curvature and centre must then be rolled back too.
    const Case cases[] = {
        // The arc behind the joint cannot shrink to a chord below the arcs' shortest.
        {"previous arc refuses", {{0, 0}, {2, 0}, {3, 1}}, {0.6, -0.4}, 1, {kNearlyThere, 0}},
        // The line behind moves the joint, then the arc ahead cannot keep its sweep.
        {"arc ahead refuses after the move", {{0, 0}, {1, 0}, {3, 0}}, {0.0, 0.8}, 1, {3 - kNearlyThere, 0}},
        {"arc ahead refuses, arc behind accepted", {{-1, -1}, {1, 0}, {3, 0}}, {0.3, 0.8}, 1, {3 - kNearlyThere, 0}},
    };
    for (const Case& c : cases) {
        for (bool save : {true, false}) {
            // Each row runs four times on a fresh strip, with and without saving and with and
            // without an earlier edit, because undoing the refused move must not disturb older
            // copies or marks.
            for (bool earlier : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + (save ? " saving" : "") + (earlier ? " after an edit" : ""));
                OwnedStrip s(c.points, c.k);
                ASSERT_TRUE(s.updated);
                C2DPoint* joint = s.Joint(c.joint);
                if (earlier) {
                    // This small saved move leaves a copy and modified marks behind, which the
                    // refused move must neither drop nor clear.
                    const C2DPoint nudge(joint->x, joint->y + 0.01);
                    ASSERT_EQ(s.strip.MoveJointKeepSweep(joint, &nudge, true), CMLineStrip::kMoved);
                }
                // Taken after the nudge, so the refused move has to return here and not to the
                // strip's first layout.
                const C2DPoint place = *joint;
                const int jointStates = joint->GetStateCount();
                const bool jointModified = joint->IsModified();
                struct Kept {
                    C2DPoint centre;
                    double k;
                    int states;
                    bool modified;
                };
                std::vector<Kept> kept;
                for (int i = 0; i < s.strip.GetCount(); ++i) {
                    CMArc* arc = s.Arc(i);
                    // Straight segments get an empty entry, so that the index in kept stays equal
                    // to the segment index.
                    kept.push_back(arc ? Kept{arc->GetCenter(), arc->curvature, arc->GetStateCount(), arc->IsModified()}
                                       : Kept{});
                }
                const C2DPoint to(c.to.x, c.to.y);
                EXPECT_EQ(s.strip.MoveJointKeepSweep(joint, &to, save), CMLineStrip::kRefused);
                ExpectPoint(*joint, place.x, place.y, 0);
                // When saving is on, a copy made by the refused move itself must be gone again, or
                // the count would be one higher.
                EXPECT_EQ(joint->GetStateCount(), jointStates);
                EXPECT_EQ(joint->IsModified(), jointModified);
                for (int i = 0; i < s.strip.GetCount(); ++i) {
                    CMArc* arc = s.Arc(i);
                    if (arc == nullptr) continue;
                    SCOPED_TRACE(i);
                    EXPECT_TRUE(arc->IsGeometryValid());
                    // The curvature must match exactly, so it has to be put back from a kept
                    // value; working it out again from sweep and chord could differ in the last
                    // bits. The centre may be recomputed and gets a small tolerance.
                    EXPECT_EQ(arc->curvature, kept[i].k);
                    ExpectPoint(arc->GetCenter(), kept[i].centre.x, kept[i].centre.y, 1e-12);
                    EXPECT_EQ(arc->GetStateCount(), kept[i].states);
                    EXPECT_EQ(arc->IsModified(), kept[i].modified);
                }
                if (earlier) {
                    // Done last because it changes the joint. It must lead back to the place
                    // before the nudge, 0.01 lower; an equal count alone would not show that the
                    // right copy survived.
                    joint->Revert();
                    EXPECT_NEAR(joint->y, place.y - 0.01, 1e-12);  // the earlier copy is still there
                }
            }
        }
    }
}
