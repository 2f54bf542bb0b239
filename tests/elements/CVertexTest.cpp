// Mesh vertices: validity, reference counts, normal record storage and its sharing by copies.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>

#include "CGeometryException.h"
#include "CVertex.h"
#include "Frame.h"
#include "NumericConstants.h"
#include "SMat.h"

namespace {

Vector3Value Record(double x, double y, double z)
{
    Vector3Value v;
    v.x = x;
    v.y = y;
    v.z = z;
    return v;
}

// Reads the slot through GetNormal, so it also works for slots beyond the record count. SMat
// components are numbered from 1.
void ExpectNormal(const CVertex& v, int slot, double x, double y, double z)
{
    SMat n;
    v.GetNormal(slot, n);
    EXPECT_DOUBLE_EQ(n(1), x) << "slot " << slot;
    EXPECT_DOUBLE_EQ(n(2), y) << "slot " << slot;
    EXPECT_DOUBLE_EQ(n(3), z) << "slot " << slot;
}

}  // namespace

TEST(CVertexTest, NewVertexIsUnevaluatedAndInvalidUntilPlaced)
{
    CVertex v;
    // A new vertex holds this coordinate until it is placed, and IsValid rejects it. The reference
    // count starts at 1 for whoever created the vertex.
    EXPECT_EQ(v.GetX(), 1.2e10);
    EXPECT_FALSE(v.IsValid());
    EXPECT_EQ(v.GetRefCount(), 1);
    EXPECT_EQ(v.GetRecordCount(), 0);
    EXPECT_EQ(v.GetCapacity(), 0);
    EXPECT_EQ(v.GetParam().x, 0.0);
    v.SetPosition(SMat(1, 2, 3));
    EXPECT_TRUE(v.IsValid());
    SMat p;
    v.GetPosition(p);
    EXPECT_EQ(p, SMat(1, 2, 3));
}

TEST(CVertexTest, ValidityBoundIsInclusiveForPositionAndRecords)
{
    const double bound = num::kCoordinateBound;
    // The very next double above the bound, so the cases tell an inclusive comparison from a
    // strict one.
    const double above = std::nextafter(bound, 2 * bound);
    const struct {
        double coordinate;
        bool valid;
    } cases[] = {{bound, true}, {-bound, true}, {above, false}, {-above, false},
                 {std::numeric_limits<double>::quiet_NaN(), false}};
    for (const auto& c : cases) {
        for (int axis = 0; axis < 3; ++axis) {
            CVertex v;
            double xyz[3] = {0, 0, 0};
            xyz[axis] = c.coordinate;
            v.SetPosition(xyz[0], xyz[1], xyz[2]);
            EXPECT_EQ(v.IsValid(), c.valid) << c.coordinate << " on axis " << axis;

            // Here the position is fine and only record 1 carries the coordinate, so the verdict
            // depends on the records. The count of 2 makes record 1 one of those in use.
            CVertex n;
            n.SetPosition(0, 0, 0);
            n.SetRecordCount(2);
            n.SetNormal(1, Record(xyz[0], xyz[1], xyz[2]));
            EXPECT_EQ(n.IsValid(), c.valid) << c.coordinate << " in a record, axis " << axis;
        }
    }
}

TEST(CVertexTest, ReferenceCountIsSixteenBitsAndReleaseFreesAtZero)
{
    static_assert(std::is_same_v<decltype(std::declval<CVertex&>().AddRef()), WORD>);
    // Allocated with new because the last Release deletes the object. Both calls return the count
    // after the change, and the pointer must not be used once 0 has come back.
    auto* v = new CVertex;
    EXPECT_EQ(v->AddRef(), 2);
    EXPECT_EQ(v->AddRef(), 3);
    EXPECT_EQ(v->Release(), 2);
    EXPECT_EQ(v->Release(), 1);
    EXPECT_EQ(v->Release(), 0);  // deleted: the leak checker sees nothing left behind
}

