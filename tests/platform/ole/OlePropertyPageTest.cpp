/*
 * Tests a property page that edits the properties of several controls at once. SamplePage ties
 * each dialog field to a property by name: the fields are filled from the first object, and
 * applying writes them to all objects through their dispatch interfaces. The fixture supplies two
 * controls, the page and a dialog template, and installs scripted UI services that act in place of
 * a user. Tests call AttachBoth before they expect any property to be found.
 */
#include <gtest/gtest.h>

#include "AfxResources.h"
#include "COleControl.h"
#include "COlePropertyPage.h"
#include "UiServices.h"

namespace {

DEFINE_COM_GUID(CLSID_PagedControl, "{3C2B1A09-8F7E-4D6C-B5A4-938271605F4E}");

constexpr UINT kPageTemplate = 900;
constexpr int kNameEdit = 901;
constexpr int kCountEdit = 902;
constexpr int kFlagCheck = 903;

class PagedControl : public COleControl {
public:
    PagedControl()
    {
        // The callbacks are empty because the tests look at the fields directly and no control
        // needs to react to a change.
        AddNotifyString(GetDispatchMap(), "Name", 1, name, [] {});
        AddNotifyLong(GetDispatchMap(), "Count", 2, count, [] {});
        AddNotifyBool(GetDispatchMap(), "Flag", 3, flag, [] {});
    }
    const CLSID& GetClassID() const override { return CLSID_PagedControl; }
    const IID& GetDispatchIID() const override { return IID_IDispatch; }

    CString name = "first";
    LONG count = 7;
    BOOL flag = TRUE;
};

class SamplePage : public COlePropertyPage {
public:
    SamplePage() : COlePropertyPage(kPageTemplate, 0) {}
    CString name;
    LONG count = 0;
    int flag = 0;

protected:
    // Each DDP_ line comes before the DDX_ line of the same field, and DDP_PostProcessing comes
    // last, after all fields have been read. Properties must not be written earlier: a bad count,
    // read after the name, would otherwise leave a changed name in the objects.
    void DoDataExchange(CDataExchange* dx) override
    {
        DDP_Text(dx, kNameEdit, name, "Name");
        DDX_Text(dx, kNameEdit, name);
        DDP_Text(dx, kCountEdit, count, "Count");
        DDX_Text(dx, kCountEdit, count);
        DDP_Check(dx, kFlagCheck, flag, "Flag");
        DDX_Check(dx, kFlagCheck, flag);
        DDP_PostProcessing(dx);
    }
};

class OlePropertyPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DialogTemplate page;
        page.controls = {{kNameEdit, DialogControlKind::Edit, ""},
                         {kCountEdit, DialogControlKind::Edit, ""},
                         {kFlagCheck, DialogControlKind::CheckBox, ""}};
        AfxResources().AddDialog(kPageTemplate, page);
        // The former services are kept so that TearDown can put them back; m_ui dies with the
        // fixture and must not stay installed.
        m_previous = SetUiServices(&m_ui);
    }
    void TearDown() override
    {
        SetUiServices(m_previous);
        // The page goes first and lets go of the objects it holds, so the controls end with the
        // fixture's own references.
        m_page->Release();
        m_first->Release();
        m_second->Release();
    }
    void AttachBoth()
    {
        IUnknown* objects[2] = {static_cast<IDispatch*>(m_first), static_cast<IDispatch*>(m_second)};
        ASSERT_EQ(m_page->SetObjects(2, objects), S_OK);
    }

    ScriptedUiServices m_ui;
    UiServices* m_previous = nullptr;
    PagedControl* m_first = new PagedControl;
    PagedControl* m_second = new PagedControl;
    SamplePage* m_page = new SamplePage;
};

TEST_F(OlePropertyPageTest, ObjectsAreHeldUntilThePageLetsThemGo)
{
    AttachBoth();
    // One reference is the fixture's, the other the page's.
    EXPECT_EQ(m_first->GetExternalCount(), 2u);
    EXPECT_EQ(m_page->GetObjectCount(), 2u);
    // An object without a dispatch interface has no properties to edit.
    IUnknown* plain = static_cast<IUnknown*>(new SamplePage);
    // New objects replace the old ones. The call succeeds although nothing usable was passed, and
    // the first control drops from 2 references back to 1.
    EXPECT_EQ(m_page->SetObjects(1, &plain), S_OK);
    EXPECT_EQ(m_page->GetObjectCount(), 0u);
    EXPECT_EQ(m_first->GetExternalCount(), 1u);
    plain->Release();
    // A count of 1 promises an array, so a null one is refused.
    EXPECT_EQ(m_page->SetObjects(1, nullptr), E_POINTER);
}

