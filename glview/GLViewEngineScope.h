#pragma once
// Internal to the engine's sources.
#include "GLViewEngine.h"

// Reads of OpenGL state must see the engine's own context: when none is current, the engine's
// is made current for the scope and released at its end.
class CGLViewEngine::CCurrentScope {
public:
    explicit CCurrentScope(CGLViewEngine& engine) : m_engine(engine)
    {
        if (wglGetCurrentContext() == nullptr) m_bMade = engine.MakeCurrent(true);
    }
    ~CCurrentScope()
    {
        if (m_bMade) m_engine.MakeCurrent(false);
    }
    CCurrentScope(const CCurrentScope&) = delete;
    CCurrentScope& operator=(const CCurrentScope&) = delete;

    // Whether some context, the engine's or another, is current in the scope.
    bool IsCurrent() const { return wglGetCurrentContext() != nullptr; }

private:
    CGLViewEngine& m_engine;
    bool m_bMade = false;
};
