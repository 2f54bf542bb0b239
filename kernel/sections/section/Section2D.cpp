// A flat section's life: its loops, its cover flags and what it adds to the section's update,
// detach and copy.
#include "Section2D.h"

#include "NumericConstants.h"
#include "SectionKindSettings.h"

IMPLEMENT_SERIAL(Section2D, CSection, VERSIONABLE_SCHEMA | 19)

namespace {

// Where the cover states of the two coverable edges sit among the cover flags.
constexpr int kCoverStateOffset = Section2D::kCoverableEdges;

}  // namespace

Section2D::Section2D() = default;

Section2D::~Section2D() = default;

bool Section2D::AddChild(CSection* child)
{
    return CSection::AddChild(child);
}

// Cells of this section's loops may lie on the parent's loops; once detached they must not
// point there. Under a parent of another class the section stays where it is.
void Section2D::DetachFromParent()
{
    auto* parent = dynamic_cast<Section2D*>(GetParent());
    if (parent == nullptr) return;
    for (int i = 0; i < m_edges.GetCount(); ++i) {
        CEdge* own = m_edges.GetAt(i);
        for (int j = 0; j < parent->m_edges.GetCount(); ++j) own->ClearCellLinks(parent->m_edges.GetAt(j));
    }
    CSection::DetachFromParent();
}

bool Section2D::Update(bool force)
{
    for (int i = 0; i < m_edges.GetCount(); ++i) {
        CEdge* edge = GetEdge(i);
        if (edge != nullptr) edge->RemoveAll();
    }
    return CSection::Update(force);
}

void Section2D::CopyFrom(const CSection* other)
{
    CSection::CopyFrom(other);
    const auto* flat = dynamic_cast<const Section2D*>(other);
    if (flat == nullptr || flat == this) return;
    for (int i = 0; i < 4; ++i) m_coverFlags[i] = flat->m_coverFlags[i];
    m_wireFrameState = flat->m_wireFrameState;
    m_spareByte = flat->m_spareByte;
    m_kindTag = flat->m_kindTag;
}

bool Section2D::CreateFromParams(const SectionKindSettings* settings)
{
    if (settings != nullptr) SetName(settings->m_name);
    return true;
}

double Section2D::GetEdgePosition(int /*edge*/)
{
    return num::kUnbounded;
}

void Section2D::SetCoverEdge(int edge, bool covered)
{
    if (IsCoverIndex(edge)) m_coverFlags[kCoverStateOffset + edge] = covered ? 1 : 0;
}

bool Section2D::CanCoverEdge(int edge)
{
    return IsCoverIndex(edge) && m_coverFlags[edge] != 0;
}

CEdge* Section2D::GetEdge(int i)
{
    CEdge* edge = i < m_edges.GetCount() ? m_edges.GetAt(i) : nullptr;
    if (edge != nullptr && !edge->IsEmpty()) return edge;
    if (!IsGeometryCurrent()) return nullptr;
    BuildEdges();
    return i < m_edges.GetCount() ? m_edges.GetAt(i) : nullptr;
}

bool Section2D::SetCoverFlag(int edge, bool wanted)
{
    if (!IsCoverIndex(edge)) return false;
    const BYTE value = wanted ? 1 : 0;
    if (m_coverFlags[edge] == value) return false;
    m_coverFlags[edge] = value;
    return true;
}

bool Section2D::IsCoverWanted(int edge) const
{
    return IsCoverIndex(edge) && m_coverFlags[edge] != 0;
}

bool Section2D::GetCoverState(int edge) const
{
    return IsCoverIndex(edge) && m_coverFlags[kCoverStateOffset + edge] != 0;
}

bool Section2D::GetCoverEdgeFlag(int edge)
{
    return CanCoverEdge(edge) && IsCoverWanted(edge);
}

bool Section2D::HasNoEdgeCells() const
{
    for (int i = 0; i < m_edges.GetCount(); ++i) {
        if (!m_edges.GetAt(i)->IsEmpty()) return false;
    }
    return true;
}

void Section2D::EmptyUnusedEdges()
{
    if (HasNoEdgeCells()) m_edges.SetCount(0);
}
