#pragma once
// What the tests of the control of one build share: the build's control with switches that make
// its parts fail, a section whose rebuild can fail, the host's windows and lent DCs, pictures of
// the view, and a fixture that makes the control and cleans up after it. The same source is
// built once per build, in one program per build.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <new>
#include <random>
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

namespace control_view {

namespace fs = std::filesystem;
using Rgba = std::array<BYTE, 4>;

constexpr HRESULT kNullArgument = static_cast<HRESULT>(0x8002000Fu);
constexpr HRESULT kBadIndex = static_cast<HRESULT>(0x8002000Bu);
constexpr HRESULT kRefused = 0x0801A001;

// A section whose surface rebuild can be made to fail, as an outline that no longer meshes does.
class SurfaceSection : public C3DSection {
public:
    bool UpdateSurface() override
    {
        busyDuringRebuild.push_back(win::IsWaitCursorShown());
        if (surfaceThrows) throw CGeometryException("surface failed");
        return surfaceFails ? false : C3DSection::UpdateSurface();
    }
    bool surfaceFails = false;
    bool surfaceThrows = false;
    std::vector<bool> busyDuringRebuild;
};

class CursorRecorder : public win::IWindowBackend {
public:
    void WaitCursorChanged(bool busy) override { changes.push_back(busy); }
    std::vector<bool> changes;
};

// The build's control, with a way to see when it goes and an optional failure of its default
// section, as a schema or meshing failure during a load would surface.
class TestControl : public BRENVIX_CONTROL_CLASS {
public:
    explicit TestControl(bool* deleted = nullptr) : m_deleted(deleted) {}
    ~TestControl() override
    {
        if (m_deleted != nullptr) *m_deleted = true;
    }
    C3DSection* CreateDefaultSection() override
    {
        if (failDefaultSection) throw std::runtime_error("default section failed");
        return new SurfaceSection;
    }
    SurfaceSection& DefaultSection() { return *static_cast<SurfaceSection*>(Model().GetSection(0)); }
    BOOL UpdateSurface() override
    {
        if (failUpdateSurface) throw CGeometryException("surface failed");
        return BRENVIX_CONTROL_CLASS::UpdateSurface();
    }
    void OnModelPathChanged() override
    {
        if (failModelPath) throw CArchiveException(CArchiveException::badSchema);
        BRENVIX_CONTROL_CLASS::OnModelPathChanged();
        if (failAfterModelPathRead) throw std::runtime_error("the view failed to take the new model");
    }
    BOOL Save() override
    {
        if (failSave) throw CFileException(CFileException::diskFull, -1, "cube.glm");
        return BRENVIX_CONTROL_CLASS::Save();
    }
    void OnShowGlobalAxesChanged() override
    {
        if (failGlobalAxes) throw std::bad_alloc();
        BRENVIX_CONTROL_CLASS::OnShowGlobalAxesChanged();
    }
    bool failDefaultSection = false;
    bool failUpdateSurface = false;
    bool failModelPath = false;
    // Fails once the file was read, as the view's fit to the new model can.
    bool failAfterModelPathRead = false;
    bool failSave = false;
    bool failGlobalAxes = false;

private:
    bool* m_deleted;
};

class RecordingSink : public win::IMessageSink {
public:
    void ReportException(HWND, UINT, const char* what) override { reports.emplace_back(what); }
    std::vector<std::string> reports;
};

inline LRESULT PlainWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

constexpr const char* kWindowClass = "ControlTestWindow";

inline void RegisterTestClass()
{
    WNDCLASS wc{};
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = &PlainWindowProc;
    wc.lpszClassName = kWindowClass;
    RegisterClass(&wc);  // refused harmlessly after the first time
}

inline HWND MakeHostWindow(int width, int height)
{
    RegisterTestClass();
    return CreateWindowEx(0, kWindowClass, "host", 0, 0, 0, width, height, nullptr, nullptr, nullptr, nullptr);
}


// The picture of a view of the default section: the background all round the edges and the
// section in the middle.
inline void ExpectModelFramedBy(const DrawableImage& image, COLORREF background)
{
    ASSERT_GT(image.width, 8);
    ASSERT_GT(image.height, 8);
    const int right = image.width - 1;
    const int bottom = image.height - 1;
    for (int x = 0; x <= right; ++x) {
        EXPECT_TRUE(IsColour(image.Pixel(x, 0), background)) << x;
        EXPECT_TRUE(IsColour(image.Pixel(x, bottom), background)) << x;
    }
    for (int y = 0; y <= bottom; ++y) {
        EXPECT_TRUE(IsColour(image.Pixel(0, y), background)) << y;
        EXPECT_TRUE(IsColour(image.Pixel(right, y), background)) << y;
    }
    int middle = 0;
    for (int y = image.height / 3; y < 2 * image.height / 3; ++y)
        for (int x = image.width / 3; x < 2 * image.width / 3; ++x) middle += IsColour(image.Pixel(x, y), background) ? 0 : 1;
    EXPECT_GT(middle, image.width * image.height / 30) << "the section in the middle";
}

// The box round every pixel that is not the background.
inline RECT ModelBox(const DrawableImage& image, COLORREF background)
{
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
    LentDC(int width, int height) : m_dc(CreateOffscreenDC(width, height)), m_site{0, 0, width, height} {}
    ~LentDC() { DeleteDC(m_dc); }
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

// The same random bytes on every run: a file no model can be read from.
inline std::string RandomBytes(std::size_t count)
{
    std::mt19937 generator(38);
    std::string bytes(count, '\0');
    for (char& b : bytes) b = static_cast<char>(generator() & 0xFF);
    return bytes;
}

inline std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

template <class I>
I* Query(IUnknown* from, REFIID iid)
{
    I* out = nullptr;
    return from->QueryInterface(iid, reinterpret_cast<void**>(&out)) == S_OK ? out : nullptr;
}

class ModelViewCtlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterGeomClasses();  // what the module does when it starts
        m_previousUi = SetUiServices(&m_ui);
        m_previousSink = win::SetMessageSink(&m_sink);
        m_folder = fs::path(m_registry.Folder()) / "files";
        fs::create_directories(m_folder);
    }
    void TearDown() override
    {
        Discard();
        wglMakeCurrent(nullptr, nullptr);
        win::SetMessageSink(m_previousSink);
        SetUiServices(m_previousUi);
    }

