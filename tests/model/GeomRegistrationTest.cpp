// What a control module registers when it starts: every element type under its short and
// display names, and the section kinds with their parameter blocks.
#include <gtest/gtest.h>

#include <memory>

#include "ClassRegistry.h"
#include "GeomRegistration.h"

namespace {

// One expected row: the class name is the lookup key, the other two are the names its record must
// answer.
struct Names {
    const char* className;
    const char* shortName;
    const char* displayName;
};

// The registry is a global shared by all tests in the program, so each test fills it first and
// resets it afterwards, leaving nothing for the next one to find.
class GeomRegistrationTest : public testing::Test {
protected:
    void SetUp() override { RegisterGeomClasses(); }
    void TearDown() override { theClassRegistry.Reset(); }
};

TEST_F(GeomRegistrationTest, EveryElementTypeHasItsNames)
{
    const Names table[] = {
        {"CPrPoint", "3Dline", "3D Curve"},
        {"CPrLine", "LineSurfaceElem", "Cross line surface element"},
        {"CPrArc", "ArcSurfaceElem", "Cross arc surface element"},
        {"C3DSection", "3DSection", "Generic 3D Section"},
        {"CSectSOR", "SORSection", "Surface Of Revolution"},
        {"C2DPoint", "2DPoint", "2D Point"},
        {"CAxiLine", "AxiLine", "Axial Line"},
        {"CAxiArc", "AxiArc", "Axial Arc"},
        {"CAxiPointBase", "AxiPoint", "Axial Point"},
        {"CMLine", "2DLine", "2D Line"},
        {"CMArc", "2DArc", "2D Arc"},
        {"CElem", "RootElem", "Root element"},
    };
    for (const Names& n : table) {
        // Adds the class name to any failure in this round, since the assertions themselves do not
        // say which row they belong to.
        SCOPED_TRACE(n.className);
        const ClassRecord* record = theClassRegistry.GetRecord(n.className);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->GetShortName(), CString(n.shortName));
        EXPECT_EQ(record->GetDisplayName(), CString(n.displayName));
    }
    EXPECT_FALSE(theClassRegistry.IsRegistered("CAxiPoint")) << "the axial points register as their base";
}

TEST_F(GeomRegistrationTest, RegisteredTypesAreCreatedByName)
{
    for (const char* name : {"CPrArc", "CMArc", "C3DSection", "CSectSOR"}) {
        // The created object belongs to the caller, so a unique_ptr deletes it even when an
        // assertion leaves the loop.
        std::unique_ptr<CObject> object(theClassRegistry.CreateByName(name));
        ASSERT_NE(object, nullptr) << name;
        // Asks the object for its own class, so a name registered with another type's factory
        // fails although an object was created.
        EXPECT_STREQ(object->GetRuntimeClass()->m_lpszClassName, name);
    }
}

TEST_F(GeomRegistrationTest, SectionKindsCarryTheirParameterBlockOnce)
{
    const SectionKindInfo* swept = theClassRegistry.GetClassSettings("C3DSection");
    ASSERT_NE(swept, nullptr);
    EXPECT_EQ(swept->m_typeName, CString("3DSection"));
    EXPECT_EQ(swept->m_a, 2);
    EXPECT_EQ(swept->m_b, 1);
    EXPECT_EQ(swept->m_c, 3);
    EXPECT_EQ(swept->m_d, 1);
    const SectionKindInfo* revolution = theClassRegistry.GetClassSettings("CSectSOR");
    ASSERT_NE(revolution, nullptr);
    EXPECT_EQ(revolution->m_typeName, CString("SORSection"));
    EXPECT_EQ(revolution->m_a, 0);
    EXPECT_EQ(revolution->m_b, 0);
    EXPECT_EQ(revolution->m_c, 1);
    EXPECT_EQ(revolution->m_d, 1);
    // SetUp has already registered the kinds, so this is a repeat. The checks after it compare
    // addresses, not contents: an equal block put in place of the old one would still fail,
    // because pointers obtained earlier must stay good.
    RegisterSectionKinds();
    EXPECT_EQ(theClassRegistry.GetClassSettings("C3DSection"), swept) << "a kind already present stays";
    EXPECT_EQ(theClassRegistry.GetClassSettings("CSectSOR"), revolution);
}

}  // namespace
