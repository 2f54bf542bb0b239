// The swept section's mesh pipeline: the cell grid over the swept surface, the two covers of a
// closed outline, the repair of folded corners, and the boundary loops.
#include "C3DSection.h"

#include <algorithm>
#include <limits>

#include "CCellColumn.h"
#include "CCellEdge.h"
#include "CCellQuad.h"
#include "CLnLine.h"
#include "CPrLine.h"
#include "CPrPoint.h"
#include "CSide.h"
#include "EdgeLoopPos.h"
#include "ExceptMeshing.h"
#include "MeshFacet.h"
#include "ModelContext.h"
#include "NumericConstants.h"
#include "Symmetry.h"
#include "ViewVolume.h"

namespace {

// Levels of invalidation: a new mesh, and a remesh of everything.
constexpr int kSectionMeshLevel = 1;
constexpr int kRemeshLevel = 2;
// Only the final update pass finishes the covers.
constexpr int kFinalMode = 2;
// A cover needs at least a triangle's sides.
constexpr int kMinCoverSides = 3;
// The side of an end cell that lies on the first knot, and the one on the last.
constexpr int kFirstKnotSide = 0;
constexpr int kLastKnotSide = 2;
constexpr char kCoveredSide = '0';
constexpr char kOpenSide = '1';

}  // namespace

// ---- meshing-failure rule ----

// The grid has made the blamed point a corner joint; remeshing splits the normals there. A
// point that folds again after its repair cannot be mended this way: the failure goes on.
void C3DSection::RepairMeshing(ExceptMeshing& failure)
{
    if (failure.GetMeshingCode() != ExceptMeshing::meshingFoldedSurface) throw;
    const CPrPoint* point = failure.m_pBlamedPoint;
    if (std::find(m_repairedPoints.begin(), m_repairedPoints.end(), point) != m_repairedPoints.end()) throw;
    m_repairedPoints.push_back(point);
    if (failure.m_pBlamedPoint != nullptr) m_grid.OnPointChanged(failure.m_pBlamedPoint);
    GatherModifiedIntervals();
    FullRemesh();
}

bool C3DSection::GatherModifiedIntervals()
{
    const bool modified = m_grid.MarkIntervals(0, -1);
    if (modified) CElem::SetModified(true);
    return modified;
}

void C3DSection::UpdateSinglePointCurves()
{
    if (CPrPoint* joint = GetSingleJoint()) joint->UpdateCurves();
}

// ---- the pipeline ----

void C3DSection::InvalidateAt(int level)
{
    for (int e = 0; e < kCoverableEdges; ++e) {
        if (IsCoverWanted(e) && m_cover[e] != nullptr) m_cover[e]->Invalidate(level);
    }
    m_grid.MarkModified(level);
}

void C3DSection::BuildMesh()
{
    ModelContextScope scope;
    Activate(true);
    SetModified(true);
    InvalidateAt(kSectionMeshLevel);
    if (!IsGeometryCurrent()) Update(false);
    Mesh();
    for (int i = 0; i < m_outline.GetSegmentCount(); ++i) m_outline.GetSegment(i)->ClearModified();
    CSection::BuildMesh();
    SetMeshBuilt(true);
}

void C3DSection::Mesh()
{
    ModelContextScope scope;
    Activate(true);
    m_repairedPoints.clear();
    SetModified(true);
    try {
        m_grid.RefreshEndLinks();
        for (int e = 0; e < kCoverableEdges; ++e) AttachCoverEdge(e, IsCoverWanted(e));
        FullRemesh();
    } catch (ExceptMeshing& failure) {
        RepairMeshing(failure);
    }
}

void C3DSection::FullRemesh()
{
    InvalidateAt(kRemeshLevel);
    for (int e = 0; e < std::min(GetEdges().GetCount(), kCoverableEdges); ++e) GetEdges().GetAt(e)->SetCrease(true);
    m_grid.ApplyCreases();
    m_grid.PrepareCornerSlots();
    if (m_singlePoint != 0) {
        UpdateSinglePointCurves();
    } else {
        RunRepairing([this] { m_grid.UpdateAll(); });
    }
    RunRepairing([this] { m_grid.UpdateEndCurves(); });
    KeepCellFailures();
    FinishCovers(kFinalMode, true);
}

