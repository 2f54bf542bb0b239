/*
 * Looks up the permanent window object of a handle and shares it if it is of the shared kind; a
 * handle without one gets a new shared object attached.
 */
#include "SharedWindowObject.h"

std::shared_ptr<CWnd> CSharedWindowObject::ForWindow(HWND hwnd)
{
    CWnd* permanent = CWnd::FromHandlePermanent(hwnd);
    if (auto* shared = dynamic_cast<CSharedWindowObject*>(permanent)) return shared->shared_from_this();
    if (permanent != nullptr) return nullptr;
    auto made = std::make_shared<CSharedWindowObject>();
    if (!made->Attach(hwnd)) return nullptr;
    return made;
}
