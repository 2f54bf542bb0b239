/*
 * Lets a host read and change a symmetry through COM tables, each call being checked and passed on
 * to the owning symmetry. At program start a maker is registered for each of three symmetry
 * classes; it builds a face for an owner of its class and returns null for another. The shared
 * methods are written once as a template over the interface, and the axial face adds the angle and
 * a second identifier. A null result pointer is answered with DISP_E_PARAMNOTOPTIONAL before the
 * owner is asked.
 */
#include "SymmetryFace.h"

#include "AnswerOwnInterface.h"
#include "AxialSymmetry.h"
#include "ComBool.h"
#include "ComGuard.h"
#include "MirrorSymmetry.h"
#include "TranslationSymmetry.h"

// The build stops if the identifiers used for registering faces drift from those of the interfaces
// themselves.
static_assert(kSymmetryFaceIid == IID_ISymmetry);
static_assert(kAxialSymmetryFaceIid == IID_IAxialSymmetry);

namespace {

template <class Kind, class Face>
OwnedSymmetryFace* MakeFaceOf(Symmetry& owner, const char* typeName)
{
    // The cast only checks the kind here: SymmetryFace keeps the owner as a plain Symmetry.
    auto* kind = dynamic_cast<Kind*>(&owner);
    return kind != nullptr ? new Face(*kind, typeName) : nullptr;
}

// MakeFaceOf does not fit here, because the axial face takes no type name and needs the owner as
// an AxialSymmetry.
OwnedSymmetryFace* MakeAxialFace(Symmetry& owner)
{
    auto* axial = dynamic_cast<AxialSymmetry*>(&owner);
    return axial != nullptr ? new AxialSymmetryFace(*axial) : nullptr;
}

OwnedSymmetryFace* MakeMirrorFace(Symmetry& owner) { return MakeFaceOf<MirrorSymmetry, SymmetryFace>(owner, "Mirror"); }

OwnedSymmetryFace* MakeTranslationFace(Symmetry& owner)
{
    return MakeFaceOf<TranslationSymmetry, SymmetryFace>(owner, "Translation");
}

// Every program linked with this library registers the faces when it starts.
const bool g_registered = (SymmetryFaces::RegisterFace(RUNTIME_CLASS(AxialSymmetry), &MakeAxialFace),
                           SymmetryFaces::RegisterFace(RUNTIME_CLASS(MirrorSymmetry), &MakeMirrorFace),
                           SymmetryFaces::RegisterFace(RUNTIME_CLASS(TranslationSymmetry), &MakeTranslationFace), true);

}  // namespace

// ---- ISymmetry, shared by every kind ----

template <class Interface>
bool SymmetryFaceOf<Interface>::IsOwnInterface(REFIID riid) const
{
    return IsEqualIID(riid, IID_ISymmetry);
}

template <class Interface>
HRESULT SymmetryFaceOf<Interface>::QueryInterface(REFIID riid, void** ppv)
{
    // The face has two bases, so the cast picks the address of the COM table rather than that of
    // OwnedSymmetryFace. The lambda calls the virtual test, which lets the axial face add its own
    // identifier without another QueryInterface.
    return AnswerOwnInterface(
        static_cast<Interface*>(this), m_owner, [this](REFIID asked) { return IsOwnInterface(asked); }, riid, ppv);
}

template <class Interface>
ULONG SymmetryFaceOf<Interface>::AddRef()
{
    return m_owner.AddRef();
}

template <class Interface>
ULONG SymmetryFaceOf<Interface>::Release()
{
    // This may drop the owner's last reference, and the face goes with its owner, so no member may
    // be touched after the call.
    return m_owner.Release();
}

