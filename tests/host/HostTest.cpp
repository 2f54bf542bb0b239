// A host of the control in either build: it registers the module, creates the control by
// program identifier, sets its properties through IDispatch, attaches it to a headless window of
// its own, paints it and reads the pixels back, scripts the model and the view through IModel,
// IView and ILook, saves the model and the property bag, releases everything and unregisters.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "ClassesRootReads.h"
#include "ComCreate.h"
#include "ControlIds.h"
#include "ControlInterfaces.h"
#include "DispatchCalls.h"
#include "IDispatch.h"
#include "LookInterfaces.h"
#include "PresentedPixels.h"
#include "PropertyBag.h"
#include "Registry.h"
#include "TempRegistry.h"
#include "TextConversion.h"
#include "UiServices.h"
#include "WinDraw.h"
#include "WinGdi.h"
#include "WinWindow.h"

namespace {

namespace fs = std::filesystem;

// One row of the parameterised tests: the same test bodies run once for each build, and these
// values are where the two differ. The name serves twice, as the suffix of the generated test
// name, so it must stay alphanumeric and unique, and as the module name expected in the About box.
struct Build {
    const char* name;
    const char* path;
    const char* progId;
    const char* clsid;
    // Decides what invoking DISPID_ABOUTBOX must give: S_OK and a second dialog, or
    // DISP_E_MEMBERNOTFOUND and no further dialog.
    bool aboutBoxMethod;
};

const Build kBuildA{"BrenvixNet", BRENVIXNET_MODULE_PATH, "BRENVIXNET.BrenvixNetCtrl.1",
                    "{D01E1E71-379E-4C63-B6EF-9939C40FE4B4}", true};
const Build kBuildB{"Brenvix", BRENVIX_MODULE_PATH, "BRENVIX.BrenvixCtrl.1", "{1BF74BAF-DAB3-4A68-A6EC-409E7AAA24BB}",
                    false};

// A COLORREF holds its bytes as 0x00BBGGRR, so FF in the third byte from the right is blue, not
// red.
constexpr COLORREF kBlue = 0x00FF0000;

// Draws nothing itself, so the picture the tests count in a host window comes from the attached
// control.
LRESULT HostWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

HWND MakeHostWindow(int width, int height)
{
    WNDCLASS wc{};
    // CS_OWNDC gives a window one device context for its whole life, so what is set on it survives
    // from one paint to the next.
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = &HostWindowProc;
    wc.lpszClassName = "MinimalHostWindow";
    RegisterClass(&wc);  // refused harmlessly after the first time
    return CreateWindowEx(0, "MinimalHostWindow", "host", 0, 0, 0, width, height, nullptr, nullptr, nullptr, nullptr);
}

// Counts the presented pixels that differ from the background. The count alone could mislead: a
// control that filled a 120 by 90 window with a wrong colour would score 10800 and pass a "more
// than 200" check. The optional corner flag rules that out by testing pixel (0, 0); pass null
// where it is not needed.
int CountNot(HWND hwnd, COLORREF background, bool* cornerIsBackground)
{
    const DrawableImage image = PresentedImage(hwnd);
    if (cornerIsBackground != nullptr) *cornerIsBackground = IsColour(image.Pixel(0, 0), background);
    return CountNotColour(image, background);
}

class MinimalHost : public ::testing::TestWithParam<Build> {
protected:
    void SetUp() override
    {
        // The pointer refers to a member of the fixture, so TearDown has to take it back before
        // the fixture is destroyed.
        SetUiServices(&m_ui);
        // RTLD_NOW makes an unresolved symbol fail here instead of in the middle of a test.
        // RTLD_LOCAL keeps the exports, which have the same names in both builds, out of the
        // global scope; they are reached through this handle.
        m_module = ::dlopen(GetParam().path, RTLD_NOW | RTLD_LOCAL);
        // A fatal failure here skips the test body but not TearDown, which is why TearDown checks
        // the handle for null.
        ASSERT_NE(m_module, nullptr) << ::dlerror();
        // Registration has to precede Create, which finds the control by its program identifier.
        ASSERT_EQ(Export<HRESULT (*)()>("DllRegisterServer")(), S_OK);
        m_folder = fs::path(m_registry.Folder()) / "files";
        fs::create_directories(m_folder);
    }
    void TearDown() override
    {
        // The window goes before the module is closed, since a test that stopped early may have
        // left the control attached to it. IsWindow also covers a test that made no window.
        if (IsWindow(m_window)) DestroyWindow(m_window);
        if (m_module != nullptr) ::dlclose(m_module);
        CoFreeUnusedLibraries();
        SetUiServices(nullptr);
    }

