#include "CStatusBar.h"

#include <QLabel>
#include <QStatusBar>

#include "AfxResources.h"
#include "CFrameWnd.h"
#include "CView.h"
#include "LockKeys.h"
#include "PlainText.h"
#include "QtWindowBackend.h"

IMPLEMENT_DYNAMIC(CStatusBar, CWnd)

namespace {

bool ValidIndex(int index, std::size_t count) { return index >= 0 && static_cast<std::size_t>(index) < count; }

// As often as a program's idle time would look at the keys.
constexpr int kIndicatorIntervalMs = 250;

bool IsLockIndicator(UINT id) { return id == ID_INDICATOR_CAPS || id == ID_INDICATOR_NUM || id == ID_INDICATOR_SCRL; }

}  // namespace

CStatusBar::~CStatusBar()
{
    if (m_pFrame != nullptr)
        m_pFrame->DetachStatusBar(this);
    delete m_widget.data();
}

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id)
{
    auto* frame = dynamic_cast<CFrameWnd*>(parent);
    if (frame == nullptr || m_widget)
        return FALSE;
    TheQtWindowBackend().HostInWidget(kClassName);
    if (!AfxRegisterFrameworkClass(kClassName, 0))
        return FALSE;
    if (!CreateEx(0, kClassName, nullptr, style, 0, 0, 0, 0, frame->GetSafeHwnd(), id))
        return FALSE;
    // Inside its frame from the start: a widget without a parent that is shown is a window of its
    // own, which would flash up before the frame and take what Qt gives the first window shown
    // (-qwindowtitle, -qwindowgeometry).
    m_widget = new QStatusBar(frame->Widget());
    m_widget->setVisible((style & WS_VISIBLE) != 0);
    m_pFrame = frame;
    frame->AttachStatusBar(this);
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
    if (!m_widget || ids == nullptr || count < 0)
        return FALSE;
    for (auto& pane : m_panes)
        delete pane.data();
    m_panes.clear();
    m_ids.assign(ids, ids + count);
    for (int i = 0; i < count; ++i) {
        // The stretching first pane starts with the idle message, as after any menu.
        CString text;
        AfxLoadString(i == 0 && ids[i] == ID_SEPARATOR ? AFX_IDS_IDLEMESSAGE : ids[i], text);
        QLabel* pane = NewPlainLabel(text.GetString());
        if (i == 0)
            m_widget->addWidget(pane, 1);
        else
            m_widget->addPermanentWidget(pane);
        m_panes.emplace_back(pane);
    }
    UpdateIndicators(&IsLockIndicatorOn);
    if (!m_indicatorTimer) {
        m_indicatorTimer = new QTimer(m_widget);
        QObject::connect(m_indicatorTimer, &QTimer::timeout, [this] { UpdateIndicators(&IsLockIndicatorOn); });
        m_indicatorTimer->start(kIndicatorIntervalMs);
    }
    return TRUE;
}

void CStatusBar::UpdateIndicators(const std::function<bool(UINT)>& isOn)
{
    for (std::size_t i = 0; i < m_ids.size() && i < m_panes.size(); ++i) {
        if (!IsLockIndicator(m_ids[i]) || !m_panes[i])
            continue;
        CString text;
        if (isOn(m_ids[i]))
            AfxLoadString(m_ids[i], text);
        m_panes[i]->setText(QString::fromLatin1(text.GetString()));
    }
}

UINT CStatusBar::GetItemID(int index) const { return ValidIndex(index, m_ids.size()) ? m_ids[static_cast<std::size_t>(index)] : 0; }

BOOL CStatusBar::SetPaneText(int index, LPCSTR text)
{
    if (!ValidIndex(index, m_panes.size()) || !m_panes[static_cast<std::size_t>(index)])
        return FALSE;
    QLabel* pane = m_panes[static_cast<std::size_t>(index)];
    pane->setText(QString::fromLatin1(text ? text : ""));
    // A message about long work is set just before the work keeps the event loop from running.
    if (pane->isVisible())
        pane->repaint();
    return TRUE;
}

CString CStatusBar::GetPaneText(int index) const
{
    if (!ValidIndex(index, m_panes.size()) || !m_panes[static_cast<std::size_t>(index)])
        return CString();
    return CString(m_panes[static_cast<std::size_t>(index)]->text().toLatin1().toStdString());
}

bool CStatusBar::IsVisible() const { return m_widget && !m_widget->isHidden(); }

void CStatusBar::ShowBar(bool show)
{
    if (m_widget)
        m_widget->setVisible(show);
}
