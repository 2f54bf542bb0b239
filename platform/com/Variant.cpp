/*
 * Manages the ownership of VARIANTs and converts between their types. The vt tag decides which
 * union member is read, freed or counted, so tag and value must be set together. VariantChangeType
 * turns numbers, booleans and numeric text into a double first and lets FromNumber write the
 * target type, which keeps rounding and range checks in one place. Copies and conversions are
 * built in a local VARIANT and replace dest at the very end, so a failure leaves dest as it was.
 */
#include "Variant.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "IUnknown.h"
#include "TextConversion.h"

void VariantInit(VARIANT* v)
{
    if (v == nullptr) return;
    *v = VARIANT{};
    v->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* v)
{
    if (v == nullptr) return E_INVALIDARG;
    if (v->vt == VT_BSTR) {
        SysFreeString(v->bstrVal);
    } else if ((v->vt == VT_UNKNOWN || v->vt == VT_DISPATCH) && v->punkVal != nullptr) {
        v->punkVal->Release();
    }
    // Left empty, so that clearing it a second time does not free or release again.
    VariantInit(v);
    return S_OK;
}

HRESULT VariantCopy(VARIANT* dest, const VARIANT* source)
{
    if (dest == nullptr || source == nullptr) return E_INVALIDARG;
    if (dest == source) return S_OK;
    VARIANT copy = *source;
    if (source->vt == VT_BSTR && source->bstrVal != nullptr) {
        copy.bstrVal = SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal));
        if (copy.bstrVal == nullptr) return E_OUTOFMEMORY;
    } else if ((source->vt == VT_UNKNOWN || source->vt == VT_DISPATCH) && source->punkVal != nullptr) {
        // Taken before dest is cleared: when dest holds the last reference to the same object, the
        // object must survive that Release.
        source->punkVal->AddRef();
    }
    VariantClear(dest);
    *dest = copy;
    return S_OK;
}

namespace {

// VT_EMPTY counts as a number because an empty source reads as 0. As a target it ends in
// DISP_E_TYPEMISMATCH, since FromNumber has no case for it.
bool IsNumeric(VARTYPE vt)
{
    return vt == VT_I2 || vt == VT_I4 || vt == VT_R8 || vt == VT_BOOL || vt == VT_UI4 || vt == VT_INT ||
           vt == VT_EMPTY;
}

double NumberOf(const VARIANT& v)
{
    switch (v.vt) {
    case VT_I2: return v.iVal;
    case VT_I4: return v.lVal;
    case VT_UI4: return v.ulVal;
    case VT_INT: return v.intVal;
    case VT_R8: return v.dblVal;
    case VT_BOOL: return v.boolVal != 0 ? -1.0 : 0.0;
    default: return 0.0;
    }
}

HRESULT NumberFromText(BSTR text, double& value)
{
    const std::string s = StringFromBstr(text);
    if (s.empty()) return DISP_E_TYPEMISMATCH;
    char* end = nullptr;
    // strtod sets errno on a range error but does not reset it, so an old ERANGE would be taken
    // for this call's.
    errno = 0;
    value = std::strtod(s.c_str(), &end);
    while (end != nullptr && (*end == ' ' || *end == '\t')) ++end;
    // Text left over after trailing blanks means it is no number: "12 " reads as 12, "12 kg" is
    // refused.
    if (end == s.c_str() || *end != '\0') return DISP_E_TYPEMISMATCH;
    return errno == ERANGE ? DISP_E_OVERFLOW : S_OK;
}

// The value rounded to the nearest Int, or DISP_E_OVERFLOW (out untouched) when it does not fit:
// converting a double outside Int's range is undefined.
template <class Int>
HRESULT ToInteger(double value, Int& out)
{
    const double rounded = std::nearbyint(value);
    // Written as a negated range test so that NaN, which fails each comparison, is refused too.
    // Rounding comes first: for a 16-bit target 32767.4 fits as 32767, while 32767.5 becomes 32768
    // and overflows. Both limits must be exact as doubles, as they are for 16- and 32-bit types.
    if (!(rounded >= static_cast<double>(std::numeric_limits<Int>::min()) &&
          rounded <= static_cast<double>(std::numeric_limits<Int>::max())))
        return DISP_E_OVERFLOW;
    out = static_cast<Int>(rounded);
    return S_OK;
}

HRESULT FromNumber(VARIANT& out, double value, VARTYPE vt)
{
    out = VARIANT{};
    out.vt = vt;
    switch (vt) {
    case VT_I2: return ToInteger(value, out.iVal);
    case VT_I4:
    case VT_INT: return ToInteger(value, out.lVal);
    case VT_UI4: return ToInteger(value, out.ulVal);
    case VT_R8: out.dblVal = value; return S_OK;
    // Compared without rounding, so 0.4 is true although it would convert to the integer 0.
    case VT_BOOL: out.boolVal = value != 0.0 ? VARIANT_TRUE : VARIANT_FALSE; return S_OK;
    default: return DISP_E_TYPEMISMATCH;
    }
}

std::string TextOf(const VARIANT& v)
{
    char buffer[32];
    switch (v.vt) {
    case VT_BOOL: return v.boolVal != 0 ? "True" : "False";
    // Fifteen significant digits print 0.1 as "0.1", at the price that some doubles do not read
    // back exactly. The longest results, with sign, point and exponent, stay well within the
    // buffer.
    case VT_R8: std::snprintf(buffer, sizeof buffer, "%.15g", v.dblVal); return buffer;
    case VT_EMPTY: return {};
    default: std::snprintf(buffer, sizeof buffer, "%.0f", NumberOf(v)); return buffer;
    }
}

}  // namespace

