/*
 * Attaches a CGLViewEngine to test windows and checks the pixels it presents, the view volume it
 * keeps and how it takes and gives up a window. A test usually attaches a model through the
 * fixture, which creates the context and makes the first fit, then resizes or sends messages and
 * reads pixels, ranges or matrices. GL state can be queried only while a context is current, so
 * such queries sit between two MakeCurrent calls. Small draw clients, a hook and a model that can
 * throw record what the engine calls.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "CMsgHook.h"
#include "CWaitCursor.h"
#include "EngineTestSupport.h"
#include "EngineMessages.h"
#include "NumericConstants.h"

namespace engine_test {
namespace {

// The background must match exactly, while the colours below get ranges. The four tests exclude
// one another: a green of 255 fails the other three, so background never counts as an axis. Alpha
// is ignored.
bool IsBackground(const Rgba& p) { return p[0] == 204 && p[1] == 255 && p[2] == 204; }
bool IsRed(const Rgba& p) { return p[0] > 200 && p[1] < 80 && p[2] < 80; }
bool IsAxisGreen(const Rgba& p) { return p[0] < 80 && p[1] > 90 && p[1] < 170 && p[2] < 80; }
bool IsBlue(const Rgba& p) { return p[0] < 80 && p[1] < 80 && p[2] > 200; }

// Visits every pixel, so a result of width times height means that nothing else was painted: 4096
// for a 64 by 64 window.
int Count(const DrawableImage& image, bool (*test)(const Rgba&))
{
    int n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) n += test(image.Pixel(x, y)) ? 1 : 0;
    return n;
}

using EngineRender = EngineTest;

TEST_F(EngineRender, PaintShowsTheBackgroundAroundTheGlobalAxes)
{
    BoxModel model(0, 1, 0, 1, 0, 1);
    Attach(model, 200, 100);
    Repaint();
    const DrawableImage image = Presented();
    ASSERT_EQ(image.width, 200);
    ASSERT_EQ(image.height, 100);
    for (auto [x, y] : {std::pair{0, 0}, {199, 0}, {0, 99}, {199, 99}})
        EXPECT_TRUE(IsBackground(image.Pixel(x, y))) << "corner " << x << "," << y;
    EXPECT_GT(Count(image, IsRed), 5) << "x axis";
    EXPECT_GT(Count(image, IsAxisGreen), 5) << "y axis";
    EXPECT_GT(Count(image, IsBlue), 0) << "z axis";
    // A finished paint must leave no context current, or later GL calls would still land in this
    // window.
    EXPECT_FALSE(CGLViewEngine::IsBusy());
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
}

TEST_F(EngineRender, WithoutGlobalAxesOnlyTheBackgroundIsPainted)
{
    BoxModel model(0, 1, 0, 1, 0, 1);
    model.ShowGlobalAxes(false);
    Attach(model, 64, 64);
    Repaint();
    const DrawableImage image = Presented();
    EXPECT_EQ(Count(image, IsBackground), 64 * 64);
}

// A margin of 15 percent on each side gives spans of 2.6 and 5.2, and z reaches five times the
// largest coordinate, 5 * 4.6 = 23. The window is twice as wide as high, so x needs a span of
// 10.4, which is 5.2 on either side of its centre 1.0.
TEST_F(EngineRender, TheVolumeFitsTheModelWithItsMarginThenTheWindowAspect)
{
    BoxModel model(0, 2, 0, 4, 0, 1);
    Attach(model, 400, 200);
    double r[6];
    ViewRanges(r);
    // Model fit: x -0.3 .. 2.3, y -0.6 .. 4.6, z -23 .. 23; the 2:1 window then widens x about 1.0.
    const double expected[6] = {1.0 - 5.2, 1.0 + 5.2, -0.6, 4.6, -23.0, 23.0};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(r[i], expected[i], 1e-9) << i;
}

TEST_F(EngineRender, ProjectionIsTheOrthographicBoxOfTheVolume)
{
    BoxModel model(0, 2, 0, 4, 0, 1);
    Attach(model, 400, 200);
    double r[6];
    ViewRanges(r);
    ASSERT_TRUE(m_engine.MakeCurrent(true));
    GLdouble p[16];
    glGetDoublev(GL_PROJECTION_MATRIX, p);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    m_engine.MakeCurrent(false);
    // OpenGL keeps its matrices in single precision.
    constexpr double kFloatTolerance = 1e-7;
    // Near and far are distances along the negative z axis, so the z limits swap places and change
    // sign. With x from -4.2 to 6.2, p[0] is 2 / 10.4 and p[12] is -2 / 10.4.
    const double nearZ = -r[5], farZ = -r[4];
    EXPECT_NEAR(p[0], 2.0 / (r[1] - r[0]), kFloatTolerance);
    EXPECT_NEAR(p[5], 2.0 / (r[3] - r[2]), kFloatTolerance);
    EXPECT_NEAR(p[10], -2.0 / (farZ - nearZ), kFloatTolerance);
    EXPECT_NEAR(p[12], -(r[1] + r[0]) / (r[1] - r[0]), kFloatTolerance);
    EXPECT_NEAR(p[13], -(r[3] + r[2]) / (r[3] - r[2]), kFloatTolerance);
    EXPECT_NEAR(p[14], -(farZ + nearZ) / (farZ - nearZ), kFloatTolerance);
    EXPECT_EQ(viewport[2], 400);
    EXPECT_EQ(viewport[3], 200);
}

TEST_F(EngineRender, ResizeKeepsTheVolumeAtTheWindowAspect)
{
    BoxModel model(0, 2, 0, 4, 0, 1);
    Attach(model, 400, 200);
    const std::pair<int, int> sizes[] = {{200, 400}, {300, 300}, {640, 160}, {100, 500}};
    // The ratios run from 0.2 at 100 by 500 to 4 at 640 by 160, so either axis has to be widened
    // in turn. The aspect fit concerns x and y alone, hence z keeps its first limits.
    for (auto [w, h] : sizes) {
        MoveWindow(m_hwnd, 0, 0, w, h, TRUE);
        double r[6];
        ViewRanges(r);
        EXPECT_NEAR((r[1] - r[0]) / (r[3] - r[2]), static_cast<double>(w) / h, 1e-9) << w << "x" << h;
        EXPECT_EQ(m_engine.GetWidth(), w);
        EXPECT_EQ(m_engine.GetHeight(), h);
        EXPECT_NEAR(r[4], -23.0, 1e-9);
        EXPECT_NEAR(r[5], 23.0, 1e-9);
    }
}

TEST_F(EngineRender, AnEmptyClientAreaLeavesTheFitIntact)
{
    BoxModel model(0, 2, 0, 4, 0, 1);
    Attach(model, 400, 200);
    double before[6];
    ViewRanges(before);
    // A side of zero gives no aspect ratio to fit, so the ranges must stay untouched and are
    // compared exactly. The engine still records the empty size.
    for (auto [w, h] : {std::pair{400, 0}, {0, 200}, {0, 0}}) {
        MoveWindow(m_hwnd, 0, 0, w, h, TRUE);
        EXPECT_EQ(m_engine.GetWidth(), w);
        EXPECT_EQ(m_engine.GetHeight(), h);
        double r[6];
        ViewRanges(r);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(r[i], before[i]) << w << "x" << h << " value " << i;
        // The 7 shows that a refused conversion leaves its output as it was.
        double x = 7, y = 7;
        EXPECT_FALSE(m_engine.ScreenToWorld(POINT{1, 1}, &x, &y));
        EXPECT_EQ(x, 7);
        Repaint();
    }
    MoveWindow(m_hwnd, 0, 0, 400, 200, TRUE);
    double r[6];
    ViewRanges(r);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(r[i], before[i], 1e-9);
    EXPECT_FALSE(m_engine.IsProjectionDirty());
}

// Where the picture shows red: its bounding box and its pixel count.
struct Drawn {
    int left = 0, top = 0, right = -1, bottom = -1;
    int count = 0;
    bool operator==(const Drawn&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Drawn& d)
{
    return out << "(" << d.left << "," << d.top << ")-(" << d.right << "," << d.bottom << ") " << d.count << " px";
}

// Starts with an inside-out box, so the first red pixel sets all four sides. Without red the box
// stays inside out with a count of 0, and two such pictures of one size compare equal; callers
// have to check the count.
Drawn RedPart(const DrawableImage& image)
{
    Drawn d{image.width, image.height, -1, -1, 0};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            if (!IsRed(image.Pixel(x, y))) continue;
            d = {std::min(d.left, x), std::min(d.top, y), std::max(d.right, x), std::max(d.bottom, y), d.count + 1};
        }
    return d;
}

// A flat red square over the model's box, unlit: a picture that only the view's projection
// sizes and places (the global axes take their length from the view volume as well).
class RedSquare : public IDrawClient {
public:
    RedSquare(double lo, double hi) : m_lo(lo), m_hi(hi) {}
    void Draw(CRenderDC*, CDrawParams*) override
    {
        // The enable bits and the colour are restored for whatever is drawn next. Lighting could
        // shade the red out of IsRed's range, and culling could drop the square when its back
        // faces the viewer.
        glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
        glDisable(GL_LIGHTING);
        glDisable(GL_CULL_FACE);
        glColor3f(1.0f, 0.0f, 0.0f);
        glRectd(m_lo, m_lo, m_hi, m_hi);
        glPopAttrib();
    }

private:
    double m_lo;
    double m_hi;
};

// Wider and back, taller and back.
void ResizeCycle(HWND hwnd)
{
    // Ends at 400 by 200, the size the test attaches with, so the pictures can be compared pixel
    // for pixel.
    for (auto [w, h] : {std::pair{700, 200}, {400, 200}, {400, 500}, {400, 200}}) MoveWindow(hwnd, 0, 0, w, h, TRUE);
}

TEST_F(EngineRender, AResizeCycleLeavesThePictureAsItWas)
{
    struct Case {
        const char* what;
        std::function<void(CGLViewEngine&, HWND)> change;
        // A viewing volume that a script sets is shown as set, out of the window's aspect
        // until the next resize fits it.
        bool fittedByAResize;
    };
    const Case cases[] = {
        {"the model's own volume", [](CGLViewEngine&, HWND) {}, false},
        {"after a right drag zoom",
         [](CGLViewEngine&, HWND hwnd) {
             SendMessage(hwnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(320, 100));
             SendMessage(hwnd, WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(260, 100));
             SendMessage(hwnd, WM_RBUTTONUP, 0, MAKELPARAM(260, 100));
         },
         false},
        {"after a shift drag pan",
         [](CGLViewEngine&, HWND hwnd) {
             SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(200, 100));
             SendMessage(hwnd, WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, MAKELPARAM(230, 80));
             SendMessage(hwnd, WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(230, 80));
         },
         false},
        {"after a script's zooms and move",
         [](CGLViewEngine& engine, HWND) {
             engine.GetLook()->Zoom(1.5);
             engine.GetLook()->ZoomEx(0.8, 0.5, 0.5, 0.0);
             engine.GetLook()->Translate(0.3, -0.2, 0.0);
         },
         false},
        {"after a script's viewing volume",
         [](CGLViewEngine& engine, HWND) { engine.GetLook()->SetViewingVolume(1, -1.0, 4.0); }, true},
    };
    for (const Case& c : cases) {
        BoxModel model(0, 2, 0, 2, 0, 2);
        model.ShowGlobalAxes(false);
        RedSquare square(0.0, 2.0);
        m_engine.AddDrawClient(&square);
        Attach(model, 400, 200, 1);
        c.change(m_engine, m_hwnd);
        if (c.fittedByAResize) ResizeCycle(m_hwnd);
        Repaint();
        const Drawn before = RedPart(Presented());
        // In the unchanged case the square fills 2 of 2.6 units in 200 pixels, about 154 pixels a
        // side. The floor of 1000 keeps two pictures without red from passing as equal.
        ASSERT_GT(before.count, 1000) << c.what;
        // Three rounds let a small loss in each resize add up to a visible change.
        for (int round = 0; round < 3; ++round) ResizeCycle(m_hwnd);
        Repaint();
        EXPECT_EQ(RedPart(Presented()), before) << c.what;
        // Destroying the window makes the engine release it before the next case attaches. The
        // square lives for one round only, so its pointer has to leave the client list before the
        // round ends.
        DestroyWindow(m_hwnd);
        m_engine.GetDrawClients()->RemoveClient(&square);
    }
}

// In a square window both spans must end equal. The 10 units of x become 13 with their margins,
// and y is widened to 13 about its own centre 0.25, giving -6.25 .. 6.75.
TEST_F(EngineRender, AFlatModelIsBalancedBeforeTheAspectFit)
{
    BoxModel model(0, 10, 0, 0.5, 0, 1);
    Attach(model, 300, 300);
    double r[6];
    ViewRanges(r);
    EXPECT_NEAR(r[1] - r[0], 13.0, 1e-9);
    EXPECT_NEAR(r[3] - r[2], 13.0, 1e-9);
    EXPECT_NEAR((r[2] + r[3]) * 0.5, 0.25, 1e-9);
}

// An empty box has no size to scale, so only finite limits in rising order are asked for; a zero
// span would make the projection divide by zero.
TEST_F(EngineRender, AnEmptyModelShowsACubeOrTheFallbackBox)
{
    BoxModel model(0, 0, 0, 0, 0, 0);
    model.box.SetEmpty();
    Attach(model, 200, 200);
    double r[6];
    ViewRanges(r);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_TRUE(std::isfinite(r[2 * axis]) && std::isfinite(r[2 * axis + 1]));
        EXPECT_GT(r[2 * axis + 1], r[2 * axis]) << axis;
    }
}

TEST_F(EngineRender, ANegativeOrientationMirrorsXAndAResizeKeepsIt)
{
    BoxModel model(0, 1, 0, 1, 0, 1);
    model.SetOrientationSign(-1);
    Attach(model, 200, 200, 1);  // no tilt: the modelview is the mirror alone
    // Index 0 scales x and index 5 scales y, so only x is mirrored. The check after the resize
    // shows that refitting the volume leaves this sign alone.
    EXPECT_EQ(Modelview()[0], -1.0);
    EXPECT_EQ(Modelview()[5], 1.0);
    MoveWindow(m_hwnd, 0, 0, 300, 200, TRUE);
    EXPECT_EQ(Modelview()[0], -1.0);
}

TEST_F(EngineRender, RenderType3TiltsTheView)
{
    BoxModel model(0, 1, 0, 1, 0, 1);
    Attach(model, 200, 200, 3);
    const auto m = Modelview();
    // Matrices are column-major: index 8 is row 0 of column 2, and index 6 is row 2 of column 1.
    // The expected values are about -0.174 and 0.174, and turning in the other order would scale
    // both by cos(10).
    const double tilt = 10.0 * num::kDegToRad;
    // Rotation about x by +10 degrees, then about y by -10 degrees: the z row starts sin(10).
    EXPECT_NEAR(m[8], -std::sin(tilt), 1e-6);
    EXPECT_NEAR(m[6], std::sin(tilt), 1e-6);
}

// This separate engine never gets InitGL, so Paint has only the window's DC to draw on.
TEST_F(EngineRender, PaintingBeforeInitDrawsOnlyWithGdi)
{
    HWND hwnd = MakeWindow(32, 32);
    CGLViewEngine engine;
    CWnd wnd;
    wnd.Attach(hwnd);
    engine.Paint(wnd.GetDC());
    DrawableImage image;
    GetPresentedImage(GetDC(hwnd), &image);
    ASSERT_EQ(image.width * image.height, 32 * 32);  // the placeholder, drawn by GDI
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_FALSE(engine.IsInitialised());
    wnd.Detach();
    DestroyWindow(hwnd);
}

TEST_F(EngineRender, AFailedMakeCurrentAbortsThePass)
{
    BoxModel model(0, 1, 0, 1, 0, 1);
    Attach(model, 64, 64);
    Repaint();
    const DrawableImage before = Presented();
    ASSERT_GT(before.width, 0);
    // If the pass went on and swapped buffers, the window would turn red, so an unchanged picture
    // shows that it stopped.
    m_engine.GetBackgroundColor().Set(CGLColor(1.0f, 0.0f, 0.0f));
    ASSERT_TRUE(wglDeleteContext(m_engine.GetGLRC()));  // the context dies behind the engine

    // Another context current must not be drawn into either.
    HDC other = CreateOffscreenDC(8, 8);
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof(pfd);
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.cColorBits = 24;
    pfd.cDepthBits = 32;
    SetPixelFormat(other, ChoosePixelFormat(other, &pfd), &pfd);
    HGLRC otherRC = wglCreateContext(other);
    // Clears another context's surface to blue. An engine that ignored the failure would clear
    // this surface to red, and its blue would fall from 255 to 0.
    ASSERT_TRUE(wglMakeCurrent(other, otherRC));
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    CDC* dc = m_engine.GetWindow()->GetDC();
    m_engine.Paint(dc);
    EXPECT_FALSE(CGLViewEngine::IsBusy());
    const DrawableImage after = Presented();
    EXPECT_EQ(after.rgba, before.rgba) << "no buffer swap after the failure";
    GLubyte pixel[4] = {};
    // A failed switch may leave no context current, and then there is nothing to read the pixel
    // through.
    if (wglGetCurrentContext() == otherRC) {
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        EXPECT_EQ(pixel[2], 255) << "the other context was not cleared";
    }
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(otherRC);
    DeleteDC(other);
}

// Attaching again must replace the context, not add one. The old handle has to be dead, which
// wglMakeCurrent shows by refusing it.
TEST_F(EngineRender, ASecondInitReleasesTheFirstContext)
{
    BoxModel model(0, 1, 0, 1, 0, 1);
    Attach(model, 64, 64);
    const HGLRC first = m_engine.GetGLRC();
    const HGLRC second = m_engine.AttachWindow(3, m_hwnd, &model);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_FALSE(wglMakeCurrent(GetDC(m_hwnd), first));
    EXPECT_TRUE(m_engine.IsHooked());
}

TEST_F(EngineRender, AttachWindowRefusesDeadHandlesAndUsesAPermanentWindowObject)
{
    BoxModel model(0, 1, 0, 1, 0, 1);
    EXPECT_EQ(m_engine.AttachWindow(3, nullptr, &model), nullptr);
    HWND dead = MakeWindow(10, 10);
    DestroyWindow(dead);
    EXPECT_EQ(m_engine.AttachWindow(3, dead, &model), nullptr);

    m_hwnd = MakeWindow(64, 64);
    // When a CWnd is already bound to the handle, the engine must use that object and leave it
    // bound on release.
    CWnd permanent;
    ASSERT_TRUE(permanent.Attach(m_hwnd));
    ASSERT_NE(m_engine.AttachWindow(3, m_hwnd, &model), nullptr);
    EXPECT_EQ(m_engine.GetWindow(), &permanent);
    m_engine.ReleaseGL();
    EXPECT_EQ(CWnd::FromHandlePermanent(m_hwnd), &permanent) << "a window object the engine did not make stays";
    permanent.Detach();
}

// The test binds no CWnd itself, so the permanent one found here is the engine's own and must go
// with the release.
TEST_F(EngineRender, ReleaseFreesTheWindowObjectTheEngineMade)
{
    BoxModel model(0, 1, 0, 1, 0, 1);
    Attach(model, 64, 64);
    EXPECT_EQ(CWnd::FromHandlePermanent(m_hwnd), m_engine.GetWindow());
    m_engine.ReleaseGL();
    EXPECT_EQ(CWnd::FromHandlePermanent(m_hwnd), nullptr);
    EXPECT_FALSE(m_engine.IsHooked());
    EXPECT_FALSE(m_engine.IsInitialised());
    EXPECT_EQ(m_engine.GetGLRC(), nullptr);
}

// A hook that was on the window before the engine.
class DestroyWitness : public CMsgHook {
public:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_DESTROY) ++destroys;
        return CMsgHook::WindowProc(msg, wParam, lParam);
    }
    int destroys = 0;
};

TEST_F(EngineRender, DestroyReleasesTheContextAndIsPassedOn)
{
    BoxModel model(0, 1, 0, 1, 0, 1);
    m_hwnd = MakeWindow(64, 64);
    CWnd wnd;
    wnd.Attach(m_hwnd);
    // The older hook goes on first, which puts the engine's in front of it. The engine unhooks
    // itself while WM_DESTROY is being handled, yet must pass it on: one count in the witness and
    // one in the window show it neither lost nor repeated.
    DestroyWitness older;
    ASSERT_TRUE(older.HookWindow(&wnd));
    ASSERT_NE(m_engine.InitGL(nullptr, 3, &wnd, &model), nullptr);
    Received().clear();
    DestroyWindow(m_hwnd);
    EXPECT_EQ(older.destroys, 1);
    EXPECT_EQ(CountReceived(WM_DESTROY), 1);
    EXPECT_FALSE(m_engine.IsInitialised());
    EXPECT_EQ(m_engine.GetGLRC(), nullptr);
    EXPECT_FALSE(m_engine.IsHooked());
}

TEST_F(EngineRender, ANewModelMessageRefitsTheVolume)
{
    BoxModel model(0, 1, 0, 1, 0, 1);
    Attach(model, 200, 200);
    const double bigger[6] = {0, 10, 0, 10, 0, 10};
    // The message asks for the refit. Margins of 1.5 on each side of 0 .. 10 give a span of 13 and
    // a largest coordinate of 11.5.
    model.box.SetRanges(bigger);
    SendMessage(m_hwnd, WM_GLVIEW_NEWMODEL, 0, 0);
    double r[6];
    ViewRanges(r);
    EXPECT_NEAR(r[1] - r[0], 13.0, 1e-9);
    EXPECT_NEAR(r[5], 5.0 * 11.5, 1e-9);  // five times the largest coordinate after the margin
    EXPECT_EQ(CountReceived(WM_GLVIEW_NEWMODEL), 1) << "passed on to the window";
}

// An extra drawable that records its passes.
class CountingClient : public IDrawClient {
public:
    void Draw(CRenderDC* dc, CDrawParams* params) override
    {
        ++passes;
        lastDC = dc;
        lastParams = params;
    }
    int passes = 0;
    CRenderDC* lastDC = nullptr;
    CDrawParams* lastParams = nullptr;
};

TEST_F(EngineRender, ExtraDrawablesArePaintedAfterTheModel)
{
    BoxModel model(0, 1, 0, 1, 0, 1);
    Attach(model, 64, 64);
    // The clients join after the attach, so their counts start with the first Repaint.
    CountingClient a, b;
    m_engine.AddDrawClient(&a);
    m_engine.AddDrawClient(&b);
    Repaint();
    EXPECT_EQ(a.passes, 1);
    EXPECT_EQ(b.passes, 1);
    EXPECT_EQ(a.lastDC, &m_engine.GetRenderDC());
    EXPECT_EQ(m_engine.GetDrawClients()->RemoveClient(&a), 1);
    Repaint();
    EXPECT_EQ(a.passes, 1);
    EXPECT_EQ(b.passes, 2);
}

}  // namespace
}  // namespace engine_test

namespace engine_test {
namespace {

// A model whose rebuild notes whether the busy cursor shows meanwhile.
class WatchedModel : public BoxModel {
public:
    WatchedModel() : BoxModel(0, 1, 0, 1, 0, 1) {}
    void Update(bool) override
    {
        busyDuringUpdate.push_back(win::IsWaitCursorShown());
        if (fails) throw std::runtime_error("meshing failed");
    }
    std::vector<bool> busyDuringUpdate;
    bool fails = false;
};

TEST_F(EngineRender, AModelUpdatedMessageMeshesUnderTheBusyCursor)
{
    WatchedModel model;
    Attach(model, 100, 100);
    Mouse(WM_GLVIEW_MODELUPDATED, 0, 0, 0);
    EXPECT_EQ(model.busyDuringUpdate, std::vector<bool>{true});
    EXPECT_FALSE(win::IsWaitCursorShown());
    // Update throws from here on. The direct call lets the exception reach EXPECT_THROW without
    // crossing a window procedure, and the cursor has to be restored while the stack unwinds.
    model.fails = true;
    EXPECT_THROW(m_engine.OnModelUpdated(0, 0), std::runtime_error);
    EXPECT_FALSE(win::IsWaitCursorShown()) << "back after a failure too";
}

}  // namespace
}  // namespace engine_test
