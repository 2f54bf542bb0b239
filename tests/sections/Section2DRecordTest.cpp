// The flat section's records in the model file, checked against bytes written out by hand from
// the format: the section record followed by the cover flags and the block of boundary loops,
// each loop with its cells, links and identifier, the schema gate of that block, and the
// refusals of records no writer makes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ArchiveBytes.h"
#include "ByteWriter.h"
#include "CArchiveException.h"
#include "CCellEdge.h"
#include "CMemFile.h"
#include "ClassRegistry.h"
#include "EdgeCell.h"
#include "FilledEdge.h"
#include "ModelSchema.h"
#include "PersistVisitor.h"
#include "Section.h"
#include "SectionRecordBytes.h"

using namespace section_bytes;

namespace {

using Bytes = std::vector<BYTE>;

void CoverFlags(ByteWriter& w, std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d)
{
    w.u16(a).u16(b).u16(c).u16(d);
}

// One edge cell as the cell list stores it: its class (described at the first cell) and its
// record of two indices and the link's identifier.
struct CellRecord {
    std::int32_t first = -1;
    std::int32_t second = -1;
    std::uint32_t link = 0;
};

struct EdgeRecord {
    std::vector<CellRecord> cells;
    std::uint16_t mode = 0;
    std::uint16_t registered = 0;
    std::uint32_t id = 0;
    double origin[3] = {0, 0, 0};
};

// `cellClass` is the number the EdgeCell class has (0: not yet described, it is described
// here and takes `next`); `next` is the next number of the stream, advanced past every cell.
void EdgeBytes(ByteWriter& w, const EdgeRecord& e, std::uint32_t& cellClass, std::uint32_t& next)
{
    w.count(static_cast<std::uint32_t>(e.cells.size()));
    for (const CellRecord& c : e.cells) {
        if (cellClass == 0) {
            w.newClass(19, "EdgeCell");
            cellClass = next++;
        } else {
            w.classRef(cellClass);
        }
        ++next;
        w.i32(c.first).i32(c.second).u32(c.link);
    }
    w.u16(e.mode).u16(e.registered).u32(e.id);
    FrameBytes(w, e.origin);
}

// A flat section as the first object of a stream: class 1, object 2.
Bytes TaggedFlatSection(const std::string& name, const std::vector<std::uint16_t>& flags, std::uint32_t capacity,
                        const std::vector<EdgeRecord>& edges)
{
    ByteWriter w;
    w.newClass(19, "Section2D");
    NamedSectionPart(w, 2, name);
    CoverFlags(w, flags[0], flags[1], flags[2], flags[3]);
    w.u32(capacity).u32(static_cast<std::uint32_t>(edges.size()));
    std::uint32_t cellClass = 0;
    std::uint32_t next = 3;
    for (const EdgeRecord& e : edges) EdgeBytes(w, e, cellClass, next);
    return w.bytes();
}

// Keeps the process's schema values and starts every stream as a file of its own.
class Section2DRecordTest : public testing::Test {
protected:
    void SetUp() override
    {
        theClassRegistry.BeginFile();
        geomSetCurSchema(19);
    }
    void TearDown() override
    {
        theClassRegistry.BeginFile();
        geomSetCurSchema(m_model);
    }

    static Bytes Store(Section2D& s)
    {
        return archive_bytes::Store([&](CArchive& ar) { ar.WriteObject(&s); });
    }

    static std::unique_ptr<Section2D> Load(const Bytes& bytes)
    {
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        std::unique_ptr<Section2D> s(dynamic_cast<Section2D*>(ar.ReadObject(RUNTIME_CLASS(Section2D))));
        EXPECT_EQ(ar.GetBytesRemaining(), 0u);
        return s;
    }

    static void ExpectRefused(const Bytes& bytes)
    {
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        EXPECT_THROW(ar.ReadObject(RUNTIME_CLASS(Section2D)), CArchiveException);
    }

private:
    int m_model = geomGetCurSchema();
};

}  // namespace

