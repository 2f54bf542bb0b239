// The control of one build, made in this process: its properties, its view on its own window
// and on a window of the host, its model file, and the interfaces it hands the host. The same
// source is built once per build.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "BrenvixControl.h"
#include "C3DSection.h"
#include "CArchiveException.h"
#include "CFileException.h"
#include "CGeometryException.h"
#include "CWaitCursor.h"
#include "ComIdentity.h"
#include "ControlIds.h"
#include "DispatchCalls.h"
#include "EglBackend.h"
#include "ExceptMeshing.h"
#include "GLBackend.h"
#include "GeomRegistration.h"
#include "ISection.h"
#include "KernelMessageBox.h"
#include "MessageSink.h"
#include "PresentedPixels.h"
#include "Registry.h"
#include "TempRegistry.h"
#include "TextConversion.h"
#include "UiServices.h"
#include "WinBackend.h"
#include "WinGdi.h"

namespace {

namespace fs = std::filesystem;
using Rgba = std::array<BYTE, 4>;

// The value does not fit a signed 32-bit HRESULT as written, so it needs the explicit cast.
// kRefused below has its top bit clear and needs none.
constexpr HRESULT kNullArgument = static_cast<HRESULT>(0x8002000Fu);
constexpr HRESULT kBadIndex = static_cast<HRESULT>(0x8002000Bu);
// The severity bit is clear, so FAILED() is false for this value and SUCCEEDED() is true. The
// tests therefore compare results with kRefused itself and never go by the sign.
constexpr HRESULT kRefused = 0x0801A001;

// A section whose surface rebuild can be made to fail, as an outline that no longer meshes does.
class SurfaceSection : public C3DSection {
public:
    // Notes the cursor state before anything can go wrong, so a rebuild that throws leaves an
    // entry just as a finished one does. surfaceThrows is looked at first and wins over
    // surfaceFails. With neither set, the real rebuild of C3DSection runs and its answer is passed
    // on.
    bool UpdateSurface() override
    {
        busyDuringRebuild.push_back(win::IsWaitCursorShown());
        if (surfaceThrows) throw CGeometryException("surface failed");
        return surfaceFails ? false : C3DSection::UpdateSurface();
    }
    bool surfaceFails = false;
    bool surfaceThrows = false;
    // One entry per call of UpdateSurface, true where the wait cursor was up. It grows across
    // calls, so a test clears it before the rebuild it wants to look at.
    std::vector<bool> busyDuringRebuild;
};

// Keeps the order in which the wait cursor goes on and off. SetWindowBackend is given a plain
// pointer to it, so the previous back end has to be put back before the recorder leaves its scope.
class CursorRecorder : public win::IWindowBackend {
public:
    void WaitCursorChanged(bool busy) override { changes.push_back(busy); }
    std::vector<bool> changes;
};

// The build's control, with a way to see when it goes and an optional failure of its default
// section, as a schema or meshing failure during a load would surface.
class TestControl : public BRENVIX_CONTROL_CLASS {
public:
    // The flag is optional and not owned: whoever passes it must keep it alive until the control
    // has gone, since the destructor writes through it.
    explicit TestControl(bool* deleted = nullptr) : m_deleted(deleted) {}
    ~TestControl() override
    {
        if (m_deleted != nullptr) *m_deleted = true;
    }
    // Stands in for the build's own default section. Returning a SurfaceSection here is what makes
    // the cast in DefaultSection() valid, and the throw comes before anything is allocated.
    C3DSection* CreateDefaultSection() override
    {
        if (failDefaultSection) throw std::runtime_error("default section failed");
        return new SurfaceSection;
    }
    // The cast is unchecked. It holds while section 0 came from CreateDefaultSection, that is
    // after a view was made with an empty model path. A section read from a model file is not a
    // SurfaceSection, and before the first view the model has no section at all.
    SurfaceSection& DefaultSection() { return *static_cast<SurfaceSection*>(Model().GetSection(0)); }
    BOOL UpdateSurface() override
    {
        if (failUpdateSurface) throw CGeometryException("surface failed");
        return BRENVIX_CONTROL_CLASS::UpdateSurface();
    }
    void OnModelPathChanged() override
    {
        // The control has already stored the new path when this handler runs, so the throw stands
        // for a file that turns out unreadable after the put was taken. The Invoke test expects
        // the text of badSchema word for word.
        if (failModelPath) throw CArchiveException(CArchiveException::badSchema);
        BRENVIX_CONTROL_CLASS::OnModelPathChanged();
    }
    BOOL Save() override
    {
        // The cause and the file name given here make up the text "Disk full while accessing
        // cube.glm." that the Invoke test expects. No such file has to exist.
        if (failSave) throw CFileException(CFileException::diskFull, -1, "cube.glm");
        return BRENVIX_CONTROL_CLASS::Save();
    }
    void OnShowGlobalAxesChanged() override
    {
        // Memory exhaustion is the one failure here that must answer E_OUTOFMEMORY and leave the
        // message sink silent, so it has to be a real std::bad_alloc and not some other exception.
        if (failGlobalAxes) throw std::bad_alloc();
        BRENVIX_CONTROL_CLASS::OnShowGlobalAxesChanged();
    }
    // Each switch makes its override throw before the base class is called, so none of the base's
    // work has been done when the exception leaves. They stay set until the test turns them off,
    // which lets a test fail a call and then repeat it successfully on the same control.
    bool failDefaultSection = false;
    bool failUpdateSurface = false;
    bool failModelPath = false;
    bool failSave = false;
    bool failGlobalAxes = false;

private:
    // Null when nobody asked to be told of the deletion.
    bool* m_deleted;
};

// Keeps the text of each reported exception and drops the window and the message number. The text
// is copied into a string, because the pointer belongs to an exception that is gone by the time a
// test looks.
class RecordingSink : public win::IMessageSink {
public:
    void ReportException(HWND, UINT, const char* what) override { reports.emplace_back(what); }
    std::vector<std::string> reports;
};

// Handles nothing itself, so whatever appears in a test window or reacts to its mouse comes from
// the control or from what its engine hooked onto the window.
LRESULT PlainWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

constexpr const char* kWindowClass = "ControlTestWindow";

// May be called before every window creation, as a repeated registration changes nothing. CS_OWNDC
// gives each window one DC for its whole life, which a GL context bound to that DC relies on. The
// zeroed structure leaves the background brush null, so erasing the window paints no pixels that a
// test could take for the control's.
void RegisterTestClass()
{
    WNDCLASS wc{};
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = &PlainWindowProc;
    wc.lpszClassName = kWindowClass;
    RegisterClass(&wc);  // refused harmlessly after the first time
}

// The caller owns the window. TearDown destroys m_host alone, so a test that makes a second host
// window has to destroy that one itself.
HWND MakeHostWindow(int width, int height)
{
    RegisterTestClass();
    return CreateWindowEx(0, kWindowClass, "host", 0, 0, 0, width, height, nullptr, nullptr, nullptr, nullptr);
}


// The picture of a view of the default section: the background all round the edges and the
// section in the middle.
void ExpectModelFramedBy(const DrawableImage& image, COLORREF background)
{
    // A failed ASSERT returns from this helper and not from the test that called it. The size
    // check comes first because the loops below index the last row and column and divide the
    // picture into thirds.
    ASSERT_GT(image.width, 8);
    ASSERT_GT(image.height, 8);
    const int right = image.width - 1;
    const int bottom = image.height - 1;
    // The outermost row or column on each side must be pure background: a model that touches an
    // edge was not fitted to the view. The corners are looked at twice.
    for (int x = 0; x <= right; ++x) {
        EXPECT_TRUE(IsColour(image.Pixel(x, 0), background)) << x;
        EXPECT_TRUE(IsColour(image.Pixel(x, bottom), background)) << x;
    }
    for (int y = 0; y <= bottom; ++y) {
        EXPECT_TRUE(IsColour(image.Pixel(0, y), background)) << y;
        EXPECT_TRUE(IsColour(image.Pixel(right, y), background)) << y;
    }
    // Counts model pixels in the central ninth of the picture and wants about a third of it
    // covered. For 120 by 90 that is x 40 to 79 and y 30 to 59, 1200 pixels, against a threshold
    // of 120 * 90 / 30 = 360.
    int middle = 0;
    for (int y = image.height / 3; y < 2 * image.height / 3; ++y)
        for (int x = image.width / 3; x < 2 * image.width / 3; ++x) middle += IsColour(image.Pixel(x, y), background) ? 0 : 1;
    EXPECT_GT(middle, image.width * image.height / 30) << "the section in the middle";
}

// The box round every pixel that is not the background.
RECT ModelBox(const DrawableImage& image, COLORREF background)
{
    // Starts inside out, so the first model pixel sets all four sides: in an 80 by 60 picture a
    // single pixel at (10, 20) turns {80, 60, -1, -1} into {10, 20, 10, 20}. Right and bottom are
    // therefore the last model pixel itself, not one past it. A picture of background alone comes
    // back with right and bottom at -1.
    RECT box{image.width, image.height, -1, -1};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (IsColour(image.Pixel(x, y), background)) continue;
            box.left = std::min<LONG>(box.left, x);
            box.top = std::min<LONG>(box.top, y);
            box.right = std::max<LONG>(box.right, x);
            box.bottom = std::max<LONG>(box.bottom, y);
        }
    }
    return box;
}

