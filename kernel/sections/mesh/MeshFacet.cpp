/*
 * Stores a cell's mesh triangles, tests which way they face and draws them through fixed-function
 * OpenGL. A facet keeps plain pointers to its vertices, which must outlive it, and each corner
 * picks its normal from its vertex by a slot byte, so neighbouring facets can share a vertex yet
 * shade differently. A set asked for the surface alone flattens its facets into arrays for one
 * draw; with outlines or normals it lets the facets draw themselves in turn. Both routes must send
 * corners in the same order and treat a missing normal record alike.
 */
#include "MeshFacet.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

#include "CAxiBase.h"
#include "CSectionAxiBase.h"
#include "CVertex.h"
#include "DrawParams.h"
#include "ModelContext.h"
#include "SMat.h"
#include "Vector3Value.h"
#include "VertexPosition.h"

namespace {

constexpr double kNormalLengthFactor = 0.3;
constexpr double kDefaultAxialLength = 3.0;  // when the context has no axial base

// Scales the normals to the model: 0.3 of the axial base's length, else of the section's base,
// else 0.3 * 3.0 = 0.9.
double DrawnNormalLength()
{
    const CAxiBase* base = g_modelContext.axiBase;
    if (base == nullptr) base = g_modelContext.sectionAxiBase;
    return kNormalLengthFactor * (base != nullptr ? base->GetLength() : kDefaultAxialLength);
}

}  // namespace

MeshFacet::MeshFacet(CVertex* a, CVertex* b, CVertex* c) : m_vertices{a, b, c} {}

void MeshFacet::SetSlots(BYTE s0, BYTE s1, BYTE s2)
{
    m_flags[0] = s0;
    m_flags[1] = s1;
    m_flags[2] = s2;
}

// The cross product's length is twice the area, and the summed normals are made a unit vector
// before the dot product. For (0,0,0), (1,0,0), (0,1,0) with normals along +z the result is 1;
// swapping b and c gives -1.
double FacingArea(const CVertex& a, const CVertex& b, const CVertex& c, const BYTE slots[3])
{
    const SMat at = PositionOf(a);
    SMat turn;
    turn.CrossProduct(PositionOf(b) - at, PositionOf(c) - at);
    SMat facing(0.0, 0.0, 0.0);
    const CVertex* corners[MeshFacet::kCornerCount] = {&a, &b, &c};
    for (int k = 0; k < MeshFacet::kCornerCount; ++k) {
        SMat normal;
        corners[k]->GetNormal(slots[k], normal);
        facing += normal;
    }
    return facing.Normalize() ? turn.Dot(facing) : 0.0;
}

bool MeshFacet::FacesItsNormals() const
{
    // Strictly positive, so a facet without area, or one whose normals cancel out, does not count
    // as facing them.
    return FacingArea(*m_vertices[0], *m_vertices[1], *m_vertices[2], m_flags) > 0.0;
}

void MeshFacet::Draw(const CDrawParams* drawParams) const
{
    if (drawParams->m_bSurface != 0) DrawSurface(drawParams->m_bNaturalWinding != 0);
    if (drawParams->m_bOutline != 0) DrawOutline();
    if (drawParams->m_bShowNormals != 0) DrawNormals();
}

void MeshFacet::SendCorner(int i) const
{
    // The normal must come first, since glVertex takes whatever normal is current when it is
    // called.
    m_vertices[i]->GlNormal(m_flags[i]);
    m_vertices[i]->GlVertex();
}

void MeshFacet::DrawSurface(bool naturalWinding) const
{
    glBegin(GL_TRIANGLES);
    for (int k = 0; k < kCornerCount; ++k) SendCorner(naturalWinding ? k : kCornerCount - 1 - k);
    glEnd();
}

void MeshFacet::DrawOutline() const
{
    glBegin(GL_LINE_STRIP);
    for (int k = 0; k <= kCornerCount; ++k) m_vertices[k % kCornerCount]->GlVertex();
    glEnd();
}

void MeshFacet::DrawNormals() const
{
    const double length = DrawnNormalLength();
    glPushAttrib(GL_CURRENT_BIT);
    glColor3d(0.0, 0.0, 0.0);
    for (int k = 0; k < kCornerCount; ++k) m_vertices[k]->DrawNormal(m_flags[k], length);
    glPopAttrib();
}

