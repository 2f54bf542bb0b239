/*
 * Keeps mesh triangles as triples of borrowed node pointers and draws them in one of two ways.
 * Outlines go to GL corner by corner inside the glBegin that the list opens, while filled
 * triangles are flattened into one float buffer and sent in a single call. Coordinates are read
 * from the nodes at each draw, so the nodes must stay alive as long as their triangles are drawn.
 */
#include "MeshTriangle.h"

#include <GL/gl.h>
#include <GL/glext.h>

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
        // k runs up to 3 and wraps to corner 0, which closes the outline; the winding flag has no
        // effect here.
        for (int k = 0; k <= kCornerCount; ++k) SendNode(k % kCornerCount);
        return;
    }
    // With naturalWinding false the corners go out as 2, 1, 0, which turns the face round.
    for (int k = 0; k < kCornerCount; ++k) SendNode(naturalWinding ? k : kCornerCount - 1 - k);
}

MeshTriangle* MeshTriangleList::Add(const C2DPoint* a, const C2DPoint* b, const C2DPoint* c)
{
    m_triangles.push_back(std::make_unique<MeshTriangle>(a, b, c));
    // The pointer survives later growth, since the vector moves only the unique_ptrs; Clear ends
    // its life.
    return m_triangles.back().get();
}

MeshTriangle* MeshTriangleList::GetTriangle(int i) const
{
    return i >= 0 && i < GetCount() ? m_triangles[static_cast<size_t>(i)].get() : nullptr;
}

// The nodes in winding order as single floats, what GL keeps of the doubles SendNode sends.
void MeshTriangleList::FillArray(bool naturalWinding, std::vector<float>& positions) const
{
    // Two floats per corner: 10 triangles take 60 floats, and glDrawArrays is later given 30
    // vertices.
    positions.resize(m_triangles.size() * 2 * MeshTriangle::kCornerCount);
    float* p = positions.data();
    for (const auto& triangle : m_triangles) {
        for (int k = 0; k < MeshTriangle::kCornerCount; ++k) {
            const C2DPoint* node = triangle->GetNode(naturalWinding ? k : MeshTriangle::kCornerCount - 1 - k);
            *p++ = static_cast<float>(node->x);
            *p++ = static_cast<float>(node->y);
        }
    }
}

// A filled list is one draw of a client array: a call per node costs more than the
// rasteriser's work on a large cover. The current normal and colour serve every node.
void MeshTriangleList::DrawFilled(bool naturalWinding) const
{
    // Keeps its capacity between draws on a thread, so a list no larger than an earlier one
    // allocates nothing.
    thread_local std::vector<float> positions;
    FillArray(naturalWinding, positions);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    // An array the caller left enabled would be read through its own pointer and replace the
    // current normal or colour.
    for (GLenum array : {GL_NORMAL_ARRAY, GL_COLOR_ARRAY, GL_SECONDARY_COLOR_ARRAY, GL_TEXTURE_COORD_ARRAY,
                         GL_INDEX_ARRAY, GL_EDGE_FLAG_ARRAY, GL_FOG_COORD_ARRAY}) {
        glDisableClientState(array);
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, positions.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(positions.size() / 2));
    glPopClientAttrib();
}

void MeshTriangleList::Draw(const CDrawParams* drawParams) const
{
    const bool black = drawParams->m_bOutline != 0;
    const bool fill = drawParams->m_bSurface != 0;
    if (black) {
        glPushAttrib(GL_CURRENT_BIT);
        glColor3d(0.0, 0.0, 0.0);
    }
    if (fill) {
        if (!m_triangles.empty()) DrawFilled(drawParams->m_bNaturalWinding != 0);
    } else {
        glBegin(GL_LINE_STRIP);
        for (const auto& triangle : m_triangles) triangle->Draw(false, drawParams->m_bNaturalWinding != 0);
        glEnd();
    }
    if (black) glPopAttrib();
}
