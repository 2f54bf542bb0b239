#include "MeshTriangle.h"

#include <GL/gl.h>

#include "C2DPoint.h"
#include "DrawParams.h"

MeshTriangle::MeshTriangle(const C2DPoint* a, const C2DPoint* b, const C2DPoint* c) : m_nodes{a, b, c} {}

void MeshTriangle::SendNode(int i) const
{
    const double xy[2] = {m_nodes[i]->x, m_nodes[i]->y};
    glVertex2dv(xy);
}

void MeshTriangle::Draw(bool fill, bool naturalWinding) const
{
    if (!fill) {
        for (int k = 0; k <= kCornerCount; ++k) SendNode(k % kCornerCount);
        return;
    }
    for (int k = 0; k < kCornerCount; ++k) SendNode(naturalWinding ? k : kCornerCount - 1 - k);
}

MeshTriangle* MeshTriangleList::Add(const C2DPoint* a, const C2DPoint* b, const C2DPoint* c)
{
    m_triangles.push_back(std::make_unique<MeshTriangle>(a, b, c));
    return m_triangles.back().get();
}

MeshTriangle* MeshTriangleList::GetTriangle(int i) const
{
    return i >= 0 && i < GetCount() ? m_triangles[static_cast<size_t>(i)].get() : nullptr;
}

void MeshTriangleList::Draw(const CDrawParams* drawParams) const
{
    const bool black = drawParams->m_bOutline != 0;
    const bool fill = drawParams->m_bSurface != 0;
    if (black) {
        glPushAttrib(GL_CURRENT_BIT);
        glColor3d(0.0, 0.0, 0.0);
    }
    glBegin(fill ? GL_TRIANGLES : GL_LINE_STRIP);
    for (const auto& triangle : m_triangles) triangle->Draw(fill, drawParams->m_bNaturalWinding != 0);
    glEnd();
    if (black) glPopAttrib();
}
