// The revolution strip: its angular resolution, joint normals, structure edits, joint flags and
// record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "ArchiveBytes.h"
#include "ByteWriter.h"
#include "IStrip.h"
#include "CArchive.h"
#include "CArchiveException.h"
#include "CGeometryException.h"
#include "CSORJoint.h"
#include "CSORSegment.h"
#include "CSORStrip.h"
#include "ClassRegistry.h"
#include "ModelSchema.h"
#include "NumericConstants.h"
#include "SORTestSupport.h"

using namespace sor_test;

namespace {

struct ResolutionCase {
    const char* name;
    double step;
    int meridians;
    int angular;
};

// L = 2 pi 10 = 62.83 for a line at distance 10 from the axis; M = ceil(L / 15) = 5; N is the
// smallest multiple of M not below max(32, ceil(L / step)).
const ResolutionCase kResolutionCases[] = {
    {"unit step", 1.0, 5, 65},
    {"step of ten", 10.0, 5, 35},
    {"half step", 0.5, 5, 130},
    {"step of three", 3.0, 5, 35},
};

class SORStripTest : public testing::Test {
protected:
    // The class registry is shared by the whole process, so each test leaves it at the start of a
    // new file for the next one.
    void TearDown() override { theClassRegistry.BeginFile(); }
    CSORStrip strip;
};

}  // namespace

TEST_F(SORStripTest, AngularResolutionComesFromTheLargestRadiusAndTheStep)
{
    // A step of 0.5 asks for ceil(125.66) = 126 angles, and the next multiple of 5 is 130. Steps
    // of 3 and 10 ask for only 21 and 7, so the lower limit of 32 decides and both give 35.
    for (const ResolutionCase& c : kResolutionCases) {
        SCOPED_TRACE(c.name);
        CSORStrip s;
        AddPolyline(s, {{0, 10}, {10, 10}});
        Refresh(s, c.step);
        EXPECT_EQ(s.GetMeridianCount(), c.meridians);
        EXPECT_EQ(s.GetAngularCount(), c.angular);
        for (int i = 0; i < s.GetSegmentCount(); ++i) {
            EXPECT_EQ(s.GetSegment(i)->GetAngularCount(), c.angular);
            EXPECT_EQ(s.GetSegment(i)->GetMeridianCount(), c.meridians);
        }
        // The table may hold more rows than are in use, so its row count must not be taken for the
        // number of angles.
        EXPECT_GE(s.GetTable().GetRows(), c.angular);
    }
}

TEST_F(SORStripTest, TableRowsHoldTheSinesAndCosinesOfEvenAngles)
{
    AddPolyline(strip, {{0, 10}, {10, 10}});
    Refresh(strip, 1.0);
    const int n = strip.GetAngularCount();
    ASSERT_EQ(n, 65);
    // Rows and columns count from 1, with the sine in column 1 and the cosine in column 2. Row 1
    // is the angle 0 and row n stops one step short of the full turn, so the first angle is not
    // stored twice.
    for (int k = 1; k <= n; ++k) {
        const double angle = (k - 1) * 2 * num::kPi / n;
        EXPECT_NEAR(strip.GetTable()(k, 1), std::sin(angle), 1e-12);
        EXPECT_NEAR(strip.GetTable()(k, 2), std::cos(angle), 1e-12);
    }
}

TEST_F(SORStripTest, LargestRadiusDecides)
{
    // The radii are 2, 10 and 4. Only the middle one gives a circumference of 62.83 and so the 65
    // angles; taking either end would give fewer.
    AddPolyline(strip, {{0, 2}, {5, 10}, {10, 4}});
    Refresh(strip, 1.0);
    EXPECT_EQ(strip.GetAngularCount(), 65);
}

TEST_F(SORStripTest, ProfileOnTheAxisHasNoAngles)
{
    // With a largest radius of 0 the circumference is 0, and the count is then 0 rather than the
    // usual minimum of 32.
    AddPolyline(strip, {{0, 0}, {10, 0}});
    Refresh(strip, 1.0);
    EXPECT_EQ(strip.GetAngularCount(), 0);
    EXPECT_EQ(strip.GetMeridianCount(), 0);
}

