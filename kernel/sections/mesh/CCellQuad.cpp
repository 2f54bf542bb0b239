#include "CCellQuad.h"

#include <algorithm>

#include "CCellEdge.h"
#include "CGeometryException.h"
#include "CLnLine.h"
#include "CMLine.h"
#include "CSide.h"
#include "CVertex.h"
#include "CurveSampler.h"
#include "ExceptMeshing.h"
#include "MeshEdge.h"
#include "ModelContext.h"
#include "NumericConstants.h"
#include "SMat.h"
#include "UnitSquare.h"
#include "Vector3Value.h"

namespace {

// The only level at which a cell meshes; the others refresh its end curves.
constexpr int kMeshLevel = 2;
// Below these levels the patch's curves, and then the cell's edges, are reset.
constexpr int kLevelResetCurves = 5;
constexpr int kLevelResetEdges = 4;
// A cell whose own corner normals fail is given up when it is narrower than this many steps.
constexpr double kNarrowCellSteps = 0.08;
// A cell narrower than this fraction of its facets' length is given up whatever its normals:
// its facets would be flat (the height of each below a millionth of its length).
constexpr double kFlatCellWidth = 1e-6;

// How a neighbour across side k shares this cell's corners: {its corner, our corner} pairs.
struct CornerShare {
    int theirs;
    int ours;
};
constexpr CornerShare kShared[CCellQuad::kSides][2] = {
    {{3, 0}, {2, 1}},  // across side 0
    {{0, 1}, {3, 2}},  // across side 1
    {{1, 2}, {0, 3}},  // across side 2
    {{1, 0}, {2, 3}},  // across side 3
};

}  // namespace

CCellQuad::CCellQuad() : CCell(kSides) { m_pTriangles = &m_triangles; }

CCellQuad::~CCellQuad() = default;

void CCellQuad::CornerParam(int k, double& u, double& v)
{
    C2DPoint start;
    C2DPoint end;
    UnitSquareSideEnds(k, start, end);
    u = start.x;
    v = start.y;
}

void CCellQuad::SetNeighbour(int i, CCellQuad* cell)
{
    if (i >= 0 && i < kSides) m_neighbours[i] = cell;
}

CCellQuad* CCellQuad::GetNeighbourCell(int i) const { return i >= 0 && i < kSides ? m_neighbours[i] : nullptr; }

// ---- sides ----

void CCellQuad::BuildSides(bool lastColumn)
{
    for (int k = 0; k < kSides; ++k) {
        if (GetCornerVertex(k) != nullptr) continue;
        auto* vertex = new CVertex;
        SetCornerVertex(k, vertex, true);
        vertex->Release();  // the side holds the one reference
    }
    bool made[kSides] = {false, false, false, false};
    for (int k = 0; k < kSides; ++k) {
        CSide* side = GetSide(k);
        if (side->GetEdge() != nullptr) continue;
        auto* edge = new CCellEdge;
        edge->SetStart(GetCornerVertex(k));
        edge->SetEnd(GetCornerVertex((k + 1) % kSides));
        side->SetEdge(edge);
        edge->Release();
        CreateSideCurve(k, lastColumn);
        made[k] = true;
    }
    // Only the edges made here: a side on the rim keeps its one reference through every
    // remesh and would be listed again each time.
    if (m_pEdgeList != nullptr) {
        for (int k = 0; k < kSides; ++k) {
            if (made[k] && GetSideEdge(k)->GetRefCount() == 1) m_pEdgeList->push_back(GetSideEdge(k));
        }
    }
    ShareWithNeighbours();
}

void CCellQuad::ShareWithNeighbours()
{
    for (int k = 0; k < kSides; ++k) {
        CCellQuad* other = m_neighbours[k];
        if (other == nullptr) continue;
        for (const CornerShare& share : kShared[k]) {
            if (other->GetCornerVertex(share.theirs) == nullptr) {
                other->SetCornerVertex(share.theirs, GetCornerVertex(share.ours), true);
            }
        }
    }
    for (int k = 0; k < kSides; ++k) {
        CCellEdge* edge = GetSideEdge(k);
        if (edge->HasTwoCells()) continue;
        edge->AddCell(this);
        if (m_neighbours[k] != nullptr) m_neighbours[k]->AttachEdge(UnitSquareOppositeSide(k), edge);
    }
}

