#pragma once
// The VARIANT subset of the automation boundary: empty, 16- and 32-bit integers, doubles,
// BSTRs, VARIANT_BOOL and interface pointers. A VARIANT owns what it holds: VariantClear frees
// a BSTR and releases an interface.
#include <cstdint>

#include "AfxTypes.h"
#include "Bstr.h"
#include "ComBool.h"
#include "HResult.h"

struct IUnknown;
struct IDispatch;

using VARTYPE = std::uint16_t;

constexpr VARTYPE VT_EMPTY = 0;
constexpr VARTYPE VT_I2 = 2;
constexpr VARTYPE VT_I4 = 3;
constexpr VARTYPE VT_R8 = 5;
constexpr VARTYPE VT_BSTR = 8;
constexpr VARTYPE VT_DISPATCH = 9;
constexpr VARTYPE VT_ERROR = 10;
constexpr VARTYPE VT_BOOL = 11;
constexpr VARTYPE VT_UNKNOWN = 13;
constexpr VARTYPE VT_UI4 = 19;
constexpr VARTYPE VT_INT = 22;

struct VARIANT {
    VARTYPE vt;
    WORD wReserved1;
    WORD wReserved2;
    WORD wReserved3;
    union {
        std::int16_t iVal;
        LONG lVal;
        ULONG ulVal;
        int intVal;
        double dblVal;
        VARIANT_BOOL boolVal;
        HRESULT scode;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
    };
};
using VARIANTARG = VARIANT;

void VariantInit(VARIANT* v);
// Frees what v holds and leaves it empty.
HRESULT VariantClear(VARIANT* v);
// dest (cleared first) becomes a copy of source: a new BSTR, an added reference.
HRESULT VariantCopy(VARIANT* dest, const VARIANT* source);
// Converts source into dest (which may be source itself) as type vt, for the types above:
// numbers and booleans convert among themselves (true is VARIANT_TRUE, any non-zero number is
// true), numbers and booleans print into BSTRs and BSTRs holding a number read back.
// DISP_E_TYPEMISMATCH when there is no such conversion, DISP_E_OVERFLOW when the value does
// not fit.
constexpr HRESULT DISP_E_OVERFLOW = com_detail::FromBits(0x8002000Au);
HRESULT VariantChangeType(VARIANT* dest, const VARIANT* source, WORD flags, VARTYPE vt);

// Builders for the common cases; the result owns what it holds.
VARIANT MakeVariantLong(LONG value);
VARIANT MakeVariantBool(bool value);
VARIANT MakeVariantString(const char* text);