    // F must be the exact function pointer type of the export, because the cast checks nothing,
    // and the name must be one the module exports, because dlsym answers null for others.
    template <class F>
    F Export(const char* name) const
    {
        return reinterpret_cast<F>(::dlsym(m_module, name));
    }

    // A result that is not null carries one reference, which the test gives back with Release.
    IDispatch* Create() { return ::CreateByProgId(GetParam().progId); }

    static HRESULT Put(IDispatch* control, DISPID id, VARIANT value) { return DispatchPut(control, id, value); }
    // The caller clears both the argument and a result that holds an interface or a string; the
    // boolean that SaveAs answers owns nothing.
    static VARIANT Call(IDispatch* control, DISPID id, VARIANT* arg = nullptr) { return DispatchCall(control, id, arg); }

    template <class I>
    static I* Query(IUnknown* from, REFIID iid)
    {
        I* out = nullptr;
        return from->QueryInterface(iid, reinterpret_cast<void**>(&out)) == S_OK ? out : nullptr;
    }

    // UpdateWindow sends WM_PAINT directly, so the pixels can be read on return without a message
    // loop. It does nothing when no area is invalid, hence the invalidation first.
    void Repaint()
    {
        InvalidateRect(m_window, nullptr, FALSE);
        UpdateWindow(m_window);
    }

    TempRegistry m_registry;
    ScriptedUiServices m_ui;
    void* m_module = nullptr;
    fs::path m_folder;
    HWND m_window = nullptr;
};

TEST_P(MinimalHost, AttachPaintScriptSaveAndRelease)
{
    const fs::path model = m_folder / "Cube.glm";
    fs::copy_file(fs::path(VISTREL_MODELS_DIR) / "Cube.glm", model);

    IDispatch* control = Create();
    ASSERT_NE(control, nullptr);
    IPersistPropertyBag* persist = Query<IPersistPropertyBag>(control, IID_IPersistPropertyBag);
    ASSERT_NE(persist, nullptr);
    // A persistent object is started by InitNew or by Load, not both; this control starts new, and
    // the bag test below uses Load.
    ASSERT_EQ(persist->InitNew(), S_OK);
    ASSERT_EQ(Put(control, DISPID_MODELPATH, MakeVariantString(model.c_str())), S_OK);
    ASSERT_EQ(Put(control, DISPID_ZNBACKCOLOR, MakeVariantLong(static_cast<LONG>(kBlue))), S_OK);

    m_window = MakeHostWindow(120, 90);
    IHostWindow* host = Query<IHostWindow>(control, IID_IHostWindow);
    ASSERT_NE(host, nullptr);
    ASSERT_EQ(host->Attach(m_window), S_OK);
    Repaint();
    bool corner = false;
    // The baseline for the later counts: wire frame must cover fewer pixels than this, the zoomed
    // cube more.
    const int surface = CountNot(m_window, kBlue, &corner);
    EXPECT_TRUE(corner) << "the background the host chose";
    EXPECT_GT(surface, 200) << "the cube";

    // The model and the view, as a script reaches them.
    VARIANT modelResult = Call(control, DISPID_GETMODEL);
    ASSERT_EQ(modelResult.vt, VT_UNKNOWN);
    IModel* imodel = Query<IModel>(modelResult.punkVal, IID_IModel);
    // Clearing releases the variant's own reference, so it comes after Query has taken a separate
    // one.
    VariantClear(&modelResult);
    ASSERT_NE(imodel, nullptr);
    int sections = 0;
    ASSERT_EQ(imodel->GetSectionCount(&sections), S_OK);
    EXPECT_GT(sections, 0);
    VARIANT viewResult = Call(control, DISPID_GETVIEW);
    IView* view = Query<IView>(viewResult.punkVal, IID_IView);
    VariantClear(&viewResult);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->SetRenderType(2), S_OK);
    Repaint();
    EXPECT_LT(CountNot(m_window, kBlue, nullptr), surface) << "wire frame";
    ILook* look = Query<ILook>(view, IID_ILook);
    ASSERT_NE(look, nullptr);
    ASSERT_EQ(look->Zoom(4.0), S_OK);
    // Wire frame is left before counting, so that the comparison with the first count measures the
    // zoom alone.
    ASSERT_EQ(view->SetRenderType(1), S_OK);
    Repaint();
    EXPECT_GT(CountNot(m_window, kBlue, nullptr), surface) << "zoomed in";

