#pragma once
// The control framework's control object: a window (CWnd) that is also a COM object with a
// dispatch interface over its dispatch map, persisted properties (IPersistPropertyBag through
// DoPropExchange) and an interface map for the interfaces a control adds.
//
// Reference counting: the object is made with one reference (the creator's) and deleted by
// OnFinalRelease when its external count reaches zero. Every object holds its module.
#include <utility>
#include <vector>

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

    // IDispatch over the dispatch map. There is no type information.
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

protected:
    // The last external reference went: the default deletes the object.
    virtual void OnFinalRelease();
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
    DispatchMap m_dispatchMap;
    PersistPropertyBag m_persist{*this};
    std::vector<std::pair<IID, IUnknown*>> m_interfaces;
};
