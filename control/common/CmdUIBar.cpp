/*
 * Refreshes a bar's items from the command target when the idle message arrives. The base class
 * walks the identifiers and hands each resulting state to ApplyState; the derived bars store it in
 * a record at the same index.
 */
#include "CmdUIBar.h"

#include "ZNControls.h"

LRESULT CCmdUIBar::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg != WM_IDLEUPDATECMDUI) return CWnd::WindowProc(msg, wParam, lParam);
    if (m_target != nullptr) OnUpdateCmdUI(m_target, wParam != 0 ? TRUE : FALSE);
    return 0;
}

void CCmdUIBar::OnUpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler)
{
    for (int index = 0; index < GetCount(); ++index) {
        // A fresh state for each item keeps one command's answers from leaking into the next.
        CCmdUI state(GetItemID(index));
        state.DoUpdate(target, disableIfNoHandler);
        ApplyState(index, state);
    }
}

// The base is initialised first, so GetCount already knows the number of identifiers.
CCmdUIToolBar::CCmdUIToolBar(std::vector<UINT> ids) : CCmdUIBar(std::move(ids)), m_buttons(GetCount()) {}

void CCmdUIToolBar::ApplyState(int index, const CCmdUI& state)
{
    Button& button = m_buttons.at(static_cast<size_t>(index));
    // What the handler left alone keeps its earlier value.
    if (state.m_bEnableChanged) button.enabled = state.m_bEnabled;
    if (state.m_bCheckChanged) button.checked = state.m_nCheck;
}

CCmdUIStatusBar::CCmdUIStatusBar(std::vector<UINT> ids) : CCmdUIBar(std::move(ids)), m_panes(GetCount()) {}

std::string CCmdUIStatusBar::GetPaneText(int index) const
{
    const Pane& pane = m_panes.at(static_cast<size_t>(index));
    // The text is kept while the pane is disabled and shows again once it is enabled.
    return pane.enabled ? pane.text : std::string();
}

void CCmdUIStatusBar::ApplyState(int index, const CCmdUI& state)
{
    Pane& pane = m_panes.at(static_cast<size_t>(index));
    if (state.m_bEnableChanged) pane.enabled = state.m_bEnabled;
    if (state.m_bCheckChanged) pane.raised = state.m_nCheck != 0 ? TRUE : FALSE;
    if (state.m_bTextChanged) pane.text = state.m_strText;
}
