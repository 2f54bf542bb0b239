// Damaged and hostile records of segments, strips, profiles, bases and object collections,
// stated byte by byte: each loads as something whole or is refused, and a refused record
// deletes exactly the objects its load created (the counted points show leaks and double
// deletes alike).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "ByteWriter.h"
#include "CArchive.h"
#include "CAxiBase.h"
#include "CMArc.h"
#include "CMLineStrip.h"
#include "CMemFile.h"
#include "CObList.h"
#include "CPrStrip.h"
#include "CProfile.h"
#include "CountedElements.h"
#include "RecordBytes.h"

namespace {

constexpr std::uint16_t kListSchema = 0;  // the platform's list is not versionable

ByteWriter& AxiPoint(ByteWriter& w, int knot, double value) { return w.i32(knot).f64(value); }

// The cause of the archive exception that read raises on the bytes; kNoException when none.
int LoadCause(const ByteWriter& w, const std::function<void(CArchive&)>& read)
{
    CMemFile file(w.bytes());
    CArchive ar(&file, CArchive::load);
    try {
        read(ar);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return kNoException;
}

struct RefusedCase {
    const char* what;
    ByteWriter bytes;
    int cause;
};

// The tagged object of the requested class, read and dropped.
std::function<void(CArchive&)> ReadObjectOf(const CRuntimeClass* rtc)
{
    return [rtc](CArchive& ar) { delete ar.ReadObject(rtc); };
}

// A 2D segment that shares two points its own record creates: class CMLine 1, segment 2,
// class CountedPoint 3, points 4 and 5.
ByteWriter& SharingSegment(ByteWriter& w)
{
    w.newClass(kSchema, "CMLine").u8(0);
    C2DPointRecord(w.newClass(kSchema, "CountedPoint"), 0.0, 0.0);
    return C2DPointRecord(w.classRef(3), 1.0, 0.0);
}

}  // namespace

// An arc record may lack an end: the arc loads incomplete, with nothing computed from the
// missing point.
TEST(HostileRecordTest, ArcWithoutBothEndsLoadsIncomplete)
{
    const int before = LiveCountedPoints();
    std::vector<ByteWriter> records(3);
    records[0].newClass(kSchema, "CMArc").u8(0).nullTag().nullTag().f64(0.5);
    records[1].newClass(kSchema, "CMArc").u8(1);
    C2DPointRecord(records[1].newClass(kSchema, "CountedPoint"), 1.0, 0.0).nullTag().f64(0.5);
    records[2].newClass(kSchema, "CMArc").u8(1).nullTag();
    C2DPointRecord(records[2].newClass(kSchema, "CountedPoint"), 1.0, 0.0).f64(0.5);
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        CMemFile file(records[i].bytes());
        CArchive ar(&file, CArchive::load);
        std::unique_ptr<CMArc> arc(static_cast<CMArc*>(ar.ReadObject(RUNTIME_CLASS(CMArc))));
        ASSERT_NE(arc, nullptr);
        EXPECT_EQ(ar.GetBytesRemaining(), 0u);
        EXPECT_EQ(arc->curvature, 0.5);
        EXPECT_FALSE(arc->IsComplete());
        EXPECT_FALSE(arc->IsGeometryValid());
        EXPECT_FALSE(arc->Validate(true));
    }
    EXPECT_EQ(LiveCountedPoints(), before);  // an owning arc deleted its one point
}

