// A boundary loop's life, its cells and its record in the model file.
#include "CEdge.h"

#include "ArchiveOwnedObjects.h"
#include "CArchive.h"
#include "CCellEdge.h"
#include "CSide.h"
#include "CVertex.h"
#include "ClassRegistry.h"
#include "EdgeCell.h"
#include "GeomArchiveHelper.h"
#include "ModelSchema.h"
#include "NumericConstants.h"
#include "SMat.h"

// Keeps a loop's cells as owned pointers in the list itself, hands each the address of the loop's
// one placement frame, and writes or reads the whole chain. Cells come in through AddCell while a
// loop is being filled, or straight from the archive in Load, which empties the loop first. The
// registered flag ties the two halves together: holding the cells' edges sets it, and it decides
// whether a stored loop carries an identifier that a later load can map.
IMPLEMENT_SERIAL(CEdge, CObList, VERSIONABLE_SCHEMA | 19)

CEdge::CEdge() = default;

// The lists hold bare pointers and do not delete what they point to, so both are emptied by hand
// here.
CEdge::~CEdge()
{
    DeleteCells();
    DeleteVertices(m_vertices);
}

void CEdge::DeleteCells()
{
    while (!IsEmpty()) delete static_cast<EdgeCell*>(RemoveHead());
}

void CEdge::DeleteVertices(CObList& list)
{
    while (!list.IsEmpty()) delete static_cast<CVertex*>(list.RemoveHead());
}

// The direction in m_mode and the built flag survive, so a loop that is refilled keeps its
// direction until SetMode or Load changes it.
void CEdge::RemoveAll()
{
    DeleteCells();
    DeleteVertices(m_vertices);
    m_registered = 0;
    m_counters[0] = 0;
    m_counters[1] = 0;
    m_frame.Reset();
}

void CEdge::AddCell(CCellEdge* edge)
{
    auto* cell = new EdgeCell(edge);
    cell->SetFrame(&m_frame);
    AddTail(cell);
}

void CEdge::AddCell(CSide* side)
{
    auto* cell = new EdgeCell(side);
    cell->SetFrame(&m_frame);
    cell->SetFlag(true);
    AddTail(cell);
}

void CEdge::SetCellFrames()
{
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) static_cast<EdgeCell*>(GetNext(pos))->SetFrame(&m_frame);
}

EdgeCell* CEdge::GetCell(int ordinal) const
{
    // An ordinal past the end gives a null position, and so a null cell.
    POSITION node = FindIndex(ordinal);
    return node != nullptr ? GetCellAt(node) : nullptr;
}

EdgeCell* CEdge::GetCellAt(POSITION node) const
{
    return static_cast<EdgeCell*>(GetAt(node));
}

// Walks from the head, so the cost grows with the loop; the third node gives 2.
int CEdge::GetOrdinal(POSITION node) const
{
    int ordinal = 0;
    for (POSITION pos = GetHeadPosition(); pos != nullptr; GetNext(pos), ++ordinal) {
        if (pos == node) return ordinal;
    }
    return -1;
}

void CEdge::HoldCellEdges()
{
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) static_cast<EdgeCell*>(GetNext(pos))->HoldCellEdge();
    m_registered = 1;
}

void CEdge::SetCrease(bool crease)
{
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        // The crease is set on the cell edge, which the cells on both sides of it can share.
        CCellEdge* edge = static_cast<EdgeCell*>(GetNext(pos))->GetCellEdge();
        if (edge != nullptr) edge->SetCrease(crease);
    }
}

// The loops of a section share their corner vertices, so the ends of a closed loop are one
// vertex; loops put together from separate pieces close where the ends meet.
bool CEdge::IsClosed() const
{
    if (IsEmpty()) return false;
    const auto* first = static_cast<const EdgeCell*>(GetHead());
    const auto* last = static_cast<const EdgeCell*>(GetTail());
    const CSide* firstSide = first->GetSide();
    const CSide* lastSide = last->GetSide();
    if (firstSide == nullptr || lastSide == nullptr) return false;
    const CVertex* start = firstSide->GetEdgeVertex(0);
    // In a loop of one cell both ends come from the same side, its point 0 and its last point.
    const CVertex* end = lastSide->GetEdgeVertex(last->GetLastIndex());
    if (start == nullptr || end == nullptr) return false;
    return start == end || start->Distance(*end) < num::kTolerance;
}

CCellEdge* CEdge::GetFirstCellEdge() const
{
    return IsEmpty() ? nullptr : static_cast<const EdgeCell*>(GetHead())->GetCellEdge();
}

void CEdge::ClearCellLinks(const CEdge* other)
{
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) static_cast<EdgeCell*>(GetNext(pos))->ClearLink(other);
}

// ---- record -----------------------------------------------------------------------------------

void CEdge::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        Store(ar);
    } else {
        Load(ar);
    }
}

void CEdge::Store(CArchive& ar)
{
    // Load reads in this same order: cells, direction, registered flag, identifier, frame.
    ar.WriteCount(static_cast<DWORD>(GetCount()));
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) ar.WriteObject(GetNext(pos));
    ar << static_cast<WORD>(m_mode != 0 ? 1 : 0) << static_cast<WORD>(m_registered != 0 ? 1 : 0);
    // Only a registered loop is entered under its identifier when read back, so only a
    // registered one is worth naming.
    ar << (m_registered != 0 ? theClassRegistry.IdentifierOf(this) : DWORD{0});
    GeomArchiveHelper(&ar).SerializeFrame(m_frame);
}

void CEdge::Load(CArchive& ar)
{
    RemoveAll();
    // Cells read before a refused one stay in the list, which the loop's owner deletes.
    ReadOwnedObjects<EdgeCell>(ar, [this](EdgeCell* cell) { AddTail(cell); });
    geomUpdateCurSchema(ar);
    WORD mode = 0;
    WORD registered = 0;
    DWORD id = 0;
    ar >> mode >> registered >> id;
    m_mode = mode != 0 ? 1 : 0;
    m_registered = registered != 0 ? 1 : 0;
    // An identifier of 0 means the loop was stored without a name, so nothing is mapped.
    if (m_registered != 0 && id != 0) theClassRegistry.MapPointer(id, this);
    GeomArchiveHelper(&ar).SerializeFrame(m_frame);
    // The cells just read were appended directly, not through AddCell, so they are given this
    // loop's frame here.
    SetCellFrames();
}

