// The model's sections: their order and ownership, the current section, the shared clip planes,
// and the model's part in updating and drawing them.
#include "CModel.h"

#include <cmath>

#include "C3DSection.h"
#include "CSection.h"
#include "ClipPlane.h"
#include "ExceptMeshing.h"
#include "ModelContext.h"
#include "Section2D.h"

IMPLEMENT_SERIAL(CModel, CBaseModel, VERSIONABLE_SCHEMA | 19)

namespace {

constexpr int kAppend = -1;

}  // namespace

CModel::CModel()
{
    m_axes.arrowStyle = CAxesFrame::kConeHeads;
}

CModel::~CModel()
{
    ReleaseSections();
    m_sharedPlanes.Clear();
}

void CModel::ReleaseSections()
{
    // Emptied before the releases: a section that goes away must not be found here meanwhile.
    std::vector<CObject*> sections;
    m_sections.TakeApart(sections);
    m_current = nullptr;
    for (CObject* object : sections) static_cast<CSection*>(object)->Release();
}

// ---- CBaseModel -------------------------------------------------------------------------------

void CModel::Update(bool force)
{
    for (int i = 0; i < m_sections.GetSize(); ++i) {
        try {
            GetSection(i)->UpdateTree(force);
        } catch (ExceptMeshing& failure) {
            failure.PrefixSectionPosition(i);
            throw;
        }
    }
}

bool CModel::AttachView(HDC hdc, HGLRC hglrc, IModelViewLink* engine)
{
    for (int i = 0; i < m_sections.GetSize(); ++i) {
        if (!GetSection(i)->Update(false)) break;
    }
    return CBaseModel::AttachView(hdc, hglrc, engine);
}

void CModel::Draw(CRenderDC* dc, CDrawParams* params)
{
    CBaseModel::Draw(dc, params);
    for (int i = 0; i < m_sections.GetSize(); ++i) GetSection(i)->Draw(dc, params);
    for (int i = 0; i < m_sections.GetSize(); ++i) GetSection(i)->DrawDecorations(dc, params);
    DrawClipPlanes(dc);
}

void CModel::GetBoundingBox(CViewVolume& out)
{
    if (m_sections.GetSize() == 0) {
        out.SetUnit();
        return;
    }
    out.SetEmpty();
    for (int i = 0; i < m_sections.GetSize(); ++i) {
        CViewVolume box;
        box.SetEmpty();
        GetSection(i)->GetTotalExtents(box);
        out.Union(box);
    }
}

bool CModel::IsSolid()
{
    for (int i = 0; i < m_sections.GetSize(); ++i) {
        auto* section = dynamic_cast<C3DSection*>(GetSection(i));
        if (section == nullptr || !section->IsClosedSolid()) return false;
    }
    return true;
}

void CModel::DeleteContents()
{
    ReleaseSections();
    CollectSharedClipPlanes();
    g_modelContext.Reset();
}

// ---- the model's own operations ---------------------------------------------------------------

void CModel::BuildDefault()
{
    for (int i = 0; i < m_sections.GetSize(); ++i) GetSection(i)->BuildDefault();
    Update(true);
}

double CModel::SumSectionMeasure()
{
    double sum = 0.0;
    for (int i = 0; i < m_sections.GetSize(); ++i) sum += GetSection(i)->GetMeasure();
    return sum;
}

int CModel::AddSection(CSection* section, int index)
{
    if (section == nullptr) section = new CSection;
    int result = 0;
    if (index == kAppend) {
        result = m_sections.Add(section);
    } else {
        m_sections.InsertAt(index, section);
        result = index + 1;
    }
    SetCurrentSection(section);
    return result;
}

void CModel::SetCurrentSection(CSection* section)
{
    m_current = section;
    for (int i = 0; i < m_sections.GetSize(); ++i) GetSection(i)->SetCurrentTree(section);
    if (section == nullptr) g_modelContext.ResetAndApply();
}

int CModel::GetPersistentSectionCount() const
{
    int count = 0;
    for (int i = 0; i < m_sections.GetSize(); ++i) count += GetSection(i)->IsPersistent() ? 1 : 0;
    return count;
}

void CModel::SetSectionsChanged(bool changed)
{
    m_sectionsChanged = changed ? 1 : 0;
    for (int i = 0; i < m_sections.GetSize(); ++i) GetSection(i)->SetChanged(changed);
}

void CModel::SetLocalAxes(bool show, bool exceptCurrent)
{
    m_localAxes = show ? 1 : 0;
    // The current section keeps its own flag; its descendants follow the model.
    const bool keepCurrent = exceptCurrent && m_current != nullptr;
    const bool currentOwn = keepCurrent && m_current->IsShowLocalAxes();
    for (int i = 0; i < m_sections.GetSize(); ++i) GetSection(i)->SetShowLocalAxesTree(show, false);
    if (keepCurrent) m_current->SetShowLocalAxes(currentOwn);
}

CException* CModel::GetSectionError() const
{
    for (int i = 0; i < m_sections.GetSize(); ++i) {
        if (CException* error = GetSection(i)->GetError()) return error;
    }
    return nullptr;
}

void CModel::ClearSectionErrors()
{
    for (int i = 0; i < m_sections.GetSize(); ++i) GetSection(i)->ClearError();
}

bool CModel::UpdateSurface()
{
    for (int i = 0; i < m_sections.GetSize(); ++i) {
        if (!GetSection(i)->UpdateSurface()) return false;
    }
    return true;
}

bool CModel::IsInTree(const CSection* section) const
{
    if (section == nullptr) return false;
    for (int i = 0; i < m_sections.GetSize(); ++i) {
        const CSection* top = GetSection(i);
        if (section == top || section->IsDescendantOf(top)) return true;
    }
    return false;
}

// ---- shared clip planes -----------------------------------------------------------------------

void CModel::FindOrAddSharedClipPlane(ClipPlane* plane) { m_sharedPlanes.Add(plane); }

// The planes still used are listed anew before the old list lets go, so that none of them
// reaches a count of zero in between.
void CModel::CollectSharedClipPlanes()
{
    SharedClipPlaneList old;
    old.Swap(m_sharedPlanes);
    for (int i = 0; i < m_sections.GetSize(); ++i) CollectSharedClipPlanes(GetSection(i));
}

// Descendants too: the second pass of a load lists their shared planes as well.
void CModel::CollectSharedClipPlanes(CSection* section)
{
    ClipPlane* planes = section->GetClipPlanes();
    for (int p = 0; p < CSection::kClipPlaneCount; ++p) {
        if (planes[p].IsShared()) FindOrAddSharedClipPlane(planes[p].GetEffective());
    }
    for (int i = 0; i < section->GetChildCount(); ++i) CollectSharedClipPlanes(section->GetChild(i));
}

// Listed anew for each draw: a host may share a plane through COM at any time, and its disc
// must show in the next frame, not after the next save.
void CModel::DrawClipPlanes(CRenderDC*)
{
    CollectSharedClipPlanes();
    if (m_sharedPlanes.GetCount() == 0) return;
    const double radius = ClipPlane::kDiscReach * m_viewVolume.GetMaxAbsCoord();
    const CObList& planes = m_sharedPlanes.GetPlanes();
    for (POSITION pos = planes.GetHeadPosition(); pos != nullptr;) {
        auto* plane = static_cast<ClipPlane*>(planes.GetNext(pos));
        if (plane->IsShown()) plane->DrawDisc(radius, nullptr);
    }
}