// An owning segment deletes its points: one read before it belongs to whoever read it.
TEST(HostileRecordTest, OwningSegmentMayNotOwnAPointReadBefore)
{
    std::vector<RefusedCase> cases(3);
    // An object array: a point (class 1, object 2), then a segment (class 3, object 4).
    C2DPointRecord(cases[0].bytes.count(2).newClass(kSchema, "CountedPoint"), 1.0, 2.0);
    cases[0].bytes.newClass(kSchema, "CMLine").u8(1).objectRef(2).objectRef(2);
    cases[0].what = "both ends the point read before";
    C2DPointRecord(cases[1].bytes.count(2).newClass(kSchema, "CountedPoint"), 1.0, 2.0);
    C2DPointRecord(cases[1].bytes.newClass(kSchema, "CMLine").u8(1).classRef(1), 5.0, 5.0).objectRef(2);
    cases[1].what = "its end the point read before";
    C2DPointRecord(cases[2].bytes.count(2).newClass(kSchema, "CountedPoint"), 1.0, 2.0);
    cases[2].bytes.newClass(kSchema, "CMArc").u8(1).objectRef(2).objectRef(2).f64(0.0);
    cases[2].what = "an arc";
    const int before = LiveCountedPoints();
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LoadCause(c.bytes, [](CArchive& ar) { CObArray().Serialize(ar); }), CArchiveException::badIndex);
        EXPECT_EQ(LiveCountedPoints(), before);
    }

    // Its own start as its end as well is one point, owned once.
    ByteWriter own;
    C2DPointRecord(own.newClass(kSchema, "CMLine").u8(1).newClass(kSchema, "CountedPoint"), 1.0, 2.0).objectRef(4);
    CMemFile file(own.bytes());
    CArchive ar(&file, CArchive::load);
    std::unique_ptr<CMLine> line(static_cast<CMLine*>(ar.ReadObject(RUNTIME_CLASS(CMLine))));
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->OwnsPoints());
    EXPECT_EQ(line->GetStart(), line->GetEnd());
    line.reset();
    EXPECT_EQ(LiveCountedPoints(), before);
}

// A strip whose segment claims to own one of the strip's joints: refused, the joint deleted once.
TEST(HostileRecordTest, StripSegmentOwningAJointIsRefusedAndTheJointDeletedOnce)
{
    ByteWriter w;  // joints: a point (class 1, object 2); segments: an owning 2D segment on it
    C2DPointRecord(w.count(1).newClass(kSchema, "CountedPoint"), 0.0, 0.0);
    w.count(1).newClass(kSchema, "CMLine").u8(1).objectRef(2).objectRef(2);
    const int before = LiveCountedPoints();
    {
        CPrStrip* strip = new CPrStrip;
        EXPECT_NE(LoadCause(w, [&](CArchive& ar) { strip->Serialize(ar); }), kNoException);
        EXPECT_TRUE(strip->IsEmpty());
        EXPECT_EQ(strip->GetJointCount(), 0);
        strip->Release();
    }
    EXPECT_EQ(LiveCountedPoints(), before);
    {
        CMLineStrip strip;
        EXPECT_NE(LoadCause(w, [&](CArchive& ar) { strip.Serialize(ar); }), kNoException);
        EXPECT_TRUE(strip.IsEmpty());
    }
    EXPECT_EQ(LiveCountedPoints(), before);
}

// A segment refused part way deletes the points its record created.
TEST(HostileRecordTest, RefusedSegmentDeletesThePointsItRead)
{
    // Class 1 and segment 2, then its start: class CountedPoint 3, point 4.
    auto withStart = [](const char* segmentClass, int owns) {
        ByteWriter w;
        w.newClass(kSchema, segmentClass).u8(static_cast<std::uint8_t>(owns));
        return C2DPointRecord(w.newClass(kSchema, "CountedPoint"), 0.0, 0.0);
    };
    std::vector<RefusedCase> cases;
    cases.push_back({"the stream ends inside the end point", withStart("CMLine", 0).classRef(3).f64(1.0),
                     CArchiveException::endOfFile});
    cases.push_back({"an end point of an unknown class", withStart("CMLine", 0).newClass(kSchema, "NoSuchPoint"),
                     CArchiveException::badClass});
    cases.push_back({"an end point not yet read", withStart("CMLine", 0).objectRef(9), CArchiveException::badIndex});
    cases.push_back({"an arc without its curvature",
                     C2DPointRecord(withStart("CMArc", 0).classRef(3), 1.0, 0.0).u32(0), CArchiveException::endOfFile});
    cases.push_back({"an owning arc without its curvature",
                     C2DPointRecord(withStart("CMArc", 1).classRef(3), 1.0, 0.0).u32(0), CArchiveException::endOfFile});
    const int before = LiveCountedPoints();
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LoadCause(c.bytes, ReadObjectOf(RUNTIME_CLASS(CMLine))), c.cause);
        EXPECT_EQ(LiveCountedPoints(), before);
    }
}

