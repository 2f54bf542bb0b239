// Records of the axial base, knots, points and segments through the real archive, against bytes
// stated independently; round trips; hostile records refused with nothing left half-loaded.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AxialTestSupport.h"
#include "ByteWriter.h"
#include "ArchiveBytes.h"
#include "CArchive.h"
#include "CMemFile.h"
#include "NumericConstants.h"
#include "RecordBytes.h"

using axial_test::MakeArc;
using axial_test::MakeBase;
using axial_test::MakeSegment;

namespace {

using archive_bytes::Store;

// Reads one tagged object of the requested class; the caller owns it.
std::unique_ptr<CObject> Load(const ByteWriter& w, const CRuntimeClass* rtc)
{
    // The file is declared before the archive so that it outlives it. A refused record leaves here
    // as a CArchiveException, which CauseOf turns into its cause.
    CMemFile file(w.bytes());
    CArchive ar(&file, CArchive::load);
    return std::unique_ptr<CObject>(ar.ReadObject(rtc));
}

// The cause with which a record is refused, or none when it loads; an accepted object is deleted
// at once, as the returned pointer is dropped.
int CauseOf(const ByteWriter& w, const CRuntimeClass* rtc)
{
    try {
        Load(w, rtc);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return CArchiveException::none;
}

// A knot's fields: z as a double, then the character '1', not the number 1. Callers pass a writer
// expression that has already put the count and class tag, so those bytes come before the fields.
ByteWriter& Knot(ByteWriter& w, double z) { return w.f64(z).u8('1'); }

}  // namespace

TEST(AxialRecordTest, KnotWritesZThenItsKind)
{
    CAxiKnot k(2.5);
    ByteWriter expected;
    Knot(expected.newClass(kSchema, "CAxiKnot"), 2.5);
    EXPECT_EQ(Store([&](CArchive& ar) { ar << &k; }), expected.bytes());
}

TEST(AxialRecordTest, BaseIsAnObjectArrayOfKnots)
{
    auto base = MakeBase({0.0, 4.0, 10.0});
    ByteWriter expected;
    // Classes and objects share one numbering, in order of appearance: the base's class is 1, the
    // base 2, the knot class 3 and the first knot 4. Later knots name their class by classRef(3)
    // instead of writing it out again.
    expected.newClass(kSchema, "CAxiBase").count(3);
    Knot(expected.newClass(kSchema, "CAxiKnot"), 0.0);  // class 3, object 4
    Knot(expected.classRef(3), 4.0);
    Knot(expected.classRef(3), 10.0);
    EXPECT_EQ(Store([&](CArchive& ar) { ar << base.get(); }), expected.bytes());

    // Loads the independently stated bytes, not the ones just stored, so that a mistake made alike
    // in writing and reading cannot cancel out.
    auto loaded = Load(expected, RUNTIME_CLASS(CAxiBase));
    auto* b = dynamic_cast<CAxiBase*>(loaded.get());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetKnotCount(), 3);
    EXPECT_EQ(b->GetSize(), 3);
    EXPECT_EQ(b->GetKnot(1), 4.0);
    EXPECT_TRUE(b->IsIncreasing());
}

TEST(AxialRecordTest, PointRecordsCarryTheKnotIndexThenTheValue)
{
    struct Case {
        int kind;
        const char* name;
        double value;
        double loaded;
    };
    const Case cases[] = {
        {0, "CAxiPoint", 4.0, 4.0},
        {1, "CAxiPointS1", -1.25, -1.25},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CAxiPointBase> p(CreateAxiPoint(c.kind));
        p->SetKnotIndex(3);
        p->SetValue(c.value, false);
        ByteWriter expected;
        expected.newClass(kSchema, c.name).i32(3).f64(c.value);
        EXPECT_EQ(Store([&](CArchive& ar) { ar << p.get(); }), expected.bytes()) << c.name;
        // The request names the common base class while the record names the derived one; the
        // reader has to accept that and still create the derived class, as the runtime class check
        // confirms.
        auto loaded = Load(expected, RUNTIME_CLASS(CAxiPointBase));
        auto* q = dynamic_cast<CAxiPointBase*>(loaded.get());
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(q->GetRuntimeClass(), p->GetRuntimeClass());
        EXPECT_TRUE(q->IsEqual(*p));
    }
    ByteWriter unwrapped;  // an angle stored outside (-pi, pi] is normalised on load
    unwrapped.newClass(kSchema, "CAxiPointS1").i32(0).f64(4.0);
    auto loaded = Load(unwrapped, RUNTIME_CLASS(CAxiPointBase));
    // 4.0 is above pi, so one full turn is taken off: 4.0 - 6.2832 is about -2.2832. The tolerance
    // covers rounding in that subtraction.
    EXPECT_NEAR(static_cast<CAxiPointBase*>(loaded.get())->GetValue(), 4.0 - num::kTwoPi, 1e-12);
}