HRESULT VariantChangeType(VARIANT* dest, const VARIANT* source, WORD, VARTYPE vt)
{
    if (dest == nullptr || source == nullptr) return E_INVALIDARG;
    if (source->vt == vt) return VariantCopy(dest, source);
    VARIANT out{};
    HRESULT hr = S_OK;
    if (vt == VT_BSTR && IsNumeric(source->vt)) {
        out.vt = VT_BSTR;
        out.bstrVal = BstrFromString(TextOf(*source).c_str());
        if (out.bstrVal == nullptr) return E_OUTOFMEMORY;
    } else if (source->vt == VT_BSTR && IsNumeric(vt)) {
        const std::string text = StringFromBstr(source->bstrVal);
        double value = 0;
        // These exact spellings are what TextOf prints. Other text has to be a number, so "0" is
        // false and "2" is true.
        if (vt == VT_BOOL && (text == "True" || text == "False")) {
            value = text == "True" ? 1.0 : 0.0;
        } else if (hr = NumberFromText(source->bstrVal, value); FAILED(hr)) {
            return hr;
        }
        hr = FromNumber(out, value, vt);
    } else if (IsNumeric(source->vt) && IsNumeric(vt)) {
        hr = FromNumber(out, NumberOf(*source), vt);
    } else if (vt == VT_UNKNOWN && source->vt == VT_DISPATCH) {
        // An IDispatch is already an IUnknown, so the pointer is taken over with a reference of
        // its own. The opposite direction is refused below.
        out.vt = VT_UNKNOWN;
        out.punkVal = source->punkVal;
        if (out.punkVal != nullptr) out.punkVal->AddRef();
    } else {
        return DISP_E_TYPEMISMATCH;
    }
    if (FAILED(hr)) {
        VariantClear(&out);
        return hr;
    }
    // Cleared this late because dest may be source, whose value is needed until here.
    VariantClear(dest);
    *dest = out;
    return S_OK;
}

VARIANT MakeVariantLong(LONG value)
{
    VARIANT v{};
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

VARIANT MakeVariantBool(bool value)
{
    VARIANT v{};
    v.vt = VT_BOOL;
    v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

VARIANT MakeVariantString(const char* text)
{
    VARIANT v{};
    v.vt = VT_BSTR;
    // Null text gives an empty BSTR, so a null bstrVal in the result means that memory ran out.
    v.bstrVal = BstrFromString(text != nullptr ? text : "");
    return v;
}
