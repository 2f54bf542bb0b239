/*
 * Checks CGLView as a window around its engine: class registration, creation as child or top-level
 * window, remembered mouse input, redraws, tilt and picking. The fixture swaps in scripted UI
 * services, so message boxes end up in a list, and destroys the windows at the end. Views are made
 * with new and belong to their window, so a view pointer is good only until that window is
 * destroyed. Tests that draw first call InitGL on the view's engine, then send messages and
 * compare what the model or view recorded.
 */
#include <array>
#include <cmath>

#include "AfxResources.h"
#include "CGLView.h"
#include "EngineTestSupport.h"
#include "UiServices.h"
#include "ViewTilt.h"

namespace engine_test {
namespace {

constexpr double kDegToRad = 3.14159265358979 / 180.0;
constexpr GLuint kSquareName = 5;
constexpr UINT kChildId = 4321;
constexpr UINT kMenuId = 777;
constexpr UINT kMissingMenuId = 778;

// A model with a unit cube as its stored view volume and one named square x 0..1, y 0..1 at z 0.
class CubeModel : public BoxModel {
public:
    CubeModel() : BoxModel(0, 1, 0, 1, -0.5, 0.5)
    {
        const double r[6] = {-1, 1, -1, 1, -1, 1};
        m_viewVolume.SetRanges(r);
    }
    void Draw(CRenderDC*, CDrawParams* params) override
    {
        // Records the interaction mode of each pass in order, so a test can tell pick passes from
        // ordinary paints.
        drawModes.push_back(params->m_nInteractionMode);
        // The name has to be pushed outside glBegin and glEnd. GL ignores the name stack unless it
        // is in selection mode, so one Draw serves both painting and picking.
        glPushName(kSquareName);
        glBegin(GL_QUADS);
        glVertex3d(0, 0, 0);
        glVertex3d(1, 0, 0);
        glVertex3d(1, 1, 0);
        glVertex3d(0, 1, 0);
        glEnd();
        glPopName();
    }
    std::vector<int> drawModes;
};

// A view that records the blink byte of every pass that draws extra.
class RecordingView : public CGLView {
public:
    void DrawExtra(CRenderDC*, CDrawParams* params) override { blinks.push_back(params->m_bBlink); }
    std::vector<int> blinks;
};

class GLViewTest : public ::testing::Test {
protected:
    void SetUp() override { m_previous = SetUiServices(&m_ui); }
    void TearDown() override
    {
        // A view's window owns the view: destroying it deletes the object.
        for (HWND h : {m_viewHwnd, m_parent})
            if (IsWindow(h)) DestroyWindow(h);
        wglMakeCurrent(nullptr, nullptr);
        // The scripted services stay in place until the windows are gone, so a message raised
        // during destruction still reaches them.
        SetUiServices(m_previous);
        AfxResources().Clear();
    }

    // A view made as a child of a plain window filling it, width x height.
    template <class View = CGLView>
    View* MakeChildView(int width = 200, int height = 100)
    {
        // The CWnd for the parent is bound only while Create needs it; the plain window itself
        // stays in m_parent for TearDown. Both handles are overwritten by the next call, so a test
        // that makes several views destroys each pair itself.
        m_parent = MakeWindow(width, height);
        auto* view = new View;
        CWnd parent;
        parent.Attach(m_parent);
        const int made = view->Create(&parent, "view", 0, 0, width, height, kChildId);
        parent.Detach();
        EXPECT_EQ(made, 1);
        m_viewHwnd = view->GetSafeHwnd();
        return view;
    }

    POINT PixelOf(CGLViewEngine& engine, double x, double y)
    {
        POINT p{};
        engine.WorldToScreen(x, y, 0.0, &p);
        // WorldToScreen counts y from the bottom, mouse messages from the top: in a window 100
        // high, 30 becomes 70.
        p.y = engine.GetHeight() - p.y;
        return p;
    }

