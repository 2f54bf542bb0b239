#pragma once
// Bars whose items show the state of commands: a tool bar's buttons (enabled, checked) and a
// status bar's panes (text; a disabled pane shows none). The framework's idle message
// (WM_IDLEUPDATECMDUI) asks each bar to bring its items up to date from its command target,
// as a frame's own bars do; a non-zero wParam disables the items whose command no handler
// takes.
#include <string>
#include <vector>

#include "CCmdTarget.h"
#include "CWnd.h"

class CCmdUIBar : public CWnd {
public:
    explicit CCmdUIBar(std::vector<UINT> ids) : m_ids(std::move(ids)) {}

    // Where the bar asks for its commands' states; without one the idle message is ignored.
    void SetCommandTarget(CCmdTarget* target) { m_target = target; }
    int GetCount() const { return static_cast<int>(m_ids.size()); }
    UINT GetItemID(int index) const { return m_ids.at(static_cast<size_t>(index)); }

    // WM_IDLEUPDATECMDUI updates the items and answers 0; other messages go on as usual.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // Asks target for the state of every item, in order.
    void OnUpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler);

protected:
    // Takes what an update handler said about one item.
    virtual void ApplyState(int index, const CCmdUI& state) = 0;

private:
    std::vector<UINT> m_ids;
    CCmdTarget* m_target = nullptr;
};

class CCmdUIToolBar : public CCmdUIBar {
public:
    explicit CCmdUIToolBar(std::vector<UINT> ids);
    BOOL IsButtonEnabled(int index) const { return m_buttons.at(static_cast<size_t>(index)).enabled; }
    int GetButtonCheck(int index) const { return m_buttons.at(static_cast<size_t>(index)).checked; }

protected:
    void ApplyState(int index, const CCmdUI& state) override;

private:
    struct Button {
        BOOL enabled = TRUE;
        int checked = 0;
    };
    std::vector<Button> m_buttons;
};

class CCmdUIStatusBar : public CCmdUIBar {
public:
    explicit CCmdUIStatusBar(std::vector<UINT> ids);
    void SetPaneText(int index, const std::string& text) { m_panes.at(static_cast<size_t>(index)).text = text; }
    // The text the pane shows: none while it is disabled.
    std::string GetPaneText(int index) const;
    BOOL IsPaneEnabled(int index) const { return m_panes.at(static_cast<size_t>(index)).enabled; }
    // A checked pane is drawn raised.
    BOOL IsPaneRaised(int index) const { return m_panes.at(static_cast<size_t>(index)).raised; }

protected:
    void ApplyState(int index, const CCmdUI& state) override;

private:
    struct Pane {
        std::string text;
        BOOL enabled = TRUE;
        BOOL raised = FALSE;
    };
    std::vector<Pane> m_panes;
};
