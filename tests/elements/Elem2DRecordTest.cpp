// Records of the 2D elements through the real archive, against bytes stated independently.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "ByteWriter.h"
#include "ArchiveBytes.h"
#include "CArchive.h"
#include "CMArc.h"
#include "CMemFile.h"
#include "RecordBytes.h"

namespace {

using archive_bytes::Store;

// Owns the segments and the points a test reads back, whoever refers to whom.
struct Loaded {
    // Holds each object once. The segments read back here do not own their points, so the points
    // have to be entered separately, and a shared one must be entered a single time.
    std::vector<std::unique_ptr<CObject>> objects;
    template <class T>
    T* Keep(T* p)
    {
        objects.emplace_back(p);
        return p;
    }
};

}  // namespace

TEST(Elem2DRecordTest, PointRecordIsSeventeenBytesAfterItsClass)
{
    C2DPoint p(1.5, -2.25);
    p.flag = '0';
    const std::vector<BYTE> bytes = Store([&](CArchive& ar) { ar << &p; });
    ByteWriter expected;
    C2DPointRecord(expected.newClass(kSchema, "C2DPoint"), 1.5, -2.25, '0');
    EXPECT_EQ(bytes, expected.bytes());
    // The class header takes 14 bytes: a two-byte tag, a two-byte schema, a two-byte name length
    // and the eight letters of C2DPoint. The remaining 17 are two doubles and the flag byte.
    EXPECT_EQ(bytes.size() - (2 + 2 + 2 + 8), 17u);
}

TEST(Elem2DRecordTest, PointReadsBackCartesianWithItsFlag)
{
    ByteWriter w;
    C2DPointRecord(w.newClass(kSchema, "C2DPoint"), 3.0, 4.0, '0');
    CMemFile file(w.bytes());
    CArchive ar(&file, CArchive::load);
    // The archive hands over a new object that the caller must delete.
    std::unique_ptr<CObject> obj(ar.ReadObject(RUNTIME_CLASS(C2DPoint)));
    auto* p = dynamic_cast<C2DPoint*>(obj.get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->x, 3.0);
    EXPECT_EQ(p->y, 4.0);
    EXPECT_EQ(p->flag, '0');
    EXPECT_TRUE(p->IsCartesian());
}

TEST(Elem2DRecordTest, SegmentWritesOwnsByteAndBothEndsAsObjects)
{
    CMLine seg(3);
    seg.SetStart(0.0, 1.0);
    seg.SetEnd(2.0, 3.0);
    const std::vector<BYTE> bytes = Store([&](CArchive& ar) { ar << &seg; });
    ByteWriter expected;
    // Classes and objects draw their numbers from one sequence starting at 1, in order of first
    // appearance. Later back references depend on this count, so the order of the expected records
    // matters.
    expected.newClass(kSchema, "CMLine").u8(0);                         // class 1, segment 2
    C2DPointRecord(expected.newClass(kSchema, "C2DPoint"), 0.0, 1.0, '1');  // class 3, point 4
    // The second point repeats no class name; it refers back to class 3, introduced with the first
    // point.
    C2DPointRecord(expected.classRef(3), 2.0, 3.0, '1');                   // point 5
    EXPECT_EQ(bytes, expected.bytes());
    // This segment does not own its ends, as its owns byte of 0 shows, so the test deletes them.
    delete seg.GetStart();
    delete seg.GetEnd();
}

TEST(Elem2DRecordTest, NullEndIsATagOfZeroAndOwnershipIsOneByte)
{
    CMLine seg(1);
    seg.SetStart(5.0, 6.0);
    const std::vector<BYTE> bytes = Store([&](CArchive& ar) { ar << &seg; });
    ByteWriter expected;
    expected.newClass(kSchema, "CMLine").u8(0);
    C2DPointRecord(expected.newClass(kSchema, "C2DPoint"), 5.0, 6.0, '1');
    // The end was not set, so a null tag stands in its place and the record keeps its layout.
    expected.nullTag();
    EXPECT_EQ(bytes, expected.bytes());
    delete seg.GetStart();

    CMLine owned(CMLine::kOwnedPoints);
    const std::vector<BYTE> ownedBytes = Store([&](CArchive& ar) { ar << &owned; });
    // The offset skips tag, schema, name length and the six letters of CMLine, which makes the
    // owns byte number 12 counting from zero.
    EXPECT_EQ(ownedBytes[2 + 2 + 2 + 6], 1);  // the owns byte right after the class name
}

