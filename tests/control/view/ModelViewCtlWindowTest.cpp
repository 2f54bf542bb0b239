// The control's view on its own window, windowless on the DCs its container lends, and attached
// to a window of the host: set up once, drawn, detached and attached again, and given up with
// its window.
// The same source is built once per build.
#include "ModelViewCtlFixture.h"

namespace control_view {
namespace {

TEST_F(ModelViewCtlTest, WithoutAModelFileTheFirstPaintShowsTheDefaultSection)
{
    TestControl& ctl = Make();
    ctl.m_lZNBackColor = 0x00FF0000;  // blue
    ctl.ApplyViewProperties();
    ShowInOwnWindow(120, 90);
    ASSERT_TRUE(ctl.IsViewCreated());
    EXPECT_EQ(ctl.Engine().GetHostKind(), CGLViewEngine::kHostWindowedControl);
    EXPECT_EQ(ctl.Model().GetSectionCount(), 1);
    const DrawableImage image = PresentedImage(ctl.GetSafeHwnd());
    ASSERT_EQ(image.width, 120);
    ASSERT_EQ(image.height, 90);
    EXPECT_TRUE(IsColour(image.Pixel(0, 0), 0x00FF0000));
    EXPECT_TRUE(IsColour(image.Pixel(119, 89), 0x00FF0000));
    EXPECT_GT(CountNotColour(image, 0x00FF0000), 100) << "the section";
    // A second paint draws the same model again.
    ctl.Invalidate(FALSE);
    ctl.UpdateWindow();
    EXPECT_EQ(ctl.Model().GetSectionCount(), 1);
}

TEST_F(ModelViewCtlTest, InPlaceActivationSetsTheViewUpOnceOnTheControlsWindow)
{
    TestControl& ctl = Make();
    ctl.m_lZNBackColor = 0x00FF0000;  // blue
    ctl.ApplyViewProperties();
    RegisterTestClass();
    ASSERT_TRUE(ctl.CreateEx(0, kWindowClass, "control", 0, 0, 0, 110, 80, nullptr, 0));
    ASSERT_FALSE(ctl.IsViewCreated());

    EXPECT_EQ(ctl.OnActivateInPlace(TRUE, nullptr), S_OK);
    EXPECT_TRUE(ctl.IsInPlaceActive());
    EXPECT_TRUE(ctl.IsUIActive());
    ASSERT_TRUE(ctl.IsViewCreated());
    EXPECT_EQ(ctl.Engine().GetHostKind(), CGLViewEngine::kHostWindowedControl);
    const HGLRC context = ctl.Engine().GetGLRC();
    ASSERT_NE(context, nullptr);

    EXPECT_EQ(ctl.OnActivateInPlace(FALSE, nullptr), S_OK);
    EXPECT_EQ(ctl.Engine().GetGLRC(), context) << "a second activation must not set the view up again";
    EXPECT_EQ(ctl.Model().GetSectionCount(), 1);

    ctl.Invalidate(FALSE);
    ctl.UpdateWindow();
    const DrawableImage image = PresentedImage(ctl.GetSafeHwnd());
    ASSERT_EQ(image.width, 110);
    ExpectModelFramedBy(image, 0x00FF0000);
    EXPECT_EQ(ctl.Engine().GetGLRC(), context) << "nor the draw after it";
}

TEST_F(ModelViewCtlTest, WindowlessActivationSetsTheViewUpOnTheLentDC)
{
    TestControl& ctl = Make();
    ctl.m_lZNBackColor = 0x00FF0000;  // blue
    ctl.ApplyViewProperties();
    LentDC lent(100, 80);
    ctl.SetWindowlessSite(lent.Handle(), lent.Site());

    EXPECT_EQ(ctl.OnActivateInPlace(FALSE, nullptr), S_OK);
    EXPECT_TRUE(ctl.IsInPlaceActive());
    EXPECT_FALSE(ctl.IsUIActive());
    ASSERT_TRUE(ctl.IsViewCreated());
    EXPECT_EQ(ctl.Engine().GetHostKind(), CGLViewEngine::kHostWindowlessControl);
    EXPECT_EQ(ctl.Engine().GetWidth(), 100);
    EXPECT_EQ(ctl.Engine().GetHeight(), 80);
    const HGLRC context = ctl.Engine().GetGLRC();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(ctl.OnActivateInPlace(TRUE, nullptr), S_OK);
    EXPECT_EQ(ctl.Engine().GetGLRC(), context);

    const DrawableImage image = DrawWindowless(lent);
    ASSERT_EQ(image.width, 100);
    ASSERT_EQ(image.height, 80);
    ExpectModelFramedBy(image, 0x00FF0000);
}

// Containers lend a windowless control whatever DC they paint with at the time.
TEST_F(ModelViewCtlTest, WindowlessControlDrawsIntoEveryDCItsContainerLends)
{
    TestControl& ctl = Make();
    ctl.m_lZNBackColor = 0x000000FF;  // red
    ctl.ApplyViewProperties();
    LentDC first(90, 60);
    const DrawableImage firstImage = DrawWindowless(first);
    ASSERT_TRUE(ctl.IsViewCreated());
    EXPECT_EQ(ctl.Engine().GetHostKind(), CGLViewEngine::kHostWindowlessControl);
    ExpectModelFramedBy(firstImage, 0x000000FF);

    LentDC second(90, 60);
    const DrawableImage secondImage = DrawWindowless(second);
    ExpectModelFramedBy(secondImage, 0x000000FF);
    EXPECT_EQ(CountNotColour(secondImage, 0x000000FF), CountNotColour(firstImage, 0x000000FF));

    // A changed background shows in the next DC lent.
    IView* view = ViewOf();
    ASSERT_EQ(view->SetBackColor(0x0000FF00), S_OK);
    view->Release();
    LentDC third(90, 60);
    ExpectModelFramedBy(DrawWindowless(third), 0x0000FF00);
}

// The container keeps lending the control its site DC and paints through DCs of the moment,
// gone after each paint; the view is turned between two paints.
TEST_F(ModelViewCtlTest, WindowlessViewTurnedBetweenPaintsShowsTheTurn)
{
    TestControl& ctl = Make();
    LentDC site(80, 80);
    ctl.SetWindowlessSite(site.Handle(), site.Site());
    ASSERT_EQ(ctl.OnActivateInPlace(TRUE, nullptr), S_OK);
    int untouched = 0;
    {
        LentDC paint(80, 80);
        const DrawableImage image = Paint(paint);
        ExpectModelFramedBy(image, 0xCCFFCC);
        untouched = CountNotColour(image, 0xCCFFCC);
    }
    const HGLRC context = ctl.Engine().GetGLRC();
    EXPECT_EQ(TurnView(90.0, 0.0, 1.0, 0.0), S_OK);
    EXPECT_EQ(ctl.Engine().GetGLRC(), context) << "the context outlives the paint DC";
    LentDC paint(80, 80);
    const DrawableImage turned = Paint(paint);
    ExpectModelFramedBy(turned, 0xCCFFCC);
    EXPECT_NE(CountNotColour(turned, 0xCCFFCC), untouched) << "turned";
}

// The view was set up by a paint, on the paint's DC; after that DC has gone the context moves to
// the DC the container lends.
TEST_F(ModelViewCtlTest, WindowlessViewSetUpByAPaintMovesToTheSiteDCAfterThePaint)
{
    TestControl& ctl = Make();
    LentDC site(80, 80);
    ctl.SetWindowlessSite(site.Handle(), site.Site());
    {
        LentDC paint(80, 80);
        ExpectModelFramedBy(Paint(paint), 0xCCFFCC);
    }
    const HGLRC context = ctl.Engine().GetGLRC();
    EXPECT_EQ(TurnView(90.0, 0.0, 1.0, 0.0), S_OK);
    EXPECT_EQ(ctl.Engine().GetGLRC(), context);
    LentDC paint(80, 80);
    ExpectModelFramedBy(Paint(paint), 0xCCFFCC);
}

// A windowless control moved to a site of another size (the same shape, half as large again) is
// drawn at that size: the same picture, scaled.
TEST_F(ModelViewCtlTest, WindowlessControlResizedWithItsSiteFillsTheNewSize)
{
    TestControl& ctl = Make();
    LentDC small(80, 60);
    const DrawableImage before = DrawWindowless(small);
    ExpectModelFramedBy(before, 0xCCFFCC);
    LentDC large(120, 90);
    const DrawableImage after = DrawWindowless(large);
    EXPECT_EQ(ctl.Engine().GetWidth(), 120);
    EXPECT_EQ(ctl.Engine().GetHeight(), 90);
    ExpectModelFramedBy(after, 0xCCFFCC);
    const RECT smallBox = ModelBox(before, 0xCCFFCC);
    const RECT largeBox = ModelBox(after, 0xCCFFCC);
    EXPECT_NEAR(largeBox.left, smallBox.left * 1.5, 2.0);
    EXPECT_NEAR(largeBox.right, smallBox.right * 1.5, 2.0);
    EXPECT_NEAR(largeBox.top, smallBox.top * 1.5, 2.0);
    EXPECT_NEAR(largeBox.bottom, smallBox.bottom * 1.5, 2.0);
}

std::array<LONG, 4> Corners(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// Made wider and back, then taller and back, twice over, the control shows the picture it
// showed at first, on its own window and windowless alike.
TEST_F(ModelViewCtlTest, ResizedAndBackTheControlShowsItsFirstPicture)
{
    const std::pair<int, int> cycle[] = {{240, 90}, {120, 90}, {120, 180}, {120, 90}};
    TestControl& ctl = Make();
    ShowInOwnWindow(120, 90);
    const RECT windowed = ModelBox(PresentedImage(ctl.GetSafeHwnd()), 0xCCFFCC);
    for (int round = 0; round < 2; ++round)
        for (auto [w, h] : cycle) ctl.MoveWindow(0, 0, w, h, TRUE);
    ctl.Invalidate(FALSE);
    ctl.UpdateWindow();
    const RECT windowedAfter = ModelBox(PresentedImage(ctl.GetSafeHwnd()), 0xCCFFCC);
    EXPECT_EQ(Corners(windowedAfter), Corners(windowed));

    Discard();
    Make();
    const LentDC first(120, 90);
    const RECT windowless = ModelBox(DrawWindowless(first), 0xCCFFCC);
    for (int round = 0; round < 2; ++round)
        for (auto [w, h] : cycle) {
            const LentDC lent(w, h);
            DrawWindowless(lent);
        }
    const LentDC last(120, 90);
    const RECT windowlessAfter = ModelBox(DrawWindowless(last), 0xCCFFCC);
    EXPECT_EQ(Corners(windowlessAfter), Corners(windowless));
}

// When the DC the view was set up on has gone, the context goes with it; the control then shows
// the placeholder rather than whatever another context would give.
TEST_F(ModelViewCtlTest, WindowlessViewWhoseSetUpDCIsGoneShowsThePlaceholder)
{
    TestControl& ctl = Make();
    {
        LentDC first(60, 60);
        ExpectModelFramedBy(DrawWindowless(first), 0xCCFFCC);
    }
    TurnView(30.0, 1.0, 0.0, 0.0);
    EXPECT_EQ(ctl.Engine().GetGLRC(), nullptr);

    LentDC second(60, 60);
    CDC dc;
    dc.Attach(second.Handle());
    dc.FillSolidRect(&second.Site(), RGB(0, 0, 0));
    ctl.DrawContent(second.Handle(), second.Site());
    dc.Detach();
    DrawableImage image;
    ASSERT_TRUE(GetPresentedImage(second.Handle(), &image));
    EXPECT_TRUE(IsColour(image.Pixel(0, 0), RGB(255, 255, 200)));
    EXPECT_TRUE(IsColour(image.Pixel(59, 59), RGB(255, 255, 200)));
}

TEST_F(ModelViewCtlTest, WindowlessActivationWithoutALentDCLeavesTheViewToTheFirstDraw)
{
    TestControl& ctl = Make();
    EXPECT_EQ(ctl.OnActivateInPlace(TRUE, nullptr), S_OK);
    EXPECT_TRUE(ctl.IsInPlaceActive());
    EXPECT_FALSE(ctl.IsViewCreated());
    EXPECT_EQ(ctl.GetDC(), nullptr);

    LentDC lent(70, 70);
    const DrawableImage image = DrawWindowless(lent);
    ASSERT_TRUE(ctl.IsViewCreated());
    ExpectModelFramedBy(image, 0xCCFFCC);
}

TEST_F(ModelViewCtlTest, TheControlForwardsTheMouseToItsEngine)
{
    TestControl& ctl = Make();
    ShowInOwnWindow(80, 80);
    ctl.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 20));
    EXPECT_EQ(ctl.Engine().GetLastPoint().x, 10);
    EXPECT_EQ(ctl.Engine().GetLastPoint().y, 20);
    ctl.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 20));
    EXPECT_EQ(ctl.Engine().GetMouseMode(), CGLViewEngine::kMouseNone);
}

