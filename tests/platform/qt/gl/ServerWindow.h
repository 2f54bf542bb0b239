#pragma once
// A native window as the X server itself has it, through a connection of the test's own.
#include <QSize>
#include <QWindow>

// The window's size on the server: the surface that GL draws into. Empty when it cannot be had.
QSize ServerSizeOf(const QWindow& window);
// Resizes the window as a window manager does: behind Qt's back, in device pixels.
void ResizeOnTheServer(const QWindow& window, const QSize& size);