    // Saving, by the interface and by dispatch.
    std::string saved = (m_folder / "saved.glm").string();
    // Save takes a pointer to writable characters, which is why the path is a non-const string
    // passed by data().
    EXPECT_EQ(imodel->Save(saved.data()), S_OK);
    EXPECT_TRUE(fs::exists(saved));
    VARIANT target = MakeVariantString((m_folder / "again.glm").c_str());
    VARIANT ok = Call(control, DISPID_SAVEAS, &target);
    VariantClear(&target);
    EXPECT_EQ(ok.boolVal, VARIANT_TRUE);
    EXPECT_TRUE(fs::exists(m_folder / "again.glm"));

    CPropertyBag bag;
    // The last TRUE asks for all properties, including those still at their defaults; the one
    // before it clears the dirty state.
    ASSERT_EQ(persist->Save(&bag, TRUE, TRUE), S_OK);
    VARIANT colour;
    VariantInit(&colour);
    ASSERT_EQ(bag.Read(Utf16FromUtf8("ZNBackColor").c_str(), &colour, nullptr), S_OK);
    EXPECT_EQ(colour.lVal, static_cast<LONG>(kBlue));

    // The interfaces the host still holds keep the control, and the module, alive.
    ASSERT_EQ(host->Detach(), S_OK);
    host->Release();
    persist->Release();
    imodel->Release();
    control->Release();
    auto canUnload = Export<HRESULT (*)()>("DllCanUnloadNow");
    // The look and view references are still held, so the module must refuse to unload. Only after
    // both are released does the same call answer S_OK.
    EXPECT_EQ(canUnload(), S_FALSE);
    EXPECT_EQ(look->Zoom(0.5), S_OK);
    look->Release();
    view->Release();
    EXPECT_EQ(canUnload(), S_OK);

    ASSERT_EQ(Export<HRESULT (*)()>("DllUnregisterServer")(), S_OK);
    EXPECT_FALSE(ClassesRootKeyExists(std::string("CLSID\\") + GetParam().clsid));
    EXPECT_FALSE(ClassesRootKeyExists(GetParam().progId));
}

