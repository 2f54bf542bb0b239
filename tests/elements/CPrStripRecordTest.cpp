// The profile strip's record through the real archive, against bytes stated independently, and
// the refusal of records that are not a profile strip.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ArchiveBytes.h"
#include "ByteWriter.h"
#include "CArchiveException.h"
#include "PrStripTestSupport.h"
#include "RecordBytes.h"

using namespace pr_strip_test;

namespace {

// Archive numbers of a strip record whose first point describes the classes: CPrPoint 1,
// point 2; CAxiPoint 3, CAxiLine 6 (inside the first point's first profile).
constexpr std::uint32_t kPointClass = 1;
constexpr std::uint32_t kFirstPoint = 2;
constexpr std::uint32_t kKnotClass = 3;
constexpr std::uint32_t kLineClass = 6;
// Entries one point record takes: itself, then two knot points and a segment per profile.
constexpr std::uint32_t kPointEntries = 7;

// A constant line profile over knots 0 and 10, written in place; its knot points get numbers
// next and next + 1.
void ProfileRecord(ByteWriter& w, bool newClasses, std::uint32_t next, double value)
{
    w.str("").i32(0).count(2);
    if (newClasses) {
        w.newClass(kSchema, "CAxiPoint");
        ++next;
    } else {
        w.classRef(kKnotClass);
    }
    w.i32(0).f64(value).classRef(kKnotClass).i32(1).f64(value).count(1);
    if (newClasses) {
        w.newClass(kSchema, "CAxiLine");
    } else {
        w.classRef(kLineClass);
    }
    w.u8(0).i32(0).objectRef(next).objectRef(next + 1);
}

// A built, smooth point at (x, y) as object number self (the first one describes the classes).
void PointRecord(ByteWriter& w, std::uint32_t self, Pt at)
{
    const bool first = self == kFirstPoint;
    if (first) {
        w.newClass(kSchema, "CPrPoint");
    } else {
        w.classRef(kPointClass);
    }
    w.u8(1).u8('1');
    ProfileRecord(w, first, self + 1, at.x);
    ProfileRecord(w, false, self + (first ? 6 : 4), at.y);
    w.u32(2).u8(1).u8(1);
}

std::uint32_t PointNumber(int i) { return kFirstPoint + kPointEntries * static_cast<std::uint32_t>(i) + (i > 0 ? 2 : 0); }

// Joints (0, 0) and (2, 0) as objects 2 and 11.
ByteWriter& TwoJoints(ByteWriter& w)
{
    w.count(2);
    PointRecord(w, PointNumber(0), {0, 0});
    PointRecord(w, PointNumber(1), {2, 0});
    return w;
}

// The next class number after the two joints.
constexpr std::uint32_t kAfterJoints = 18;

// Loads a record into the strip; the archive exception's cause, or none.
int LoadCause(CPrStrip& strip, const std::vector<BYTE>& bytes)
{
    try {
        archive_bytes::Load(bytes, [&](CArchive& ar) { strip.Serialize(ar); });
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return CArchiveException::none;
}

}  // namespace

TEST(CPrStripRecordTest, JointsThenSegmentsEachAsAnObjectList)
{
    StripFixture f({{0, 0}, {2, 0}}, false);
    const std::vector<BYTE> bytes = archive_bytes::Store([&](CArchive& ar) { f.strip->Serialize(ar); });
    ByteWriter expected;
    TwoJoints(expected).count(1).newClass(kSchema, "CPrLine");
    expected.objectRef(PointNumber(0)).objectRef(PointNumber(1)).u8(1);
    EXPECT_EQ(bytes, expected.bytes());
}

TEST(CPrStripRecordTest, RoundTripSharesTheJointObjects)
{
    StripFixture f({{0, 0}, {2, 0}, {2, 2}, {0, 2}}, true, {1});
    dynamic_cast<CPrArc*>(f.Segment(1))->GetCurvatureProfile().SetConstant(0.25);
    f.Joint(2)->SetJointFlag(false);
    const std::vector<BYTE> bytes = archive_bytes::Store([&](CArchive& ar) { f.strip->Serialize(ar); });

    StripFixture back({}, false);
    EXPECT_EQ(archive_bytes::Load(bytes, [&](CArchive& ar) { back.strip->Serialize(ar); }), 0u);
    back.strip->SetAxis(f.axis.get(), true);
    ASSERT_EQ(back.strip->GetSegmentCount(), 4);
    ASSERT_EQ(back.strip->GetJointCount(), 4);
    EXPECT_TRUE(back.strip->IsClosed());
    EXPECT_TRUE(back.strip->IsChainValid());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(back.Segment(i)->GetStartPoint(), back.Joint(i));
    auto* arc = dynamic_cast<CPrArc*>(back.Segment(1));
    ASSERT_NE(arc, nullptr);
    EXPECT_DOUBLE_EQ(arc->GetCurvatureAt(5.0), 0.25);
    EXPECT_FALSE(back.Joint(2)->IsJointFlagOn());
    EXPECT_DOUBLE_EQ(back.Joint(3)->GetProfile(1).GetValue(5.0), 2.0);
}

TEST(CPrStripRecordTest, HostileRecordsAreRefusedAndLeaveTheListsAsTheyWere)
{
    struct Case {
        const char* name;
        ByteWriter bytes;
        int cause;
    };
    std::vector<Case> cases;
    cases.push_back({"joint count beyond the stream", ByteWriter().count(0x00FFFFFF), CArchiveException::endOfFile});
    {
        ByteWriter w;
        TwoJoints(w).count(60000);
        cases.push_back({"segment count beyond the stream", w, CArchiveException::endOfFile});
    }
    {
        ByteWriter w;
        TwoJoints(w).count(2).newClass(kSchema, "CPrLine").objectRef(PointNumber(0)).objectRef(PointNumber(1)).u8(1);
        cases.push_back({"stream ends after the first segment", w, CArchiveException::endOfFile});
    }
    {
        ByteWriter w;
        TwoJoints(w).count(1).newClass(kSchema, "CPrLine").objectRef(PointNumber(0)).nullTag().u8(1);
        cases.push_back({"segment without an end", w, CArchiveException::badIndex});
    }
    {
        ByteWriter w;
        TwoJoints(w).count(1).newClass(kSchema, "CPrLine").nullTag().objectRef(PointNumber(1)).u8(1);
        cases.push_back({"segment without a start", w, CArchiveException::badIndex});
    }
    {
        // The segment's own record creates its end point: refused, and that point freed too.
        ByteWriter w;
        TwoJoints(w).count(1).newClass(kSchema, "CPrLine").objectRef(PointNumber(0));
        PointRecord(w, kAfterJoints + 2, {9, 9});
        w.u8(1);
        cases.push_back({"segment ending at a point of its own", w, CArchiveException::badIndex});
    }
    {
        ByteWriter w;
        w.count(3);
        PointRecord(w, PointNumber(0), {0, 0});
        PointRecord(w, PointNumber(1), {2, 0});
        w.objectRef(PointNumber(0)).count(0);
        cases.push_back({"a joint listed twice", w, CArchiveException::badIndex});
    }
    {
        ByteWriter w;
        TwoJoints(w).count(2).newClass(kSchema, "CPrLine").objectRef(PointNumber(0)).objectRef(PointNumber(1)).u8(1);
        w.objectRef(kAfterJoints + 1);
        cases.push_back({"a segment listed twice", w, CArchiveException::badIndex});
    }
    {
        ByteWriter w;
        TwoJoints(w).count(1);
        PointRecord(w, kAfterJoints, {5, 5});
        cases.push_back({"a point among the segments", w, CArchiveException::badClass});
    }
    {
        ByteWriter w;
        w.count(1).newClass(kSchema, "CPrLine").nullTag().nullTag().u8(0).count(0);
        cases.push_back({"a segment among the joints", w, CArchiveException::badClass});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StripFixture f({}, false);
        EXPECT_EQ(LoadCause(*f.strip, c.bytes.bytes()), c.cause);
        EXPECT_TRUE(f.strip->IsEmpty());
        EXPECT_EQ(f.strip->GetJointCount(), 0);
    }
}

// A point read before the strip belongs to its own owner: a refused strip whose segment ends
// there leaves it alone, and a strip that already held elements keeps exactly those. The strip
// releases its joints, so a joint must be one its own record made: a point an earlier record
// made is released by whoever read it, and taken as a joint it would be released twice.
TEST(CPrStripRecordTest, ASegmentEndingOutsideTheStripOrAJointAnEarlierRecordMadeIsRefused)
{
    const struct {
        const char* what;
        bool outsideJoint;
    } cases[] = {{"a segment ending outside the strip", false}, {"a joint an earlier record made", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ByteWriter w;
        PointRecord(w, kFirstPoint, {7, 7});  // read by someone else first
        if (c.outsideJoint) {
            w.count(2).objectRef(kFirstPoint);
        } else {
            w.count(1);
        }
        PointRecord(w, PointNumber(1), {0, 0});
        w.count(1).newClass(kSchema, "CPrLine").objectRef(PointNumber(1)).objectRef(kFirstPoint).u8(1);

        StripFixture held({{5, 5}, {6, 5}}, false);
        const auto joints = JointsOf(*held.strip);
        const auto segments = SegmentsOf(*held.strip);
        std::unique_ptr<CObject> outside;
        int cause = CArchiveException::none;
        archive_bytes::Load(w.bytes(), [&](CArchive& ar) {
            outside.reset(ar.ReadObject(RUNTIME_CLASS(CPrPoint)));
            try {
                held.strip->Serialize(ar);
            } catch (const CArchiveException& e) {
                cause = e.m_cause;
            }
        });
        EXPECT_EQ(cause, CArchiveException::badIndex);
        ASSERT_NE(outside, nullptr);
        EXPECT_DOUBLE_EQ(static_cast<CPrPoint*>(outside.get())->GetProfile(0).GetKnotValue(0), 7.0);
        EXPECT_EQ(static_cast<CPrPoint*>(outside.get())->GetRefCount(), 1);
        EXPECT_EQ(JointsOf(*held.strip), joints);
        EXPECT_EQ(SegmentsOf(*held.strip), segments);
    }
}