// The end sides follow the element's cross-section at their knot, the curve sides the
// profile points' surface curves. Each cross element keeps its own end points.
void CCellQuad::CreateSideCurve(int k, bool)
{
    CCellEdge* edge = GetSideEdge(k);
    if (edge == nullptr || edge->GetSideCurve() != nullptr || m_pSurface == nullptr) return;
    if (k == CLnLine::kSideEndCurve || k == CLnLine::kSideStartCurve) {
        CLnPoint* curve = k == CLnLine::kSideEndCurve ? m_pSurface->GetEndCurve() : m_pSurface->GetStartCurve();
        if (curve != nullptr) edge->SetSideCurve(new CLnPointSampler(curve));
        return;
    }
    const bool atStart = k == CLnLine::kSideStart;
    CMLine* element = m_pSurface->CreateCrossElementAt(CMLine::kOwnedPoints, atStart ? 0.0 : 1.0, 0.0);
    edge->SetSideCurve(new MorphedCurveSampler(element, atStart ? m_pSurface->GetStartZ() : m_pSurface->GetEndZ()));
}

void CCellQuad::UpdateEndCurves()
{
    for (int k : {CLnLine::kSideStart, CLnLine::kSideEnd}) {
        const CCellEdge* edge = GetSideEdge(k);
        auto* sampler = edge != nullptr ? dynamic_cast<MorphedCurveSampler*>(edge->GetSideCurve()) : nullptr;
        if (sampler == nullptr || sampler->GetElement() == nullptr) continue;
        if (sampler->IsFilled() && !m_pSurface->IsSideModified(k)) continue;
        const bool atStart = k == CLnLine::kSideStart;
        sampler->SetZ(atStart ? m_pSurface->GetStartZ() : m_pSurface->GetEndZ());
        // The sampler morphs what it samples.
        m_pSurface->GetCrossSectionAtParam(atStart ? 0.0 : 1.0, *sampler->GetElement(), false, true);
        sampler->SetFilled(true);
    }
}

void CCellQuad::SetSideParams()
{
    struct SideParam {
        int coord;
        double value;
    };
    static constexpr SideParam kParams[kSides] = {{0, 0.0}, {1, 1.0}, {0, 1.0}, {1, 0.0}};
    for (int k = 0; k < kSides; ++k) {
        if (CCellEdge* edge = GetSideEdge(k)) edge->SetInnerParam(kParams[k].coord, kParams[k].value);
    }
}

void CCellQuad::ApplyCreases()
{
    for (int k = 0; k < kSides; ++k) {
        CCellEdge* edge = GetSideEdge(k);
        if (edge != nullptr && m_pSurface->IsSideFlagOff(k)) edge->SetCrease(true);
    }
}

void CCellQuad::PrepareCornerSlots()
{
    for (int k = 0; k < kSides; ++k) {
        const CVertex* vertex = GetCornerVertex(k);
        if (vertex != nullptr && vertex->GetRecordCount() == 0) SetCornerRecordCount(k);
    }
    AssignSideAndCornerSlots();
}

// ---- corners and normals ----

void CCellQuad::UpdateCorner(int k)
{
    CVertex* vertex = GetCornerVertex(k);
    if (vertex == nullptr || m_pSurface == nullptr || IsCornerDone(k) || IsCornerFixed(k)) return;
    double u = 0.0;
    double v = 0.0;
    CornerParam(k, u, v);
    m_pSurface->GetSurfacePoint(u, v, *vertex);
}

void CCellQuad::UpdateCorners()
{
    for (int k = 0; k < kSides; ++k) UpdateCorner(k);
}

void CCellQuad::GetCornerNormal(int k, Vector3Value& out)
{
    double u = 0.0;
    double v = 0.0;
    CornerParam(k, u, v);
    m_pSurface->GetNormal(u, v, out);
}