// A joint moved below the axis, or beyond the bound every vertex keeps, is refused through the
// strip's accept step; on the axis it stays.
TEST_F(SORStripTest, AJointMovedBelowTheAxisIsRefused)
{
    AddPolyline(strip, {{0, 2}, {5, 10}, {10, 4}});
    Refresh(strip, 1.0);
    auto* joint = static_cast<C2DPoint*>(strip.GetProfile().GetJoints().GetHead());
    struct Move {
        double y;
        bool accepted;
    };
    // Each move sets y afresh, so a refused position needs no undoing before the next. The first
    // one is only 0.001 below the axis and is refused as well, while 0 itself is accepted.
    for (const Move& move : {Move{-1e-3, false}, Move{-4e8, false}, Move{2e10, false}, Move{0.0, true}, Move{3.0, true}}) {
        joint->y = move.y;
        EXPECT_EQ(strip.GetStripFace()->UpdateAtJoint(joint), move.accepted) << move.y;
    }
}

// Counts made from a length over a step are bounded: a step far too fine for the profile's size
// is refused with a geometry exception rather than allocating without end.
TEST_F(SORStripTest, AStepTooFineForTheProfileIsRefused)
{
    struct Case {
        const char* name;
        std::vector<ProfilePoint> points;
        double step;
    };
    // The first profile would need about 2.5e9 angles, and the second about 1.16e200 samples along
    // its length. The third needs some 628,000 angles and 500,000 samples, and it is their
    // product, about 3e11, that is too large.
    const Case cases[] = {
        {"angles about a far profile", {{0, 4e8}, {1, 4e8}}, 1.0},
        {"samples along a long profile", {{0, 1}, {1.16e200, 1}}, 1.0},
        {"their product", {{0, 1000}, {5000, 1000}}, 0.01},
    };
    for (const Case& c : cases) {
        CSORStrip s;
        AddPolyline(s, c.points);
        // A new strip for each case keeps a refused refresh from affecting the next one.
        EXPECT_THROW(Refresh(s, c.step), CGeometryException) << c.name;
    }
}

// 65 steps at step 1.1 are 0.967 long, 12 % off: the table stays; at step 2 it is rebuilt.
TEST_F(SORStripTest, SmallChangeOfStepKeepsTheTable)
{
    AddPolyline(strip, {{0, 10}, {10, 10}});
    Refresh(strip, 1.0);
    ASSERT_EQ(strip.GetAngularCount(), 65);
    Refresh(strip, 1.1);
    EXPECT_EQ(strip.GetAngularCount(), 65);
    // Steps of 0.967 are less than half of 2, so the count is made anew: ceil(31.4) = 32 angles,
    // raised to 35 as the next multiple of 5.
    Refresh(strip, 2.0);
    EXPECT_EQ(strip.GetAngularCount(), 35);
}

