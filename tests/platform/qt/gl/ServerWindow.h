#pragma once
// A native window as the X server itself has it, through a connection of the test's own.
#include <ostream>

#include <QRect>
#include <QWindow>

// The window's place in its parent on the server, and its size: the surface that GL draws into.
// Empty when it cannot be had.
QRect ServerGeometryOf(const QWindow& window);
inline QSize ServerSizeOf(const QWindow& window) { return ServerGeometryOf(window).size(); }
// Resizes the window as a window manager does: behind Qt's back, in device pixels.
void ResizeOnTheServer(const QWindow& window, const QSize& size);

// For the tests' messages.
inline void PrintTo(const QSize& size, std::ostream* out) { *out << size.width() << "x" << size.height(); }
inline void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << rect.width() << "x" << rect.height() << "+" << rect.x() << "+" << rect.y();
}
