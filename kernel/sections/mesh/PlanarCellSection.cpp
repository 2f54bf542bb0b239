/*
 * Meshes a planar loop into the section's own triangle list and draws that list in the section's
 * local frame.
 */
#include "PlanarCellSection.h"

#include <GL/gl.h>

#include "ModelContext.h"

PlanarCellSection::PlanarCellSection() { m_mesher.SetTriangleList(&m_triangles); }

void PlanarCellSection::Draw(CRenderDC* /*dc*/, CDrawParams* params)
{
    glPushMatrix();
    GetLocalFrame().MultGLMatrix();
    // One normal serves the whole list, which sends none.
    glNormal3f(0.0f, 0.0f, 1.0f);
    m_triangles.Draw(params);
    glPopMatrix();
}

bool PlanarCellSection::UpdateSurface()
{
    m_mesher.SetStep(g_modelContext.meshStep);
    m_mesher.Mesh();
    return true;
}