// The repair remeshes after the partial update's own bracket has closed: it needs this
// section's step published too.
void C3DSection::MeshCoverEdge(int mode)
{
    ModelContextScope scope;
    Activate(true);
    m_repairedPoints.clear();
    try {
        PartialUpdate(mode, true);
    } catch (ExceptMeshing& failure) {
        RepairMeshing(failure);
    } catch (const CException&) {
        g_modelContext.ShowStatus(kStatusMeshingFailed);
    }
}

void C3DSection::PartialUpdate(int mode, bool clear)
{
    ModelContextScope scope;
    Activate(true);
    if (m_singlePoint != 0) {
        UpdateSinglePointCurves();
    } else {
        m_grid.UpdateModified(mode);
        RunRepairing([this] { m_grid.UpdateEndCurves(); });
        KeepCellFailures();
    }
    FinishCovers(mode, clear);
}

bool C3DSection::UpdateSurface()
{
    ModelContextScope scope;
    Activate(true);
    m_repairedPoints.clear();
    GatherModifiedIntervals();
    m_outline.IsModified();
    const bool valid = m_singlePoint != 0 ? m_outline.CheckGeometry(0, 100) : m_grid.IsValid(true);
    if (!valid) {
        g_modelContext.ShowStatus(kStatusInvalidOutline);
        for (int i = 0; i < m_outline.GetSegmentCount(); ++i) m_outline.GetSegment(i)->RevertChanges(true);
        for (int i = 0; i < m_outline.GetJointCount(); ++i) m_outline.GetJoint(i)->RevertChanges(true);
        return false;
    }
    PartialUpdate(kFinalMode, false);
    for (int i = 0; i < m_outline.GetSegmentCount(); ++i) m_outline.GetSegment(i)->AcceptChanges();
    for (int i = 0; i < m_outline.GetJointCount(); ++i) m_outline.GetJoint(i)->AcceptChanges();
    SetModified(false);
    return CSection::UpdateSurface();
}

void C3DSection::UpdateCoverEdge(int edge, int mode)
{
    if (edge != 0 && edge != 1) return;
    m_repairedPoints.clear();
    m_grid.MarkEndSide(true, edge == 1);
    if (!m_outline.IsClosed()) {
        GatherModifiedIntervals();
        MeshCoverEdge(mode);
        SetModified(false);
        return;
    }
    ModelContextScope scope;
    Activate(true);
    if (m_singlePoint != 0) {
        UpdateSinglePointCurves();
    } else {
        const double z = edge == 0 ? m_axis.GetFirstKnot() : m_axis.GetLastKnot();
        RunRepairing([this, z, mode] { m_grid.UpdateRange(z, mode); });
    }
    RunRepairing([this] { m_grid.UpdateEndCurves(); });
    KeepCellFailures();
    FinishCovers(mode, true);
    SetModified(false);
}

// ---- covers ----

void C3DSection::FinishCovers(int mode, bool clear)
{
    if (mode != kFinalMode) return;
    // A cover is measured against the surface it closes: a child far away lengthens the
    // published step, but the covers are this section's own.
    double surfaceStep = 0.0;
    bool asked = false;
    for (int e = 0; e < kCoverableEdges; ++e) {
        CCellFree* cover = m_cover[e];
        if (!IsCoverWanted(e) || cover == nullptr || !cover->IsModified()) continue;
        if (!asked) {
            asked = true;
            if (!CanCoverEdge(e)) {
                SetCoverFlag(0, false);
                SetCoverFlag(1, false);
                return;
            }
            surfaceStep = GetSurfaceStep();
        }
        cover->SetSurfaceStep(surfaceStep);
        try {
            cover->UpdateMetricAttrib();
        } catch (ExceptMeshing& failure) {
            SetCoverFlag(e, false);
            KeepCoverFailure(e, failure);
        } catch (const CException&) {
            SetCoverFlag(e, false);
        }
    }
    for (int i = 0; i < std::min(GetKindTag(), kCoverableEdges); ++i) SetCoverEdge(i, GetCoverState(i));
    if (clear) SetModified(false);
}

