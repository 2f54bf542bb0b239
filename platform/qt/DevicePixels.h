#pragma once
// The window table counts in device pixels, as the platform does for a program that knows the
// screen's density: window rectangles, client sizes (and with them the GL viewport) and mouse
// positions. Qt counts in logical pixels, device pixels over the window's device pixel ratio.
// Every crossing between the two is made here. A logical size is rounded from the native one
// (at ratio 2 an odd native width has none of its own), so sizes are read from, and given to,
// the native window itself.
#include <QPoint>
#include <QRect>
#include <QSize>

class QPointF;
class QWidget;
class QWindow;

// The size of a window's surface, in device pixels: the native window's own, once it has one.
QSize DeviceSizeOf(const QWindow& window);
// The device pixels a widget covers in its top-level window's surface.
QSize DeviceSizeOf(const QWidget& widget);
// A position given in the window's logical pixels, in device pixels.
QPoint DevicePointOf(const QWindow& window, const QPointF& logical);
// A position on the screen, given in logical pixels, in device pixels.
QPoint DeviceScreenPointOf(const QWindow& window, const QPointF& logical);

// Device pixels per logical pixel of the window, or of the primary screen for none (a window a
// widget shows); 1 without a screen.
qreal DevicePixelRatioOf(const QWindow* window);

// What the window table asks of a window, in the logical pixels Qt takes.
QSize LogicalSizeOf(const QWindow& window, const QSize& device);
QSize LogicalSizeOf(const QWidget& widget, const QSize& device);
QRect LogicalRectOf(const QWindow& window, const QRect& device);
// Gives the window's surface this size in device pixels, where it stays; a window without a
// native one yet gets the logical size nearest to it.
void ResizeToDevice(QWindow& window, const QSize& device);

// A top-level window of the given logical size, made no larger than the primary screen's
// available area, in device pixels.
QSize DeviceSizeOnScreen(const QSize& logical);
