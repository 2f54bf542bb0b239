// Records of the outline segments through the real archive, against bytes stated independently:
// points as object references (a shared point once), the arc's profile in place, its radius mode.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "ArchiveBytes.h"
#include "ByteWriter.h"
#include "CArchiveException.h"
#include "CMArc.h"
#include "CObArray.h"
#include "PrLineTestSupport.h"
#include "RecordBytes.h"

using namespace prline_test;

namespace {

// A default point: unbuilt, smooth joint, two empty plain profiles, no knot flags.
ByteWriter& EmptyPointRecord(ByteWriter& w)
{
    w.u8(0).u8('1');
    // Each empty profile is a name, a mode, a count of knot points and a count of segments. With
    // both counts at zero it holds no objects and so takes no archive numbers, which lets the
    // callers number consecutive points 4 and 5.
    for (int i = 0; i < 2; ++i) w.str("").i32(0).count(0).count(0);
    return w.u32(0);
}

// A plain profile over one interval, constant v, written in place; its first class takes number
// first (CAxiPoint first, the points first + 1 and + 2, CAxiLine first + 3, the segment + 4).
ByteWriter& ConstantProfileRecord(ByteWriter& w, const char* name, double v, std::uint32_t first)
{
    w.str(name).i32(0).count(2);
    // A newly described class uses up two numbers, one for itself and one for the object that
    // follows it. With first = 3 the class is 3, the points are 4 and 5, CAxiLine is 6 and the
    // segment 7.
    w.newClass(kSchema, "CAxiPoint").i32(0).f64(v);
    w.classRef(first).i32(1).f64(v);
    // The zero byte says that the segment does not own its points. They belong to the knot array
    // just written, so the segment names them by number instead of writing them again.
    return w.count(1).newClass(kSchema, "CAxiLine").u8(0).i32(0).objectRef(first + 1).objectRef(first + 2);
}

// Releases every distinct segment and point of loaded records once.
void ReleaseAll(const CObArray& segments)
{
    // A joint between two segments turns up twice, once as an end and once as a start. The set
    // reduces it to one entry, because a loaded point carries a single reference however many
    // segments use it.
    std::set<CPrPoint*> points;
    for (int i = 0; i < segments.GetSize(); ++i) {
        auto* s = static_cast<CPrLine*>(segments[i]);
        points.insert(s->GetStartPoint());
        points.insert(s->GetEndPoint());
        s->Release();
    }
    for (CPrPoint* p : points) {
        // A segment without a start or end point puts a null into the set.
        if (p != nullptr) p->Release();
    }
}

}  // namespace

// Stores two chained segments and compares the bytes with a record built by hand, then loads them
// and checks by pointer identity that the middle point is still one object. The expected numbers
// hold only if points are written at their first use and referred to afterwards.
TEST(PrLineRecordTest, APointSharedByTwoSegmentsIsStoredOnceAndRestoredShared)
{
    HeldPoint p1(new CPrPoint);
    HeldPoint p2(new CPrPoint);
    HeldPoint p3(new CPrPoint);
    HeldLine first(new CPrLine);
    HeldLine second(new CPrLine);
    first->SetStartPoint(p1.get());
    first->SetEndPoint(p2.get());
    second->SetStartPoint(p2.get());
    second->SetEndPoint(p3.get());
    CObArray segments;
    segments.Add(first.get());
    segments.Add(second.get());
    const std::vector<BYTE> bytes = archive_bytes::Store([&](CArchive& ar) { segments.Serialize(ar); });

    ByteWriter expected;
    expected.count(2).newClass(kSchema, "CPrLine");  // class 1, segment 2
    EmptyPointRecord(expected.newClass(kSchema, "CPrPoint"));  // class 3, point 4
    EmptyPointRecord(expected.classRef(3));  // point 5
    // The segment's own built byte follows its two points. It is 0 because neither segment was
    // updated before storing.
    expected.u8(0);
    // The second segment reuses class 1 and becomes object 6. Its start is the number of the point
    // already written, so the next new point gets 7.
    expected.classRef(1).objectRef(5);  // segment 6 starts at point 5
    EmptyPointRecord(expected.classRef(3));  // point 7
    expected.u8(0);
    EXPECT_EQ(bytes, expected.bytes());

    CObArray loaded;
    EXPECT_EQ(archive_bytes::Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), 0u);
    ASSERT_EQ(loaded.GetSize(), 2);
    auto* a = dynamic_cast<CPrLine*>(loaded[0]);
    auto* b = dynamic_cast<CPrLine*>(loaded[1]);
    ASSERT_TRUE(a != nullptr && b != nullptr);
    EXPECT_FALSE(a->IsArc());
    EXPECT_EQ(a->GetEndPoint(), b->GetStartPoint());
    EXPECT_NE(a->GetStartPoint(), b->GetEndPoint());
    // Two segments point to it, yet the count is 1: loading adds no reference per segment.
    // ReleaseAll depends on this.
    EXPECT_EQ(a->GetEndPoint()->GetRefCount(), 1);
    ReleaseAll(loaded);
}

