// Two engines attached to one plain window, as a host leaves them for a while when it hands its
// window from one view to the next: they share the window object the first one made, the window
// shows the one attached last, and each may leave first.
#include <memory>

#include "EngineTestSupport.h"
#include "PresentedPixels.h"

namespace engine_test {
namespace {

constexpr COLORREF kOlderColour = RGB(255, 0, 0);
constexpr COLORREF kNewerColour = RGB(0, 0, 255);

// An engine whose picture is its background alone, so the window tells which engine painted.
std::unique_ptr<CGLViewEngine> MakeEngine(COLORREF background)
{
    auto engine = std::make_unique<CGLViewEngine>();
    engine->GetBackgroundColor().Set(CGLColor(background));
    return engine;
}

class EngineSharedWindow : public EngineTest {
protected:
    void SetUp() override
    {
        m_model.ShowGlobalAxes(false);
        m_hwnd = MakeWindow(48, 32);
        ASSERT_NE(m_hwnd, nullptr);
    }

    // The colour every pixel of the window shows after a repaint, or black when they differ.
    COLORREF Shown()
    {
        Repaint();
        const DrawableImage image = Presented();
        const auto& corner = image.Pixel(0, 0);
        const COLORREF colour = RGB(corner[0], corner[1], corner[2]);
        return CountNotColour(image, colour) == 0 ? colour : RGB(0, 0, 0);
    }

    BoxModel m_model{0, 1, 0, 1, 0, 1};
};

TEST_F(EngineSharedWindow, TheWindowShowsTheNewerEngineAndThenWhicheverStays)
{
    enum class Leaving { OlderReleased, OlderDestroyed, NewerReleased };
    struct Case {
        const char* name;
        Leaving leaving;
        COLORREF staying;
    };
    const Case cases[] = {
        {"the older engine released", Leaving::OlderReleased, kNewerColour},
        {"the older engine destroyed", Leaving::OlderDestroyed, kNewerColour},
        {"the newer engine released", Leaving::NewerReleased, kOlderColour},
    };
    const LONG_PTR hostProc = GetWindowLongPtr(m_hwnd, GWLP_WNDPROC);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto older = MakeEngine(kOlderColour);
        auto newer = MakeEngine(kNewerColour);
        ASSERT_NE(older->AttachWindow(3, m_hwnd, &m_model), nullptr);
        ASSERT_NE(newer->AttachWindow(3, m_hwnd, &m_model), nullptr);
        EXPECT_EQ(newer->GetWindow(), older->GetWindow()) << "one window object for the window";
        EXPECT_EQ(Shown(), kNewerColour);

        std::unique_ptr<CGLViewEngine>& stays = c.leaving == Leaving::NewerReleased ? older : newer;
        switch (c.leaving) {
        case Leaving::OlderReleased: older->ReleaseGL(); break;
        case Leaving::OlderDestroyed: older.reset(); break;
        case Leaving::NewerReleased: newer->ReleaseGL(); break;
        }
        ASSERT_NE(stays->GetWindow(), nullptr);
        EXPECT_EQ(stays->GetWindow()->GetSafeHwnd(), m_hwnd) << "the window object lives on";
        EXPECT_EQ(CWnd::FromHandlePermanent(m_hwnd), stays->GetWindow());
        EXPECT_EQ(Shown(), c.staying);
        EXPECT_TRUE(stays->IsHooked());

        stays->ReleaseGL();
        EXPECT_EQ(CWnd::FromHandlePermanent(m_hwnd), nullptr) << "the window is the host's again";
        EXPECT_EQ(GetWindowLongPtr(m_hwnd, GWLP_WNDPROC), hostProc) << "and unhooked";
        EXPECT_EQ(CMsgHookMap::GetInstance().Lookup(m_hwnd), nullptr);
    }
}

// The window goes while both engines hold it: each lets go of it once, and its object goes
// with the last.
TEST_F(EngineSharedWindow, DestroyingTheWindowReleasesBothEngines)
{
    auto older = MakeEngine(kOlderColour);
    auto newer = MakeEngine(kNewerColour);
    ASSERT_NE(older->AttachWindow(3, m_hwnd, &m_model), nullptr);
    ASSERT_NE(newer->AttachWindow(3, m_hwnd, &m_model), nullptr);
    Received().clear();
    DestroyWindow(m_hwnd);
    EXPECT_EQ(CountReceived(WM_DESTROY), 1) << "passed on once, behind both engines";
    for (CGLViewEngine* engine : {older.get(), newer.get()}) {
        EXPECT_FALSE(engine->IsHooked());
        EXPECT_FALSE(engine->IsInitialised());
        EXPECT_EQ(engine->GetGLRC(), nullptr);
        EXPECT_EQ(engine->GetWindow(), nullptr);
    }
    EXPECT_EQ(CWnd::FromHandlePermanent(m_hwnd), nullptr);
}

}  // namespace
}  // namespace engine_test