// A memory DC a container lends a windowless control.
class LentDC {
public:
    // The site is the whole DC, from (0, 0) to its full width and height, so a control drawn here
    // fills the picture.
    LentDC(int width, int height) : m_dc(CreateOffscreenDC(width, height)), m_site{0, 0, width, height} {}
    // Deleting the DC is part of what the tests check: they close a scope around a LentDC to make
    // its DC disappear while the control still exists.
    ~LentDC() { DeleteDC(m_dc); }
    // A copy would hold the same handle and delete it a second time.
    LentDC(const LentDC&) = delete;
    LentDC& operator=(const LentDC&) = delete;
    HDC Handle() const { return m_dc; }
    const RECT& Site() const { return m_site; }
    DrawableImage Presented() const
    {
        DrawableImage image;
        GetPresentedImage(m_dc, &image);
        return image;
    }

private:
    HDC m_dc;
    RECT m_site;
};

// Opened as binary, so the comparison is byte for byte with no line ends translated. A file that
// cannot be opened reads as an empty string, which is why tests that care whether a file exists
// ask fs::exists as well.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The pointer returned carries a reference the caller must release, and is null for any answer but
// S_OK. The iid has to be that of I: the cast to void** hides a mismatch from the compiler.
template <class I>
I* Query(IUnknown* from, REFIID iid)
{
    I* out = nullptr;
    return from->QueryInterface(iid, reinterpret_cast<void**>(&out)) == S_OK ? out : nullptr;
}

// Each test starts with a message sink, UI services and a folder of its own, and no control. The
// control is created by the test, through Make or directly, and is held in m_ctl by one reference
// that TearDown gives back.
class ModelViewCtlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterGeomClasses();  // what the module does when it starts
        // The services and the sink are process-wide, so the ones found here are kept and put back
        // in TearDown. Otherwise the next test would reach into a fixture that is gone.
        m_previousUi = SetUiServices(&m_ui);
        m_previousSink = win::SetMessageSink(&m_sink);
        // m_registry was built with the fixture, so its folder can be asked for here.
        m_folder = fs::path(m_registry.Folder()) / "files";
        fs::create_directories(m_folder);
    }
    // The order matters. The control goes first, while its host window, the sink and the UI
    // services are still there for it to use, then the host window, then the current GL context,
    // and last the process-wide services are handed back.
    void TearDown() override
    {
        // A test that gave up the last reference itself must have set m_ctl to null, or the
        // control would be used here after its deletion.
        if (m_ctl != nullptr) {
            if (IsWindow(m_ctl->GetSafeHwnd())) m_ctl->DestroyWindow();
            // Releases until the count reaches zero, because a test that stopped at a failed
            // ASSERT may have left references from its interfaces behind.
            while (m_ctl->Release() != 0) {
            }
        }
        if (IsWindow(m_host)) DestroyWindow(m_host);
        wglMakeCurrent(nullptr, nullptr);
        win::SetMessageSink(m_previousSink);
        SetUiServices(m_previousUi);
    }

    // A control with its properties at their defaults and the given model path.
    TestControl& Make(const std::string& modelPath = "")
    {
        // Replaces m_ctl without releasing the control it held, so a test that makes several must
        // release each one first.
        m_ctl = new TestControl(&m_deleted);
        m_ctl->OnResetState();
        // Written to the field after the reset and without OnModelPathChanged. The constructor may
        // have filled in the install folder's sample, and this replaces it, even with an empty
        // path. Nothing is read until a view is made.
        m_ctl->m_strModelPath = modelPath.c_str();
        // Comes last, so that a test sees only the changes it makes itself.
        m_ctl->SetModifiedFlag(FALSE);
        return *m_ctl;
    }

    // The control on a window of its own, painted once.
    void ShowInOwnWindow(int width, int height)
    {
        // The window needs its class registered first. As with any ASSERT in a helper, a failed
        // creation leaves this function but not the test, so callers check IsViewCreated where
        // they depend on it.
        RegisterTestClass();
        ASSERT_TRUE(m_ctl->CreateEx(0, kWindowClass, "control", 0, 0, 0, width, height, nullptr, 0));
        // Invalidate marks the window and UpdateWindow paints it before returning. That first
        // paint is what reads the model and sets up the view, so both are done when the helper
        // ends.
        m_ctl->Invalidate(FALSE);
        m_ctl->UpdateWindow();
    }

    // Goes through IDispatch to name one path to IUnknown. The result holds a reference on the
    // control, which the caller releases.
    IHostWindow* HostWindow() { return Query<IHostWindow>(static_cast<IDispatch*>(m_ctl), IID_IHostWindow); }

    // The size counts only when there is no host window yet. Later calls attach to the same window
    // again, which is how a test retries after a refusal. A test that wants a new window destroys
    // m_host and sets it to null.
    HRESULT AttachToHost(int width = 96, int height = 64)
    {
        if (m_host == nullptr) m_host = MakeHostWindow(width, height);
        IHostWindow* host = HostWindow();
        const HRESULT hr = host->Attach(m_host);
        host->Release();
        return hr;
    }

    // Paints before returning, so PresentedImage can be read right after it.
    void RepaintHost()
    {
        InvalidateRect(m_host, nullptr, FALSE);
        UpdateWindow(m_host);
    }

    // The control drawn windowless into a DC its container lends for the draw.
    DrawableImage DrawWindowless(const LentDC& lent)
    {
        // Makes the lent DC the control's site as well as its paint target, so when that DC goes
        // the control is left with neither. Paint below leaves the site as it was, for tests where
        // the two are different DCs.
        m_ctl->SetWindowlessSite(lent.Handle(), lent.Site());
        return Paint(lent);
    }

    // The control drawn windowless into a DC of the container's paint, lent for it alone.
    DrawableImage Paint(const LentDC& lent)
    {
        m_ctl->DrawContent(lent.Handle(), lent.Site());
        return lent.Presented();
    }

    // The view turned through its look, as a host scripts it.
    HRESULT TurnView(double degrees, double x, double y, double z)
    {
        // The view can be released before the look is used, since the look holds a reference on
        // the control of its own.
        IView* view = ViewOf();
        ILook* look = Query<ILook>(view, IID_ILook);
        view->Release();
        if (look == nullptr) return E_NOINTERFACE;
        const HRESULT hr = look->Rotate(degrees, x, y, z);
        look->Release();
        return hr;
    }

    // Both casts turn the control's scripted answer into the interface behind it. Each call adds a
    // reference the caller has to release.
    IModel* ModelOf() { return static_cast<IModel*>(m_ctl->GetModel()); }
    IView* ViewOf() { return static_cast<IView*>(m_ctl->GetView()); }

    fs::path WriteSampleModel()
    {
        // Tests save through the control, so they work on this copy and leave the shared sample
        // alone. Calling it again overwrites the copy with the original contents.
        const fs::path path = m_folder / "sample.glm";
        fs::copy_file(fs::path(VISTREL_MODELS_DIR) / "Cube.glm", path, fs::copy_options::overwrite_existing);
        return path;
    }

    // Declared first, so it is destroyed last, after the members that follow it.
    TempRegistry m_registry;
    ScriptedUiServices m_ui;
    UiServices* m_previousUi = nullptr;
    RecordingSink m_sink;
    win::IMessageSink* m_previousSink = nullptr;
    fs::path m_folder;
    TestControl* m_ctl = nullptr;
    // Make does not set this back to false. It tells something only about the first control a test
    // sees deleted.
    bool m_deleted = false;
    HWND m_host = nullptr;
};

