#pragma once
// The window object a view engine makes for a plain window that has none of its own. Every
// engine attached to that window shares the one object: it lives as long as any of them uses
// it, and when the last one lets go the window has no permanent object again, as before the
// first engine came.
#include <memory>

#include "CWnd.h"

class CSharedWindowObject : public CWnd, public std::enable_shared_from_this<CSharedWindowObject> {
public:
    // The object the engines share for hwnd, made and attached when the window has none; null
    // when the window has a permanent object of someone else's (which the caller uses unowned)
    // or is no window.
    static std::shared_ptr<CWnd> ForWindow(HWND hwnd);
};