    ScriptedUiServices m_ui;
    UiServices* m_previous = nullptr;
    HWND m_parent = nullptr;
    HWND m_viewHwnd = nullptr;
};

TEST_F(GLViewTest, WindowClassIsRegisteredOnceWithAPrivateDeviceContext)
{
    // Windows refuses to register a class name twice, so the second round passes only if the view
    // notices that the class exists.
    for (int i = 0; i < 2; ++i) {
        CGLView view;
        CREATESTRUCT cs{};
        ASSERT_TRUE(view.PreCreateWindow(cs));
        EXPECT_STREQ(cs.lpszClass, "CGLView");
        EXPECT_TRUE(IsGLViewClassRegistered());
    }
    WNDCLASS wc{};
    ASSERT_TRUE(GetClassInfo(nullptr, "CGLView", &wc));
    // With CS_OWNDC the window keeps one device context for life, so its pixel format and other
    // settings persist between paints.
    EXPECT_NE(wc.style & CS_OWNDC, 0u);
    // Views made after the first reuse the class.
    MakeChildView();
    EXPECT_TRUE(IsWindow(m_viewHwnd));
}

TEST_F(GLViewTest, AChildViewIsAVisibleChildWithItsIdentifierAndEdges)
{
    MakeChildView(120, 80);
    EXPECT_EQ(GetParent(m_viewHwnd), m_parent);
    EXPECT_EQ(GetWindowLongPtr(m_viewHwnd, GWLP_ID), static_cast<LONG_PTR>(kChildId));
    EXPECT_EQ(GetMenu(m_viewHwnd), nullptr) << "a child's creation argument is its identifier";
    EXPECT_EQ(GetWindowLongPtr(m_viewHwnd, GWL_STYLE), static_cast<LONG_PTR>(WS_CHILD | WS_VISIBLE));
    EXPECT_EQ(GetWindowLongPtr(m_viewHwnd, GWL_EXSTYLE), 0x300);
    RECT rc{};
    GetClientRect(m_viewHwnd, &rc);
    EXPECT_EQ(rc.right - rc.left, 120);
    EXPECT_TRUE(m_ui.messages.empty());
}

TEST_F(GLViewTest, ATopLevelViewWithoutItsMenuSaysSoAndIsStillMade)
{
    AfxResources().AddMenu(kMenuId, {MenuItem::Popup("&File", {MenuItem::Command("E&xit", 57665)})});
    struct Case {
        UINT menu;
        bool found;
    };
    // A missing menu costs one message but not the window: Create still returns 1. The list is
    // cleared each round so that the count belongs to one case.
    for (const Case c : {Case{kMenuId, true}, Case{kMissingMenuId, false}}) {
        m_ui.messages.clear();
        auto* view = new CGLView;
        ASSERT_EQ(view->Create(nullptr, "top", 0, 0, 64, 48, c.menu), 1);
        const HWND hwnd = view->GetSafeHwnd();
        EXPECT_EQ(GetParent(hwnd), nullptr);
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)), 0x96CF0020u);
        EXPECT_EQ(view->GetMenu() != nullptr, c.found);
        EXPECT_EQ(AfxMenuOfHandle(GetMenu(hwnd)), view->GetMenu()) << "the window has the menu it loaded";
        if (c.found) {
            EXPECT_TRUE(m_ui.messages.empty());
        } else {
            ASSERT_EQ(m_ui.messages.size(), 1u);
            EXPECT_EQ(m_ui.messages[0].text, "Failed to load menu");
        }
        // The fixture has no record of this window, so it is destroyed here, which also deletes
        // the view.
        DestroyWindow(hwnd);
    }
}

TEST_F(GLViewTest, ARightPressIsRememberedAndPassedOn)
{
    CGLView* view = MakeChildView();
    // Both fields hold -1 until the first press, so the values checked below can only come from
    // the message.
    EXPECT_EQ(view->m_lastRButtonWParam, static_cast<WPARAM>(-1));
    EXPECT_EQ(view->m_lastRButtonLParam, -1);
    SendMessage(m_viewHwnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(12, 34));
    EXPECT_EQ(view->m_lastRButtonWParam, static_cast<WPARAM>(MK_RBUTTON));
    EXPECT_EQ(view->m_lastRButtonLParam, MAKELPARAM(12, 34));
}

