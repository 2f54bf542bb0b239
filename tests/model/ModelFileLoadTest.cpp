// Model files written out by hand load with exactly the values they hold, at every schema the
// format knows, and what was loaded saves back to the same bytes.
#include <gtest/gtest.h>

#include "C3DModel.h"
#include "CMemFile.h"
#include "CModel.h"
#include "ModelFileBytes.h"
#include "ModelTestSupport.h"
#include "PersistManager.h"
#include "Section.h"

namespace {

using model_bytes::ModelFile;
using model_test::Bytes;

// The four channels differ, so a swapped channel shows, and each value is exact in a float, so the
// colours can be compared with plain equality.
constexpr model_bytes::Rgba kPairColor{0.25f, 0.5f, 0.75f, 1.0f};
using model_bytes::kAmbient;

// Only x varies between sections; y and z stay 2 and 3. The array here counts from 0 while the
// loaded frame counts from 1, so an x of 4.0 written to origin[0] is read back as origin(1), and
// the 3.0 in origin[2] as origin(3).
model_bytes::Section Flat(const std::string& name, double x = 0.0)
{
    model_bytes::Section s;
    s.name = name;
    s.origin[0] = x;
    s.origin[1] = 2.0;
    s.origin[2] = 3.0;
    return s;
}

// Equality without a tolerance is meant: a stored float has to come back unchanged, not merely
// close.
void ExpectColor(const CGLColor& c, const model_bytes::Rgba& e)
{
    EXPECT_EQ(c.r, e.r);
    EXPECT_EQ(c.g, e.g);
    EXPECT_EQ(c.b, e.b);
    EXPECT_EQ(c.a, e.a);
}

class ModelFileLoadTest : public model_test::ModelFileTestBase {};

TEST_F(ModelFileLoadTest, EmptyModelIsThirtyFourBytesAndLoadsEmpty)
{
    ModelFile file;
    file.globalAxes = 0;
    const Bytes bytes = model_bytes::Bytes(file);
    ASSERT_EQ(bytes.size(), 34u);  // count, null current, axes, light count, marker, schema

    CModel model;
    // Set to the opposite of what the file holds, so the false read afterwards can only come from
    // the load.
    model.ShowGlobalAxes(true);
    ASSERT_TRUE(Load(model, bytes));
    EXPECT_EQ(model.GetSectionCount(), 0);
    EXPECT_EQ(model.GetCurrentSection(), nullptr);
    EXPECT_FALSE(model.IsGlobalAxesShown());
    EXPECT_EQ(model.GetLights().GetCount(), 0);
    EXPECT_EQ(geomGetCurSchema(), 0);
    EXPECT_EQ(geomGetPersistSchema(), 5u);
    EXPECT_EQ(Save(model), bytes);
}

TEST_F(ModelFileLoadTest, FileWithoutPersistenceBlockTakesMaterialFromColourPair)
{
    ModelFile file;
    file.sections = {Flat("alone")};
    file.sections[0].pair = kPairColor;
    // Without the block the pair colour goes to both ambient and diffuse, and the persistence
    // schema reads 0. With a block, as in the schema gate test below, a section without a stored
    // material gets the grey default instead.
    file.block = false;
    CModel model;
    ASSERT_TRUE(Load(model, model_bytes::Bytes(file)));
    ASSERT_EQ(model.GetSectionCount(), 1);
    EXPECT_EQ(geomGetPersistSchema(), 0u);
    const CMaterial& material = model.GetSection(0)->GetMaterial();
    ExpectColor(material.colors[CMaterial::kAmbient], kPairColor);
    ExpectColor(material.colors[CMaterial::kDiffuse], kPairColor);
    EXPECT_EQ(model.GetSharedClipPlanes().GetCount(), 0);
}

TEST_F(ModelFileLoadTest, SchemaZeroFileKeepsItsLightSetBeforeTheBlock)
{
    ModelFile file;
    file.schema = 16;
    file.sections = {Flat("old", 1.0)};
    std::vector<float> light;
    // The fifteen floats run from 0 to 0.875 in steps of 1/16, so each value tells its own place
    // in the record and is exact in binary. The first four land in colors[0] as 0, 0.0625, 0.125
    // and 0.1875; the last, index 14, lands in factors[2] as 0.875.
    for (int i = 0; i < 15; ++i) light.push_back(0.0625f * static_cast<float>(i));
    file.lights = {light};
    CModel model;
    ASSERT_TRUE(Load(model, model_bytes::Bytes(file)));
    EXPECT_EQ(geomGetCurSchema(), 0);
    ASSERT_EQ(model.GetLights().GetCount(), 1);
    const CLightRecord* loaded = model.GetLights().GetLight(0);
    ExpectColor(loaded->colors[0], {0.0f, 0.0625f, 0.125f, 0.1875f});
    EXPECT_EQ(loaded->factors[2], 0.0625f * 14);
    ASSERT_EQ(model.GetSectionCount(), 1);
    EXPECT_EQ(model.GetSection(0)->GetLocalFrame().origin(1), 1.0);  // frame after the name
    EXPECT_EQ(model.GetSection(0)->GetName(), CString("old"));
}

// One row of the gate: the number written in the file, the number geomGetCurSchema gives after the
// load, and whether the stored ambient colour is taken. The first two differ for 16, which loads
// as model schema 0.
struct SchemaCase {
    std::uint16_t schema;
    int modelSchema;
    bool materialRead;
};

class ModelSchemaGateTest : public ModelFileLoadTest, public testing::WithParamInterface<SchemaCase> {};

TEST_P(ModelSchemaGateTest, FlatSectionLoadsAtItsSchema)
{
    const SchemaCase c = GetParam();
    ModelFile file;
    file.schema = c.schema;
    file.sections = {Flat("gate", 4.0)};
    // Set at all four schemas, so the expected colour depends on the schema alone: grey at 16 and
    // 17, this colour at 18 and 19.
    file.sections[0].material[0] = kAmbient;
    CModel model;
    ASSERT_TRUE(Load(model, model_bytes::Bytes(file)));
    EXPECT_EQ(geomGetCurSchema(), c.modelSchema);
    ASSERT_EQ(model.GetSectionCount(), 1);
    const CSection* s = model.GetSection(0);
    EXPECT_EQ(s->GetLocalFrame().origin(1), 4.0);
    EXPECT_EQ(s->GetLocalFrame().origin(3), 3.0);
    EXPECT_EQ(s->GetName(), CString("gate"));
    // GetSection hands out the base type, so the cast is what shows that a flat section was made.
    EXPECT_NE(dynamic_cast<const Section2D*>(s), nullptr);
    // With the persistence block, only a stored material changes the defaults.
    ExpectColor(s->GetMaterial().colors[CMaterial::kAmbient], c.materialRead ? kAmbient : model_bytes::kGrey);
}

// The values sit on both sides of two steps: 17 is the first here reported as its own number, and
// 18 the first whose material is read. The next number up, 20, is refused in the test below.
INSTANTIATE_TEST_SUITE_P(Schemas, ModelSchemaGateTest,
                         testing::Values(SchemaCase{16, 0, false}, SchemaCase{17, 17, false},
                                         SchemaCase{18, 18, true}, SchemaCase{19, 19, true}));

TEST_F(ModelFileLoadTest, SchemaTwentyIsAnUnknownModelSchema)
{
    ModelFile file;
    file.schema = 20;
    file.sections = {Flat("future")};
    CModel model;
    EXPECT_FALSE(model.SerializeFile(WriteFile("in.glm", model_bytes::Bytes(file)), false));
    // Comparing the whole vector also checks that the user is told once and of nothing else.
    EXPECT_EQ(messages, std::vector<std::string>{ToldOnRead("in.glm", "Unknown Model Schema")});
    EXPECT_EQ(model.GetSectionCount(), 0);
}

// A replacing load takes a file only whole: whatever stops it leaves the sections and the
// schema numbers a save writes with as they were, so the model saves to the same bytes.
TEST_F(ModelFileLoadTest, AReplacingLoadThatFailsKeepsTheModelAndItsSchemas)
{
    // Schemas 17 and 3 differ from the 19 and 5 that a default file brings, so a failed load that
    // left the new file's numbers behind would be noticed.
    ModelFile kept;
    kept.schema = 17;
    kept.persistSchema = 3;
    kept.sections = {Flat("kept")};
    CModel model;
    ASSERT_TRUE(Load(model, model_bytes::Bytes(kept)));
    const int schema = geomGetCurSchema();
    const UINT persistSchema = geomGetPersistSchema();
    // Kept to compare identity: after a failure the model must still hold this very object, not an
    // equal one built again.
    CSection* section = model.GetSection(0);
    const Bytes saved = Save(model);

    ModelFile other;
    other.sections = {Flat("other")};
    const Bytes whole = model_bytes::Bytes(other);
    ModelFile future = other;
    future.schema = 20;
    struct Case {
        const char* name;
        CString path;
    };
    // The three stop a load at different points: no file to open, a schema number that is refused,
    // and a record that ends midway. The files are written while the array is built, under
    // different names, so both exist before the loop starts.
    const Case cases[] = {
        {"a missing file", PathOf("missing.glm")},
        {"an unknown schema", WriteFile("future.glm", model_bytes::Bytes(future))},
        {"half a file", WriteFile("half.glm", Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2)))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages pile up in the fixture, so they are cleared for the count of one to belong to
        // this case alone.
        messages.clear();
        EXPECT_FALSE(model.ReplaceFromFile(c.path));
        EXPECT_EQ(messages.size(), 1u) << "the user is told";
        ASSERT_EQ(model.GetSectionCount(), 1);
        EXPECT_EQ(model.GetSection(0), section);
        EXPECT_EQ(geomGetCurSchema(), schema);
        EXPECT_EQ(geomGetPersistSchema(), persistSchema);
        // The same model goes through all three failures, so this also catches damage that one
        // case leaves for the next.
        EXPECT_EQ(Save(model), saved);
    }

