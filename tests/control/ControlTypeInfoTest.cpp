// A scripting host's view of each build: the control's type information walked member by member
// and set against the dispatch identifiers a host compiles in (ControlIds.h) and against what
// the control itself serves, and the registered type library loaded through the platform.
#include <gtest/gtest.h>

#include <unistd.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "ComCreate.h"
#include "ControlBuilds.h"
#include "ControlIds.h"
#include "DispatchCalls.h"
#include "Registry.h"
#include "TempRegistry.h"
#include "TextConversion.h"
#include "TypeInfo.h"

namespace {

// A member as a host lists it from type information.
struct ListedMember {
    DISPID id;
    bool property;
    VARTYPE type;  // the property's, or the method's result
    std::vector<VARTYPE> params;
    std::vector<std::string> names;  // the member's, then its arguments'
    bool readOnly;
    friend bool operator==(const ListedMember&, const ListedMember&) = default;
};
using Listing = std::map<std::string, ListedMember>;

void PrintTo(const ListedMember& m, std::ostream* os)
{
    *os << "{id " << m.id << (m.property ? ", property" : ", method") << ", vt " << m.type << ", " << m.params.size()
        << " args, " << m.names.size() << " names" << (m.readOnly ? ", read-only" : "") << "}";
}

GUID Guid(const char* text) { return ParseGuid(text).value_or(GUID{}); }

std::string Take(BSTR text)
{
    std::string result = StringFromBstr(text);
    SysFreeString(text);
    return result;
}

std::vector<std::string> NamesOf(ITypeInfo* info, MEMBERID id)
{
    BSTR names[8] = {};
    UINT count = 0;
    EXPECT_EQ(info->GetNames(id, names, 8, &count), S_OK);
    std::vector<std::string> result;
    for (UINT i = 0; i < count; ++i) result.push_back(Take(names[i]));
    return result;
}

std::string TypeName(ITypeInfo* info)
{
    BSTR name = nullptr;
    EXPECT_EQ(info->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr), S_OK);
    return Take(name);
}

// What a host reads: every property (a variable) and every method (a function).
Listing Walk(ITypeInfo* info)
{
    TYPEATTR* attr = nullptr;
    EXPECT_EQ(info->GetTypeAttr(&attr), S_OK);
    if (attr == nullptr) return {};
    Listing listing;
    auto add = [&](const ListedMember& m) {
        EXPECT_TRUE(listing.emplace(m.names.empty() ? std::string() : m.names[0], m).second) << m.id;
    };
    for (UINT i = 0; i < attr->cVars; ++i) {
        VARDESC* var = nullptr;
        EXPECT_EQ(info->GetVarDesc(i, &var), S_OK);
        if (var == nullptr) continue;
        EXPECT_EQ(var->varkind, VAR_DISPATCH);
        add({var->memid, true, var->elemdescVar.tdesc.vt, {}, NamesOf(info, var->memid),
             (var->wVarFlags & VARFLAG_FREADONLY) != 0});
        info->ReleaseVarDesc(var);
    }
    for (UINT i = 0; i < attr->cFuncs; ++i) {
        FUNCDESC* func = nullptr;
        EXPECT_EQ(info->GetFuncDesc(i, &func), S_OK);
        if (func == nullptr) continue;
        EXPECT_EQ(func->funckind, FUNC_DISPATCH);
        EXPECT_EQ(func->invkind, INVOKE_FUNC);
        std::vector<VARTYPE> params;
        for (SHORT p = 0; p < func->cParams; ++p) params.push_back(func->lprgelemdescParam[p].tdesc.vt);
        add({func->memid, false, func->elemdescFunc.tdesc.vt, params, NamesOf(info, func->memid), false});
        info->ReleaseFuncDesc(func);
    }
    info->ReleaseTypeAttr(attr);
    return listing;
}