TEST(CVertexTest, RecordCountOneTwoOneKeepsTheArrayAndRecordZero)
{
    CVertex v;
    v.SetRecordCount(1);
    EXPECT_EQ(v.GetRecordCount(), 1);
    EXPECT_EQ(v.GetCapacity(), 1);
    v.SetNormal(0, Record(0, 0, 1));
    v.SetRecordFlag(0, 1);
    EXPECT_EQ(v.GetRecord(1), nullptr);  // only the inline record so far

    v.SetRecordCount(2);
    EXPECT_EQ(v.GetRecordCount(), 2);
    EXPECT_EQ(v.GetCapacity(), 2);
    ExpectNormal(v, 0, 0, 0, 1);
    EXPECT_EQ(v.GetRecordFlag(0), 1);
    v.SetNormal(1, Record(1, 0, 0));

    v.SetRecordCount(1);
    EXPECT_EQ(v.GetRecordCount(), 1);
    // With a count of 1 the capacity reads 1 even though the array for two records still exists.
    // Going from 3 to 2 is different: there the capacity stays 3.
    EXPECT_EQ(v.GetCapacity(), 1);
    ASSERT_NE(v.GetRecord(1), nullptr);  // the array stays; only the count dropped
    ExpectNormal(v, 1, 1, 0, 0);

    v.SetRecordCount(2);  // within the capacity: nothing is reallocated
    ExpectNormal(v, 0, 0, 0, 1);
    ExpectNormal(v, 1, 1, 0, 0);
}

TEST(CVertexTest, CapacityNeverShrinksAndCountsAboveSevenAreRefused)
{
    CVertex v;
    v.SetRecordCount(3);
    v.SetRecordCount(2);
    EXPECT_EQ(v.GetRecordCount(), 2);
    EXPECT_EQ(v.GetCapacity(), 3);
    // A count of 0 drops the records from use but does not give up their storage.
    v.SetRecordCount(0);
    EXPECT_EQ(v.GetCapacity(), 3);
    v.SetRecordCount(CVertex::kMaxRecords);
    EXPECT_EQ(v.GetCapacity(), CVertex::kMaxRecords);
    // Both refused counts, 8 and -1, leave the count as it was instead of clamping it or clearing
    // the records.
    v.SetRecordCount(CVertex::kMaxRecords + 1);
    v.SetRecordCount(-1);
    EXPECT_EQ(v.GetRecordCount(), CVertex::kMaxRecords);
}

TEST(CVertexTest, SlotsOutsideTheStorageAreGuarded)
{
    CVertex v;
    v.SetRecordCount(1);
    ExpectNormal(v, 3, 0, 0, 0);  // beyond the storage: a zero vector, never a stray read
    EXPECT_EQ(v.GetRecordFlag(3), 0);
    v.SetNormal(3, Record(0, 1, 0));  // a write grows the storage and keeps record 0
    ExpectNormal(v, 3, 0, 1, 0);
    // Writing to a slot provides storage without putting the record in use: slot 3 can be read
    // back while the count stays 1.
    EXPECT_EQ(v.GetRecordCount(), 1);
    v.SetRecordCount(4);
    EXPECT_EQ(v.GetCapacity(), 4);
    // The slots just outside the range 0 to 6. Storage can never grow to reach them, so writes are
    // dropped and reads give zero.
    for (int slot : {-1, CVertex::kMaxRecords}) {
        v.SetNormal(slot, Record(5, 5, 5));
        v.SetRecordFlag(slot, 1);
        ExpectNormal(v, slot, 0, 0, 0);
        EXPECT_EQ(v.GetRecordFlag(slot), 0);
    }
}

TEST(CVertexTest, AddNormalSumsIntoRecordZeroAndNormalises)
{
    CVertex v;
    v.SetRecordCount(1);
    v.AddNormal(Record(0, 0, 2));
    ExpectNormal(v, 0, 0, 0, 1);
    // The sum starts from the normalised record (0, 0, 1), giving (1, 0, 1) and then (h, 0, h).
    // Had the raw (0, 0, 2) been kept, the direction would be that of (1, 0, 2), so the order and
    // grouping of calls affects the result.
    v.AddNormal(Record(1, 0, 0));
    const double h = 1 / std::sqrt(2.0);
    ExpectNormal(v, 0, h, 0, h);

    CVertex tiny;
    // No record count is set beforehand; AddNormal finds room for record 0 by itself.
    tiny.AddNormal(Record(1e-11, 0, 0));  // too short to normalise: kept as summed
    ExpectNormal(tiny, 0, 1e-11, 0, 0);
}

