// Cell sides: the references they hold and their stored record.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "ArchiveBytes.h"
#include "ByteWriter.h"
#include "CGeometryException.h"
#include "ClassRegistry.h"
#include "Mesh.h"
#include "MeshTestSupport.h"
#include "ModelSchema.h"
#include "SMat.h"

using namespace mesh_test;

TEST(CSideTest, NewSideIsAtRest)
{
    CSide side;
    EXPECT_EQ(side.GetResetMark(), -1);
    EXPECT_EQ(side.GetEdge(), nullptr);
    EXPECT_EQ(side.GetCornerVertex(), nullptr);
    EXPECT_EQ(side.GetCornerSlot(), -1);
    EXPECT_EQ(side.GetSideSlot(), 0);
    EXPECT_EQ(side.GetFlag(), 1);
    EXPECT_FALSE(side.IsReversed());
    EXPECT_FALSE(side.IsFixed());
    // Queries that go through the edge answer null while the side has none.
    EXPECT_EQ(side.GetEdgeVertex(0), nullptr);
    EXPECT_EQ(side.GetEdgeEnd(), nullptr);
    EXPECT_STREQ(side.GetRuntimeClass()->m_lpszClassName, "CSide");
}

TEST(CSideTest, SidesShareTheirEdgeAndCornerByReference)
{
    auto* edge = new CCellEdge(1, CCellEdge::makeAndOwnBoth);
    auto* corner = new CVertex;
    {
        CSide first;
        CSide second;
        first.SetEdge(edge);
        first.SetCornerVertex(corner);
        // With false the copy also takes the source's edge and adds a reference, so each count
        // below is 3: the creator's, first's and second's.
        second.CopyFrom(first, false);
        EXPECT_EQ(second.GetEdge(), edge);
        EXPECT_EQ(edge->GetRefCount(), 3);
        EXPECT_EQ(corner->GetRefCount(), 3);
        edge->Release();  // the creator lets go; the sides keep both alive
        corner->Release();
        EXPECT_EQ(edge->GetRefCount(), 2);
        EXPECT_EQ(corner->GetRefCount(), 2);
    }  // both sides released: the leak checker sees the edge, its ends and the corner freed
}

// The second argument of CopyFrom decides whose edge stays: true leaves the target its own, false
// replaces it with the source's. The fixed mark is set on the target only and has to survive both
// ways.
TEST(CSideTest, CopyFromTakesSlotsAndDirectionAndOptionallyTheEdge)
{
    CCellEdge* edges[2] = {new CCellEdge(0, CCellEdge::makeAndOwnBoth), new CCellEdge(0, CCellEdge::makeAndOwnBoth)};
    CSide source;
    source.SetEdge(edges[0]);
    source.SetCornerSlot(2);
    source.SetSideSlot(1);
    source.SetFlag(false);
    source.SetReversed(true);
    for (bool keepEdge : {true, false}) {
        CSide side;
        side.SetEdge(edges[1]);
        side.SetFixed(true);
        side.CopyFrom(source, keepEdge);
        EXPECT_EQ(side.GetEdge(), keepEdge ? edges[1] : edges[0]);
        EXPECT_EQ(side.GetCornerSlot(), 2);
        EXPECT_EQ(side.GetSideSlot(), 1);
        EXPECT_EQ(side.GetFlag(), 0);
        EXPECT_TRUE(side.IsReversed());
        EXPECT_TRUE(side.IsFixed());
        // The creator and source hold edges[0], which makes 2; a target that takes it makes 3. The
        // target then lets edges[1] go, leaving its creator's 1. Each pass destroys its target, so
        // the next starts from the same counts.
        EXPECT_EQ(edges[0]->GetRefCount(), keepEdge ? 2 : 3);
        EXPECT_EQ(edges[1]->GetRefCount(), keepEdge ? 2 : 1);
    }
    for (CCellEdge* edge : edges) edge->Release();
}

TEST(CSideTest, EdgeQueriesFollowTheSideDirection)
{
    auto* edge = new CCellEdge(1, CCellEdge::makeAndOwnBoth);
    // The points lie on a right-angled bend, so walking it backwards meets other vertices and
    // directions than walking it forwards.
    edge->GetStart()->SetPosition(0, 0, 0);
    edge->GetVertex(1)->SetPosition(1, 0, 0);
    edge->GetEnd()->SetPosition(1, 1, 0);
    CSide side;
    side.SetEdge(edge);
    // From here the side's reference alone keeps the edge alive, and the raw pointer is good as
    // long as the side holds it.
    edge->Release();
    for (bool reversed : {false, true}) {
        side.SetReversed(reversed);
        for (int i = 0; i <= 2; ++i) EXPECT_EQ(side.GetEdgeVertex(i), edge->GetVertex(i, reversed));
        // Unlike GetEdgeVertex, this ignores the direction and stays the edge's own end.
        EXPECT_EQ(side.GetEdgeEnd(), edge->GetEnd());
        SMat fromSide, fromEdge;
        ASSERT_TRUE(side.GetEndTangent(1, fromSide));
        ASSERT_TRUE(edge->GetEndTangent(1, reversed, fromEdge));
        EXPECT_EQ(fromSide, fromEdge);
        EXPECT_EQ(side.GetTurnAngle(SMat(0, 0, 1)), edge->GetTurnAngle(reversed, SMat(0, 0, 1)));
    }
}

