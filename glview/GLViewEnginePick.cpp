#include <GL/glu.h>

#include "GLViewEngineScope.h"

int CGLViewEngine::PickPass(int x, int y, int aperture, GLuint* buffer, int capacity)
{
    if (m_pModel == nullptr || buffer == nullptr || capacity <= 0 || !HasSize()) return 0;
    if (!MakeCurrent(true)) {
        MakeCurrent(false);
        return 0;
    }
    GLint mode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glSelectBuffer(capacity, buffer);
    glRenderMode(GL_SELECT);
    glInitNames();

    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPickMatrix(x, viewport[3] - y, aperture, aperture, viewport);
    // The render pass's depth range, so that what is drawn is what can be picked.
    double r[6];
    m_viewVolume.GetRanges(r);
    glOrtho(r[0], r[1], r[2], r[3], -r[5], -r[4]);
    glMatrixMode(GL_MODELVIEW);

    CDrawParams params;
    GetDrawParams(params);
    params.m_nInteractionMode = kInteractionSelect;
    m_pModel->Draw(&m_renderDC, &params);
    if (m_pView != nullptr) m_pView->DrawExtra(&m_renderDC, &params);

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    const GLint hits = glRenderMode(GL_RENDER);
    glMatrixMode(static_cast<GLenum>(mode));
    MakeCurrent(false);
    return hits;
}