TEST(CVertexTest, ClearNormalsZeroesRecordsAndFlagsAndBelowLevelThreeTheCount)
{
    for (int level : {1, 2, 3}) {
        CVertex v;
        v.SetRecordCount(2);
        v.SetNormal(0, Record(1, 0, 0));
        v.SetNormal(1, Record(0, 1, 0));
        v.SetRecordFlag(1, 1);
        v.ClearNormals(level);
        // The slots are read even where the count is now 0. This works because the capacity of 2
        // remains, and it shows that the records were really zeroed and not just hidden by the
        // count.
        ExpectNormal(v, 0, 0, 0, 0);
        ExpectNormal(v, 1, 0, 0, 0);
        EXPECT_EQ(v.GetRecordFlag(1), 0);
        EXPECT_EQ(v.GetRecordCount(), level < 3 ? 0 : 2) << "level " << level;
        EXPECT_EQ(v.GetCapacity(), 2);
    }
    CVertex one;
    one.SetRecordCount(2);
    one.SetNormal(0, Record(1, 0, 0));
    one.SetNormal(1, Record(0, 1, 0));
    one.SetRecordFlag(1, 1);
    // Clearing a single slot leaves its neighbour alone.
    one.ClearNormal(1);
    ExpectNormal(one, 0, 1, 0, 0);
    ExpectNormal(one, 1, 0, 0, 0);
    EXPECT_EQ(one.GetRecordFlag(1), 0);
}

TEST(CVertexTest, CopyTakesEverythingAndSharesTheRecordArray)
{
    CVertex v;
    v.SetPosition(1, 2, 3);
    v.SetParam(0.25, 0.75);
    v.SetRecordCount(2);
    v.SetNormal(1, Record(0, 1, 0));
    // Raises the count to 2 so that the copy can be seen to take it over. A full copy therefore
    // does not start with a count of its own, which matters if it is later released.
    v.AddRef();

    CVertex copy;
    copy.Copy(v);
    EXPECT_EQ(copy.Distance(v), 0.0);
    EXPECT_EQ(copy.GetParam().y, 0.75);
    EXPECT_EQ(copy.GetRecordCount(), 2);
    EXPECT_EQ(copy.GetCapacity(), 2);
    EXPECT_EQ(copy.GetRefCount(), 2);
    EXPECT_TRUE(copy.SharesRecordsWith(v));
    v.SetNormal(0, Record(0, 0, 1));  // shared: the copy sees the write
    ExpectNormal(copy, 0, 0, 0, 1);

    CVertex positionOnly;
    // Mode 0 takes the position and leaves records and reference count untouched; mode 1 also
    // shares the records.
    positionOnly.Copy(v, 0);
    EXPECT_EQ(positionOnly.Distance(v), 0.0);
    EXPECT_EQ(positionOnly.GetRecordCount(), 0);
    EXPECT_EQ(positionOnly.GetRefCount(), 1);
    EXPECT_FALSE(positionOnly.SharesRecordsWith(v));
    positionOnly.Copy(v, 1);
    EXPECT_TRUE(positionOnly.SharesRecordsWith(v));
}

// A front node copied from a boundary vertex used to keep a bare pointer into the vertex's
// record array, which died when the vertex grew its storage or was deleted.
TEST(CVertexTest, CopiedRecordsSurviveReallocationAndTheSourceVertex)
{
    // On the heap, so that Release can end its life while the node is still in use.
    auto* boundary = new CVertex;
    boundary->SetRecordCount(2);
    boundary->SetNormal(1, Record(0, 1, 0));
    CVertex node;
    node.Copy(*boundary);

    boundary->SetRecordCount(5);  // grows the shared block for both
    boundary->SetNormal(4, Record(1, 0, 0));
    ExpectNormal(node, 1, 0, 1, 0);
    // Slot 4 did not exist when the copy was made. The node can read it only if growing the
    // storage changes the shared block itself and does not give the boundary vertex a new one.
    ExpectNormal(node, 4, 1, 0, 0);

    // Nobody called AddRef, so the count goes from 1 to 0 and the vertex is deleted here.
    boundary->Release();  // the node keeps the records alive
    ExpectNormal(node, 1, 0, 1, 0);
    node.SetNormal(0, Record(0, 0, 1));
    ExpectNormal(node, 0, 0, 0, 1);
}

