/*
 * Holds the windows and window classes of the process and finds them by handle or by name. A
 * record belongs to the table from NewWindow until EraseWindow frees it, so a pointer from
 * FindRecord is good just that long. The rectangle helpers serve the painting code and treat any
 * rectangle without area as empty, wherever it lies.
 */
#include "WindowTable.h"
#include "ProcessShared.h"

#include "HandleTable.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <strings.h>

namespace win {
namespace {

struct CaseInsensitiveLess {
    bool operator()(const std::string& a, const std::string& b) const
    {
        // Orders the class map, so "Button" and "BUTTON" are one key and the second registration
        // is refused.
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    }
};

struct Table {
    std::map<std::uintptr_t, std::unique_ptr<WindowRecord>> windows;
    std::map<std::string, std::unique_ptr<WindowClass>, CaseInsensitiveLess> classes;
    ATOM nextAtom = 0xC000;
};

Table& TheTable()
{
    return ProcessShared<Table>("win.windows");
}

std::uintptr_t Key(HWND hwnd) { return reinterpret_cast<std::uintptr_t>(hwnd); }

}  // namespace

WindowRecord* FindRecord(HWND hwnd)
{
    auto& windows = TheTable().windows;
    auto it = windows.find(Key(hwnd));
    return it == windows.end() ? nullptr : it->second.get();
}

WindowRecord& NewWindow()
{
    Table& t = TheTable();
    auto record = std::make_unique<WindowRecord>();
    // Shared with the other handle kinds, so a device-context handle never names a window.
    std::uintptr_t key = NextHandleValue();
    record->handle = reinterpret_cast<HWND>(key);
    return *t.windows.emplace(key, std::move(record)).first->second;
}

void EraseWindow(HWND hwnd) { TheTable().windows.erase(Key(hwnd)); }

const WindowClass* FindClass(LPCSTR name)
{
    if (name == nullptr) return nullptr;
    auto& classes = TheTable().classes;
    auto it = classes.find(name);
    return it == classes.end() ? nullptr : it->second.get();
}

std::vector<HWND> AllWindows()
{
    std::vector<HWND> handles;
    // The map runs by key, so this is creation order as long as handle values rise. The handles
    // are copied out, and the caller may destroy windows while going through them.
    for (const auto& [key, record] : TheTable().windows) handles.push_back(record->handle);
    return handles;
}

RECT Union(const RECT& a, const RECT& b)
{
    // An empty rectangle must not stretch the result: merging {0,0,0,0} with {50,50,60,60} by
    // minimum and maximum would give {0,0,60,60}.
    if (IsEmpty(a)) return b;
    if (IsEmpty(b)) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

RECT Intersect(const RECT& a, const RECT& b)
{
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    // Rectangles that do not meet give crossed edges, such as left 20 and right 10, which are
    // replaced by all zeros.
    return IsEmpty(r) ? RECT{} : r;
}

RECT ClientRect(const WindowRecord& w) { return {0, 0, w.rect.right - w.rect.left, w.rect.bottom - w.rect.top}; }

}  // namespace win

using win::TheTable;

ATOM RegisterClass(const WNDCLASS* wc)
{
    if (wc == nullptr || wc->lpszClassName == nullptr || wc->lpszClassName[0] == '\0') return 0;
    auto& t = TheTable();
    if (t.classes.count(wc->lpszClassName) != 0) return 0;
    auto cls = std::make_unique<win::WindowClass>();
    cls->name = wc->lpszClassName;
    cls->menuName = wc->lpszMenuName ? wc->lpszMenuName : "";
    cls->wc = *wc;
    // The caller's strings need not outlive the call.
    cls->wc.lpszClassName = cls->name.c_str();
    cls->wc.lpszMenuName = wc->lpszMenuName ? cls->menuName.c_str() : nullptr;
    // Moving the unique_ptr leaves the WindowClass where it is, so the two name pointers set above
    // stay valid in the map.
    t.classes.emplace(cls->name, std::move(cls));
    return t.nextAtom++;
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE)
{
    const win::WindowClass* cls = win::FindClass(className);
    if (cls == nullptr) return FALSE;
    for (const auto& [key, record] : TheTable().windows) {
        if (record->windowClass == cls) return FALSE;  // still in use
    }
    TheTable().classes.erase(className);
    return TRUE;
}

BOOL GetClassInfo(HINSTANCE, LPCSTR className, WNDCLASS* out)
{
    const win::WindowClass* cls = win::FindClass(className);
    // The copy handed out shares the class's name pointers, which last until the class is
    // unregistered.
    if (cls == nullptr || out == nullptr) return FALSE;
    *out = cls->wc;
    return TRUE;
}
