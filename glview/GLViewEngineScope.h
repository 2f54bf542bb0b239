#pragma once
// Internal to the engine's sources.
#include "GLViewEngine.h"

// Reads and changes of OpenGL state must reach the engine's own context, whatever context the
// caller (a host, another view) has current: the engine's is made current for the scope, and
// the previous one is current again at its end (none, when none was).
class CGLViewEngine::CCurrentScope {
public:
    explicit CCurrentScope(CGLViewEngine& engine)
        : m_engine(engine), m_previousContext(wglGetCurrentContext()), m_previousDC(wglGetCurrentDC()),
          m_bSwitched(!IsCurrent())
    {
        if (m_bSwitched) engine.MakeCurrent(true);
    }
    ~CCurrentScope()
    {
        if (!m_bSwitched) return;
        m_engine.MakeCurrent(false);
        if (m_previousContext != nullptr) wglMakeCurrent(m_previousDC, m_previousContext);
    }
    CCurrentScope(const CCurrentScope&) = delete;
    CCurrentScope& operator=(const CCurrentScope&) = delete;

    // Whether the engine's own context is current in the scope.
    bool IsCurrent() const { return m_engine.m_hGLRC != nullptr && wglGetCurrentContext() == m_engine.m_hGLRC; }

private:
    CGLViewEngine& m_engine;
    HGLRC m_previousContext;
    HDC m_previousDC;
    bool m_bSwitched;
};