// A refused collection deletes what it created at any depth: its elements and the objects their
// records created, each once, whoever owns whom.
TEST(HostileRecordTest, RefusedCollectionsDeleteWhatTheirElementsCreated)
{
    struct Case {
        const char* what;
        ByteWriter bytes;
        std::function<void(CArchive&)> read;
        int cause;
    };
    std::vector<Case> cases;
    auto array = [](CArchive& ar) { CObArray().Serialize(ar); };
    auto list = [](CArchive& ar) { CObList().Serialize(ar); };
    {
        ByteWriter w;
        SharingSegment(w.count(2)).classRef(1);  // the second segment breaks off
        cases.push_back({"object array", w, array, CArchiveException::endOfFile});
        cases.push_back({"object list", w, list, CArchiveException::endOfFile});
    }
    {
        ByteWriter w;  // an object list (class 1, object 2) inside the array, holding the segment
        w.count(2).newClass(kListSchema, "CObList").count(1).newClass(kSchema, "CMLine").u8(0);
        C2DPointRecord(w.newClass(kSchema, "CountedPoint"), 0.0, 0.0);
        C2DPointRecord(w.classRef(5), 1.0, 0.0).classRef(3);
        cases.push_back({"a list inside an array", w, array, CArchiveException::endOfFile});
    }
    {
        ByteWriter w;  // an owning segment: its points go once, not with it and again
        w.count(2).newClass(kSchema, "CMLine").u8(1);
        C2DPointRecord(w.newClass(kSchema, "CountedPoint"), 0.0, 0.0);
        C2DPointRecord(w.classRef(3), 1.0, 0.0).classRef(1);
        cases.push_back({"an owning segment in an array", w, array, CArchiveException::endOfFile});
    }
    {
        ByteWriter w;  // a whole profile (class 1, object 2) owning its points and segment
        w.count(2).newClass(kSchema, "CProfile").str("").i32(0).count(2);
        AxiPoint(w.newClass(kSchema, "CountedAxiPoint"), 0, 1.0);
        AxiPoint(w.classRef(3), 1, 1.0).count(1).newClass(kSchema, "CAxiLine").u8(0).i32(0);
        w.objectRef(4).objectRef(5).classRef(1);
        cases.push_back({"a profile in an array", w, array, CArchiveException::endOfFile});
    }
    {
        ByteWriter w;
        SharingSegment(w.count(1));
        cases.push_back({"a segment among the knots of a base", w, [](CArchive& ar) { CAxiBase().Serialize(ar); },
                         CArchiveException::badClass});
    }
    {
        // Knot points 2 and 3; the segment (class 4, object 5) ends at a point of its own, 6.
        ByteWriter w;
        w.str("").i32(0).count(2);
        AxiPoint(w.newClass(kSchema, "CountedAxiPoint"), 0, 1.0);
        AxiPoint(w.classRef(1), 1, 1.0).count(1).newClass(kSchema, "CAxiLine").u8(0).i32(0).objectRef(2);
        AxiPoint(w.classRef(1), 1, 2.0);
        cases.push_back({"a profile segment ending off the knot points", w, [](CArchive& ar) { CProfile().Serialize(ar); },
                         CArchiveException::generic});
    }
    const int before = LiveCountedPoints();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LoadCause(c.bytes, c.read), c.cause);
        EXPECT_EQ(LiveCountedPoints(), before);
    }
}