TEST_F(GLViewTest, ARequestedRedrawBlinksOnceThenStops)
{
    CubeModel model;
    auto* view = MakeChildView<RecordingView>();
    ASSERT_NE(view->m_engine.InitGL(nullptr, CGLViewEngine::kRenderType3D, view, &model), nullptr);
    // Drops passes recorded during InitGL. The request then yields one pass with blink 1 and one
    // with 0 and clears the flag, so the later repaint adds a single 0.
    view->blinks.clear();
    view->m_bRedraw = 1;
    view->DefaultAndRedraw(WM_NULL, 0, 0);
    EXPECT_EQ(view->blinks, (std::vector<int>{1, 0}));
    EXPECT_EQ(view->m_bRedraw, 0);
    InvalidateRect(m_viewHwnd, nullptr, FALSE);
    UpdateWindow(m_viewHwnd);
    EXPECT_EQ(view->blinks, (std::vector<int>{1, 0, 0}));
}

// Column-major product of turning about x by a, then about y by b (degrees), as glRotated does.
std::array<double, 16> TurnXThenY(double a, double b)
{
    const double ca = std::cos(a * kDegToRad), sa = std::sin(a * kDegToRad);
    const double cb = std::cos(b * kDegToRad), sb = std::sin(b * kDegToRad);
    const double rx[3][3] = {{1, 0, 0}, {0, ca, -sa}, {0, sa, ca}};
    const double ry[3][3] = {{cb, 0, sb}, {0, 1, 0}, {-sb, 0, cb}};
    std::array<double, 16> m{};
    // Sums Rx * Ry into a zeroed array, with row r of column c at c * 4 + r. A point is therefore
    // turned about y first, because glRotated multiplies from the right.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k) m[c * 4 + r] += rx[r][k] * ry[k][c];
    m[15] = 1.0;
    return m;
}

TEST_F(GLViewTest, TheEngineTiltsA3DViewThroughTheViewOnly)
{
    struct Case {
        int renderType;
        std::array<double, 16> expected;
    };
    // Type 1 expects two turns by 0 degrees, which is the identity matrix.
    const Case cases[] = {{CGLViewEngine::kRenderType3D, TurnXThenY(10.0, -10.0)}, {1, TurnXThenY(0.0, 0.0)}};
    for (const Case& c : cases) {
        CubeModel model;
        CGLView* view = MakeChildView();
        ASSERT_NE(view->m_engine.InitGL(nullptr, c.renderType, view, &model), nullptr);
        EXPECT_EQ(view->GetModel(), &model);
        std::array<double, 16> m{};
        ASSERT_TRUE(view->m_engine.MakeCurrent(true));
        glGetDoublev(GL_MODELVIEW_MATRIX, m.data());
        view->m_engine.MakeCurrent(false);
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], c.expected[i], 1e-6) << "type " << c.renderType << " [" << i << "]";
        // MakeChildView remembers only the latest pair of handles, so both windows go before the
        // next round replaces them.
        DestroyWindow(m_viewHwnd);
        DestroyWindow(m_parent);
    }
}

TEST_F(GLViewTest, TiltingTheVolumeGrowsItByTheTurnedModelVolume)
{
    // The cube -1..1 turned by 10 degrees about x then -10 about y: its bounds by its corners.
    const auto m = TurnXThenY(10.0, -10.0);
    double lo[3] = {1e9, 1e9, 1e9}, hi[3] = {-1e9, -1e9, -1e9};
    // The three bits of k choose the signs of a corner: k = 5 gives (1, -1, 1). In x the turned
    // cube reaches cos(10) + sin(10), about 1.158.
    for (int k = 0; k < 8; ++k) {
        const double p[3] = {k & 1 ? 1.0 : -1.0, k & 2 ? 1.0 : -1.0, k & 4 ? 1.0 : -1.0};
        for (int r = 0; r < 3; ++r) {
            double v = 0;
            for (int c = 0; c < 3; ++c) v += m[c * 4 + r] * p[c];
            lo[r] = std::min(lo[r], v);
            hi[r] = std::max(hi[r], v);
        }
    }
    struct Case {
        int renderType;
        bool withModel;
        bool grows;
    };
    // Growth needs both the 3D render type and a model; with either one absent the volume must
    // stay as it was.
    for (const Case c : {Case{3, true, true}, Case{1, true, false}, Case{3, false, false}}) {
        CubeModel model;
        CGLView view;
        view.SetModel(c.withModel ? &model : nullptr);
        CDrawParams params;
        params.m_nRenderType = c.renderType;
        CViewVolume volume;
        // This small volume lies wholly inside the turned cube, so after growing, its limits must
        // equal the cube's bounds.
        const double small[6] = {0, 0.1, 0, 0.1, 0, 0.1};
        volume.SetRanges(small);
        view.TiltViewVolume(&params, volume);
        double r[6];
        volume.GetRanges(r);
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(r[2 * a], c.grows ? lo[a] : small[2 * a], 1e-9) << c.renderType << c.withModel << a;
            EXPECT_NEAR(r[2 * a + 1], c.grows ? hi[a] : small[2 * a + 1], 1e-9) << c.renderType << c.withModel << a;
        }
    }
}