// ---- properties -------------------------------------------------------------------------------

TEST_F(ModelViewCtlTest, ResetGivesTheFiveDefaultsAndTheEngineTheBackground)
{
    // The property fields and what was made of them are checked separately: a reset that filled
    // the fields without passing them on would leave the engine's background and the model's
    // render mode behind. 0xCCFFCC reads the same with red and blue exchanged.
    TestControl& ctl = Make();
    EXPECT_EQ(ctl.m_lZNBackColor, 0xCCFFCC);
    EXPECT_EQ(ctl.m_bRenderSolid, TRUE);
    EXPECT_EQ(ctl.m_bShowGlobalAxes, FALSE);
    EXPECT_EQ(ctl.m_bShowLocalAxes, FALSE);
    EXPECT_EQ(ctl.Engine().GetBackgroundColor().GetColorRef(), 0xCCFFCCu);
    EXPECT_EQ(ctl.Model().GetRenderMode(), 1);
}

TEST_F(ModelViewCtlTest, TheSameBackColourDoesNotMarkTheControlModified)
{
    // Starts by putting the colour that is already the default. A setter that marked the control
    // on every call would make the container ask to save a document nobody changed.
    TestControl& ctl = Make();
    IView* view = ViewOf();
    ASSERT_EQ(view->SetBackColor(0xCCFFCC), S_OK);
    EXPECT_FALSE(ctl.IsModified());
    ASSERT_EQ(view->SetBackColor(0x123456), S_OK);
    EXPECT_TRUE(ctl.IsModified());
    LONG colour = 0;
    ASSERT_EQ(view->GetBackColor(&colour), S_OK);
    EXPECT_EQ(colour, 0x123456);
    EXPECT_EQ(ctl.m_lZNBackColor, 0x123456);
    EXPECT_EQ(view->GetBackColor(nullptr), kNullArgument);
    view->Release();
}

TEST_F(ModelViewCtlTest, StockBackColourIsTranslatedAndOnlyAChangeMarksTheControl)
{
    struct Case {
        OLE_COLOR stock;
        COLORREF shown;
        bool changes;
    };
    // From the default background: a new colour, the same again, a system colour (black), and
    // a colour whose high byte is not a system colour's (its low three bytes count).
    const Case cases[] = {{0x00123456, 0x123456, true},
                          {0x00123456, 0x123456, false},
                          {0x80000005, 0x000000, true},
                          {0x01CCFFCC, 0xCCFFCC, true}};
    TestControl& ctl = Make();
    // One control runs through the rows, so each row starts from the background the row before
    // left, and their order is part of the table. The last row puts back the default 0xCCFFCC and
    // still counts as a change, because the background was black by then.
    for (const Case& c : cases) {
        ctl.SetModifiedFlag(FALSE);
        const int invalidatedBefore = ctl.GetInvalidateCount();
        ctl.OnBackColorChanged(c.stock);
        EXPECT_EQ(ctl.Engine().GetBackgroundColor().GetColorRef(), c.shown) << std::hex << c.stock;
        EXPECT_EQ(ctl.IsModified() != FALSE, c.changes) << std::hex << c.stock;
        // An unchanged colour must cost no repaint: the count goes up by one for a change and by
        // nothing otherwise.
        EXPECT_EQ(ctl.GetInvalidateCount() - invalidatedBefore, c.changes ? 1 : 0) << std::hex << c.stock;
    }
    EXPECT_EQ(ctl.m_lZNBackColor, 0xCCFFCC) << "the stock colour is not the ZNBackColor property";
}

TEST_F(ModelViewCtlTest, RenderTypeSelectsSurfaceOrWireFrameAndZeroKeepsIt)
{
    struct Case {
        int type;
        HRESULT result;
        BOOL solid;
        int mode;
        int reported;
    };
    // From wire frame: 1 to surface, 0 keeps it, 2 back to wire frame, 3 refused.
    const Case cases[] = {{1, S_OK, TRUE, 1, 1}, {0, S_OK, TRUE, 1, 1}, {2, S_OK, FALSE, 4, 2},
                          {0, S_OK, FALSE, 4, 2}, {3, kBadIndex, FALSE, 4, 2}, {-1, kBadIndex, FALSE, 4, 2}};
    TestControl& ctl = Make();
    // Begins in wire frame, so that type 1 in the first row is a real change. Setting the field
    // does nothing by itself, and the handler carries it to the model.
    ctl.m_bRenderSolid = FALSE;
    ctl.OnRenderSolidChanged();
    IView* view = ViewOf();
    for (const Case& c : cases) {
        const int invalidatedBefore = ctl.GetInvalidateCount();
        EXPECT_EQ(view->SetRenderType(c.type), c.result) << c.type;
        EXPECT_EQ(ctl.m_bRenderSolid, c.solid) << c.type;
        EXPECT_EQ(ctl.Model().GetRenderMode(), c.mode) << c.type;
        int reported = 0;
        ASSERT_EQ(view->GetRenderType(&reported), S_OK);
        EXPECT_EQ(reported, c.reported) << c.type;
        // A refused type leaves the view unpainted. Type 0 changes nothing but is accepted, and it
        // still asks for one repaint.
        EXPECT_EQ(ctl.GetInvalidateCount() - invalidatedBefore, c.result == S_OK ? 1 : 0) << c.type;
    }
    EXPECT_EQ(view->GetRenderType(nullptr), kNullArgument);
    view->Release();
}

TEST_F(ModelViewCtlTest, GlobalAxesFlagIsWrittenAsOneOrZero)
{
    TestControl& ctl = Make();
    IView* view = ViewOf();
    // -1 is how Automation writes true. The flag reads back as 1, so a caller has to test it
    // against zero and not against VARIANT_TRUE.
    ASSERT_EQ(view->ShowGlobalAxes(-1), S_OK);
    VARIANT_BOOL shown = 0;
    ASSERT_EQ(view->GetGlobalAxesFlag(&shown), S_OK);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(ctl.Model().IsGlobalAxesShown());
    ASSERT_EQ(view->ShowGlobalAxes(0), S_OK);
    ASSERT_EQ(view->GetGlobalAxesFlag(&shown), S_OK);
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(ctl.Model().IsGlobalAxesShown());
    EXPECT_EQ(view->GetGlobalAxesFlag(nullptr), kNullArgument);
    view->Release();
}

TEST_F(ModelViewCtlTest, LoadedPropertiesReachTheEngineAndTheModel)
{
    TestControl& ctl = Make();
    CPropertyBag bag;
    {
        // The scope ends the saving exchange before the loading one is made on the same bag. The
        // second argument tells the direction: false writes the properties to the bag, true reads
        // them from it.
        CPropExchange save(&bag, false);
        ctl.m_lZNBackColor = 0x00FF0000;
        ctl.m_bRenderSolid = FALSE;
        ctl.DoPropExchange(&save);
    }
    // This control is never reset, and no handler is called on it here, so the colour and the wire
    // frame can have reached its engine and model only through the loading exchange. It is not
    // m_ctl, so the test releases it itself.
    TestControl* other = new TestControl;
    CPropExchange load(&bag, true);
    other->DoPropExchange(&load);
    EXPECT_EQ(other->Engine().GetBackgroundColor().GetColorRef(), 0x00FF0000u);
    EXPECT_EQ(other->Model().GetRenderMode(), 4);
    other->Release();
}

// ---- the view ---------------------------------------------------------------------------------

