/*
 * Builds a small document/view program and the fixture that runs it. SetUp fills the resource
 * table, swaps in the scripted services and starts TestApp, whose InitInstance registers the
 * template that ties document, frame and view together before the shell command uses it. Command
 * handlers in view, document and application append to the shared Ran() log, so a test can tell
 * who handled a command and in which order. TearDown undoes this, with the application going
 * first.
 */
#include "FrameworkTestSupport.h"

#include <cstdlib>
#include <filesystem>

#include "CFile.h"
#include "CWaitCursor.h"

namespace fw {

IMPLEMENT_DYNCREATE(TestDoc, CDocument)
IMPLEMENT_DYNCREATE(TestView, CView)
IMPLEMENT_DYNCREATE(TestFrame, CFrameWnd)

TestDoc::TestDoc()
{
    MapCommand(ID_DOC_ONLY, [] { Ran().push_back("doc:doc-only"); });
    MapCommand(ID_BOTH, [] { Ran().push_back("doc:both"); });
}

void TestDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << text;
    else
        ar >> text;
    // Sampled while the archive is still in use, on storing as on loading, so a test can check
    // afterwards whether the wait cursor was up.
    readUnderWaitCursor = win::IsWaitCursorShown();
}

CDocument::OpenResult TestDoc::OnOpenDocument(LPCSTR path)
{
    // With no answer set, the base class does the open, which is how the text gets read.
    if (!openAnswer)
        return CDocument::OnOpenDocument(path);
    // Only this answer drops the text; any other set answer leaves it as it was.
    if (*openAnswer == OpenResult::kContentsLost)
        DeleteContents();
    return *openAnswer;
}

TestView::TestView()
{
    MapCommand(ID_VIEW_ONLY, [] { Ran().push_back("view:view-only"); });
    MapCommand(ID_BOTH, [] { Ran().push_back("view:both"); });
    MapCommand(ID_CHECKED, [] { Ran().push_back("view:checked"); });
    MapUpdate(ID_CHECKED, [](CCmdUI* ui) { ui->SetCheck(1); });
    MapCommand(ID_BLOCKED, [] { Ran().push_back("view:blocked"); });
    // ID_BLOCKED has a handler too, so a "view:blocked" entry in the log means the disabled state
    // was ignored.
    MapUpdate(ID_BLOCKED, [](CCmdUI* ui) { ui->Enable(FALSE); });
}

void TestView::OnInitialUpdate()
{
    ++initialUpdates;
    CView::OnInitialUpdate();
}

int TestFrame::OnCreate(CREATESTRUCT* cs)
{
    if (CFrameWnd::OnCreate(cs) == -1)
        return -1;
    // The count passed to SetIndicators must match this array; the separator makes pane 0, the one
    // for messages.
    static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(indicators, 4))
        return -1;
    return 0;
}

TestApp::TestApp() : CWinApp("FrameworkTest")
{
    MapCommand(ID_APP_ONLY, [] { Ran().push_back("app:app-only"); });
}

BOOL TestApp::InitInstance()
{
    LoadStdProfileSettings(10);
    AddDocTemplate(new CSingleDocTemplate(kResource, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(TestFrame),
                                          RUNTIME_CLASS(TestView)));
    CCommandLineInfo info;
    ParseCommandLine(info);
    return ProcessShellCommand(info);
}

void RegisterResources()
{
    AfxResourceTable& r = AfxResources();
    r.Clear();
    // Fields are split by newlines: "Test View" is the window title, the empty second field gives
    // no default document name, and ".tst" is the filter extension.
    r.AddString(kResource, "Test View\n\nTest\nTest Files (*.tst)\n.tst\nTest.Document\nTest Document");
    r.AddString(AFX_IDS_IDLEMESSAGE, "Ready");
    r.AddString(ID_INDICATOR_CAPS, "CAP");
    r.AddString(ID_INDICATOR_NUM, "NUM");
    r.AddString(ID_INDICATOR_SCRL, "SCRL");
    // The part before the newline is the status bar prompt, the part after it the tooltip.
    r.AddString(ID_VIEW_ONLY, "Only the view\nView only");
    r.AddString(ID_DOC_ONLY, "Only the document");
    using M = MenuItem;
    r.AddMenu(kResource, {M::Popup("&File", {M::Command("&New\tCtrl+N", ID_FILE_NEW),
                                             M::Command("&Open...\tCtrl+O", ID_FILE_OPEN),
                                             M::Command("&Save\tCtrl+S", ID_FILE_SAVE), M::Separator(),
                                             M::Command("Recent File", ID_FILE_MRU_FILE1), M::Separator(),
                                             M::Command("E&xit", ID_APP_EXIT)}),
                          M::Popup("&View", {M::Command("View only", ID_VIEW_ONLY),
                                             M::Command("Doc only", ID_DOC_ONLY), M::Command("Both", ID_BOTH),
                                             M::Command("App only", ID_APP_ONLY),
                                             M::Command("Nobody", ID_NOBODY), M::Command("Checked", ID_CHECKED),
                                             M::Command("Blocked", ID_BLOCKED),
                                             M::Command("&Status Bar", ID_VIEW_STATUS_BAR)})});
    // F6 appears twice and differs only by Shift: plain F6 sends ID_VIEW_ONLY, Shift+F6 the
    // disabled ID_BLOCKED.
    r.AddAccelerators(kResource, {{FVIRTKEY | FCONTROL, 'N', static_cast<WORD>(ID_FILE_NEW)},
                                  {FVIRTKEY | FCONTROL, 'O', static_cast<WORD>(ID_FILE_OPEN)},
                                  {FVIRTKEY | FCONTROL, 'S', static_cast<WORD>(ID_FILE_SAVE)},
                                  {FVIRTKEY | FSHIFT, VK_F6, static_cast<WORD>(ID_BLOCKED)},
                                  {FVIRTKEY, VK_F6, static_cast<WORD>(ID_VIEW_ONLY)}});
}

void FrameworkTest::SetUp()
{
    EnsureApplication();
    RegisterResources();
    // The log is static and outlives each test, so entries of an earlier one must go.
    Ran().clear();
    previous = SetUiServices(&ui);
    // Process id and test name keep tests running in parallel out of each other's folders.
    folder = (std::filesystem::temp_directory_path() /
              ("vistrel_fw_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                 .string();
    std::filesystem::create_directories(folder);
    // The profile with the recent files goes to the test's folder, never to the user's.
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    app = std::make_unique<TestApp>();
    ASSERT_TRUE(app->InitInstance());
    ASSERT_NE(app->m_pMainWnd, nullptr);
}

void FrameworkTest::TearDown()
{
    // The application goes while the scripted services are still installed, so nothing it asks on
    // closing reaches the previous ones.
    app.reset();
    SetUiServices(previous);
    std::filesystem::remove_all(folder);
}

std::string FrameworkTest::WriteDocument(const std::string& name, const char* text)
{
    const std::string path = folder + "/" + name;
    CFile file;
    // A fatal ASSERT cannot be used here, since the function returns a value.
    EXPECT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
    {
        // The archive buffers its output, so it is closed before the file beneath it.
        CArchive ar(&file, CArchive::store);
        ar << CString(text);
        ar.Close();
    }
    file.Close();
    return path;
}

}  // namespace fw