TEST_F(ModelViewCtlTest, EveryAttachmentKeepsTheOneDefaultSection)
{
    TestControl& ctl = Make();
    ASSERT_EQ(AttachToHost(), S_OK);
    IHostWindow* host = HostWindow();
    ASSERT_EQ(host->Detach(), S_OK);
    ASSERT_EQ(host->Attach(m_host), S_OK);
    host->Release();
    ctl.CreateView(nullptr);
    EXPECT_EQ(ctl.Model().GetSectionCount(), 1);
}

// The model is read once, for the first view: attaching again after a detachment shows the
// model as the host left it, with its unsaved edits.
TEST_F(ModelViewCtlTest, AttachingAgainKeepsTheHostsUnsavedEdits)
{
    TestControl& ctl = Make(WriteSampleModel().string());
    ASSERT_EQ(AttachToHost(), S_OK);
    const int loaded = ctl.Model().GetSectionCount();
    ASSERT_GT(loaded, 0);
    CSection* first = ctl.Model().GetSection(0);
    const int edited = first->GetResolution() + 3;
    IModel* model = ModelOf();
    ISection* section = nullptr;
    ASSERT_EQ(model->GetSection(0, &section), S_OK);
    ASSERT_EQ(section->SetGeomResolution(edited), S_OK);
    section->Release();
    model->Release();
    ctl.Model().AddSection(new C3DSection, -1);

    IHostWindow* host = HostWindow();
    ASSERT_EQ(host->Detach(), S_OK);
    EXPECT_EQ(host->Attach(m_host), S_OK);
    host->Release();
    ASSERT_EQ(ctl.Model().GetSectionCount(), loaded + 1) << "the added section is kept";
    ASSERT_EQ(ctl.Model().GetSection(0), first) << "not read again from the file";
    EXPECT_EQ(first->GetResolution(), edited);
    RepaintHost();
    EXPECT_GT(CountNotColour(PresentedImage(m_host), 0xCCFFCC), 50) << "the model is drawn";
}