TEST_F(ModelViewCtlTest, WithoutAModelFileTheFirstPaintShowsTheDefaultSection)
{
    TestControl& ctl = Make();
    // A COLORREF keeps red in its lowest byte, so this is full blue. The field alone does not
    // reach the engine, which takes the colour from ApplyViewProperties on the next line.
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
    // Had the second paint built the model again, there would be two default sections.
    EXPECT_EQ(ctl.Model().GetSectionCount(), 1);
}

TEST_F(ModelViewCtlTest, InPlaceActivationSetsTheViewUpOnceOnTheControlsWindow)
{
    TestControl& ctl = Make();
    ctl.m_lZNBackColor = 0x00FF0000;  // blue
    ctl.ApplyViewProperties();
    RegisterTestClass();
    ASSERT_TRUE(ctl.CreateEx(0, kWindowClass, "control", 0, 0, 0, 110, 80, nullptr, 0));
    // Creating the window has painted nothing yet, so the view seen further down is the work of
    // the activation.
    ASSERT_FALSE(ctl.IsViewCreated());

    EXPECT_EQ(ctl.OnActivateInPlace(TRUE, nullptr), S_OK);
    EXPECT_TRUE(ctl.IsInPlaceActive());
    EXPECT_TRUE(ctl.IsUIActive());
    ASSERT_TRUE(ctl.IsViewCreated());
    EXPECT_EQ(ctl.Engine().GetHostKind(), CGLViewEngine::kHostWindowedControl);
    // The context's handle is the evidence: setting the view up again would make another context,
    // so an unchanged handle after the second activation and after the draw shows that it was done
    // once.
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
    // The site has to be given before the activation. It is the only surface a control without a
    // window can set its view up on, and without it the view waits for the first draw.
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
    // The second activation differs in asking for the user interface too. It must still find the
    // view in place and keep the context.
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
    // All three DCs stay alive to the end of the test, so the one the view was set up on is there
    // for each later draw.
    LentDC first(90, 60);
    const DrawableImage firstImage = DrawWindowless(first);
    ASSERT_TRUE(ctl.IsViewCreated());
    EXPECT_EQ(ctl.Engine().GetHostKind(), CGLViewEngine::kHostWindowlessControl);
    ExpectModelFramedBy(firstImage, 0x000000FF);

    LentDC second(90, 60);
    const DrawableImage secondImage = DrawWindowless(second);
    ExpectModelFramedBy(secondImage, 0x000000FF);
    // The same number of model pixels in both DCs shows that the second draw gave the whole
    // picture and not a leftover or a part of it.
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
    // The activation sets the view up on the site DC, which outlives both paints. That is why the
    // context can survive when the first paint's DC is deleted at the end of the scope below.
    ctl.SetWindowlessSite(site.Handle(), site.Site());
    ASSERT_EQ(ctl.OnActivateInPlace(TRUE, nullptr), S_OK);
    int untouched = 0;
    {
        LentDC paint(80, 80);
        const DrawableImage image = Paint(paint);
        ExpectModelFramedBy(image, 0xCCFFCC);
        // Kept outside the scope to compare with the turned picture once this DC is gone.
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
    // The site is lent but the control is not activated, so it is the paint in the scope below
    // that sets the view up, on its own short-lived DC.
    ctl.SetWindowlessSite(site.Handle(), site.Site());
    {
        LentDC paint(80, 80);
        ExpectModelFramedBy(Paint(paint), 0xCCFFCC);
    }
    const HGLRC context = ctl.Engine().GetGLRC();
    // The turn comes after the paint DC has been deleted, so it succeeds only if the context
    // already sits on the site DC. The unchanged handle shows that it was moved there and not made
    // anew.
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
    // Each side of the box must land at 1.5 times its old place, as 120 / 80 and 90 / 60. Two
    // pixels are allowed for rounding: a left side at 21 should come to 31.5, so 30 to 33 pass.
    EXPECT_NEAR(largeBox.left, smallBox.left * 1.5, 2.0);
    EXPECT_NEAR(largeBox.right, smallBox.right * 1.5, 2.0);
    EXPECT_NEAR(largeBox.top, smallBox.top * 1.5, 2.0);
    EXPECT_NEAR(largeBox.bottom, smallBox.bottom * 1.5, 2.0);
}

// When the DC the view was set up on has gone, the context goes with it; the control then shows
// the placeholder rather than whatever another context would give.
TEST_F(ModelViewCtlTest, WindowlessViewWhoseSetUpDCIsGoneShowsThePlaceholder)
{
    TestControl& ctl = Make();
    {
        // DrawWindowless makes this DC the site too. When the scope ends there is no other DC for
        // the context to move to.
        LentDC first(60, 60);
        ExpectModelFramedBy(DrawWindowless(first), 0xCCFFCC);
    }
    // The answer is left unchecked: the call is made for its effect, as the control has to deal
    // with the lost DC before the handle is looked at.
    TurnView(30.0, 1.0, 0.0, 0.0);
    EXPECT_EQ(ctl.Engine().GetGLRC(), nullptr);

    LentDC second(60, 60);
    CDC dc;
    dc.Attach(second.Handle());
    // Painted black first, so the placeholder's colour found afterwards must have been put there
    // by DrawContent.
    dc.FillSolidRect(&second.Site(), RGB(0, 0, 0));
    ctl.DrawContent(second.Handle(), second.Site());
    // Gives the handle back before dc is destroyed. A CDC deletes the DC it still holds, and
    // LentDC deletes the same one.
    dc.Detach();
    DrawableImage image;
    ASSERT_TRUE(GetPresentedImage(second.Handle(), &image));
    EXPECT_TRUE(IsColour(image.Pixel(0, 0), RGB(255, 255, 200)));
    EXPECT_TRUE(IsColour(image.Pixel(59, 59), RGB(255, 255, 200)));
}

TEST_F(ModelViewCtlTest, WindowlessActivationWithoutALentDCLeavesTheViewToTheFirstDraw)
{
    TestControl& ctl = Make();
    // With neither a window nor a lent DC there is nothing to draw on, and that is not an error:
    // the activation succeeds and the control counts as active, but the view is not made until a
    // draw brings a DC.
    EXPECT_EQ(ctl.OnActivateInPlace(TRUE, nullptr), S_OK);
    EXPECT_TRUE(ctl.IsInPlaceActive());
    EXPECT_FALSE(ctl.IsViewCreated());
    EXPECT_EQ(ctl.GetDC(), nullptr);

    LentDC lent(70, 70);
    const DrawableImage image = DrawWindowless(lent);
    ASSERT_TRUE(ctl.IsViewCreated());
    ExpectModelFramedBy(image, 0xCCFFCC);
}

TEST_F(ModelViewCtlTest, FailureDuringActivationIsRefusedAndReported)
{
    TestControl& ctl = Make();
    ctl.failDefaultSection = true;
    LentDC lent(40, 40);
    ctl.SetWindowlessSite(lent.Handle(), lent.Site());
    // The exception must not reach the container. It becomes the answer kRefused and one report to
    // the sink, and the view stays unmade, which is what lets the activation further down start
    // over on the same control.
    EXPECT_EQ(ctl.OnActivateInPlace(TRUE, nullptr), kRefused);
    ASSERT_EQ(m_sink.reports.size(), 1u);
    EXPECT_EQ(m_sink.reports[0], "default section failed");
    EXPECT_FALSE(ctl.IsViewCreated());
    // Once the model can be built, the next activation sets the view up.
    ctl.failDefaultSection = false;
    EXPECT_EQ(ctl.OnActivateInPlace(TRUE, nullptr), S_OK);
    EXPECT_TRUE(ctl.IsViewCreated());
}

TEST_F(ModelViewCtlTest, TheControlForwardsTheMouseToItsEngine)
{
    TestControl& ctl = Make();
    ShowInOwnWindow(80, 80);
    // MAKELPARAM puts x in the low word and y in the high word, so the engine should see the point
    // (10, 20). The message goes through the control's own window procedure.
    ctl.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 20));
    EXPECT_EQ(ctl.Engine().GetLastPoint().x, 10);
    EXPECT_EQ(ctl.Engine().GetLastPoint().y, 20);
    ctl.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 20));
    // Letting the button go must end whatever the press began, or later moves would go on dragging
    // the view.
    EXPECT_EQ(ctl.Engine().GetMouseMode(), CGLViewEngine::kMouseNone);
}