TEST_F(GLViewTest, WithoutPickingALeftPressStartsARotation)
{
    CubeModel model;
    CGLView* view = MakeChildView();
    ASSERT_NE(view->m_engine.InitGL(nullptr, CGLViewEngine::kRenderType3D, view, &model), nullptr);
    // Selection mode alone must not pick: with m_bPicking left at its default, the press starts a
    // rotation and no pass runs in selection mode.
    view->m_engine.DrawParams().m_nInteractionMode = CGLViewEngine::kInteractionSelect;
    model.drawModes.clear();
    const POINT p = PixelOf(view->m_engine, 0.5, 0.5);
    SendMessage(m_viewHwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    EXPECT_EQ(view->m_engine.GetMouseMode(), CGLViewEngine::kMouseRotate);
    EXPECT_EQ(view->GetHits().GetHitCount(), 0);
    for (int mode : model.drawModes) EXPECT_NE(mode, CGLViewEngine::kInteractionSelect);
}

TEST_F(GLViewTest, WithPickingInSelectionModeEveryLeftPressEndsAfterThePickPass)
{
    CubeModel model;
    CGLView* view = MakeChildView(200, 200);
    ASSERT_NE(view->m_engine.InitGL(nullptr, CGLViewEngine::kRenderType3D, view, &model), nullptr);
    view->m_bPicking = 1;
    view->m_engine.DrawParams().m_nInteractionMode = CGLViewEngine::kInteractionSelect;
    struct Case {
        double x, y;
        int hits;
    };
    // The first point lies on the square and the second off it. A miss must also end the press,
    // not fall back to a rotation.
    for (const Case c : {Case{0.5, 0.5, 1}, Case{-0.8, -0.8, 0}}) {
        model.drawModes.clear();
        const POINT p = PixelOf(view->m_engine, c.x, c.y);
        SendMessage(m_viewHwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        EXPECT_EQ(view->GetHits().GetHitCount(), c.hits) << c.x;
        if (c.hits == 1) {
            // A GL hit record holds the name count, the least and the greatest depth, then the
            // names, so a single name is at index 3.
            EXPECT_EQ(view->GetHits().Entries()[3], kSquareName);
        }
        EXPECT_EQ(view->m_engine.GetMouseMode(), CGLViewEngine::kMouseNone) << c.x;
        // Exactly one pass in selection mode means that the press caused no repaint.
        EXPECT_EQ(model.drawModes, (std::vector<int>{CGLViewEngine::kInteractionSelect})) << c.x;
        EXPECT_EQ(wglGetCurrentContext(), nullptr);
        SendMessage(m_viewHwnd, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    }
}

TEST(PickHitBuffer, ResetClearsEntriesAndCount)
{
    CPickHitBuffer hits;
    EXPECT_EQ(hits.GetHitCount(), 0);
    hits.Entries()[0] = 3;
    // Writing the first and the last entry catches a reset that clears only the start of the
    // buffer.
    hits.Entries()[CPickHitBuffer::kCapacity - 1] = 9;
    hits.SetHitCount(2);
    hits.Reset();
    EXPECT_EQ(hits.GetHitCount(), 0);
    for (int i = 0; i < CPickHitBuffer::kCapacity; ++i) ASSERT_EQ(hits.Entries()[i], 0u) << i;
}

}  // namespace
}  // namespace engine_test
