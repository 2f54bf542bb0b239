// The profile point's record through the real archive, against bytes stated independently.
#include <gtest/gtest.h>

#include <vector>

#include "ArchiveBytes.h"
#include "ByteWriter.h"
#include "CArchiveException.h"
#include "CMemFile.h"
#include "ClassRegistry.h"
#include "PrPointTestSupport.h"
#include "RecordBytes.h"

using prpoint_test::MakeAxis;
using prpoint_test::MakePoint;
using prpoint_test::PointPtr;

namespace {

// Calls Serialize directly rather than writing an object, so the bytes carry no class tag for the
// point and the numbering starts at 1 with the first class inside its first profile.
std::vector<BYTE> StorePoint(CPrPoint& p)
{
    return archive_bytes::Store([&](CArchive& ar) { p.Serialize(ar); });
}

// Lets archive exceptions through to the caller, which the refusal tests rely on.
void LoadPoint(const std::vector<BYTE>& bytes, CPrPoint& p)
{
    archive_bytes::Load(bytes, [&](CArchive& ar) { p.Serialize(ar); });
}

// A plain line profile over knots 0, 10 with values a and b, written in place. The archive
// numbers classes and objects in one sequence: pointClass and lineClass are 0 when the class
// is new here, next is the number the first new entry gets.
void ProfileRecord(ByteWriter& w, std::uint32_t pointClass, std::uint32_t lineClass, std::uint32_t next, double a,
                   double b)
{
    w.str("").i32(0).count(2);
    if (pointClass == 0) {
        w.newClass(kSchema, "CAxiPoint");
        // The parameter now holds the number just given to the class, so the second point below
        // can refer to it in both branches.
        pointClass = next++;
    } else {
        w.classRef(pointClass);
    }
    // An object takes its number after its class. Starting from next = 1 with both classes new,
    // the class is 1, the points 2 and 3, CAxiLine 4 and the segment 5.
    const std::uint32_t firstPoint = next++;
    w.i32(0).f64(a).classRef(pointClass).i32(1).f64(b);
    const std::uint32_t secondPoint = next++;
    w.count(1);
    if (lineClass == 0) {
        // The numbers of the line class and the segment are not counted here, since nothing later
        // in this record refers to them. The caller must allow for them when it passes next for a
        // following profile.
        w.newClass(kSchema, "CAxiLine");
    } else {
        w.classRef(lineClass);
    }
    w.u8(0).i32(0).objectRef(firstPoint).objectRef(secondPoint);
}

// One interval of length 10 gives every profile two knots, at 0 and 10. As a fixture member the
// axis outlives the points that each test builds over it.
struct PrPointRecordTest : ::testing::Test {
    std::unique_ptr<CAxiBase> axis = MakeAxis(10.0, 1);
};

}  // namespace

TEST_F(PrPointRecordTest, CartesianRecordByteForByte)
{
    PointPtr p(MakePoint(*axis, CPrPoint::kCartesian, {1.0, 2.0}, {3.0, 4.0}));
    p->SetJointFlag(false);
    ByteWriter expected;
    // The first byte is the built flag, 1 because MakePoint updates the point. The joint flag
    // follows as a character, '0' for off, not as a number.
    expected.u8(1).u8('0');
    // CAxiPoint 1, points 2 and 3, CAxiLine 4, segment 5; then points 6 and 7, segment 8.
    ProfileRecord(expected, 0, 0, 1, 1.0, 2.0);
    // Both classes are known by now, so only three new numbers are used: points 6 and 7, then
    // segment 8.
    ProfileRecord(expected, 1, 4, 6, 3.0, 4.0);
    // The knot flags close the record: a four-byte count, then one byte per knot, where 1 is
    // smooth and 0 is creased.
    expected.u32(2).u8(1).u8(1);
    EXPECT_EQ(StorePoint(*p), expected.bytes());
}

