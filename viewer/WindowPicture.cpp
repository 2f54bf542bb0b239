#include "WindowPicture.h"

#include <cstdio>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMainWindow>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include "CFrameWnd.h"
#include "CView.h"
#include "QtWindowBackend.h"

namespace {

// A window manager or a busy virtual display may take a while to map the window.
constexpr int kShowTimeoutMs = 20000;
constexpr int kEventWaitMs = 50;

bool IsOnScreen(const QWindow* window) { return window != nullptr && window->isExposed(); }

// Until the frame and the view's own window (when it has one) can be drawn on.
bool WaitUntilShown(QMainWindow& widget, HWND view)
{
    const QDeadlineTimer deadline(kShowTimeoutMs);
    auto shown = [&] {
        QWindow* native = view != nullptr ? TheQtWindowBackend().NativeWindow(view) : nullptr;
        return IsOnScreen(widget.windowHandle()) && (native == nullptr || IsOnScreen(native));
    };
    while (!shown()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, kEventWaitMs);
    }
    return true;
}

}  // namespace

bool SaveWindowPicture(CFrameWnd& frame, const CString& path)
{
    QMainWindow* widget = frame.Widget();
    CView* view = frame.GetActiveView();
    const HWND viewWindow = view != nullptr ? view->GetSafeHwnd() : nullptr;
    if (widget == nullptr || !WaitUntilShown(*widget, viewWindow)) {
        std::fprintf(stderr, "The window did not appear on the display; no picture was written.\n");
        return false;
    }
    if (viewWindow != nullptr) {
        ::InvalidateRect(viewWindow, nullptr, TRUE);
        ::UpdateWindow(viewWindow);
    }
    // The menu and status bars paint from Qt's queue.
    QCoreApplication::processEvents();
    const QPixmap picture = widget->screen()->grabWindow(widget->winId());
    if (picture.isNull() || !picture.save(QString::fromLocal8Bit(path.GetString()), "PNG")) {
        std::fprintf(stderr, "The picture of the window could not be written to %s.\n", path.GetString());
        return false;
    }
    return true;
}
