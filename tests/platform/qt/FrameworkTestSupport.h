#pragma once
// A small program of the framework for tests: resources (menu, strings, accelerators, a dialog),
// a document that stores one text line, a view that draws nothing, and an application object.
// Widgets live on Qt's offscreen platform; answers come from the scripted services.
#include <gtest/gtest.h>

#include <optional>

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>

#include "AfxResources.h"
#include "CArchive.h"
#include "CSingleDocTemplate.h"
#include "CDocument.h"
#include "CFrameWnd.h"
#include "CStatusBar.h"
#include "CView.h"
#include "CWinApp.h"
#include "DialogTemplate.h"
#include "TempRegistry.h"
#include "UiServices.h"
#include "VirtualKeys.h"

namespace fw {

constexpr UINT kResource = 128;
constexpr UINT ID_VIEW_ONLY = 32771;     // handled by the view
constexpr UINT ID_DOC_ONLY = 32772;      // handled by the document
constexpr UINT ID_BOTH = 32773;          // handled by view and document: the view wins
constexpr UINT ID_APP_ONLY = 32774;      // handled by the application
constexpr UINT ID_NOBODY = 32775;        // handled by nobody
constexpr UINT ID_CHECKED = 32776;       // checked by the view's update handler
constexpr UINT ID_BLOCKED = 32777;       // handled, but disabled by its update handler

inline void EnsureApplication()
{
    static QApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "qt_tests";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)app;
}

// Commands run, in order, with who ran them.
inline std::vector<std::string>& Ran()
{
    static std::vector<std::string> log;
    return log;
}

class TestDoc : public CDocument {
    DECLARE_DYNCREATE(TestDoc)
public:
    TestDoc();
    void Serialize(CArchive& ar) override;
    void DeleteContents() override { text.Empty(); }
    // An open of the document's own, as a program's document may override it: when an answer is
    // set, the open gives it without reading (dropping the text first when the contents are lost).
    OpenResult OnOpenDocument(LPCSTR path) override;
    CString text;
    bool readUnderWaitCursor = false;
    std::optional<OpenResult> openAnswer;
};

class TestView : public CView {
    DECLARE_DYNCREATE(TestView)
public:
    TestView();
    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override;
    int initialUpdates = 0;
};

class TestFrame : public CFrameWnd {
    DECLARE_DYNCREATE(TestFrame)
public:
    int OnCreate(CREATESTRUCT* cs) override;
    CStatusBar m_wndStatusBar;
};

class TestApp : public CWinApp {
public:
    TestApp();
    BOOL InitInstance() override;
};

void RegisterResources();

// The application started with a new document, and the scripted services installed.
class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TestFrame* Frame() const { return static_cast<TestFrame*>(app->m_pMainWnd); }
    TestDoc* Doc() const { return static_cast<TestDoc*>(Frame()->GetActiveDocument()); }
    TestView* View() const { return static_cast<TestView*>(Frame()->GetActiveView()); }
    // A file holding one stored text line.
    std::string WriteDocument(const std::string& name, const char* text);

    TempRegistry registry;  // the framework's settings, never the user's
    ScriptedUiServices ui;
    std::unique_ptr<TestApp> app;
    UiServices* previous = nullptr;
    std::string folder;
};

// A dialog that only holds its controls, for a test that builds the Qt dialog and looks at it.
class ControlsOnlyDialog final : public IModalDialog {
public:
    explicit ControlsOnlyDialog(std::vector<DialogControl> controls, std::string title = "")
    {
        m_controls.controls = std::move(controls);
        m_controls.title = std::move(title);
    }
    DialogTemplate& Controls() override { return m_controls; }
    BOOL InitDialog() override { return TRUE; }
    void ButtonPressed(int) override {}
    bool HasEnded() const override { return true; }
    int Result() const override { return IDOK; }

private:
    DialogTemplate m_controls;
};

}  // namespace fw