TEST_F(PrPointRecordTest, PolarRecordCarriesTheKindInTheSecondProfile)
{
    PointPtr p(MakePoint(*axis, CPrPoint::kPolar, {1.0, 2.0}, {0.5, -0.5}));
    p->UpdateLevel(1);
    ByteWriter expected;
    expected.u8(0).u8('1');
    ProfileRecord(expected, 0, 0, 1, 1.0, 2.0);
    // The angle profile: mode 1, CAxiPointS1 new as class 6, its points 7 and 8; segment 9.
    expected.str("").i32(1).count(2).newClass(kSchema, "CAxiPointS1").i32(0).f64(0.5);
    // The flat segment reuses CAxiLine, class 4 from the first profile, because an angle profile
    // differs in its knot points and not in its segments.
    expected.classRef(6).i32(1).f64(-0.5).count(1).classRef(4).u8(0).i32(0).objectRef(7).objectRef(8);
    expected.u32(2).u8(1).u8(1);
    EXPECT_EQ(StorePoint(*p), expected.bytes());

    CPrPoint back;
    // Loads the hand-built bytes, not the stored ones, so the reader is tested independently of
    // the writer. No field states the kind; the point turns out polar through the angle mode of
    // its second profile.
    LoadPoint(expected.bytes(), back);
    EXPECT_TRUE(back.IsPolar());
    back.SetAxis(axis.get());
    EXPECT_TRUE(back.IsConsistent(false));
    EXPECT_DOUBLE_EQ(back.GetProfile(1).GetKnotValue(1), -0.5);
}

TEST_F(PrPointRecordTest, RoundTripRestoresEverythingStoredAndLeavesThePointUnbuilt)
{
    PointPtr p(MakePoint(*axis, CPrPoint::kCartesian, {1.0, 2.0}, {3.0, 4.0}));
    p->SetJointFlag(false);
    const std::vector<BYTE> bytes = StorePoint(*p);
    CPrPoint back;
    LoadPoint(bytes, back);
    // The stored built byte is 1, but a loaded point has no axis and must be updated before it
    // counts as built.
    EXPECT_FALSE(back.IsBuilt());
    EXPECT_FALSE(back.IsJointFlagOn());
    EXPECT_EQ(back.GetKnotFlagCount(), 2);
    back.SetAxis(axis.get());
    EXPECT_TRUE(back.Update(false));
    // Position 5 lies halfway between the knots, so the values are the means of 1 and 2 and of 3
    // and 4.
    EXPECT_DOUBLE_EQ(back.GetProfile(0).GetValue(5.0), 1.5);
    EXPECT_DOUBLE_EQ(back.GetProfile(1).GetValue(5.0), 3.5);
    // After the update the point is built again, so storing it must give the same bytes, the built
    // byte and both knot flags included.
    EXPECT_EQ(StorePoint(back), bytes);
}

TEST_F(PrPointRecordTest, StoredCreaseLastsUntilTheNextFullUpdate)
{
    PointPtr p(MakePoint(*axis, CPrPoint::kCartesian, {1.0, 2.0}, {3.0, 4.0}));
    std::vector<BYTE> bytes = StorePoint(*p);
    // A crease can be loaded from a record, but Update works the flags out anew. Loading keeps the
    // 0, and the full update below turns knot 1 smooth again.
    bytes.back() = 0;  // knot 1 creased
    CPrPoint back;
    LoadPoint(bytes, back);
    back.SetAxis(axis.get());
    EXPECT_FALSE(back.IsKnotFlagOff(0));
    EXPECT_TRUE(back.IsKnotFlagOff(1));
    EXPECT_TRUE(back.Update(false));
    EXPECT_FALSE(back.IsKnotFlagOff(1));
}

TEST_F(PrPointRecordTest, NoStoredFlagsReadSmooth)
{
    PointPtr p(MakePoint(*axis, CPrPoint::kCartesian, {1.0, 2.0}, {3.0, 4.0}));
    std::vector<BYTE> bytes = StorePoint(*p);
    // Cuts off the two flag bytes and their four-byte count; a count of zero then takes their
    // place.
    bytes.resize(bytes.size() - 2 - 4);
    ByteWriter tail;
    tail.u32(0);
    bytes.insert(bytes.end(), tail.bytes().begin(), tail.bytes().end());
    CPrPoint back;
    LoadPoint(bytes, back);
    EXPECT_EQ(back.GetKnotFlagCount(), 0);
    // With no flags stored, both indices lie past the end of the list, and asking for them must
    // answer smooth instead of failing.
    for (int k = 0; k < 2; ++k) EXPECT_FALSE(back.IsKnotFlagOff(k)) << k;
}

