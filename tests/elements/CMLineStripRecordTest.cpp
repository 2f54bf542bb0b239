// The strip's record through the real archive, against bytes stated independently, and the
// refusal of records that are not a strip.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ByteWriter.h"
#include "CArchive.h"
#include "CMemFile.h"
#include "RecordBytes.h"
#include "StripTestSupport.h"

using namespace strip_test;

namespace {

// Joints (0,0), (2,0), (2,1): classes and objects 1 C2DPoint, 2, 3, 4.
ByteWriter& ThreeJoints(ByteWriter& w)
{
    w.count(3);
    C2DPointRecord(w.newClass(kSchema, "C2DPoint"), 0, 0);
    C2DPointRecord(w.classRef(1), 2, 0);
    return C2DPointRecord(w.classRef(1), 2, 1);
}

// A line from joint 2 to 3 (class 5, object 6) and an arc from 3 to 4 (class 7, object 8).
ByteWriter& LineAndArc(ByteWriter& w)
{
    w.count(2);
    w.newClass(kSchema, "CMLine").u8(0).objectRef(2).objectRef(3);
    return w.newClass(kSchema, "CMArc").u8(0).objectRef(3).objectRef(4).f64(-0.5);
}

// Loads a record into the strip, which the test owns with whatever it kept.
void Load(CMLineStrip& strip, const std::vector<BYTE>& bytes)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    strip.Serialize(ar);
}

int LoadCause(CMLineStrip& strip, const std::vector<BYTE>& bytes)
{
    try {
        Load(strip, bytes);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return CArchiveException::none;
}

}  // namespace

TEST(CMLineStripRecordTest, JointsThenSegmentsEachAsAnObjectList)
{
    OwnedStrip s({{0, 0}, {2, 0}, {2, 1}}, {0.0, -0.5});
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        s.strip.Serialize(ar);
        ar.Close();
    }
    ByteWriter expected;
    LineAndArc(ThreeJoints(expected));
    EXPECT_EQ(file.Detach(), expected.bytes());
}

TEST(CMLineStripRecordTest, SegmentsReadBackSharingTheJointObjects)
{
    ByteWriter w;
    LineAndArc(ThreeJoints(w));
    CMLineStrip strip;
    Load(strip, w.bytes());
    ASSERT_EQ(strip.GetCount(), 2);
    ASSERT_EQ(strip.GetJoints().GetCount(), 3);
    auto* line = static_cast<CMLine*>(strip.GetHead());
    auto* arc = dynamic_cast<CMArc*>(strip.GetTail());
    ASSERT_NE(arc, nullptr);
    CJointList& joints = strip.GetJoints();
    EXPECT_EQ(line->GetStart(), joints.GetAt(joints.FindIndex(0)));
    EXPECT_EQ(line->GetEnd(), joints.GetAt(joints.FindIndex(1)));
    EXPECT_EQ(arc->GetStart(), joints.GetAt(joints.FindIndex(1)));
    EXPECT_EQ(arc->GetEnd(), joints.GetAt(joints.FindIndex(2)));
    EXPECT_EQ(arc->curvature, -0.5);
    EXPECT_TRUE(arc->IsGeometryValid());
    EXPECT_TRUE(strip.IsValid());
    DeleteElements(strip);
}

// A record without joints holds the points in its segments; RebuildJoints adopts them.
TEST(CMLineStripRecordTest, RecordWithoutJointsIsCompletedFromItsSegments)
{
    ByteWriter w;
    w.count(0).count(2);
    w.newClass(kSchema, "CMLine").u8(0);                // class 1, segment 2
    C2DPointRecord(w.newClass(kSchema, "C2DPoint"), 0, 0);       // class 3, point 4
    C2DPointRecord(w.classRef(3), 1, 0);                         // point 5
    w.classRef(1).u8(0).objectRef(5);                   // segment 6
    C2DPointRecord(w.classRef(3), 1, 1);                         // point 7
    CMLineStrip strip;
    Load(strip, w.bytes());
    EXPECT_TRUE(strip.GetJoints().IsEmpty());
    ASSERT_TRUE(strip.RebuildJoints());
    EXPECT_EQ(strip.GetJoints().GetCount(), 3);
    EXPECT_TRUE(strip.IsValid());
    DeleteElements(strip);
}