TEST_F(ModelViewCtlTest, EveryAttachmentKeepsTheOneDefaultSection)
{
    TestControl& ctl = Make();
    ASSERT_EQ(AttachToHost(), S_OK);
    IHostWindow* host = HostWindow();
    // Three set-ups follow one another here: the first attachment, the one after the detachment
    // and a direct CreateView. Each would add a section of its own if the model were built every
    // time.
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
    // Any value other than the file's would do. Adding to what was read makes sure that the edit
    // and the file differ.
    const int edited = first->GetResolution() + 3;
    IModel* model = ModelOf();
    ISection* section = nullptr;
    // The edit goes through ISection, the way a host makes it. Neither this nor the section added
    // below is saved.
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
    // Reading the file again would make new section objects, so the same pointer at index 0 shows
    // that the model was kept. The count alone could not tell.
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

TEST_F(ModelViewCtlTest, ReleasedWhileAttachedTheControlLeavesTheHostWindowWorking)
{
    Make();
    ASSERT_EQ(AttachToHost(), S_OK);
    // The last reference goes while the engine is still hooked onto the host's window. Setting
    // m_ctl to null afterwards keeps TearDown away from the deleted control.
    m_ctl->Release();
    m_ctl = nullptr;
    ASSERT_TRUE(m_deleted);
    RepaintHost();  // no engine hook may be left behind on the window
    SendMessage(m_host, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    EXPECT_TRUE(IsWindow(m_host));
}

// ---- the model file ---------------------------------------------------------------------------

TEST_F(ModelViewCtlTest, DefaultModelPathLoadsTheSampleCubeOfTheInstallFolder)
{
    const fs::path install = m_folder / "install";
    fs::create_directories(install / "Models");
    fs::copy_file(fs::path(VISTREL_MODELS_DIR) / "Cube.glm", install / "Models" / "Cube.glm");
    const std::string key = std::string("SOFTWARE\\Zelnor\\") + kModuleName + "\\1.2";
    // Ends in a separator, because the control puts "Models/Cube.glm" straight behind the folder.
    const std::string folder = install.string() + "/";
    // Creates the key, which the open on the next lines needs. The folder itself then goes into
    // the named value InstallDir.
    ASSERT_EQ(RegSetValue(HKEY_LOCAL_MACHINE, key.c_str(), REG_SZ, "", 1), ERROR_SUCCESS);
    HKEY k = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_ALL_ACCESS, &k), ERROR_SUCCESS);
    // The size of a REG_SZ value includes the terminating null, hence the + 1.
    ASSERT_EQ(RegSetValueEx(k, "InstallDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                            static_cast<DWORD>(folder.size() + 1)),
              ERROR_SUCCESS);
    RegCloseKey(k);

    // Built directly and not through Make, which would write over the path under test. It has to
    // come after the registry is filled, since the constructor is where the default path is worked
    // out.
    m_ctl = new TestControl(&m_deleted);
    EXPECT_EQ(std::string(m_ctl->m_strModelPath), folder + "Models/Cube.glm");
    const std::string before = ReadAll(install / "Models" / "Cube.glm");
    ASSERT_EQ(AttachToHost(), S_OK);
    EXPECT_GT(m_ctl->Model().GetSectionCount(), 0);
    EXPECT_TRUE(m_ui.messages.empty());
    // Showing the sample must only read it: the installed file is the same byte for byte after the
    // view is up.
    EXPECT_EQ(ReadAll(install / "Models" / "Cube.glm"), before);
}

TEST_F(ModelViewCtlTest, ModelPathChangeLoadsTheFileWithTheAxesFlags)
{
    TestControl& ctl = Make();
    // Set in the field before the path changes and never passed to the model here, so the flag
    // found on the model below was applied by the load.
    ctl.m_bShowGlobalAxes = TRUE;
    ctl.m_strModelPath = WriteSampleModel().c_str();
    ctl.OnModelPathChanged();
    EXPECT_GT(ctl.Model().GetSectionCount(), 0);
    EXPECT_TRUE(ctl.Model().IsGlobalAxesShown());
    EXPECT_TRUE(ctl.IsModified());
}

TEST_F(ModelViewCtlTest, AClearedModelPathShowsTheDefaultSectionWithoutAMessage)
{
    TestControl& ctl = Make();
    ctl.m_strModelPath = WriteSampleModel().c_str();
    // Loads a real model first, so that clearing the path has sections to replace with the default
    // one.
    ctl.OnModelPathChanged();
    const int loaded = ctl.Model().GetSectionCount();
    ASSERT_GT(loaded, 0);
    std::vector<std::string> messages;
    // The lambda refers to the local vector, so the previous sink goes back straight after the
    // call, before any check. An empty path must not be treated as a missing file, which would
    // bring up a message.
    const KernelMessageSink previous = SetKernelMessageSink([&](LPCSTR text) { messages.emplace_back(text); });
    ctl.m_strModelPath = "";
    ctl.OnModelPathChanged();
    SetKernelMessageSink(previous);
    EXPECT_EQ(messages, std::vector<std::string>{});
    EXPECT_TRUE(m_ui.messages.empty());
    EXPECT_EQ(ctl.Model().GetSectionCount(), 1) << "the default section";
    EXPECT_TRUE(ctl.IsModified());
}

// However the host reached IModel, a save goes through the control's SaveAs: the model path
// follows the file written and the control is marked modified.
TEST_F(ModelViewCtlTest, ModelSaveAnswersWhatTheSaveDid)
{
    struct Route {
        const char* name;
        std::function<IModel*()> reach;
    };
    const Route routes[] = {
        {"GetModel", [this] { return ModelOf(); }},
        {"the view", [this] {
             IView* view = ViewOf();
             IModel* model = Query<IModel>(view, IID_IModel);
             view->Release();
             return model;
         }},
        {"the host window", [this] {
             IHostWindow* host = HostWindow();
             IModel* model = Query<IModel>(host, IID_IModel);
             host->Release();
             return model;
         }},
    };
    TestControl& ctl = Make(WriteSampleModel().string());
    ASSERT_EQ(AttachToHost(), S_OK);
    // The routes share one control and each leaves its own file as the model path, so the path is
    // read again at the start of each round.
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        IModel* model = route.reach();
        ASSERT_NE(model, nullptr);
        const std::string previous(ctl.m_strModelPath);
        ctl.SetModifiedFlag(FALSE);

        EXPECT_EQ(model->Save(nullptr), kNullArgument);
        EXPECT_EQ(std::string(ctl.m_strModelPath), previous);

        // The folder "missing" is never created, so the file cannot be opened for writing. The
        // string is not const because Save takes a pointer to writable characters.
        std::string unwritable = (m_folder / "missing" / "out.glm").string();
        EXPECT_EQ(model->Save(unwritable.data()), kRefused);
        // If the path changed before the write had succeeded, the next plain save would go to a
        // file that was never made.
        EXPECT_EQ(std::string(ctl.m_strModelPath), previous) << "a failed save keeps the model's file";
        EXPECT_FALSE(fs::exists(unwritable));

        // Named after the route, so that no round finds a file an earlier one wrote and takes it
        // for its own.
        std::string written = (m_folder / (std::string(route.name) + ".glm")).string();
        EXPECT_EQ(model->Save(written.data()), S_OK);
        EXPECT_EQ(std::string(ctl.m_strModelPath), written);
        EXPECT_TRUE(ctl.IsModified());
        EXPECT_TRUE(fs::exists(written));
        model->Release();
    }
}

