#pragma once
// The control framework's control object: a window (CWnd) that is also a COM object with a
// dispatch interface over its dispatch map, persisted properties (IPersistPropertyBag through
// DoPropExchange) and an interface map for the interfaces a control adds.
//
// Reference counting: the object is made with one reference (the creator's) and deleted by
// OnFinalRelease when its external count reaches zero. Every object holds its module.
#include <utility>
#include <vector>

#include "CDC.h"
#include "CWnd.h"
#include "ComModule.h"
#include "DispatchMap.h"
#include "PropertyBag.h"

using OLE_COLOR = DWORD;

class COleControl : public CWnd, public IDispatch {
    DECLARE_DYNAMIC(COleControl)
public:
    COleControl();
    ~COleControl() override;

    // IUnknown, answered by the control's identity.
    HRESULT QueryInterface(REFIID riid, void** object) override { return ExternalQueryInterface(riid, object); }
    ULONG AddRef() override { return ExternalAddRef(); }
    ULONG Release() override { return ExternalRelease(); }

    // IDispatch over the dispatch map. The one type information (index 0) describes the
    // dispatch interface as the map serves it, so it always agrees with GetIDsOfNames and Invoke;
    // another index gives DISP_E_BADINDEX.
    HRESULT GetTypeInfoCount(UINT* count) override;
    HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
    HRESULT Invoke(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* exception, UINT* argError) override;

    // The framework's interface lookup: IUnknown, IDispatch, the control's dispatch interface,
    // IPersist, IPersistPropertyBag and the interface map's entries. A null out-pointer gives
    // E_POINTER.
    HRESULT ExternalQueryInterface(REFIID riid, void** object);
    ULONG ExternalAddRef();
    ULONG ExternalRelease();
    ULONG GetExternalCount() const { return m_dwRef; }

    // Identity, given by the build class.
    virtual const CLSID& GetClassID() const = 0;
    virtual const IID& GetDispatchIID() const = 0;
    // The dispatch interface's name in its type information; the default is the class's name.
    virtual const char* GetDispatchName() const { return GetRuntimeClass()->m_lpszClassName; }

    // Properties: the control's one exchange routine for loading, saving and resetting.
    virtual void DoPropExchange(CPropExchange* px);
    // Every property to its default (a loading exchange without a bag).
    virtual void OnResetState();
    void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }
    BOOL IsModified() const { return m_bModified; }

    // Repaints the control's window (when it has one) and counts the request.
    void InvalidateControl(const RECT* rect = nullptr, BOOL erase = TRUE);
    int GetInvalidateCount() const { return m_invalidations; }
    // An OLE_COLOR as a COLORREF: a system colour index (high byte 0x80) gives black.
    static COLORREF TranslateColor(OLE_COLOR color);

    // Drawing: WM_PAINT of the control's window comes here with the client rectangle.
    virtual void OnDraw(CDC* dc, const RECT& bounds, const RECT& invalid);
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // In-place activation, as far as a control needs it: the container activates the control
    // (with its user interface when uiActivate is set) and the control remembers it. The
    // message that caused the activation, if any, is not replayed.
    virtual HRESULT OnActivateInPlace(BOOL uiActivate, LPMSG msg);
    BOOL IsInPlaceActive() const { return m_bInPlaceActive; }
    BOOL IsUIActive() const { return m_bUIActive; }

    // A windowless control lives in a DC its container lends it, at a position in that DC.
    // The container names both before it activates or draws the control; a null DC withdraws
    // the loan. The DC stays the container's.
    void SetWindowlessSite(HDC dc, const RECT& position);
    // The control's size: its client area when it has a window, else its windowless position.
    void GetControlSize(int* cx, int* cy) const;
    // A DC to draw the control on: its window's when it has one, else the one its container
    // lends; null when there is neither. Give it back with ReleaseDC.
    CDC* GetDC();
    int ReleaseDC(CDC* dc);
    // The container draws the control into a DC of its own (bounds: where, in that DC).
    void DrawContent(HDC dc, const RECT& bounds);

protected:
    // The last external reference went: the default deletes the object.
    virtual void OnFinalRelease();
    // A windowless control's size changed with its position: what WM_SIZE is to a windowed one.
    virtual void OnWindowlessResize(int cx, int cy);
    DispatchMap& GetDispatchMap() { return m_dispatchMap; }
    // Adds an interface that ExternalQueryInterface answers with entry (not AddRef'ed here;
    // the entry's AddRef runs on each answer).
    void AddInterfaceEntry(REFIID iid, IUnknown* entry) { m_interfaces.emplace_back(iid, entry); }

private:
    class PersistPropertyBag : public IPersistPropertyBag {
    public:
        explicit PersistPropertyBag(COleControl& owner) : m_owner(owner) {}
        HRESULT QueryInterface(REFIID riid, void** object) override { return m_owner.ExternalQueryInterface(riid, object); }
        ULONG AddRef() override { return m_owner.ExternalAddRef(); }
        ULONG Release() override { return m_owner.ExternalRelease(); }
        HRESULT GetClassID(CLSID* clsid) override;
        HRESULT InitNew() override;
        HRESULT Load(IPropertyBag* bag, IErrorLog* log) override;
        HRESULT Save(IPropertyBag* bag, BOOL clearDirty, BOOL saveAll) override;

    private:
        COleControl& m_owner;
    };

    ComModuleLockScope m_moduleLock;
    ULONG m_dwRef = 1;
    BOOL m_bModified = FALSE;
    int m_invalidations = 0;
    BOOL m_bInPlaceActive = FALSE;
    BOOL m_bUIActive = FALSE;
    HDC m_hSiteDC = nullptr;    // lent by a windowless control's container, not owned
    RECT m_rcSite{0, 0, 0, 0};  // the windowless control's position in the container's DC
    CDC m_siteDC;               // m_hSiteDC as the class library's object
    DispatchMap m_dispatchMap;
    PersistPropertyBag m_persist{*this};
    std::vector<std::pair<IID, IUnknown*>> m_interfaces;
};