// The names of the files in the folder, as the system holds them.
std::set<std::string> NamesIn(const fs::path& folder)
{
    // Directory order is unspecified; a set lets the names be compared without depending on it.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// A file's name is its bytes, and need not be UTF-8: the control reads the file the host named
// (here with the Latin-1 byte 0xE9), answers the same bytes for ModelPath, and SaveAs writes
// under the bytes the host gave, not under the UTF-8 "café".
TEST_P(MinimalHost, ANameThatIsNotUtf8IsReadAndSavedUnderItsOwnBytes)
{
    // A hex escape runs on through every hex digit that follows, so the character after E9 must
    // not be one; the dot ends it here and the hyphen does below.
    fs::copy_file(fs::path(VISTREL_MODELS_DIR) / "Cube.glm", m_folder / "caf\xE9.glm");
    const std::string model = (m_folder / "caf\xE9.glm").string();
    IDispatch* control = Create();
    ASSERT_NE(control, nullptr);
    ASSERT_EQ(Put(control, DISPID_MODELPATH, MakeVariantString(model.c_str())), S_OK);
    VARIANT path = DispatchGet(control, DISPID_MODELPATH);
    EXPECT_EQ(StringFromBstr(path.bstrVal), model);
    VariantClear(&path);

    VARIANT target = MakeVariantString((m_folder / "caf\xE9-saved.glm").c_str());
    VARIANT ok = Call(control, DISPID_SAVEAS, &target);
    VariantClear(&target);
    EXPECT_EQ(ok.boolVal, VARIANT_TRUE);
    // Comparing the whole set also catches an extra file written under a converted name, which a
    // check for the expected file would miss.
    EXPECT_EQ(NamesIn(m_folder), (std::set<std::string>{"caf\xE9.glm", "caf\xE9-saved.glm"}));
    control->Release();
}

// The same bytes through a property bag saved by one control and loaded by another, and in the
// refusal of a name that is not there.
TEST_P(MinimalHost, ANameThatIsNotUtf8KeepsItsBytesThroughABagAndARefusal)
{
    fs::copy_file(fs::path(VISTREL_MODELS_DIR) / "Cube.glm", m_folder / "caf\xE9.glm");
    const std::string model = (m_folder / "caf\xE9.glm").string();
    // Declared outside the block so that it outlives the first control. That control is released
    // before the second is created, so the path read back below can come only from the bag.
    CPropertyBag bag;
    {
        IDispatch* control = Create();
        ASSERT_NE(control, nullptr);
        ASSERT_EQ(Put(control, DISPID_MODELPATH, MakeVariantString(model.c_str())), S_OK);
        IPersistPropertyBag* persist = Query<IPersistPropertyBag>(control, IID_IPersistPropertyBag);
        ASSERT_NE(persist, nullptr);
        ASSERT_EQ(persist->Save(&bag, TRUE, TRUE), S_OK);
        persist->Release();
        control->Release();
    }
    IDispatch* control = Create();
    ASSERT_NE(control, nullptr);
    IPersistPropertyBag* persist = Query<IPersistPropertyBag>(control, IID_IPersistPropertyBag);
    ASSERT_NE(persist, nullptr);
    ASSERT_EQ(persist->Load(&bag, nullptr), S_OK);
    persist->Release();
    VARIANT path = DispatchGet(control, DISPID_MODELPATH);
    EXPECT_EQ(StringFromBstr(path.bstrVal), model);
    VariantClear(&path);
    IModel* imodel = Query<IModel>(control, IID_IModel);
    ASSERT_NE(imodel, nullptr);
    int sections = 0;
    EXPECT_EQ(imodel->GetSectionCount(&sections), S_OK);
    EXPECT_GT(sections, 0) << "the file the bag names was read";
    imodel->Release();

    const std::string missing = (m_folder / "caf\xE9-missing.glm").string();
    EXCEPINFO info{};
    EXPECT_EQ(DispatchPut(control, DISPID_MODELPATH, MakeVariantString(missing.c_str()), &info), DISP_E_EXCEPTION);
    const std::string description = StringFromBstr(info.bstrDescription);
    // The caller owns the description of a filled EXCEPINFO, so it is freed once its text has been
    // copied.
    SysFreeString(info.bstrDescription);
    EXPECT_NE(description.find(missing), std::string::npos) << description;
    control->Release();
}

TEST_P(MinimalHost, WithoutModelPathTheDefaultSectionIsShownOnceOverReattachment)
{
    IDispatch* control = Create();
    ASSERT_NE(control, nullptr);
    ASSERT_EQ(Put(control, DISPID_MODELPATH, MakeVariantString("")), S_OK);
    m_window = MakeHostWindow(80, 60);
    IHostWindow* host = Query<IHostWindow>(control, IID_IHostWindow);
    ASSERT_NE(host, nullptr);
    // Three rounds and the attachment after them make four; if each added a default section, the
    // count below would be 4 instead of 1.
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(host->Attach(m_window), S_OK);
        ASSERT_EQ(host->Detach(), S_OK);
    }
    ASSERT_EQ(host->Attach(m_window), S_OK);
    Repaint();
    // No background colour was set in this test, so the pixels are compared with the control's
    // default one.
    EXPECT_GT(CountNot(m_window, 0xCCFFCC, nullptr), 100);
    IModel* model = Query<IModel>(control, IID_IModel);
    int sections = 0;
    ASSERT_EQ(model->GetSectionCount(&sections), S_OK);
    EXPECT_EQ(sections, 1);
    model->Release();
    host->Release();
    // The control is released while still attached, with no Detach before it.
    control->Release();
    // The window outlives the control, without the engine's hook.
    Repaint();
    EXPECT_TRUE(IsWindow(m_window));
}

TEST_P(MinimalHost, HostWindowDestroyedWhileAttachedThenAttachedAgainElsewhere)
{
    IDispatch* control = Create();
    ASSERT_NE(control, nullptr);
    ASSERT_EQ(Put(control, DISPID_MODELPATH, MakeVariantString("")), S_OK);
    IHostWindow* host = Query<IHostWindow>(control, IID_IHostWindow);
    ASSERT_NE(host, nullptr);
    // Kept out of m_window because the test destroys it itself, while the control is attached and
    // without a Detach.
    HWND first = MakeHostWindow(40, 30);
    ASSERT_EQ(host->Attach(first), S_OK);
    DestroyWindow(first);
    m_window = MakeHostWindow(50, 40);
    ASSERT_EQ(host->Attach(m_window), S_OK);
    Repaint();
    EXPECT_GT(CountNot(m_window, 0xCCFFCC, nullptr), 50);
    host->Release();
    control->Release();
    // A reference left behind by the destroyed window would show here as S_FALSE.
    EXPECT_EQ(Export<HRESULT (*)()>("DllCanUnloadNow")(), S_OK);
}

