/*
 * Checks the block that carries a persistence schema: a marker, a zero byte and a 32-bit number.
 * Hand-built byte streams are loaded through Serialize, so the layout is tested apart from the
 * writer. A stream without the marker gives schema 0 and keeps its position. Otherwise the block
 * must start where the archive stands, after the owner's callback has read the light set if there
 * is an owner and the model schema is 0. That global schema steers the load, so the loading tests
 * set it before calling Serialize.
 */
#include <gtest/gtest.h>

#include "ByteWriter.h"
#include "CGeometryException.h"
#include "PersistManager.h"
#include "PersistTestSupport.h"

namespace {

// Builds the expected bytes without the code under test; the writer is held to schema 5, while
// readers can be given another number.
std::vector<BYTE> Block(DWORD schema)
{
    ByteWriter w;
    w.raw(PersistManager::kMarker).u8(0).u32(schema);
    return w.bytes();
}

// Stands in for the model that owns the block; only its address is used.
CModel* FakeOwner()
{
    // Static storage keeps the address valid and non-null after the function returns.
    static char owner;
    return reinterpret_cast<CModel*>(&owner);
}

class PersistManagerTest : public ::testing::Test {
protected:
    // A fixture member, so that the guard spans the whole test, in which the global model schema
    // is changed.
    SchemaStateGuard m_schemaGuard;
};

}  // namespace

TEST_F(PersistManagerTest, WritesExactly26Bytes)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        PersistManager manager;
        manager.Serialize(ar);
        // Closing flushes the archive's buffer into the file, whose bytes are compared below.
        ar.Close();
        // Storing writes schema 5 but leaves the manager's own schema, which reports what was
        // loaded, at 0.
        EXPECT_EQ(manager.GetSchema(), 0);
    }
    EXPECT_EQ(file.GetData(), Block(5));
    // 21 marker bytes, the zero byte and 4 schema bytes make 26.
    EXPECT_EQ(file.GetData().size(), 26u);
}

TEST_F(PersistManagerTest, ReadsTheBlock)
{
    geomSetCurSchema(19);
    ByteWriter w;
    // The extra byte shows that the read stops exactly at the end of the block.
    w.raw(Block(5)).u8(0xAB);
    LoadingArchive in(w.bytes());
    PersistManager manager;
    manager.Serialize(in.ar);
    EXPECT_EQ(manager.GetSchema(), 5);
    EXPECT_EQ(in.ReadRest(), std::vector<BYTE>{0xAB});
}

TEST_F(PersistManagerTest, StreamWithoutBlockGivesSchemaZeroAndConsumesNothing)
{
    geomSetCurSchema(19);
    ByteWriter w;
    w.u32(0x12345678).raw("PersistManager").u16(7);
    LoadingArchive in(w.bytes());
    BYTE first = 0;
    // Taking one byte first puts the archive in mid-stream, so restoring the position must lead
    // back to byte 1 and not to the start.
    in.ar >> first;
    PersistManager manager(FakeOwner(), [](CArchive&) { FAIL() << "no light set without a block"; });
    manager.Serialize(in.ar);
    EXPECT_EQ(manager.GetSchema(), 0);
    EXPECT_EQ(in.ReadRest(), std::vector<BYTE>(w.bytes().begin() + 1, w.bytes().end()));
}

// A file without a model schema keeps the owner's light set between the sections and the
// block: it is read first, wherever the archive's buffer boundaries fall.
TEST_F(PersistManagerTest, ReadsOwnerLightSetBeforeBlockAtEveryOffset)
{
    for (UINT lightBytes = 0; lightBytes <= 420; ++lightBytes) {
        geomSetCurSchema(0);
        ByteWriter w;
        // Values wrap after 255: the last of 420 bytes, index 419, is 163.
        for (UINT i = 0; i < lightBytes; ++i) w.u8(static_cast<BYTE>(i));
        // Schema 3 differs from the 5 that the writer stores, so the result must come from the
        // stream.
        w.raw(Block(3));
        LoadingArchive in(w.bytes());
        std::vector<BYTE> lights;
        PersistManager manager(FakeOwner(), [&](CArchive& ar) {
            lights.resize(lightBytes);
            // The callback must consume exactly the light bytes, since the block is read from
            // wherever it stops. An empty vector's data pointer may be null, hence the test for
            // zero.
            if (lightBytes > 0) ar.ReadExact(lights.data(), lightBytes);
        });
        manager.Serialize(in.ar);
        // The ASSERT forms end the test at the first failing offset instead of repeating the
        // failure for hundreds of others.
        ASSERT_EQ(manager.GetSchema(), 3) << lightBytes;
        ASSERT_EQ(lights, std::vector<BYTE>(w.bytes().begin(), w.bytes().begin() + lightBytes));
        ASSERT_EQ(in.ar.GetBytesRemaining(), 0u);
    }
}