// The dispatch interface of a build, pinned by the identifiers hosts compile against (ControlIds.h).
Listing Documented(const Build& build)
{
    Listing documented{
        {"ModelPath", {DISPID_MODELPATH, true, VT_BSTR, {}, {"ModelPath"}, false}},
        {"ShowGlobalAxes", {DISPID_SHOWGLOBALAXES, true, VT_BOOL, {}, {"ShowGlobalAxes"}, false}},
        {"ShowLocalAxes", {DISPID_SHOWLOCALAXES, true, VT_BOOL, {}, {"ShowLocalAxes"}, false}},
        {"ZNBackColor", {DISPID_ZNBACKCOLOR, true, VT_I4, {}, {"ZNBackColor"}, false}},
        {"RenderSolid", {DISPID_RENDERSOLID, true, VT_BOOL, {}, {"RenderSolid"}, false}},
        {"GetModel", {DISPID_GETMODEL, false, VT_UNKNOWN, {}, {"GetModel"}, false}},
        {"Save", {DISPID_SAVE, false, VT_BOOL, {}, {"Save"}, false}},
        {"SaveAs", {DISPID_SAVEAS, false, VT_BOOL, {VT_BSTR}, {"SaveAs", "strFilePath"}, false}},
        {"UpdateSurface", {DISPID_UPDATESURFACE, false, VT_BOOL, {}, {"UpdateSurface"}, false}},
        {"GetView", {DISPID_GETVIEW, false, VT_UNKNOWN, {}, {"GetView"}, false}},
    };
    if (build.aboutBox) {
        documented.emplace("AboutBox", ListedMember{DISPID_ABOUTBOX, false, VT_VOID, {}, {"AboutBox"}, false});
    }
    return documented;
}

// The identifiers an object and a description give for the same names, with their results.
struct IdsAnswer {
    HRESULT hr;
    std::vector<DISPID> ids;
    friend bool operator==(const IdsAnswer&, const IdsAnswer&) = default;
};

template <class AskIds>
IdsAnswer AskNames(const std::vector<std::string>& names, AskIds ask)
{
    std::vector<std::u16string> wide;
    for (const std::string& n : names) wide.push_back(Utf16FromUtf8(n));
    std::vector<LPOLESTR> pointers;
    for (std::u16string& w : wide) pointers.push_back(w.data());
    IdsAnswer answer{S_OK, std::vector<DISPID>(names.size(), 0)};
    answer.hr = ask(pointers.data(), static_cast<UINT>(names.size()), answer.ids.data());
    return answer;
}

class ControlTypeInfoTest : public ::testing::TestWithParam<Build> {
protected:
    void SetUp() override
    {
        ASSERT_NE(m_module.Handle(), nullptr) << ::dlerror();
        ASSERT_EQ(m_module.Register(), S_OK);
        m_control = CreateByProgId(GetParam().progId);
        ASSERT_NE(m_control, nullptr);
        UINT count = 0;
        ASSERT_EQ(m_control->GetTypeInfoCount(&count), S_OK);
        ASSERT_EQ(count, 1u);
        ASSERT_EQ(m_control->GetTypeInfo(0, 0, &m_info), S_OK);
        ASSERT_NE(m_info, nullptr);
    }
    void TearDown() override
    {
        if (m_info != nullptr) m_info->Release();
        if (m_control != nullptr) m_control->Release();
        CoFreeUnusedLibraries();
    }

    TempRegistry m_registry;
    LoadedModule m_module{GetParam()};
    IDispatch* m_control = nullptr;
    ITypeInfo* m_info = nullptr;
};

TEST_P(ControlTypeInfoTest, ListsEveryMemberWithItsIdentifierAndTypes)
{
    EXPECT_EQ(Walk(m_info), Documented(GetParam()));
    TYPEATTR* attr = nullptr;
    ASSERT_EQ(m_info->GetTypeAttr(&attr), S_OK);
    EXPECT_EQ(attr->guid, Guid(GetParam().dispatchIid));
    EXPECT_EQ(attr->typekind, TKIND_DISPATCH);
    m_info->ReleaseTypeAttr(attr);
    EXPECT_EQ(TypeName(m_info), GetParam().dispatchName);
}