TEST_F(PrPointRecordTest, EveryTruncationIsRefusedAndLeavesThePoint)
{
    PointPtr source(MakePoint(*axis, CPrPoint::kPolar, {1.0, 2.0}, {0.5, -0.5}));
    const std::vector<BYTE> bytes = StorePoint(*source);
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        // The target differs from the source in kind, joint flag and knot values, so anything
        // taken from a partial record would be noticed. It is made afresh for each length so that
        // one failure cannot hide another.
        PointPtr p(MakePoint(*axis, CPrPoint::kCartesian, {7.0, 8.0}, {9.0, 6.0}));
        p->SetJointFlag(false);
        const std::vector<BYTE> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_THROW(LoadPoint(cut, *p), CArchiveException) << n;
        EXPECT_TRUE(p->IsCartesian()) << n;
        EXPECT_FALSE(p->IsJointFlagOn()) << n;
        EXPECT_EQ(p->GetKnotFlagCount(), 2) << n;
        // A successful load clears the built state, so a point that is still built shows that the
        // failed one did not get that far.
        EXPECT_TRUE(p->IsBuilt()) << n;
        // Both midpoints are 7.5, from 7 and 8 in the first profile and from 9 and 6 in the
        // second.
        EXPECT_DOUBLE_EQ(p->GetProfile(0).GetValue(5.0), 7.5) << n;
        EXPECT_DOUBLE_EQ(p->GetProfile(1).GetValue(5.0), 7.5) << n;
    }
}

TEST_F(PrPointRecordTest, HugeFlagCountIsRefusedBeforeAllocating)
{
    PointPtr source(MakePoint(*axis, CPrPoint::kCartesian, {1.0, 2.0}, {3.0, 4.0}));
    std::vector<BYTE> bytes = StorePoint(*source);
    const std::size_t countAt = bytes.size() - 2 - 4;
    // The first two counts are the largest unsigned and the largest signed value. The last is just
    // one more than the two flag bytes that remain, so the limit has to be the data left and not
    // some generous maximum.
    for (std::uint32_t count : {0xFFFFFFFFu, 0x7FFFFFFFu, 3u}) {
        // Writes the count low byte first, so 3 becomes the bytes 3, 0, 0, 0.
        for (int i = 0; i < 4; ++i) bytes[countAt + static_cast<std::size_t>(i)] = static_cast<BYTE>(count >> (8 * i));
        PointPtr p(MakePoint(*axis, CPrPoint::kCartesian, {7.0, 8.0}, {9.0, 6.0}));
        EXPECT_THROW(LoadPoint(bytes, *p), CArchiveException) << count;
        EXPECT_EQ(p->GetKnotFlagCount(), 2) << count;
        EXPECT_DOUBLE_EQ(p->GetProfile(0).GetKnotValue(0), 7.0) << count;
    }
}

TEST_F(PrPointRecordTest, CreatedByNameInsideAnObjectStream)
{
    PointPtr p(MakePoint(*axis, CPrPoint::kCartesian, {1.0, 2.0}, {3.0, 4.0}));
    // Writing through the stream operator puts the class name in front of the record, which lets
    // the reader create the object without being told its type.
    const std::vector<BYTE> bytes = archive_bytes::Store([&](CArchive& ar) { ar << p.get(); });
    ByteWriter head;
    head.newClass(kSchema, "CPrPoint");
    // Must stop the test on failure, because the prefix taken below would otherwise run past the
    // end of the bytes.
    ASSERT_GE(bytes.size(), head.size());
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(head.size())), head.bytes());
    CObject* loaded = nullptr;
    archive_bytes::Load(bytes, [&](CArchive& ar) { ar >> loaded; });
    auto* back = dynamic_cast<CPrPoint*>(loaded);
    ASSERT_NE(back, nullptr);
    EXPECT_DOUBLE_EQ(back->GetProfile(1).GetKnotValue(1), 4.0);
    // A result of 0 shows that the loaded point had exactly one reference, which belongs to
    // whoever read it.
    EXPECT_EQ(back->Release(), 0u);
}

TEST_F(PrPointRecordTest, RegistryCreatesPointsByClassName)
{
    // A registry of the test's own keeps this registration out of the one shared by the process.
    ClassRegistry registry;
    ASSERT_NE(registry.Register(RUNTIME_CLASS(CPrPoint), "3Dline", "3D Curve"), nullptr);
    CObject* created = registry.CreateByName("CPrPoint");
    auto* point = dynamic_cast<CPrPoint*>(created);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetRefCount(), 1);
    EXPECT_TRUE(point->IsJointFlagOn());
    point->Release();
}