void CCellQuad::UpdateSideVertices(int i, bool accumulate)
{
    const CCellEdge* edge = GetSideEdge(i);
    if (edge == nullptr || edge->GetInnerVertex(0, false) == nullptr) return;
    // A patch narrower than a hundredth of the step counts as collapsed, but one the mesher
    // gave facets is drawn with these normals: left out, its facets would take the normals of
    // the cell across alone, turned as far from its own as the edge between them bends.
    if (m_pSurface->IsCollapsed() && m_triangles.GetCount() == 0) return;
    // Vertices placed by the cell across the side carry that cell's parameters.
    const bool mirrored = UnitSquareSideOf(edge->GetInnerVertex(0, false)->GetParam()) != i;
    for (int n = 0; n < edge->GetInnerCount(); ++n) {
        CVertex* vertex = edge->GetInnerVertex(n, false);
        C2DPoint p = vertex->GetParam();
        if (mirrored) UnitSquareMirror(p);
        Vector3Value normal;
        m_pSurface->GetNormal(p.x, p.y, normal);
        if (edge->IsCrease()) {
            vertex->SetNormal(GetSide(i)->GetSideSlot(), normal);
        } else if (accumulate) {
            vertex->AddNormal(normal);
        } else {
            vertex->SetNormal(0, normal);
        }
    }
}

void CCellQuad::UpdateAllSideNormals()
{
    for (int i = 0; i < kSides; ++i) {
        UpdateSideVertices(i, false);
        if (m_neighbours[i] != nullptr) m_neighbours[i]->UpdateSideVertices(UnitSquareOppositeSide(i), true);
    }
}

// ---- state ----

bool CCellQuad::IsModified() const { return m_bModified != 0; }

bool CCellQuad::IsEdgeModified(const CCellEdge* edge) const { return IsSideModified(FindSideOfEdge(edge)); }

void CCellQuad::SetModified(bool flag)
{
    if (m_pSurface != nullptr) m_pSurface->SetModified(flag);
    CCellBase::SetModified(flag);
}

void CCellQuad::MarkSideChanged(int side, bool flag) { m_pSurface->SetCurveModified(side, flag); }

bool CCellQuad::CheckModified()
{
    for (int k = 0; k < kSides; ++k) {
        if (!m_pSurface->IsSideModified(k)) continue;
        CCellEdge* edge = GetSideEdge(k);
        if (edge != nullptr && !edge->IsModified()) edge->SetModified(true);
        if (k == CLnLine::kSideEndCurve || k == CLnLine::kSideStartCurve) MarkSideChanged(k, true);
        m_bModified = 1;
    }
    if (m_bModified == 0 && m_pSurface->IsModified()) m_bModified = 1;
    return m_bModified != 0;
}

bool CCellQuad::Invalidate(int level)
{
    if (level < kLevelResetCurves && m_pSurface->ResetCurves(level)) m_bModified = 1;
    if (level < kLevelResetEdges) CCellBase::Invalidate(level);
    if (m_bModified != 0) ClearMesh();
    return m_bModified != 0;
}

void CCellQuad::Update(int level)
{
    SetSideParams();
    m_pSurface->UpdateParamTable();
    if (level != kMeshLevel) {
        UpdateEndCurves();
        return;
    }
    m_leftOpen = false;
    UpdateCorners();
    const double width = m_pSurface->GetCurveDistance();
    if (width > num::kTolerance && width < kFlatCellWidth * FacetLength()) {
        ClearMesh();
        m_leftOpen = true;
        return;
    }
    try {
        CalcCornerNormals();
    } catch (const ExceptMeshing&) {
        throw;
    } catch (const CGeometryException&) {
        // A sliver of an element has no normals to give; it is left without facets.
        if (width < kNarrowCellSteps * g_modelContext.meshStep) {
            ClearMesh();
            m_leftOpen = width > num::kTolerance;
            return;
        }
        throw;
    }
    BuildMesh();
    UpdateAllSideNormals();
    m_bModified = 0;
}

// Facets are about a step long, or as long as the cell where it is shorter than the step.
double CCellQuad::FacetLength() const
{
    double extent = 0.0;
    for (int k = 0; k < kSides; ++k) {
        SMat a;
        SMat b;
        GetCornerPosition(k, a);
        GetCornerPosition((k + 1) % kSides, b);
        extent = std::max(extent, a.Distance(b));
    }
    return std::min(extent, g_modelContext.meshStep);
}

// The mesher's nodes go with the facets that use them, so a remesh starts from nothing.
void CCellQuad::ClearMesh()
{
    if (m_pMesher) {
        m_pMesher->Clear();
    } else {
        m_triangles.Clear();
    }
}

void CCellQuad::BuildMesh()
{
    if (!m_pMesher) m_pMesher = std::make_unique<MeshEdge>(this);
    m_pMesher->SetStep(g_modelContext.meshStep);
    m_pMesher->Mesh();
}

void CCellQuad::Draw(CRenderDC*, const CDrawParams* drawParams) const { m_triangles.Draw(drawParams); }
