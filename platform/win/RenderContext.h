#pragma once
// A rendering context and the binding of contexts to device contexts per thread.
#include <memory>
#include <thread>

#include "GLBackend.h"
#include "HandleTable.h"
#include "WinTypes.h"

struct RenderContext {
    int pixelFormat = 0;
    std::unique_ptr<GLBackendContext> backend;
    HDC dc = nullptr;  // the DC it is current on, null while not current
    std::thread::id thread;
};

HandleTable<HGLRC, RenderContext>& RenderContexts();

struct CurrentBinding {
    HDC dc = nullptr;
    HGLRC rc = nullptr;
};

// What is current on the calling thread.
const CurrentBinding& ThreadBinding();
// Makes hglrc current on hdc for this thread; a null context makes none current.
bool BindContext(HDC hdc, HGLRC hglrc);

// Binds a context for the length of a scope and restores what was current before.
class ScopedBinding {
public:
    ScopedBinding(HDC hdc, HGLRC hglrc) : m_saved(ThreadBinding()), m_bound(BindContext(hdc, hglrc)) {}
    ~ScopedBinding()
    {
        // Never leave the temporary binding behind, even when the saved one has gone.
        if (!BindContext(m_saved.dc, m_saved.rc))
            BindContext(nullptr, nullptr);
    }
    ScopedBinding(const ScopedBinding&) = delete;
    ScopedBinding& operator=(const ScopedBinding&) = delete;
    bool Bound() const { return m_bound; }

private:
    CurrentBinding m_saved;
    bool m_bound;
};
