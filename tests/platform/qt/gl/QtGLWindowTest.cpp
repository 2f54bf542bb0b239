// The Qt back end on a real display: each window of the table is a native GL window that code
// in the engine's style draws into through the Win32 GL calls, and Qt's input arrives as the
// window messages, numbered and packed as on the platform.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QImage>
#include <QOpenGLContext>
#include <QPixmap>
#include <QScreen>
#include <QWheelEvent>
#include <QWindow>

#include "CDC.h"
#include "CFont.h"
#include "GLTestDisplay.h"
#include "QtWindowBackend.h"
#include "ServerWindow.h"
#include "VirtualKeys.h"
#include "WinFont.h"
#include "WinGdi.h"
#include "Wgl.h"

namespace {

struct Recorded {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

std::vector<Recorded>& Log()
{
    static std::vector<Recorded> log;
    return log;
}

// What the window does on WM_PAINT, engine-style: draw and swap inside BeginPaint/EndPaint.
std::function<void(HWND, HDC)>& Painter()
{
    static std::function<void(HWND, HDC)> painter;
    return painter;
}

LRESULT RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Log().push_back({hwnd, msg, wParam, lParam});
    if (msg == WM_PAINT && Painter()) {
        PAINTSTRUCT ps{};
        HDC dc = BeginPaint(hwnd, &ps);
        Painter()(hwnd, dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

constexpr const char* kClass = "QtGLTestWindow";
constexpr const char* kDoubleClickClass = "QtGLTestDoubleClicks";
constexpr int kWidth = 64;
constexpr int kHeight = 48;

void RegisterClassesOnce()
{
    static const bool registered = [] {
        for (const char* name : {kClass, kDoubleClickClass}) {
            WNDCLASS wc{};
            wc.style = CS_OWNDC | (name == kDoubleClickClass ? CS_DBLCLKS : 0u);
            wc.lpfnWndProc = RecordingProc;
            wc.lpszClassName = name;
            RegisterClass(&wc);
        }
        return true;
    }();
    (void)registered;
}

class QtGLWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const std::string reason = StartQtOnDisplay(); !reason.empty())
            GTEST_SKIP() << reason;
        RegisterClassesOnce();
        Log().clear();
        Painter() = nullptr;
    }
    void TearDown() override
    {
        Painter() = nullptr;
        if (hglrc != nullptr) {
            wglMakeCurrent(nullptr, nullptr);
            wglDeleteContext(hglrc);
        }
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
        QCoreApplication::processEvents();
    }

    void Open(const char* cls = kClass)
    {
        hwnd = CreateWindow(cls, "GL", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr,
                            nullptr, nullptr);
        ASSERT_NE(hwnd, nullptr);
        native = TheQtWindowBackend().NativeWindow(hwnd);
        ASSERT_NE(native, nullptr);
        ASSERT_TRUE(WaitFor([&] { return native->isExposed(); })) << "the window was never exposed";
    }

    void MakeContext()
    {
        HDC dc = GetDC(hwnd);
        PIXELFORMATDESCRIPTOR pfd{};
        pfd.nSize = sizeof pfd;
        pfd.nVersion = 1;
        pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        pfd.iPixelType = PFD_TYPE_RGBA;
        pfd.cColorBits = 24;
        pfd.cDepthBits = 16;
        const int format = ChoosePixelFormat(dc, &pfd);
        ASSERT_NE(format, 0);
        ASSERT_TRUE(SetPixelFormat(dc, format, &pfd));
        hglrc = wglCreateContext(dc);
        ASSERT_NE(hglrc, nullptr);
    }

    std::vector<Recorded> Messages(UINT msg) const
    {
        std::vector<Recorded> out;
        for (const Recorded& r : Log())
            if (r.hwnd == hwnd && r.msg == msg)
                out.push_back(r);
        return out;
    }

