/*
 * Checks how the current model schema, a global setting, is picked up from an archive. While it is
 * 0, a loading archive's object schema decides: 17 to 19 are adopted, lower values and 0xFFFFFFFF
 * leave it at 0, and anything else throws. Once it is set, later objects no longer affect it. The
 * tests therefore set it themselves before each load, then call geomUpdateCurSchema directly or
 * reach it through tagged objects.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ByteWriter.h"
#include "CGeometryException.h"
#include "Elem.h"
#include "ModelSchema.h"
#include "PersistTestSupport.h"

// A versionable element whose reader takes the model schema, as the section readers do.
class SchemaReadingElem : public CElem {
    DECLARE_SERIAL(SchemaReadingElem)
public:
    void Serialize(CArchive& ar) override
    {
        // Reads no fields, so an object in the test streams consists of its class tag alone.
        if (ar.IsLoading()) geomUpdateCurSchema(ar);
    }
};
// The versionable flag lets objects stored with schema 17 or 18 reach Serialize although the class
// itself has 19.
IMPLEMENT_SERIAL(SchemaReadingElem, CElem, VERSIONABLE_SCHEMA | 19)

namespace {

struct UpdateCase {
    UINT objectSchema;
    int modelSchema;
};

class GeomUpdateCurSchemaTest : public ::testing::TestWithParam<UpdateCase> {
protected:
    SchemaStateGuard m_guard;
};

}  // namespace

TEST_P(GeomUpdateCurSchemaTest, SetsKnownSchemasOnly)
{
    const UpdateCase& c = GetParam();
    geomSetCurSchema(0);
    // An empty stream is enough: the schema comes from the archive's state, not from its bytes.
    LoadingArchive in({});
    in.ar.SetObjectSchema(c.objectSchema);
    geomUpdateCurSchema(in.ar);
    EXPECT_EQ(geomGetCurSchema(), c.modelSchema);
    EXPECT_EQ(in.ar.GetObjectSchema(), 0xFFFFFFFFu);  // the object's schema was taken
}

// 16 and 17 straddle the lower limit of the adopted schemas, and 0xFFFFFFFF is also what an
// archive reports once its object schema has been taken.
INSTANTIATE_TEST_SUITE_P(Cases, GeomUpdateCurSchemaTest,
                         ::testing::Values(UpdateCase{0, 0}, UpdateCase{1, 0}, UpdateCase{16, 0},
                                           UpdateCase{17, 17}, UpdateCase{18, 18}, UpdateCase{19, 19},
                                           UpdateCase{0xFFFFFFFFu, 0}));

TEST(GeomUpdateCurSchemaErrorTest, SchemasAbove19AreUnknown)
{
    SchemaStateGuard guard;
    // 20 is the first value past the limit; 0xFFFFFFFE shows that only the exact value 0xFFFFFFFF
    // counts as no schema.
    for (UINT schema : {20u, 21u, 0xFFFFu, 0x7FFFFFFFu, 0xFFFFFFFEu}) {
        geomSetCurSchema(0);
        LoadingArchive in({});
        in.ar.SetObjectSchema(schema);
        try {
            geomUpdateCurSchema(in.ar);
            ADD_FAILURE() << "schema " << schema << " accepted";
        } catch (const CGeometryException& e) {
            EXPECT_EQ(e.m_code, 4);
            EXPECT_STREQ(e.GetMessage(), "Unknown Model Schema");
            EXPECT_STREQ(e.m_className, "");
            EXPECT_STREQ(e.m_methodName, "geomUpdateCurSchema");
        }
        EXPECT_EQ(geomGetCurSchema(), 0);
    }
}

TEST(GeomUpdateCurSchemaStateTest, KnownSchemaIsKeptAndObjectSchemaNotTaken)
{
    SchemaStateGuard guard;
    geomSetCurSchema(18);
    LoadingArchive in({});
    // 20 would throw if it were examined, so a quiet return shows that the schema already set is
    // tested first.
    in.ar.SetObjectSchema(20);
    geomUpdateCurSchema(in.ar);
    EXPECT_EQ(geomGetCurSchema(), 18);
    EXPECT_EQ(in.ar.GetObjectSchema(), 20u);
}

TEST(GeomUpdateCurSchemaStateTest, StoringArchiveChangesNothing)
{
    SchemaStateGuard guard;
    geomSetCurSchema(0);
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    // Loading would adopt 19, so only the archive's direction can keep the schema at 0.
    ar.SetObjectSchema(19);
    geomUpdateCurSchema(ar);
    EXPECT_EQ(geomGetCurSchema(), 0);
}

// Through the object stream: the stored class schema of the first tagged object decides.
TEST(GeomUpdateCurSchemaStateTest, FirstTaggedObjectSetsModelSchema)
{
    SchemaStateGuard guard;
    for (WORD stored : {WORD{17}, WORD{18}, WORD{19}}) {
        geomSetCurSchema(0);
        ByteWriter w;
        // The second object refers back to the class by index 1, index 0 being the null object,
        // and so repeats no schema.
        w.newClass(stored, "SchemaReadingElem").classRef(1);
        LoadingArchive in(w.bytes());
        std::unique_ptr<CObject> first(in.ar.ReadObject(RUNTIME_CLASS(SchemaReadingElem)));
        EXPECT_EQ(geomGetCurSchema(), stored);
        std::unique_ptr<CObject> second(in.ar.ReadObject(RUNTIME_CLASS(SchemaReadingElem)));
        EXPECT_EQ(geomGetCurSchema(), stored);
    }
}

TEST(GeomUpdateCurSchemaStateTest, NewerTaggedObjectFailsTheLoad)
{
    SchemaStateGuard guard;
    geomSetCurSchema(0);
    ByteWriter w;
    w.newClass(20, "SchemaReadingElem");
    LoadingArchive in(w.bytes());
    // The versionable class lets 20 through to Serialize, so the error comes from the model schema
    // check and not from the archive.
    EXPECT_THROW(in.ar.ReadObject(RUNTIME_CLASS(SchemaReadingElem)), CGeometryException);
    EXPECT_EQ(geomGetCurSchema(), 0);
}

TEST(SchemaStateTest, PersistSchemaKeepsLastSetting)
{
    SchemaStateGuard guard;
    geomSetPersistSchema(5);
    EXPECT_EQ(geomGetPersistSchema(), 5u);
    geomSetPersistSchema(0);
    EXPECT_EQ(geomGetPersistSchema(), 0u);
}
