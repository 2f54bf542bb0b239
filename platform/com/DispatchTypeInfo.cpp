/*
 * Describes a dispatch interface from a private copy of its map's shape. The constructor sorts the
 * copied entries into methods and properties, and the index-based calls read those two lists,
 * while calls by identifier or name search the whole shape. Descriptions are allocated here with
 * new and must come back through the matching Release method. Bodies that may allocate run inside
 * ComGuard, so running out of memory reaches the host as a result code.
 */
#include "DispatchTypeInfo.h"

#include <memory>
#include <utility>

#include "ComGuard.h"
#include "TextConversion.h"

namespace {

// The type of a member's result as type information writes it: no result is VT_VOID.
ELEMDESC ResultDesc(VARTYPE type) { return ELEMDESC{{type == VT_EMPTY ? VT_VOID : type}, {0}}; }

// Frees the names already handed out when a later one cannot be made.
void FreeNames(BSTR* names, UINT count)
{
    for (UINT i = 0; i < count; ++i) {
        SysFreeString(names[i]);
        // A caller that frees the whole array after a failure then meets null instead of a freed
        // string.
        names[i] = nullptr;
    }
}

}  // namespace

HRESULT FillDocumentation(const std::string& text, BSTR* name, BSTR* docString, DWORD* helpContext, BSTR* helpFile)
{
    if (name != nullptr) {
        *name = BstrFromString(text.c_str());
        // The name is made first, so on this failure the other out-parameters have not been
        // touched.
        if (*name == nullptr) return E_OUTOFMEMORY;
    }
    if (docString != nullptr) *docString = nullptr;
    if (helpContext != nullptr) *helpContext = 0;
    if (helpFile != nullptr) *helpFile = nullptr;
    return S_OK;
}

ITypeInfo* DispatchTypeInfo::Create(REFIID iid, std::string name, const DispatchMap& map)
{
    return new DispatchTypeInfo(iid, std::move(name), map);
}

DispatchTypeInfo::DispatchTypeInfo(REFIID iid, std::string name, const DispatchMap& map)
    : m_iid(iid), m_name(std::move(name)), m_shape(map.Shape())
{
    // The pointers lead into m_shape's own entries, not into the caller's map. They stay valid
    // because m_shape is not changed after construction and the object cannot be copied.
    for (const DispatchMap::Entry& e : m_shape.Entries()) (e.property ? m_properties : m_methods).push_back(&e);
}

HRESULT DispatchTypeInfo::GetTypeAttr(TYPEATTR** attr)
{
    if (attr == nullptr) return E_POINTER;
    // The two sizes tell a host how far it may count: GetFuncDesc accepts indexes below the first,
    // GetVarDesc below the second.
    return ComGuard([&] {
        *attr = new TYPEATTR{m_iid,
                             0,
                             TKIND_DISPATCH,
                             static_cast<WORD>(m_methods.size()),
                             static_cast<WORD>(m_properties.size()),
                             0,
                             0,
                             0,
                             0};
        return S_OK;
    });
}

HRESULT DispatchTypeInfo::GetFuncDesc(UINT index, FUNCDESC** desc)
{
    if (desc == nullptr) return E_POINTER;
    *desc = nullptr;
    // The index counts methods only. In a map holding property A, method B and method C, index 1
    // is C.
    if (index >= m_methods.size()) return TYPE_E_ELEMENTNOTFOUND;
    return ComGuard([&] {
        const DispatchMap::Entry& method = *m_methods[index];
        const auto count = static_cast<SHORT>(method.params.size());
        // Owns the array until the FUNCDESC exists, so it is freed if the second allocation
        // throws. A method without parameters gets a null pointer.
        std::unique_ptr<ELEMDESC[]> params(count > 0 ? new ELEMDESC[method.params.size()] : nullptr);
        for (SHORT i = 0; i < count; ++i) params[i] = ELEMDESC{{method.params[i].type}, {PARAMFLAG_FIN}};
        *desc = new FUNCDESC{method.id, params.get(), FUNC_DISPATCH, INVOKE_FUNC, count, 0, ResultDesc(method.type), 0};
        // From here the FUNCDESC owns the array, and ReleaseFuncDesc frees both.
        params.release();
        return S_OK;
    });
}

HRESULT DispatchTypeInfo::GetVarDesc(UINT index, VARDESC** desc)
{
    if (desc == nullptr) return E_POINTER;
    *desc = nullptr;
    if (index >= m_properties.size()) return TYPE_E_ELEMENTNOTFOUND;
    return ComGuard([&] {
        const DispatchMap::Entry& property = *m_properties[index];
        const WORD flags = property.readOnly ? VARFLAG_FREADONLY : 0;
        *desc = new VARDESC{property.id, ELEMDESC{{property.type}, {0}}, flags, VAR_DISPATCH};
        return S_OK;
    });
}

HRESULT DispatchTypeInfo::GetNames(MEMBERID id, BSTR* names, UINT maxNames, UINT* count)
{
    if (names == nullptr || count == nullptr) return E_POINTER;
    *count = 0;
    const DispatchMap::Entry* member = m_shape.Find(id);
    if (member == nullptr) return TYPE_E_ELEMENTNOTFOUND;
    return ComGuard([&] {
        std::vector<const std::string*> texts{&member->name};
        // The member's name comes first, then its parameters in order. For a method with three
        // parameters and maxNames 2, the host gets the method's name and the first parameter's,
        // and count is 2.
        for (const DispatchMap::Param& p : member->params) texts.push_back(&p.name);
        UINT filled = 0;
        for (; filled < texts.size() && filled < maxNames; ++filled) {
            names[filled] = BstrFromString(texts[filled]->c_str());
            if (names[filled] == nullptr) {
                // Frees slots 0 to filled - 1. *count is still 0, so the host sees no names.
                FreeNames(names, filled);
                return E_OUTOFMEMORY;
            }
        }
        *count = filled;
        return S_OK;
    });
}

HRESULT DispatchTypeInfo::GetIDsOfNames(LPOLESTR* names, UINT count, MEMBERID* ids)
{
    return ComGuard([&] { return m_shape.GetIDsOfNames(names, count, ids); });
}

HRESULT DispatchTypeInfo::GetDocumentation(MEMBERID id, BSTR* name, BSTR* docString, DWORD* helpContext, BSTR* helpFile)
{
    // MEMBERID_NIL asks about the interface itself, which is answered with m_name.
    const DispatchMap::Entry* member = id == MEMBERID_NIL ? nullptr : m_shape.Find(id);
    if (id != MEMBERID_NIL && member == nullptr) return TYPE_E_ELEMENTNOTFOUND;
    const std::string& text = member != nullptr ? member->name : m_name;
    return ComGuard([&] { return FillDocumentation(text, name, docString, helpContext, helpFile); });
}

void DispatchTypeInfo::ReleaseTypeAttr(TYPEATTR* attr) { delete attr; }

void DispatchTypeInfo::ReleaseFuncDesc(FUNCDESC* desc)
{
    if (desc == nullptr) return;
    // The array goes first because its address is held in desc. For a method without parameters it
    // is null, which delete[] accepts.
    delete[] desc->lprgelemdescParam;
    delete desc;
}

void DispatchTypeInfo::ReleaseVarDesc(VARDESC* desc) { delete desc; }