    HWND hwnd = nullptr;
    QWindow* native = nullptr;
    HGLRC hglrc = nullptr;
};

// Blue background, the left half of the window red, as immediate-mode engine code draws it.
void DrawHalves(int width, int height)
{
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(1.0f, 0.0f, 0.0f);
    glBegin(GL_QUADS);
    glVertex2i(0, 0);
    glVertex2i(width / 2, 0);
    glVertex2i(width / 2, height);
    glVertex2i(0, height);
    glEnd();
}

std::array<BYTE, 4> Pixel(HDC dc, int x, int y)
{
    DrawableImage image;
    EXPECT_TRUE(GetPresentedImage(dc, &image));
    return image.Pixel(x, y);
}

constexpr std::array<BYTE, 4> kRed = {255, 0, 0, 255};
constexpr std::array<BYTE, 4> kBlue = {0, 0, 255, 255};
constexpr std::array<BYTE, 4> kGreen = {0, 255, 0, 255};

TEST_F(QtGLWindowTest, EngineStyleCodeDrawsIntoTheNativeWindowAndReadsItBack)
{
    Open();
    MakeContext();
    HDC dc = GetDC(hwnd);
    PIXELFORMATDESCRIPTOR described{};
    DescribePixelFormat(dc, GetPixelFormat(dc), sizeof described, &described);
    EXPECT_GE(described.cDepthBits, 16);
    EXPECT_TRUE(described.dwFlags & PFD_DOUBLEBUFFER);

    ASSERT_TRUE(wglMakeCurrent(dc, hglrc));
    ASSERT_NE(QOpenGLContext::currentContext(), nullptr);
    EXPECT_EQ(QOpenGLContext::currentContext()->surface(), native);  // the window itself, not a pbuffer
    DrawHalves(kWidth, kHeight);
    ASSERT_TRUE(SwapBuffers(dc));
    EXPECT_EQ(Pixel(dc, kWidth / 4, kHeight / 2), kRed);
    EXPECT_EQ(Pixel(dc, 3 * kWidth / 4, kHeight / 2), kBlue);
    EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));
    EXPECT_EQ(QOpenGLContext::currentContext(), nullptr);
}

TEST_F(QtGLWindowTest, InvalidatedWindowsPaintFromQtsEventLoop)
{
    Open();
    MakeContext();
    int paints = 0;
    Painter() = [&](HWND h, HDC dc) {
        ++paints;
        ASSERT_TRUE(wglMakeCurrent(dc, hglrc));
        glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        SwapBuffers(dc);
        wglMakeCurrent(nullptr, nullptr);
        (void)h;
    };
    InvalidateRect(hwnd, nullptr, FALSE);
    ASSERT_TRUE(WaitFor([&] { return paints > 0; }));
    EXPECT_EQ(Pixel(GetDC(hwnd), 1, 1), kGreen);
    RECT update{};
    EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE));
}

TEST_F(QtGLWindowTest, MouseButtonsAndMovesArriveWithKeyStateAndClientPosition)
{
    Open();
    struct Case {
        QEvent::Type type;
        Qt::MouseButton button;
        Qt::MouseButtons held;
        Qt::KeyboardModifiers modifiers;
        UINT msg;
        WPARAM keys;
    };
    const Case cases[] = {
        {QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier, WM_LBUTTONDOWN,
         MK_LBUTTON | MK_SHIFT},
        {QEvent::MouseMove, Qt::NoButton, Qt::LeftButton | Qt::RightButton, Qt::ControlModifier, WM_MOUSEMOVE,
         MK_LBUTTON | MK_RBUTTON | MK_CONTROL},
        {QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, Qt::NoModifier, WM_LBUTTONUP, 0},
        {QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, Qt::NoModifier, WM_RBUTTONDOWN, MK_RBUTTON},
        {QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, Qt::NoModifier, WM_RBUTTONUP, 0},
        {QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, Qt::NoModifier, WM_MBUTTONDOWN, MK_MBUTTON},
        {QEvent::MouseButtonRelease, Qt::MiddleButton, Qt::NoButton, Qt::NoModifier, WM_MBUTTONUP, 0},
        // Without CS_DBLCLKS the second press of a double click is a plain press.
        {QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, WM_LBUTTONDOWN, MK_LBUTTON},
    };
    for (const Case& c : cases) {
        Log().clear();
        QMouseEvent event(c.type, QPointF(10, 20), native->mapToGlobal(QPointF(10, 20)), c.button, c.held,
                          c.modifiers);
        QCoreApplication::sendEvent(native, &event);
        const auto got = Messages(c.msg);
        ASSERT_EQ(got.size(), 1u) << c.msg;
        EXPECT_EQ(got[0].wParam, c.keys) << c.msg;
        EXPECT_EQ(got[0].lParam, MAKELPARAM(10, 20)) << c.msg;
    }
}

