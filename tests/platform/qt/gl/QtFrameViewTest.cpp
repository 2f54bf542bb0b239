// A frame of the framework on the Qt back end: its view is a native GL window inside the frame,
// GL code draws into it, and keys pressed in the view reach the frame's accelerators.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QOpenGLContext>
#include <QScreen>
#include <QWindow>

#include "AfxResources.h"
#include "CSingleDocTemplate.h"
#include "CDocument.h"
#include "CFrameWnd.h"
#include "CView.h"
#include "CWinApp.h"
#include "GLTestDisplay.h"
#include "QtWindowBackend.h"
#include "ServerWindow.h"
#include "WinGdi.h"
#include "Wgl.h"

namespace {

// One number ties the document template to the title string and the accelerator table registered
// under it.
constexpr UINT kResource = 128;
constexpr std::array<BYTE, 4> kYellow = {255, 255, 0, 255};
constexpr UINT kCommand = 32800;
// Counts runs of the mapped command for the whole process; the test expects exactly one at its
// end.
int commandsRun = 0;

class GLDoc : public CDocument {
    DECLARE_DYNCREATE(GLDoc)
};
IMPLEMENT_DYNCREATE(GLDoc, CDocument)

// Paints its client area yellow through its own GL context, engine-style, on every WM_PAINT.
class GLView : public CView {
    DECLARE_DYNCREATE(GLView)
public:
    GLView() { MapCommand(kCommand, [] { ++commandsRun; }); }
    ~GLView() override
    {
        // The context is released before it is deleted. A view that never painted has none.
        if (m_rc != nullptr) {
            wglMakeCurrent(nullptr, nullptr);
            wglDeleteContext(m_rc);
        }
    }
    void OnDraw(CDC*) override
    {
        HDC dc = ::GetDC(m_hWnd);
        // The context is made on the first paint, when the window and its DC exist. The pixel
        // format must be set before wglCreateContext, which builds the context for the format of
        // the DC.
        if (m_rc == nullptr) {
            PIXELFORMATDESCRIPTOR pfd{};
            pfd.nSize = sizeof pfd;
            pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
            pfd.iPixelType = PFD_TYPE_RGBA;
            pfd.cColorBits = 24;
            SetPixelFormat(dc, ChoosePixelFormat(dc, &pfd), &pfd);
            m_rc = wglCreateContext(dc);
        }
        if (!wglMakeCurrent(dc, m_rc))
            return;
        RECT client{};
        ::GetClientRect(m_hWnd, &client);
        // The viewport follows the client rectangle, though glClear ignores it and fills the whole
        // surface.
        glViewport(0, 0, client.right, client.bottom);
        glClearColor(1.0f, 1.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        SwapBuffers(dc);
        wglMakeCurrent(nullptr, nullptr);
        // Counted only after the swap, so a paint that could not make its context current does not
        // count and the test can wait for a finished picture.
        ++paints;
    }
    int paints = 0;

private:
    HGLRC m_rc = nullptr;
};
IMPLEMENT_DYNCREATE(GLView, CView)

class GLApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        AddDocTemplate(new CSingleDocTemplate(kResource, RUNTIME_CLASS(GLDoc), RUNTIME_CLASS(CFrameWnd),
                                              RUNTIME_CLASS(GLView)));
        // Creates the document, frame and view from the only template; the test then reaches the
        // view through m_pMainWnd.
        OnFileNew();
        return m_pMainWnd != nullptr;
    }
};

}  // namespace

