#pragma once
// The type information of a dispatch interface, read from the dispatch map that serves it: the
// map's properties are the interface's variables and its methods the interface's functions, each
// in map order. It keeps the map's shape without the members' bodies, so it may outlive the
// object it describes; it holds its module while it lives. Its GetIDsOfNames is the map's, so a
// host that asks the description and one that asks the object get the same answer; as Invoke
// takes no named arguments, that answer leaves out the arguments' names which GetNames lists
// (DISPID_UNKNOWN for every name after the member's, and DISP_E_UNKNOWNNAME).
#include <string>
#include <vector>

#include "ComModule.h"
#include "CountedUnknown.h"
#include "DispatchMap.h"
#include "TypeInfo.h"

class DispatchTypeInfo final : public CountedUnknown<DispatchTypeInfo, ITypeInfo, IID_ITypeInfo> {
public:
    // A new description with one reference, the caller's.
    static ITypeInfo* Create(REFIID iid, std::string name, const DispatchMap& map);

    DispatchTypeInfo(const DispatchTypeInfo&) = delete;
    DispatchTypeInfo& operator=(const DispatchTypeInfo&) = delete;

    HRESULT GetTypeAttr(TYPEATTR** attr) override;
    HRESULT GetFuncDesc(UINT index, FUNCDESC** desc) override;
    HRESULT GetVarDesc(UINT index, VARDESC** desc) override;
    HRESULT GetNames(MEMBERID id, BSTR* names, UINT maxNames, UINT* count) override;
    HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, MEMBERID* ids) override;
    HRESULT GetDocumentation(MEMBERID id, BSTR* name, BSTR* docString, DWORD* helpContext, BSTR* helpFile) override;
    void ReleaseTypeAttr(TYPEATTR* attr) override;
    void ReleaseFuncDesc(FUNCDESC* desc) override;
    void ReleaseVarDesc(VARDESC* desc) override;

private:
    friend class CountedUnknown<DispatchTypeInfo, ITypeInfo, IID_ITypeInfo>;
    DispatchTypeInfo(REFIID iid, std::string name, const DispatchMap& map);
    ~DispatchTypeInfo() = default;

    ComModuleLockScope m_moduleLock;
    IID m_iid;
    std::string m_name;
    DispatchMap m_shape;
    std::vector<const DispatchMap::Entry*> m_methods;
    std::vector<const DispatchMap::Entry*> m_properties;
};

// A type's or member's name and its empty documentation, as GetDocumentation hands them out:
// only the out-pointers given are filled.
HRESULT FillDocumentation(const std::string& text, BSTR* name, BSTR* docString, DWORD* helpContext, BSTR* helpFile);
