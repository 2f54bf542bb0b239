// The section's records in the model file: the section record of the first pass, the shared
// record of the second pass (clip-plane sharing and symmetry settings), and what a load without
// the second pass still has to settle (AfterLoad).
//
// Files of model schema 17 carry the local frame after the name and no material; from schema 18
// the frame comes first and the material last. A byte flag is stored as a WORD.
#include <string>

#include "ArchiveReference.h"
#include "CGeometryException.h"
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

// A child's record lies inside its parent's: this many section records are being read, one
// inside the other. Reading is one at a time in the process, and so is this count.
int g_nestedRecords = 0;

// Counts the section record being read for as long as it is read, and refuses, before anything
// of it is read, a record that would nest deeper than a tree may.
class NestedRecordScope {
public:
    NestedRecordScope()
    {
        if (g_nestedRecords >= CSection::kMaxTreeDepth) {
            throw CGeometryException(CSection::TooDeepMessage().c_str(), "CSection", "Serialize()");
        }
        ++g_nestedRecords;
    }
    ~NestedRecordScope() { --g_nestedRecords; }
    NestedRecordScope(const NestedRecordScope&) = delete;
    NestedRecordScope& operator=(const NestedRecordScope&) = delete;
};

}  // namespace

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
    return static_cast<CSection*>(ReadEarlierObject(ar, RUNTIME_CLASS(CSection)));
}

std::string CSection::ResolutionTooHighMessage(DWORD resolution)
{
    return "A section asks for resolution " + std::to_string(resolution) + ", above the highest, " +
           std::to_string(kMaxResolution);
}

std::string CSection::ResolutionTooLowMessage(LONG resolution)
{
    return "A section asks for resolution " + std::to_string(resolution) + ", below the lowest, " +
           std::to_string(kMinResolution);
}

std::string CSection::TooDeepMessage()
{
    return "Sections are nested more than " + std::to_string(kMaxTreeDepth) + " levels deep";
}

void CSection::LoadRecord(CArchive& ar)
{
    const NestedRecordScope nested;
    // The kinds learn the model schema before they call this; a section read on its own learns
    // it here, from its own tag.
    geomUpdateCurSchema(ar);
    GeomArchiveHelper geometry(&ar);
    const bool frameFirst = ReadsFrameFirst();
    if (frameFirst) geometry.SerializeFrame(m_localFrame);
    LONG resolution = 0;
    ar >> resolution;
    // The step is the section's extent over the resolution, so it must be a positive length; and
    // a finer mesh than the machine can build is a request the user is told of by its number, as
    // is one that asks for no mesh at all.
    if (resolution < kMinResolution) {
        throw CGeometryException(ResolutionTooLowMessage(resolution).c_str(), "CSection", "Serialize()");
    }
    if (resolution > kMaxResolution) {
        throw CGeometryException(ResolutionTooHighMessage(static_cast<DWORD>(resolution)).c_str(), "CSection",
                                 "Serialize()");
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
