// A swept section's ISection as a host scripts it, in both string conventions: its type and
// name, its resolution, its children and its visibility, and the interfaces it leads to.
#include <gtest/gtest.h>

#include <climits>

#include <cstdint>
#include <cstring>
#include <string>

#include "ComBoolBits.h"
#include "IAxiBase.h"
#include "ISection.h"
#include "SweptFacesTestSupport.h"
#include "TextConversion.h"

using namespace swept_faces_test;

namespace {

using com_bool_bits::Bits;
using com_bool_bits::CallerBool;

// Carries the result code along with the text so that each test checks both, whichever string
// convention the build uses.
struct TextResult {
    HRESULT hr;
    std::string text;
};

// A string getter as each build hands the text over. Build A passes a BSTR the host already
// holds, which the method frees and replaces; build B a buffer whose bytes past the NUL stay.
template <class Getter>
TextResult CallText(Getter get)
{
#if defined(BRENVIX_STRINGS_BSTR) && BRENVIX_STRINGS_BSTR
    BSTR out = BstrFromString("a string the host held before");
    const HRESULT hr = get(&out);
    std::string text = out != nullptr ? StringFromBstr(out) : std::string();
    SysFreeString(out);
    return {hr, text};
#else
    char buffer[32];
    std::memset(buffer, '#', sizeof buffer);
    const HRESULT hr = get(buffer);
    buffer[sizeof buffer - 1] = '\0';
    const std::string text(buffer);
    // Starts after the terminator and stops before the last byte, which was overwritten above. For
    // "Hull" that checks bytes 5 to 30 of the 32.
    for (std::size_t i = text.size() + 1; i + 1 < sizeof buffer; ++i) EXPECT_EQ(buffer[i], '#') << i;
    return {hr, text};
#endif
}

class SectionFaceTest : public SweptFacesTest {
protected:
    void SetUp() override
    {
        SweptFacesTest::SetUp();
        face = Query<ISection>(IID_ISection);
        // A fatal failure in SetUp skips the test body but still runs TearDown, which is why
        // TearDown checks the face for null before releasing it.
        ASSERT_NE(face, nullptr);
        // One reference belongs to the section object itself and one to the face just queried.
        ASSERT_EQ(section.GetRefCount(), 2);
    }
    void TearDown() override
    {
        if (face != nullptr) face->Release();
        // Holds every test to returning what it took: a face left unreleased in a test body fails
        // here.
        EXPECT_EQ(section.GetRefCount(), 1);
    }

