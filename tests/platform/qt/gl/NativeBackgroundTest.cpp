// Where a window manager gives a widget window a native size with a device row or column more
// than Qt's picture of it, which is sized from the rounded logical size, the window shows its
// native background, not whatever was on the screen before.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "GLTestDisplay.h"
#include "NativeBackground.h"
#include "ServerWindow.h"

namespace {

// The size of the picture Qt paints for a window of this native size.
int PaintedSize(int native, qreal ratio) { return qRound(qRound(native / ratio) * ratio); }

}  // namespace

TEST(NativeBackground, FillsTheDeviceRowsAndColumnsThatQtLeavesUnpainted)
{
    if (const std::string reason = StartQtOnDisplay(); !reason.empty())
        GTEST_SKIP() << reason;
    QWidget widget;
    widget.resize(100, 100);
    widget.show();
    ASSERT_TRUE(WaitFor([&] { return widget.windowHandle() != nullptr && widget.windowHandle()->isExposed(); }));
    QWindow& native = *widget.windowHandle();
    const qreal ratio = native.devicePixelRatio();
    int size = 300;
    while (size < 320 && PaintedSize(size, ratio) >= size)
        ++size;
    if (size == 320)
        GTEST_SKIP() << "Qt paints every device pixel of windows at ratio " << ratio;

    // An old picture where the window will grow: a window of another colour under it.
    QWidget under;
    under.setStyleSheet("background: rgb(0, 160, 0)");
    under.setGeometry(widget.geometry().adjusted(0, 0, 400, 400));
    under.show();
    widget.raise();
    ASSERT_TRUE(WaitFor([&] { return under.windowHandle() != nullptr && under.windowHandle()->isExposed(); }));

    const QColor background(200, 100, 50);
    SetNativeBackground(native, background);
    ResizeOnTheServer(native, QSize(size, size));
    ASSERT_TRUE(WaitFor([&] { return ServerSizeOf(native) == QSize(size, size); }));
    QCoreApplication::processEvents();
    const QImage shown = native.screen()->grabWindow(native.winId()).toImage();
    ASSERT_EQ(shown.size(), QSize(size, size));
    EXPECT_EQ(QColor(shown.pixel(size / 2, size - 1)).name(), background.name()) << "ratio " << ratio << ", size " << size;
    EXPECT_EQ(QColor(shown.pixel(size - 1, size / 2)).name(), background.name()) << "ratio " << ratio << ", size " << size;
}
