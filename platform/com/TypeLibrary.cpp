/*
 * Serves a list of type descriptions by index or by GUID, along with the library's own name and
 * attributes. The list is filled by the constructor and not changed afterwards; the library keeps
 * one reference to each description until its destructor, and each description it hands out
 * carries a further one for the caller. A lookup by GUID asks the descriptions in turn and then
 * goes through the lookup by index.
 */
#include "TypeLibrary.h"

#include <utility>

#include "ComGuard.h"
#include "DispatchTypeInfo.h"

namespace {

// The library itself rather than one of its types (GetDocumentation).
constexpr INT kLibraryItself = -1;

GUID GuidOf(ITypeInfo* info)
{
    TYPEATTR* attr = nullptr;
    if (FAILED(info->GetTypeAttr(&attr))) return GUID{};
    // Copied before the attributes go back, since attr may not be read after ReleaseTypeAttr.
    const GUID guid = attr->guid;
    info->ReleaseTypeAttr(attr);
    return guid;
}

}  // namespace

ITypeLib* TypeLibrary::Create(Identity identity, std::vector<ITypeInfo*> infos)
{
    return new TypeLibrary(std::move(identity), std::move(infos));
}

// No AddRef here: the references come with the vector, and the destructor gives them up.
TypeLibrary::TypeLibrary(Identity identity, std::vector<ITypeInfo*> infos)
    : m_identity(std::move(identity)), m_infos(std::move(infos))
{
}

TypeLibrary::~TypeLibrary()
{
    for (ITypeInfo* info : m_infos) info->Release();
}

UINT TypeLibrary::GetTypeInfoCount() { return static_cast<UINT>(m_infos.size()); }

HRESULT TypeLibrary::GetTypeInfo(UINT index, ITypeInfo** info)
{
    if (info == nullptr) return E_POINTER;
    *info = nullptr;
    if (index >= m_infos.size()) return TYPE_E_ELEMENTNOTFOUND;
    *info = m_infos[index];
    (*info)->AddRef();
    return S_OK;
}

HRESULT TypeLibrary::GetTypeInfoOfGuid(REFGUID guid, ITypeInfo** info)
{
    if (info == nullptr) return E_POINTER;
    *info = nullptr;
    for (UINT i = 0; i < m_infos.size(); ++i) {
        // GetTypeInfo adds the caller's reference, so that this is done in one place. The first
        // description with the GUID wins.
        if (GuidOf(m_infos[i]) == guid) return GetTypeInfo(i, info);
    }
    return TYPE_E_ELEMENTNOTFOUND;
}

HRESULT TypeLibrary::GetLibAttr(TLIBATTR** attr)
{
    if (attr == nullptr) return E_POINTER;
    return ComGuard([&] {
        *attr = new TLIBATTR{m_identity.libid, 0, SYS_WIN64, m_identity.verMajor, m_identity.verMinor, 0};
        return S_OK;
    });
}

HRESULT TypeLibrary::GetDocumentation(INT index, BSTR* name, BSTR* docString, DWORD* helpContext, BSTR* helpFile)
{
    if (index == kLibraryItself) {
        return ComGuard([&] { return FillDocumentation(m_identity.name, name, docString, helpContext, helpFile); });
    }
    // -1 was answered above; other negative values are refused before the cast to unsigned.
    if (index < 0 || static_cast<UINT>(index) >= m_infos.size()) return TYPE_E_ELEMENTNOTFOUND;
    return m_infos[static_cast<UINT>(index)]->GetDocumentation(MEMBERID_NIL, name, docString, helpContext, helpFile);
}

// Pairs with the new in GetLibAttr; the two must change together.
void TypeLibrary::ReleaseTLibAttr(TLIBATTR* attr) { delete attr; }
