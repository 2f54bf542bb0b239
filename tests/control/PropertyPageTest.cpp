/*
 * Drives the General and Render property pages through scripted dialogs and checks which
 * properties they write to the controls they are attached to. PageTarget stands for the control
 * and counts each property write, and PageFixture holds one page and two targets. A test usually
 * attaches the page, queues a script of typed texts and button presses, runs the page modally and
 * then looks at targets, page fields and recorded dialogs. The editor path comes from the registry
 * when a page is constructed, so tests that need an editor write the key first and then make a
 * page of their own.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "BrenvixPropPage.h"
#include "BrenvixPropPageRender.h"
#include "COleControl.h"
#include "ControlIds.h"
#include "EditorProbe.h"
#include "PropertyPageResources.h"
#include "Registry.h"
#include "TempRegistry.h"
#include "UiServices.h"
#include "WinGdi.h"

namespace {

using Step = ScriptedUiServices;

DEFINE_COM_GUID(CLSID_PageTarget, "{5E1D7A30-0C4B-4F0E-9A51-2B7C3D9E8F10}");

// The control as its pages see it: the five properties by name, with a count of the writes.
class PageTarget : public COleControl {
public:
    // Ties each property name to a member and to a callback that raises the count under the same
    // name. The callbacks hold this, so the object must stay where it was built.
    PageTarget()
    {
        DispatchMap& map = GetDispatchMap();
        AddNotifyString(map, "ModelPath", DISPID_MODELPATH, modelPath, [this] { ++puts["ModelPath"]; });
        AddNotifyBool(map, "ShowGlobalAxes", DISPID_SHOWGLOBALAXES, showGlobalAxes, [this] { ++puts["ShowGlobalAxes"]; });
        AddNotifyBool(map, "ShowLocalAxes", DISPID_SHOWLOCALAXES, showLocalAxes, [this] { ++puts["ShowLocalAxes"]; });
        AddNotifyLong(map, "ZNBackColor", DISPID_ZNBACKCOLOR, backColor, [this] { ++puts["ZNBackColor"]; });
        AddNotifyBool(map, "RenderSolid", DISPID_RENDERSOLID, renderSolid, [this] { ++puts["RenderSolid"]; });
    }
    const CLSID& GetClassID() const override { return CLSID_PageTarget; }
    const IID& GetDispatchIID() const override { return IID_IDispatch; }

    // Sums over all properties, so a test can show that nothing else was written besides the
    // property it looks at. Reading puts by a new name adds an entry of zero, which does not alter
    // the sum.
    int Writes() const
    {
        int total = 0;
        for (const auto& entry : puts) total += entry.second;
        return total;
    }

    // Differs from the path a page starts with, so a test can tell a value read from the control
    // from the page's own default.
    CString modelPath = "/models/Start.glm";
    BOOL showGlobalAxes = FALSE;
    BOOL showLocalAxes = FALSE;
    LONG backColor = 0;
    BOOL renderSolid = FALSE;
    std::map<std::string, int> puts;
};

// A page over one or two targets, run through the scripted user interface.
template <class Page>
class PageFixture : public ::testing::Test {
protected:
    void SetUp() override { m_previous = SetUiServices(&m_ui); }
    // Puts the earlier services back and gives up the fixture's reference to each object. Page and
    // targets are reference counted, so they are released, not deleted.
    void TearDown() override
    {
        SetUiServices(m_previous);
        m_page->Release();
        m_target->Release();
        m_second->Release();
    }

    // Gives the page the first target, or both when asked. A page shows the values of the first
    // object but writes to all it was given.
    void Attach(bool both = false)
    {
        IUnknown* objects[2] = {static_cast<IDispatch*>(m_target), static_cast<IDispatch*>(m_second)};
        ASSERT_EQ(m_page->SetObjects(both ? 2 : 1, objects), S_OK);
    }
    // Queues the script before DoModal, which plays it. A script that does not end the dialog with
    // IDOK gives IDCANCEL, so an empty script means the page was just shown and closed.
    int Run(ScriptedUiServices::DialogScript script)
    {
        m_ui.dialogScripts.push_back(std::move(script));
        return m_page->DoModal();
    }
    // Item reads the page's own controls, while Shown reads the last dialog the scripted services
    // recorded. Both dereference the result of Find, so the id must belong to the page.
    const DialogControl& Item(int id) { return *m_page->Controls().Find(id); }
    const DialogControl& Shown(int id) { return *m_ui.dialogsShown.back().Find(id); }

    // Declared before m_page on purpose to keep: members are built in this order, and the page's
    // constructor looks up the editor path, which must already come from the temporary registry.
    TempRegistry m_registry;
    ScriptedUiServices m_ui;
    UiServices* m_previous = nullptr;
    PageTarget* m_target = new PageTarget;
    PageTarget* m_second = new PageTarget;
    Page* m_page = new Page;
};

// Stores the same text bytes whatever type is given, so a test can label the value as something
// other than a string.
void SetEditorPath(const char* keyName, const char* value, DWORD type = REG_SZ)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, keyName, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, "ModelEditor", 0, type, reinterpret_cast<const BYTE*>(value),
                            static_cast<DWORD>(std::string(value).size() + 1)),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

// The key the General page reads its editor from; the BrenvixNet key beside it is not consulted.
constexpr const char* kEditorKey = "Software\\Zelnor\\Brenvix\\1.2";

// ---- General page ----

using GeneralPageTest = PageFixture<BrenvixPropPage>;

TEST_F(GeneralPageTest, StartsWithTheInstalledCubeAndNoEditor)
{
    // The fixture's page was made with no product key present, so the path is the built-in one and
    // the editor is empty.
    EXPECT_EQ(m_page->m_strModelPath.str(), "C:/Program Files/Zelnor/Models/Cube.glm");
    EXPECT_TRUE(m_page->m_strEditorPath.IsEmpty());
    EXPECT_EQ(m_page->GetTemplateId(), 205u);
    EXPECT_EQ(m_page->GetCaption().str(), "General");
}

TEST_F(GeneralPageTest, ShowsTheControlsModelPathAndDisablesEditModelWithoutAnEditor)
{
    Attach();
    EXPECT_EQ(Run({}), IDCANCEL);
    EXPECT_EQ(Shown(IDC_MODEL_PATH).text, "/models/Start.glm");
    EXPECT_FALSE(Shown(IDC_EDIT_MODEL).enabled);
    EXPECT_TRUE(Shown(IDC_BROWSE).enabled);
    EXPECT_EQ(Shown(IDC_MODEL_PATH_LABEL).text, "Model file:");
}

TEST_F(GeneralPageTest, EditorFromTheProductKeyEnablesEditModel)
{
    SetEditorPath(kEditorKey, "/opt/zelnor/Fabrynt/fabrynt");
    // The fixture's m_page was built before the key was written and has no editor, so a new page
    // is needed here.
    BrenvixPropPage* page = new BrenvixPropPage;
    EXPECT_EQ(page->m_strEditorPath.str(), "/opt/zelnor/Fabrynt/fabrynt");
    m_ui.dialogScripts.push_back({});
    page->DoModal();
    EXPECT_TRUE(m_ui.dialogsShown.back().Find(IDC_EDIT_MODEL)->enabled);
    page->Release();
}

TEST_F(GeneralPageTest, EditorPathIsEmptyForAValueThatIsNotText)
{
    SetEditorPath(kEditorKey, "/opt/fabrynt", REG_DWORD);
    EXPECT_TRUE(BrenvixPropPage::GetModelEditorPath().IsEmpty());
    // A proper text under the other product's key does not stand in for the unusable value under
    // this one.
    SetEditorPath("Software\\Zelnor\\BrenvixNet\\1.2", "/opt/other");
    EXPECT_TRUE(BrenvixPropPage::GetModelEditorPath().IsEmpty());
}

TEST_F(GeneralPageTest, ApplyWritesTheEditedPathToEveryObjectAndCancelWritesNothing)
{
    Attach(true);
    // The typed path is dropped because the script does not press OK. The next run uses the same
    // page and writes once to each of the two objects.
    EXPECT_EQ(Run({Step::SetText(IDC_MODEL_PATH, "/a/b.glm")}), IDCANCEL);
    EXPECT_EQ(m_target->Writes(), 0);
    EXPECT_EQ(Run({Step::SetText(IDC_MODEL_PATH, "/a/c.glm"), Step::Press(IDOK)}), IDOK);
    EXPECT_EQ(m_target->modelPath.str(), "/a/c.glm");
    EXPECT_EQ(m_second->modelPath.str(), "/a/c.glm");
    EXPECT_EQ(m_target->puts["ModelPath"], 1);
}

TEST_F(GeneralPageTest, OkWithTheModelPathUnchangedWritesNothing)
{
    Attach();
    EXPECT_EQ(Run({Step::Press(IDOK)}), IDOK);
    EXPECT_EQ(m_target->Writes(), 0);
    // The scripted dialog back end reports every typed text as an edit, even text typed back to
    // what it was, and the page sends whatever was reported edited. (The Qt back end reports an
    // edit only when the text differs at read-back; this test does not reach it.)
    EXPECT_EQ(Run({Step::SetText(IDC_MODEL_PATH, "/models/Start.glm"), Step::Press(IDOK)}), IDOK);
    EXPECT_EQ(m_target->puts["ModelPath"], 1);
}

TEST_F(GeneralPageTest, BrowsedFileIsSentOnceThoughThePageIsThenApplied)
{
    Attach();
    m_ui.fileAnswers.push_back("/chosen/Part.glm");
    EXPECT_EQ(Run({Step::Press(IDC_BROWSE), Step::Press(IDOK)}), IDOK);
    EXPECT_EQ(m_target->modelPath.str(), "/chosen/Part.glm");
    // Browsing has already sent the path to the control, so OK must not send it a second time.
    EXPECT_EQ(m_target->puts["ModelPath"], 1);
}

// The path the control holds and the one the file chooser is expected to open on.
struct BrowseCase {
    const char* modelPath;
    const char* initialPath;
};

class GeneralPageBrowse : public GeneralPageTest, public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(GeneralPageBrowse, OpensTheChooserOnTheModelOrOnItsFolder)
{
    // Set before the page is attached, so that the page picks up this path and not the target's
    // initial one.
    m_target->modelPath = GetParam().modelPath;
    Attach();
    Run({Step::Press(IDC_BROWSE)});
    ASSERT_EQ(m_ui.fileRequests.size(), 1u);
    const FileDialogRequest& request = m_ui.fileRequests[0];
    EXPECT_TRUE(request.open);
    EXPECT_EQ(request.initialPath, GetParam().initialPath);
    EXPECT_EQ(request.defaultExt, "glm");
    EXPECT_EQ(request.filter, "Model Files (*.glm)|*.glm");
    EXPECT_EQ(request.flags, 0x0004u | 0x0002u);
}

// A path that ends in a separator, or is empty, names no file, so "*.glm" is appended to it. The
// separator keeps its form: "C:\Models\" becomes "C:\Models\*.glm".
INSTANTIATE_TEST_SUITE_P(Paths, GeneralPageBrowse,
                         ::testing::Values(BrowseCase{"/models/Cube.glm", "/models/Cube.glm"},
                                           BrowseCase{"/models/", "/models/*.glm"},
                                           BrowseCase{"C:\\Models\\", "C:\\Models\\*.glm"},
                                           BrowseCase{"", "*.glm"}));

TEST_F(GeneralPageTest, BrowseStartsFromWhatTheUserTyped)
{
    Attach();
    Run({Step::SetText(IDC_MODEL_PATH, "/typed/"), Step::Press(IDC_BROWSE)});
    ASSERT_EQ(m_ui.fileRequests.size(), 1u);
    // The edit is read back before the chooser opens, so the typed folder counts although it was
    // not applied to the control.
    EXPECT_EQ(m_ui.fileRequests[0].initialPath, "/typed/*.glm");
}

TEST_F(GeneralPageTest, ChosenFileGoesToTheControlAtOnceAndIntoTheEdit)
{
    Attach();
    m_ui.fileAnswers.push_back("/chosen/Part.glm");
    // No OK follows, so the path found in the control below was sent by the browse button itself.
    Run({Step::Press(IDC_BROWSE)});
    EXPECT_EQ(m_target->modelPath.str(), "/chosen/Part.glm");
    EXPECT_EQ(m_page->m_strModelPath.str(), "/chosen/Part.glm");
    EXPECT_EQ(Item(IDC_MODEL_PATH).text, "/chosen/Part.glm");
}

TEST_F(GeneralPageTest, CancelledChooserChangesNothing)
{
    Attach();
    // An empty answer stands for a chooser the user cancelled.
    m_ui.fileAnswers.push_back(std::nullopt);
    Run({Step::Press(IDC_BROWSE)});
    EXPECT_EQ(m_target->Writes(), 0);
    EXPECT_EQ(Item(IDC_MODEL_PATH).text, "/models/Start.glm");
}

TEST_F(GeneralPageTest, EditModelStartsTheEditorOnTheShownModel)
{
    EditorProbe probe;
    // Must come before the page is made, since the constructor reads the editor path.
    SetEditorPath(kEditorKey, probe.Program().c_str());
    BrenvixPropPage* page = new BrenvixPropPage;
    m_target->modelPath = "/my models/\"quoted\" cube.glm";
    IUnknown* object = static_cast<IDispatch*>(m_target);
    page->SetObjects(1, &object);
    const std::string hostDirectory = EditorProbe::CurrentDirectory();
    m_ui.dialogScripts.push_back({Step::Press(IDC_EDIT_MODEL)});
    page->DoModal();
    page->Release();
    const auto report = probe.WaitForReport();
    ASSERT_TRUE(report.has_value());
    // The quotes and spaces of the model path arrive unaltered in one argument, after the
    // program's bare name.
    EXPECT_EQ(report->arguments, (std::vector<std::string>{"fabrynt", "/my models/\"quoted\" cube.glm"}));
    EXPECT_EQ(report->workingDirectory, std::filesystem::canonical(probe.Folder()).string());
    EXPECT_EQ(EditorProbe::CurrentDirectory(), hostDirectory);
    EXPECT_TRUE(EditorProbe::HostHasNoChildren());
}

TEST_F(GeneralPageTest, EditModelWithAMissingEditorFolderSaysSo)
{
    SetEditorPath(kEditorKey, "/no/such/Fabrynt/fabrynt");
    BrenvixPropPage* page = new BrenvixPropPage;
    m_ui.dialogScripts.push_back({Step::Press(IDC_EDIT_MODEL)});
    page->DoModal();
    page->Release();
    ASSERT_EQ(m_ui.messages.size(), 1u);
    // The message names the editor's folder, not the program.
    EXPECT_EQ(m_ui.messages[0].text, "Directory /no/such/Fabrynt does not exists");
}

TEST_F(GeneralPageTest, EditModelWithoutAnEditorDoesNothing)
{
    Attach();
    // The fixture's page has no editor path. The script presses the button all the same, and
    // neither a message nor a child process results.
    Run({Step::Press(IDC_EDIT_MODEL)});
    EXPECT_TRUE(m_ui.messages.empty());
    EXPECT_TRUE(EditorProbe::HostHasNoChildren());
}

// ---- Render page ----

using RenderPageTest = PageFixture<BrenvixPropPageRender>;

TEST_F(RenderPageTest, StartsWithTheDefaultFieldsAndShowsThemWithoutAControl)
{
    EXPECT_EQ(m_page->GetTemplateId(), 208u);
    EXPECT_EQ(m_page->GetCaption().str(), "Render");
    // No object is attached, so the dialog shows the fields as the constructor left them.
    Run({});
    EXPECT_EQ(Shown(IDC_SHOW_GLOBAL_AXES).checked, 0);
    EXPECT_EQ(Shown(IDC_SHOW_LOCAL_AXES).checked, 0);
    // This is 0x00CCFFCC in decimal; the edit shows a colour as one decimal number.
    EXPECT_EQ(Shown(IDC_BACK_COLOUR).text, "13434828");
    EXPECT_EQ(Shown(IDC_RENDER_SOLID).checked, 0);
    EXPECT_EQ(Shown(IDC_BACKGROUND_GROUP).text, "Background Colour");
}

TEST_F(RenderPageTest, ShowsTheControlsProperties)
{
    m_target->showGlobalAxes = TRUE;
    m_target->backColor = 0x102030;
    m_target->renderSolid = TRUE;
    Attach();
    Run({});
    EXPECT_EQ(Shown(IDC_SHOW_GLOBAL_AXES).checked, 1);
    EXPECT_EQ(Shown(IDC_SHOW_LOCAL_AXES).checked, 0);
    // The control's colour 0x102030 appears as "1056816".
    EXPECT_EQ(Shown(IDC_BACK_COLOUR).text, std::to_string(0x102030));
    EXPECT_EQ(Shown(IDC_RENDER_SOLID).checked, 1);
}

TEST_F(RenderPageTest, OkWritesTheFieldsTheUserChangedAndNoOther)
{
    m_target->showGlobalAxes = TRUE;
    Attach(true);
    // Now the two objects differ in a property the page shows from the first one. If OK wrote
    // every field, the TRUE of the first would be copied into the second.
    m_second->showGlobalAxes = FALSE;
    EXPECT_EQ(Run({Step::SetCheck(IDC_SHOW_LOCAL_AXES, 1), Step::SetText(IDC_BACK_COLOUR, "255"),
                   Step::SetCheck(IDC_RENDER_SOLID, 1), Step::Press(IDOK)}),
              IDOK);
    for (PageTarget* target : {m_target, m_second}) {
        EXPECT_EQ(target->showLocalAxes, TRUE);
        EXPECT_EQ(target->backColor, 255);
        EXPECT_EQ(target->renderSolid, TRUE);
        EXPECT_EQ(target->puts["ShowGlobalAxes"], 0);
        // Three fields were changed, so each object gets three writes and no more.
        EXPECT_EQ(target->Writes(), 3);
    }
    EXPECT_EQ(m_second->showGlobalAxes, FALSE) << "the first object's unchanged field is not copied";
    EXPECT_FALSE(m_page->IsModified());
}

TEST_F(RenderPageTest, OkOnAnUnchangedPageWritesNothing)
{
    Attach();
    EXPECT_EQ(Run({Step::Press(IDOK)}), IDOK);
    EXPECT_EQ(m_target->Writes(), 0);
}

// A second Apply writes only what was changed since the first.
TEST_F(RenderPageTest, ApplyForgetsTheChangesItWrote)
{
    Attach();
    // The run ends without OK, but the change stays marked on the page, which the direct call of
    // Apply then writes.
    Run({Step::SetCheck(IDC_SHOW_GLOBAL_AXES, 1)});
    ASSERT_EQ(m_page->Apply(), S_OK);
    EXPECT_EQ(m_target->puts["ShowGlobalAxes"], 1);
    // Nothing is marked any more, so this call succeeds without a write and the total stays at 1.
    ASSERT_EQ(m_page->Apply(), S_OK);
    EXPECT_EQ(m_target->Writes(), 1);
}

// The colour is a 32-bit number: what does not fit is refused as a number would be, not cut.
TEST_F(RenderPageTest, ColourOutsideThirtyTwoBitsKeepsThePageOpenAndTheControlUnchanged)
{
    // 4294967296 is 2^32, which would become 0 if cut to 32 bits. The other two lie one above the
    // largest and one below the smallest signed 32-bit number.
    for (const char* typed : {"4294967296", "2147483648", "-2147483649"}) {
        SCOPED_TRACE(typed);
        // All rounds share m_ui, so the message of the round before must go for the count of 1 to
        // hold.
        m_ui.messages.clear();
        Attach();
        // OK is refused and the page stays open; the script then has no further step, which ends
        // the run with IDCANCEL.
        EXPECT_EQ(Run({Step::SetText(IDC_BACK_COLOUR, typed), Step::Press(IDOK)}), IDCANCEL);
        ASSERT_EQ(m_ui.messages.size(), 1u);
        EXPECT_EQ(m_ui.messages[0].text, "Please enter an integer.");
        EXPECT_EQ(m_target->Writes(), 0);
    }
    // The largest value that fits is accepted and written.
    EXPECT_EQ(Run({Step::SetText(IDC_BACK_COLOUR, "2147483647"), Step::Press(IDOK)}), IDOK);
    EXPECT_EQ(m_target->backColor, 2147483647);
}

TEST_F(RenderPageTest, ColourThatIsNotANumberKeepsThePageOpenAndTheControlUnchanged)
{
    Attach();
    EXPECT_EQ(Run({Step::SetText(IDC_BACK_COLOUR, "green"), Step::Press(IDOK)}), IDCANCEL);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, "Please enter an integer.");
    EXPECT_EQ(m_target->Writes(), 0);
}

TEST_F(RenderPageTest, AxesClickReadsTheChecksBackAndMarksThePageWithoutApplying)
{
    Attach();
    // SetCheck changes the box and Press runs its click handler. The handler reads the check into
    // the page's field and marks the page, but the control waits for Apply.
    Run({Step::SetCheck(IDC_SHOW_GLOBAL_AXES, 1), Step::Press(IDC_SHOW_GLOBAL_AXES)});
    EXPECT_EQ(m_page->m_bShowGlobalAxes, TRUE);
    EXPECT_TRUE(m_page->IsModified());
    EXPECT_EQ(m_target->Writes(), 0);
}

// Gives the page an offscreen device context to paint on, so that the colour swatch can be checked
// pixel by pixel.
class RenderPageColourTest : public RenderPageTest {
protected:
    void SetUp() override
    {
        RenderPageTest::SetUp();
        m_dc = CreateOffscreenDC(200, 120);
        m_page->SetPageDC(m_dc);
    }
    void TearDown() override
    {
        DeleteDC(m_dc);
        RenderPageTest::TearDown();
    }
    // The page's pixel in client coordinates (y down) as red, green, blue.
    std::array<BYTE, 3> Pixel(int x, int y)
    {
        DrawableImage image;
        EXPECT_TRUE(GetPresentedImage(m_dc, &image));
        // The image counts its rows from the bottom, so y is flipped: in a picture 120 high, y = 0
        // reads row 119.
        const auto rgba = image.Pixel(x, image.height - 1 - y);
        return {rgba[0], rgba[1], rgba[2]};
    }
    HDC m_dc = nullptr;
};

TEST_F(RenderPageColourTest, ChosenColourGoesIntoTheEditAsANumberAndRepaintsTheSwatch)
{
    m_target->backColor = 0x00CCFFCC;
    Attach();
    m_ui.colorAnswers.push_back(RGB(0x12, 0x34, 0x56));
    Run({Step::Press(IDC_MODIFY_COLOUR)});
    ASSERT_EQ(m_ui.colorRequests.size(), 1u);
    // The colour dialog opens on the colour the control has now.
    EXPECT_EQ(m_ui.colorRequests[0], 0x00CCFFCCu);
    // RGB puts red in the lowest byte, so the number is 0x563412 and the edit shows "5649426".
    EXPECT_EQ(Item(IDC_BACK_COLOUR).text, std::to_string(RGB(0x12, 0x34, 0x56)));
    EXPECT_EQ(m_page->m_lBackColor, static_cast<long>(RGB(0x12, 0x34, 0x56)));
    EXPECT_TRUE(m_page->IsModified());
    EXPECT_EQ(m_page->GetPaintCount(), 1);
    const RECT& swatch = kColourSwatchRect;
    EXPECT_EQ(Pixel(swatch.left, swatch.top), (std::array<BYTE, 3>{0x12, 0x34, 0x56}));
    // The right and bottom edges of a RECT lie outside it, so the last painted pixel is one less
    // in each direction, and the pixel at the corner itself must keep another colour.
    EXPECT_EQ(Pixel(swatch.right - 1, swatch.bottom - 1), (std::array<BYTE, 3>{0x12, 0x34, 0x56}));
    EXPECT_NE(Pixel(swatch.right, swatch.bottom), (std::array<BYTE, 3>{0x12, 0x34, 0x56}));
    // Choosing a colour changes just the page; the control gets it on OK or Apply.
    EXPECT_EQ(m_target->Writes(), 0);
}

TEST_F(RenderPageColourTest, ChosenColourIsWrittenOnOk)
{
    Attach();
    m_ui.colorAnswers.push_back(RGB(1, 2, 3));
    EXPECT_EQ(Run({Step::Press(IDC_MODIFY_COLOUR), Step::Press(IDOK)}), IDOK);
    // Red 1, green 2 and blue 3 make 1 + 2 * 256 + 3 * 65536 = 197121.
    EXPECT_EQ(m_target->backColor, static_cast<LONG>(RGB(1, 2, 3)));
}

TEST_F(RenderPageColourTest, CancelledColourChangesNothing)
{
    m_target->backColor = 0x445566;
    Attach();
    m_ui.colorAnswers.push_back(std::nullopt);
    Run({Step::Press(IDC_MODIFY_COLOUR)});
    EXPECT_EQ(Item(IDC_BACK_COLOUR).text, std::to_string(0x445566));
    EXPECT_FALSE(m_page->IsModified());
    // A cancelled choice does not even repaint the swatch.
    EXPECT_EQ(m_page->GetPaintCount(), 0);
}

}  // namespace
