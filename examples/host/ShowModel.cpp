// A host of the control: creates it by program identifier, lets it take its default properties
// as a container does, sets its model path (or keeps the default one, the sample cube installed
// beside the control), shows it in a window of its own and tells how much of the window the
// model covers and how fine its first section is meshed. The window layer here is the headless
// one: the picture is read back instead of looked at. A model the control cannot read is told
// by the control itself, once, with the file and the reason (on standard error here, for want of
// a screen), and the host is refused with the same text.
// Usage: ShowModel MODEL.glm|--default [PROGID]
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "ComCreate.h"
#include "ControlIds.h"
#include "ControlInterfaces.h"
#include "DrawableImage.h"
#include "IDispatch.h"
#include "IModel.h"
#include "ISection.h"
#include "MessageSink.h"
#include "PersistInterfaces.h"
#include "TextConversion.h"
#include "Variant.h"
#include "WinGdi.h"
#include "WinWindow.h"

namespace {

constexpr const char* kDefaultProgId = "BRENVIXNET.BrenvixNetCtrl.1";
constexpr const char* kKeepDefaultModel = "--default";
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// What the window layer reports of a failure in the control. A failure of one of the host's
// calls (no window message being handled) is answered to the host, and a model that cannot be
// read has been told to the user by the control already: it is not told again. One while a
// window message was handled (a paint) reaches no caller, so it is told here.
class HostReports final : public win::IMessageSink {
public:
    void ReportException(HWND, UINT msg, const char* what) override
    {
        if (msg != 0)
            std::fprintf(stderr, "%s\n", what);
    }
};

LRESULT HostWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

HWND MakeWindow()
{
    WNDCLASS wc{};
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = &HostWindowProc;
    wc.lpszClassName = "ShowModelWindow";
    RegisterClass(&wc);
    return CreateWindowEx(0, "ShowModelWindow", "model", 0, 0, 0, kWidth, kHeight, nullptr, nullptr, nullptr, nullptr);
}

HRESULT PutModelPath(IDispatch* control, const char* path)
{
    VARIANT value = MakeVariantString(path);
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS put{&value, &named, 1, 1};
    const HRESULT hr = control->Invoke(DISPID_MODELPATH, IID_NULL, 0, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr, nullptr);
    VariantClear(&value);
    return hr;
}

// The path the control reads its model from.
std::string GetModelPath(IDispatch* control)
{
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    VARIANT result{};
    std::string path;
    if (control->Invoke(DISPID_MODELPATH, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr) == S_OK &&
        result.vt == VT_BSTR)
        path = StringFromBstr(result.bstrVal);
    VariantClear(&result);
    return path;
}

// What a container does first with a control it creates: the properties take their defaults.
HRESULT InitNew(IDispatch* control)
{
    IPersistPropertyBag* persist = nullptr;
    HRESULT hr = control->QueryInterface(IID_IPersistPropertyBag, reinterpret_cast<void**>(&persist));
    if (hr != S_OK)
        return hr;
    hr = persist->InitNew();
    persist->Release();
    return hr;
}

// The model the control shows, through its GetModel method; null when it has none.
IModel* GetModel(IDispatch* control)
{
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    VARIANT result{};
    IModel* model = nullptr;
    if (control->Invoke(DISPID_GETMODEL, IID_NULL, 0, DISPATCH_METHOD, &none, &result, nullptr, nullptr) == S_OK &&
        result.vt == VT_UNKNOWN && result.punkVal != nullptr)
        result.punkVal->QueryInterface(IID_IModel, reinterpret_cast<void**>(&model));
    VariantClear(&result);
    return model;
}

// The resolution of the model's first section, or 0 when there is none. Only string results
// depend on the build's string convention, so this call serves both builds.
int FirstSectionResolution(IDispatch* control)
{
    IModel* model = GetModel(control);
    if (model == nullptr)
        return 0;
    ISection* section = nullptr;
    int resolution = 0;
    if (model->GetSection(0, &section) == S_OK && section != nullptr) {
        section->GetGeomResolution(&resolution);
        section->Release();
    }
    model->Release();
    return resolution;
}

// Pixels that differ from the top left one, the background.
int ModelPixels(HWND window)
{
    DrawableImage image;
    GetPresentedImage(GetDC(window), &image);
    if (image.width == 0 || image.height == 0)
        return 0;
    const auto corner = image.Pixel(0, 0);
    int count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const auto p = image.Pixel(x, y);
            count += p[0] != corner[0] || p[1] != corner[1] || p[2] != corner[2] ? 1 : 0;
        }
    return count;
}

}  // namespace

int main(int argc, char** argv)
{
    // The control leaves the host's signals alone. Under a file size limit (ulimit -f) a write
    // past it raises SIGXFSZ, which ends the process unless the host handles it: the control's
    // saves are refused before they would pass the limit, but the GL driver writes its shader
    // cache at the first draw, and Mesa's cache file is larger than a small limit. Ignored, the
    // write fails instead, and the driver goes on without its cache.
    std::signal(SIGXFSZ, SIG_IGN);
    if (argc < 2) {
        std::fprintf(stderr, "Usage: %s MODEL.glm|%s [PROGID]\n", argv[0], kKeepDefaultModel);
        return 2;
    }
    const char* progId = argc > 2 ? argv[2] : kDefaultProgId;
    CLSID clsid{};
    IDispatch* control = nullptr;
    if (CLSIDFromProgID(progId, &clsid) != S_OK ||
        CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&control)) != S_OK) {
        std::fprintf(stderr, "%s is not registered: run vistrel-register on the control's module\n", progId);
        return 1;
    }
    HostReports reports;
    win::SetMessageSink(&reports);
    IHostWindow* host = nullptr;
    HWND window = MakeWindow();
    const bool keepDefault = std::strcmp(argv[1], kKeepDefaultModel) == 0;
    const bool shown = InitNew(control) == S_OK && (keepDefault || PutModelPath(control, argv[1]) == S_OK) &&
                       control->QueryInterface(IID_IHostWindow, reinterpret_cast<void**>(&host)) == S_OK &&
                       host->Attach(window) == S_OK;
    int covered = 0;
    if (shown) {
        InvalidateRect(window, nullptr, FALSE);
        UpdateWindow(window);
        covered = ModelPixels(window);
        std::printf("%s shows %s on %d of %d pixels\n", progId, GetModelPath(control).c_str(), covered, kWidth * kHeight);
    }
    const int resolution = shown ? FirstSectionResolution(control) : 0;
    if (shown)
        std::printf("its first section is meshed at resolution %d\n", resolution);
    if (host != nullptr)
        host->Release();
    DestroyWindow(window);
    control->Release();
    win::SetMessageSink(nullptr);
    return shown && covered > 0 && resolution > 0 ? 0 : 1;
}
