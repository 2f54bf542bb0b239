/*
 * Keeps two records of what is current in step with the GL back end: the calling thread's binding,
 * and the DC and thread noted in each context. BindContext checks the handles, asks the back end
 * to switch, and updates the records only once that succeeds.
 */
#include "RenderContext.h"
#include "ProcessShared.h"

#include "DeviceContext.h"

namespace {

CurrentBinding& MutableBinding()
{
    return win::ThreadShared<CurrentBinding>("win.glbinding");
}

bool Release()
{
    CurrentBinding& current = MutableBinding();
    if (current.rc == nullptr)
        return true;
    const bool released = ActiveGLBackend().MakeCurrent(nullptr, nullptr);
    if (RenderContext* rc = RenderContexts().Find(current.rc))
        rc->dc = nullptr;
    // The binding is cleared even if the back end reports failure; the caller learns of that from
    // the result.
    current = {};
    return released;
}

bool Usable(const RenderContext& rc, const DeviceContext& dc)
{
    // A context current on this thread may move to another DC; one current on another thread may
    // not.
    const bool busyElsewhere = rc.dc != nullptr && rc.thread != std::this_thread::get_id();
    return !busyElsewhere && dc.surface && dc.pixelFormat == rc.pixelFormat;
}

}  // namespace

HandleTable<HGLRC, RenderContext>& RenderContexts()
{
    // Never destroyed, like the device-context table.
    return win::ProcessShared<HandleTable<HGLRC, RenderContext>, win::Lifetime::Process>("win.glrcs");
}

const CurrentBinding& ThreadBinding()
{
    return MutableBinding();
}

bool BindContext(HDC hdc, HGLRC hglrc)
{
    if (hglrc == nullptr)
        return Release();
    RenderContext* rc = RenderContexts().Find(hglrc);
    DeviceContext* dc = DeviceContexts().Find(hdc);
    if (rc == nullptr || dc == nullptr || !Usable(*rc, *dc))
        return false;
    if (!ActiveGLBackend().MakeCurrent(dc->surface.get(), rc->backend.get()))
        return false;
    CurrentBinding& current = MutableBinding();
    // The context being replaced is marked not current, unless it is the same one. A null or
    // removed handle simply finds nothing.
    if (current.rc != hglrc)
        if (RenderContext* previous = RenderContexts().Find(current.rc))
            previous->dc = nullptr;
    rc->dc = hdc;
    rc->thread = std::this_thread::get_id();
    dc->lastContext = hglrc;
    current = {hdc, hglrc};
    return true;
}