TEST_F(ModelViewCtlTest, AttachedToAHostWindowTheControlPaintsThere)
{
    TestControl& ctl = Make();
    ctl.m_lZNBackColor = 0x000000FF;  // red
    ctl.ApplyViewProperties();
    ASSERT_EQ(AttachToHost(100, 70), S_OK);
    EXPECT_TRUE(ctl.IsViewCreated());
    RepaintHost();
    const DrawableImage image = PresentedImage(m_host);
    ASSERT_EQ(image.width, 100);
    EXPECT_TRUE(IsColour(image.Pixel(0, 0), 0x000000FF));
    EXPECT_GT(CountNotColour(image, 0x000000FF), 100);
    // Wire frame lights fewer pixels than the surface.
    const int surface = CountNotColour(image, 0x000000FF);
    IView* view = ViewOf();
    ASSERT_EQ(view->SetRenderType(2), S_OK);
    view->Release();
    RepaintHost();
    EXPECT_LT(CountNotColour(PresentedImage(m_host), 0x000000FF), surface);
}

// A host replacing the control shown in its window attaches the new control before it lets the
// old one go. The window shows the new control's model from then on, whichever way the old one
// leaves, and is the host's own again, unhooked, once the last control has left.
TEST_F(ModelViewCtlTest, ASecondControlAttachedToTheHostWindowShowsItsModelAndOutlivesTheFirst)
{
    enum class Leaving { Released, Detached };
    struct Case {
        const char* name;
        Leaving leaving;
    };
    const Case cases[] = {{"the first control released", Leaving::Released}, {"the first control detached", Leaving::Detached}};
    constexpr COLORREF kFirstColour = 0x000000FF;   // red
    constexpr COLORREF kSecondColour = 0x00FF0000;  // blue
    const auto makeShowing = [](COLORREF background) {
        auto* ctl = new TestControl;
        ctl->OnResetState();
        ctl->m_strModelPath = "";
        ctl->m_lZNBackColor = static_cast<LONG>(background);
        ctl->ApplyViewProperties();
        return ctl;
    };
    const auto showsModelOn = [this](COLORREF background) {
        RepaintHost();
        const DrawableImage image = PresentedImage(m_host);
        return IsColour(image.Pixel(0, 0), background) && CountNotColour(image, background) > 50;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_host = MakeHostWindow(96, 64);
        const LONG_PTR hostProc = GetWindowLongPtr(m_host, GWLP_WNDPROC);
        TestControl* first = makeShowing(kFirstColour);
        TestControl* second = makeShowing(kSecondColour);
        ASSERT_EQ(AttachTo(*first, m_host), S_OK);
        ASSERT_EQ(AttachTo(*second, m_host), S_OK);
        EXPECT_TRUE(showsModelOn(kSecondColour)) << "the control attached last";

        if (c.leaving == Leaving::Released) {
            ReleaseAll(first);
            first = nullptr;
        } else {
            IHostWindow* host = Query<IHostWindow>(static_cast<IDispatch*>(first), IID_IHostWindow);
            EXPECT_EQ(host->Detach(), S_OK);
            host->Release();
        }
        EXPECT_TRUE(showsModelOn(kSecondColour)) << "the second control draws on";

        IHostWindow* host = Query<IHostWindow>(static_cast<IDispatch*>(second), IID_IHostWindow);
        EXPECT_EQ(host->Detach(), S_OK);
        host->Release();
        EXPECT_EQ(CWnd::FromHandlePermanent(m_host), nullptr) << "no window object of the controls' is left";
        EXPECT_EQ(GetWindowLongPtr(m_host, GWLP_WNDPROC), hostProc) << "the window is the host's again";
        if (first != nullptr) ReleaseAll(first);
        ReleaseAll(second);
        DestroyWindow(m_host);
        m_host = nullptr;
    }
}