TEST_F(PersistManagerTest, LightSetIsReadOnlyWithoutModelSchemaAndWithOwner)
{
    struct Case {
        int modelSchema;
        bool owner;
        bool lightsRead;
    };
    // Only a model schema of 0 together with an owner calls the callback. The callback consumes
    // nothing here, so the block at offset 0 is read in all four cases.
    const Case cases[] = {{0, true, true}, {19, true, false}, {17, true, false}, {0, false, false}};
    for (const Case& c : cases) {
        geomSetCurSchema(c.modelSchema);
        LoadingArchive in(Block(5));
        bool read = false;
        PersistManager manager(c.owner ? FakeOwner() : nullptr, [&](CArchive&) { read = true; });
        manager.Serialize(in.ar);
        EXPECT_EQ(read, c.lightsRead) << c.modelSchema << " " << c.owner;
        EXPECT_EQ(manager.GetSchema(), 5);
    }
}

// The marker found further on is not where the block is read: that is a damaged file, not a
// schema taken from arbitrary bytes.
TEST_F(PersistManagerTest, BlockNotStartingWithMarkerIsDamaged)
{
    geomSetCurSchema(19);
    ByteWriter w;
    // With model schema 19 no light set is skipped, so the block is expected at offset 0, while
    // the intact marker stands at offset 26.
    w.raw(Block(5)).raw(Block(5));
    std::vector<BYTE> bytes = w.bytes();
    bytes[0] = 'X';  // the first block is damaged; the second one holds the marker
    LoadingArchive in(bytes);
    PersistManager manager;
    try {
        manager.Serialize(in.ar);
        FAIL() << "a damaged block was read";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::genericException);
    }
    // The failed load must not leave the second block's 5 behind.
    EXPECT_EQ(manager.GetSchema(), 0);
}

TEST_F(PersistManagerTest, MarkerWithoutItsNulIsDamaged)
{
    geomSetCurSchema(19);
    ByteWriter w;
    // The marker text is found, but the byte after it has to be zero.
    w.raw(PersistManager::kMarker).u8('!').u32(5);
    LoadingArchive in(w.bytes());
    PersistManager manager;
    EXPECT_THROW(manager.Serialize(in.ar), CArchiveException);
}

TEST_F(PersistManagerTest, TruncatedSchemaIsEndOfFile)
{
    geomSetCurSchema(19);
    std::vector<BYTE> bytes = Block(5);
    // 25 bytes remain: the marker and its zero byte are whole, and the schema has three of its
    // four bytes. The cause is therefore end of file, not the generic one used for a damaged
    // marker.
    bytes.resize(bytes.size() - 1);
    LoadingArchive in(bytes);
    PersistManager manager;
    try {
        manager.Serialize(in.ar);
        FAIL() << "a truncated block was read";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
}

TEST_F(PersistManagerTest, WrittenBlockReadsBack)
{
    geomSetCurSchema(19);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        PersistManager().Serialize(ar);
        ar.Close();
    }
    LoadingArchive in(file.GetData());
    PersistManager manager;
    manager.Serialize(in.ar);
    EXPECT_EQ(manager.GetSchema(), 5);
}

TEST(PersistManagerClassTest, IsCreatableByNameAndVersionable)
{
    for (const char* name : {"PersistManager", "PersistPointer"}) {
        const CRuntimeClass* rtc = CRuntimeClass::FromName(name);
        // Leaves the test on an unregistered name, before the null pointer would be read.
        ASSERT_NE(rtc, nullptr) << name;
        // Compares the whole schema word, so a class that lacks the versionable flag fails even
        // with schema 19.
        EXPECT_EQ(rtc->m_wSchema, VERSIONABLE_SCHEMA | 19) << name;
    }
}