TEST_F(Section2DRecordTest, NewSectionIsStoredAsWrittenOut)
{
    Section2D s;
    EXPECT_EQ(Store(s), TaggedFlatSection("", {1, 1, 1, 1}, 0, {}));
}

TEST_F(Section2DRecordTest, CoverFlagsAreStoredInOrderAsWords)
{
    Section2D s;
    s.SetName("Stern");
    s.SetCoverFlag(1, false);
    s.SetCoverEdge(0, false);
    EXPECT_EQ(Store(s), TaggedFlatSection("Stern", {1, 0, 0, 1}, 0, {}));
}

// Edge 0's first cell lies on edge 1, which is therefore named in that cell's record; only a
// registered edge is named in its own record. The capacity is stored as it is, spare places
// included.
TEST_F(Section2DRecordTest, EdgesAreStoredWithTheirCellsLinksAndIdentifiers)
{
    Section2D s;
    s.GetEdges().SetCount(3);
    s.GetEdges().SetCount(2);
    CEdge& e0 = *s.GetEdges().GetAt(0);
    CEdge& e1 = *s.GetEdges().GetAt(1);
    FillEdge(e0, 2);
    FillEdge(e1, 1);
    e0.GetCell(0)->Link(&e1, 3, 2);
    e0.GetFrame().SetOrigin(1.5, 0, -2);
    e1.SetMode(true);
    e1.SetRegistered(true);
    EdgeRecord r0;
    r0.cells = {{3, 2, 1}, {-1, -1, 0}};
    r0.id = 0;
    r0.origin[0] = 1.5;
    r0.origin[2] = -2;
    EdgeRecord r1;
    r1.cells = {{-1, -1, 0}};
    r1.mode = 1;
    r1.registered = 1;
    r1.id = 1;
    EXPECT_EQ(Store(s), TaggedFlatSection("", {1, 1, 1, 1}, 3, {r0, r1}));
}

TEST_F(Section2DRecordTest, EdgesWithoutCellsAreEmptiedBeforeStoring)
{
    Section2D s;
    s.GetEdges().SetCount(2);
    s.GetEdges().GetAt(0)->SetRegistered(true);
    EXPECT_EQ(Store(s), TaggedFlatSection("", {1, 1, 1, 1}, 2, {}));
    EXPECT_EQ(s.GetEdges().GetCount(), 0);
    EXPECT_EQ(s.GetEdges().GetCapacity(), 2);
}

TEST_F(Section2DRecordTest, LoadedEdgesAreRegisteredAndTheirCellsFindThem)
{
    EdgeRecord r0;
    r0.cells = {{3, 2, 7}, {-1, -1, 0}};
    r0.id = 9;
    r0.origin[1] = 4;
    EdgeRecord r1;
    r1.cells = {{-1, -1, 0}};
    r1.mode = 1;
    r1.registered = 1;
    r1.id = 7;
    const std::unique_ptr<Section2D> s = Load(TaggedFlatSection("Bow", {0, 1, 1, 0}, 2, {r0, r1}));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetName().str(), "Bow");
    EXPECT_FALSE(s->IsCoverWanted(0));
    EXPECT_TRUE(s->IsCoverWanted(1));
    EXPECT_TRUE(s->GetCoverState(0));
    EXPECT_FALSE(s->GetCoverState(1));
    ASSERT_EQ(s->GetEdges().GetCount(), 2);
    CEdge& e0 = *s->GetEdges().GetAt(0);
    CEdge& e1 = *s->GetEdges().GetAt(1);
    ASSERT_EQ(e0.GetCellCount(), 2);
    EXPECT_FALSE(e0.IsBackward());
    EXPECT_FALSE(e0.IsRegistered());
    EXPECT_EQ(e0.GetFrame().origin(2), 4.0);
    EXPECT_TRUE(e1.IsBackward());
    EXPECT_TRUE(e1.IsRegistered());
    EXPECT_EQ(theClassRegistry.LookupPointer(7), &e1);
    EXPECT_EQ(theClassRegistry.LookupPointer(9), nullptr) << "an unregistered edge is not entered";
    EdgeCell& linked = *e0.GetCell(0);
    EXPECT_EQ(linked.GetFirstIndex(), 3);
    EXPECT_EQ(linked.GetSecondIndex(), 2);
    EXPECT_EQ(linked.GetStoredLink(), 7u);
    EXPECT_EQ(linked.GetLink(), nullptr) << "resolved only when asked";
    EXPECT_EQ(linked.GetSide(), nullptr);
    EXPECT_FALSE(linked.GetFlag());
    EXPECT_EQ(linked.GetFrame(), &e0.GetFrame());
    EXPECT_EQ(linked.ResolveLink(), &e1);
    EXPECT_EQ(e0.GetCell(1)->ResolveLink(), nullptr);
}

