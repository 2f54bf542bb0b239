#include "CSide.h"

#include "CArchive.h"
#include "CCellEdge.h"
#include "CVertex.h"
#include "ClassRegistry.h"
#include "ModelSchema.h"

IMPLEMENT_SERIAL(CSide, CObject, VERSIONABLE_SCHEMA | 19)

CSide::CSide() = default;

CSide::~CSide()
{
    SetEdge(nullptr);
    SetCornerVertex(nullptr);
}

void CSide::SetEdge(CCellEdge* edge)
{
    if (edge != nullptr) edge->AddRef();
    if (m_pEdge != nullptr) m_pEdge->Release();
    m_pEdge = edge;
}

void CSide::SetCornerVertex(CVertex* vertex)
{
    if (vertex != nullptr) vertex->AddRef();
    if (m_pCorner != nullptr) m_pCorner->Release();
    m_pCorner = vertex;
}

void CSide::CopyFrom(const CSide& o, bool keepEdge)
{
    SetCornerVertex(o.m_pCorner);
    m_cornerSlot = o.m_cornerSlot;
    m_sideSlot = o.m_sideSlot;
    m_flag = o.m_flag;
    m_bReversed = o.m_bReversed;
    if (!keepEdge) SetEdge(o.m_pEdge);
}

void CSide::Detach()
{
    m_pEdge = nullptr;
    m_pCorner = nullptr;
}

CVertex* CSide::GetEdgeVertex(int i) const
{
    return m_pEdge != nullptr ? m_pEdge->GetVertex(i, IsReversed()) : nullptr;
}

bool CSide::GetEndTangent(int i, SMat& out) const
{
    return m_pEdge != nullptr && m_pEdge->GetEndTangent(i, IsReversed(), out);
}

double CSide::GetTurnAngle(const SMat& normal) const
{
    return m_pEdge != nullptr ? m_pEdge->GetTurnAngle(IsReversed(), normal) : 0.0;
}

CVertex* CSide::GetEdgeEnd() const
{
    return m_pEdge != nullptr ? m_pEdge->GetEnd() : nullptr;
}

void CSide::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        Store(ar);
    } else {
        Load(ar);
    }
}

// The edge is named by its identifier in the file being written: an address cut to 32 bits
// could name two edges alike. A side that was loaded and not yet re-linked writes back the
// identifier it read.
void CSide::Store(CArchive& ar) const
{
    const DWORD edgeId = m_pEdge != nullptr ? theClassRegistry.IdentifierOf(m_pEdge) : m_storedEdgeId;
    ar << static_cast<WORD>(m_flag != 0 ? 1 : 0) << static_cast<WORD>(m_bReversed != 0 ? 1 : 0)
       << edgeId << static_cast<LONG>(m_cornerSlot) << m_sideSlot;
}

// Direction and slots are not taken from the record: the loader rebuilds them from the cells.
void CSide::Load(CArchive& ar)
{
    geomUpdateCurSchema(ar);
    WORD flag = 0;
    WORD reversed = 0;
    DWORD edgeId = 0;
    LONG cornerSlot = 0;
    BYTE sideSlot = 0;
    ar >> flag >> reversed >> edgeId >> cornerSlot >> sideSlot;
    SetEdge(nullptr);
    SetCornerVertex(nullptr);
    m_flag = flag != 0 ? 1 : 0;
    m_storedEdgeId = edgeId;
    m_cornerSlot = kNoSlot;
    m_sideSlot = 0;
    m_bReversed = 0;
    m_resetMark = kResetAtRest;
}
