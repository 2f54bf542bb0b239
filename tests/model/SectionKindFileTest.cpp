// One model file per section kind and stored schema, written out by hand: each loads with
// exactly the values it holds (the flat part as the schema gates it, and the kind's own part),
// a schema of the future is refused, and what was loaded at the current schema saves back to
// the same bytes.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "C3DSection.h"
#include "CCylindSect.h"
#include "CModel.h"
#include "CPrPoint.h"
#include "CSORJoint.h"
#include "CSectSOR.h"
#include "GeomRegistration.h"
#include "ModelTestSupport.h"
#include "Section.h"
#include "SectionKindBytes.h"

namespace {

using model_bytes::Kind;
using model_bytes::ModelFile;
using model_test::Bytes;

using model_bytes::kAmbient;

// Twenty tests, from four kinds times five stored schemas, drive one path: SectionOf builds the
// expected section in memory, ModelFileBytes turns it into bytes, and a CModel loads them from
// disk. The in-memory section is then the yardstick for the loaded one, first for the fields
// common to the kinds and then, through ExpectKindPart, for the kind's own part. The kind table
// and the schema table are crossed by KindSchemas, so a row added to either reaches the test
// without further code. The test ends early for a refused schema, and goes on to a save only for
// stored schema 19.
struct KindCase {
    Kind kind;
    // A reference, since a type_info cannot be copied. It also makes KindCase copyable but not
    // assignable, which is enough for filling the vector of cases.
    const std::type_info& type;
};

// Each type must be the class that ClassOf names for the kind: the name goes into the file, the
// type is what the load has to produce.
const KindCase kKinds[] = {
    {Kind::Flat, typeid(Section2D)},
    {Kind::Swept, typeid(C3DSection)},
    {Kind::Cylinder, typeid(CCylindSect)},
    {Kind::Revolution, typeid(CSectSOR)},
};

struct StoredSchemaCase {
    std::uint16_t stored;
    int model;  // the model schema the load takes from it; -1: refused
};

// Schema 16 is taken as model schema 0, not 16, while 17 to 19 keep their number. 20 is one above
// the highest accepted.
const StoredSchemaCase kSchemas[] = {{16, 0}, {17, 17}, {18, 18}, {19, 19}, {20, -1}};

// Starts from the kind's typical section and gives the common fields values of their own, so that
// a field skipped by the load shows up.
model_bytes::Section SectionOf(const KindCase& k)
{
    model_bytes::Section s = model_bytes::SectionOfKind(k.kind);
    s.name = std::string("kind ") + model_bytes::ClassOf(k.kind);
    // Three different numbers, so that swapped axes cannot pass.
    s.origin[0] = 4.0;
    s.origin[1] = -2.0;
    s.origin[2] = 3.5;
    s.resolution = 12;
    s.material[0] = kAmbient;
    // A save writes the material's mid colour as the pair's first colour.
    const model_bytes::Rgba& diffuse = s.material[1];
    // Filled in beforehand because the written bytes are later compared with those of a save. With
    // any other pair the comparison at schema 19 would fail although the load was right.
    s.pair = {(kAmbient.r + diffuse.r) / 2, (kAmbient.g + diffuse.g) / 2, (kAmbient.b + diffuse.b) / 2,
              (kAmbient.a + diffuse.a) / 2};
    return s;
}

// Compares the doubles for exact equality: they are stored in binary, so no rounding is expected.
void ExpectSwept(const C3DSection& loaded, const model_bytes::Swept& written)
{
    const CSectionAxiBase& axis = loaded.GetAxialBase();
    // An assertion, as the loop below indexes the written knots by the loaded count. It leaves
    // this helper only; the calling test carries on.
    ASSERT_EQ(axis.GetKnotCount(), static_cast<int>(written.knots.size()));
    for (int k = 0; k < axis.GetKnotCount(); ++k) EXPECT_EQ(axis.GetKnot(k), written.knots[k]) << k;
    EXPECT_EQ(axis.GetMorphism(), nullptr);
    EXPECT_FALSE(axis.IsMorphingEnabled());
    EXPECT_EQ(loaded.GetElementCount(), written.elementCount);
    EXPECT_EQ(loaded.GetRadius(), written.radius);
    EXPECT_EQ(std::string(loaded.GetElementType()), written.elementType);
    const CPrStrip& outline = loaded.GetOutline();
    ASSERT_EQ(outline.GetJointCount(), static_cast<int>(written.joints.size()));
    EXPECT_EQ(outline.IsClosed(), written.closed);
    // A closed outline has a segment from its last joint back to the first, an open one does not:
    // the cylinder's two joints give one segment.
    EXPECT_EQ(outline.GetSegmentCount(), static_cast<int>(written.closed ? written.joints.size() : written.joints.size() - 1));
    for (int j = 0; j < outline.GetJointCount(); ++j) {
        const CPrPoint* joint = outline.GetJoint(j);
        EXPECT_EQ(joint->IsJointFlagOn(), written.joints[j].joint == '1') << j;
        for (int k = 0; k < axis.GetKnotCount(); ++k) {
            // The written joint has a single x and y, so its profile must hold the same value at
            // every knot.
            EXPECT_EQ(joint->GetProfile(0).GetKnotValue(k), written.joints[j].x) << j << " " << k;
            EXPECT_EQ(joint->GetProfile(1).GetKnotValue(k), written.joints[j].y) << j << " " << k;
        }
    }
}

void ExpectRevolution(CSectSOR& loaded, const model_bytes::Revolution& written)
{
    const CSORStrip& strip = loaded.GetStrip();
    ASSERT_EQ(strip.GetJointCount(), static_cast<int>(written.points.size()));
    // The strip is open: three points give two segments.
    EXPECT_EQ(strip.GetSegmentCount(), static_cast<int>(written.points.size()) - 1);
    for (int j = 0; j < strip.GetJointCount(); ++j) {
        const CSORJoint* joint = strip.GetJoint(j);
        EXPECT_EQ(joint->GetPoint()->x, written.points[j].x) << j;
        EXPECT_EQ(joint->GetPoint()->y, written.points[j].y) << j;
        EXPECT_EQ(joint->IsCorner(), written.points[j].corner != 0) << j;
    }
}

// The casts are to references, so a wrong class would throw std::bad_cast; the caller compares the
// exact type before it comes here.
void ExpectKindPart(CSection& loaded, const model_bytes::Section& written)
{
    switch (written.kind) {
    case Kind::Flat:
        return;
    case Kind::Swept:
        ExpectSwept(dynamic_cast<C3DSection&>(loaded), written.swept);
        return;
    case Kind::Cylinder:
        // A cylindrical section is also a C3DSection, so its outline and knots go through the same
        // check before its own radius.
        ExpectSwept(dynamic_cast<C3DSection&>(loaded), written.swept);
        EXPECT_EQ(dynamic_cast<CCylindSect&>(loaded).GetCylinderRadius(), written.cylinderRadius);
        return;
    case Kind::Revolution:
        ExpectRevolution(dynamic_cast<CSectSOR&>(loaded), written.revolution);
        return;
    }
}

struct KindSchema {
    KindCase kind;
    StoredSchemaCase schema;
};

std::vector<KindSchema> KindSchemas()
{
    std::vector<KindSchema> all;
    for (const KindCase& k : kKinds) {
        for (const StoredSchemaCase& s : kSchemas) all.push_back({k, s});
    }
    return all;
}

class SectionKindFileTest : public model_test::ModelFileTestBase, public testing::WithParamInterface<KindSchema> {
protected:
    void SetUp() override
    {
        // The override replaces the base's SetUp, so it has to call it itself.
        ModelFileTestBase::SetUp();
        RegisterGeomClasses();
    }
};

TEST_P(SectionKindFileTest, LoadsWithTheValuesItHolds)
{
    const KindSchema c = GetParam();
    ModelFile file;
    file.schema = c.schema.stored;
    file.sections = {SectionOf(c.kind)};
    const Bytes bytes = model_bytes::Bytes(file);
    CModel model;
    // The second argument chooses the direction: false loads, true saves.
    const bool loaded = model.SerializeFile(WriteFile("kind.glm", bytes), false);
    if (c.schema.model < 0) {
        EXPECT_FALSE(loaded);
        // Comparing the whole list also proves that the refusal is told once and nothing else is.
        EXPECT_EQ(messages, std::vector<std::string>{ToldOnRead("kind.glm", "Unknown Model Schema")});
        EXPECT_EQ(model.GetSectionCount(), 0);
        return;
    }
    ASSERT_TRUE(loaded) << (messages.empty() ? "" : messages.front());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(geomGetCurSchema(), c.schema.model);
    ASSERT_EQ(model.GetSectionCount(), 1);
    CSection* s = model.GetSection(0);
    // The exact class is compared: a cast to C3DSection would also accept a cylindrical section
    // where a swept one was written.
    ASSERT_EQ(typeid(*s), c.kind.type);
    const model_bytes::Section& written = file.sections[0];
    EXPECT_EQ(std::string(s->GetName()), written.name);
    EXPECT_EQ(s->GetResolution(), 12);
    // The loaded frame counts its axes from 1, the written array from 0.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s->GetLocalFrame().origin(i + 1), written.origin[i]) << i;
    // A material is stored from schema 18 on; before, the loaded one keeps the default.
    const CGLColor& ambient = s->GetMaterial().colors[CMaterial::kAmbient];
    EXPECT_EQ(ambient.r, c.schema.model >= 18 ? kAmbient.r : model_bytes::kGrey.r);
    ExpectKindPart(*s, written);
    // The byte comparison also covers stored values that none of the getters above look at.
    if (c.schema.stored == 19) {
        ASSERT_TRUE(model.SerializeFile(PathOf("saved.glm"), true));
        EXPECT_EQ(model_test::ReadBytes(folder / "saved.glm"), bytes);
    }
}

// GoogleTest wants unique names of letters, digits and underscores. Class and schema together give
// that, as in C3DSection_schema19.
std::string CaseName(const testing::TestParamInfo<KindSchema>& info)
{
    return std::string(model_bytes::ClassOf(info.param.kind.kind)) + "_schema" + std::to_string(info.param.schema.stored);
}

INSTANTIATE_TEST_SUITE_P(KindsAndSchemas, SectionKindFileTest, testing::ValuesIn(KindSchemas()), CaseName);

}  // namespace