// Loaded loops that all turn out empty leave no places behind: the save then writes what a load
// of that save gives again (a kept place would be saved as capacity, which no load takes back).
TEST_F(Section2DRecordTest, LoadedEdgesWithoutCellsAreDroppedAndTheSaveLoadsBackTheSame)
{
    EdgeRecord empty;
    EdgeRecord registered;
    registered.registered = 1;
    registered.id = 7;
    const std::unique_ptr<Section2D> s = Load(TaggedFlatSection("", {1, 1, 1, 1}, 3, {empty, registered}));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetEdges().GetCount(), 0);
    EXPECT_EQ(s->GetEdges().GetCapacity(), 0);
    EXPECT_EQ(theClassRegistry.LookupPointer(7), nullptr) << "a link to a dropped loop names nothing";
    const Bytes saved = Store(*s);
    EXPECT_EQ(saved, TaggedFlatSection("", {1, 1, 1, 1}, 3, {})) << "the capacity the file named is written back";
    const std::unique_ptr<Section2D> again = Load(saved);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Store(*again), saved);
}

// The stored capacity says only how far the writer had grown its array: a load sizes the array
// to the loops it reads, whatever capacity the file names.
TEST_F(Section2DRecordTest, StoredCapacityIsIgnored)
{
    EdgeRecord one;
    one.cells = {{}};
    const struct {
        const char* what;
        std::uint32_t capacity;
    } cases[] = {{"capacity below the count", 1}, {"more spare places than any writer leaves", 0x40000000u}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<Section2D> s = Load(TaggedFlatSection("", {1, 1, 1, 1}, c.capacity, {one, one}));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->GetEdges().GetCount(), 2);
        EXPECT_EQ(s->GetEdges().GetCapacity(), 2);
    }
}