// Each listed member is what the control serves under that name and identifier: a property
// reads back a value of its listed type, a method refuses one argument more than it lists, and
// the methods without side effects answer a result of the listed type.
TEST_P(ControlTypeInfoTest, EveryListedMemberIsServedAsListed)
{
    for (const auto& [name, member] : Walk(m_info)) {
        SCOPED_TRACE(name);
        const IdsAnswer asked = AskNames({name}, [&](LPOLESTR* names, UINT count, DISPID* ids) {
            return m_control->GetIDsOfNames(IID_NULL, names, count, 0, ids);
        });
        EXPECT_EQ(asked, (IdsAnswer{S_OK, {member.id}}));
        if (member.property) {
            VARIANT value = DispatchGet(m_control, member.id);
            EXPECT_EQ(value.vt, member.type);
            VariantClear(&value);
            continue;
        }
        std::vector<VARIANT> args(member.params.size() + 1, MakeVariantLong(0));
        DISPPARAMS tooMany{args.data(), nullptr, static_cast<UINT>(args.size()), 0};
        EXPECT_EQ(m_control->Invoke(member.id, IID_NULL, 0, DISPATCH_METHOD, &tooMany, nullptr, nullptr, nullptr),
                  DISP_E_BADPARAMCOUNT);
        if (member.type == VT_UNKNOWN) {
            VARIANT result = DispatchCall(m_control, member.id);
            EXPECT_EQ(result.vt, VT_UNKNOWN);
            VariantClear(&result);
        }
    }
}

// Both routes to the identifiers, the control's and its description's, give the identifiers of
// ControlIds.h for the members' names in any case. An argument's name, though the description
// lists it (GetNames), is not answered: the control takes no named arguments (Invoke refuses them
// with DISP_E_NONAMEDARGS), so every name after the first gets DISPID_UNKNOWN and the call
// DISP_E_UNKNOWNNAME, as does a name that is no member.
TEST_P(ControlTypeInfoTest, GetIDsOfNamesOfTheControlAgreesWithItsTypeInformation)
{
    struct Case {
        std::vector<std::string> names;
        IdsAnswer expected;
    };
    const IdsAnswer aboutBox = GetParam().aboutBox ? IdsAnswer{S_OK, {DISPID_ABOUTBOX}}
                                                   : IdsAnswer{DISP_E_UNKNOWNNAME, {DISPID_UNKNOWN}};
    std::vector<Case> cases = {
        {{"renderSOLID"}, {S_OK, {DISPID_RENDERSOLID}}},
        {{"MODELPATH"}, {S_OK, {DISPID_MODELPATH}}},
        {{"SaveAs", "strFilePath"}, {DISP_E_UNKNOWNNAME, {DISPID_SAVEAS, DISPID_UNKNOWN}}},
        {{"saveas", "STRFILEPATH"}, {DISP_E_UNKNOWNNAME, {DISPID_SAVEAS, DISPID_UNKNOWN}}},
        {{"strFilePath"}, {DISP_E_UNKNOWNNAME, {DISPID_UNKNOWN}}},
        {{"GetView", "NoArgument"}, {DISP_E_UNKNOWNNAME, {DISPID_GETVIEW, DISPID_UNKNOWN}}},
        {{"AboutBox"}, aboutBox},
        {{"NoSuchMember"}, {DISP_E_UNKNOWNNAME, {DISPID_UNKNOWN}}},
        {{"NoSuchMember", "ModelPath"}, {DISP_E_UNKNOWNNAME, {DISPID_UNKNOWN, DISPID_UNKNOWN}}},
    };
    for (const auto& [name, member] : Documented(GetParam())) cases.push_back({{name}, {S_OK, {member.id}}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names[0] + (c.names.size() > 1 ? ", " + c.names[1] : std::string()));
        const IdsAnswer control = AskNames(c.names, [&](LPOLESTR* n, UINT count, DISPID* ids) {
            return m_control->GetIDsOfNames(IID_NULL, n, count, 0, ids);
        });
        const IdsAnswer described =
            AskNames(c.names, [&](LPOLESTR* n, UINT count, DISPID* ids) { return m_info->GetIDsOfNames(n, count, ids); });
        EXPECT_EQ(control, c.expected);
        EXPECT_EQ(described, c.expected);
    }
    // The argument's name is published all the same, and a named argument is refused at the call.
    EXPECT_EQ(NamesOf(m_info, DISPID_SAVEAS), (std::vector<std::string>{"SaveAs", "strFilePath"}));
    VARIANT path = MakeVariantString("model.glm");
    DISPID named = 0;
    DISPPARAMS byName{&path, &named, 1, 1};
    EXPECT_EQ(m_control->Invoke(DISPID_SAVEAS, IID_NULL, 0, DISPATCH_METHOD, &byName, nullptr, nullptr, nullptr),
              DISP_E_NONAMEDARGS);
    VariantClear(&path);

    DISPID id = 0;
    EXPECT_EQ(m_info->GetIDsOfNames(nullptr, 1, &id), E_INVALIDARG);
    EXPECT_EQ(m_control->GetIDsOfNames(IID_NULL, nullptr, 1, 0, &id), E_INVALIDARG);
}

