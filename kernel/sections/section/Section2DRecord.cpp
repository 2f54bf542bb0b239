// A flat section's record in the model file: the section record, the four cover flags (a WORD
// each) and the block of boundary loops, which files before model schema 6 do not have.
#include <algorithm>
#include <unordered_set>

#include "CArchive.h"
#include "CArchiveException.h"
#include "ClassRegistry.h"
#include "ModelSchema.h"
#include "Section2D.h"

namespace {

// The smallest loop record: an empty cell list, mode, registered flag, identifier and frame.
constexpr ULONGLONG kMinEdgeBytes = 2 + 2 + 2 + 4 + 9 * sizeof(double);

}  // namespace

void Section2D::Serialize(CArchive& ar)
{
    if (ar.IsLoading()) geomUpdateCurSchema(ar);
    CSection::Serialize(ar);
    if (ar.IsStoring()) {
        for (BYTE flag : m_coverFlags) ar << static_cast<WORD>(flag);
        StoreEdges(ar);
        return;
    }
    for (BYTE& flag : m_coverFlags) {
        WORD value = 0;
        ar >> value;
        flag = value != 0 ? 1 : 0;
    }
    if (geomGetCurSchema() >= kFirstEdgeSchema) LoadEdges(ar);
}

void Section2D::StoreEdges(CArchive& ar)
{
    EmptyUnusedEdges();
    const DWORD capacity = std::max(static_cast<DWORD>(m_edges.GetCapacity()), m_loadedEdgeCapacity);
    ar << capacity << static_cast<DWORD>(m_edges.GetCount());
    for (int i = 0; i < m_edges.GetCount(); ++i) m_edges.GetAt(i)->Serialize(ar);
}

// The stored capacity only says how far the writer had grown its array; the loops in use are
// all a load needs, and the capacity of a file nobody vouches for could exhaust memory.
void Section2D::LoadEdges(CArchive& ar)
{
    DWORD storedCapacity = 0;
    DWORD count = 0;
    ar >> storedCapacity >> count;
    ar.CheckCount(count, kMinEdgeBytes);
    m_loadedEdgeCapacity = storedCapacity;
    m_edges.SetCount(static_cast<int>(count));
    for (int i = 0; i < m_edges.GetCount(); ++i) m_edges.GetAt(i)->Serialize(ar);
    if (HasNoEdgeCells()) DropLoadedEdges();
}

// Loops without cells are not in use, so the array keeps no place for them either: kept, their
// places would be saved as capacity, which the next load would not take, and a save of what was
// loaded would differ from the save after loading that again. Links to them name nothing.
void Section2D::DropLoadedEdges()
{
    std::unordered_set<const CObject*> dropped;
    for (int i = 0; i < m_edges.GetCapacity(); ++i) dropped.insert(m_edges.GetAt(i));
    theClassRegistry.ForgetPointers(dropped);
    m_edges.Clear();
}
