/*
 * Runs the main window's status bar and its options command. OnOptions fills the dialog from the
 * active document's model, applies only the values the user changed, then marks the document
 * modified and repaints the view. The getters build on one another, from document to model to
 * first section, and each passes a null on, so a frame without a document is handled at every
 * level.
 */
#include "MainFrame.h"

#include <algorithm>

#include "C3DModel.h"
#include "CView.h"
#include "CSection.h"
#include "MeshingNotice.h"
#include "OptionsDlg.h"
#include "UiServices.h"
#include "VistrelDoc.h"
#include "VistrelIds.h"

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

namespace {

// The leading separator is the pane for message text; the others show the lock keys.
constexpr UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// The largest resolution over a section and its descendants.
int LargestResolution(const CSection* section)
{
    int largest = section->GetResolution();
    for (int i = 0; i < section->GetChildCount(); ++i)
        largest = std::max(largest, LargestResolution(section->GetChild(i)));
    return largest;
}

void SetResolutionTree(CSection* section, int resolution)
{
    section->SetResolution(resolution);
    for (int i = 0; i < section->GetChildCount(); ++i)
        SetResolutionTree(section->GetChild(i), resolution);
}

}  // namespace

CMainFrame::CMainFrame() { MapCommand(ID_VIEW_OPTIONS, [this] { OnOptions(); }); }

int CMainFrame::OnCreate(CREATESTRUCT* cs)
{
    // Returning -1 from here makes the creation of the window fail.
    if (CFrameWnd::OnCreate(cs) == -1)
        return -1;
    if (!m_wndStatusBar.Create(this, kStatusBarStyle, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators))))
        return -1;
    return 0;
}

CVistrelDoc* CMainFrame::GetDocument() { return dynamic_cast<CVistrelDoc*>(GetActiveDocument()); }

C3DModel* CMainFrame::GetModel()
{
    CVistrelDoc* doc = GetDocument();
    return doc != nullptr ? doc->GetModel() : nullptr;
}

// Null when there is no document, no model or no section.
CSection* CMainFrame::GetFirstSection()
{
    C3DModel* model = GetModel();
    return model != nullptr && model->GetSectionCount() > 0 ? model->GetSection(0) : nullptr;
}

void CMainFrame::RedrawView()
{
    // The view may be missing or its window not yet created or already destroyed, in which case
    // there is nothing to paint.
    CView* view = GetActiveView();
    if (view == nullptr || !IsWindow(view->GetSafeHwnd()))
        return;
    ::InvalidateRect(view->GetSafeHwnd(), nullptr, FALSE);
    ::UpdateWindow(view->GetSafeHwnd());
}

void CMainFrame::OnOptions()
{
    C3DModel* model = GetModel();
    if (model == nullptr)
        return;
    const int sections = model->GetSectionCount();
    int resolution = 0;
    for (int i = 0; i < sections; ++i)
        resolution = std::max(resolution, LargestResolution(model->GetSection(i)));
    // With no sections the maximum stays 0, so the dialog starts from its default instead.
    if (resolution < 1)
        resolution = COptionsDlg::kDefaultSimplexPerDim;
    CSection* first = GetFirstSection();

    COptionsDlg dialog(this);
    dialog.m_nSimplexPerDim = resolution;
    dialog.m_bShowGlobalFrame = model->IsGlobalAxesShown() ? TRUE : FALSE;
    dialog.m_bShowLocalFrame = first != nullptr && first->IsShowLocalAxes() ? TRUE : FALSE;
    dialog.m_bNoSection = sections == 0 ? 1 : 0;
    // The check box shows the first section's state only. Comparing with this starting value means
    // that an untouched box leaves sections with a different state alone.
    const BOOL localBefore = dialog.m_bShowLocalFrame;
    if (dialog.DoModal() != IDOK)
        return;

    bool changed = false;
    if ((dialog.m_bShowGlobalFrame != 0) != model->IsGlobalAxesShown()) {
        model->ShowGlobalAxes(dialog.m_bShowGlobalFrame != 0);
        changed = true;
    }
    // The dialog shows the largest resolution in the model. With sections at 4 and 10 it shows 10:
    // confirming 10 leaves both as they are, while entering 8 sets every section and descendant to
    // 8.
    if (sections > 0 && dialog.m_nSimplexPerDim != resolution) {
        for (int i = 0; i < sections; ++i)
            SetResolutionTree(model->GetSection(i), dialog.m_nSimplexPerDim);
        // The notice is a scoped object that lives until the end of this block, so it spans the
        // model update.
        const MeshingNotice notice;
        model->Update(true);
        changed = true;
    }
    if (sections > 0 && (dialog.m_bShowLocalFrame != 0) != (localBefore != 0)) {
        model->SetLocalAxes(dialog.m_bShowLocalFrame != 0, false);
        changed = true;
    }
    // Confirming the dialog without a change neither marks the document modified nor repaints.
    if (!changed)
        return;
    // The resolution and both frame flags are stored in the model file.
    if (CVistrelDoc* doc = GetDocument())
        doc->SetModifiedFlag(TRUE);
    RedrawView();
}
