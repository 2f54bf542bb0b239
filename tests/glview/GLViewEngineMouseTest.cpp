/*
 * Drives the engine's mouse handling with button and move messages, or with direct calls such as
 * MouseRotate and RotateAbout, and reads the outcome back from the modelview matrix, the view
 * volume's ranges, the mouse mode and the messages received. A drag is a press, which sets the
 * mode and the last point, followed by moves that are measured from that point. Tests on a single
 * view use the fixture's m_engine through Attach; tests whose cases must not affect one another
 * build a model, an engine and a window per case. In report mode the view has to stay as it was,
 * and the step is read from GetPendingTransform instead.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "EngineTestSupport.h"

namespace engine_test {
namespace {

using EngineMouse = EngineTest;

// Compares the sixteen entries with an absolute tolerance of 1e-12, so that two routes to the same
// turn may differ by rounding.
bool SameMatrix(const std::array<double, 16>& a, const std::array<double, 16>& b)
{
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a[i] - b[i]) > 1e-12) return false;
    return true;
}

TEST_F(EngineMouse, RotationWaitsForTheThresholdThenCoversTheWholeWay)
{
    BoxModel model(0, 1, 0, 1, 0, 1);
    Attach(model, 200, 200);
    const auto start = Modelview();
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 100, 50);
    EXPECT_EQ(m_engine.GetMouseMode(), CGLViewEngine::kMouseRotate);
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, 102, 51);  // 3 pixels: not past the threshold
    EXPECT_TRUE(SameMatrix(Modelview(), start));
    // An ignored move must not advance the last point; otherwise a slow drag made of small moves
    // would never add up to the threshold.
    EXPECT_EQ(m_engine.GetLastPoint().x, 100);
    EXPECT_EQ(m_engine.GetLastPoint().y, 50);
    // Measured from the press, as the last point is still (100, 50): 3 + 1 = 4 pixels, which is
    // enough to turn. The turn has to cover these 4 pixels and not just the 1 pixel since the
    // ignored move.
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, 103, 51);
    EXPECT_FALSE(SameMatrix(Modelview(), start));
    EXPECT_EQ(m_engine.GetLastPoint().x, 103);
    Mouse(WM_LBUTTONUP, 0, 103, 51);
    EXPECT_EQ(m_engine.GetMouseMode(), CGLViewEngine::kMouseNone);

    // The same step from the press in one go gives the same turn.
    CGLViewEngine other;
    HWND hwnd = MakeWindow(200, 200);
    ASSERT_NE(other.AttachWindow(3, hwnd, &model), nullptr);
    ASSERT_TRUE(other.MakeCurrent(true));
    other.MouseRotate(100, 50, 103, 51);
    // glGetDoublev reads from whichever context is current, so this engine's context has to be
    // current before its matrix is read.
    ASSERT_TRUE(other.MakeCurrent(true));
    std::array<double, 16> direct{};
    glGetDoublev(GL_MODELVIEW_MATRIX, direct.data());
    other.MakeCurrent(false);
    EXPECT_TRUE(SameMatrix(Modelview(), direct));
    DestroyWindow(hwnd);
}

// Each row makes one press and reads the mode it leads to. A plain left press rotates for render
// type 3 but not for type 1, and needs mask bit 4. With shift it pans for both types and needs bit
// 1. The right button zooms and needs bit 2.
TEST_F(EngineMouse, ButtonPressesChooseTheDragByRenderTypeShiftAndMask)
{
    struct Case {
        int renderType;
        // Allowed operations as bits. 0xFFFF & ~4u is 0xFFFB: one operation is taken away and the
        // others stay on, so a row fails for that bit alone.
        UINT mask;
        UINT msg;
        UINT flags;
        int expectedMode;
    };
    constexpr int kRotate = CGLViewEngine::kMouseRotate, kPan = CGLViewEngine::kMousePan,
                  kZoom = CGLViewEngine::kMouseZoom, kNone = CGLViewEngine::kMouseNone;
    const Case cases[] = {
        {3, 0xFFFF, WM_LBUTTONDOWN, MK_LBUTTON, kRotate},
        {1, 0xFFFF, WM_LBUTTONDOWN, MK_LBUTTON, kNone},
        {3, 0xFFFF & ~4u, WM_LBUTTONDOWN, MK_LBUTTON, kNone},
        {3, 0xFFFF, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, kPan},
        {1, 0xFFFF, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, kPan},
        {3, 0xFFFF & ~1u, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, kNone},
        {3, 0xFFFF, WM_RBUTTONDOWN, MK_RBUTTON, kZoom},
        {3, 0xFFFF & ~2u, WM_RBUTTONDOWN, MK_RBUTTON, kNone},
    };
    BoxModel model(0, 1, 0, 1, 0, 1);
    Attach(model, 100, 100);
    for (const Case& c : cases) {
        // Ends the mode left by the previous row; without this, a row that expects no mode could
        // read the old one.
        m_engine.OnButtonUp(0, 0);
        m_engine.DrawParams().m_nRenderType = c.renderType;
        m_engine.SetMouseOpMask(c.mask);
        Mouse(c.msg, c.flags, 10, 10);
        EXPECT_EQ(m_engine.GetMouseMode(), c.expectedMode)
            << "type " << c.renderType << " mask " << c.mask << " flags " << c.flags;
    }
}

// Drags with shift from (50, 50) to (70, 40), 20 pixels right and 10 up, and compares the volume's
// ranges before and after.
TEST_F(EngineMouse, PanMovesTheVolumeWithTheMouseAlongTheEnabledAxes)
{
    struct Case {
        UINT mask;
        double xFactor;  // share of the drag's world offset expected on each axis
        double yFactor;
    };
    // Clearing bit 64 stops the y part and clearing bit 32 the x part. 96 is 64 + 32, so the last
    // row stops both and the volume stays where it was.
    const Case cases[] = {{0xFFFF, 1, 1}, {0xFFFF & ~64u, 1, 0}, {0xFFFF & ~32u, 0, 1}, {0xFFFF & ~96u, 0, 0}};
    for (const Case& c : cases) {
        BoxModel model(0, 1, 0, 1, 0, 1);
        CGLViewEngine engine;
        HWND hwnd = MakeWindow(200, 100);
        ASSERT_NE(engine.AttachWindow(3, hwnd, &model), nullptr);
        engine.SetMouseOpMask(c.mask);
        double before[6];
        CViewVolume v;
        engine.GetViewVolume(v);
        v.GetRanges(before);
        // The ranges come as minimum and maximum per axis, x first. Entries 0 and 1 span the
        // window's 200 pixels of width, entries 2 and 3 its 100 of height, which gives world units
        // per pixel.
        const double perPixelX = (before[1] - before[0]) / 200;
        const double perPixelY = (before[3] - before[2]) / 100;
        // SendMessage returns after the window procedure has handled the message, so the volume
        // can be read straight after the move.
        SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(50, 50));
        SendMessage(hwnd, WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, MAKELPARAM(70, 40));
        engine.GetViewVolume(v);
        double after[6];
        v.GetRanges(after);
        // The scene follows the mouse: right and up (window y 10 pixels up).
        EXPECT_NEAR(after[0] - before[0], -20 * perPixelX * c.xFactor, 1e-9) << c.mask;
        // Window y grows downwards and world y upwards. Going from 50 to 40 lifts the scene by 10
        // pixels, so the lower edge of the volume has to drop by the same amount.
        EXPECT_NEAR(after[2] - before[2], -10 * perPixelY * c.yFactor, 1e-9) << c.mask;
        // Compared exactly, since a pan has no part along z that could bring in rounding.
        EXPECT_EQ(after[4], before[4]);
        DestroyWindow(hwnd);
    }
}

// The extent is multiplied by the old distance to the pivot over the new one. The drag goes from
// 20 to 40 pixels beside the pivot, so 20 / 40 = 0.5 of the width and height remain in view.
TEST_F(EngineMouse, RightDragZoomsByTheRatioOfDistancesToThePivot)
{
    BoxModel model(0, 1, 0, 1, 0, 1);
    Attach(model, 200, 200, 1);  // no tilt: the pivot projects to the window centre
    CViewVolume shown;
    m_engine.GetViewVolume(shown);
    SMat centre;
    shown.GetCenter(centre);
    POINT pivot{};
    ASSERT_TRUE(m_engine.PointToScreen(centre, &pivot));
    const int cx = pivot.x;
    // PointToScreen counts y from the bottom, mouse messages from the top. In this window of
    // height 200, a result of 90 would become 110.
    const int cy = 200 - pivot.y;
    double before[6];
    ViewRanges(before);
    Mouse(WM_RBUTTONDOWN, MK_RBUTTON, cx + 20, cy);
    Mouse(WM_MOUSEMOVE, MK_RBUTTON, cx + 40, cy);  // twice as far: shows half as much
    double after[6];
    ViewRanges(after);
    EXPECT_NEAR(after[1] - after[0], (before[1] - before[0]) * 0.5, 1e-9);
    EXPECT_NEAR(after[3] - after[2], (before[3] - before[2]) * 0.5, 1e-9);
    // Scaling z like x and y would pull the lower z bound up when zooming in, and parts of the
    // model could drop out of the range.
    EXPECT_LE(after[4], before[4]) << "z keeps the model's depth range";

    // A step from or onto the pivot pixel changes nothing.
    for (auto [from, to] : {std::pair{POINT{cx, cy}, POINT{cx + 30, cy}}, {POINT{cx + 30, cy}, POINT{cx, cy}}}) {
        // Ends the drag before this one, so that the next press starts a new zoom with its own
        // last point.
        Mouse(WM_RBUTTONUP, 0, 0, 0);
        double held[6];
        ViewRanges(held);
        Mouse(WM_RBUTTONDOWN, MK_RBUTTON, from.x, from.y);
        Mouse(WM_MOUSEMOVE, MK_RBUTTON, to.x, to.y);
        double now[6];
        ViewRanges(now);
        // Going from distance 0 to 30 would give a factor of 0, and going from 30 to 0 no finite
        // factor at all. Neither can scale a volume, so the ranges must be exactly the ones held
        // before.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(now[i], held[i]) << i;
    }
}

// A drag's zoom is the ratio of its ends' distances from the pivot, which has no bound beside
// the pivot: one drag must not magnify (or shrink) the view by more than its farthest distance
// over the radius of the disc around the pivot, in whatever steps it goes.
TEST_F(EngineMouse, ADragNearThePivotZoomsNoFurtherThanFromTheEdgeOfItsDisc)
{
    constexpr int kSide = 200;
    struct Case {
        const char* name;
        int from;  // x offsets from the pivot along one line, in pixels
        int to;
        int step;
        std::optional<bool> zoomsIn;  // a step that begins inside the disc does nothing
    };
    // The first row runs 2, 7, 12 and so on to 92 and then 95, leaving the disc on the way. The
    // second makes the whole way in one step that begins inside the disc. The third lands on the
    // pivot itself at offset 0, and its net direction is left unjudged.
    const Case cases[] = {
        {"outwards from beside the pivot", 2, 95, 5, true},
        {"outwards in one step", 1, 95, 94, false},
        {"across the pivot", -60, 60, 5, std::nullopt},
    };
    // Radius of the disc in pixels. The window is square, so it does not matter which side the
    // share is taken of.
    const double disc = CGLViewEngine::kZoomPivotDiscShare * kSide;
    for (const Case& c : cases) {
        BoxModel model(0, 1, 0, 1, 0, 1);
        CGLViewEngine engine;
        HWND hwnd = MakeWindow(kSide, kSide);
        ASSERT_NE(engine.AttachWindow(1, hwnd, &model), nullptr);  // no tilt: the pivot is the centre
        CViewVolume shown;
        engine.GetViewVolume(shown);
        SMat centre;
        shown.GetCenter(centre);
        POINT pivot{};
        ASSERT_TRUE(engine.PointToScreen(centre, &pivot));
        const int cy = kSide - pivot.y;
        const double before = shown.GetExtentAt(0);
        const double farthest = std::max(std::abs(c.from), std::abs(c.to));

        double smallest = 1, largest = 1;  // of the extent over the one before the drag
        SendMessage(hwnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(pivot.x + c.from, cy));
        for (int x = c.from; x != c.to;) {
            // The clamp makes the last step end exactly on c.to: from 92 a step of 5 gives min(97,
            // 95) = 95. Without it x could jump past the end and the loop condition would not stop
            // it.
            x = c.to > x ? std::min(x + c.step, c.to) : std::max(x - c.step, c.to);
            SendMessage(hwnd, WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(pivot.x + x, cy));
            engine.GetViewVolume(shown);
            // The extremes are updated after each step, so an overshoot in the middle of the drag
            // is caught even if later steps undo it.
            smallest = std::min(smallest, shown.GetExtentAt(0) / before);
            largest = std::max(largest, shown.GetExtentAt(0) / before);
        }
        // With a disc of d pixels and a farthest distance of 95, the extent may shrink to d / 95
        // of its start or grow to 95 / d. The factor of 1e-12 leaves room for rounding gathered
        // over the steps.
        EXPECT_GE(smallest, disc / farthest * (1 - 1e-12)) << c.name;
        EXPECT_LE(largest, farthest / disc * (1 + 1e-12)) << c.name;
        if (c.zoomsIn) {
            EXPECT_EQ(shown.GetExtentAt(0) < before, *c.zoomsIn) << c.name;
        }
        DestroyWindow(hwnd);
    }
}

// Presses the right button and then sends a move with no button held and one with the left button.
// Both go well past the rotation threshold, so distance cannot be the reason they are ignored.
TEST_F(EngineMouse, MovesWithoutAMatchingButtonAreIgnored)
{
    BoxModel model(0, 1, 0, 1, 0, 1);
    Attach(model, 100, 100);
    Mouse(WM_RBUTTONDOWN, MK_RBUTTON, 10, 10);
    double before[6];
    ViewRanges(before);
    const auto start = Modelview();
    Mouse(WM_MOUSEMOVE, 0, 60, 60);
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, 60, 60);  // zoom mode answers only the right button
    double after[6];
    ViewRanges(after);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(after[i], before[i]);
    EXPECT_TRUE(SameMatrix(Modelview(), start));
    EXPECT_EQ(m_engine.GetLastPoint().x, 10);
}

TEST_F(EngineMouse, InReportModeDragsLeaveTheViewAndSendOneMessagePerStep)
{
    BoxModel model(0, 1, 0, 1, 0, 1);
    Attach(model, 200, 200);
    m_engine.DrawParams().m_nInteractionMode = CGLViewEngine::kInteractionReport;
    double before[6];
    ViewRanges(before);
    const auto start = Modelview();

    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 100, 100);
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, 110, 100);
    EXPECT_EQ(CountReceived(WM_GLVIEW_PENDINGTRANSFORM), 1);
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, 120, 100);
    EXPECT_EQ(CountReceived(WM_GLVIEW_PENDINGTRANSFORM), 2);
    // Held by reference on purpose: the checks after the pan further down read the engine's
    // current transform through the same name.
    const LineAndVector& pending = m_engine.GetPendingTransform();
    EXPECT_GT(pending.angle, 0.0);
    EXPECT_NEAR(pending.axis.direction.Norm(), 1.0, 1e-12);
    EXPECT_EQ(pending.translation.Norm(), 0.0);
    // A horizontal drag turns about the view's y axis, taken back into model space.
    Mat inverse(4, 4);
    m_engine.GetGLMatrix(GL_MODELVIEW_MATRIX, inverse);
    // The inverse modelview carries a direction from the view back into the model. Vectors count
    // from 1, so entry 2 is y; the fourth component stays 0, which keeps the translation out of
    // the result.
    inverse.Invert();
    Mat eyeY(4, 1);
    eyeY(2) = 1;
    Mat expected = inverse * eyeY;
    SMat axis(expected(1), expected(2), expected(3));
    // The inverse may change the length, while the reported axis has length 1, so both must be
    // unit vectors before they are compared.
    axis.Normalize();
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(pending.axis.direction(i), axis(i), 1e-9);
    Mouse(WM_LBUTTONUP, 0, 120, 100);

    Mouse(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, 100, 100);
    Mouse(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, 130, 100);
    // The count runs on from the two rotation steps; the presses and the release have added
    // nothing to it.
    EXPECT_EQ(CountReceived(WM_GLVIEW_PENDINGTRANSFORM), 3);
    EXPECT_EQ(pending.angle, 0.0);
    EXPECT_GT(pending.translation.Norm(), 0.0);

    double after[6];
    ViewRanges(after);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(after[i], before[i]);
    EXPECT_TRUE(SameMatrix(Modelview(), start));
}

TEST_F(EngineMouse, RotationAxisConstraintsFollowTheMask)
{
    struct Case {
        UINT mask;
        bool rotates;
        int eyeAxis;  // 1 x, 2 y, 0 free
    };
    // Bit 8 confines the turn to the view's x axis and bit 16 to its y axis. The last row has the
    // rotate bit but neither of these, so no axis is left and MouseRotate returns false.
    const Case cases[] = {{8, true, 1}, {16, true, 2}, {0, false, 0}};
    for (const Case& c : cases) {
        BoxModel model(0, 1, 0, 1, 0, 1);
        CGLViewEngine engine;
        HWND hwnd = MakeWindow(200, 200);
        ASSERT_NE(engine.AttachWindow(3, hwnd, &model), nullptr);
        engine.DrawParams().m_nInteractionMode = CGLViewEngine::kInteractionReport;
        engine.SetMouseOpMask(c.mask | CGLViewEngine::kOpRotate);
        // The drag goes 20 pixels right and 10 up, so it has a part for both axes, and a
        // constraint that was ignored would show as a slanted axis.
        EXPECT_EQ(engine.MouseRotate(100, 100, 120, 90), c.rotates) << c.mask;
        if (c.rotates) {
            Mat inverse(4, 4);
            engine.GetGLMatrix(GL_MODELVIEW_MATRIX, inverse);
            inverse.Invert();
            Mat eye(4, 1);
            eye(c.eyeAxis) = 1;
            Mat expected = inverse * eye;
            SMat axis(expected(1), expected(2), expected(3));
            axis.Normalize();
            // Both vectors have length 1, so a dot product of 1 or -1 means parallel. The sign
            // depends on the direction of the drag and is dropped.
            const double along = std::fabs(engine.GetPendingTransform().axis.direction.Dot(axis));
            EXPECT_NEAR(along, 1.0, 1e-9) << c.mask;
        }
        DestroyWindow(hwnd);
    }
}


// A turn about an axis of no usable length would scale the modelview towards zero for good; a
// step that comes to one (through the drag or from the caller) changes nothing and reports
// nothing.
TEST_F(EngineMouse, ARotationWithoutAUsableAxisChangesNothing)
{
    constexpr double kQuarterTurn = 1.5707963267948966;
    const double nan = std::nan("");
    struct Case {
        const char* name;
        double angle;
        SMat axis;
    };
    // The 5e-11 row is not zero, so a plain test against zero would let it through; it must fall
    // below a tolerance. The last row has a good axis and shows that the angle is checked too.
    const Case cases[] = {
        {"zero axis", kQuarterTurn, SMat(0, 0, 0)},
        {"axis below the tolerance", kQuarterTurn, SMat(0, 5e-11, 0)},
        {"NaN axis", kQuarterTurn, SMat(nan, 0, 1)},
        {"infinite axis", kQuarterTurn, SMat(0, HUGE_VAL, 1)},
        {"NaN angle", nan, SMat(0, 0, 1)},
    };
    BoxModel model(0, 1, 0, 1, 0, 1);
    Attach(model, 200, 200);
    const auto start = Modelview();
    // Both modes are run because a bad step would show differently: as a changed modelview in one,
    // as a message in the other.
    for (int mode : {CGLViewEngine::kInteractionSelect, CGLViewEngine::kInteractionReport}) {
        m_engine.DrawParams().m_nInteractionMode = mode;
        for (const Case& c : cases) {
            // Made current anew for each row, because the row before ended with no current
            // context.
            ASSERT_TRUE(m_engine.MakeCurrent(true));
            SMat axis(c.axis);
            m_engine.RotateAbout(c.angle, axis);
            // Exact equality, as nothing may have been multiplied in. A NaN entry is unequal even
            // to itself and would fail here too.
            EXPECT_EQ(Modelview(), start) << c.name << " " << mode;
            EXPECT_EQ(CountReceived(WM_GLVIEW_PENDINGTRANSFORM), 0) << c.name << " " << mode;
            EXPECT_EQ(wglGetCurrentContext(), nullptr) << "the context is released all the same";
        }
    }
}

// The constrained axis is the view's x or y axis taken into model space by the inverse
// modelview. A modelview that magnifies by 1e12 shrinks it to 1e-12, below any usable length.
TEST_F(EngineMouse, AConstrainedDragWhoseModelAxisVanishesDoesNotTurn)
{
    constexpr double kMagnification = 1e12;
    for (UINT constraint : {CGLViewEngine::kOpRotateAboutX, CGLViewEngine::kOpRotateAboutY}) {
        for (int mode : {CGLViewEngine::kInteractionSelect, CGLViewEngine::kInteractionReport}) {
            BoxModel model(0, 1, 0, 1, 0, 1);
            CGLViewEngine engine;
            HWND hwnd = MakeWindow(200, 200);
            ASSERT_NE(engine.AttachWindow(3, hwnd, &model), nullptr);
            engine.DrawParams().m_nInteractionMode = mode;
            engine.SetMouseOpMask(constraint | CGLViewEngine::kOpRotate);
            ASSERT_TRUE(engine.MakeCurrent(true));
            glMatrixMode(GL_MODELVIEW);
            // Multiplied onto the modelview the engine has set up, so its directions stay the same
            // and just the length of the axis taken back changes.
            glScaled(kMagnification, kMagnification, kMagnification);
            std::array<double, 16> before{};
            glGetDoublev(GL_MODELVIEW_MATRIX, before.data());
            engine.MakeCurrent(false);
            // Drops what arrived during set-up and in earlier passes, so the count of 0 below
            // speaks for this drag alone.
            Received().clear();

            EXPECT_FALSE(engine.MouseRotate(100, 100, 120, 90)) << constraint << " " << mode;
            ASSERT_TRUE(engine.MakeCurrent(true));
            std::array<double, 16> after{};
            glGetDoublev(GL_MODELVIEW_MATRIX, after.data());
            engine.MakeCurrent(false);
            EXPECT_EQ(after, before) << constraint << " " << mode;
            EXPECT_EQ(CountReceived(WM_GLVIEW_PENDINGTRANSFORM), 0) << constraint << " " << mode;
            DestroyWindow(hwnd);
        }
    }
}

}  // namespace
}  // namespace engine_test
