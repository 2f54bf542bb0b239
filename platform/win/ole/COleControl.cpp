/*
 * Serves a control to its container through COM interfaces and lets it draw with or without a
 * window of its own. Loading, saving and resetting properties all run through DoPropExchange, and
 * both window painting and DrawContent run through OnDraw; the versions here are empty. With a
 * window, size and DC come from the window; without one they come from what SetWindowlessSite last
 * stored, so GetDC gives null before a site DC is set.
 */
#include "COleControl.h"

#include "ComGuard.h"
#include "DispatchTypeInfo.h"

IMPLEMENT_DYNAMIC(COleControl, CWnd)

COleControl::COleControl() = default;

COleControl::~COleControl() = default;

HRESULT COleControl::GetTypeInfoCount(UINT* count)
{
    if (count == nullptr) return E_POINTER;
    *count = 1;
    return S_OK;
}

HRESULT COleControl::GetTypeInfo(UINT index, LCID, ITypeInfo** info)
{
    if (info == nullptr) return E_POINTER;
    *info = nullptr;
    // Just index 0 exists, matching the count of 1 reported by GetTypeInfoCount.
    if (index != 0) return DISP_E_BADINDEX;
    return ComGuard([&] {
        *info = DispatchTypeInfo::Create(GetDispatchIID(), GetDispatchName(), m_dispatchMap);
        return S_OK;
    });
}

HRESULT COleControl::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids)
{
    return m_dispatchMap.GetIDsOfNames(names, count, ids);
}

HRESULT COleControl::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                            EXCEPINFO* exception, UINT* argError)
{
    return m_dispatchMap.Invoke(id, flags, params, result, exception, argError);
}

HRESULT COleControl::ExternalQueryInterface(REFIID riid, void** object)
{
    if (object == nullptr) return E_POINTER;
    IUnknown* found = nullptr;
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == GetDispatchIID()) {
        // IUnknown gets the same pointer as IDispatch: COM callers compare IUnknown pointers to
        // tell whether two interfaces belong to one object.
        found = static_cast<IDispatch*>(this);
    } else if (riid == IID_IPersist || riid == IID_IPersistPropertyBag) {
        found = &m_persist;
    } else {
        // Searched last, so an entry cannot replace one of the interfaces handled above; among
        // equal ids the first entry wins.
        for (const auto& [iid, entry] : m_interfaces) {
            if (iid == riid) {
                found = entry;
                break;
            }
        }
    }
    if (found == nullptr) {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The reference is taken through the interface being returned, and the caller owes a Release
    // for it.
    found->AddRef();
    *object = found;
    return S_OK;
}

ULONG COleControl::ExternalAddRef() { return ++m_dwRef; }

ULONG COleControl::ExternalRelease()
{
    // The count is unsigned, so a release at 0 would wrap round to a huge number.
    if (m_dwRef == 0) return 0;
    // Kept in a local because OnFinalRelease deletes the object, after which m_dwRef can no longer
    // be read.
    const ULONG left = --m_dwRef;
    if (left == 0) OnFinalRelease();
    return left;
}

// Requires an object made with new; nothing may touch its members afterwards.
void COleControl::OnFinalRelease() { delete this; }

void COleControl::DoPropExchange(CPropExchange*) {}

void COleControl::OnResetState()
{
    // A loading exchange without a bag, so a reset runs the same DoPropExchange code as Load.
    CPropExchange reset(nullptr, true);
    DoPropExchange(&reset);
}

void COleControl::InvalidateControl(const RECT* rect, BOOL erase)
{
    ++m_invalidations;
    if (m_hWnd != nullptr) InvalidateRect(rect, erase);
}

COLORREF COleControl::TranslateColor(OLE_COLOR color)
{
    constexpr OLE_COLOR kSystemColour = 0x80000000u;
    // A high byte of 0x80 marks a system colour index, which is answered with black: 0x80000005
    // gives 0. In other values the high byte is dropped, so 0x02FF8040 gives 0x00FF8040.
    if ((color & 0xFF000000u) == kSystemColour) return 0;
    return color & 0x00FFFFFFu;
}