double C3DSection::GetSurfaceStep()
{
    CViewVolume box;
    GetSurfaceBox(box);
    const double extent = box.GetMaxExtent();
    // A surface without extent has no step of its own: the published one stands.
    if (!(extent > num::kTolerance) || GetResolution() < 1) return std::numeric_limits<double>::infinity();
    return extent / GetResolution();
}

void C3DSection::KeepCoverFailure(int /*edge*/, ExceptMeshing& failure)
{
    failure.m_cover = 1;
    KeepFailure(failure);
}

void C3DSection::KeepFailure(const ExceptMeshing& failure)
{
    const auto* stored = dynamic_cast<const CGeometryException*>(GetError());
    if (stored != nullptr && stored->IsSameAs(&failure)) return;
    SetError(new ExceptMeshing(failure));
}

template <class Test>
bool C3DSection::AnyCell(Test test)
{
    for (int c = 0; c < m_grid.GetColumnCount(); ++c) {
        CCellColumn* column = m_grid.GetColumn(c);
        for (int j = 0; j < column->GetSize(); ++j) {
            const CCellQuad* cell = column->GetCell(j);
            if (cell != nullptr && test(*cell)) return true;
        }
    }
    return false;
}

bool C3DSection::HasOpenCell()
{
    return AnyCell([](const CCellQuad& cell) { return cell.IsLeftOpen(); });
}

bool C3DSection::HasTurnedFacet()
{
    return AnyCell([](const CCellQuad& cell) { return !cell.GetTriangles().AllFaceTheirNormals(); });
}

// A hole is not mended by the covers: the section keeps the failure for the host to see and
// no longer counts as a closed solid. A facet turned against its normals is drawn dark and
// inside out where it should be lit: a joint drawn smooth whose sides meet at a sharp angle, or
// an element bending further than a facet across it can follow at the step.
void C3DSection::KeepCellFailures()
{
    if (HasOpenCell()) {
        KeepFailure(ExceptMeshing("Element narrower than the mesh step", "C3DSection", "Mesh()"));
    } else if (HasTurnedFacet()) {
        KeepFailure(ExceptMeshing("Facet turned against the surface", "C3DSection", "Mesh()"));
    }
}

int C3DSection::GetCoverSideCount(int edge)
{
    const int n = m_outline.GetSegmentCount();
    if (edge > 1 || n == 0) return -1;
    if (m_outline.IsClosed()) return n;
    Symmetry* symmetry = nullptr;
    if (GetRotationalSymmetry(&symmetry) != kAxialRotation) return -1;
    const int k = GetAxialRepeatCount() + 1;
    if (k < 2) return -1;
    return m_outline.IsCrossValidAt(num::kTwoPi / k) ? k * n : -1;
}

bool C3DSection::CanCoverEdge(int edge)
{
    return GetCoverSideCount(edge) > 2;
}

bool C3DSection::HasCoverCell(int edge)
{
    if (edge < 0 || edge >= GetKindTag() || edge >= kCoverableEdges) return false;
    if (!IsCoverWanted(edge) || m_cover[edge] == nullptr) return false;
    return m_cover[edge]->IsEnabled();
}

void C3DSection::SetCoverEdge(int edge, bool on)
{
    if (edge >= 0 && edge < GetKindTag() && edge < kCoverableEdges && IsCoverWanted(edge) && m_cover[edge] != nullptr) {
        m_cover[edge]->SetEnabled(on);
    }
    Section2D::SetCoverEdge(edge, on);
}

bool C3DSection::IsClosedSolid()
{
    return GetCoverEdgeFlag(0) && GetCoverEdgeFlag(1) && HasCoverCell(0) && HasCoverCell(1) && m_outline.IsClosed() &&
           !HasOpenCell();
}

