#include <gtest/gtest.h>

#include "ByteWriter.h"
#include "ClassRegistry.h"
#include "Elem.h"
#include "PersistPointer.h"
#include "PersistTestSupport.h"

namespace {

// Uses the process's registry, as the readers do; each test starts a file of its own.
class PersistPointerTest : public ::testing::Test {
protected:
    void SetUp() override { theClassRegistry.BeginFile(); }
    void TearDown() override { theClassRegistry.BeginFile(); }
};

}  // namespace

TEST_F(PersistPointerTest, RecordIsOneDword)
{
    CElem a, b;
    PersistPointer none, first, second;
    none.SetObject(nullptr);
    first.SetObject(&a);
    second.SetObject(&b);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        none.Serialize(ar);
        first.Serialize(ar);
        second.Serialize(ar);
        ar.Close();
    }
    ByteWriter expected;
    expected.u32(0).u32(1).u32(2);
    EXPECT_EQ(file.GetData(), expected.bytes());
}

TEST_F(PersistPointerTest, LoadingStoresValueAndClearsResolution)
{
    PersistPointer p;
    p.Resolve();
    ASSERT_TRUE(p.IsResolved());
    ByteWriter w;
    w.u32(0x01020304);
    LoadingArchive in(w.bytes());
    p.Serialize(in.ar);
    EXPECT_EQ(p.GetValue(), 0x01020304u);
    EXPECT_FALSE(p.IsResolved());
}

TEST_F(PersistPointerTest, UnmappedValueResolvesToNull)
{
    PersistPointer p;
    p.SetValue(99);
    EXPECT_EQ(p.Resolve(), nullptr);
    EXPECT_TRUE(p.IsResolved());
}

// Identifiers written for one file resolve to the objects loaded from it, and an identifier
// of an earlier load resolves nothing in the next one.
TEST_F(PersistPointerTest, ResolvesThroughTheLoadedObjectsOfThisFileOnly)
{
    CElem writtenA, writtenB;
    PersistPointer toB;
    toB.SetObject(&writtenB);
    const DWORD idA = theClassRegistry.IdentifierOf(&writtenA);
    const DWORD idB = theClassRegistry.IdentifierOf(&writtenB);
    ASSERT_NE(idA, idB);

    theClassRegistry.BeginFile();
    CElem loadedA, loadedB;
    theClassRegistry.MapPointer(idA, &loadedA);
    theClassRegistry.MapPointer(idB, &loadedB);
    EXPECT_EQ(toB.Resolve(), &loadedB);
    EXPECT_EQ(toB.GetObject(), &loadedB);

    theClassRegistry.BeginFile();
    EXPECT_EQ(toB.Resolve(), nullptr);
}
