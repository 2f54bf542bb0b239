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
#include <QImage>
#include <QImageWriter>
#include <QMainWindow>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include "CFile.h"
#include "CFileException.h"
#include "CFrameWnd.h"
#include "FailureReason.h"
#include "CView.h"
#include "QtWindowBackend.h"
#include "RegularFile.h"
#include "WinGdi.h"
#include "WinWindow.h"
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
        return ReasonText(errno).str();
    } catch (const CFileException& failure) {
        const CString reason = FailureReason(failure);
        return reason.IsEmpty() ? std::string("the file could not be written") : reason.str();
    }
}

// What the view presented last, top row first; null before it has drawn.
QImage PresentedPicture(HWND view)
{
    DrawableImage presented;
    if (!::GetPresentedImage(::GetDC(view), &presented) || presented.width <= 0 || presented.height <= 0)
        return {};
    const QImage bottomUp(presented.rgba.data(), presented.width, presented.height,
                          presented.width * DrawableImage::kBytesPerPixel, QImage::Format_RGBX8888);
    return bottomUp.mirrored().convertToFormat(QImage::Format_RGB32);
}

// The view drawn off screen, put into the picture of its frame where the frame holds it: the
// screen shows only the place kept for it.
bool PutViewIntoPicture(QMainWindow& widget, HWND view, QPixmap& picture)
{
    const QImage drawn = PresentedPicture(view);
    const QWidget* host = widget.centralWidget();
    if (drawn.isNull() || host == nullptr)
        return false;
    const QPoint place = host->mapTo(&widget, QPoint(0, 0)) * picture.devicePixelRatio();
    QPainter painter(&picture);
    // The painter counts device pixels, as the view's picture does.
    painter.scale(1 / picture.devicePixelRatio(), 1 / picture.devicePixelRatio());
    painter.drawImage(place, drawn);
    return true;
}

QString FormatName(const QByteArray& format) { return QString::fromLatin1(format).toLower(); }

}  // namespace

CString PictureFormatAskedBy(const CString& path)
{
    const std::string name(path.GetString());
    const size_t slash = name.rfind('/');
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot + 1 == name.size())
        return CString();
    return CString(FormatName(QByteArray::fromStdString(name.substr(dot + 1))).toLatin1().constData());
}

bool CanWritePictureFormat(const CString& format)
{
    const QList<QByteArray> formats = QImageWriter::supportedImageFormats();
    return !format.IsEmpty() && formats.contains(QByteArray(format.GetString()));
}

CString WritablePictureFormats()
{
    QStringList names;
    for (const QByteArray& format : QImageWriter::supportedImageFormats())
        names.append(FormatName(format));
    names.removeDuplicates();
    return CString(names.join(QStringLiteral(", ")).toLatin1().constData());
}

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
    // A platform whose screen shows nothing of the window ("minimal", which has no fonts either)
    // gives no picture.
    QPixmap picture = widget->screen()->grabWindow(widget->winId());
    if (picture.isNull()) {
        std::fprintf(stderr, "The window could not be captured; no picture was written to %s.\n", path.GetString());
        return false;
    }
    // A view drawn off screen is no part of what the screen shows. The frame's widgets are drawn
    // for the picture then, whole even where the platform's screen is smaller than the window,
    // and the view is put in.
    const bool drawnOffScreen = viewWindow != nullptr && TheQtWindowBackend().NativeWindow(viewWindow) == nullptr;
    if (drawnOffScreen)
        picture = widget->grab();
    if (drawnOffScreen && !PutViewIntoPicture(*widget, viewWindow, picture)) {
        std::fprintf(stderr, "The model's view could not be captured; no picture was written to %s.\n",
                     path.GetString());
        return false;
    }
    const CString format = PictureFormatAskedBy(path);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, format.GetString())) {
        std::fprintf(stderr, "The picture could not be made as %s; no picture was written to %s.\n",
                     format.GetString(), path.GetString());
        return false;
    }
    if (const std::optional<std::string> reason = WriteWhole(path, bytes)) {
        std::fprintf(stderr, "The picture of the window could not be written to %s: %s.\n", path.GetString(),
                     reason->c_str());
        return false;
    }
    return true;
}