TEST_F(ModelViewCtlTest, DispatchSaveAsAndSaveReportFailureAndKeepThePath)
{
    TestControl& ctl = Make(WriteSampleModel().string());
    // Reads the model without any window, which is enough for saving.
    ctl.CreateView(nullptr);
    const std::string previous(ctl.m_strModelPath);
    EXPECT_FALSE(ctl.SaveAs((m_folder / "missing" / "x.glm").c_str()));
    EXPECT_EQ(std::string(ctl.m_strModelPath), previous);
    // Comes after the failed SaveAs to show that the control still has a file it can write, the
    // sample copy it was made with.
    EXPECT_TRUE(ctl.Save());
    ctl.SetModifiedFlag(FALSE);
    EXPECT_TRUE(ctl.SaveAs((m_folder / "copy.glm").c_str()));
    EXPECT_TRUE(ctl.IsModified());
    EXPECT_TRUE(fs::exists(m_folder / "copy.glm"));
}

TEST_F(ModelViewCtlTest, ModelScriptedThroughItsSections)
{
    Make();
    ASSERT_EQ(AttachToHost(), S_OK);
    IModel* model = ModelOf();
    int count = -1;
    ASSERT_EQ(model->GetSectionCount(&count), S_OK);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(model->GetSectionCount(nullptr), kNullArgument);
    ISection* section = nullptr;
    // Tries the nearest index on either side of the valid range, which runs from 0 to count - 1.
    // With the one default section, -1 and 1 are both refused.
    EXPECT_EQ(model->GetSection(-1, &section), kBadIndex);
    EXPECT_EQ(model->GetSection(count, &section), kBadIndex);
    ASSERT_EQ(model->GetSection(0, &section), S_OK);
    ASSERT_NE(section, nullptr);
    section->Release();
    EXPECT_EQ(model->UpdateSurface(), S_OK);
    EXPECT_TRUE(m_ctl->UpdateSurface());
    model->Release();
}

TEST_F(ModelViewCtlTest, LookScriptedThroughTheViewZoomsTheVolume)
{
    Make();
    ASSERT_EQ(AttachToHost(), S_OK);
    IView* view = ViewOf();
    ILook* look = Query<ILook>(view, IID_ILook);
    ASSERT_NE(look, nullptr);
    double min0 = 0, max0 = 0, min1 = 0, max1 = 0;
    ASSERT_EQ(look->GetViewingVolume(0, &min0, &max0), S_OK);
    ASSERT_EQ(look->Zoom(2.0), S_OK);
    ASSERT_EQ(look->GetViewingVolume(0, &min1, &max1), S_OK);
    // Zooming in by a factor narrows the range the view covers by the same factor: a range 10 wide
    // becomes 5 wide at 2.0. Only the width is compared, so the test does not fix where the range
    // lies.
    EXPECT_NEAR(max1 - min1, (max0 - min0) / 2.0, 1e-9);
    look->Release();
    view->Release();
}

// ---- identities and counts --------------------------------------------------------------------

// The view is a face of the control, as the model and the host window are: the control answers
// IView with the face GetView hands out, and the view leads back to the control's model.
TEST_F(ModelViewCtlTest, TheViewIsAFaceOfTheControl)
{
    TestControl& ctl = Make();
    IUnknown* control = static_cast<IDispatch*>(&ctl);
    IView* view = ViewOf();
    ASSERT_NE(view, nullptr);
    IView* fromControl = Query<IView>(control, IID_IView);
    EXPECT_EQ(fromControl, view);
    IModel* model = ModelOf();
    IModel* fromView = nullptr;
    ASSERT_EQ(view->GetModel(&fromView), S_OK);
    EXPECT_EQ(fromView, model);
    EXPECT_EQ(view->QueryInterface(IID_IView, nullptr), kNullArgument);
    EXPECT_EQ(model->QueryInterface(IID_IModel, nullptr), kNullArgument);
    // Taken while four references are out: view, fromControl, model and fromView. The four
    // releases below must bring the count down by exactly that, whichever face each of them goes
    // through.
    const ULONG held = ctl.GetExternalCount();
    fromView->Release();
    model->Release();
    if (fromControl != nullptr) fromControl->Release();
    view->Release();
    EXPECT_EQ(ctl.GetExternalCount(), held - 4);
}

TEST_F(ModelViewCtlTest, HeldViewAndLookKeepTheControlAlive)
{
    TestControl& ctl = Make();
    const ULONG start = ctl.GetExternalCount();
    IView* view = ViewOf();
    EXPECT_EQ(ctl.GetExternalCount(), start + 1);
    ILook* look = Query<ILook>(view, IID_ILook);
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(ctl.GetExternalCount(), start + 2);
    // Gives up the control's own reference, which leaves the view's and the look's. The control
    // must live through the first of their releases and go with the second, and the look has to
    // work in between.
    ctl.Release();
    m_ctl = nullptr;
    EXPECT_FALSE(m_deleted);
    view->Release();
    EXPECT_FALSE(m_deleted);
    EXPECT_EQ(look->Zoom(1.5), S_OK);
    look->Release();
    EXPECT_TRUE(m_deleted);
}

// The model reached through the view or the host window must hold the control, as every
// interface the control hands out does.
TEST_F(ModelViewCtlTest, ModelReachedThroughTheViewOrTheHostWindowKeepsTheControlAlive)
{
    TestControl& ctl = Make();
    IView* view = ViewOf();
    IHostWindow* host = HostWindow();
    // Counted after the view and the host window were taken, so the two models alone account for
    // the + 2.
    const ULONG held = ctl.GetExternalCount();
    IModel* fromView = Query<IModel>(view, IID_IModel);
    IModel* fromHost = Query<IModel>(host, IID_IModel);
    ASSERT_NE(fromView, nullptr);
    ASSERT_NE(fromHost, nullptr);
    EXPECT_EQ(ctl.GetExternalCount(), held + 2);
    EXPECT_EQ(ctl.Model().GetRefCount(), 1) << "the control's count, not the model's";
    view->Release();
    host->Release();
    fromHost->Release();
    ctl.Release();
    m_ctl = nullptr;
    ASSERT_FALSE(m_deleted) << "the model is still held";
    int count = -1;
    EXPECT_EQ(fromView->GetSectionCount(&count), S_OK);
    // No view was ever made, so nothing was read or built and the model is empty. The call still
    // has to answer through a control that this one reference keeps alive.
    EXPECT_EQ(count, 0);
    fromView->Release();
    EXPECT_TRUE(m_deleted);
}

// Whichever interface a host holds (the view and the look among them), it reaches every other
// and the control's one IUnknown.
TEST_F(ModelViewCtlTest, EveryInterfaceAnswersTheControlsIdentity)
{
    TestControl& ctl = Make();
    // Counted before the view is taken, so the comparison at the end covers the view's reference
    // along with those of the queries.
    const ULONG held = ctl.GetExternalCount();
    IView* view = ViewOf();
    com_identity::ExpectOneIdentity(view,
                                    {{"IUnknown", &IID_IUnknown},
                                     {"IDispatch", &IID_IDispatch},
                                     {"the dispatch interface", &ctl.GetDispatchIID()},
                                     {"IPersist", &IID_IPersist},
                                     {"IPersistPropertyBag", &IID_IPersistPropertyBag},
                                     {"IModel", &IID_IModel},
                                     {"IView", &IID_IView},
                                     {"IHostWindow", &IID_IHostWindow},
                                     {"ILook", &IID_ILook},
                                     {"ILookObject", &IID_ILookObject},
                                     {"IDrawClients", &IID_IDrawClients}},
                                    {{"ISection", &IID_ISection}, {"I3DObject", &IID_I3DObject}});
    view->Release();
    EXPECT_EQ(ctl.GetExternalCount(), held) << "every reference taken came back";
}

// The headless GL of the process, except that it makes no context: as a display without GL.
class ContextRefusingBackend : public GLBackend {
public:
    // Formats, surfaces and making current go to the real back end, so an attachment gets through
    // all the steps before the context and fails at that one.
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
    // A file is named and not yet read, since a refused attachment is to leave it unread. No
    // device context may have been made before the back end is changed below.
    TestControl& ctl = Make(WriteSampleModel().string());
    // A back end is only replaced while no device context exists.
    ASSERT_TRUE(InstallGLBackend(std::make_unique<ContextRefusingBackend>()));
    const HRESULT refused = AttachToHost();
    // Noted while the refusing back end is still in place, because the window and the back end are
    // both replaced before the results are checked.
    const bool createdAfterRefusal = ctl.IsViewCreated() != 0;
    // The window's DC belongs to the refusing back end and has to go before the real one can be
    // installed. With m_host null, the next AttachToHost makes a new window on the real back end.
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
    // The two refusals must not have marked the view as taken by a host: the first paint in a
    // window of the control's own sets it up as usual.
    ShowInOwnWindow(60, 50);
    EXPECT_TRUE(ctl.IsViewCreated());
    EXPECT_GT(CountNotColour(PresentedImage(ctl.GetSafeHwnd()), 0xCCFFCC), 50);
}

