#pragma once
// The viewer's main window: menu, status bar and the Options command.
#include "CFrameWnd.h"
#include "CStatusBar.h"
#include "CToolBar.h"

class C3DModel;
class CSection;
class CVistrelDoc;

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    // Child, visible, at the bottom of the frame.
    static constexpr DWORD kStatusBarStyle = 0x50008200;

    CMainFrame();

    int OnCreate(CREATESTRUCT* cs) override;
    CVistrelDoc* GetDocument();
    C3DModel* GetModel();
    CSection* GetFirstSection();
    void RedrawView();
    void OnOptions();

    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;  // never created
};
