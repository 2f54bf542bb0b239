#pragma once
// The window table counts in device pixels, as the platform does for a program that knows the
// screen's density: window rectangles, client sizes (and with them the GL viewport) and mouse
// positions. Qt counts in logical pixels, device pixels over the window's device pixel ratio.
// Every crossing between the two is made here.
#include <QPoint>
#include <QRect>
#include <QSize>

class QPointF;
class QWidget;
class QWindow;

// The size of a window's surface, in device pixels.
QSize DeviceSizeOf(const QWindow& window);
QSize DeviceSizeOf(const QWidget& widget);
// A position given in the window's logical pixels (on it, or on the screen), in device pixels.
QPoint DevicePointOf(const QWindow& window, const QPointF& logical);

// Device pixels per logical pixel of the window, or of the primary screen for none (a window a
// widget shows); 1 without a screen.
qreal DevicePixelRatioOf(const QWindow* window);

// What the window table asks of a window, in the logical pixels Qt takes.
QSize LogicalSizeOf(const QWindow& window, const QSize& device);
QSize LogicalSizeOf(const QWidget& widget, const QSize& device);
QRect LogicalRectOf(const QWindow& window, const QRect& device);

// A top-level window of the given logical size, made no larger than the primary screen's
// available area, in device pixels.
QSize DeviceSizeOnScreen(const QSize& logical);