// ---- what the properties and methods do to the model and the view ---------------------------

TEST_F(ModelViewCtlTest, TheViewIsCreatedWithTheAxesFlagsOfTheProperties)
{
    for (const BOOL global : {FALSE, TRUE}) {
        for (const BOOL local : {FALSE, TRUE}) {
            SCOPED_TRACE(std::to_string(global) + std::to_string(local));
            // A new control for each of the four combinations, as the flags are applied when the
            // view is created. Each round ends by destroying the window and releasing the control
            // before the next Make replaces m_ctl.
            TestControl& ctl = Make();
            ctl.m_bShowGlobalAxes = global;
            ctl.m_bShowLocalAxes = local;
            ShowInOwnWindow(40, 40);
            ASSERT_TRUE(ctl.IsViewCreated());
            EXPECT_EQ(ctl.Model().IsGlobalAxesShown(), global != FALSE);
            EXPECT_EQ(ctl.DefaultSection().IsShowLocalAxes(), local != FALSE);
            ctl.DestroyWindow();
            ctl.Release();
            m_ctl = nullptr;
        }
    }
}

TEST_F(ModelViewCtlTest, ShowLocalAxesReachesEverySectionAndMarksTheControl)
{
    TestControl& ctl = Make(WriteSampleModel().string());
    ctl.CreateView(nullptr);
    ASSERT_GT(ctl.Model().GetSectionCount(), 0);
    // TRUE comes first, so that FALSE in the second round has something to turn off.
    for (const BOOL show : {TRUE, FALSE}) {
        ctl.SetModifiedFlag(FALSE);
        const int invalidatedBefore = ctl.GetInvalidateCount();
        ASSERT_EQ(DispatchPut(&ctl, DISPID_SHOWLOCALAXES, MakeVariantBool(show != FALSE)), S_OK);
        for (int i = 0; i < ctl.Model().GetSectionCount(); ++i)
            EXPECT_EQ(ctl.Model().GetSection(i)->IsShowLocalAxes(), show != FALSE) << i;
        // Checked besides the sections themselves, as the model keeps a flag of its own.
        EXPECT_EQ(ctl.Model().GetLocalAxes(), show != FALSE);
        EXPECT_TRUE(ctl.IsModified());
        EXPECT_EQ(ctl.GetInvalidateCount(), invalidatedBefore + 1);
    }
}

// A new model file refits the view: whatever the view was turned or zoomed to, it frames the new
// model as a control that starts on that file does.
TEST_F(ModelViewCtlTest, ModelPathChangeFitsTheViewToTheNewModel)
{
    const fs::path sample = WriteSampleModel();
    // Returns the low and high end of the three axes side by side: axis 0 in elements 0 and 1,
    // axis 2 in 4 and 5. The look keeps the control alive, so the view can be released before it
    // is used.
    const auto volumeOf = [this](TestControl& ctl) {
        IView* view = static_cast<IView*>(ctl.GetView());
        ILook* look = Query<ILook>(view, IID_ILook);
        view->Release();
        std::array<double, 6> volume{};
        for (int axis = 0; axis < 3; ++axis) look->GetViewingVolume(axis, &volume[2 * axis], &volume[2 * axis + 1]);
        look->Release();
        return volume;
    };
    TestControl& ctl = Make(sample.string());
    ASSERT_EQ(AttachToHost(80, 60), S_OK);
    const auto fitted = volumeOf(ctl);

    TestControl* other = new TestControl;
    other->OnResetState();
    other->m_strModelPath = "";
    // The same 80 by 60 as the first host, so that the two volumes can be compared number for
    // number.
    HWND otherHost = MakeHostWindow(80, 60);
    IHostWindow* host = Query<IHostWindow>(static_cast<IDispatch*>(other), IID_IHostWindow);
    ASSERT_EQ(host->Attach(otherHost), S_OK);
    host->Release();
    IView* view = static_cast<IView*>(other->GetView());
    ILook* look = Query<ILook>(view, IID_ILook);
    // Moves the view away from its fit before the path is put. If the load left the view alone,
    // the volume would not match the first control's.
    ASSERT_EQ(look->Zoom(3.0), S_OK);
    look->Release();
    view->Release();
    ASSERT_EQ(DispatchPut(other, DISPID_MODELPATH, MakeVariantString(sample.c_str())), S_OK);
    const auto refitted = volumeOf(*other);
    for (std::size_t i = 0; i < fitted.size(); ++i) EXPECT_NEAR(refitted[i], fitted[i], 1e-9) << i;
    // Released before its host window is destroyed, so the control leaves a window that still
    // exists. TearDown knows neither of the two.
    other->Release();
    DestroyWindow(otherHost);
}

TEST_F(ModelViewCtlTest, UpdateSurfaceThatFailsAnswersFalseAndStillRedrawsTheControl)
{
    TestControl& ctl = Make();
    ShowInOwnWindow(50, 40);
    // Has to come after the window was shown, as there is no default section before the first
    // paint.
    ctl.DefaultSection().surfaceFails = true;
    const int invalidatedBefore = ctl.GetInvalidateCount();
    EXPECT_EQ(DispatchCall(&ctl, DISPID_UPDATESURFACE).boolVal, VARIANT_FALSE);
    EXPECT_EQ(ctl.GetInvalidateCount(), invalidatedBefore + 1);
    RECT pending{};
    // No update area is left, so the repaint was carried out within the call and not merely asked
    // for.
    EXPECT_FALSE(GetUpdateRect(ctl.GetSafeHwnd(), &pending, FALSE)) << "painted at once";
    ctl.DefaultSection().surfaceFails = false;
    EXPECT_EQ(DispatchCall(&ctl, DISPID_UPDATESURFACE).boolVal, VARIANT_TRUE);
}

// A rebuild holds the host's thread for as long as the meshing takes.
TEST_F(ModelViewCtlTest, TheSurfaceIsRebuiltUnderTheBusyCursorWhichComesBackHoweverItEnds)
{
    struct Case {
        const char* name;
        bool fails;
        bool throws;
        HRESULT result;
    };
    const Case cases[] = {{"rebuilt", false, false, S_OK}, {"refused", true, false, kRefused}, {"thrown", false, true, kRefused}};
    TestControl& ctl = Make();
    ctl.CreateView(nullptr);
    IModel* model = ModelOf();
    for (const Case& c : cases) {
        SurfaceSection& section = ctl.DefaultSection();
        // One control serves the three rows, so the entries of the row before are dropped.
        section.busyDuringRebuild.clear();
        section.surfaceFails = c.fails;
        section.surfaceThrows = c.throws;
        EXPECT_EQ(model->UpdateSurface(), c.result) << c.name;
        // Comparing the whole list checks two things: the section was rebuilt once, and the cursor
        // was up at that moment. The next check sees it down again, which after the throw needs a
        // clean-up that runs during unwinding.
        EXPECT_EQ(section.busyDuringRebuild, std::vector<bool>{true}) << c.name;
        EXPECT_FALSE(win::IsWaitCursorShown()) << c.name;
    }
    model->Release();
}

TEST_F(ModelViewCtlTest, AModelFileIsReadUnderTheBusyCursor)
{
    const fs::path sample = WriteSampleModel();
    Make();
    CursorRecorder recorder;
    // Installed around the put alone. Nothing between the two calls can leave the test early, so
    // the recorder is never left installed after its scope.
    win::IWindowBackend* previous = win::SetWindowBackend(&recorder);
    const HRESULT hr = DispatchPut(m_ctl, DISPID_MODELPATH, MakeVariantString(sample.c_str()));
    win::SetWindowBackend(previous);
    EXPECT_EQ(hr, S_OK);
    EXPECT_GT(m_ctl->Model().GetSectionCount(), 0);
    // The exact list: the cursor goes up once and comes back once, with no flicker in between.
    EXPECT_EQ(recorder.changes, (std::vector<bool>{true, false}));
}