void COleControl::OnDraw(CDC*, const RECT&, const RECT&) {}

LRESULT COleControl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps{};
        HDC hdc = ::BeginPaint(m_hWnd, &ps);
        RECT client{};
        GetClientRect(&client);
        CDC dc;
        dc.Attach(hdc);
        OnDraw(&dc, client, ps.rcPaint);
        // The DC was only lent to this local object and belongs to the window, so it is detached
        // before dc goes out of scope.
        dc.Detach();
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

HRESULT COleControl::OnActivateInPlace(BOOL uiActivate, LPMSG)
{
    m_bInPlaceActive = TRUE;
    if (uiActivate) m_bUIActive = TRUE;
    return S_OK;
}

void COleControl::SetWindowlessSite(HDC dc, const RECT& position)
{
    int cx = 0;
    int cy = 0;
    // The old size is measured before m_rcSite changes. A mere move, from {0,0,100,50} to
    // {20,20,120,70}, stays 100 by 50 and does not call OnWindowlessResize.
    GetControlSize(&cx, &cy);
    m_hSiteDC = dc;
    m_rcSite = position;
    if (m_hWnd != nullptr) return;
    int newCx = 0;
    int newCy = 0;
    GetControlSize(&newCx, &newCy);
    if (newCx != cx || newCy != cy) OnWindowlessResize(newCx, newCy);
}

void COleControl::OnWindowlessResize(int, int) {}

void COleControl::GetControlSize(int* cx, int* cy) const
{
    RECT rc = m_rcSite;
    if (m_hWnd != nullptr) GetClientRect(&rc);
    if (cx != nullptr) *cx = rc.right - rc.left;
    if (cy != nullptr) *cy = rc.bottom - rc.top;
}

CDC* COleControl::GetDC()
{
    if (m_hWnd != nullptr) return CWnd::GetDC();
    if (m_hSiteDC == nullptr) return nullptr;
    // Attached again only when the container has supplied a different DC; callers get a pointer to
    // the member, not to a new object.
    if (m_siteDC.m_hDC != m_hSiteDC) {
        m_siteDC.Detach();
        m_siteDC.Attach(m_hSiteDC);
    }
    return &m_siteDC;
}

// The container's DC is not the control's to release.
int COleControl::ReleaseDC(CDC* dc)
{
    if (dc == nullptr || dc == &m_siteDC) return dc != nullptr ? 1 : 0;
    return CWnd::ReleaseDC(dc);
}

void COleControl::DrawContent(HDC dc, const RECT& bounds)
{
    CDC target;
    if (!target.Attach(dc)) return;
    // The bounds also serve as the invalid area, so the whole content is drawn.
    OnDraw(&target, bounds, bounds);
    target.Detach();
}

HRESULT COleControl::PersistPropertyBag::GetClassID(CLSID* clsid)
{
    if (clsid == nullptr) return E_POINTER;
    *clsid = m_owner.GetClassID();
    return S_OK;
}

HRESULT COleControl::PersistPropertyBag::InitNew()
{
    return ComGuard([&] {
        m_owner.OnResetState();
        // Cleared after the reset, so that changes made by it do not count as unsaved.
        m_owner.SetModifiedFlag(FALSE);
        return S_OK;
    });
}

HRESULT COleControl::PersistPropertyBag::Load(IPropertyBag* bag, IErrorLog*)
{
    if (bag == nullptr) return E_POINTER;
    return ComGuard([&] {
        CPropExchange px(bag, true);
        m_owner.DoPropExchange(&px);
        m_owner.SetModifiedFlag(FALSE);
        return S_OK;
    });
}

HRESULT COleControl::PersistPropertyBag::Save(IPropertyBag* bag, BOOL clearDirty, BOOL)
{
    if (bag == nullptr) return E_POINTER;
    return ComGuard([&] {
        CPropExchange px(bag, false);
        m_owner.DoPropExchange(&px);
        // Reached only once the exchange has finished without throwing. When clearDirty is false
        // the control stays modified, as suits saving a copy.
        if (clearDirty) m_owner.SetModifiedFlag(FALSE);
        return S_OK;
    });
}
