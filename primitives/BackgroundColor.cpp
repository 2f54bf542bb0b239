/*
 * Holds the clear colour and a changed mark: Set raises the mark only for a different colour, and
 * Apply, which needs a current OpenGL context, lowers it again.
 */
#include "BackgroundColor.h"

#include <GL/gl.h>

CBackgroundColor::CBackgroundColor() : m_color(g_defaultBackgroundColor) {}

CBackgroundColor::~CBackgroundColor() = default;

bool CBackgroundColor::Set(CGLColor c) {
    if (!m_color.IsDifferent(c)) {
        return false;
    }
    m_color.Assign(c);
    m_bChanged = 1;
    return true;
}

void CBackgroundColor::Apply() {
    glClearColor(m_color.r, m_color.g, m_color.b, m_color.a);
    m_bChanged = 0;
}

COLORREF CBackgroundColor::GetColorRef() const {
    return m_color.GetColorRef();
}

void CBackgroundColor::Get(CGLColor& out) const {
    out.Assign(m_color);
}