// The coarse spacing is process-wide and only grows, so it is watched in a child process.
TEST_F(SORStripTest, CoarseStepWidensTheMeridiansForGood)
{
    // The child reports through its exit code, since the values it sees are lost with it. The
    // first check is taken before the step returns to 1; the second shows that the spacing of 30
    // and the 4 meridians remain afterwards, where a strip in a fresh process has 5. The parent's
    // spacing is untouched, so the other tests are not affected.
    EXPECT_EXIT(
        {
            CSORStrip s;
            AddPolyline(s, {{0, 10}, {10, 10}});
            Refresh(s, 20.0);
            const bool widened = CSORStrip::GetCoarseSpacing() == 30.0 && s.GetMeridianCount() == 4;
            Refresh(s, 1.0);
            const bool kept = CSORStrip::GetCoarseSpacing() == 30.0 && s.GetMeridianCount() == 4;
            std::exit(widened && kept ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(SORStripTest, CustomAnglesAreTheTableRows)
{
    AddPolyline(strip, {{0, 10}, {10, 10}});
    const std::vector<double> angles = {0.0, num::kPi / 2, num::kPi, 3 * num::kPi / 2};
    // The values and the switch are both set before the refresh, which builds the table from them.
    // Their number is taken as it stands, so the minimum of 32 does not apply and the table has 4
    // angles in use.
    strip.SetCustomAngleValues(angles);
    strip.SetCustomAngles(true);
    Refresh(strip, 1.0);
    ASSERT_EQ(strip.GetAngularCount(), 4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_DOUBLE_EQ(strip.GetTable()(k + 1, 1), std::sin(angles[k]));
        EXPECT_DOUBLE_EQ(strip.GetTable()(k + 1, 2), std::cos(angles[k]));
        double rim[3];
        // Rim points count angles from 0, while the table's rows count from 1.
        ASSERT_TRUE(strip.GetRimPoint(0, k, rim));
        // atan2 answers between -pi and pi, so the expected angle is brought into the same range:
        // 3 pi / 2 becomes -pi / 2.
        EXPECT_NEAR(std::atan2(rim[1], rim[0]), std::remainder(angles[k], 2 * num::kPi), 1e-12);
    }
    EXPECT_TRUE(strip.IsValid());
}

// (0, 10)-(10, 10) has the normal (0, 1); (10, 10)-(20, 20) the normal (-1, 1) / sqrt 2.
TEST_F(SORStripTest, SmoothJointAveragesTheNormalsAndCornerSplitsThem)
{
    const auto a = Unit(0, 1);
    const auto b = Unit(-1, 1);
    // The mean is the sum of the two unit normals scaled back to length 1, about (-0.383, 0.924)
    // here.
    const auto mean = Unit(a[0] + b[0], a[1] + b[1]);
    for (bool corner : {false, true}) {
        SCOPED_TRACE(corner ? "corner" : "smooth");
        CSORStrip s;
        AddPolyline(s, {{0, 10}, {10, 10}, {20, 20}});
        // The joints come into being with this update, so it must run before a corner flag can be
        // set. The normals are worked out by the refresh that follows, which is why the flag has
        // to be set between the two.
        s.Update(false);
        s.GetJoint(1)->SetCorner(corner);
        Refresh(s, 1.0);
        const CSORJoint* joint = s.GetJoint(1);
        // At a corner, normal 0 belongs to the segment that ends at the joint and normal 1 to the
        // one that starts there. A smooth joint is read from normal 0 alone.
        if (corner) {
            EXPECT_NEAR(joint->GetNormal(0).x, a[0], 1e-12);
            EXPECT_NEAR(joint->GetNormal(0).y, a[1], 1e-12);
            EXPECT_NEAR(joint->GetNormal(1).x, b[0], 1e-12);
            EXPECT_NEAR(joint->GetNormal(1).y, b[1], 1e-12);
        } else {
            EXPECT_NEAR(joint->GetNormal(0).x, mean[0], 1e-12);
            EXPECT_NEAR(joint->GetNormal(0).y, mean[1], 1e-12);
        }
        // The ends of the open profile take their own segment's normals.
        EXPECT_NEAR(s.GetJoint(2)->GetNormal(0).x, b[0], 1e-12);
        EXPECT_NEAR(s.GetJoint(2)->GetNormal(0).y, b[1], 1e-12);
        EXPECT_NEAR(s.GetJoint(0)->GetStartNormal().y, a[1], 1e-12);
    }
}

// A profile that turns straight back has opposite normals at the joint and no average there:
// the band that ends there keeps its own normal at its end, the one that starts there its own,
// so neither band is drawn with a normal against its surface. A later refresh after the profile
// is straightened averages again.
TEST_F(SORStripTest, SmoothJointWhereTheProfileTurnsBackKeepsEachSidesNormal)
{
    // The profile runs up the line x = 0 from 10 to 15 and straight back down past its start, so
    // the two normals at the joint add up to nothing.
    AddPolyline(strip, {{0, 10}, {0, 15}, {0, 0}});
    strip.Update(false);
    strip.GetJoint(1)->SetCorner(false);
    Refresh(strip, 1.0);
    const CSORJoint* joint = strip.GetJoint(1);
    C2DPoint ending;
    C2DPoint starting;
    // Parameter 1 is the end of the first element and parameter 0 the start of the second, so both
    // normals are taken at the joint between them.
    strip.GetSegment(0)->GetElement()->GetNormalAt(1.0, ending);
    strip.GetSegment(1)->GetElement()->GetNormalAt(0.0, starting);
    // Confirms that the normals really are opposite; without that the checks below would prove
    // nothing about this case.
    ASSERT_NEAR(ending.x, -starting.x, 1e-12);
    EXPECT_NEAR(joint->GetNormal(0).x, ending.x, 1e-12);
    EXPECT_NEAR(joint->GetNormal(0).y, ending.y, 1e-12);
    EXPECT_NEAR(joint->GetStartNormal().x, starting.x, 1e-12);
    EXPECT_NEAR(joint->GetStartNormal().y, starting.y, 1e-12);

    // Moving the last point to (10, 20) makes the second segment leave the joint at a slant, so
    // the two normals have an average again.
    auto* last = static_cast<C2DPoint*>(strip.GetProfile().GetJoints().GetTail());
    last->x = 10.0;
    last->y = 20.0;
    // The point was moved directly, so its element must be brought up to date before the refresh
    // asks it for normals.
    strip.GetSegment(1)->GetElement()->Update();
    Refresh(strip, 1.0);
    // The addresses are compared, not the values: the start normal must be the very normal 0, with
    // no second one left over from the turned-back state.
    EXPECT_EQ(&joint->GetStartNormal(), &joint->GetNormal(0)) << "a smooth joint that does not turn back has one normal";
}

TEST_F(SORStripTest, StructureMirrorsTheProfile)
{
    AddPolyline(strip, {{0, 10}, {10, 10}, {20, 20}});
    strip.Update(false);
    ASSERT_EQ(strip.GetSegmentCount(), 2);
    ASSERT_EQ(strip.GetJointCount(), 3);
    // Neighbouring segments must share one joint object, not hold two equal ones, so that a flag
    // set on the joint reaches both.
    EXPECT_EQ(strip.GetSegment(0)->GetEndJoint(), strip.GetSegment(1)->GetStartJoint());
    EXPECT_TRUE(strip.IsValid());
    int i = 0;
    // The strip's joints follow the order of the profile's points, and each can be found from the
    // other: SweptOf leads from point to joint, GetPoint back again.
    for (POSITION pos = strip.GetProfile().GetJoints().GetHeadPosition(); pos != nullptr; ++i) {
        auto* point = static_cast<C2DPoint*>(strip.GetProfile().GetJoints().GetNext(pos));
        EXPECT_EQ(strip.SweptOf(point), strip.GetJoint(i));
        EXPECT_EQ(strip.GetJoint(i)->GetPoint(), point);
    }
}

TEST_F(SORStripTest, ClosedProfileSharesItsFirstJoint)
{
    AddPolyline(strip, {{0, 5}, {10, 5}, {5, 10}}, true);
    strip.Update(false);
    ASSERT_TRUE(strip.IsProfileClosed());
    ASSERT_EQ(strip.GetSegmentCount(), 3);
    // Three segments of an open profile would need four joints; here the last one ends on the
    // first one's start joint, so three are enough.
    EXPECT_EQ(strip.GetJointCount(), 3);
    EXPECT_EQ(strip.GetSegment(2)->GetEndJoint(), strip.GetSegment(0)->GetStartJoint());
    EXPECT_TRUE(strip.IsValid());
}

TEST_F(SORStripTest, JointFlagFaceReadsAndSetsSmoothness)
{
    AddPolyline(strip, {{0, 10}, {10, 10}, {20, 20}});
    strip.Update(false);
    IJointFlag* flags = strip.GetJointFlagFace();
    // Starts at a value that neither answer uses, so a call that wrote nothing would be noticed.
    short b = -1;
    // The flag through this interface means smooth, the opposite of the joint's own corner flag:
    // TRUE here makes IsCorner false.
    ASSERT_EQ(flags->SetJointFlag(1, TRUE), S_OK);
    ASSERT_EQ(flags->GetJointFlag(1, &b), S_OK);
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(strip.GetJoint(1)->IsCorner());
    ASSERT_EQ(flags->SetJointFlag(1, FALSE), S_OK);
    ASSERT_EQ(flags->GetJointFlag(1, &b), S_OK);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(flags->GetJointFlag(-1, &b), DISP_E_BADINDEX);
    // Three joints have the indices 0 to 2, so 3 is the first one out of range.
    EXPECT_EQ(flags->SetJointFlag(3, TRUE), DISP_E_BADINDEX);
    EXPECT_EQ(flags->GetJointFlag(0, nullptr), DISP_E_PARAMNOTOPTIONAL);
}

TEST_F(SORStripTest, FacesAnswerTheirOwnIdentifiers)
{
    // Starts as a non-null pointer, so the check below shows that a refused query clears it.
    void* p = reinterpret_cast<void*>(1);
    EXPECT_EQ(strip.QueryInterface(IID_IStrip, &p), E_NOINTERFACE);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(strip.QueryInterface(IID_IJointFlag, nullptr), DISP_E_PARAMNOTOPTIONAL);
    ASSERT_EQ(strip.QueryInterface(IID_IJointFlag, &p), S_OK);
    EXPECT_EQ(p, static_cast<void*>(strip.GetJointFlagFace()));
    // Asked for IUnknown, the joint flag interface leads back to the strip interface.
    ASSERT_EQ(strip.GetJointFlagFace()->QueryInterface(IID_IUnknown, &p), S_OK);
    EXPECT_EQ(p, static_cast<void*>(strip.GetStripFace()));
    // Which interfaces can be reached depends on where one asks: the strip object itself gives out
    // the joint flag interface, but its strip interface refuses it.
    EXPECT_EQ(strip.GetStripFace()->QueryInterface(IID_IJointFlag, &p), E_NOINTERFACE);
}

TEST_F(SORStripTest, OpenChainLosesOnlyAnEndSegment)
{
    AddPolyline(strip, {{0, 10}, {10, 10}, {20, 20}, {30, 20}});
    strip.Update(false);
    auto* middle = static_cast<CMLine*>(strip.GetProfile().GetAt(strip.GetProfile().FindIndex(1)));
    // Taking out the middle of an open chain would leave two separate pieces, so it is refused and
    // nothing changes. An end segment goes together with its free joint, which turns 3 segments
    // and 4 joints into 2 and 3.
    EXPECT_FALSE(strip.RemoveSegment(middle));
    EXPECT_EQ(strip.GetSegmentCount(), 3);
    auto* first = static_cast<CMLine*>(strip.GetProfile().GetHead());
    EXPECT_TRUE(strip.RemoveSegment(first));
    EXPECT_EQ(strip.GetSegmentCount(), 2);
    EXPECT_EQ(strip.GetJointCount(), 3);
    // The profile's own list of joints must shrink as well, not only the strip's.
    EXPECT_EQ(strip.GetProfile().GetJoints().GetCount(), 3);
    EXPECT_TRUE(strip.IsValid());
}

TEST_F(SORStripTest, ClosedChainOpensAtTheGap)
{
    AddPolyline(strip, {{0, 5}, {10, 5}, {10, 10}, {0, 10}}, true);
    strip.Update(false);
    auto* second = static_cast<CMLine*>(strip.GetProfile().GetAt(strip.GetProfile().FindIndex(1)));
    auto* third = static_cast<CMLine*>(strip.GetProfile().GetAt(strip.GetProfile().FindIndex(2)));
    EXPECT_TRUE(strip.RemoveSegment(second));
    EXPECT_FALSE(strip.IsProfileClosed());
    // The open chain now starts on the far side of the gap, so the head is the third segment. No
    // joint is shared between the two ends any more, and the three segments that remain have four
    // joints.
    EXPECT_EQ(strip.GetProfile().GetHead(), third);
    EXPECT_EQ(strip.GetSegmentCount(), 3);
    EXPECT_EQ(strip.GetJointCount(), 4);
    EXPECT_TRUE(strip.IsValid());
}

TEST_F(SORStripTest, ClosedTriangleKeepsItsJoints)
{
    AddPolyline(strip, {{0, 5}, {10, 5}, {5, 10}}, true);
    strip.Update(false);
    auto* joint = static_cast<C2DPoint*>(strip.GetProfile().GetJoints().GetHead());
    // Without one of its joints a triangle would be left with two segments, too few for a closed
    // profile, so the removal is refused.
    EXPECT_FALSE(strip.RemoveJoint(joint));
    EXPECT_EQ(strip.GetJointCount(), 3);
    EXPECT_TRUE(strip.IsValid());
}

TEST_F(SORStripTest, InnerJointMergesItsSegments)
{
    AddPolyline(strip, {{0, 10}, {10, 10}, {20, 10}});
    strip.Update(false);
    auto* inner = static_cast<C2DPoint*>(strip.GetProfile().GetJoints().GetAt(strip.GetProfile().GetJoints().FindIndex(1)));
    EXPECT_TRUE(strip.RemoveJoint(inner));
    ASSERT_EQ(strip.GetSegmentCount(), 1);
    EXPECT_EQ(strip.GetJointCount(), 2);
    const auto* line = static_cast<CMLine*>(strip.GetProfile().GetHead());
    // The remaining line spans both old segments, from x = 0 to x = 20.
    EXPECT_DOUBLE_EQ(line->GetEnd()->x, 20.0);
    EXPECT_TRUE(strip.IsValid());
}

TEST_F(SORStripTest, CloseProfileAddsAStraightClosingSegment)
{
    CSORStrip single;
    AddPolyline(single, {{0, 10}, {10, 10}});
    single.Update(false);
    // A single segment cannot be closed, because the closing line would only run back over it.
    EXPECT_FALSE(single.CloseProfile(false));

    AddPolyline(strip, {{0, 5}, {10, 5}, {5, 10}});
    strip.Update(false);
    ASSERT_TRUE(strip.CloseProfile(false));
    EXPECT_TRUE(strip.IsProfileClosed());
    ASSERT_EQ(strip.GetSegmentCount(), 3);
    EXPECT_EQ(strip.GetProfile().GetTail()->GetRuntimeClass(), RUNTIME_CLASS(CMLine));
    EXPECT_TRUE(strip.IsValid());
    // A second call has nothing left to close and reports failure.
    EXPECT_FALSE(strip.CloseProfile(false));
}

TEST_F(SORStripTest, InsertedElementSplitsBothStructures)
{
    AddPolyline(strip, {{0, 10}, {10, 10}});
    strip.Update(false);
    auto* line = static_cast<CMLine*>(strip.GetProfile().GetHead());
    const C2DPoint at(4.0, 10.0);
    ASSERT_TRUE(strip.InsertElementAfter(line, &at));
    ASSERT_EQ(strip.GetSegmentCount(), 2);
    EXPECT_EQ(strip.GetJointCount(), 3);
    // The line passed in is kept and cut back to the split point; the new segment after it covers
    // the rest, from 4 to 10.
    EXPECT_DOUBLE_EQ(line->GetEnd()->x, 4.0);
    EXPECT_TRUE(strip.IsValid());
}

// ---- record ----

namespace {

// A point record: x, y and the flag character ('1' smooth).
void PointRecord(ByteWriter& w, double x, double y)
{
    w.f64(x).f64(y).u8('1');
}

}  // namespace

TEST_F(SORStripTest, RecordIsTheProfileThenOneCornerBytePerJoint)
{
    AddPolyline(strip, {{0, 10}, {10, 10}, {20, 20}});
    strip.Update(false);
    strip.GetJoint(1)->SetCorner(false);
    const std::vector<BYTE> bytes = archive_bytes::Store([&](CArchive& ar) { strip.Serialize(ar); });
    ByteWriter w;
    // Classes and objects share one run of numbers in the order they are written: the point class
    // takes 1 and its points 2 to 4, then the line class takes 5. A class is written in full once
    // and referred to by its number after that.
    w.count(3);
    w.newClass(19, "C2DPoint");  // class 1, points 2 to 4
    PointRecord(w, 0, 10);
    w.classRef(1);
    PointRecord(w, 10, 10);
    w.classRef(1);
    PointRecord(w, 20, 20);
    w.count(2);
    w.newClass(19, "CMLine");  // class 5, lines 6 and 7
    // Lines name their ends by object number. The middle point, number 3, appears in both lines,
    // which is how loading can restore a shared joint instead of two equal ones.
    w.u8(0).objectRef(2).objectRef(3);
    w.classRef(5);
    w.u8(0).objectRef(3).objectRef(4);
    // One byte per joint in order: the ends are still corners and give 1, the middle joint was
    // made smooth and gives 0.
    w.u8(1).u8(0).u8(1);
    EXPECT_EQ(bytes, w.bytes());
}

TEST_F(SORStripTest, RoundTripKeepsTheCornerFlagsJointForJoint)
{
    AddPolyline(strip, {{0, 10}, {10, 10}, {20, 20}, {30, 5}});
    strip.Update(false);
    // Joints 1 and 3 are smooth and 0 and 2 are corners. As the flags alternate, reading them one
    // joint out of place would change every one.
    strip.GetJoint(1)->SetCorner(false);
    strip.GetJoint(3)->SetCorner(false);
    const std::vector<BYTE> bytes = archive_bytes::Store([&](CArchive& ar) { strip.Serialize(ar); });
    // Loading counts classes and objects from the beginning again, so the registry must start a
    // new file between storing and loading.
    theClassRegistry.BeginFile();
    CSORStrip loaded;
    EXPECT_EQ(archive_bytes::Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), 0u);
    ASSERT_EQ(loaded.GetJointCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(loaded.GetJoint(i)->IsCorner(), strip.GetJoint(i)->IsCorner()) << i;
    EXPECT_TRUE(loaded.IsValid());
}

// The count of corner bytes is the joint count the profile gives: one missing byte ends the
// stream early.
TEST_F(SORStripTest, MissingCornerByteIsAnArchiveError)
{
    AddPolyline(strip, {{0, 10}, {10, 10}});
    strip.Update(false);
    std::vector<BYTE> bytes = archive_bytes::Store([&](CArchive& ar) { strip.Serialize(ar); });
    // Two joints give two corner bytes at the very end of the record, so this takes away only the
    // second joint's byte and leaves the profile whole.
    bytes.pop_back();
    theClassRegistry.BeginFile();
    CSORStrip loaded;
    EXPECT_THROW(archive_bytes::Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), CArchiveException);
}