// The capacity a file names is written back as it was read, whatever the loader allocated, so
// that a loaded section saves to the same block and a second trip changes nothing.
TEST_F(Section2DRecordTest, SavingWhatWasLoadedKeepsTheNamedCapacity)
{
    EdgeRecord empty;
    EdgeRecord one;
    one.cells = {{}};
    const struct {
        const char* what;
        std::uint32_t capacity;
        std::vector<EdgeRecord> edges;
        std::vector<EdgeRecord> stored;
    } cases[] = {
        {"loops without cells, emptied by the load", 3, {empty, empty}, {}},
        {"spare places beyond any allocation", 0x40000000u, {one}, {one}},
        {"no loops, no spare places", 0, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<Section2D> first = Load(TaggedFlatSection("", {1, 1, 1, 1}, c.capacity, c.edges));
        ASSERT_NE(first, nullptr);
        const Bytes saved = Store(*first);
        EXPECT_EQ(saved, TaggedFlatSection("", {1, 1, 1, 1}, c.capacity, c.stored));
        const std::unique_ptr<Section2D> second = Load(saved);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(Store(*second), saved);
    }
}

// Files from before schema 6 (in practice: without a model schema, their classes stored with
// an older schema) have no edge block; the section part is then the old one, with the frame
// after the name and no material.
TEST_F(Section2DRecordTest, ModelSchemaZeroSkipsTheEdgeBlock)
{
    ByteWriter w;
    w.newClass(16, "Section2D");
    NamedSectionPart(w, 2, "Old", false);
    CoverFlags(w, 0, 1, 0, 1);
    geomSetCurSchema(0);
    const std::unique_ptr<Section2D> s = Load(w.bytes());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(geomGetCurSchema(), 0) << "an older class schema leaves the model schema unknown";
    EXPECT_EQ(s->GetName().str(), "Old");
    EXPECT_FALSE(s->IsCoverWanted(0));
    EXPECT_TRUE(s->IsCoverWanted(1));
    EXPECT_EQ(s->GetEdges().GetCapacity(), 0);
}

TEST_F(Section2DRecordTest, TheSectionTagSetsTheModelSchemaBeforeAnythingIsRead)
{
    geomSetCurSchema(0);
    const std::unique_ptr<Section2D> s = Load(TaggedFlatSection("Tagged", {1, 1, 1, 1}, 0, {}));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(geomGetCurSchema(), 19);
    EXPECT_EQ(s->GetName().str(), "Tagged");
}

TEST_F(Section2DRecordTest, RecordsNoWriterMakesAreRefused)
{
    EdgeRecord one;
    one.cells = {{}};
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"a count the stream cannot hold", [] {
             ByteWriter w;
             w.newClass(19, "Section2D");
             NamedSectionPart(w, 2, "");
             CoverFlags(w, 1, 1, 1, 1);
             w.u32(0x7FFFFFFFu).u32(0x7FFFFFFFu);
             return w.bytes();
         }()},
        {"a cell that is no edge cell", [] {
             ByteWriter w;
             w.newClass(19, "Section2D");
             NamedSectionPart(w, 2, "");
             CoverFlags(w, 1, 1, 1, 1);
             w.u32(1).u32(1);
             w.count(1).newClass(0, "CObList").count(0);
             return w.bytes();
         }()},
        {"a cell listed twice", [] {
             ByteWriter w;
             w.newClass(19, "Section2D");
             NamedSectionPart(w, 2, "");
             CoverFlags(w, 1, 1, 1, 1);
             w.u32(1).u32(1);
             w.count(2).newClass(19, "EdgeCell").i32(-1).i32(-1).u32(0).objectRef(4);
             w.u16(0).u16(0).u32(0);
             FrameBytes(w, kAtOrigin);
             return w.bytes();
         }()},
        {"an edge cut short", [] {
             Bytes b = TaggedFlatSection("", {1, 1, 1, 1}, 1, {EdgeRecord{}});
             b.resize(b.size() - 8);
             return b;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRefused(c.bytes);
    }
}

// The loops belong to the first pass only: the shared record of a flat section is the section's,
// its children's planes first, then its own.
TEST_F(Section2DRecordTest, SharedRecordHoldsNoLoops)
{
    Section2D parent;
    ASSERT_TRUE(parent.AddChild(new Section2D));
    parent.GetEdges().SetCount(1);
    FillEdge(*parent.GetEdges().GetAt(0), 2);
    parent.GetEdges().GetAt(0)->SetRegistered(true);
    PersistVisitor visitor;
    const Bytes stored = archive_bytes::Store([&](CArchive& ar) { parent.SerializeShared(visitor, ar); });
    ByteWriter w;
    for (int section = 0; section < 2; ++section) {
        for (int plane = 0; plane < 6; ++plane) {
            w.u16(0);                                          // no shared plane
            w.f64(0).f64(0).f64(0).f64(1).f64(0).f64(0);      // point, normal
            w.u16(1);                                          // clips children
        }
    }
    EXPECT_EQ(stored, w.bytes());
}