TEST(CSideTest, DetachForgetsWithoutReleasing)
{
    auto* edge = new CCellEdge;
    auto* corner = new CVertex;
    {
        CSide side;
        side.SetEdge(edge);
        side.SetCornerVertex(corner);
        side.Detach();
        EXPECT_EQ(side.GetEdge(), nullptr);
        EXPECT_EQ(side.GetCornerVertex(), nullptr);
    }
    // Detach nulled the pointers, so the destructor had nothing to release. Each count still has
    // the side's share beside the creator's, and the loop below must release twice or both objects
    // leak.
    EXPECT_EQ(edge->GetRefCount(), 2);
    EXPECT_EQ(corner->GetRefCount(), 2);
    for (int i = 0; i < 2; ++i) {
        edge->Release();
        corner->Release();
    }
}

class CSideRecordTest : public testing::Test {
protected:
    // Each test writes a file of its own: edges are numbered from 1 in it.
    void SetUp() override
    {
        // Schema and edge numbering are global. Clearing the schema lets a test see that a load
        // set it; restarting the numbering makes the first stored edge 1 whatever ran before.
        geomSetCurSchema(model_schema::kNone);
        theClassRegistry.BeginFile();
    }
    void TearDown() override
    {
        geomSetCurSchema(m_savedSchema);
        theClassRegistry.BeginFile();
    }

    static std::vector<BYTE> StoreSide(const CSide& side)
    {
        return archive_bytes::Store([&](CArchive& ar) { ar << &side; });
    }

    static std::unique_ptr<CSide> LoadSide(const std::vector<BYTE>& bytes)
    {
        std::unique_ptr<CSide> side;
        archive_bytes::Load(bytes, [&](CArchive& ar) {
            CSide* read = nullptr;
            ar >> read;
            // Ownership is taken only after a successful read; when the read throws, this line is
            // skipped and the exception reaches the test.
            side.reset(read);
        });
        return side;
    }

    // Spells the layout out by hand, independently of the code that stores it. After the class tag
    // come 2 + 2 + 4 + 4 + 1 = 13 bytes.
    static ByteWriter Record(std::uint16_t schema, std::uint16_t flag, std::uint16_t reversed, std::uint32_t edgeId,
                             std::int32_t cornerSlot, std::uint8_t sideSlot)
    {
        ByteWriter w;
        w.newClass(schema, "CSide").u16(flag).u16(reversed).u32(edgeId).i32(cornerSlot).u8(sideSlot);
        return w;
    }

private:
    // Initialised when googletest constructs the fixture, which is before SetUp changes the
    // schema.
    int m_savedSchema = geomGetCurSchema();
};

TEST_F(CSideRecordTest, StoredRecordIsFlagReversedEdgeCornerSlotAndSideSlot)
{
    CSide side;
    side.SetFlag(false);
    side.SetReversed(true);
    side.SetCornerSlot(3);
    side.SetSideSlot(2);
    // Edge number 0 stands for no edge and uses up no number: the edge set below still becomes 1.
    EXPECT_EQ(StoreSide(side), Record(19, 0, 1, 0, 3, 2).bytes());

    auto* edge = new CCellEdge;
    side.SetEdge(edge);
    edge->Release();
    side.SetFlag(true);
    side.SetReversed(false);
    EXPECT_EQ(StoreSide(side), Record(19, 1, 0, 1, 3, 2).bytes());  // the file's first edge
}

