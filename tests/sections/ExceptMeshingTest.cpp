/*
 * Tests the exception that reports a failed mesh: its starting values, its passage through a
 * throw, its comparison with other failures and the text it reports. The comparison tests start
 * from one failure and alter a copy, or set it against a plain geometric failure or null, to pin
 * down which fields count. The class and method names are compared by the base class, while the
 * message text is not compared. The last test builds a report from a position and a name added
 * after construction, then converts its bytes to UTF-16 to compare them.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ExceptMeshing.h"
#include "TextConversion.h"

namespace {

// Gives two distinct addresses, for i of 0 or 1, that stay valid for the whole run. They may only
// be compared, never followed, since no CPrPoint lies behind them.
CPrPoint* FakePoint(int i)
{
    static char points[2];
    return reinterpret_cast<CPrPoint*>(&points[i]);
}

TEST(ExceptMeshing, StartsWithoutCodeCornerOrBlame)
{
    const ExceptMeshing e("Folded surface", "CCellBase", "CalcCornerNormals()");
    EXPECT_STREQ(e.GetMessage(), "Folded surface");
    // The constructor's fourth argument, left out here, is the code and defaults to 0.
    EXPECT_EQ(e.GetMeshingCode(), 0);
    EXPECT_EQ(e.m_cover, 0);
    EXPECT_EQ(e.m_sideIndex, -1);
    EXPECT_EQ(e.m_pBlamedPoint, nullptr);
    EXPECT_TRUE(e.IsKindOf(RUNTIME_CLASS(CGeometryException)));
    EXPECT_STREQ(e.GetRuntimeClass()->m_lpszClassName, "ExceptMeshing");
}

TEST(ExceptMeshing, CaughtAsGeometricFailureKeepsItsFields)
{
    try {
        ExceptMeshing e("Invalid cross loop", "CCellFree", "UpdateMetricAttrib()", 2);
        e.m_sideIndex = 3;
        throw e;
    } catch (const CGeometryException& g) {
        // Catching by reference keeps the thrown object whole; catching the base by value would
        // slice off the meshing fields and this cast would give null.
        const auto* m = dynamic_cast<const ExceptMeshing*>(&g);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->GetMeshingCode(), 2);
        EXPECT_EQ(m->m_sideIndex, 3);
        EXPECT_EQ(m->m_className, "CCellFree");
        EXPECT_EQ(m->m_methodName, "UpdateMetricAttrib()");
    }
}

// Alters one field of a copy and says whether the two still count as the same. Lambdas that
// capture nothing convert to the plain function pointer.
struct SameCase {
    const char* name;
    void (*change)(ExceptMeshing&);
    bool same;
};

// GoogleTest finds this by argument type and prints the case's name instead of the struct's raw
// bytes.
void PrintTo(const SameCase& c, std::ostream* os) { *os << c.name; }


class ExceptMeshingSame : public ::testing::TestWithParam<SameCase> {};

TEST_P(ExceptMeshingSame, ComparesMeshingFieldsThenTheBase)
{
    // The code, side and point all differ from their starting values and from those the cases set,
    // so each case makes a real change, such as side 2 to 0.
    ExceptMeshing a("Folded surface", "CCellBase", "CalcCornerNormals()", 1);
    a.m_sideIndex = 2;
    a.m_pBlamedPoint = FakePoint(0);
    ExceptMeshing b = a;
    GetParam().change(b);
    EXPECT_EQ(a.IsSameAs(&b), GetParam().same);
    // Asked both ways round, so a comparison that favours one operand fails.
    EXPECT_EQ(b.IsSameAs(&a), GetParam().same);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ExceptMeshingSame,
    ::testing::Values(SameCase{"identical", [](ExceptMeshing&) {}, true},
                      SameCase{"message", [](ExceptMeshing& e) { e.SetMessage("other text"); }, true},
                      SameCase{"code", [](ExceptMeshing& e) { e.m_meshingCode = 2; }, false},
                      SameCase{"cover", [](ExceptMeshing& e) { e.m_cover = 1; }, false},
                      SameCase{"side", [](ExceptMeshing& e) { e.m_sideIndex = 0; }, false},
                      SameCase{"blamed", [](ExceptMeshing& e) { e.m_pBlamedPoint = FakePoint(1); }, false},
                      SameCase{"method", [](ExceptMeshing& e) { e.m_methodName = "Update"; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExceptMeshing, NotSameAsNothing)
{
    const ExceptMeshing a("Folded surface", "CCellBase", "CalcCornerNormals()", 1);
    EXPECT_FALSE(a.IsSameAs(nullptr));
}

TEST(ExceptMeshing, PlainGeometricFailureComparedByTheBase)
{
    // The meshing code of 1 has no counterpart in a plain geometric failure and does not spoil the
    // match; a different method name does.
    const ExceptMeshing a("Folded surface", "CCellBase", "CalcCornerNormals()", 1);
    const CGeometryException same("x", "CCellBase", "CalcCornerNormals()");
    const CGeometryException other("x", "CCellBase", "Update");
    EXPECT_TRUE(a.IsSameAs(&same));
    EXPECT_FALSE(a.IsSameAs(&other));
}

// The report crosses to a host byte for byte, as a message naming a file must: a section's name
// from an older file, 8-bit Windows text, must arrive as the character it shows, not as an
// escaped byte.
TEST(ExceptMeshing, TheReportShowsASectionsNameAsTheHostReadsIt)
{
    struct Case {
        const char* name;
        std::u16string shown;
    };
    // A hex escape takes in every hex digit after it. These work because an r follows; a name
    // going on with a letter from a to f would need its literal split.
    const Case cases[] = {
        {"W\xFCrfel", u"W\u00FCrfel"},      // Latin-1, as older files hold it
        {"W\xC3\xBCrfel", u"W\u00FCrfel"},  // UTF-8 stays as it is
        {"Twisted", u"Twisted"},
    };
    for (const Case& c : cases) {
        ExceptMeshing failure("Too many mesh pieces for the mesh step", "CCellGrid", "Mesh()");
        // The position counts from zero, while the report counts from one: 0 is shown as section
        // 1.
        failure.PrefixSectionPosition(0);
        failure.NameSection(c.name);
        EXPECT_EQ(Utf16FromBytes(failure.GetSectionReport().str()),
                  u"Meshing failed in section 1 \"" + c.shown + u"\": Too many mesh pieces for the mesh step")
            << c.name;
    }
}

}  // namespace
