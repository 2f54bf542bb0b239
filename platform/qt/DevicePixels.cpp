#include "DevicePixels.h"

#include <cmath>

#include <QGuiApplication>
#include <QPointF>
#include <QScreen>
#include <QWidget>
#include <QWindow>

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

QSize DeviceSizeOf(const QWindow& window) { return Scaled(window.size(), window.devicePixelRatio()); }

QSize DeviceSizeOf(const QWidget& widget) { return Scaled(widget.size(), widget.devicePixelRatio()); }

QPoint DevicePointOf(const QWindow& window, const QPointF& logical)
{
    const qreal ratio = window.devicePixelRatio();
    return {DeviceCoordinate(logical.x(), ratio), DeviceCoordinate(logical.y(), ratio)};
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

QSize DeviceSizeOnScreen(const QSize& logical)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return logical;
    const QSize fitting = logical.boundedTo(screen->availableGeometry().size());
    return Scaled(fitting, screen->devicePixelRatio());
}