template <class Interface>
HRESULT SymmetryFaceOf<Interface>::GetType(COM_STRING_OUT type)
{
    return ComGuard([&] {
        if (type == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        return ReplaceString(m_typeName, type);
    });
}

template <class Interface>
HRESULT SymmetryFaceOf<Interface>::IsEnabled(BOOL* pbEnabled)
{
    return ComGuard([&] {
        if (pbEnabled == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        WriteComBool(pbEnabled, m_owner.IsEnabled());
        return S_OK;
    });
}

template <class Interface>
HRESULT SymmetryFaceOf<Interface>::Enable(BOOL bEnable)
{
    return ComGuard([&] {
        // Any set bit counts as true, so a host that passes -1 for true is understood as well as
        // one that passes 1.
        m_owner.Enable(IsComBoolSet(bEnable));
        return S_OK;
    });
}

template <class Interface>
HRESULT SymmetryFaceOf<Interface>::GetRepeatCount(int* pnCount)
{
    return ComGuard([&] {
        if (pnCount == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        *pnCount = m_owner.GetRepeatCount();
        return S_OK;
    });
}

// The host is not told whether the count changed, only whether it was refused: a negative
// count, one above the bound, or one that would make the section's copies too many.
template <class Interface>
HRESULT SymmetryFaceOf<Interface>::SetRepeatCount(int nCount)
{
    return ComGuard([&] {
        // The check comes before the setter so that a refused count leaves the symmetry as it was.
        if (!m_owner.AcceptsRepeatCount(nCount)) return HR_CHANGE_REFUSED;
        m_owner.SetRepeatCount(nCount);
        return S_OK;
    });
}

template <class Interface>
HRESULT SymmetryFaceOf<Interface>::IsVisible(BOOL* pbVisible)
{
    return ComGuard([&] {
        if (pbVisible == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        WriteComBool(pbVisible, m_owner.IsVisible());
        return S_OK;
    });
}

template <class Interface>
HRESULT SymmetryFaceOf<Interface>::SetVisible(BOOL bVisible)
{
    return ComGuard([&] {
        m_owner.SetVisible(IsComBoolSet(bVisible));
        return S_OK;
    });
}

template <class Interface>
HRESULT SymmetryFaceOf<Interface>::SetIncludeChildren(BOOL bInclude)
{
    return ComGuard([&] {
        m_owner.SetIncludeChildren(IsComBoolSet(bInclude));
        return S_OK;
    });
}

template <class Interface>
HRESULT SymmetryFaceOf<Interface>::GetIncludeChildren(BOOL* pbInclude)
{
    return ComGuard([&] {
        if (pbInclude == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        WriteComBool(pbInclude, m_owner.IsIncludeChildren());
        return S_OK;
    });
}

// The method bodies are only in this source, so other sources can link just these two
// instantiations; a further interface needs its own line here. They must follow the definitions
// above to include them.
template class SymmetryFaceOf<ISymmetry>;
template class SymmetryFaceOf<IAxialSymmetry>;

// ---- IAxialSymmetry ----

AxialSymmetryFace::AxialSymmetryFace(AxialSymmetry& owner) : SymmetryFaceOf(owner, "Axial"), m_axial(owner) {}

bool AxialSymmetryFace::IsOwnInterface(REFIID riid) const
{
    // Both identifiers lead to one pointer, since the axial table begins with ISymmetry's methods.
    // The base test must be called with its class name, or the virtual call would come back here
    // without end.
    return IsEqualIID(riid, IID_IAxialSymmetry) || SymmetryFaceOf::IsOwnInterface(riid);
}

HRESULT AxialSymmetryFace::GetAngle(double* pdAngle)
{
    return ComGuard([&] {
        if (pdAngle == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        *pdAngle = m_axial.GetAngle();
        return S_OK;
    });
}

HRESULT AxialSymmetryFace::SetAngle(double dAngle)
{
    return ComGuard([&] {
        // m_axial is the same object as m_owner, kept under its own type so that the angle can be
        // reached without a cast.
        m_axial.StoreAngle(dAngle);
        return S_OK;
    });
}