    // The control and the host's window gone, for a test that makes them again.
    void Discard()
    {
        if (m_ctl != nullptr) {
            if (IsWindow(m_ctl->GetSafeHwnd())) m_ctl->DestroyWindow();
            ReleaseAll(m_ctl);
            m_ctl = nullptr;
        }
        if (IsWindow(m_host)) DestroyWindow(m_host);
        m_host = nullptr;
    }

    // Every reference to ctl released, as a host that lets it go; it is deleted.
    static void ReleaseAll(TestControl* ctl)
    {
        while (ctl->Release() != 0) {
        }
    }

    // A control with its properties at their defaults and the given model path.
    TestControl& Make(const std::string& modelPath = "")
    {
        m_ctl = new TestControl(&m_deleted);
        m_ctl->OnResetState();
        m_ctl->m_strModelPath = modelPath.c_str();
        m_ctl->SetModifiedFlag(FALSE);
        return *m_ctl;
    }

    // The control on a window of its own, painted once.
    void ShowInOwnWindow(int width, int height)
    {
        RegisterTestClass();
        ASSERT_TRUE(m_ctl->CreateEx(0, kWindowClass, "control", 0, 0, 0, width, height, nullptr, 0));
        m_ctl->Invalidate(FALSE);
        m_ctl->UpdateWindow();
    }

    IHostWindow* HostWindow() { return Query<IHostWindow>(static_cast<IDispatch*>(m_ctl), IID_IHostWindow); }

    HRESULT AttachToHost(int width = 96, int height = 64)
    {
        if (m_host == nullptr) m_host = MakeHostWindow(width, height);
        return AttachTo(*m_ctl, m_host);
    }

    static HRESULT AttachTo(TestControl& ctl, HWND window)
    {
        IHostWindow* host = Query<IHostWindow>(static_cast<IDispatch*>(&ctl), IID_IHostWindow);
        const HRESULT hr = host->Attach(window);
        host->Release();
        return hr;
    }

    // The resolution of the model's first section set through IModel and ISection, as a host
    // scripts it.
    void SetFirstSectionResolution(int resolution)
    {
        IModel* model = ModelOf();
        ISection* section = nullptr;
        ASSERT_EQ(model->GetSection(0, &section), S_OK);
        model->Release();
        EXPECT_EQ(section->SetGeomResolution(resolution), S_OK);
        section->Release();
    }

    void RepaintHost()
    {
        InvalidateRect(m_host, nullptr, FALSE);
        UpdateWindow(m_host);
    }

    // The control drawn windowless into a DC its container lends for the draw.
    DrawableImage DrawWindowless(const LentDC& lent)
    {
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
        IView* view = ViewOf();
        ILook* look = Query<ILook>(view, IID_ILook);
        view->Release();
        if (look == nullptr) return E_NOINTERFACE;
        const HRESULT hr = look->Rotate(degrees, x, y, z);
        look->Release();
        return hr;
    }

    IModel* ModelOf() { return static_cast<IModel*>(m_ctl->GetModel()); }
    IView* ViewOf() { return static_cast<IView*>(m_ctl->GetView()); }

    // The build's install folder, as its installer records it, holding the sample cube as the
    // control's default model; its path.
    fs::path InstallSampleCube()
    {
        const fs::path install = m_folder / "install";
        const fs::path cube = install / "Models" / "Cube.glm";
        fs::create_directories(cube.parent_path());
        fs::copy_file(fs::path(VISTREL_MODELS_DIR) / "Cube.glm", cube, fs::copy_options::overwrite_existing);
        const std::string key = std::string("SOFTWARE\\Zelnor\\") + kModuleName + "\\1.2";
        const std::string folder = install.string() + "/";
        EXPECT_EQ(RegSetValue(HKEY_LOCAL_MACHINE, key.c_str(), REG_SZ, "", 1), ERROR_SUCCESS);
        HKEY k = nullptr;
        EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_ALL_ACCESS, &k), ERROR_SUCCESS);
        EXPECT_EQ(RegSetValueEx(k, "InstallDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                                static_cast<DWORD>(folder.size() + 1)),
                  ERROR_SUCCESS);
        RegCloseKey(k);
        return cube;
    }

    fs::path WriteSampleModel()
    {
        const fs::path path = m_folder / "sample.glm";
        fs::copy_file(fs::path(VISTREL_MODELS_DIR) / "Cube.glm", path, fs::copy_options::overwrite_existing);
        return path;
    }

    TempRegistry m_registry;
    ScriptedUiServices m_ui;
    UiServices* m_previousUi = nullptr;
    RecordingSink m_sink;
    win::IMessageSink* m_previousSink = nullptr;
    fs::path m_folder;
    TestControl* m_ctl = nullptr;
    bool m_deleted = false;
    HWND m_host = nullptr;
};

}  // namespace control_view
