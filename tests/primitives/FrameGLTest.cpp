// Drawing through a frame, checked in an off-screen context: vertices are captured in feedback
// mode, where identity matrices and a 2 x 2 viewport map (x, y) to window (x + 1, y + 1).
#include "Frame.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

// The software GL driver keeps a few per-process allocations that it never frees; they are the
// driver's, not ours, so the leak checker is told to ignore blocks allocated inside it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:_dri.so\n";
}

namespace {

class OffscreenContext {
public:
    OffscreenContext() {
        auto getDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getDisplay == nullptr) {
            return;
        }
        display_ = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, nullptr, nullptr)) {
            return;
        }
        eglBindAPI(EGL_OPENGL_API);
        const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                           EGL_OPENGL_BIT, EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        if (!eglChooseConfig(display_, configAttributes, &config, 1, &count) || count < 1) {
            return;
        }
        const EGLint size[] = {EGL_WIDTH, 2, EGL_HEIGHT, 2, EGL_NONE};
        surface_ = eglCreatePbufferSurface(display_, config, size);
        context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, nullptr);
        ready_ = surface_ != EGL_NO_SURFACE && context_ != EGL_NO_CONTEXT &&
                 eglMakeCurrent(display_, surface_, surface_, context_);
    }

    ~OffscreenContext() {
        if (display_ == EGL_NO_DISPLAY) {
            return;
        }
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context_ != EGL_NO_CONTEXT) {
            eglDestroyContext(display_, context_);
        }
        if (surface_ != EGL_NO_SURFACE) {
            eglDestroySurface(display_, surface_);
        }
        // The display stays initialised: terminating it unloads the driver, whose per-process
        // allocations would then read as leaks.
    }

    bool IsReady() const { return ready_; }

private:
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLSurface surface_ = EGL_NO_SURFACE;
    EGLContext context_ = EGL_NO_CONTEXT;
    bool ready_ = false;
};

using Point2 = std::array<double, 2>;

class FrameGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(context_.IsReady()) << "no off-screen OpenGL context";
        glViewport(0, 0, 2, 2);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    // Window positions of every vertex drawn by `draw`, shown as points so each arrives whole.
    template <class Draw>
    std::vector<Point2> Capture(Draw draw) {
        std::vector<GLfloat> buffer(256);
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_2D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        glPolygonMode(GL_FRONT_AND_BACK, GL_POINT);
        draw();
        const GLint used = glRenderMode(GL_RENDER);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        std::vector<Point2> points;
        for (GLint i = 0; i + 2 < used; i += 3) {
            EXPECT_EQ(buffer[i], static_cast<GLfloat>(GL_POINT_TOKEN));
            points.push_back({buffer[i + 1] - 1.0, buffer[i + 2] - 1.0});
        }
        std::sort(points.begin(), points.end());
        return points;
    }

    static Frame ShiftedFrame() {
        Frame f;
        f.SetOrigin(0.25, -0.5, 0);
        f.axes[0].Set(0, 1, 0);
        f.axes[1].Set(-1, 0, 0);
        return f;
    }

private:
    OffscreenContext context_;
};

void ExpectPoints(const std::vector<Point2>& actual, std::vector<Point2> expected) {
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i][0], expected[i][0], 1e-6) << i;
        EXPECT_NEAR(actual[i][1], expected[i][1], 1e-6) << i;
    }
}

TEST_F(FrameGLTest, VertexIsGivenInFrameCoordinates) {
    const Frame f = ShiftedFrame();
    const auto points = Capture([&] {
        glBegin(GL_POINTS);
        f.GLVertex(0.5, 0.25, 0);
        glEnd();
    });
    ExpectPoints(points, {{0.0, 0.0}});
}

TEST_F(FrameGLTest, RectangleCornersLieInTheFramePlane) {
    const Frame f = ShiftedFrame();
    const auto points = Capture([&] { f.DrawRectangle(0.5, 0.25); });
    ExpectPoints(points, {{0.5, -1.0}, {0.5, 0.0}, {0.0, -1.0}, {0.0, 0.0}});
}

// The corners run clockwise seen from the frame's +Z side: the rectangle faces away from it.
TEST_F(FrameGLTest, RectangleWindsClockwiseAboutZ) {
    Frame f;
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    EXPECT_TRUE(Capture([&] { f.DrawRectangle(0.5, 0.5); }).empty());
    glCullFace(GL_FRONT);
    EXPECT_EQ(Capture([&] { f.DrawRectangle(0.5, 0.5); }).size(), 4u);
    glDisable(GL_CULL_FACE);
}

TEST_F(FrameGLTest, MultGLMatrixAppliesTheFrame) {
    Frame f = ShiftedFrame();
    f.SetOrigin(1, 2, 3);
    f.MultGLMatrix();
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    double expected[16];
    f.GetGLMatrix(expected);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(m[i], expected[i]) << i;
    }
}

}  // namespace
