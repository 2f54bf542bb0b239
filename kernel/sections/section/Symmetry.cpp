/*
 * Holds the flags, repeat count, reference count and record format that the symmetry kinds share,
 * with neutral defaults for the operations they override. Hosts reach a kind through
 * AnswerInterface, which hands out either tables the kind supplies or a face created on demand,
 * all counted on the symmetry itself. A record is loaded in two steps: Serialize reads the main
 * flags and the count, and SerializeShared later adds include-children when the file's schema has
 * it.
 */
#include "Symmetry.h"

#include "CArchive.h"
#include "CGeometryException.h"
#include "CSymmetryArray.h"
#include "ComGuard.h"
#include "IAxis.h"
#include "ModelSchema.h"
#include "StraightLine.h"

IMPLEMENT_SERIAL(Symmetry, CElem, VERSIONABLE_SCHEMA | 19)

Symmetry::Symmetry() = default;

Symmetry::~Symmetry() = default;

HRESULT Symmetry::QueryInterface(REFIID, void** ppv)
{
    if (ppv == nullptr) return DISP_E_PARAMNOTOPTIONAL;
    *ppv = nullptr;
    return E_NOINTERFACE;
}

bool Symmetry::SetRepeatCount(int n)
{
    // An unchanged count returns before the modified mark, so setting the same value again does
    // not dirty the symmetry.
    if (n == m_repeatCount || !AcceptsRepeatCount(n)) return false;
    m_repeatCount = n;
    SetModified(true);
    return true;
}

bool Symmetry::AcceptsRepeatCount(int n) const
{
    if (n < 0 || n > kMaxRepeatCount) return false;
    // Outside an array only the range 0 to 1000 applies; inside one, the array works out the
    // copies with n as this symmetry's count, and a total equal to kMaxCopies still passes.
    return m_array == nullptr || m_array->CountCopies(this, n) <= CSymmetryArray::kMaxCopies;
}

StraightLine* Symmetry::GetGeometry() { return nullptr; }

void Symmetry::DrawMarker(CRenderDC*, CDrawParams*) {}

void Symmetry::ApplyGL() {}

void Symmetry::GetName(CString& name) const { name = "Generic symmetry"; }

int Symmetry::GetKind() const { return kGenericKind; }

Symmetry* Symmetry::Clone() const { return nullptr; }

void Symmetry::TransformPoint(SMat&) const {}

ULONG Symmetry::AddRef() { return static_cast<ULONG>(++m_refCount); }

ULONG Symmetry::Release()
{
    // The count starts at 1 for the creator, so one Release without an AddRef deletes the object.
    // The result is kept in a local because the member is gone after the delete.
    const LONG count = --m_refCount;
    if (count == 0) delete this;
    return static_cast<ULONG>(count);
}

void Symmetry::CopyFlags(const Symmetry& source)
{
    m_repeatCount = source.m_repeatCount;
    m_reverses = source.m_reverses;
    m_visible = source.m_visible;
    m_enabled = source.m_enabled;
}

void Symmetry::CopyFlagsForClone(const Symmetry& source)
{
    CopyFlags(source);
    m_includeChildren = source.m_includeChildren;
}

void Symmetry::Serialize(CArchive& ar)
{
    CElem::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(m_visible) << static_cast<WORD>(m_enabled) << static_cast<WORD>(m_reverses)
           << static_cast<DWORD>(m_repeatCount);
        return;
    }
    WORD visible = 0;
    WORD enabled = 0;
    WORD reverses = 0;
    DWORD repeatCount = 0;
    // The fields must be read in the order and widths used for storing, or everything after them
    // in the archive shifts.
    ar >> visible >> enabled >> reverses >> repeatCount;
    // Any nonzero word becomes 1, so a loaded 7 would be stored again as 1.
    m_visible = visible != 0 ? 1 : 0;
    m_enabled = enabled != 0 ? 1 : 0;
    m_reverses = reverses != 0 ? 1 : 0;
    m_repeatCount = static_cast<int>(repeatCount);
}

// Files written before the flag existed keep the value the symmetry was constructed with.
void Symmetry::SerializeShared(int pass, CArchive& ar)
{
    if (pass != kSharedPass) return;
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(m_includeChildren);
        return;
    }
    // Nothing may be read here for an older file, since the word is absent and the read would
    // consume the data that follows: schema 4 returns, schema 5 reads.
    if (geomGetPersistSchema() < kIncludeChildrenSchema) return;
    WORD include = 0;
    ar >> include;
    m_includeChildren = include != 0 ? 1 : 0;
}

bool Symmetry::PlaceLine(StraightLine& line, const StraightLine& placed)
{
    // Normalising a copy keeps line untouched on failure; a direction of (0, 3, 4) is stored as
    // (0, 0.6, 0.8).
    SMat direction(placed.direction);
    if (!direction.Normalize()) return false;
    line.point = placed.point;
    line.direction = direction;
    return true;
}

void Symmetry::RefuseLoadedLine(const char* text, const char* className)
{
    throw CGeometryException(text, className, "Serialize");
}

ISymmetry* Symmetry::GetSymmetryFace()
{
    // Once made, the face is reused, so repeated requests get the same pointer; while no maker
    // serves the class, each request tries again.
    if (m_face == nullptr) m_face.reset(SymmetryFaces::MakeFace(*this));
    return m_face != nullptr ? m_face->GetInterface() : nullptr;
}

// Without a com library there is no ISymmetry face; IUnknown then names the location table, so
// that the object still has one identity.
HRESULT Symmetry::AnswerInterface(REFIID riid, void** ppv, const Tables& tables)
{
    return ComGuard([&] {
        if (ppv == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        *ppv = nullptr;
        const bool symmetryIid = IsEqualIID(riid, kSymmetryFaceIid) || (tables.axial && IsEqualIID(riid, kAxialSymmetryFaceIid));
        // IUnknown prefers the symmetry face, and the location table steps in only when that is
        // null. ISymmetry has no such fallback and ends in E_NOINTERFACE.
        if (symmetryIid || IsEqualIID(riid, IID_IUnknown)) *ppv = GetSymmetryFace();
        if (*ppv == nullptr && IsEqualIID(riid, IID_IUnknown)) *ppv = tables.location;
        if (IsEqualIID(riid, IID_ILocation)) *ppv = tables.location;
        if (IsEqualIID(riid, IID_IAxis)) *ppv = tables.axis;
        // This also catches a known identifier whose table is null, such as IAxis for a kind
        // without an axis, before a reference is counted.
        if (*ppv == nullptr) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    });
}
