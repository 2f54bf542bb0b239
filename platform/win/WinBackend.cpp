#include "WinBackend.h"

#include "MessageSink.h"
#include "WindowTable.h"

namespace win {
namespace {

IWindowBackend headless;
IWindowBackend* installed = nullptr;

}  // namespace

IWindowBackend* SetWindowBackend(IWindowBackend* backend)
{
    IWindowBackend* previous = installed;
    installed = backend;
    return previous;
}

IWindowBackend& GetWindowBackend() { return installed ? *installed : headless; }

LRESULT DeliverNativeMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT) {
        PaintWindow(hwnd);
        return 0;
    }
    return DeliverGuarded(hwnd, msg, wParam, lParam);
}

}  // namespace win
