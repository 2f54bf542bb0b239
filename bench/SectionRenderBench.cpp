// One solid render pass of the default swept section meshed at resolution 100, lit and depth
// tested on an off-screen drawable of the headless back end, beside the replay of a display
// list compiled from that same pass (the same triangles, normals and state, with no walk of
// the section). Both are timed on the wall clock up to glFinish, alternately in one run; the
// ratio is the pass's time over the replay's. The list is timed only when a call of it leaves
// the GL stacks as it found them without an error: a list that does not would overflow the
// stacks within a few calls and time the driver's refusals.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <chrono>
#include <memory>
#include <utility>

#include "C3DSection.h"
#include "DrawParams.h"
#include "EnginePixelFormat.h"
#include "ModelContext.h"
#include "RenderDC.h"
#include "SectionMeshCount.h"
#include "Wgl.h"
#include "WinGdi.h"

namespace {

constexpr int kSide = 256;
constexpr double kHalfView = 12.0;
constexpr int kSurfaceMode = 1;

// A current compatibility context on an off-screen drawable, released at the end.
class OffscreenContext {
public:
    OffscreenContext()
    {
        m_hdc = CreateOffscreenDC(kSide, kSide);
        if (m_hdc == nullptr) return;
        const PIXELFORMATDESCRIPTOR pfd = offscreen_gl::EnginePixelFormat();
        const int format = ChoosePixelFormat(m_hdc, &pfd);
        if (format == 0 || !SetPixelFormat(m_hdc, format, &pfd)) return;
        m_hglrc = wglCreateContext(m_hdc);
        if (m_hglrc != nullptr && !wglMakeCurrent(m_hdc, m_hglrc)) {
            wglDeleteContext(m_hglrc);
            m_hglrc = nullptr;
        }
    }
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;
    ~OffscreenContext()
    {
        wglMakeCurrent(nullptr, nullptr);
        if (m_hglrc != nullptr) wglDeleteContext(m_hglrc);
        if (m_hdc != nullptr) DeleteDC(m_hdc);
    }

    bool IsCurrent() const { return m_hglrc != nullptr; }

private:
    HDC m_hdc = nullptr;
    HGLRC m_hglrc = nullptr;
};

// Looks at the section obliquely, so that its bands and one cover show, with one light.
void SetUpScene()
{
    glViewport(0, 0, kSide, kSide);
    glClearColor(0, 0, 0, 1);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-kHalfView, kHalfView, -kHalfView, kHalfView, -50, 50);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotated(-60.0, 1.0, 0.0, 0.0);
    glRotated(30.0, 0.0, 0.0, 1.0);
    glTranslated(0.0, 0.0, -5.0);
}

// The depths of the stacks a drawing pass uses, which it must leave as it found them.
std::pair<GLint, GLint> StackDepths()
{
    GLint matrices = 0;
    GLint attributes = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &matrices);
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &attributes);
    return {matrices, attributes};
}

// Whether a call of the list keeps the stacks as it found them; a GL error raised since the
// scene was set up, while the list was recorded or by the call, counts against it.
bool CallLeavesTheStacksAsFound(GLuint list)
{
    const auto before = StackDepths();
    glCallList(list);
    return glGetError() == GL_NO_ERROR && StackDepths() == before;
}

template <class Draw>
double SecondsOf(Draw draw)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const auto t0 = std::chrono::steady_clock::now();
    draw();
    glFinish();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_SectionPassBesideReplay(benchmark::State& state)
{
    mesh_bench::RegisterOutlineElementTypes();
    const OffscreenContext context;
    if (!context.IsCurrent()) {
        state.SkipWithError("no GL context on the headless back end");
        return;
    }
    const int resolution = static_cast<int>(state.range(0));
    const ModelContextScope published;
    const int savedResolution = g_currentResolution;
    C3DSection section;
    section.SetShowLocalAxes(false);
    if (!section.BuildDefault() || !(section.SetResolution(resolution), section.Update(true))) {
        state.SkipWithError("the default section did not build");
        return;
    }
    section.BuildMesh();
    SetUpScene();
    CRenderDC dc;
    CDrawParams params;
    params.SetRenderMode(kSurfaceMode);
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    section.Draw(&dc, &params);
    glEndList();
    if (!CallLeavesTheStacksAsFound(list)) {
        glDeleteLists(list, 1);
        state.SkipWithError("the recorded pass leaves the GL stacks deeper or raises a GL error");
        return;
    }
    double pass = 0.0;
    double replay = 0.0;
    for (auto _ : state) {
        const double t = SecondsOf([&] { section.Draw(&dc, &params); });
        replay += SecondsOf([list] { glCallList(list); });
        pass += t;
        state.SetIterationTime(t);
    }
    glDeleteLists(list, 1);
    g_currentResolution = savedResolution;
    const double runs = static_cast<double>(state.iterations());
    if (runs == 0.0) return;
    state.counters["triangles"] = static_cast<double>(mesh_bench::MeasureSection(section).quality.triangles);
    state.counters["replayMs"] = 1e3 * replay / runs;
    state.counters["passOverReplay"] = replay > 0.0 ? pass / replay : 0.0;
}

}  // namespace

BENCHMARK(BM_SectionPassBesideReplay)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