TEST_F(ModelViewCtlTest, ReleasedWhileAttachedTheControlLeavesTheHostWindowWorking)
{
    Make();
    ASSERT_EQ(AttachToHost(), S_OK);
    m_ctl->Release();
    m_ctl = nullptr;
    ASSERT_TRUE(m_deleted);
    RepaintHost();  // no engine hook may be left behind on the window
    SendMessage(m_host, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    EXPECT_TRUE(IsWindow(m_host));
}

// The headless GL of the process, except that it makes no context: as a display without GL.
class ContextRefusingBackend : public GLBackend {
public:
    const std::vector<PIXELFORMATDESCRIPTOR>& PixelFormats() override { return m_real.PixelFormats(); }
    std::unique_ptr<GLBackendSurface> CreateSurface(int format, int width, int height) override
    {
        return m_real.CreateSurface(format, width, height);
    }
    std::unique_ptr<GLBackendContext> CreateContext(int) override { return nullptr; }
    bool MakeCurrent(GLBackendSurface* surface, GLBackendContext* context) override
    {
        return m_real.MakeCurrent(surface, context);
    }

private:
    EglBackend m_real;
};

// A refused attachment reads nothing: a model the host edits before the next attachment keeps
// its edits.
TEST_F(ModelViewCtlTest, AttachWhereNoGLContextCanBeMadeIsRefusedReadsNothingAndLeavesTheViewToTheControl)
{
    TestControl& ctl = Make(WriteSampleModel().string());
    // A back end is only replaced while no device context exists.
    ASSERT_TRUE(InstallGLBackend(std::make_unique<ContextRefusingBackend>()));
    const HRESULT refused = AttachToHost();
    const bool createdAfterRefusal = ctl.IsViewCreated() != 0;
    DestroyWindow(m_host);
    m_host = nullptr;
    ASSERT_TRUE(InstallGLBackend(std::make_unique<EglBackend>()));
    EXPECT_EQ(refused, kRefused);
    EXPECT_FALSE(createdAfterRefusal);
    EXPECT_EQ(ctl.Model().GetSectionCount(), 0) << "the file was not read";
    EXPECT_EQ(AttachToHost(), S_OK) << "a window with GL takes the view";
    EXPECT_TRUE(ctl.IsViewCreated());
    EXPECT_GT(ctl.Model().GetSectionCount(), 0) << "the file is read for the view";
}

// A handle that is no window attaches nothing: the control still sets its own view up.
TEST_F(ModelViewCtlTest, AttachToAHandleThatIsNoWindowIsRefusedAndLeavesTheViewToTheControl)
{
    TestControl& ctl = Make();
    IHostWindow* host = HostWindow();
    EXPECT_EQ(host->Attach(reinterpret_cast<HWND>(0x7777)), E_INVALIDARG);
    EXPECT_EQ(host->Attach(nullptr), E_INVALIDARG);
    host->Release();
    EXPECT_FALSE(ctl.IsViewCreated());
    EXPECT_EQ(ctl.Model().GetSectionCount(), 0) << "nothing was loaded for it";
    ShowInOwnWindow(60, 50);
    EXPECT_TRUE(ctl.IsViewCreated());
    EXPECT_GT(CountNotColour(PresentedImage(ctl.GetSafeHwnd()), 0xCCFFCC), 50);
}

TEST_F(ModelViewCtlTest, DestroyWindowReleasesTheViewsContextAndLetsTheHandleGo)
{
    TestControl& ctl = Make();
    ShowInOwnWindow(40, 40);
    ASSERT_NE(ctl.Engine().GetGLRC(), nullptr);
    const HWND hwnd = ctl.GetSafeHwnd();
    EXPECT_TRUE(ctl.DestroyWindow());
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(ctl.GetSafeHwnd(), nullptr);
    EXPECT_EQ(ctl.Engine().GetGLRC(), nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
    EXPECT_FALSE(ctl.DestroyWindow()) << "no window left to destroy";
}

// A container that deactivates the control destroys its window and makes a new one when it
// activates it again: the new window shows the model as the host left it.
TEST_F(ModelViewCtlTest, AWindowMadeAgainAfterDestroyWindowShowsTheModelAsItWas)
{
    TestControl& ctl = Make(WriteSampleModel().string());
    ShowInOwnWindow(60, 50);
    ASSERT_GT(ctl.Model().GetSectionCount(), 0);
    CSection* section = ctl.Model().GetSection(0);
    const int edited = section->GetResolution() + 3;  // an unsaved edit of the host's
    section->SetResolution(edited);
    ASSERT_TRUE(ctl.DestroyWindow());

    ShowInOwnWindow(60, 50);
    EXPECT_TRUE(ctl.IsViewCreated());
    EXPECT_NE(ctl.Engine().GetGLRC(), nullptr);
    EXPECT_GT(CountNotColour(PresentedImage(ctl.GetSafeHwnd()), 0xCCFFCC), 50) << "the model is drawn";
    ASSERT_EQ(ctl.Model().GetSection(0), section) << "not read again from the file";
    EXPECT_EQ(section->GetResolution(), edited);
}

}  // namespace
}  // namespace control_view