TEST(CMLineStripRecordTest, HostileRecordsAreRefusedAndLeaveNothingBehind)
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
        ThreeJoints(w).count(60000);
        cases.push_back({"segment count beyond the stream", w, CArchiveException::endOfFile});
    }
    {
        ByteWriter w;
        ThreeJoints(w).count(2).newClass(kSchema, "CMLine").u8(0).objectRef(2).objectRef(3);
        cases.push_back({"stream ends after the first segment", w, CArchiveException::endOfFile});
    }
    {
        ByteWriter w;
        ThreeJoints(w).count(1).newClass(kSchema, "CMLine").u8(0).objectRef(2).nullTag();
        cases.push_back({"segment without an end", w, CArchiveException::badIndex});
    }
    {
        ByteWriter w;
        ThreeJoints(w).count(1).newClass(kSchema, "CMLine").u8(1).objectRef(2).objectRef(4);
        cases.push_back({"segment owning two joints", w, CArchiveException::badIndex});
    }
    {
        ByteWriter w;
        ThreeJoints(w).count(1).newClass(kSchema, "CMLine").u8(1).objectRef(2);
        C2DPointRecord(w.classRef(1), 5, 5);
        cases.push_back({"owning segment with a point of its own", w, CArchiveException::badIndex});
    }
    {
        ByteWriter w;
        ThreeJoints(w).count(1);
        C2DPointRecord(w.classRef(1), 5, 5);
        cases.push_back({"a point among the segments", w, CArchiveException::badClass});
    }
    {
        ByteWriter w;
        w.count(1).newClass(kSchema, "CMLine").u8(1);
        C2DPointRecord(w.newClass(kSchema, "C2DPoint"), 0, 0);
        C2DPointRecord(w.classRef(3), 1, 0);
        w.count(0);
        cases.push_back({"a segment among the joints", w, CArchiveException::badClass});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMLineStrip strip;
        EXPECT_EQ(LoadCause(strip, c.bytes.bytes()), c.cause);
        EXPECT_TRUE(strip.IsEmpty());
        EXPECT_TRUE(strip.GetJoints().IsEmpty());
    }
}

// An object of a class no strip holds, counting how many the archive makes.
class StripForeignProbe : public CObject {
    DECLARE_SERIAL(StripForeignProbe)
public:
    StripForeignProbe() { ++made; }
    void Serialize(CArchive&) override {}
    static inline int made = 0;
};

IMPLEMENT_SERIAL(StripForeignProbe, CObject, 1)

// A strip refuses an element of another class by its tag: the archive never makes it, so that
// nothing the strip cannot take apart (a whole section, say) has to be deleted again.
TEST(CMLineStripRecordTest, AnElementOfAnotherClassIsRefusedBeforeItIsMade)
{
    const struct {
        const char* where;
        bool amongJoints;
    } cases[] = {{"among the joints", true}, {"among the segments", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        ByteWriter w;
        if (c.amongJoints) {
            w.count(1).newClass(1, "StripForeignProbe").count(0);
        } else {
            ThreeJoints(w).count(1).newClass(1, "StripForeignProbe");
        }
        StripForeignProbe::made = 0;
        CMLineStrip strip;
        EXPECT_EQ(LoadCause(strip, w.bytes()), CArchiveException::badClass);
        EXPECT_EQ(StripForeignProbe::made, 0);
        EXPECT_TRUE(strip.IsEmpty());
        EXPECT_TRUE(strip.GetJoints().IsEmpty());
    }
}

// Objects read before the strip belong to their own owners: a refused strip that refers to one
// leaves it alone, and a strip that already held elements keeps exactly those.
TEST(CMLineStripRecordTest, RefusedLoadKeepsWhatItDidNotCreate)
{
    ByteWriter w;
    C2DPointRecord(w.newClass(kSchema, "C2DPoint"), 7, 7);  // class 1, point 2, read by someone else
    w.count(2);
    C2DPointRecord(w.classRef(1), 0, 0);                    // 3
    C2DPointRecord(w.classRef(1), 1, 0);                    // 4
    w.count(1).newClass(kSchema, "CMLine").u8(0).objectRef(3).objectRef(2);

    OwnedStrip held({{5, 5}, {6, 5}}, {});
    CMemFile file(w.bytes());
    CArchive ar(&file, CArchive::load);
    std::unique_ptr<CObject> outside(ar.ReadObject(RUNTIME_CLASS(C2DPoint)));
    try {
        held.strip.Serialize(ar);
        ADD_FAILURE() << "segment ending outside the strip was accepted";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
    }
    EXPECT_EQ(static_cast<C2DPoint*>(outside.get())->x, 7.0);
    EXPECT_EQ(held.strip.GetCount(), 1);
    EXPECT_EQ(held.strip.GetJoints().GetCount(), 2);
    EXPECT_TRUE(held.strip.IsValid());
}