// Addresses cut to 32 bits could name two edges alike; numbers in the file cannot.
TEST_F(CSideRecordTest, EdgesAreNamedByTheirNumberInTheFile)
{
    CSide sides[3];
    CCellEdge* edges[2] = {new CCellEdge, new CCellEdge};
    sides[0].SetEdge(edges[0]);
    sides[1].SetEdge(edges[1]);
    sides[2].SetEdge(edges[0]);
    for (CCellEdge* edge : edges) edge->Release();
    const std::vector<BYTE> bytes = archive_bytes::Store([&](CArchive& ar) {
        for (const CSide& side : sides) ar << &side;
    });
    ByteWriter expected = Record(19, 1, 0, 1, -1, 0);  // class 1, side 2
    // The class is written once, with the first side; later sides only refer back to it. The
    // second side's edge is new and gets 2, while the third shares edges[0] and so names 1 again.
    expected.classRef(1).u16(1).u16(0).u32(2).i32(-1).u8(0);
    expected.classRef(1).u16(1).u16(0).u32(1).i32(-1).u8(0);
    EXPECT_EQ(bytes, expected.bytes());
}

TEST_F(CSideRecordTest, LoadKeepsTheFlagAndTheEdgeIdentifierOnly)
{
    CSide side;
    side.SetFlag(false);
    // Direction and slots get values other than their defaults, so finding defaults after the load
    // shows that the stored ones were dropped.
    side.SetReversed(true);
    side.SetCornerSlot(4);
    side.SetSideSlot(1);
    side.SetResetMark(CSide::kResetClearCorner);
    auto* edge = new CCellEdge;
    side.SetEdge(edge);
    edge->Release();
    const auto loaded = LoadSide(StoreSide(side));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetFlag(), 0);
    EXPECT_FALSE(loaded->IsReversed());  // stored 1, loads as 0
    EXPECT_EQ(loaded->GetStoredEdgeId(), 1u);
    EXPECT_EQ(loaded->GetEdge(), nullptr);  // re-linked by the loader, never a bogus pointer
    EXPECT_EQ(loaded->GetCornerVertex(), nullptr);
    EXPECT_EQ(loaded->GetCornerSlot(), -1);
    EXPECT_EQ(loaded->GetSideSlot(), 0);
    EXPECT_EQ(loaded->GetResetMark(), -1);
    EXPECT_EQ(geomGetCurSchema(), 19);  // the load told the model schema

    // Written back unchanged until re-linked.
    EXPECT_EQ(StoreSide(*loaded), Record(19, 0, 0, loaded->GetStoredEdgeId(), -1, 0).bytes());
}

TEST_F(CSideRecordTest, AnyNonZeroFlagLoadsAsOne)
{
    for (std::uint16_t flag : {1, 2, 0xFFFF}) {
        // The direction 7 and the slots 9 and 3 must not disturb the load, and the edge number has
        // to come back with its upper half intact.
        const auto side = LoadSide(Record(19, flag, 7, 0x12345678, 9, 3).bytes());
        ASSERT_NE(side, nullptr);
        EXPECT_EQ(side->GetFlag(), 1);
        EXPECT_EQ(side->GetStoredEdgeId(), 0x12345678u);
        EXPECT_FALSE(side->IsReversed());
    }
}

TEST_F(CSideRecordTest, EveryTruncationIsRefused)
{
    const auto bytes = Record(19, 1, 1, 42, 2, 1).bytes();
    ASSERT_NE(LoadSide(bytes), nullptr);
    // Runs from no bytes at all to one byte short, where only the side slot is missing: it must be
    // read even though its value is not kept.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        const std::vector<BYTE> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_THROW(LoadSide(cut), CArchiveException) << n << " of " << bytes.size() << " bytes";
    }
}

TEST_F(CSideRecordTest, LoadingIntoAHeldSideReleasesWhatItHeld)
{
    auto* edge = new CCellEdge;
    auto* corner = new CVertex;
    CSide side;
    side.SetEdge(edge);
    side.SetCornerVertex(corner);
    ByteWriter record;  // the record alone, read into the side directly
    // Serialize is called directly, not through the pointer operator, so no class tag precedes the
    // fields.
    record.u16(1).u16(0).u32(5).i32(0).u8(0);
    EXPECT_EQ(archive_bytes::Load(record.bytes(), [&](CArchive& ar) { side.Serialize(ar); }), 0u);
    EXPECT_EQ(side.GetEdge(), nullptr);
    EXPECT_EQ(side.GetStoredEdgeId(), 5u);
    // Down from 2: the load gave the side's references back instead of just overwriting the
    // pointers.
    EXPECT_EQ(edge->GetRefCount(), 1);
    EXPECT_EQ(corner->GetRefCount(), 1);
    edge->Release();
    corner->Release();
}

TEST_F(CSideRecordTest, ANewerModelSchemaIsRefused)
{
    // One above the schema 19 that a store writes. The refusal must leave the global schema unset,
    // as the next check shows.
    EXPECT_THROW(LoadSide(Record(20, 1, 0, 0, 0, 0).bytes()), CGeometryException);
    EXPECT_EQ(geomGetCurSchema(), model_schema::kNone);
}
