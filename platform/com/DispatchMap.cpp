/*
 * Serves a dispatch interface from a flat list of entries. Invoke looks up an entry by identifier,
 * checks the flags and the argument count, converts the arguments into a ConvertedArgs and runs
 * the entry's function through Guarded, which turns a thrown exception into EXCEPINFO contents.
 * The converted arguments live only until Invoke returns, so a body must copy what it wants to
 * keep. The free functions at the end build entries that refer to an object's own variables, so
 * those variables must outlive every call made through the map.
 */
#include "DispatchMap.h"

#include <utility>

#include "CString.h"
#include "ComGuard.h"
#include "RegistryHive.h"
#include "TextConversion.h"

void DispatchMap::AddProperty(std::string name, DISPID id, VARTYPE type, Getter get, Setter put)
{
    // Tested before put is moved into the entry, as a moved-from function no longer tells whether
    // there was a setter.
    const bool readOnly = !put;
    m_entries.push_back(Entry{std::move(name), id, true, readOnly, type, {}, std::move(get), std::move(put), {}});
}

void DispatchMap::AddMethod(std::string name, DISPID id, VARTYPE result, std::vector<Param> params, Method call)
{
    m_entries.push_back(Entry{std::move(name), id, false, false, result, std::move(params), {}, {}, std::move(call)});
}

DispatchMap DispatchMap::Shape() const
{
    DispatchMap shape;
    for (const Entry& e : m_entries) {
        // readOnly is copied as a value because it could not be worked out again here: without its
        // setter every property would look read-only.
        shape.m_entries.push_back(Entry{e.name, e.id, e.property, e.readOnly, e.type, e.params, {}, {}, {}});
    }
    return shape;
}

const DispatchMap::Entry* DispatchMap::Find(DISPID id) const
{
    // Adding does not refuse a duplicate, so of two entries with the same identifier the one added
    // first answers.
    for (const Entry& e : m_entries) {
        if (e.id == id) return &e;
    }
    return nullptr;
}

const DispatchMap::Entry* DispatchMap::Find(const std::string& name) const
{
    for (const Entry& e : m_entries) {
        if (RegistryNamesEqual(e.name, name)) return &e;
    }
    return nullptr;
}

