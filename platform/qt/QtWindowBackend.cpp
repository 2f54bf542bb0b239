#include "QtWindowBackend.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QSurfaceFormat>
#include <QThread>

#include "DevicePixels.h"
#include "QtGLBackend.h"
#include "WindowTable.h"

namespace {

constexpr int kDispatchBudget = 64;

std::string Lowered(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

QtWindowBackend& TheQtWindowBackend()
{
    static QtWindowBackend backend;
    return backend;
}

void QtWindowBackend::HostInWidget(const std::string& className) { m_widgetClasses.insert(Lowered(className)); }

void QtWindowBackend::WindowCreated(HWND hwnd)
{
    const win::WindowRecord* w = win::FindRecord(hwnd);
    if (!m_nativeWindows || w == nullptr || w->windowClass == nullptr ||
        m_widgetClasses.count(Lowered(w->windowClass->name)) != 0)
        return;
    QWindow* parent = NativeWindow(w->parent);
    auto* window = new GLWindow(hwnd, parent);
    // One surface format for every window and context, so that any context can be made
    // current on any window.
    window->setFormat(QtGLBackend::SurfaceFormat());
    const QRect device(w->rect.left, w->rect.top, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top);
    window->setGeometry(LogicalRectOf(*window, device));
    window->setTitle(QString::fromLatin1(w->text.c_str()));
    // A child of a window that a widget shows waits for that widget to embed it; shown now, it
    // would flash up as a window of its own.
    const bool embeddedLater = (w->style & WS_CHILD) != 0 && parent == nullptr;
    if ((w->style & WS_VISIBLE) != 0 && !embeddedLater) {
        window->show();
        ResizeToDevice(*window, device.size());
    }
    m_windows[hwnd] = window;
}

void QtWindowBackend::WindowDestroyed(HWND hwnd)
{
    auto it = m_windows.find(hwnd);
    if (it == m_windows.end())
        return;
    if (m_grabbing == hwnd)
        m_grabbing = nullptr;
    if (GLWindow* window = it->second) {
        window->hide();
        // Possibly inside one of the window's own event handlers (a close that destroys).
        window->deleteLater();
    }
    m_windows.erase(it);
}

void QtWindowBackend::WindowResized(HWND hwnd, int cx, int cy)
{
    if (QWindow* window = NativeWindow(hwnd))
        ResizeToDevice(*window, QSize(cx, cy));
}

void QtWindowBackend::UpdateRequested(HWND hwnd)
{
    QWindow* window = NativeWindow(hwnd);
    if (window == nullptr)
        ScheduleDispatch();  // a window without a native one is painted from the queue
    else if (window->isExposed())
        window->requestUpdate();
}

void QtWindowBackend::MessagePosted() { ScheduleDispatch(); }

void QtWindowBackend::ScheduleDispatch()
{
    if (m_dispatchScheduled || QCoreApplication::instance() == nullptr)
        return;
    m_dispatchScheduled = true;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [this] { DispatchQueued(); }, Qt::QueuedConnection);
}

void QtWindowBackend::DispatchQueued()
{
    m_dispatchScheduled = false;
    MSG msg{};
    // Messages posted while dispatching wait for the next round, so that Qt's own events keep
    // their turn.
    for (int budget = kDispatchBudget; budget > 0 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); --budget) {
        if (msg.message == WM_QUIT) {
            if (QThread::currentThread()->loopLevel() > 0)
                QCoreApplication::exit(static_cast<int>(msg.wParam));
            return;
        }
        DispatchMessage(&msg);
    }
    if (PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE))
        ScheduleDispatch();
}

void QtWindowBackend::CaptureChanged(HWND newCapture)
{
    if (QWindow* old = NativeWindow(m_grabbing))
        old->setMouseGrabEnabled(false);
    m_grabbing = newCapture;
    if (QWindow* window = NativeWindow(newCapture))
        window->setMouseGrabEnabled(true);
}

// The override cursor reaches every window of the program at once, and Qt shows it without
// returning to the event loop, which the busy work keeps it from.
void QtWindowBackend::WaitCursorChanged(bool busy)
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return;
    if (busy)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

bool QtWindowBackend::WaitForMessage()
{
    if (QCoreApplication::instance() == nullptr)
        return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return true;
}

double QtWindowBackend::DevicePixelRatio(HWND hwnd) { return DevicePixelRatioOf(NativeWindow(hwnd)); }

QWindow* QtWindowBackend::NativeWindow(HWND hwnd) const
{
    auto it = m_windows.find(hwnd);
    return it == m_windows.end() ? nullptr : it->second.data();
}

bool QtWindowBackend::PreTranslate(const MSG& msg) const
{
    if (!m_preTranslate)
        return false;
    try {
        return m_preTranslate(msg);
    } catch (...) {
        return false;  // an accelerator that fails leaves the key to the window
    }
}