TEST_F(QtGLWindowTest, DoubleClicksReachClassesThatAskForThem)
{
    Open(kDoubleClickClass);
    QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(3, 4), native->mapToGlobal(QPointF(3, 4)),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(native, &event);
    ASSERT_EQ(Messages(WM_RBUTTONDBLCLK).size(), 1u);
    EXPECT_EQ(Messages(WM_RBUTTONDBLCLK)[0].lParam, MAKELPARAM(3, 4));
}

TEST_F(QtGLWindowTest, WheelTurnsArriveAsSignedDeltasAtScreenPositions)
{
    Open();
    const QPointF global = native->mapToGlobal(QPointF(5, 6));
    for (const int delta : {120, -240}) {
        Log().clear();
        QWheelEvent event(QPointF(5, 6), global, QPoint(), QPoint(0, delta), Qt::NoButton, Qt::ControlModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(native, &event);
        const auto got = Messages(WM_MOUSEWHEEL);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(got[0].wParam), delta);
        EXPECT_EQ(GET_KEYSTATE_WPARAM(got[0].wParam), MK_CONTROL);
        EXPECT_EQ(GET_X_LPARAM(got[0].lParam), static_cast<int>(global.x()));
        EXPECT_EQ(GET_Y_LPARAM(got[0].lParam), static_cast<int>(global.y()));
    }
}

// Qt scales a screen's positions about its top-left corner, which keeps its place in device
// pixels: on a screen beside the first, a wheel position counts from that corner (a run of this
// suite on two screens side by side, of a ratio other than 1).
TEST_F(QtGLWindowTest, WheelPositionsOnAScreenAwayFromTheOriginCountFromItsCorner)
{
    Open();
    const QScreen* beside = nullptr;
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->geometry().topLeft() != QPoint(0, 0))
            beside = screen;
    if (beside == nullptr)
        GTEST_SKIP() << "one screen only";
    const QPoint corner = beside->geometry().topLeft();
    const qreal ratio = beside->devicePixelRatio();
    QWheelEvent event(QPointF(5, 6), QPointF(corner + QPoint(10, 20)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(native, &event);
    const auto got = Messages(WM_MOUSEWHEEL);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(got[0].lParam), corner.x() + qRound(10 * ratio)) << "ratio " << ratio;
    EXPECT_EQ(GET_Y_LPARAM(got[0].lParam), corner.y() + qRound(20 * ratio)) << "ratio " << ratio;
}

