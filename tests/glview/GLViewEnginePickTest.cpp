/*
 * Tests picking: PickPass draws the model in selection mode around a window point, and the names
 * it hits are read back from the buffer. TwoSquares supplies two named targets, PixelOf finds the
 * window pixel to pick at, and HitNames unpacks the buffer. The first two tests call PickPass
 * themselves; the last lets a PickingView call it from its Pick hook when the window gets a left
 * press.
 */
#include "EngineTestSupport.h"

namespace engine_test {
namespace {

// The names differ from each other and from 0, so a hit cannot be confused with the zeroed buffer.
constexpr GLuint kLeftName = 7;
constexpr GLuint kRightName = 9;

// Two named squares side by side at z = 0: x 0..1 and 2..3, y 0..1.
class TwoSquares : public BoxModel {
public:
    TwoSquares() : BoxModel(0, 3, 0, 1, -0.5, 0.5) {}
    void Draw(CRenderDC*, CDrawParams* params) override
    {
        ++draws;
        // Kept for the test to read later, since the pass may use a mode of its own while it
        // draws.
        lastInteractionMode = params->m_nInteractionMode;
        Square(kLeftName, 0.0, z);
        Square(kRightName, 2.0, z);
    }
    double z = 0.0;
    int draws = 0;
    int lastInteractionMode = 0;

private:
    static void Square(GLuint name, double x, double z)
    {
        // The name has to be pushed before glBegin and popped after glEnd, as OpenGL does not
        // allow name stack calls in between.
        glPushName(name);
        glBegin(GL_QUADS);
        glVertex3d(x, 0, z);
        glVertex3d(x + 1, 0, z);
        glVertex3d(x + 1, 1, z);
        glVertex3d(x, 1, z);
        glEnd();
        glPopName();
    }
};

// The names of the hits in a selection buffer, nearest record first as OpenGL writes them.
std::vector<GLuint> HitNames(const GLuint* buffer, int hits)
{
    std::vector<GLuint> names;
    int at = 0;
    // With zero or negative hits the loop is not entered and the list stays empty.
    for (int i = 0; i < hits; ++i) {
        const GLuint count = buffer[at];
        // Skips the record's head: the name count and the nearest and farthest depth. A single hit
        // on name 7 is 1, depth, depth, 7, so at goes from 0 to 3 and then to 4, where the next
        // record would begin.
        at += 3;
        for (GLuint k = 0; k < count; ++k) names.push_back(buffer[at++]);
    }
    return names;
}

// The window pixel (y from the top) of a world point.
POINT PixelOf(CGLViewEngine& engine, double x, double y)
{
    POINT p{};
    engine.WorldToScreen(x, y, 0.0, &p);
    // WorldToScreen counts y from the bottom, and PickPass takes it from the top like a mouse
    // message. In a window 150 high, 40 becomes 110.
    p.y = engine.GetHeight() - p.y;
    return p;
}

using EnginePick = EngineTest;

TEST_F(EnginePick, ASelectionPassReturnsTheNameUnderThePoint)
{
    TwoSquares model;
    Attach(model, 300, 150, 1);
    struct Case {
        double x, y;
        std::vector<GLuint> names;
    };
    // The last point lies in the gap between the squares, x 1 to 2, where the pass must find
    // nothing.
    const Case cases[] = {{0.5, 0.5, {kLeftName}}, {2.5, 0.5, {kRightName}}, {1.5, 0.5, {}}};
    for (const Case& c : cases) {
        const POINT p = PixelOf(m_engine, c.x, c.y);
        GLuint buffer[512] = {};
        const int hits = m_engine.PickPass(p.x, p.y, 4, buffer, 512);
        EXPECT_EQ(HitNames(buffer, hits), c.names) << "at " << c.x;
        EXPECT_EQ(model.lastInteractionMode, CGLViewEngine::kInteractionSelect);
    }
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
}

TEST_F(EnginePick, PickingSeesWhatTheRenderPassDrawsInDepth)
{
    // The render pass shows the volume's z range zmin .. zmax; picking must select from the same
    // range, not from its mirror image -zmax .. -zmin.
    TwoSquares model;
    model.z = 0.5;
    Attach(model, 300, 150, 1);
    const POINT p = PixelOf(m_engine, 0.5, 0.5);
    struct Case {
        double zmin, zmax;
        bool hit;
    };
    // The square lies at depth 0.5, inside 0.1 to 10 but outside the mirror image, -10 to -0.1, so
    // a flipped sign would swap the first two results. The last range is its own mirror image and
    // hits either way.
    const Case cases[] = {{0.1, 10.0, true}, {-10.0, -0.1, false}, {-1.0, 1.0, true}};
    for (const Case& c : cases) {
        ASSERT_EQ(m_engine.GetLook()->SetViewingVolume(2, c.zmin, c.zmax), S_OK);
        GLuint buffer[512] = {};
        const std::vector<GLuint> names = HitNames(buffer, m_engine.PickPass(p.x, p.y, 4, buffer, 512));
        EXPECT_EQ(names, c.hit ? std::vector<GLuint>{kLeftName} : std::vector<GLuint>{}) << c.zmin << ".." << c.zmax;
    }
}

// A window that is an OpenGL view with picking: a left press picks through the engine.
class PickingView : public CWnd, public IGLViewHooks {
public:
    explicit PickingView(CGLViewEngine& engine) : m_engine(engine) {}
    void SetModel(CBaseModel* model) override { m_pModel = model; }
    void OnGLInit(CRenderDC*, CDrawParams*) override { ++glInits; }
    void OnSetLightPosition(float[4]) override {}
    void ApplyTilt(CRenderDC*, CDrawParams*) override {}
    void TiltViewVolume(CDrawParams*, CViewVolume&) override {}
    void OnFontCreated(CRenderDC*) override {}
    void BeforeDraw(CRenderDC*, CDrawParams*) override {}
    void DrawExtra(CRenderDC*, CDrawParams*) override {}
    // Returns true even if nothing was hit; picked is then empty.
    bool Pick(int x, int y) override
    {
        GLuint buffer[512] = {};
        picked = HitNames(buffer, m_engine.PickPass(x, y, 4, buffer, 512));
        return true;
    }
    CBaseModel* m_pModel = nullptr;
    int glInits = 0;
    std::vector<GLuint> picked;

private:
    // Not owned; the engine must outlive the view.
    CGLViewEngine& m_engine;
};

TEST_F(EnginePick, AViewPicksOnALeftPressAndEndsThePressInSelectionMode)
{
    TwoSquares model;
    m_hwnd = MakeWindow(300, 150);
    PickingView view(m_engine);
    ASSERT_TRUE(view.Attach(m_hwnd));
    // InitGL reaches the view through its hooks: it hands over the model and calls OnGLInit once.
    ASSERT_NE(m_engine.InitGL(nullptr, 3, &view, &model), nullptr);
    EXPECT_EQ(view.m_pModel, &model);
    EXPECT_EQ(view.glInits, 1);
    const POINT p = PixelOf(m_engine, 2.5, 0.5);
    SendMessage(m_hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    EXPECT_EQ(view.picked, std::vector<GLuint>{kRightName});
    EXPECT_EQ(m_engine.GetMouseMode(), CGLViewEngine::kMouseNone) << "no rotation after a pick";

    m_engine.DrawParams().m_nInteractionMode = CGLViewEngine::kInteractionReport;
    SendMessage(m_hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    EXPECT_EQ(m_engine.GetMouseMode(), CGLViewEngine::kMouseRotate) << "report mode goes on to the drag";
    DestroyWindow(m_hwnd);
    // The window was made outside the view, so its handle is taken back before the CWnd is
    // destroyed.
    view.Detach();
}

}  // namespace
}  // namespace engine_test