TEST(AxialRecordTest, NeighbouringSegmentsWriteTheirSharedJointOnce)
{
    // p1 is the joint: the end of the first segment and the start of the second. The three
    // pointers here own the points, and both segments are written with ownership flag 0.
    std::unique_ptr<CAxiPointBase> p0(CreateAxiPoint(0));
    std::unique_ptr<CAxiPointBase> p1(CreateAxiPoint(0));
    std::unique_ptr<CAxiPointBase> p2(CreateAxiPoint(0));
    p1->SetKnotIndex(1);
    p2->SetKnotIndex(2);
    p1->SetValue(1.5, false);
    CAxiLine first(0, 0, 0);
    CAxiArc second(0, 1, 0);
    // Reaches the segment's inherited start, end and knotIndex members to set them directly;
    // Assign then carries them over to the segments under test.
    struct Holder : CAxiLine {
        Holder(CAxiPointBase* s, CAxiPointBase* e, int k)
        {
            start = s;
            end = e;
            knotIndex = k;
        }
    };
    Holder a(p0.get(), p1.get(), 0);
    Holder b(p1.get(), p2.get(), 1);
    first.Assign(&a);
    second.Assign(&b);
    second.SetCurvature(0.25);

    ByteWriter expected;
    // CAxiLine class 1, object 2; CAxiPoint class 3, objects 4 and 5; CAxiArc class 6, object 7.
    expected.newClass(kSchema, "CAxiLine").u8(0).i32(0);
    expected.newClass(kSchema, "CAxiPoint").i32(0).f64(0.0);
    expected.classRef(3).i32(1).f64(1.5);
    expected.newClass(kSchema, "CAxiArc").u8(0).i32(1);
    // The joint was written in full as the end of the first segment, object 5, so the arc's start
    // is only a reference to it. Writing it again would load as two separate points.
    expected.objectRef(5);
    expected.classRef(3).i32(2).f64(0.0);
    expected.f64(0.25);
    const auto bytes = Store([&](CArchive& ar) { ar << &first << &second; });
    EXPECT_EQ(bytes, expected.bytes());

    // Both segments must come through the same archive, because the reference to object 5 can only
    // be resolved against what that archive has already read.
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    std::unique_ptr<CObject> l1(ar.ReadObject(RUNTIME_CLASS(CAxiLine)));
    std::unique_ptr<CObject> l2(ar.ReadObject(RUNTIME_CLASS(CAxiLine)));
    auto* line = static_cast<CAxiLine*>(l1.get());
    auto* arc = dynamic_cast<CAxiArc*>(l2.get());
    ASSERT_NE(arc, nullptr);
    // Segments loaded with ownership flag 0 do not free their points, so the test adopts them.
    // Only three are taken: the arc's start is the line's end, and adopting it as well would
    // delete it twice.
    std::unique_ptr<CAxiPointBase> q0(line->GetStart()), q1(line->GetEnd()), q2(arc->GetEnd());
    EXPECT_EQ(arc->GetStart(), line->GetEnd());
    EXPECT_EQ(arc->GetCurvature(), 0.25);
    EXPECT_EQ(arc->GetKnotIndex(), 1);
    EXPECT_EQ(line->GetEndValue(), 1.5);
}

TEST(AxialRecordTest, OwningArcRoundTrip)
{
    auto arc = MakeArc(1.0, -2.0, 0.125);
    const auto bytes = Store([&](CArchive& ar) { ar << arc.get(); });
    ByteWriter expected;
    // The byte 1 marks the arc as owner of its points, where the shared profile layout has 0. The
    // curvature comes last, after both points.
    expected.newClass(kSchema, "CAxiArc").u8(1).i32(0);
    expected.newClass(kSchema, "CAxiPoint").i32(0).f64(1.0);
    expected.classRef(3).i32(1).f64(-2.0);
    expected.f64(0.125);
    EXPECT_EQ(bytes, expected.bytes());
    auto loaded = Load(expected, RUNTIME_CLASS(CAxiLine));
    auto* back = dynamic_cast<CAxiArc*>(loaded.get());
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->OwnsPoints());
    EXPECT_EQ(back->GetStartValue(), 1.0);
    EXPECT_EQ(back->GetEndValue(), -2.0);
    EXPECT_EQ(back->GetCurvature(), 0.125);
}

// A base never laid out holds two empty entries: only knots in use are written, so that what a
// base writes, a base reads.
TEST(AxialRecordTest, ABaseNeverLaidOutWritesNoEntries)
{
    CAxiBase fresh;
    ByteWriter expected;
    expected.newClass(kSchema, "CAxiBase").count(0);
    EXPECT_EQ(Store([&](CArchive& ar) { ar << &fresh; }), expected.bytes());
    auto loaded = Load(expected, RUNTIME_CLASS(CAxiBase));
    auto* b = dynamic_cast<CAxiBase*>(loaded.get());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetKnotCount(), 0);
    EXPECT_EQ(b->GetFirstKnot(), 0.0);
}

