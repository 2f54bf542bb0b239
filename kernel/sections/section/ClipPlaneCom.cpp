// The clip plane's own IUnknown and its IAxis and IClipPlane faces. Nothing here throws to a
// host.
#include "AnswerOwnInterface.h"
#include "ClipPlane.h"
#include "ComBool.h"
#include "ComGuard.h"
#include "SharedPlaneRegistry.h"

// The two faces are members of the plane, so a pointer given out here keeps the whole plane alive
// through the one count in m_count.
HRESULT ClipPlane::QueryInterface(REFIID riid, void** ppv)
{
    return ComGuard([&] {
        if (ppv == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        // COM tells objects apart by their IUnknown pointer, so a request for IUnknown must give
        // the same address every time; here it is the axis face.
        if (IsEqualIID(riid, IID_IAxis) || IsEqualIID(riid, IID_IUnknown)) {
            *ppv = static_cast<IAxis*>(&m_axisFace);
        } else if (IsEqualIID(riid, IID_IClipPlane)) {
            *ppv = static_cast<IClipPlane*>(&m_clipPlaneFace);
        } else {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        // The reference is taken only once a pointer has been written. The refusal above returns
        // earlier, with a null pointer and no reference to give back.
        AddRef();
        return S_OK;
    });
}

ULONG ClipPlane::AddRef() { return m_count.Add(); }

ULONG ClipPlane::Release()
{
    // Drop reports through last whether this was the final reference. The remaining count is kept
    // in a local because m_count is gone after the delete, and no member may be touched from then
    // on.
    bool last = false;
    const ULONG left = m_count.Drop(last);
    if (last) delete this;
    return left;
}

// ---- IAxis --------------------------------------------------------------------------------------

HRESULT ClipPlane::XAxis::QueryInterface(REFIID riid, void** ppv)
{
    return AnswerOwnInterface(static_cast<IAxis*>(this), owner, IID_IAxis, riid, ppv);
}

HRESULT ClipPlane::XAxis::GetLocation(double* pdX, double* pdY, double* pdZ)
{
    return ComGuard([&] {
        // All three pointers are checked before the first write, so a call with one missing leaves
        // the others' targets untouched.
        if (pdX == nullptr || pdY == nullptr || pdZ == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        owner.point.Get(*pdX, *pdY, *pdZ);
        return S_OK;
    });
}

HRESULT ClipPlane::XAxis::SetLocation(double dX, double dY, double dZ)
{
    return ComGuard([&] {
        // Moves this plane's own point; a shared plane in use has a point of its own, which stays
        // where it is.
        owner.point.Set(dX, dY, dZ);
        return S_OK;
    });
}

HRESULT ClipPlane::XAxis::GetDirection(double* pdVX, double* pdVY, double* pdVZ)
{
    return ComGuard([&] {
        if (pdVX == nullptr || pdVY == nullptr || pdVZ == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        owner.direction.Get(*pdVX, *pdVY, *pdVZ);
        return S_OK;
    });
}

// Stored as given: a host that sets a normal of another length gets it back unchanged.
HRESULT ClipPlane::XAxis::SetDirection(double dVX, double dVY, double dVZ)
{
    return ComGuard([&] {
        owner.direction.Set(dVX, dVY, dVZ);
        return S_OK;
    });
}

// ---- IClipPlane ---------------------------------------------------------------------------------

HRESULT ClipPlane::XClipPlane::QueryInterface(REFIID riid, void** ppv)
{
    return AnswerOwnInterface(static_cast<IClipPlane*>(this), owner, IID_IClipPlane, riid, ppv);
}

HRESULT ClipPlane::XClipPlane::IsEnabled(BOOL* pbEnabled)
{
    return ComGuard([&] {
        if (pbEnabled == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        // This is the plane's own flag. IClipArray::IsEnabled reports the plane that actually
        // cuts, so the two can differ while a shared plane is in use.
        WriteComBool(pbEnabled, owner.IsOwnEnabled());
        return S_OK;
    });
}

HRESULT ClipPlane::XClipPlane::Enable(BOOL bEnable)
{
    return ComGuard([&] {
        owner.Enable(IsComBoolSet(bEnable));
        return S_OK;
    });
}

HRESULT ClipPlane::XClipPlane::GetNormal(IAxis** ppIAxis)
{
    return ComGuard([&] {
        if (ppIAxis == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        // The owner's QueryInterface takes the reference, so the host has to release the axis it
        // receives.
        return owner.QueryInterface(IID_IAxis, reinterpret_cast<void**>(ppIAxis));
    });
}

HRESULT ClipPlane::XClipPlane::Share(BOOL bShare)
{
    return ComGuard([&] {
        if (IsComBoolSet(bShare)) {
            owner.MakeShared();
        } else {
            owner.StopSharing();
        }
        return S_OK;
    });
}

HRESULT ClipPlane::XClipPlane::GetID(LONG* plId)
{
    return ComGuard([&] {
        // m_shared is followed only when IsShared() holds; otherwise the host gets kNoIdentifier,
        // which UseShared accepts as a call without effect.
        if (plId == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        *plId = owner.IsShared() ? owner.m_shared->GetSharedIdentifier() : shared_plane_registry::kNoIdentifier;
        return S_OK;
    });
}

// The identifier is looked up among the live shared planes; one that names none, or names this
// plane itself, is refused and changes nothing. 0, what GetID gives for "none", changes nothing.
HRESULT ClipPlane::XClipPlane::UseShared(LONG lID)
{
    return ComGuard([&] {
        if (lID == shared_plane_registry::kNoIdentifier) return S_OK;
        ClipPlane* shared = shared_plane_registry::Find(lID);
        // Each user holds a reference on its shared plane, as LoadShared shows, so a plane using
        // itself would keep its own count from reaching zero.
        if (shared == nullptr || shared == &owner) return E_INVALIDARG;
        owner.UseShared(shared);
        return S_OK;
    });
}

// The side is recorded with the user, beside its reference to the shared plane, so two users of
// one shared plane can keep opposite sides.
HRESULT ClipPlane::XClipPlane::SelectSide(BOOL bPositive)
{
    return ComGuard([&] {
        owner.SelectSide(IsComBoolSet(bPositive));
        return S_OK;
    });
}

HRESULT ClipPlane::XClipPlane::SetClipChildren(BOOL bClip)
{
    return ComGuard([&] {
        owner.SetClipChildren(IsComBoolSet(bClip));
        return S_OK;
    });
}

HRESULT ClipPlane::XClipPlane::GetClipChildren(BOOL* pbClip)
{
    return ComGuard([&] {
        if (pbClip == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        WriteComBool(pbClip, owner.IsClipChildren());
        return S_OK;
    });
}