// Checks the arc's bytes first, then patches the stored mode in copies of them to see how each
// value is read back. The arc has no end points, so the two null tags use no numbers and the
// profile's first class is number 3.
TEST(PrLineRecordTest, ArcRecordHoldsItsProfileInPlaceAndTheRadiusMode)
{
    auto axis = MakeAxis(1);
    HeldArc arc(new CPrArc);
    arc->SetRadiusMode(true);
    arc->SetAxis(axis.get());
    // One interval gives the profile two knots, so the constant appears twice in the expected
    // record, once in each knot point.
    arc->GetCurvatureProfile().SetConstant(2.0);
    const std::vector<BYTE> bytes = archive_bytes::Store([&](CArchive& ar) { ar << arc.get(); });

    ByteWriter expected;
    expected.newClass(kSchema, "CPrArc").nullTag().nullTag().u8(0);  // class 1, arc 2
    ConstantProfileRecord(expected, "Radius", 2.0, 3);
    expected.u32(1).u8(0);
    EXPECT_EQ(bytes, expected.bytes());

    struct Case {
        std::uint32_t stored;
        bool radiusMode;
    };
    // Only a stored 1 switches radius mode on. The value 2 is accepted without an error but reads
    // as off, so the mode is not a plain non-zero test.
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}}) {
        std::vector<BYTE> variant = bytes;
        // The record ends with the four-byte mode and one more byte. The mode is stored low byte
        // first, so its low byte is the fifth from the end and changing it alone is enough for
        // values below 256.
        variant[variant.size() - 5] = static_cast<BYTE>(c.stored);
        CObject* object = nullptr;
        EXPECT_EQ(archive_bytes::Load(variant, [&](CArchive& ar) { ar >> object; }), 0u);
        HeldArc back(dynamic_cast<CPrArc*>(object));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->IsRadiusMode(), c.radiusMode) << c.stored;
        EXPECT_EQ(back->GetCurvatureProfile().GetName(), CString("Radius"));
        // The axis is not part of the record, so the loaded arc must be given one before its
        // profile can be evaluated at a position.
        back->SetAxis(axis.get());
        EXPECT_DOUBLE_EQ(back->GetCurvatureProfile().GetValue(4.0), 2.0);
        EXPECT_EQ(back->GetStartPoint(), nullptr);
    }
}

TEST(PrLineRecordTest, BuiltByteIsWrittenAsItStandsAndLoadsUnbuilt)
{
    auto axis = MakeAxis(2);
    HeldPoint a = MakePoint(axis.get(), 0.0, 0.0);
    HeldPoint b = MakePoint(axis.get(), 1.0, 1.0);
    HeldLine line = MakeSegment<CPrLine>(axis.get(), a.get(), b.get());
    ASSERT_TRUE(line->IsGeometryValid());
    // Serialize is called directly, so no class tag surrounds the record and its last byte is the
    // built byte itself. The stored 1 must not make the loaded segment count as built.
    const std::vector<BYTE> bytes = archive_bytes::Store([&](CArchive& ar) { line->Serialize(ar); });
    EXPECT_EQ(bytes.back(), 1);
    CPrLine back;
    archive_bytes::Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_FALSE(back.IsGeometryValid());
    // Loading created these two points and the segment will not release them, so the holders take
    // them over. The pointers in the segment are then cleared, because the holders are destroyed
    // before it.
    HeldPoint start(back.GetStartPoint());
    HeldPoint end(back.GetEndPoint());
    back.SetStartPoint(nullptr);
    back.SetEndPoint(nullptr);
}

