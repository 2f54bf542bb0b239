/*
 * Keeps named VARIANTs in memory and moves a control's properties to and from a bag. The PX_
 * functions wrap a property in a temporary VARIANT, pass it through CPropExchange::Exchange, which
 * reads or writes by the loading flag, and copy it back when loading. That VARIANT's type tells
 * the bag what to convert to, so it is filled with the current value even before a load.
 */
#include "PropertyBag.h"

#include "RegistryHive.h"
#include "TextConversion.h"

CPropertyBag::~CPropertyBag()
{
    // The vector does not clear its VARIANTs, so the strings and references they own are released
    // here.
    for (auto& entry : m_values) VariantClear(&entry.second);
}

const VARIANT* CPropertyBag::Find(const std::string& name) const
{
    for (const auto& entry : m_values) {
        if (RegistryNamesEqual(entry.first, name)) return &entry.second;
    }
    return nullptr;
}

HRESULT CPropertyBag::Read(LPCOLESTR name, VARIANT* value, IErrorLog*)
{
    if (name == nullptr || value == nullptr) return E_POINTER;
    const VARIANT* stored = Find(Utf8FromUtf16(name));
    if (stored == nullptr) return E_INVALIDARG;
    // The wanted type must be read before VariantClear, which resets it to VT_EMPTY.
    const VARTYPE wanted = value->vt;
    VariantClear(value);
    if (wanted == VT_EMPTY) return VariantCopy(value, stored);
    return VariantChangeType(value, stored, 0, wanted);
}

HRESULT CPropertyBag::Write(LPCOLESTR name, VARIANT* value)
{
    if (name == nullptr || value == nullptr) return E_POINTER;
    const std::string key = Utf8FromUtf16(name);
    for (auto& entry : m_values) {
        if (RegistryNamesEqual(entry.first, key)) return VariantCopy(&entry.second, value);
    }
    VARIANT copy;
    VariantInit(&copy);
    if (const HRESULT hr = VariantCopy(&copy, value); FAILED(hr)) return hr;
    // The bag's entry takes over what copy owns, so copy must not be cleared here.
    m_values.emplace_back(key, copy);
    return S_OK;
}

bool CPropExchange::Exchange(const char* name, VARIANT& value)
{
    if (m_bag == nullptr) return false;
    const std::u16string wide = Utf16FromUtf8(name);
    // A stored value that cannot be converted counts as not found, so the caller falls back to its
    // default.
    if (m_loading) return SUCCEEDED(m_bag->Read(wide.c_str(), &value, nullptr));
    return SUCCEEDED(m_bag->Write(wide.c_str(), &value));
}

bool CPropExchange::ExchangeVersion(DWORD& version, DWORD current)
{
    // On loading, the number only sets the type to VT_I4; what the caller gets is decided below.
    VARIANT v = MakeVariantLong(static_cast<LONG>(m_loading ? current : version));
    const bool done = Exchange("_Version", v);
    if (m_loading) version = done ? static_cast<DWORD>(v.lVal) : current;
    VariantClear(&v);
    return true;
}

bool PX_String(CPropExchange* px, const char* name, CString& value)
{
    VARIANT v = MakeVariantString(value);
    const bool done = px->Exchange(name, v);
    if (px->IsLoading() && done) value = StringFromBstr(v.bstrVal);
    VariantClear(&v);
    return true;
}

bool PX_String(CPropExchange* px, const char* name, CString& value, const char* defaultValue)
{
    VARIANT v = MakeVariantString(value);
    const bool done = px->Exchange(name, v);
    // Without a bag Exchange gives false, so a loading exchange ends with the default here.
    if (px->IsLoading()) value = done ? CString(StringFromBstr(v.bstrVal)) : CString(defaultValue);
    VariantClear(&v);
    return true;
}

bool PX_Bool(CPropExchange* px, const char* name, BOOL& value, BOOL defaultValue)
{
    VARIANT v = MakeVariantBool(value != 0);
    const bool done = px->Exchange(name, v);
    // VARIANT_TRUE is -1, so the value is turned into 1 rather than copied.
    if (px->IsLoading()) value = done ? (v.boolVal != 0 ? 1 : 0) : defaultValue;
    VariantClear(&v);
    return true;
}

bool PX_Long(CPropExchange* px, const char* name, LONG& value, LONG defaultValue)
{
    VARIANT v = MakeVariantLong(value);
    const bool done = px->Exchange(name, v);
    if (px->IsLoading()) value = done ? v.lVal : defaultValue;
    VariantClear(&v);
    return true;
}
