#pragma once
// The colour the window system fills a native window with where the program has not painted.
// Qt sizes a widget window's picture from its logical size, rounded: a window manager may give
// the window a native size with a last device row or column more, which Qt never paints and
// which would otherwise keep whatever was shown there before.
#include <QColor>

class QWindow;

// Only on X11; elsewhere nothing changes.
void SetNativeBackground(const QWindow& window, const QColor& color);