// A segment as constructed stands on no interval yet; its record says so and reads back.
TEST(AxialRecordTest, ASegmentNotYetOnAnIntervalLoadsBack)
{
    CAxiLine fresh;
    ByteWriter expected;
    // Index -1 stands for no interval, and the two null tags for the absent start and end. This is
    // the one negative index a segment may load with; -2 is refused in HostileRecordsAreRefused.
    expected.newClass(kSchema, "CAxiLine").u8(0).i32(-1).nullTag().nullTag();
    EXPECT_EQ(Store([&](CArchive& ar) { ar << &fresh; }), expected.bytes());
    auto loaded = Load(expected, RUNTIME_CLASS(CAxiLine));
    auto* line = dynamic_cast<CAxiLine*>(loaded.get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetKnotIndex(), -1);
    EXPECT_EQ(line->GetStart(), nullptr);
}

TEST(AxialRecordTest, HostileRecordsAreRefused)
{
    struct Case {
        const char* what;
        ByteWriter bytes;
        const CRuntimeClass* rtc;
        int cause;
    };
    // Writes the class tag of a base, then lets the case add its count and entries, so that each
    // case shows only what differs.
    auto baseWith = [](auto entries) {
        ByteWriter w;
        w.newClass(kSchema, "CAxiBase");
        entries(w);
        return w;
    };
    std::vector<Case> cases;
    cases.push_back({"a point among the knots",
                     baseWith([](ByteWriter& w) {
                         Knot(w.count(2).newClass(kSchema, "CAxiKnot"), 0.0);
                         w.newClass(kSchema, "CAxiPoint").i32(0).f64(1.0);
                     }),
                     RUNTIME_CLASS(CAxiBase), CArchiveException::badClass});
    cases.push_back({"one knot twice",
                     baseWith([](ByteWriter& w) {
                         Knot(w.count(2).newClass(kSchema, "CAxiKnot"), 0.0);
                         // Object 4 is the first knot, after the base's class, the base and the
                         // knot class, so both entries would be the same object.
                         w.objectRef(4);
                     }),
                     RUNTIME_CLASS(CAxiBase), CArchiveException::badIndex});
    cases.push_back({"an empty entry",
                     baseWith([](ByteWriter& w) {
                         Knot(w.count(2).newClass(kSchema, "CAxiKnot"), 0.0);
                         w.nullTag();
                     }),
                     RUNTIME_CLASS(CAxiBase), CArchiveException::badIndex});
    // The count claims 60000 knots but only one follows, so the load has to end with endOfFile.
    cases.push_back({"more knots than bytes",
                     baseWith([](ByteWriter& w) { Knot(w.count(60000).newClass(kSchema, "CAxiKnot"), 0.0); }),
                     RUNTIME_CLASS(CAxiBase), CArchiveException::endOfFile});
    ByteWriter negativePoint;
    // Unlike a segment, a point has no use for -1: any index below 0 is outside the knots.
    negativePoint.newClass(kSchema, "CAxiPoint").i32(-1).f64(1.0);
    cases.push_back({"a point before the first knot", negativePoint, RUNTIME_CLASS(CAxiPointBase),
                     CArchiveException::badIndex});
    ByteWriter negativeLine;
    // Both points are valid, so the segment's own index, -2, is the only reason to refuse the
    // record.
    negativeLine.newClass(kSchema, "CAxiLine").u8(1).i32(-2);
    negativeLine.newClass(kSchema, "CAxiPoint").i32(0).f64(1.0).classRef(3).i32(1).f64(2.0);
    cases.push_back({"a segment before the first interval", negativeLine, RUNTIME_CLASS(CAxiLine),
                     CArchiveException::badIndex});
    ByteWriter knotAsPoint;
    // The start is valid and already read when the knot turns up as the end, so the refusal comes
    // with one point made.
    knotAsPoint.newClass(kSchema, "CAxiLine").u8(1).i32(0);
    knotAsPoint.newClass(kSchema, "CAxiPoint").i32(0).f64(1.0);
    Knot(knotAsPoint.newClass(kSchema, "CAxiKnot"), 3.0);
    cases.push_back({"a knot as an end point", knotAsPoint, RUNTIME_CLASS(CAxiLine), CArchiveException::badClass});
    ByteWriter truncatedArc;
    truncatedArc.newClass(kSchema, "CAxiArc").u8(1).i32(0);
    // The final u32 gives four of the eight bytes of the curvature, so the data ends in the middle
    // of the value.
    truncatedArc.newClass(kSchema, "CAxiPoint").i32(0).f64(1.0).classRef(3).i32(1).f64(2.0).u32(0);
    cases.push_back({"an arc without its curvature", truncatedArc, RUNTIME_CLASS(CAxiLine),
                     CArchiveException::endOfFile});
    for (const Case& c : cases) EXPECT_EQ(CauseOf(c.bytes, c.rtc), c.cause) << c.what;
}