    // After the failures a good file still loads. The count of one shows that its section took the
    // old one's place instead of joining it, and the schema moves from 17 to 19.
    EXPECT_TRUE(model.ReplaceFromFile(WriteFile("other.glm", whole)));
    ASSERT_EQ(model.GetSectionCount(), 1);
    EXPECT_EQ(model.GetSection(0)->GetName(), CString("other"));
    EXPECT_EQ(geomGetCurSchema(), 19);
}

// Two sections on opposite sides of one plane. The side is kept per section, while the plane
// itself is stored once in sharedPlanes.
ModelFile SharedPlaneFile()
{
    ModelFile file;
    file.sections = {Flat("left", -1.0), Flat("right", 1.0)};
    file.sharedPlanes = {model_bytes::SharedPlane{}};
    for (model_bytes::Section& s : file.sections) {
        // This is an index into sharedPlanes, not a flag: 0 names the first and only entry. Plane
        // 1 is left at its default and loads as not shared.
        s.planes[0].shared = 0;
        s.planes[0].clipChildren = 0;
    }
    file.sections[1].planes[0].positiveSide = 0;
    return file;
}

TEST_F(ModelFileLoadTest, TwoSectionsShareOneClipPlane)
{
    const Bytes bytes = model_bytes::Bytes(SharedPlaneFile());
    CModel model;
    ASSERT_TRUE(Load(model, bytes));
    ASSERT_EQ(model.GetSectionCount(), 2);
    ClipPlane& left = model.GetSection(0)->GetClipPlane(0);
    ClipPlane& right = model.GetSection(1)->GetClipPlane(0);
    ASSERT_TRUE(left.IsShared());
    ASSERT_TRUE(right.IsShared());
    // Pointers are compared, since two planes with equal values would not move together when one
    // is edited.
    EXPECT_EQ(left.GetEffective(), right.GetEffective());
    EXPECT_TRUE(left.IsEnabled());
    EXPECT_EQ(left.GetEffective()->direction(3), 1.0);
    EXPECT_NEAR(left.GetEffective()->point(3), 2.0, 1e-12);
    EXPECT_FALSE(model.GetSection(0)->GetClipPlane(1).IsShared());
    // Two sections refer to the plane, yet the model lists it once.
    ASSERT_EQ(model.GetSharedClipPlanes().GetCount(), 1);
    EXPECT_EQ(model.GetSharedClipPlanes().GetHead(), left.GetEffective());
    // The opposite sides and the cleared clipChildren flags have no check of their own here; the
    // byte comparison covers them.
    EXPECT_EQ(Save(model), bytes);
}

