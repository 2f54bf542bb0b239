#pragma once
// Automation's late-bound interface: names to dispatch identifiers, then calls by identifier
// with their arguments in VARIANTs (last argument first, as the platform passes them).
#include "Bstr.h"
#include "IUnknown.h"
#include "Variant.h"

DEFINE_COM_GUID(IID_IDispatch, "{00020400-0000-0000-C000-000000000046}");
DEFINE_COM_GUID(IID_NULL, "{00000000-0000-0000-0000-000000000000}");

using DISPID = LONG;
using LCID = DWORD;
using LPOLESTR = OLECHAR*;

constexpr DISPID DISPID_UNKNOWN = -1;
constexpr DISPID DISPID_PROPERTYPUT = -3;
constexpr DISPID DISPID_ABOUTBOX = -552;

constexpr WORD DISPATCH_METHOD = 0x1;
constexpr WORD DISPATCH_PROPERTYGET = 0x2;
constexpr WORD DISPATCH_PROPERTYPUT = 0x4;
constexpr WORD DISPATCH_PROPERTYPUTREF = 0x8;

constexpr HRESULT DISP_E_UNKNOWNINTERFACE = com_detail::FromBits(0x80020001u);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = com_detail::FromBits(0x80020003u);
constexpr HRESULT DISP_E_EXCEPTION = com_detail::FromBits(0x80020009u);
constexpr HRESULT DISP_E_BADPARAMCOUNT = com_detail::FromBits(0x8002000Eu);
constexpr HRESULT DISP_E_NONAMEDARGS = com_detail::FromBits(0x80020007u);

struct DISPPARAMS {
    VARIANTARG* rgvarg;
    DISPID* rgdispidNamedArgs;
    UINT cArgs;
    UINT cNamedArgs;
};

struct EXCEPINFO {
    WORD wCode;
    WORD wReserved;
    BSTR bstrSource;
    BSTR bstrDescription;
    BSTR bstrHelpFile;
    DWORD dwHelpContext;
    void* pvReserved;
    void* pfnDeferredFillIn;
    HRESULT scode;
};

// Type information is not carried; its slot exists so the table keeps its shape.
struct ITypeInfo;

struct IDispatch : IUnknown {
    virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
    virtual HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) = 0;
    virtual HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) = 0;
    virtual HRESULT Invoke(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                           EXCEPINFO* exception, UINT* argError) = 0;

protected:
    ~IDispatch() = default;
};