TEST(QtFrameView, ViewIsANativeGLWindowInsideTheFrameAndKeysReachTheAccelerators)
{
    if (const std::string reason = StartQtOnDisplay(); !reason.empty())
        GTEST_SKIP() << reason;
    // The title and accelerators are registered before InitInstance, which creates the frame that
    // uses this resource number.
    AfxResources().AddString(kResource, "GL Frame");
    AfxResources().AddAccelerators(kResource, {{FVIRTKEY | FCONTROL, 'K', static_cast<WORD>(kCommand)}});
    GLApp app;
    ASSERT_TRUE(app.InitInstance());
    auto* view = static_cast<GLView*>(app.m_pMainWnd->GetActiveView());
    ASSERT_NE(view, nullptr);
    QWindow* native = TheQtWindowBackend().NativeWindow(view->GetSafeHwnd());
    ASSERT_NE(native, nullptr);
    app.m_pMainWnd->Widget()->resize(200, 150);
    // Both conditions are needed: an exposed window may not have painted yet, and the pixel checks
    // below need a finished picture.
    ASSERT_TRUE(WaitFor([&] { return native->isExposed() && view->paints > 0; })) << "the view never painted";
    EXPECT_NE(native->parent(), nullptr);  // embedded in the frame, not a window of its own

    RECT client{};
    ::GetClientRect(view->GetSafeHwnd(), &client);
    EXPECT_EQ(QSize(client.right, client.bottom), ServerSizeOf(*native));
    DrawableImage image;
    ASSERT_TRUE(GetPresentedImage(::GetDC(view->GetSafeHwnd()), &image));
    ASSERT_GT(image.width, 0);
    EXPECT_EQ(image.Pixel(image.width / 2, image.height / 2), kYellow);

    // Sized by the window manager to sizes that may have no logical size of their own, the frame
    // (all view: no menu, no status bar) is the view's to its last native row and column.
    QWindow* frame = app.m_pMainWnd->Widget()->windowHandle();
    ASSERT_NE(frame, nullptr);
    // At a ratio of 2, for example, 401 device pixels would be 200.5 logical ones, so a size
    // rounded through logical pixels would miss the last column.
    for (const QSize size : {QSize(401, 301), QSize(402, 303)}) {
        // Taken before the resize, so only a paint that comes after it satisfies the wait.
        const int paints = view->paints;
        ResizeOnTheServer(*frame, size);
        // Also refreshes client on each call, so the checks after the wait see the latest
        // rectangle.
        const auto covered = [&] {
            ::GetClientRect(view->GetSafeHwnd(), &client);
            return ServerSizeOf(*frame) == size && ServerGeometryOf(*native) == QRect(QPoint(0, 0), size) &&
                   QSize(client.right, client.bottom) == size && view->paints > paints;
        };
        // The result is ignored on purpose: after a timeout the separate checks below show which
        // size or position is wrong.
        WaitFor(covered);
        ASSERT_EQ(ServerSizeOf(*frame), size);
        EXPECT_EQ(ServerGeometryOf(*native), QRect(QPoint(0, 0), size)) << "frame " << size.width() << "x" << size.height();
        EXPECT_EQ(QSize(client.right, client.bottom), size) << "frame " << size.width() << "x" << size.height();
        ASSERT_GT(view->paints, paints);
        ASSERT_TRUE(GetPresentedImage(::GetDC(view->GetSafeHwnd()), &image));
        ASSERT_EQ(QSize(image.width, image.height), size);
        // The last pixel of the last row is the first to be missed if the view falls short of the
        // frame.
        EXPECT_EQ(image.Pixel(size.width() - 1, size.height() - 1), kYellow);
        const QImage shown = frame->screen()->grabWindow(frame->winId()).toImage();
        ASSERT_EQ(shown.size(), size);
        // The mask drops the alpha byte of the grabbed pixel, leaving kYellow as 0xRRGGBB. This
        // checks the screen itself, where the check above reads the view's own picture.
        EXPECT_EQ(shown.pixel(size.width() - 1, size.height() - 1) & 0xFFFFFFu, 0xFFFF00u);
    }

    // Ctrl+K carries the control character 0x0b as its text, K being the eleventh letter. The
    // events go to the view's native window, not the frame, so the key has to find its way to the
    // frame's accelerators.
    QKeyEvent ctrlK(QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier, "\x0b");
    QCoreApplication::sendEvent(native, &ctrlK);
    QKeyEvent plainK(QEvent::KeyPress, Qt::Key_K, Qt::NoModifier, "k");
    QCoreApplication::sendEvent(native, &plainK);
    // sendEvent delivers at once, so no wait is needed. The plain K must not match the entry that
    // asks for Ctrl, which leaves one run.
    EXPECT_EQ(commandsRun, 1);
}