ModelFile ParentWithChildFile()
{
    ModelFile file;
    model_bytes::Section parent = Flat("parent", 1.0);
    model_bytes::Section child = Flat("child", 5.0);
    child.resolution = 25;
    // The child is copied into the parent, and the parent into the file on the next line, so each
    // must be complete before it is put in.
    parent.children = {child};
    file.sections = {parent};
    // A path of indexes from the top: section 0, then its child 0. It is why the load must end
    // with the child as the current section.
    file.current = {0, 0};
    return file;
}

TEST_F(ModelFileLoadTest, ParentWithChildAndTheChildCurrent)
{
    const Bytes bytes = model_bytes::Bytes(ParentWithChildFile());
    CModel model;
    // The record alone: the update after a whole-file load leaves the current section alone in
    // a CModel, but read it here without any update.
    CMemFile memory(bytes);
    // The archive reads through a pointer to the memory file, so that file has to be declared
    // first and outlive it.
    CArchive ar(&memory, CArchive::load);
    model.Serialize(ar);
    ASSERT_EQ(model.GetSectionCount(), 1);
    CSection* parent = model.GetSection(0);
    ASSERT_EQ(parent->GetChildCount(), 1);
    CSection* child = parent->GetChild(0);
    EXPECT_EQ(child->GetParent(), parent);
    EXPECT_EQ(child->GetName(), CString("child"));
    EXPECT_EQ(child->GetResolution(), 25);
    EXPECT_EQ(child->GetLocalFrame().origin(1), 5.0);
    EXPECT_EQ(model.GetCurrentSection(), child);
}