// The About box names the module and its version, shown by the export in both builds and by
// build A's AboutBox method; build B's dispatch interface has no such member.
TEST_P(MinimalHost, AboutBoxShowsTheModuleAndItsVersion)
{
    const std::string text = std::string(GetParam().name) + " Version 1.2";
    const auto expectAboutShown = [&](const DialogTemplate& shown) {
        EXPECT_EQ(shown.title, std::string("About ") + GetParam().name);
        const auto& controls = shown.controls;
        EXPECT_TRUE(std::any_of(controls.begin(), controls.end(), [&](const DialogControl& c) { return c.text == text; }))
            << text;
    };
    EXPECT_EQ(Export<int (*)()>("ShowAbout")(), 0);
    // Fatal, because the next line indexes the first dialog.
    ASSERT_EQ(m_ui.dialogsShown.size(), 1u);
    expectAboutShown(m_ui.dialogsShown[0]);

    IDispatch* control = Create();
    ASSERT_NE(control, nullptr);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    const HRESULT hr = control->Invoke(DISPID_ABOUTBOX, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr);
    // Released before the branches, so that a fatal assertion in one of them cannot leak the
    // control.
    control->Release();
    if (GetParam().aboutBoxMethod) {
        EXPECT_EQ(hr, S_OK);
        ASSERT_EQ(m_ui.dialogsShown.size(), 2u);
        expectAboutShown(m_ui.dialogsShown[1]);
    } else {
        EXPECT_EQ(hr, DISP_E_MEMBERNOTFOUND);
        EXPECT_EQ(m_ui.dialogsShown.size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, MinimalHost, ::testing::Values(kBuildA, kBuildB),
                         [](const ::testing::TestParamInfo<Build>& info) { return std::string(info.param.name); });

// Both builds in one host, each on a window of the host's, each painting its own background.
TEST(MinimalHostOfBothBuilds, EachBuildPaintsItsOwnHostWindow)
{
    TempRegistry registry;
    ScriptedUiServices ui;
    SetUiServices(&ui);
    struct Shown {
        const Build* build;
        COLORREF background;
        void* module = nullptr;
        IDispatch* control = nullptr;
        IHostWindow* host = nullptr;
        HWND window = nullptr;
    };
    // The colours, red and green, differ so that a window painted with the other build's setting
    // fails its corner check.
    Shown shown[] = {{&kBuildA, 0x000000FF}, {&kBuildB, 0x0000FF00}};
    for (Shown& s : shown) {
        s.module = ::dlopen(s.build->path, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(s.module, nullptr);
        ASSERT_EQ(reinterpret_cast<HRESULT (*)()>(::dlsym(s.module, "DllRegisterServer"))(), S_OK);
        CLSID clsid{};
        ASSERT_EQ(CLSIDFromProgID(s.build->progId, &clsid), S_OK);
        ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&s.control)),
                  S_OK);
        ASSERT_EQ(DispatchPut(s.control, DISPID_MODELPATH, MakeVariantString("")), S_OK);
        ASSERT_EQ(DispatchPut(s.control, DISPID_ZNBACKCOLOR, MakeVariantLong(static_cast<LONG>(s.background))), S_OK);
        ASSERT_EQ(s.control->QueryInterface(IID_IHostWindow, reinterpret_cast<void**>(&s.host)), S_OK);
        s.window = MakeHostWindow(64, 48);
        ASSERT_EQ(s.host->Attach(s.window), S_OK);
    }
    // Painting starts only after both controls are attached, and reading only after both have
    // painted, so one build disturbing the other's window would be seen.
    for (Shown& s : shown) {
        InvalidateRect(s.window, nullptr, FALSE);
        UpdateWindow(s.window);
    }
    for (Shown& s : shown) {
        bool corner = false;
        EXPECT_GT(CountNot(s.window, s.background, &corner), 50) << s.build->name;
        EXPECT_TRUE(corner) << s.build->name;
        s.host->Release();
        s.control->Release();
        DestroyWindow(s.window);
        // The export has to be called before dlclose, and after the releases that bring the
        // module's count to zero.
        EXPECT_EQ(reinterpret_cast<HRESULT (*)()>(::dlsym(s.module, "DllCanUnloadNow"))(), S_OK);
        ::dlclose(s.module);
    }
    CoFreeUnusedLibraries();
    SetUiServices(nullptr);
}

}  // namespace
