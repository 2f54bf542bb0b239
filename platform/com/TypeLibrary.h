#pragma once
// A type library made in memory: its identity and the descriptions of its interfaces, whose
// references it holds. What a server's type-library export hands out. It holds its module while
// it lives.
#include <string>
#include <vector>

#include "ComModule.h"
#include "CountedUnknown.h"
#include "TypeInfo.h"

class TypeLibrary final : public CountedUnknown<TypeLibrary, ITypeLib, IID_ITypeLib> {
public:
    struct Identity {
        GUID libid{};
        std::string name;  // the library's word, e.g. "BrenvixNet"
        WORD verMajor = 1;
        WORD verMinor = 0;
    };

    // A new library with one reference, the caller's. It takes over one reference of each
    // description.
    static ITypeLib* Create(Identity identity, std::vector<ITypeInfo*> infos);

    TypeLibrary(const TypeLibrary&) = delete;
    TypeLibrary& operator=(const TypeLibrary&) = delete;

    UINT GetTypeInfoCount() override;
    HRESULT GetTypeInfo(UINT index, ITypeInfo** info) override;
    HRESULT GetTypeInfoOfGuid(REFGUID guid, ITypeInfo** info) override;
    HRESULT GetLibAttr(TLIBATTR** attr) override;
    HRESULT GetDocumentation(INT index, BSTR* name, BSTR* docString, DWORD* helpContext, BSTR* helpFile) override;
    void ReleaseTLibAttr(TLIBATTR* attr) override;

private:
    friend class CountedUnknown<TypeLibrary, ITypeLib, IID_ITypeLib>;
    TypeLibrary(Identity identity, std::vector<ITypeInfo*> infos);
    ~TypeLibrary();

    ComModuleLockScope m_moduleLock;
    Identity m_identity;
    std::vector<ITypeInfo*> m_infos;
};