TEST_P(ControlTypeInfoTest, BadIndexesAndNullPointersAreRefused)
{
    ITypeInfo* other = m_info;
    EXPECT_EQ(m_control->GetTypeInfo(1, 0, &other), DISP_E_BADINDEX);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(m_control->GetTypeInfo(0, 0, nullptr), E_POINTER);
    EXPECT_EQ(m_control->GetTypeInfoCount(nullptr), E_POINTER);

    TYPEATTR* attr = nullptr;
    ASSERT_EQ(m_info->GetTypeAttr(&attr), S_OK);
    const UINT funcs = attr->cFuncs;
    const UINT vars = attr->cVars;
    m_info->ReleaseTypeAttr(attr);
    FUNCDESC* func = nullptr;
    VARDESC* var = nullptr;
    BSTR names[2] = {};
    UINT count = 7;
    EXPECT_EQ(m_info->GetFuncDesc(funcs, &func), TYPE_E_ELEMENTNOTFOUND);
    EXPECT_EQ(func, nullptr);
    EXPECT_EQ(m_info->GetVarDesc(vars, &var), TYPE_E_ELEMENTNOTFOUND);
    EXPECT_EQ(var, nullptr);
    EXPECT_EQ(m_info->GetNames(DISPID_UNKNOWN - 1000, names, 2, &count), TYPE_E_ELEMENTNOTFOUND);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(m_info->GetDocumentation(DISPID_UNKNOWN - 1000, names, nullptr, nullptr, nullptr),
              TYPE_E_ELEMENTNOTFOUND);

    EXPECT_EQ(m_info->GetTypeAttr(nullptr), E_POINTER);
    EXPECT_EQ(m_info->GetFuncDesc(0, nullptr), E_POINTER);
    EXPECT_EQ(m_info->GetVarDesc(0, nullptr), E_POINTER);
    EXPECT_EQ(m_info->GetNames(DISPID_MODELPATH, nullptr, 2, &count), E_POINTER);
    EXPECT_EQ(m_info->GetNames(DISPID_MODELPATH, names, 2, nullptr), E_POINTER);
    EXPECT_EQ(m_info->QueryInterface(IID_ITypeInfo, nullptr), E_POINTER);
}