HRESULT DispatchMap::GetIDsOfNames(LPOLESTR* names, UINT count, DISPID* ids) const
{
    if (names == nullptr || ids == nullptr) return E_INVALIDARG;
    HRESULT hr = S_OK;
    for (UINT i = 0; i < count; ++i) {
        // Only names[0] is looked up. For a known member followed by two argument names, ids
        // becomes {its id, DISPID_UNKNOWN, DISPID_UNKNOWN} and the call returns
        // DISP_E_UNKNOWNNAME, yet the first id is usable.
        const Entry* e = i == 0 && names[i] != nullptr ? Find(Utf8FromUtf16(names[i])) : nullptr;
        ids[i] = e != nullptr ? e->id : DISPID_UNKNOWN;
        if (e == nullptr) hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
}

namespace {

// Owns the converted arguments of one call.
class ConvertedArgs {
public:
    ConvertedArgs() = default;
    ConvertedArgs(const ConvertedArgs&) = delete;
    ConvertedArgs& operator=(const ConvertedArgs&) = delete;
    ~ConvertedArgs()
    {
        // Covers the early returns too: when the third argument fails to convert, the first two
        // are released here.
        for (VARIANT& v : m_args) VariantClear(&v);
    }

    // Positional argument i (0 = first) of params, converted to vt.
    HRESULT Add(const DISPPARAMS& params, UINT i, VARTYPE vt, UINT* argError)
    {
        // Callers store arguments last first, so with cArgs 3 the first argument (i = 0) is in
        // slot 2. i must be below cArgs, or the unsigned subtraction wraps.
        const UINT slot = params.cArgs - 1 - i;
        VARIANT v;
        VariantInit(&v);
        const HRESULT hr = VariantChangeType(&v, &params.rgvarg[slot], 0, vt);
        if (FAILED(hr)) {
            if (argError != nullptr) *argError = slot;
            return DISP_E_TYPEMISMATCH;
        }
        m_args.push_back(v);
        return S_OK;
    }
    std::span<const VARIANT> Span() const { return m_args; }

private:
    std::vector<VARIANT> m_args;
};

DispatchMap::Failure DefaultFailure()
{
    // Relies on Guarded calling it from inside its catch block, since ResultOfCurrentException
    // rethrows the current exception.
    return DispatchMap::Failure{ResultOfCurrentException(), {}};
}

// A failure code that the body returns passes through unchanged. Only a thrown exception becomes
// DISP_E_EXCEPTION, with the actual code in scode.
HRESULT Guarded(const DispatchMap::FailureHandler& handler, EXCEPINFO* exception, const std::function<HRESULT()>& body)
{
    try {
        return body();
    } catch (...) {
        const DispatchMap::Failure failure = handler ? handler() : DefaultFailure();
        if (exception != nullptr) {
            *exception = EXCEPINFO{};
            exception->scode = failure.code;
            if (!failure.description.empty()) exception->bstrDescription = BstrFromString(failure.description.c_str());
        }
        return DISP_E_EXCEPTION;
    }
}

}  // namespace

HRESULT DispatchMap::Invoke(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                            UINT* argError) const
{
    const Entry* e = Find(id);
    if (e == nullptr) return DISP_E_MEMBERNOTFOUND;
    // Null params count as a call without arguments, so the code below needs no null checks.
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    const DISPPARAMS& p = params != nullptr ? *params : none;
    if (e->property ? !e->get : !e->call) return DISP_E_MEMBERNOTFOUND;
    const bool property = e->property;
    ConvertedArgs args;
    VARIANT out;
    VariantInit(&out);
    HRESULT hr = S_OK;

    // Tested before the read branch, so flags that combine put and get perform the put. Named
    // arguments are not refused here, because Automation callers pass the new value under the name
    // DISPID_PROPERTYPUT.
    if (property && (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0) {
        if (p.cArgs != 1) return DISP_E_BADPARAMCOUNT;
        if (!e->put) return DISP_E_MEMBERNOTFOUND;
        if (FAILED(hr = args.Add(p, 0, e->type, argError))) return hr;
        return Guarded(m_failureHandler, exception, [&] { return e->put(args.Span()[0]); });
    }
    if (property) {
        // DISPATCH_METHOD alone also reads a property, and further down DISPATCH_PROPERTYGET alone
        // also calls a method.
        if ((flags & DISPATCH_PROPERTYGET) == 0 && (flags & DISPATCH_METHOD) == 0) return DISP_E_MEMBERNOTFOUND;
        if (p.cArgs != 0) return DISP_E_BADPARAMCOUNT;
        hr = Guarded(m_failureHandler, exception, [&] { return e->get(out); });
    } else {
        if ((flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)) == 0) return DISP_E_MEMBERNOTFOUND;
        if (p.cNamedArgs != 0) return DISP_E_NONAMEDARGS;
        if (p.cArgs != e->params.size()) return DISP_E_BADPARAMCOUNT;
        // Conversion stops at the first failure. If the first of two arguments does not convert,
        // argError receives 1, its slot in rgvarg and not its position.
        for (UINT i = 0; i < p.cArgs; ++i) {
            if (FAILED(hr = args.Add(p, i, e->params[i].type, argError))) return hr;
        }
        hr = Guarded(m_failureHandler, exception, [&] { return e->call(args.Span(), out); });
    }
    // On success the contents of out pass to the caller, so out is not cleared. The old contents
    // of *result are released first, which means the caller must pass an initialised VARIANT.
    if (result != nullptr && SUCCEEDED(hr)) {
        VariantClear(result);
        *result = out;
    } else {
        VariantClear(&out);
    }
    return hr;
}

// The getter keeps a reference to member, not a copy, so each read returns the current text.
void AddStringProperty(DispatchMap& map, std::string name, DISPID id, const CString& member,
                       std::function<void(const CString& value)> put)
{
    map.AddProperty(
        std::move(name), id, VT_BSTR,
        [&member](VARIANT& out) {
            out = MakeVariantString(member);
            return out.bstrVal != nullptr ? S_OK : E_OUTOFMEMORY;
        },
        [put = std::move(put)](const VARIANT& value) {
            put(CString(StringFromBstr(value.bstrVal)));
            return S_OK;
        });
}

// The new value is stored before changed runs, so the callback sees it. It runs on each put, even
// when the value is the same as before.
void AddNotifyString(DispatchMap& map, std::string name, DISPID id, CString& member, std::function<void()> changed)
{
    AddStringProperty(map, std::move(name), id, member, [&member, changed = std::move(changed)](const CString& value) {
        member = value;
        if (changed) changed();
    });
}

// VARIANT_TRUE is -1 but is stored as 1, and reading turns any non-zero member back into
// VARIANT_TRUE.
void AddNotifyBool(DispatchMap& map, std::string name, DISPID id, BOOL& member, std::function<void()> changed)
{
    map.AddProperty(
        std::move(name), id, VT_BOOL,
        [&member](VARIANT& out) {
            out = MakeVariantBool(member != 0);
            return S_OK;
        },
        [&member, changed = std::move(changed)](const VARIANT& value) {
            member = NormalisedBool(value);
            if (changed) changed();
            return S_OK;
        });
}

// Reading lVal directly is right because Invoke has already converted the argument to VT_I4.
void AddNotifyLong(DispatchMap& map, std::string name, DISPID id, LONG& member, std::function<void()> changed)
{
    map.AddProperty(
        std::move(name), id, VT_I4,
        [&member](VARIANT& out) {
            out = MakeVariantLong(member);
            return S_OK;
        },
        [&member, changed = std::move(changed)](const VARIANT& value) {
            member = value.lVal;
            if (changed) changed();
            return S_OK;
        });
}
