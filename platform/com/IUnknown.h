#pragma once
// The root interface. Its three slots come first in every interface table, in this order, so a
// host calling through the table by position reaches the right method. There is deliberately no
// virtual destructor: it would add slots to the table; objects are deleted by their own Release.
#include "AfxTypes.h"
#include "Guid.h"
#include "HResult.h"

DEFINE_COM_GUID(IID_IUnknown, "{00000000-0000-0000-C000-000000000046}");

struct IUnknown {
    virtual HRESULT QueryInterface(REFIID riid, void** ppvObject) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};