TEST_F(OlePropertyPageTest, PropertiesAreReadFromTheFirstObjectAndWrittenToAll)
{
    // The names now differ, which shows which of the two objects is read.
    m_second->name = "second";
    AttachBoth();
    CString name;
    ASSERT_TRUE(m_page->GetPropText("name", &name));  // names are not case sensitive
    EXPECT_EQ(name.str(), "first");
    EXPECT_TRUE(m_page->SetPropLong("Count", 42));
    EXPECT_EQ(m_first->count, 42);
    EXPECT_EQ(m_second->count, 42);
    LONG count = -1;
    EXPECT_FALSE(m_page->GetPropLong("Missing", &count));
    // A failed read leaves the caller's variable as it was, here at -1.
    EXPECT_EQ(count, -1);
    EXPECT_FALSE(m_page->SetPropCheck("Missing", 1));
}

TEST_F(OlePropertyPageTest, ATextThatIsNoNumberIsNotReadAsOne)
{
    AttachBoth();
    // Changed after attaching: the page asks the object at each read. The property exists, but
    // "twelve" does not convert to a number, so the read fails.
    m_first->name = "twelve";
    LONG count = -1;
    EXPECT_FALSE(m_page->GetPropLong("Name", &count));
    EXPECT_EQ(count, -1);
}

TEST_F(OlePropertyPageTest, WithoutObjectsNothingIsReadOrWritten)
{
    CString name = "kept";
    EXPECT_FALSE(m_page->GetPropText("Name", &name));
    EXPECT_EQ(name.str(), "kept");
    EXPECT_FALSE(m_page->SetPropText("Name", "x"));
}

TEST_F(OlePropertyPageTest, FieldsShowTheFirstObjectAndOkWritesThemToAll)
{
    AttachBoth();
    // The name is not touched by the script, so OK writes the first control's own name to both.
    m_ui.dialogScripts.push_back({ScriptedUiServices::SetText(kCountEdit, "12"),
                                  ScriptedUiServices::SetCheck(kFlagCheck, 0), ScriptedUiServices::Press(IDOK)});
    EXPECT_EQ(m_page->DoModal(), IDOK);
    // The recorded dialog shows the fields as they were on opening, so the count is still 7
    // although the script then enters 12.
    const DialogTemplate& shown = m_ui.dialogsShown.back();
    EXPECT_EQ(shown.Find(kNameEdit)->text, "first");
    EXPECT_EQ(shown.Find(kCountEdit)->text, "7");
    EXPECT_EQ(shown.Find(kFlagCheck)->checked, 1);
    for (const PagedControl* control : {m_first, m_second}) {
        EXPECT_EQ(control->name.str(), "first");
        EXPECT_EQ(control->count, 12);
        EXPECT_EQ(control->flag, FALSE);
    }
}

TEST_F(OlePropertyPageTest, RefusedInputFailsTheApplyAndWritesNothing)
{
    AttachBoth();
    // The name is acceptable but 1.5 is no LONG. One bad field must hold back the good one as
    // well.
    m_ui.dialogScripts.push_back({ScriptedUiServices::SetText(kNameEdit, "changed"),
                                  ScriptedUiServices::SetText(kCountEdit, "1.5")});
    m_page->DoModal();
    // Sets the flag by hand, so the checks can tell a failed Apply, which leaves it set, from a
    // successful one, which clears it.
    m_page->SetModifiedFlag();
    EXPECT_EQ(m_page->Apply(), E_FAIL);
    EXPECT_TRUE(m_page->IsModified());
    EXPECT_EQ(m_first->name.str(), "first");
    EXPECT_EQ(m_second->count, 7);
    // Reading the fields back without applying writes nothing either.
    m_page->Controls().Find(kCountEdit)->text = "3";
    // Moves the fields into the page's members only; the objects keep 7 until Apply sends them the
    // 3.
    EXPECT_TRUE(m_page->UpdateData(TRUE));
    EXPECT_EQ(m_first->count, 7);
    EXPECT_EQ(m_page->Apply(), S_OK);
    EXPECT_EQ(m_first->count, 3);
    EXPECT_FALSE(m_page->IsModified());
}

}  // namespace
