#include "EdgeCell.h"

#include "CArchive.h"
#include "CCellEdge.h"
#include "CEdge.h"
#include "CSide.h"
#include "CVertex.h"
#include "Frame.h"
#include "ModelSchema.h"
#include "SMat.h"

IMPLEMENT_SERIAL(EdgeCell, CObject, VERSIONABLE_SCHEMA | 19)

EdgeCell::EdgeCell() = default;

EdgeCell::EdgeCell(CCellEdge* edge) : m_side(new CSide), m_ownsSide(1)
{
    m_side->SetEdge(edge);
}

EdgeCell::EdgeCell(CSide* side) : m_side(side) {}

EdgeCell::~EdgeCell()
{
    ReleaseOwned();
}

void EdgeCell::ReleaseOwned()
{
    if (m_ownsSide != 0) delete m_side;
    m_side = nullptr;
    m_ownsSide = 0;
    if (m_heldEdge != nullptr) m_heldEdge->Release();
    m_heldEdge = nullptr;
}

void EdgeCell::Init()
{
    ReleaseOwned();
    Detach();
    m_frame = nullptr;
    m_flag = 0;
}

CCellEdge* EdgeCell::GetCellEdge() const
{
    return m_side != nullptr ? m_side->GetEdge() : nullptr;
}

int EdgeCell::GetLastIndex() const
{
    const CCellEdge* edge = GetCellEdge();
    return edge != nullptr ? edge->GetInnerCount() + 1 : kNoIndex;
}

bool EdgeCell::GetVertex(int i, SMat& out) const
{
    const CVertex* v = m_side != nullptr ? m_side->GetEdgeVertex(i) : nullptr;
    if (v == nullptr) return false;
    v->GetPosition(out);
    if (m_frame != nullptr) m_frame->PointToGlobal(out);
    return true;
}

bool EdgeCell::SetVertex(int i, const SMat& position)
{
    CVertex* v = m_side != nullptr ? m_side->GetEdgeVertex(i) : nullptr;
    if (v == nullptr) return false;
    SMat local(position);
    if (m_frame != nullptr) m_frame->PointToLocal(local);
    v->SetPosition(local);
    return true;
}

void EdgeCell::SetFlag(bool flag)
{
    if (m_side != nullptr) m_side->SetFlag(flag);
    m_flag = flag ? 1 : 0;
}

void EdgeCell::Link(CEdge* edge, int cellOrdinal, int vertexIndex)
{
    m_link = edge;
    if (edge == nullptr) m_storedLink.SetValue(0);
    m_firstIndex = cellOrdinal;
    m_secondIndex = vertexIndex;
}

void EdgeCell::Detach()
{
    Link(nullptr, kNoIndex, kNoIndex);
}

void EdgeCell::ClearLink(const CEdge* edge)
{
    if (m_link == nullptr || m_link != edge) return;
    m_link = nullptr;
    m_storedLink.SetValue(0);
}

CEdge* EdgeCell::ResolveLink()
{
    m_link = dynamic_cast<CEdge*>(m_storedLink.Resolve());
    return m_link;
}

void EdgeCell::HoldCellEdge()
{
    CCellEdge* edge = GetCellEdge();
    if (edge == nullptr || edge == m_heldEdge) return;
    edge->AddRef();
    if (m_heldEdge != nullptr) m_heldEdge->Release();
    m_heldEdge = edge;
}

// The link is written as the identifier the linked loop has in the file being written, and as
// none when the cell links to no loop. An identifier read from another file is never written
// back: a load resolves every one that names a loop of that file, so one left unresolved named
// nothing there, and the numbers of the file being written are not that file's: written back,
// it could name whichever loop took that number here.
void EdgeCell::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        PersistPointer link;
        link.SetObject(m_link);
        ar << static_cast<DWORD>(m_firstIndex) << static_cast<DWORD>(m_secondIndex);
        link.Serialize(ar);
        return;
    }
    geomUpdateCurSchema(ar);
    DWORD first = 0;
    DWORD second = 0;
    ar >> first >> second;
    m_storedLink.Serialize(ar);
    m_firstIndex = static_cast<int>(first);
    m_secondIndex = static_cast<int>(second);
    m_link = nullptr;
    m_flag = 0;
}