TEST(AxialRecordTest, AnOwningSegmentMayNotOwnAPointReadBefore)
{
    // A point first, then an owning segment whose start refers back to it: deleting both
    // would free the point twice.
    ByteWriter w;
    w.newClass(kSchema, "CAxiPoint").i32(0).f64(1.0);  // class 1, object 2
    w.newClass(kSchema, "CAxiLine").u8(1).i32(0).objectRef(2);
    w.classRef(1).i32(1).f64(2.0);
    CMemFile file(w.bytes());
    CArchive ar(&file, CArchive::load);
    // A null class asks for no particular type, so the point is read as whatever the record names.
    // It stays owned here while the segment refers back to it as object 2.
    std::unique_ptr<CObject> point(ar.ReadObject(nullptr));
    try {
        std::unique_ptr<CObject> line(ar.ReadObject(RUNTIME_CLASS(CAxiLine)));
        ADD_FAILURE() << "accepted";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
    }

    // The same start shared by a non-owning segment is the normal profile layout.
    ByteWriter ok;
    // The same records but for the ownership flag, now 0, which makes the back reference
    // acceptable.
    ok.newClass(kSchema, "CAxiPoint").i32(0).f64(1.0);
    ok.newClass(kSchema, "CAxiLine").u8(0).i32(0).objectRef(2);
    ok.classRef(1).i32(1).f64(2.0);
    CMemFile okFile(ok.bytes());
    CArchive okAr(&okFile, CArchive::load);
    std::unique_ptr<CObject> p(okAr.ReadObject(nullptr));
    std::unique_ptr<CObject> l(okAr.ReadObject(RUNTIME_CLASS(CAxiLine)));
    auto* line = static_cast<CAxiLine*>(l.get());
    EXPECT_EQ(line->GetStart(), p.get());
    // The start already belongs to p and the segment frees neither point, so the new end point has
    // to be adopted here.
    std::unique_ptr<CAxiPointBase> end(line->GetEnd());
}

TEST(AxialRecordTest, AFailedLoadLeavesTheObjectAsItWas)
{
    auto base = MakeBase({0.0, 10.0});
    ByteWriter bad;
    // Serialize is called on an existing object, so the record starts at the count, with no class
    // tag for the base. The first knot is good and the second entry is not, so the failure comes
    // after reading has begun.
    Knot(bad.count(2).newClass(kSchema, "CAxiKnot"), 1.0);
    bad.newClass(kSchema, "CAxiPoint").i32(0).f64(1.0);
    {
        CMemFile file(bad.bytes());
        CArchive ar(&file, CArchive::load);
        EXPECT_THROW(base->Serialize(ar), CArchiveException);
    }
    EXPECT_EQ(base->GetKnotCount(), 2);
    EXPECT_EQ(base->GetKnot(1), 10.0);

    auto arc = MakeArc(3.0, 4.0, 0.01);
    CAxiPointBase* const oldStart = arc->GetStart();
    ByteWriter truncated;
    truncated.u8(1).i32(0);
    // With no class tag for the arc, the point class is number 1, not 3 as in whole records. Both
    // points are complete and only the curvature is missing, so the load fails at its last step,
    // when replacing the old points early would show.
    truncated.newClass(kSchema, "CAxiPoint").i32(0).f64(1.0).classRef(1).i32(1).f64(2.0);
    {
        CMemFile file(truncated.bytes());
        CArchive ar(&file, CArchive::load);
        EXPECT_THROW(arc->Serialize(ar), CArchiveException);
    }
    // Comparing the pointer as well as the value shows that the old point itself was kept, not
    // replaced by an equal one.
    EXPECT_EQ(arc->GetStart(), oldStart);
    EXPECT_EQ(arc->GetStartValue(), 3.0);
    EXPECT_EQ(arc->GetCurvature(), 0.01);
    EXPECT_TRUE(arc->OwnsPoints());

    ByteWriter good;  // the same record whole replaces the points and frees the old ones
    good.u8(1).i32(0);
    good.newClass(kSchema, "CAxiPoint").i32(0).f64(1.0).classRef(1).i32(1).f64(2.0).f64(0.02);
    CMemFile file(good.bytes());
    CArchive ar(&file, CArchive::load);
    arc->Serialize(ar);
    EXPECT_EQ(arc->GetStartValue(), 1.0);
    EXPECT_EQ(arc->GetCurvature(), 0.02);
}
