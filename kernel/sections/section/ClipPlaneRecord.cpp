// The clip plane's records in the model file: its own record inside the section record, and
// the sharing record of the second pass.
#include <cmath>

#include "CArchive.h"
#include "CArchiveException.h"
#include "ClipPlane.h"
#include "MathArchive.h"
#include "ModelSchema.h"
#include "PlaneEquation.h"

namespace {

// Persistence-manager schemas from which the sharing record grew.
constexpr UINT kFullGeometrySchema = 2;    // point and normal; before, only a point
constexpr UINT kClipChildrenSchema = 4;    // the clip-children words

WORD AsWord(bool value) { return value ? 1 : 0; }

bool ReadFlag(CArchive& ar)
{
    WORD value = 0;
    ar >> value;
    return value != 0;
}

void WriteVector(CArchive& ar, const SMat& v)
{
    const double* d = v.GetData();
    ar << d[0] << d[1] << d[2];
}

void ReadVector(CArchive& ar, double out[3]) { ReadFinite(ar, out[0], out[1], out[2]); }

// What the sharing record holds, read in full before any of it is taken over.
struct SharingRecord {
    bool usesShared = false;
    ClipPlane* shared = nullptr;
    bool sharedCreated = false;  // made by this record rather than named again
    bool positiveSide = true;
    bool sharedShareable = false;
    bool fullGeometry = true;
    double point[3] = {0, 0, 0};
    double normal[3] = {0, 0, 0};
    bool hasClipChildren = false;
    bool clipChildren = true;
    bool sharedClipChildren = true;
};

}  // namespace

// The file's equation stands for this plane when it names the same normal and offset as the
// plane the load placed.
void ClipPlane::StoredEquation(PlaneEquation& e) const
{
    GetPlaneEquation(e);
    if (!m_hasLoadedEquation) return;
    const PlaneEquation& placed = m_loadedAsPlaced;
    constexpr double kSamePlane = 1e-12;
    const bool same = std::fabs(placed.a - e.a) <= kSamePlane && std::fabs(placed.b - e.b) <= kSamePlane &&
                      std::fabs(placed.c - e.c) <= kSamePlane &&
                      std::fabs(placed.d - e.d) <= kSamePlane * (1.0 + std::fabs(e.d));
    if (same) e = m_loadedEquation;
}

bool ClipPlane::HasFiniteGeometry() const
{
    PlaneEquation e;
    GetPlaneEquation(e);
    const double* p = point.GetData();
    const double* n = direction.GetData();
    for (double value : {p[0], p[1], p[2], n[0], n[1], n[2], e.a, e.b, e.c, e.d}) {
        if (!std::isfinite(value)) return false;
    }
    return true;
}

void ClipPlane::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        PlaneEquation e;
        StoredEquation(e);
        ar << e.a << e.b << e.c << e.d;
        ar << static_cast<DWORD>(m_glId);
        ar << AsWord(m_enabled != 0) << AsWord(m_shown != 0);
        return;
    }
    PlaneEquation e;
    ReadFinite(ar, e.a, e.b, e.c, e.d);
    DWORD storedId = 0;
    ar >> storedId;
    const bool enabled = ReadFlag(ar);
    ReadFlag(ar);  // shown: a loaded plane waits to be shown again
    // A stored equation without a normal names no plane; the plane keeps its geometry.
    m_hasLoadedEquation = SetFromPlaneEquation(e);
    // Finite values far out can still overflow once made a plane, and a plane saved with such
    // values would be a file no load accepts.
    if (!HasFiniteGeometry()) throw CArchiveException(CArchiveException::badIndex);
    m_loadedEquation = e;
    if (m_hasLoadedEquation) GetPlaneEquation(m_loadedAsPlaced);
    m_enabled = enabled ? 1 : 0;
    m_shown = 0;
    m_glId = kNotApplied;
}

void ClipPlane::TakeApart(std::vector<CObject*>& parts)
{
    if (m_shared == nullptr) return;
    parts.push_back(m_shared);
    m_shared = nullptr;
}

void ClipPlane::SerializeShared(int pass, CArchive& ar)
{
    if (pass != kSharingPass) return;
    if (ar.IsStoring()) {
        StoreShared(ar);
    } else {
        LoadShared(ar);
    }
}

void ClipPlane::StoreShared(CArchive& ar)
{
    ar << AsWord(m_shared != nullptr);
    if (m_shared != nullptr) {
        ar.WriteObject(m_shared);
        ar << AsWord(m_positiveSide != 0) << AsWord(m_shared->m_shareable != 0);
    }
    WriteVector(ar, point);
    WriteVector(ar, direction);
    ar << AsWord(m_clipChildren != 0);
    if (m_shared != nullptr) ar << AsWord(m_shared->m_clipChildren != 0);
}

// The shared plane of a sharing record: a new one, or one an earlier sharing record of the same
// file made. Any other plane the file names is held by whatever read it, and a user's release
// would free it under its holder.
ClipPlane* ClipPlane::ReadSharedPlane(CArchive& ar, bool& created)
{
    auto* shared = static_cast<ClipPlane*>(ar.ReadObject(RUNTIME_CLASS(ClipPlane)));
    created = shared != nullptr && ar.LastReadCreatedObject();
    if (shared != nullptr && !created && !shared->m_readAsShared) {
        throw CArchiveException(CArchiveException::badIndex);
    }
    return shared;
}

void ClipPlane::LoadShared(CArchive& ar)
{
    const UINT schema = geomGetPersistSchema();
    const size_t mark = ar.GetLoadMark();
    SharingRecord r;
    try {
        r.usesShared = ReadFlag(ar);
        if (r.usesShared) {
            r.shared = ReadSharedPlane(ar, r.sharedCreated);
            r.positiveSide = ReadFlag(ar);
            r.sharedShareable = ReadFlag(ar);
        }
        r.fullGeometry = schema >= kFullGeometrySchema;
        ReadVector(ar, r.point);
        if (r.fullGeometry) ReadVector(ar, r.normal);
        r.hasClipChildren = schema >= kClipChildrenSchema;
        if (r.hasClipChildren) {
            r.clipChildren = ReadFlag(ar);
            if (r.usesShared) r.sharedClipChildren = ReadFlag(ar);
        }
    } catch (...) {
        ar.DeleteCreatedSince(mark, {r.shared});
        throw;
    }

    if (r.shared != nullptr) {
        // A plane this record made comes with the reference of its creation, which becomes
        // this user's; a plane named again gets one more for this user.
        if (!r.sharedCreated) r.shared->AddRef();
        r.shared->m_readAsShared = true;
        ReleaseShared();
        m_shared = r.shared;
        m_positiveSide = r.positiveSide ? 1 : 0;
        m_shared->SetShareable(r.sharedShareable);
    }
    if (r.fullGeometry) {
        point.Set(r.point[0], r.point[1], r.point[2]);
        direction.Set(r.normal[0], r.normal[1], r.normal[2]);
    } else {
        GetEffective()->point.Set(r.point[0], r.point[1], r.point[2]);
    }
    if (!GetEffective()->HasFiniteGeometry() || !HasFiniteGeometry()) throw CArchiveException(CArchiveException::badIndex);
    if (r.hasClipChildren) {
        m_clipChildren = r.clipChildren ? 1 : 0;
        if (m_shared != nullptr) m_shared->m_clipChildren = r.sharedClipChildren ? 1 : 0;
    }
}