    ISection* face = nullptr;
};

TEST_F(SectionFaceTest, TypeIs3DSection)
{
    // COM_STRING_OUT is the out parameter of the current build, so the same lambda serves both the
    // BSTR and the buffer convention.
    const TextResult r = CallText([&](COM_STRING_OUT out) { return face->GetSectionType(out); });
    EXPECT_EQ(r.hr, S_OK);
    EXPECT_EQ(r.text, "3DSection");
}

TEST_F(SectionFaceTest, NameIsSetAndRead)
{
    char name[] = "Hull";
    EXPECT_EQ(face->SetName(name), S_OK);
    EXPECT_EQ(section.GetName().str(), "Hull");
    EXPECT_TRUE(section.IsChanged());
    const TextResult r = CallText([&](COM_STRING_OUT out) { return face->GetName(out); });
    EXPECT_EQ(r.hr, S_OK);
    EXPECT_EQ(r.text, "Hull");
}

TEST_F(SectionFaceTest, SameNameLeavesTheSectionUnchanged)
{
    char name[] = "Hull";
    ASSERT_EQ(face->SetName(name), S_OK);
    // Clears the mark left by the first SetName, so that the check below judges the second call
    // alone.
    section.SetChanged(false);
    EXPECT_EQ(face->SetName(name), S_OK);
    EXPECT_FALSE(section.IsChanged());
}

TEST_F(SectionFaceTest, NullArgumentsAreRefused)
{
    EXPECT_EQ(face->QueryInterface(IID_IUnknown, nullptr), kNullPointer);
    EXPECT_EQ(face->GetSectionType(nullptr), kNullPointer);
    EXPECT_EQ(face->GetName(nullptr), kNullPointer);
    EXPECT_EQ(face->SetName(nullptr), kNullPointer);
    EXPECT_EQ(face->GetGeomResolution(nullptr), kNullPointer);
    EXPECT_EQ(face->GetChildCount(nullptr), kNullPointer);
    // The section has no children yet, so index 0 is out of range as well. The null pointer is
    // reported, which shows that it is checked before the index.
    EXPECT_EQ(face->GetChild(0, nullptr), kNullPointer);
    EXPECT_EQ(face->GetVisibleFlag(nullptr), kNullPointer);
}

TEST_F(SectionFaceTest, ResolutionSetsTheStepFromTheSize)
{
    int res = 0;
    EXPECT_EQ(face->GetGeomResolution(&res), S_OK);
    EXPECT_EQ(res, CSection::kDefaultResolution);
    EXPECT_EQ(face->SetGeomResolution(40), S_OK);
    EXPECT_EQ(face->GetGeomResolution(&res), S_OK);
    EXPECT_EQ(res, 40);
    // The default section spans 20 across its circle: its largest extent.
    EXPECT_NEAR(section.GetStep(), 2 * kRadius / 40, 1e-9);
}

TEST_F(SectionFaceTest, ResolutionBelowOneIsRefusedAndTheSectionKeepsItsOwn)
{
    ASSERT_EQ(face->SetGeomResolution(40), S_OK);
    // Compared exactly below: a refused resolution must leave the step as it was, not merely bring
    // it back close to the old value.
    const double step = section.GetStep();
    for (int bad : {0, -1, INT_MIN}) {
        EXPECT_EQ(face->SetGeomResolution(bad), E_INVALIDARG) << bad;
        int res = 0;
        EXPECT_EQ(face->GetGeomResolution(&res), S_OK);
        EXPECT_EQ(res, 40) << bad;
        EXPECT_EQ(section.GetStep(), step) << bad;
    }
}

TEST_F(SectionFaceTest, ResolutionAboveTheCeilingIsRefusedAndTheSectionKeepsItsOwn)
{
    ASSERT_EQ(face->SetGeomResolution(40), S_OK);
    const double step = section.GetStep();
    // The first value is the smallest one above the ceiling, so it pins the limit itself; INT_MAX
    // covers the far end of the range.
    for (int bad : {CSection::kMaxResolution + 1, 1000000, INT_MAX}) {
        EXPECT_EQ(face->SetGeomResolution(bad), E_INVALIDARG) << bad;
        int res = 0;
        EXPECT_EQ(face->GetGeomResolution(&res), S_OK);
        EXPECT_EQ(res, 40) << bad;
        EXPECT_EQ(section.GetStep(), step) << bad;
    }
}

TEST_F(SectionFaceTest, ChildrenAreReachedByIndex)
{
    auto* child = new C3DSection;
    // The section takes over the child's first reference. The count is therefore 2 while a face is
    // held and 1 after its release, and the test never deletes the child.
    ASSERT_TRUE(section.AddChild(child));
    int count = -1;
    EXPECT_EQ(face->GetChildCount(&count), S_OK);
    EXPECT_EQ(count, 1);
    ISection* childFace = nullptr;
    EXPECT_EQ(face->GetChild(0, &childFace), S_OK);
    ASSERT_NE(childFace, nullptr);
    EXPECT_EQ(child->GetRefCount(), 2);
    EXPECT_NE(childFace, face);
    childFace->Release();
    EXPECT_EQ(child->GetRefCount(), 1);
    // With one child only index 0 is valid. These are the nearest values on either side, and 1
    // equals the count, which catches a bound that is off by one.
    for (int index : {-1, 1}) {
        ISection* none = nullptr;
        EXPECT_EQ(face->GetChild(index, &none), kBadIndex) << index;
        EXPECT_EQ(none, nullptr);
    }
}

TEST_F(SectionFaceTest, VisibilityIsAWholeBool)
{
    BOOL visible = CallerBool();
    EXPECT_EQ(face->GetVisibleFlag(&visible), S_OK);
    EXPECT_EQ(Bits(visible), 1u);
    EXPECT_EQ(face->SetVisible(FALSE), S_OK);
    // The section stores the opposite sense: invisible through the face means that IsClippingOff()
    // is true.
    EXPECT_TRUE(section.IsClippingOff());
    // Filled again because the last read left a clean value, which would hide a getter that writes
    // only part of the BOOL.
    visible = CallerBool();
    EXPECT_EQ(face->GetVisibleFlag(&visible), S_OK);
    EXPECT_EQ(Bits(visible), 0u);
    // The low 16 bits of 0x10000 are zero, so a setter that looked at only that half would take it
    // for FALSE and leave the section hidden.
    EXPECT_EQ(face->SetVisible(static_cast<BOOL>(0x10000)), S_OK) << "any bit set is TRUE";
    EXPECT_FALSE(section.IsClippingOff());
}

TEST_F(SectionFaceTest, LeadsToTheAxialBaseButNotToStripEdit)
{
    // Not null at the start, so the check after the refused query proves that the pointer was
    // cleared.
    void* p = reinterpret_cast<void*>(std::uintptr_t{0x5A5A});
    EXPECT_EQ(face->QueryInterface(IID_IStripEdit, &p), kNoInterface);
    EXPECT_EQ(p, nullptr);
    IAxiBase* base = nullptr;
    ASSERT_EQ(face->QueryInterface(IID_IAxiBase, reinterpret_cast<void**>(&base)), S_OK);
    int count = 0;
    EXPECT_EQ(base->GetCount(&count), S_OK);
    EXPECT_EQ(count, 2);
    base->Release();
    ISection* again = nullptr;
    ASSERT_EQ(face->QueryInterface(IID_ISection, reinterpret_cast<void**>(&again)), S_OK);
    // Asking a face for its own interface returns the same pointer but still takes a reference,
    // hence the release below.
    EXPECT_EQ(again, face);
    again->Release();
}

TEST_F(SectionFaceTest, KnotEditLeadsToStripEdit)
{
    IKnotEdit* knots = Query<IKnotEdit>(IID_IKnotEdit);
    ASSERT_NE(knots, nullptr);
    IStripEdit* strip = nullptr;
    // The section face refuses IStripEdit, as the test above shows, so a host has to go through
    // IKnotEdit to reach it.
    EXPECT_EQ(knots->QueryInterface(IID_IStripEdit, reinterpret_cast<void**>(&strip)), S_OK);
    EXPECT_EQ(strip, section.GetFaces().GetStripEdit());
    strip->Release();
    knots->Release();
}

}  // namespace