// The registration names the module as the library's file; the library loads from it and
// describes the same dispatch interface the control does, with the build's (empty) events.
TEST_P(ControlTypeInfoTest, RegisteredLibraryLoadsAndDescribesTheBuild)
{
    const Build& b = GetParam();
    ITypeLib* library = nullptr;
    ASSERT_EQ(LoadRegTypeLib(Guid(b.libid), 1, 0, 0x409, &library), S_OK);
    ASSERT_NE(library, nullptr);
    TLIBATTR* attr = nullptr;
    ASSERT_EQ(library->GetLibAttr(&attr), S_OK);
    EXPECT_EQ(attr->guid, Guid(b.libid));
    EXPECT_EQ(attr->wMajorVerNum, 1);
    EXPECT_EQ(attr->wMinorVerNum, 0);
    library->ReleaseTLibAttr(attr);
    BSTR name = nullptr;
    ASSERT_EQ(library->GetDocumentation(-1, &name, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(Take(name), b.name);
    EXPECT_EQ(library->GetTypeInfoCount(), 2u);

    ITypeInfo* dispatch = nullptr;
    ASSERT_EQ(library->GetTypeInfoOfGuid(Guid(b.dispatchIid), &dispatch), S_OK);
    EXPECT_EQ(TypeName(dispatch), b.dispatchName);
    EXPECT_EQ(Walk(dispatch), Walk(m_info));
    dispatch->Release();
    ITypeInfo* events = nullptr;
    ASSERT_EQ(library->GetTypeInfoOfGuid(Guid(b.eventsIid), &events), S_OK);
    EXPECT_EQ(TypeName(events), b.eventsName);
    EXPECT_TRUE(Walk(events).empty());
    events->Release();
    ITypeInfo* none = nullptr;
    EXPECT_EQ(library->GetTypeInfoOfGuid(Guid(b.clsid), &none), TYPE_E_ELEMENTNOTFOUND);
    EXPECT_EQ(library->GetTypeInfo(2, &none), TYPE_E_ELEMENTNOTFOUND);

    // The library holds its module like any object of it.
    m_info->Release();
    m_info = nullptr;
    m_control->Release();
    m_control = nullptr;
    EXPECT_EQ(m_module.CanUnloadNow(), S_FALSE);
    library->Release();
    EXPECT_EQ(m_module.CanUnloadNow(), S_OK);

    EXPECT_EQ(LoadRegTypeLib(Guid(b.libid), 2, 0, 0, &library), TYPE_E_LIBNOTREGISTERED);
    ASSERT_EQ(m_module.Unregister(), S_OK);
    EXPECT_EQ(LoadRegTypeLib(Guid(b.libid), 1, 0, 0, &library), TYPE_E_LIBNOTREGISTERED);
    EXPECT_EQ(library, nullptr);
}

// A library registered under a file name that is not UTF-8 (a link to the module named with the
// Latin-1 byte 0xE9) loads from the file the registry names.
TEST_P(ControlTypeInfoTest, ARegisteredLibraryWhoseFileNameIsNotUtf8Loads)
{
    const Build& b = GetParam();
    const std::string link = m_registry.Folder() + "/caf\xE9.so";
    ASSERT_EQ(::symlink(b.path, link.c_str()), 0);
    const std::string key = std::string("TypeLib\\") + b.libid + "\\1.0\\0\\linux";
    ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, key.c_str(), REG_SZ, link.c_str(), static_cast<DWORD>(link.size() + 1)),
              ERROR_SUCCESS);
    ITypeLib* library = nullptr;
    ASSERT_EQ(LoadRegTypeLib(Guid(b.libid), 1, 0, 0, &library), S_OK);
    library->Release();
}

INSTANTIATE_TEST_SUITE_P(Builds, ControlTypeInfoTest, ::testing::Values(kBuildA, kBuildB),
                         [](const ::testing::TestParamInfo<Build>& info) { return std::string(info.param.name); });

// The identifiers a host compiles in (ControlIds.h) are the ones each build registers under.
TEST(ControlIdsTest, NameEachBuildAsItRegisters)
{
    struct Case {
        const Build& build;
        GUID clsid;
        GUID libid;
        GUID dispatch;
        GUID events;
        const char* progId;
    };
    const Case cases[] = {
        {kBuildA, CLSID_BrenvixNetCtrl, LIBID_BrenvixNetLib, DIID_DBrenvixNet, DIID_DBrenvixNetEvents, kBrenvixNetProgId},
        {kBuildB, CLSID_BrenvixCtrl, LIBID_BrenvixLib, DIID_DBrenvix, DIID_DBrenvixEvents, kBrenvixProgId},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.clsid, Guid(c.build.clsid)) << c.build.name;
        EXPECT_EQ(c.libid, Guid(c.build.libid)) << c.build.name;
        EXPECT_EQ(c.dispatch, Guid(c.build.dispatchIid)) << c.build.name;
        EXPECT_EQ(c.events, Guid(c.build.eventsIid)) << c.build.name;
        EXPECT_STREQ(c.progId, c.build.progId) << c.build.name;
    }
    EXPECT_EQ(kTypeLibVersionMajor, 1u);
    EXPECT_EQ(kTypeLibVersionMinor, 0u);
}

}  // namespace
