#include "WindowPicture.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMainWindow>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include "CFile.h"
#include "CFileException.h"
#include "CFrameWnd.h"
#include "CView.h"
#include "QtWindowBackend.h"
#include "WriteFileThroughTemporary.h"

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

// Writes the bytes as the file at path, whole or not at all; the system's reason when it cannot.
std::optional<std::string> WriteWhole(const CString& path, const QByteArray& bytes)
{
    try {
        if (WriteFileThroughTemporary(path, [&bytes](CFile& file) {
                file.Write(bytes.constData(), static_cast<UINT>(bytes.size()));
            }))
            return std::nullopt;
        return std::strerror(errno);
    } catch (const CFileException& failure) {
        if (failure.m_lOsError > 0)
            return std::strerror(static_cast<int>(failure.m_lOsError));
        return "the file could not be written";
    }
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
    QByteArray png;
    QBuffer buffer(&png);
    if (picture.isNull() || !buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG")) {
        std::fprintf(stderr, "The window could not be captured; no picture was written to %s.\n", path.GetString());
        return false;
    }
    if (const std::optional<std::string> reason = WriteWhole(path, png)) {
        std::fprintf(stderr, "The picture of the window could not be written to %s: %s.\n", path.GetString(),
                     reason->c_str());
        return false;
    }
    return true;
}