// The values are picked to be told apart from defaults: the include flag is off where a symmetry
// starts with it on, and the vector's 7.5 at index 1 is read back as component 2.
ModelFile SymmetryFile()
{
    ModelFile file;
    model_bytes::Section s = Flat("repeated");
    model_bytes::Symmetry y;
    y.repeat = 3;
    y.visible = 1;
    y.vector[0] = 0.0;
    y.vector[1] = 7.5;
    y.includeChildren = 0;
    s.symmetries = {y};
    file.sections = {s};
    return file;
}

TEST_F(ModelFileLoadTest, SymmetriesWithTheirSecondPassFlag)
{
    const Bytes bytes = model_bytes::Bytes(SymmetryFile());
    CModel model;
    ASSERT_TRUE(Load(model, bytes));
    ASSERT_EQ(model.GetSectionCount(), 1);
    CSymmetryArray* symmetries = model.GetSection(0)->GetSymmetries();
    ASSERT_EQ(symmetries->GetCount(), 1);
    // The array gives the base type; the cast shows that a translation was built, and the
    // assertion after it guards the dereferences below.
    auto* translation = dynamic_cast<TranslationSymmetry*>(symmetries->GetSymmetry(0));
    ASSERT_NE(translation, nullptr);
    EXPECT_EQ(translation->GetRepeatCount(), 3);
    EXPECT_TRUE(translation->IsVisible());
    EXPECT_FALSE(translation->IsIncludeChildren());
    EXPECT_EQ(translation->GetVector()(2), 7.5);
    EXPECT_EQ(Save(model), bytes);
}

TEST_F(ModelFileLoadTest, OldPersistenceSchemasSkipTheFlagsTheyDoNotHave)
{
    for (std::uint32_t persist = 1; persist <= 5; ++persist) {
        ModelFile file = SymmetryFile();
        file.persistSchema = persist;
        // The file asks for both flags to be off, so a flag that is still on was not read. At
        // schema 3 both stay on, at 4 only the symmetry's does, and at 5 neither.
        file.sections[0].planes[2].clipChildren = 0;
        CModel model;
        ASSERT_TRUE(Load(model, model_bytes::Bytes(file))) << persist;
        EXPECT_EQ(geomGetPersistSchema(), persist);
        // Below 5 the symmetry keeps its default (include), below 4 the plane keeps its own.
        EXPECT_EQ(model.GetSection(0)->GetSymmetries()->GetSymmetry(0)->IsIncludeChildren(), persist < 5) << persist;
        EXPECT_EQ(model.GetSection(0)->GetClipPlane(2).IsClipChildren(), persist < 4) << persist;
    }
}

TEST_F(ModelFileLoadTest, RoundTripsGiveTheSameModelAndBytes)
{
    for (const ModelFile& file : {ParentWithChildFile(), SharedPlaneFile(), SymmetryFile()}) {
        const Bytes bytes = model_bytes::Bytes(file);
        C3DModel first;
        ASSERT_TRUE(Load(first, bytes));
        const Bytes saved = Save(first);
        C3DModel second;
        ASSERT_TRUE(Load(second, saved));
        // The two saves are compared with each other, so this shows that saving settles: what a
        // saved file loads as saves to that same file again.
        EXPECT_EQ(Save(second), saved);
        ASSERT_EQ(second.GetSectionCount(), first.GetSectionCount());
        for (int i = 0; i < first.GetSectionCount(); ++i) {
            EXPECT_EQ(second.GetSection(i)->GetName(), first.GetSection(i)->GetName());
            EXPECT_EQ(second.GetSection(i)->GetChildCount(), first.GetSection(i)->GetChildCount());
        }
    }
}

}  // namespace
