#pragma once
// The persistence interfaces between a container and a control: the property bag the container
// hands over, and the control's IPersistPropertyBag. A container calls InitNew on a control it
// creates (the properties take their defaults) or Load with a bag it kept, before it shows the
// control.
#include "IUnknown.h"
#include "Variant.h"

using LPCOLESTR = const OLECHAR*;

DEFINE_COM_GUID(IID_IPropertyBag, "{55272A00-42CB-11CE-8135-00AA004BB851}");
DEFINE_COM_GUID(IID_IPersist, "{0000010C-0000-0000-C000-000000000046}");
DEFINE_COM_GUID(IID_IPersistPropertyBag, "{37D84F60-42CB-11CE-8135-00AA004BB851}");

struct IErrorLog;

struct IPropertyBag : IUnknown {
    // *value's type on entry is the type wanted (VT_EMPTY: as stored). E_INVALIDARG when the
    // bag has no such property.
    virtual HRESULT Read(LPCOLESTR name, VARIANT* value, IErrorLog* log) = 0;
    virtual HRESULT Write(LPCOLESTR name, VARIANT* value) = 0;

protected:
    ~IPropertyBag() = default;
};

struct IPersist : IUnknown {
    virtual HRESULT GetClassID(CLSID* clsid) = 0;

protected:
    ~IPersist() = default;
};

struct IPersistPropertyBag : IPersist {
    virtual HRESULT InitNew() = 0;
    virtual HRESULT Load(IPropertyBag* bag, IErrorLog* log) = 0;
    virtual HRESULT Save(IPropertyBag* bag, BOOL clearDirty, BOOL saveAll) = 0;

protected:
    ~IPersistPropertyBag() = default;
};
