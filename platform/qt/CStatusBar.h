#pragma once
// The status bar of a frame: pane 0 stretches and carries prompts and messages, the others show
// indicators (their text is the string with the indicator's identifier).
#include <functional>
#include <vector>

#include <QLabel>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>

#include "CString.h"
#include "CWnd.h"

class CFrameWnd;

class CStatusBar : public CWnd {
    DECLARE_DYNAMIC(CStatusBar)
public:
    static constexpr const char* kClassName = "msctls_statusbar32";

    CStatusBar() = default;
    ~CStatusBar() override;

    // parent must be a frame; the bar becomes its status bar. style: the window style
    // (WS_VISIBLE shows it).
    virtual BOOL Create(CWnd* parent, DWORD style, UINT id);
    BOOL SetIndicators(const UINT* ids, int count);
    int GetCount() const { return static_cast<int>(m_ids.size()); }
    UINT GetItemID(int index) const;
    BOOL SetPaneText(int index, LPCSTR text);
    CString GetPaneText(int index) const;

    bool IsVisible() const;
    void ShowBar(bool show);
    QStatusBar* Widget() const { return m_widget.data(); }
    // The lock-key panes show their text only while their key is on; isOn answers for an
    // indicator's identifier. The bar asks the keyboard by itself while it lives.
    void UpdateIndicators(const std::function<bool(UINT)>& isOn);

private:
    CFrameWnd* m_pFrame = nullptr;
    QPointer<QStatusBar> m_widget;
    std::vector<QPointer<QLabel>> m_panes;
    std::vector<UINT> m_ids;
    QPointer<QTimer> m_indicatorTimer;
};