// A single inline record is shared like many: a normal written on either side after the copy
// (the cells store corner normals once the fronts are made) reaches the other, and the record
// outlives the source.
TEST(CVertexTest, CopyOfAnInlineRecordSharesIt)
{
    auto* source = new CVertex;
    source->SetRecordCount(1);
    source->SetNormal(0, Record(0, 0, 1));
    CVertex copy;
    copy.Copy(*source);
    EXPECT_TRUE(copy.SharesRecordsWith(*source));
    ExpectNormal(copy, 0, 0, 0, 1);
    source->SetNormal(0, Record(1, 0, 0));
    ExpectNormal(copy, 0, 1, 0, 0);
    copy.SetNormal(0, Record(0, 1, 0));
    copy.SetRecordFlag(0, 1);
    ExpectNormal(*source, 0, 0, 1, 0);
    EXPECT_EQ(source->GetRecordFlag(0), 1);
    source->Release();
    ExpectNormal(copy, 0, 0, 1, 0);
    EXPECT_EQ(copy.GetRecordCount(), 1);
    EXPECT_EQ(copy.GetCapacity(), 1);

    CVertex corner;  // copied before it has any record
    CVertex node;
    // Sharing has to be set up by the copy even though there is nothing to share yet. Otherwise
    // the normal written to the corner afterwards would never reach the node.
    node.Copy(corner);
    corner.SetRecordCount(1);
    corner.SetNormal(0, Record(0, 0, -1));
    ExpectNormal(node, 0, 0, 0, -1);

    CVertex shared;  // a copy that held a block and takes another lets the first go
    CVertex withBlock;
    withBlock.SetRecordCount(3);
    shared.Copy(withBlock);
    EXPECT_TRUE(shared.SharesRecordsWith(withBlock));
    // The capacity belongs to the block, so it falls from 3 to 1 with the change of block.
    shared.Copy(copy);
    EXPECT_FALSE(shared.SharesRecordsWith(withBlock));
    EXPECT_TRUE(shared.SharesRecordsWith(copy));
    EXPECT_EQ(shared.GetCapacity(), 1);
}

TEST(CVertexTest, DistanceAndAngleFollowThePositions)
{
    // Seen from o, a lies 3 along the first axis, b 4 along the second and c 3 opposite to a. This
    // gives a 3-4-5 triangle, a right angle between a and b, and a straight angle between a and c.
    CVertex o, a, b, c;
    o.SetPosition(1, 1, 1);
    a.SetPosition(4, 1, 1);
    b.SetPosition(1, 5, 1);
    c.SetPosition(-2, 1, 1);
    EXPECT_DOUBLE_EQ(o.Distance(a), 3.0);
    EXPECT_DOUBLE_EQ(a.Distance(b), 5.0);
    EXPECT_DOUBLE_EQ(a.Distance2(b), 25.0);
    EXPECT_NEAR(o.Angle(a, b), num::kPi / 2, 1e-12);
    EXPECT_NEAR(o.Angle(a, c), std::acos(-1.0), 1e-12);
    // The bound is looser because an arc cosine near 1 is sensitive: a rounding error of 1e-16 in
    // the cosine already becomes about 1.5e-8 in the angle.
    EXPECT_NEAR(o.Angle(a, a), 0.0, 1e-7);
}

TEST(CVertexTest, AngleWithAZeroVectorThrows)
{
    CVertex o, a, near;
    o.SetPosition(0, 0, 0);
    a.SetPosition(1, 0, 0);
    near.SetPosition(0, 9e-6, 0);  // squared length 8.1e-11, below the tolerance
    // One case has exactly zero length, as o is measured from itself, and the other is merely too
    // short. Each is tried as first and as second argument, since either one leaves the angle
    // undefined.
    for (const CVertex* zero : {&o, &near}) {
        for (bool first : {true, false}) {
            try {
                first ? o.Angle(*zero, a) : o.Angle(a, *zero);
                // Without this line a call that returns normally would let the test pass.
                ADD_FAILURE() << "no exception";
            } catch (const CGeometryException& e) {
                EXPECT_STREQ(e.GetMessage(), "zero vector in Angle()");
                EXPECT_STREQ(e.m_className, "CVertex");
                EXPECT_STREQ(e.m_methodName, "Angle");
            }
        }
    }
}

TEST(CVertexTest, TransformMapsThePositionAsAPointAndTheRecordsAsVectors)
{
    Frame f;
    f.SetOrigin(10, 20, 30);
    f.RotateAboutOwnAxis(num::kPi / 2, 2);
    CVertex v;
    v.SetPosition(1, 0, 0);
    v.SetRecordCount(2);
    v.SetNormal(0, Record(1, 0, 0));
    v.SetNormal(1, Record(0, 0, 1));
    v.Transform(f);

    SMat point(1, 0, 0);
    // The expected results come from the frame's own mappings, so the test does not depend on the
    // sense of rotation. What it fixes is which mapping applies: points take the origin along,
    // vectors only turn. A record mapped as a point would be off by the origin's length, about
    // 37.4.
    f.PointToGlobal(point);
    SMat p;
    v.GetPosition(p);
    EXPECT_NEAR(p.Distance(point), 0.0, 1e-12);
    for (int slot = 0; slot < 2; ++slot) {
        SMat expected = slot == 0 ? SMat(1, 0, 0) : SMat(0, 0, 1);
        f.VectorToGlobal(expected);
        SMat n;
        v.GetNormal(slot, n);
        EXPECT_NEAR(n.Distance(expected), 0.0, 1e-12) << "slot " << slot;
    }
}
