#include "DevicePixels.h"

#include <algorithm>
#include <cmath>

#include <QGuiApplication>
#include <QPointF>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>

namespace {

// A device position divided by the ratio and multiplied back may land just below the pixel it
// came from.
constexpr double kRoundingSlack = 1.0 / 1024.0;

int DeviceCoordinate(double logical, qreal ratio)
{
    return static_cast<int>(std::floor(logical * ratio + kRoundingSlack));
}

// Sizes round as Qt rounds them between its logical and native geometry.
QSize Scaled(const QSize& size, qreal factor)
{
    return {qRound(size.width() * factor), qRound(size.height() * factor)};
}

QPoint Scaled(const QPoint& point, qreal factor) { return {qRound(point.x() * factor), qRound(point.y() * factor)}; }

}  // namespace

QSize DeviceSizeOf(const QWindow& window)
{
    // The platform's geometry counts in its own pixels, which a few platforms scale once more.
    if (const QPlatformWindow* native = window.handle())
        return Scaled(native->geometry().size(), native->devicePixelRatio());
    return Scaled(window.size(), window.devicePixelRatio());
}

// Qt places a native child at its logical position scaled and rounded; an edge that meets the
// window's own edge ends where the surface ends.
QSize DeviceSizeOf(const QWidget& widget)
{
    const qreal ratio = widget.devicePixelRatio();
    const QWidget* top = widget.window();
    const QWindow* window = top->windowHandle();
    if (window == nullptr || window->handle() == nullptr)
        return Scaled(widget.size(), ratio);
    const QSize surface = DeviceSizeOf(*window);
    const QPoint topLeft = widget.mapTo(top, QPoint(0, 0));
    const QPoint bottomRight = topLeft + QPoint(widget.width(), widget.height());
    const QPoint start = Scaled(topLeft, ratio);
    const int right = bottomRight.x() >= top->width() ? surface.width() : qRound(bottomRight.x() * ratio);
    const int bottom = bottomRight.y() >= top->height() ? surface.height() : qRound(bottomRight.y() * ratio);
    return {std::max(right - start.x(), 0), std::max(bottom - start.y(), 0)};
}

QPoint DevicePointOf(const QWindow& window, const QPointF& logical)
{
    const qreal ratio = window.devicePixelRatio();
    return {DeviceCoordinate(logical.x(), ratio), DeviceCoordinate(logical.y(), ratio)};
}

// Qt scales a screen's positions about the screen's top-left corner, which stays where it is in
// device pixels.
QPoint DeviceScreenPointOf(const QWindow& window, const QPointF& logical)
{
    QScreen* screen = window.screen();
    if (screen == nullptr)
        return DevicePointOf(window, logical);
    if (QScreen* under = screen->virtualSiblingAt(logical.toPoint()))
        screen = under;
    const QPoint origin = screen->geometry().topLeft();
    const qreal ratio = screen->devicePixelRatio();
    return origin + QPoint(DeviceCoordinate(logical.x() - origin.x(), ratio),
                           DeviceCoordinate(logical.y() - origin.y(), ratio));
}

qreal DevicePixelRatioOf(const QWindow* window)
{
    if (window != nullptr)
        return window->devicePixelRatio();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->devicePixelRatio() : 1.0;
}

QSize LogicalSizeOf(const QWindow& window, const QSize& device)
{
    return Scaled(device, 1.0 / window.devicePixelRatio());
}

QSize LogicalSizeOf(const QWidget& widget, const QSize& device)
{
    return Scaled(device, 1.0 / widget.devicePixelRatio());
}

QRect LogicalRectOf(const QWindow& window, const QRect& device)
{
    const qreal factor = 1.0 / window.devicePixelRatio();
    return {Scaled(device.topLeft(), factor), Scaled(device.size(), factor)};
}

void ResizeToDevice(QWindow& window, const QSize& device)
{
    QPlatformWindow* native = window.handle();
    if (native == nullptr) {
        window.resize(LogicalSizeOf(window, device));
        return;
    }
    // What QWindow::resize does, without the round trip through a logical size that may not
    // come back to this one.
    const QSize platformSize = Scaled(device, 1.0 / native->devicePixelRatio());
    native->setGeometry(QRect(native->geometry().topLeft(), platformSize));
}

QSize DeviceSizeOnScreen(const QSize& logical)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return logical;
    const qreal ratio = screen->devicePixelRatio();
    // The screen's logical size is rounded from its device size, and may come back a pixel
    // larger than the screen: the largest logical size that fits is counted from the device size.
    const QPlatformScreen* native = screen->handle();
    const QSize available = native != nullptr
                                ? Scaled(native->availableGeometry().size(), native->devicePixelRatio())
                                : Scaled(screen->availableGeometry().size(), ratio);
    const QSize fitting(static_cast<int>(std::floor(available.width() / ratio + kRoundingSlack)),
                        static_cast<int>(std::floor(available.height() / ratio + kRoundingSlack)));
    return Scaled(logical.boundedTo(fitting), ratio);
}
