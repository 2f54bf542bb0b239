// A frame that the window manager decorates is brought inside the screen's available area with
// its decorations: shrunk where it is larger, moved where it sticks out, left where it fits.
#include <gtest/gtest.h>

#include <QScreen>
#include <QWindow>

#include "FrameOnScreen.h"
#include "FrameworkTestSupport.h"

namespace {

struct FitCase {
    const char* what;
    QRect client;
    QMargins decorations;
    QRect available;
    QRect expected;
};

// A title bar of 30 and borders of 4 around the client area, on a screen of 1600 by 1200 whose
// available area leaves a panel of 40 at the top.
const QMargins kDecorations(4, 30, 4, 4);
const QRect kAvailable(0, 40, 1600, 1160);

TEST(FrameOnScreen, TheWholeFrameEndsUpInsideTheAvailableArea)
{
    const FitCase cases[] = {
        {"fits already", QRect(100, 100, 800, 600), kDecorations, kAvailable, QRect(100, 100, 800, 600)},
        {"client as large as the area", QRect(0, 40, 1600, 1160), kDecorations, kAvailable,
         QRect(4, 70, 1592, 1126)},
        {"sticks out at the bottom right", QRect(1000, 800, 800, 600), kDecorations, kAvailable,
         QRect(796, 596, 800, 600)},
        {"under the panel", QRect(100, 0, 800, 600), kDecorations, kAvailable, QRect(100, 70, 800, 600)},
        {"taller only", QRect(200, 100, 800, 1200), kDecorations, kAvailable, QRect(200, 70, 800, 1126)},
        {"no decorations", QRect(0, 0, 1600, 1200), QMargins(), kAvailable, QRect(0, 40, 1600, 1160)},
        {"area away from the origin", QRect(0, 0, 400, 300), kDecorations, QRect(1600, 0, 1024, 768),
         QRect(1604, 30, 400, 300)},
    };
    for (const FitCase& c : cases) {
        const QRect fitted = ClientGeometryInside(c.client, c.decorations, c.available);
        EXPECT_EQ(fitted, c.expected) << c.what;
        EXPECT_TRUE(c.available.contains(fitted.marginsAdded(c.decorations))) << c.what;
    }
}

// Qt's offscreen platform decorates top-level windows with a thin frame, as a window manager
// would; its screen is as wide as the first frame's client area.
class FrameOnTheScreen : public fw::FrameworkTest {};

TEST_F(FrameOnTheScreen, TheShownFrameWithItsDecorationsIsInsideTheAvailableArea)
{
    Frame()->ShowWindow(SW_SHOW);
    QMainWindow* widget = Frame()->Widget();
    QCoreApplication::processEvents();
    ASSERT_NE(widget->windowHandle(), nullptr);
    ASSERT_FALSE(widget->windowHandle()->frameMargins().isNull()) << "no decorations to fit";
    const QRect available = widget->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(widget->frameGeometry()))
        << "frame " << widget->frameGeometry().width() << "x" << widget->frameGeometry().height() << " at "
        << widget->frameGeometry().x() << "," << widget->frameGeometry().y() << "; available "
        << available.width() << "x" << available.height();
    EXPECT_GT(widget->width(), available.width() / 2) << "shrunk by the decorations only";
}

}  // namespace