MeshFacet* CellTriangleSet::AddFacet(CVertex* a, CVertex* b, CVertex* c, const BYTE slots[3])
{
    auto facet = std::make_unique<MeshFacet>(a, b, c);
    facet->SetSlots(slots[0], slots[1], slots[2]);
    m_facets.push_back(std::move(facet));
    // The facet lives on the heap, so this pointer stays good while the list grows, until Clear or
    // the set's destruction.
    return m_facets.back().get();
}

MeshFacet* CellTriangleSet::GetFacet(int i) const
{
    return i >= 0 && i < GetCount() ? m_facets[static_cast<size_t>(i)].get() : nullptr;
}

bool CellTriangleSet::AllFaceTheirNormals() const
{
    // An empty set gives true.
    return std::all_of(m_facets.begin(), m_facets.end(), [](const auto& facet) { return facet->FacesItsNormals(); });
}

// The corners in winding order as SendCorner sends them, as single floats (what GL keeps of
// them), each with the normal that would be current at it: its slot's record, or the normal
// before it when the corner has no record there.
void CellTriangleSet::FillArrays(bool naturalWinding, float normal[3], std::vector<float>& positions,
                                 std::vector<float>& normals) const
{
    positions.resize(m_facets.size() * 3 * MeshFacet::kCornerCount);
    normals.resize(positions.size());
    float* p = positions.data();
    float* n = normals.data();
    for (const auto& facet : m_facets) {
        for (int k = 0; k < MeshFacet::kCornerCount; ++k) {
            const int corner = naturalWinding ? k : MeshFacet::kCornerCount - 1 - k;
            const CVertex* v = facet->GetVertex(corner);
            // Without a record the last normal carries on, even from the facet before; the first
            // corner falls back on the caller's value. The array is also the output, ending as the
            // last normal used.
            if (const Vector3Value* record = v->GetRecord(facet->GetSlot(corner))) {
                normal[0] = static_cast<float>(record->x);
                normal[1] = static_cast<float>(record->y);
                normal[2] = static_cast<float>(record->z);
            }
            const double* at = v->GetPositionData();
            for (int c = 0; c < 3; ++c) {
                *n++ = normal[c];
                *p++ = static_cast<float>(at[c]);
            }
        }
    }
}

// One draw of client arrays instead of a call per corner: the immediate-mode calls cost more
// than the rasteriser's work on a large cell. The current normal is left as the corners by
// themselves would leave it.
void CellTriangleSet::DrawSolid(bool naturalWinding) const
{
    // Kept between calls so that repeated draws reuse the memory; FillArrays resizes and
    // overwrites both completely.
    thread_local std::vector<float> positions;
    thread_local std::vector<float> normals;
    float normal[3];
    glGetFloatv(GL_CURRENT_NORMAL, normal);
    FillArrays(naturalWinding, normal, positions, normals);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    // An array left enabled by earlier drawing would be read by glDrawArrays too, through a
    // pointer not meant for these corners.
    for (GLenum array : {GL_COLOR_ARRAY, GL_SECONDARY_COLOR_ARRAY, GL_TEXTURE_COORD_ARRAY, GL_INDEX_ARRAY,
                         GL_EDGE_FLAG_ARRAY, GL_FOG_COORD_ARRAY}) {
        glDisableClientState(array);
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, positions.data());
    glNormalPointer(GL_FLOAT, 0, normals.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(positions.size() / 3));
    glPopClientAttrib();
    // OpenGL leaves the current normal unspecified after a draw with the normal array enabled, so
    // it is set explicitly.
    glNormal3fv(normal);
}

void CellTriangleSet::Draw(const CDrawParams* drawParams) const
{
    // Solid alone, the corners and normals of every facet in list order, in one draw.
    if (drawParams->m_bOutline == 0 && drawParams->m_bShowNormals == 0) {
        if (drawParams->m_bSurface != 0 && !m_facets.empty()) DrawSolid(drawParams->m_bNaturalWinding != 0);
        return;
    }
    // The black colour spans the whole loop, so with outlines on the filled surfaces are sent
    // under it too. With normals but no outlines the surfaces keep the caller's colour, as
    // DrawNormals sets and restores its own.
    const bool black = drawParams->m_bOutline != 0;
    if (black) {
        glPushAttrib(GL_CURRENT_BIT);
        glColor3d(0.0, 0.0, 0.0);
    }
    for (const auto& facet : m_facets) facet->Draw(drawParams);
    if (black) glPopAttrib();
}
