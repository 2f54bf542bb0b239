// The section's records in the model file: the section record of the first pass, the shared
// record of the second pass (clip-plane sharing and symmetry settings), and what a load without
// the second pass still has to settle (AfterLoad).
//
// Files of model schema 17 carry the local frame after the name and no material; from schema 18
// the frame comes first and the material last. A byte flag is stored as a WORD.
#include <climits>

#include "CArchiveException.h"
#include "CObList.h"
#include "CSection.h"
#include "GeomArchiveHelper.h"
#include "PersistManager.h"

namespace {

// The first model schema whose section record starts with the local frame and ends with the
// material.
constexpr int kFrameFirstSchema = CMaterial::kFirstStoredVersion;
// The first persistence-manager schema whose shared records include the children's.
constexpr UINT kSharedChildrenSchema = 3;

bool ReadsFrameFirst()
{
    return geomGetCurSchema() >= kFrameFirstSchema;
}

}  // namespace

// ---- the children array -----------------------------------------------------------------------

CSection* CSectionArray::GetSection(int index) const
{
    return static_cast<CSection*>(GetAt(index));
}

int CSectionArray::Find(const CSection* section) const
{
    for (int i = 0; i < GetSize(); ++i) {
        if (GetAt(i) == section) return i;
    }
    return -1;
}

bool CSectionArray::Remove(const CSection* section)
{
    const int index = Find(section);
    if (index < 0) return false;
    RemoveAt(index);
    return true;
}

void CSectionArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CObArray::Serialize(ar);
        return;
    }
    const DWORD count = ar.ReadCount();
    ar.CheckCount(count, sizeof(WORD));
    for (DWORD i = 0; i < count; ++i) {
        const size_t mark = ar.GetLoadMark();
        CObject* object = ar.ReadObject(nullptr);
        const bool created = object != nullptr && ar.LastReadCreatedObject();
        auto* child = dynamic_cast<CSection*>(object);
        if (child == nullptr || !created) {
            if (created) ar.DeleteCreatedSince(mark, {object});
            throw CArchiveException(child == nullptr ? CArchiveException::badClass : CArchiveException::generic);
        }
        // Children read so far stay in the array: the section being read releases them when its
        // record fails.
        Add(child);
    }
}

// ---- section record ---------------------------------------------------------------------------

void CSection::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        StoreRecord(ar);
    } else {
        LoadRecord(ar);
    }
}

void CSection::StoreRecord(CArchive& ar)
{
    GeomArchiveHelper geometry(&ar);
    geometry.SerializeFrame(m_localFrame);
    ar << static_cast<DWORD>(m_resolution);
    m_children.Serialize(ar);
    ar.WriteObject(m_parent);
    for (ClipPlane& plane : m_clipPlanes) plane.Serialize(ar);
    ar << static_cast<WORD>(m_showLocalAxes);
    // Readers without a material take the section's colour from the pair.
    CGLColor mid;
    m_material.GetMidColor(mid);
    m_colors.SetColor(mid, CColorPair::kNormal);
    CColorArchive(&ar).SerializeColorPair(m_colors);
    m_symmetries.Serialize(ar);
    ar << m_name;
    m_material.Serialize(ar, geomGetCurSchema());
}

// A parent writes its children, so a child's parent is always a section read before it. A
// reference that makes a new object names no parent: nobody would own what it made.
CSection* CSection::ReadParent(CArchive& ar)
{
    const size_t mark = ar.GetLoadMark();
    CObject* parent = ar.ReadObject(RUNTIME_CLASS(CSection));
    if (parent != nullptr && ar.LastReadCreatedObject()) {
        ar.DeleteCreatedSince(mark, {parent});
        throw CArchiveException(CArchiveException::badIndex);
    }
    return static_cast<CSection*>(parent);
}

void CSection::LoadRecord(CArchive& ar)
{
    // The kinds learn the model schema before they call this; a section read on its own learns
    // it here, from its own tag.
    geomUpdateCurSchema(ar);
    GeomArchiveHelper geometry(&ar);
    const bool frameFirst = ReadsFrameFirst();
    if (frameFirst) geometry.SerializeFrame(m_localFrame);
    DWORD resolution = 0;
    ar >> resolution;
    // The step is the section's extent over the resolution: it must be a positive length.
    // Refused as the model's check of a loaded tree refuses it, with the same message.
    if (resolution == 0 || resolution > static_cast<DWORD>(INT_MAX)) {
        throw CArchiveException(CArchiveException::badIndex);
    }
    m_resolution = static_cast<int>(resolution);
    ReleaseChildren();
    m_children.Serialize(ar);
    SetParent(ReadParent(ar));
    for (ClipPlane& plane : m_clipPlanes) plane.Serialize(ar);
    WORD showAxes = 0;
    ar >> showAxes;
    m_showLocalAxes = showAxes != 0 ? 1 : 0;
    CColorArchive(&ar).SerializeColorPair(m_colors);
    m_symmetries.Serialize(ar);
    ar >> m_name;
    if (!frameFirst) geometry.SerializeFrame(m_localFrame);
    m_material.Serialize(ar, geomGetCurSchema());
}

// ---- shared record ----------------------------------------------------------------------------

void CSection::SerializeShared(PersistVisitor& visitor, CArchive& ar)
{
    const bool loading = ar.IsLoading() != FALSE;
    if (!loading || geomGetPersistSchema() >= kSharedChildrenSchema) {
        for (int i = 0; i < m_children.GetSize(); ++i) m_children.GetSection(i)->SerializeShared(visitor, ar);
    }
    if (visitor.m_mode == PersistVisitor::sharedClipPlanes) {
        for (ClipPlane& plane : m_clipPlanes) plane.SerializeShared(visitor.m_mode, ar);
    }
    if (visitor.m_sharedObjects != nullptr) ListSharedPlanes(visitor);
    m_symmetries.SerializeShared(visitor.m_mode, ar);
}

// Listing takes no reference: each user took its own when its sharing record was read.
void CSection::ListSharedPlanes(PersistVisitor& visitor)
{
    for (ClipPlane& plane : m_clipPlanes) {
        if (!plane.IsShared()) continue;
        visitor.ListShared(plane.GetEffective());
    }
}

void CSection::AfterLoad()
{
    if (geomGetPersistSchema() == 0) {
        CGLColor color;
        m_colors.GetColor(color, CColorPair::kNormal);
        m_material.colors[CMaterial::kAmbient].Assign(color);
        m_material.colors[CMaterial::kDiffuse].Assign(color);
    }
    for (int i = 0; i < m_children.GetSize(); ++i) m_children.GetSection(i)->AfterLoad();
}