TEST(PrLineRecordTest, FlatAndArcSegmentsRoundTripWithTheirGeometry)
{
    auto axis = MakeAxis(2);
    HeldPoint a = MakePoint(axis.get(), 0.0, 0.0);
    HeldPoint b = MakePoint(axis.get(), 2.0, 0.0);
    HeldPoint c = MakePoint(axis.get(), 2.0, 2.0);
    // Two intervals put knots at 0, 5 and 10. This gives the shared point a y of 0, 0, 1, and the
    // arc's curvature below becomes 0.25, -0.5, 0.25, so a lost or misplaced knot value changes a
    // cross-section.
    b->GetProfile(1).GetKnotPoint(2)->SetValue(1.0, false);
    HeldLine line = MakeSegment<CPrLine>(axis.get(), a.get(), b.get());
    HeldArc arc = MakeArc(axis.get(), b.get(), c.get(), 0.25);
    arc->GetCurvatureProfile().GetKnotPoint(1)->SetValue(-0.5, false);
    CObArray segments;
    segments.Add(line.get());
    segments.Add(arc.get());
    const std::vector<BYTE> bytes = archive_bytes::Store([&](CArchive& ar) { segments.Serialize(ar); });
    CObArray loaded;
    archive_bytes::Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    ASSERT_EQ(loaded.GetSize(), 2);
    auto* lineBack = static_cast<CPrLine*>(loaded[0]);
    auto* arcBack = dynamic_cast<CPrArc*>(loaded[1]);
    ASSERT_NE(arcBack, nullptr);
    EXPECT_EQ(lineBack->GetEndPoint(), arcBack->GetStartPoint());
    for (int i = 0; i < 2; ++i) {
        auto* s = static_cast<CPrLine*>(loaded[i]);
        // Loaded segments are unbuilt and without an axis. Both steps are needed before the
        // cross-sections can be compared.
        s->SetAxis(axis.get());
        EXPECT_TRUE(s->Update());
    }
    for (double z : {0.0, 2.5, 5.0, 10.0}) {
        CMArc original(CMLine::kOwnedPoints);
        CMArc restored(CMLine::kOwnedPoints);
        arc->GetCrossection(z, original);
        arcBack->GetCrossection(z, restored);
        EXPECT_DOUBLE_EQ(restored.GetCurvature(), original.GetCurvature()) << z;
        EXPECT_DOUBLE_EQ(restored.GetStart()->y, original.GetStart()->y) << z;
        EXPECT_DOUBLE_EQ(restored.GetEnd()->y, original.GetEnd()->y) << z;
    }
    ReleaseAll(loaded);
}

TEST(PrLineRecordTest, ATruncatedRecordIsRefusedAndLeavesTheSegmentAsItWas)
{
    auto axis = MakeAxis(1);
    HeldPoint a = MakePoint(axis.get(), 0.0, 0.0);
    HeldPoint b = MakePoint(axis.get(), 2.0, 0.0);
    HeldArc arc = MakeArc(axis.get(), a.get(), b.get(), 3.0, true);
    const std::vector<BYTE> bytes = archive_bytes::Store([&](CArchive& ar) { arc->Serialize(ar); });
    // Runs through every proper prefix, from no bytes at all to a record lacking just its last
    // byte.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        const std::vector<BYTE> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        CPrArc target;
        // The target starts with a known start point, no end point and radius mode off, while the
        // source has both points and the mode on. A field assigned before the whole record was
        // read would therefore show.
        target.SetStartPoint(b.get());
        EXPECT_THROW(archive_bytes::Load(cut, [&](CArchive& ar) { target.Serialize(ar); }), CArchiveException) << n;
        EXPECT_EQ(target.GetStartPoint(), b.get()) << n;
        EXPECT_EQ(target.GetEndPoint(), nullptr) << n;
        EXPECT_FALSE(target.IsRadiusMode()) << n;
        target.SetStartPoint(nullptr);
    }
}

TEST(PrLineRecordTest, APointReferenceToAnotherClassIsRefused)
{
    ByteWriter w;
    // Apart from the class of the first object the record is complete, with a null end point and a
    // built byte, so the refusal can only come from a CAxiPoint standing where a profile point
    // belongs.
    w.newClass(kSchema, "CAxiPoint").i32(0).f64(1.0).nullTag().u8(0);
    CPrLine target;
    EXPECT_THROW(archive_bytes::Load(w.bytes(), [&](CArchive& ar) { target.Serialize(ar); }), CArchiveException);
    EXPECT_EQ(target.GetStartPoint(), nullptr);
}