// The end cells' sides at the edge's knot become the cover's sides, walked so that the cover
// runs each of them backward, as a neighbour runs a shared edge.
void C3DSection::AttachCoverEdge(int edge, bool attach)
{
    const int m = GetCoverSideCount(edge);
    if (m < kMinCoverSides) return;
    const int n = m_grid.GetColumnCount();
    if (attach && m_cover[edge] == nullptr) {
        m_cover[edge] = new CCellFree(m);
        if (m != n) m_cover[edge]->SetCornerCount(n);
    }
    CCellFree* cover = m_cover[edge];
    if (!IsGeometryCurrent()) return;
    const bool atFirst = edge == 0;
    if (cover != nullptr) {
        cover->SetPlacement(atFirst ? m_axis.GetFirstKnot() : m_axis.GetLastKnot());
        cover->SetOrientation(!atFirst);
    }
    const int side = atFirst ? kFirstKnotSide : kLastKnotSide;
    for (int k = 0; k < n; ++k) {
        const int column = atFirst ? n - 1 - k : k;
        CCellQuad* cell = m_grid.GetEndCell(column, atFirst);
        if (cell == nullptr) continue;
        CSide* cellSide = cell->GetSide(side);
        CCellEdge* cellEdge = cellSide->GetEdge();
        if (cellEdge == nullptr) continue;
        cellEdge->SetCell(attach ? cover : nullptr, true);
        cellEdge->SetCrease(attach);
        if (CLnLine* surface = cell->GetSurface()) surface->SetSideFlag(attach ? kCoveredSide : kOpenSide, atFirst);
        if (cover == nullptr) continue;
        CSide* own = cover->GetSide(k);
        own->SetEdge(cellEdge);
        own->SetReversed(!cellSide->IsReversed());
        cover->SetCornerVertex(k, cell->GetCornerVertex(side + 1), true);
        if (m != n && k == n - 1) cover->SetCornerVertex(n, cell->GetCornerVertex(side), true);
    }
    if (!attach && cover != nullptr) cover->ReleaseCornerVertices();
}

void C3DSection::CollectEdgeCells(CEdge* other, int edge)
{
    if (other == nullptr || (edge != 0 && edge != 1)) return;
    if (edge >= GetEdges().GetCount()) return;
    CEdge* own = GetEdges().GetAt(edge);
    // Each side is searched for from the other loop's start: the sides of a loop need not lie
    // in the other loop's order.
    const EdgeLoopPos start(*other);
    for (int i = 0; i < own->GetCellCount(); ++i) other->AttachSide(own->GetCell(i), start);
    own->SetRegistered(true);
    UpdateCoverEdge(edge, kFinalMode);
}

// ---- boundary loops ----

int C3DSection::GetEdgeCount()
{
    return m_outline.IsClosed() ? kCoverableEdges : 0;
}

double C3DSection::GetEdgePosition(int edge)
{
    return edge == 0 ? m_axis.GetFirstKnot() : m_axis.GetLastKnot();
}

void C3DSection::BuildEdges()
{
    if (!IsGeometryCurrent()) return;
    const bool closed = m_outline.IsClosed();
    GetEdges().SetCount(closed ? 2 : 1);
    for (int i = 0; i < GetEdges().GetCount(); ++i) {
        CEdge* loop = GetEdges().GetAt(i);
        loop->RemoveAll();
        loop->GetFrame().Copy(GetLocalFrame());
    }
    const int n = m_grid.GetColumnCount();
    CEdge* first = GetEdges().GetAt(0);
    for (int c = 0; c < n; ++c) {
        first->AddCell(m_grid.GetEndCell(c, true)->GetSide(kFirstKnotSide));
        first->SetBuilt(true);
    }
    if (closed) {
        CEdge* last = GetEdges().GetAt(1);
        for (int c = n - 1; c >= 0; --c) last->AddCell(m_grid.GetEndCell(c, false)->GetSide(kLastKnotSide));
        if (n > 0) last->SetBuilt(true);
        last->SetMode(true);
        return;
    }
    if (n == 0) {
        first->SetBuilt(true);
        return;
    }
    CCellColumn* lastColumn = m_grid.GetColumn(n - 1);
    for (int j = 0; j < lastColumn->GetSize(); ++j) first->AddCell(lastColumn->GetCell(j)->GetSide(1));
    for (int c = n - 1; c >= 0; --c) first->AddCell(m_grid.GetEndCell(c, false)->GetSide(kLastKnotSide));
    CCellColumn* firstColumn = m_grid.GetColumn(0);
    for (int j = firstColumn->GetSize() - 1; j >= 0; --j) first->AddCell(firstColumn->GetCell(j)->GetSide(3));
    first->SetBuilt(true);
}
