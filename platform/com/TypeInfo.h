#pragma once
// Type information: what a scripting host reads to learn an object's dispatch interface without
// calling it (member names, identifiers, argument and result types, which members are properties
// and whether they can be set), and the library that holds the descriptions of a server's
// interfaces. Only the slots such a host calls are here, in the platform's order; the structures
// carry the fields those slots fill, under the platform's names. Types are plain VARTYPEs: no
// pointer, array or user-defined type descriptions.
#include <cstdint>

#include "Bstr.h"
#include "IDispatch.h"

using SHORT = std::int16_t;
using INT = std::int32_t;

DEFINE_COM_GUID(IID_ITypeInfo, "{00020401-0000-0000-C000-000000000046}");
DEFINE_COM_GUID(IID_ITypeLib, "{00020402-0000-0000-C000-000000000046}");

using MEMBERID = DISPID;
// The type itself rather than one of its members (GetDocumentation).
constexpr MEMBERID MEMBERID_NIL = DISPID_UNKNOWN;

constexpr HRESULT TYPE_E_LIBNOTREGISTERED = com_detail::FromBits(0x8002801Du);
constexpr HRESULT TYPE_E_CANTLOADLIBRARY = com_detail::FromBits(0x80029C4Au);

// An automation result type that is no value, as type information writes a method without one.
constexpr VARTYPE VT_VOID = 24;

enum TYPEKIND { TKIND_ENUM, TKIND_RECORD, TKIND_MODULE, TKIND_INTERFACE, TKIND_DISPATCH, TKIND_COCLASS };
enum FUNCKIND { FUNC_VIRTUAL, FUNC_PUREVIRTUAL, FUNC_NONVIRTUAL, FUNC_STATIC, FUNC_DISPATCH };
enum INVOKEKIND { INVOKE_FUNC = 1, INVOKE_PROPERTYGET = 2, INVOKE_PROPERTYPUT = 4, INVOKE_PROPERTYPUTREF = 8 };
enum VARKIND { VAR_PERINSTANCE, VAR_STATIC, VAR_CONST, VAR_DISPATCH };
enum SYSKIND { SYS_WIN16, SYS_WIN32, SYS_MAC, SYS_WIN64 };

constexpr WORD VARFLAG_FREADONLY = 0x1;
constexpr WORD PARAMFLAG_FIN = 0x1;

struct TYPEDESC {
    VARTYPE vt;
};

struct PARAMDESC {
    WORD wParamFlags;
};

// A member's or an argument's type.
struct ELEMDESC {
    TYPEDESC tdesc;
    PARAMDESC paramdesc;
};

struct TYPEATTR {
    GUID guid;
    LCID lcid;
    TYPEKIND typekind;
    WORD cFuncs;   // methods
    WORD cVars;    // properties
    WORD cImplTypes;
    WORD wTypeFlags;
    WORD wMajorVerNum;
    WORD wMinorVerNum;
};

struct FUNCDESC {
    MEMBERID memid;
    ELEMDESC* lprgelemdescParam;  // cParams entries, first argument first
    FUNCKIND funckind;
    INVOKEKIND invkind;
    SHORT cParams;
    SHORT cParamsOpt;
    ELEMDESC elemdescFunc;  // the result; VT_VOID for none
    WORD wFuncFlags;
};

struct VARDESC {
    MEMBERID memid;
    ELEMDESC elemdescVar;
    WORD wVarFlags;
    VARKIND varkind;
};

struct TLIBATTR {
    GUID guid;
    LCID lcid;
    SYSKIND syskind;
    WORD wMajorVerNum;
    WORD wMinorVerNum;
    WORD wLibFlags;
};

struct ITypeLib;

// The description of one interface. What GetTypeAttr, GetFuncDesc and GetVarDesc hand out is the
// caller's until it gives it back with the matching Release call.
struct ITypeInfo : IUnknown {
    virtual HRESULT GetTypeAttr(TYPEATTR** attr) = 0;
    // The index-th method (0 .. cFuncs - 1).
    virtual HRESULT GetFuncDesc(UINT index, FUNCDESC** desc) = 0;
    // The index-th property (0 .. cVars - 1).
    virtual HRESULT GetVarDesc(UINT index, VARDESC** desc) = 0;
    // The member's name, then its arguments' names, at most maxNames of them.
    virtual HRESULT GetNames(MEMBERID id, BSTR* names, UINT maxNames, UINT* count) = 0;
    virtual HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, MEMBERID* ids) = 0;
    // The name of a member, or of the type itself for MEMBERID_NIL. Null out-pointers are not
    // filled; there is no documentation or help, so those come back empty.
    virtual HRESULT GetDocumentation(MEMBERID id, BSTR* name, BSTR* docString, DWORD* helpContext, BSTR* helpFile) = 0;
    virtual void ReleaseTypeAttr(TYPEATTR* attr) = 0;
    virtual void ReleaseFuncDesc(FUNCDESC* desc) = 0;
    virtual void ReleaseVarDesc(VARDESC* desc) = 0;

protected:
    ~ITypeInfo() = default;
};

// A server's type library: the descriptions of its interfaces.
struct ITypeLib : IUnknown {
    virtual UINT GetTypeInfoCount() = 0;
    virtual HRESULT GetTypeInfo(UINT index, ITypeInfo** info) = 0;
    virtual HRESULT GetTypeInfoOfGuid(REFGUID guid, ITypeInfo** info) = 0;
    virtual HRESULT GetLibAttr(TLIBATTR** attr) = 0;
    // The name of the index-th type, or of the library itself for index -1; as ITypeInfo's.
    virtual HRESULT GetDocumentation(INT index, BSTR* name, BSTR* docString, DWORD* helpContext, BSTR* helpFile) = 0;
    virtual void ReleaseTLibAttr(TLIBATTR* attr) = 0;

protected:
    ~ITypeLib() = default;
};