TEST(Elem2DRecordTest, SegmentsSharingAJointReadBackSharingOnePoint)
{
    CMLine first(3);
    first.SetStart(0, 0);
    first.SetEnd(1, 1);
    // Splitting at (1, 0) shortens the first segment to end there and returns a new one running on
    // to (1, 1). Both point to the same joint object.
    std::unique_ptr<CMLine> split(first.SplitNew(C2DPoint(1, 0)));
    CMLine& second = *split;
    const std::vector<BYTE> bytes = Store([&](CArchive& ar) { ar << &first << &second; });

    ByteWriter expected;
    expected.newClass(kSchema, "CMLine").u8(0);                      // class 1, segment 2
    C2DPointRecord(expected.newClass(kSchema, "C2DPoint"), 0, 0, '1');  // class 3, a = 4
    C2DPointRecord(expected.classRef(3), 1, 0, '1');                    // b = 5
    // The joint was already written as object 5, so the second segment stores a reference to it
    // and not another point record.
    expected.classRef(1).u8(0).objectRef(5);                         // segment 6 starts at b
    C2DPointRecord(expected.classRef(3), 1, 1, '1');                    // c = 7
    ASSERT_EQ(bytes, expected.bytes());

    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    Loaded keep;
    auto* r1 = keep.Keep(static_cast<CMLine*>(ar.ReadObject(RUNTIME_CLASS(CMLine))));
    auto* r2 = keep.Keep(static_cast<CMLine*>(ar.ReadObject(RUNTIME_CLASS(CMLine))));
    keep.Keep(r1->GetStart());
    keep.Keep(r1->GetEnd());
    // The start of r2 is left out because it is the end of r1, already kept above; entering it
    // twice would delete it twice.
    keep.Keep(r2->GetEnd());
    EXPECT_EQ(r1->GetEnd(), r2->GetStart());
    EXPECT_EQ(r2->GetEnd()->y, 1.0);
    delete first.GetStart();
    // This is the joint, which second also uses as its start, so it is deleted here and not again
    // through second.
    delete first.GetEnd();
    delete second.GetEnd();
}

TEST(Elem2DRecordTest, ArcAppendsItsCurvatureAndLoadsWithItsCentre)
{
    CMArc arc(3);
    arc.SetStart(0, 0);
    arc.SetEnd(2, 0);
    arc.curvature = 0.5;
    const std::vector<BYTE> bytes = Store([&](CArchive& ar) { ar << &arc; });
    ByteWriter expected;
    expected.newClass(kSchema, "CMArc").u8(0);
    C2DPointRecord(expected.newClass(kSchema, "C2DPoint"), 0, 0, '1');
    C2DPointRecord(expected.classRef(3), 2, 0, '1');
    // The curvature follows the complete segment record, after both end points.
    expected.f64(0.5);
    ASSERT_EQ(bytes, expected.bytes());
    delete arc.GetStart();
    delete arc.GetEnd();

    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    Loaded keep;
    auto* loaded = keep.Keep(static_cast<CMArc*>(ar.ReadObject(RUNTIME_CLASS(CMArc))));
    keep.Keep(loaded->GetStart());
    keep.Keep(loaded->GetEnd());
    // No call to compute the geometry is made, so loading itself must have left the centre ready.
    EXPECT_TRUE(loaded->IsGeometryValid());
    EXPECT_NEAR(loaded->GetCenter().x, 1.0, 1e-12);
    // Curvature 0.5 gives radius 2. Half the chord is 1, so the centre lies sqrt(4 - 1) = sqrt(3)
    // from the chord's midpoint (1, 0), on the positive y side for a positive curvature.
    EXPECT_NEAR(loaded->GetCenter().y, std::sqrt(3.0), 1e-12);
}

TEST(Elem2DRecordTest, TruncatedPointRecordRaisesTheArchiveException)
{
    ByteWriter w;
    w.newClass(kSchema, "C2DPoint").f64(1.0).f64(2.0);  // the flag byte is missing
    CMemFile file(w.bytes());
    CArchive ar(&file, CArchive::load);
    EXPECT_THROW(ar.ReadObject(RUNTIME_CLASS(C2DPoint)), CArchiveException);
}