// A failed rebuild keeps the meshing exception a host reads; a later success clears it. Only a
// meshing exception is the rebuild's to clear.
TEST_F(ModelViewCtlTest, ModelUpdateSurfaceRefusesAFailureAndClearsAMeshingErrorOnSuccess)
{
    struct Case {
        bool fails;
        bool meshingError;
        HRESULT result;
        bool errorKept;
    };
    // The rows give a failed rebuild that keeps its meshing error, a success that clears it, and a
    // success that leaves an error of another kind in place. The last row is why a rebuild cannot
    // simply drop whatever error it finds.
    const Case cases[] = {{true, true, kRefused, true}, {false, true, S_OK, false}, {false, false, S_OK, true}};
    TestControl& ctl = Make();
    ctl.CreateView(nullptr);
    IModel* model = ModelOf();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fails) + std::to_string(c.meshingError));
        SurfaceSection& section = ctl.DefaultSection();
        section.surfaceFails = c.fails;
        if (c.meshingError)
            section.SetError(new ExceptMeshing("folded", "C3DSection", "UpdateSurface", ExceptMeshing::meshingFoldedSurface));
        else
            section.SetError(new CGeometryException("not a meshing error"));
        EXPECT_EQ(model->UpdateSurface(), c.result);
        EXPECT_EQ(section.GetError() != nullptr, c.errorKept);
    }
    model->Release();
}

TEST_F(ModelViewCtlTest, DestroyWindowReleasesTheViewsContextAndLetsTheHandleGo)
{
    TestControl& ctl = Make();
    ShowInOwnWindow(40, 40);
    ASSERT_NE(ctl.Engine().GetGLRC(), nullptr);
    // Taken before the window goes, because the control forgets its handle and the checks after it
    // still need the value.
    const HWND hwnd = ctl.GetSafeHwnd();
    EXPECT_TRUE(ctl.DestroyWindow());
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(ctl.GetSafeHwnd(), nullptr);
    EXPECT_EQ(ctl.Engine().GetGLRC(), nullptr);
    // The handle map must let go of the entry as well, since the system may give the same handle
    // value to another window later.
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
    // Set on the section directly, so neither the file nor the control's path knows of it. A model
    // read again for the second window would show the file's value.
    section->SetResolution(edited);
    ASSERT_TRUE(ctl.DestroyWindow());

    // The same control in a second window. Its first context went with the first window, so the
    // view needs a new one while the model stays.
    ShowInOwnWindow(60, 50);
    EXPECT_TRUE(ctl.IsViewCreated());
    EXPECT_NE(ctl.Engine().GetGLRC(), nullptr);
    EXPECT_GT(CountNotColour(PresentedImage(ctl.GetSafeHwnd()), 0xCCFFCC), 50) << "the model is drawn";
    ASSERT_EQ(ctl.Model().GetSection(0), section) << "not read again from the file";
    EXPECT_EQ(section->GetResolution(), edited);
}

// ---- failures ---------------------------------------------------------------------------------

TEST_F(ModelViewCtlTest, FailureDuringAttachIsRefusedAndReported)
{
    TestControl& ctl = Make();
    ctl.failDefaultSection = true;
    EXPECT_EQ(AttachToHost(), kRefused);
    ASSERT_EQ(m_sink.reports.size(), 1u);
    EXPECT_EQ(m_sink.reports[0], "default section failed");
    EXPECT_FALSE(ctl.IsViewCreated());
    // The failure comes after the engine has taken the window, so the attachment has to undo that
    // step. Without it the retry below would find the engine still holding the window.
    EXPECT_EQ(ctl.Engine().GetGLRC(), nullptr) << "the engine left the window again";
    ctl.failDefaultSection = false;
    // AttachToHost uses the same window again, so this also shows that the refused attachment left
    // it usable.
    EXPECT_EQ(AttachToHost(), S_OK) << "the next attachment builds the model";
    EXPECT_EQ(ctl.Model().GetSectionCount(), 1);
}

TEST_F(ModelViewCtlTest, FailureDuringPaintIsReportedAndThePaintEnds)
{
    TestControl& ctl = Make();
    ctl.failDefaultSection = true;
    ShowInOwnWindow(40, 40);
    EXPECT_FALSE(ctl.IsViewCreated());
    // How often the failure is reported is left open. An ASSERT guards the read of the first
    // report on the next line.
    ASSERT_FALSE(m_sink.reports.empty());
    EXPECT_EQ(m_sink.reports[0], "default section failed");
    RECT invalid{};
    // The window has no area left to paint although drawing threw. Were it still invalid, the
    // system would keep sending paint messages and the failure would repeat without end.
    EXPECT_FALSE(GetUpdateRect(ctl.GetSafeHwnd(), &invalid, FALSE));
}

// A dispatched member that throws answers as the interface entries do: the scode is theirs, the
// description is the text the message sink was told, once; running out of memory is told to no
// one.
TEST_F(ModelViewCtlTest, FailureDuringInvokeIsAnExceptionOfTheDispatchInterface)
{
    struct Case {
        const char* member;
        DISPID id;
        WORD flags;
        VARIANT value;  // what a put passes
        // A pointer to one of the switches of TestControl, so that the loop can turn on the
        // failure belonging to the row without a branch for each member.
        bool TestControl::*fails;
        HRESULT scode;
        std::vector<std::string> reported;
    };
    // Not const: the loop passes each value's address to Invoke and clears it afterwards, which
    // frees the string in the ModelPath row.
    Case cases[] = {
        {"UpdateSurface", DISPID_UPDATESURFACE, DISPATCH_METHOD, VARIANT{}, &TestControl::failUpdateSurface, kRefused,
         {"surface failed"}},
        {"ModelPath", DISPID_MODELPATH, DISPATCH_PROPERTYPUT, MakeVariantString("newer.glm"), &TestControl::failModelPath,
         kRefused, {"Invalid file format: an unsupported object version."}},
        {"Save", DISPID_SAVE, DISPATCH_METHOD, VARIANT{}, &TestControl::failSave, kRefused,
         {"Disk full while accessing cube.glm."}},
        {"ShowGlobalAxes", DISPID_SHOWGLOBALAXES, DISPATCH_PROPERTYPUT, MakeVariantBool(true),
         &TestControl::failGlobalAxes, E_OUTOFMEMORY, {}},
    };
    TestControl& ctl = Make();
    IDispatch* dispatch = &ctl;
    for (Case& c : cases) {
        SCOPED_TRACE(c.member);
        m_sink.reports.clear();
        ctl.*c.fails = true;
        // Automation expects the value of a property put to be passed as an argument named
        // DISPID_PROPERTYPUT. Method calls pass no arguments and no names.
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS params = c.flags == DISPATCH_PROPERTYPUT ? DISPPARAMS{&c.value, &named, 1, 1}
                                                            : DISPPARAMS{nullptr, nullptr, 0, 0};
        VARIANT result;
        VariantInit(&result);
        EXCEPINFO info{};
        EXPECT_EQ(dispatch->Invoke(c.id, IID_NULL, 0, c.flags, &params, &result, &info, nullptr), DISP_E_EXCEPTION);
        // Turned off at once, so the next row fails for its own reason only.
        ctl.*c.fails = false;
        VariantClear(&c.value);
        // Copied out before the string is freed on the next line. The caller of Invoke owns what
        // it finds in EXCEPINFO.
        const std::string description = StringFromBstr(info.bstrDescription);
        SysFreeString(info.bstrDescription);

        EXPECT_EQ(info.scode, c.scode);
        EXPECT_EQ(m_sink.reports, c.reported);
        // The host reads the same text the sink was told. For the ShowGlobalAxes row nothing was
        // told, so the description must be empty too, and E_OUTOFMEMORY says it all.
        EXPECT_EQ(description, c.reported.empty() ? std::string() : c.reported.front());
    }
}

}  // namespace