TEST_F(QtGLWindowTest, KeysArriveAsVirtualKeysWithTheirCharacters)
{
    Open();
    struct Case {
        QEvent::Type type;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        bool autoRepeat;
        std::vector<std::pair<UINT, WPARAM>> expected;
        LPARAM lParam;
    };
    const LPARAM down = 1;
    const LPARAM repeat = 1 | (1 << 30);
    const LPARAM up = static_cast<LPARAM>(1u | (1u << 30) | (1u << 31));
    const Case cases[] = {
        {QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a", false, {{WM_KEYDOWN, 'A'}, {WM_CHAR, 'a'}}, down},
        {QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a", true, {{WM_KEYDOWN, 'A'}, {WM_CHAR, 'a'}}, repeat},
        {QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a", false, {{WM_KEYUP, 'A'}}, up},
        {QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier, "", false, {{WM_KEYDOWN, VK_F1 + 4}}, down},
        {QEvent::KeyPress, Qt::Key_Left, Qt::ShiftModifier, "", false, {{WM_KEYDOWN, VK_LEFT}}, down},
        {QEvent::KeyPress, Qt::Key_X, Qt::AltModifier, "x", false, {{WM_SYSKEYDOWN, 'X'}}, down},
        {QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, "\x1b", false, {{WM_KEYDOWN, VK_ESCAPE}, {WM_CHAR, 0x1B}},
         down},
    };
    for (const Case& c : cases) {
        Log().clear();
        QKeyEvent event(c.type, c.key, c.modifiers, QString::fromLatin1(c.text), c.autoRepeat);
        QCoreApplication::sendEvent(native, &event);
        std::vector<std::pair<UINT, WPARAM>> got;
        for (const Recorded& r : Log())
            if (r.hwnd == hwnd && r.msg >= WM_KEYDOWN && r.msg <= WM_SYSKEYUP) {
                got.emplace_back(r.msg, r.wParam);
                EXPECT_EQ(r.lParam, c.lParam) << c.key;
            }
        EXPECT_EQ(got, c.expected) << c.key;
    }
}

TEST_F(QtGLWindowTest, SizesFollowEachOtherAndClosingAsksTheWindow)
{
    Open();
    native->resize(80, 60);
    ASSERT_TRUE(WaitFor([&] {
        const auto sizes = Messages(WM_SIZE);
        return !sizes.empty() && sizes.back().lParam == MAKELPARAM(80, 60);
    }));
    SIZE drawable{};
    ASSERT_TRUE(GetDrawableSize(GetDC(hwnd), &drawable));
    EXPECT_EQ(drawable.cx, 80);
    EXPECT_EQ(drawable.cy, 60);

    MoveWindow(hwnd, 0, 0, 90, 70, TRUE);
    EXPECT_TRUE(WaitFor([&] { return native->width() == 90 && native->height() == 70; }));

    native->close();
    EXPECT_EQ(Messages(WM_CLOSE).size(), 1u);
    EXPECT_FALSE(IsWindow(hwnd));  // DefWindowProc destroyed it
    EXPECT_EQ(TheQtWindowBackend().NativeWindow(hwnd), nullptr);
}

TEST_F(QtGLWindowTest, PostedMessagesReachNativeWindowsFromQtsLoop)
{
    Open();
    PostMessage(hwnd, WM_USER + 5, 5, 6);
    ASSERT_TRUE(WaitFor([&] { return !Messages(WM_USER + 5).empty(); }));
    EXPECT_EQ(Messages(WM_USER + 5)[0].wParam, 5u);
    EXPECT_EQ(Messages(WM_USER + 5)[0].lParam, 6);
}

// The window table counts in device pixels, whatever the screen's density (QT_SCALE_FACTOR
// in this suite's further runs): Qt's logical sizes and positions come to the window multiplied
// by the device pixel ratio, and GL code that sizes its viewport from the client rectangle
// covers the whole native surface.
using QtGLWindowDensity = QtGLWindowTest;

int Device(int logical, qreal ratio) { return qRound(logical * ratio); }

TEST_F(QtGLWindowDensity, SizesMousePositionsAndTheDrawnSurfaceAreInDevicePixels)
{
    Open();
    const qreal ratio = native->devicePixelRatio();
    RECT client{};
    ASSERT_TRUE(GetClientRect(hwnd, &client));
    EXPECT_EQ(client.right, kWidth);
    EXPECT_EQ(client.bottom, kHeight);
    // The server takes the size that Qt first rounded from logical pixels, then the program's.
    EXPECT_TRUE(WaitFor([&] { return ServerSizeOf(*native) == QSize(kWidth, kHeight); }))
        << ServerSizeOf(*native).width() << "x" << ServerSizeOf(*native).height();

    native->resize(80, 60);
    const LPARAM resized = MAKELPARAM(Device(80, ratio), Device(60, ratio));
    ASSERT_TRUE(WaitFor([&] {
        const auto sizes = Messages(WM_SIZE);
        return !sizes.empty() && sizes.back().lParam == resized;
    })) << "ratio " << ratio;
    ASSERT_TRUE(GetClientRect(hwnd, &client));
    SIZE drawable{};
    ASSERT_TRUE(GetDrawableSize(GetDC(hwnd), &drawable));
    EXPECT_EQ(drawable.cx, client.right);
    EXPECT_EQ(drawable.cy, client.bottom);

    // A position on whole device pixels at each ratio of the runs, as a real mouse's is.
    Log().clear();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(8, 20), native->mapToGlobal(QPointF(8, 20)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(native, &press);
    ASSERT_EQ(Messages(WM_RBUTTONDOWN).size(), 1u);
    EXPECT_EQ(Messages(WM_RBUTTONDOWN)[0].lParam, MAKELPARAM(Device(8, ratio), Device(20, ratio)));

    // Drawn over the client rectangle, the halves split the window on the screen in the middle.
    MakeContext();
    HDC dc = GetDC(hwnd);
    ASSERT_TRUE(wglMakeCurrent(dc, hglrc));
    DrawHalves(client.right, client.bottom);
    ASSERT_TRUE(SwapBuffers(dc));
    wglMakeCurrent(nullptr, nullptr);
    DrawableImage presented;
    ASSERT_TRUE(GetPresentedImage(dc, &presented));
    EXPECT_EQ(presented.width, client.right);
    EXPECT_EQ(presented.height, client.bottom);
    EXPECT_EQ(presented.Pixel(client.right / 4, client.bottom / 2), kRed);
    EXPECT_EQ(presented.Pixel(3 * client.right / 4, client.bottom / 2), kBlue);
    const QImage shown = native->screen()->grabWindow(native->winId()).toImage();
    ASSERT_EQ(shown.width(), client.right);
    ASSERT_EQ(shown.height(), client.bottom);
    const auto rgb = [&](int x, int y) { return shown.pixel(x, y) & 0xFFFFFFu; };
    EXPECT_EQ(rgb(client.right / 4, client.bottom / 2), 0xFF0000u);
    EXPECT_EQ(rgb(3 * client.right / 4, client.bottom / 4), 0x0000FFu);
    EXPECT_EQ(rgb(client.right / 4, client.bottom / 8), 0xFF0000u);
}

QSize SizeOf(const RECT& r) { return {r.right - r.left, r.bottom - r.top}; }

// At a ratio where a native size may have no logical size of its own (odd sizes at 2, some at
// 1.25 and 1.5), whoever sizes the window, the window manager or the program, the window hears
// of the surface's own size and draws all of it: the client rectangle, WM_SIZE, the viewport set
// from them and the picture read back all match the surface, to its last row and column.
TEST_F(QtGLWindowDensity, ClientSizeViewportAndPictureFollowTheNativeSurface)
{
    Open();
    MakeContext();
    struct Case {
        bool byProgram;  // MoveWindow, else the window manager
        QSize size;
    };
    // In order: a program's size after one that rounds to the same logical size too.
    const Case cases[] = {
        {false, {802, 601}}, {false, {801, 601}}, {false, {805, 600}}, {false, {800, 600}},
        {true, {802, 601}},  {true, {803, 601}},  {true, {800, 600}},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.byProgram ? "MoveWindow " : "native ") + std::to_string(c.size.width()) +
                                  "x" + std::to_string(c.size.height()) + " at ratio " +
                                  QString::number(native->devicePixelRatio()).toStdString();
        if (c.byProgram)
            MoveWindow(hwnd, 0, 0, c.size.width(), c.size.height(), TRUE);
        else
            ResizeOnTheServer(*native, c.size);
        RECT client{};
        const auto lastSize = [&] {
            const auto sizes = Messages(WM_SIZE);
            return sizes.empty() ? QSize() : QSize(LOWORD(sizes.back().lParam), HIWORD(sizes.back().lParam));
        };
        WaitFor([&] {
            GetClientRect(hwnd, &client);
            return ServerSizeOf(*native) == c.size && SizeOf(client) == c.size && lastSize() == c.size;
        });
        ASSERT_EQ(ServerSizeOf(*native), c.size) << label;
        ASSERT_TRUE(GetClientRect(hwnd, &client));
        EXPECT_EQ(SizeOf(client), c.size) << label;
        EXPECT_EQ(lastSize(), c.size) << label;

        HDC dc = GetDC(hwnd);
        ASSERT_TRUE(wglMakeCurrent(dc, hglrc));
        DrawHalves(client.right, client.bottom);
        ASSERT_TRUE(SwapBuffers(dc));
        wglMakeCurrent(nullptr, nullptr);
        DrawableImage picture;
        ASSERT_TRUE(GetPresentedImage(dc, &picture));
        ASSERT_EQ(QSize(picture.width, picture.height), c.size) << label;
        const QImage shown = native->screen()->grabWindow(native->winId()).toImage();
        ASSERT_EQ(shown.size(), c.size) << label;
        const int right = c.size.width() - 1;
        const int bottom = c.size.height() - 1;
        for (const QPoint corner : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)}) {
            const bool left = corner.x() == 0;
            EXPECT_EQ(picture.Pixel(corner.x(), corner.y()), left ? kRed : kBlue) << label << " at " << corner.x()
                                                                                   << "," << corner.y();
            EXPECT_EQ(shown.pixel(corner) & 0xFFFFFFu, left ? 0xFF0000u : 0x0000FFu)
                << label << " shown at " << corner.x() << "," << corner.y();
        }
    }
}

// The height in rows of the ink of an "H" in the given font, drawn through the font's bitmap
// display lists in the window as the engine draws its text.
int InkHeightOfH(CDC& dc, CFont& font, const RECT& client)
{
    dc.SelectObject(&font);
    const GLuint list = glGenLists(1);
    EXPECT_TRUE(wglUseFontBitmapsA(dc, 'H', 1, list));
    glViewport(0, 0, client.right, client.bottom);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, client.right, 0, client.bottom, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(0.0f, 0.0f, 0.0f);
    glRasterPos2i(2, 2);
    glCallList(list);
    glDeleteLists(list, 1);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    EXPECT_TRUE(SwapBuffers(dc));
    DrawableImage image;
    EXPECT_TRUE(GetPresentedImage(dc, &image));
    int inked = 0;
    for (int y = 0; y < image.height; ++y) {
        bool any = false;
        for (int x = 0; x < image.width && !any; ++x)
            any = image.Pixel(x, y)[0] < 128;
        inked += any ? 1 : 0;
    }
    return inked;
}

// A program that knows the screen's density is told so by its window's DC, and makes its point
// fonts as large to the eye as on a screen of standard density; a memory DC has no screen.
TEST_F(QtGLWindowDensity, AWindowsDCCountsTheDensityInItsPointFonts)
{
    constexpr int kStandardPixelsPerInch = 96;
    Open();
    const qreal ratio = native->devicePixelRatio();
    HDC hdc = GetDC(hwnd);
    EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSX), qRound(kStandardPixelsPerInch * ratio));
    EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSY), qRound(kStandardPixelsPerInch * ratio));
    HDC memory = CreateOffscreenDC(kWidth, kHeight);
    EXPECT_EQ(GetDeviceCaps(memory, LOGPIXELSY), kStandardPixelsPerInch);
    DeleteDC(memory);

    MakeContext();
    ASSERT_TRUE(wglMakeCurrent(hdc, hglrc));
    RECT client{};
    ASSERT_TRUE(GetClientRect(hwnd, &client));
    CDC dc;
    ASSERT_TRUE(dc.Attach(hdc));
    CFont onTheWindow;
    CFont atStandardDensity;  // made without a DC
    ASSERT_TRUE(onTheWindow.CreatePointFont(100, "Arial", &dc));
    ASSERT_TRUE(atStandardDensity.CreatePointFont(100, "Arial", nullptr));
    const int standard = InkHeightOfH(dc, atStandardDensity, client);
    const int scaled = InkHeightOfH(dc, onTheWindow, client);
    dc.Detach();
    wglMakeCurrent(nullptr, nullptr);
    ASSERT_GT(standard, 4);
    EXPECT_NEAR(scaled, standard * ratio, ratio) << "ratio " << ratio;
}

}  // namespace
