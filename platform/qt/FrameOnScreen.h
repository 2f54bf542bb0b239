#pragma once
// Where a top-level window goes so that the whole of it, the decorations the window manager puts
// around it included, can be seen on its screen.
#include <QMargins>
#include <QRect>

// The client geometry that puts the frame (the client and its decorations) inside the available
// area: no larger than the area, then moved into it. A frame that is inside already stays.
QRect ClientGeometryInside(const QRect& client, const QMargins& decorations, const QRect& available);
