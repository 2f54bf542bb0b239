/*
 * Checks how a dispatch map becomes COM type information, how a type library hands such
 * descriptions out, and which codes loading a library by registration gives on failure. SampleMap
 * feeds DispatchTypeInfo::Create, the fixture holds one reference to the result for the length of
 * a test, and the library tests wrap the same kind of description in a TypeLibrary. What a call
 * hands out has to go back the matching way: attributes and descriptors through their Release
 * calls, interfaces through Release, strings through SysFreeString, mostly by way of Take.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ComCreate.h"
#include "DispatchTypeInfo.h"
#include "Registry.h"
#include "TempRegistry.h"
#include "TextConversion.h"
#include "TypeLibrary.h"

namespace {

// These identifiers differ only in the last digit of the first group (11, 12, 13), so a lookup
// that ignored that digit would confuse the types with each other or with the library.
DEFINE_COM_GUID(DIID_Sample, "{5A3F0C11-2B44-4C55-8D66-7E8899AABBCC}");
DEFINE_COM_GUID(DIID_SampleEvents, "{5A3F0C12-2B44-4C55-8D66-7E8899AABBCC}");
DEFINE_COM_GUID(LIBID_Sample, "{5A3F0C13-2B44-4C55-8D66-7E8899AABBCC}");

constexpr DISPID kCount = 1;
constexpr DISPID kTitle = 2;
constexpr DISPID kMove = 3;
constexpr DISPID kReset = 4;

// A read-only and a writable property, a method with named arguments and one without a result.
DispatchMap SampleMap()
{
    DispatchMap map;
    // One getter body serves both properties, since only the shape of the map matters here. The
    // empty setter makes Count read-only, while Title has one and so must not carry
    // VARFLAG_FREADONLY.
    auto none = [](VARIANT&) { return S_OK; };
    map.AddProperty("Count", kCount, VT_I4, none, {});
    map.AddProperty("Title", kTitle, VT_BSTR, none, [](const VARIANT&) { return S_OK; });
    map.AddMethod("Move", kMove, VT_BOOL, {{VT_I4, "dx"}, {VT_I4, "dy"}},
                  [](std::span<const VARIANT>, VARIANT&) { return S_OK; });
    map.AddMethod("Reset", kReset, VT_EMPTY, {}, [](std::span<const VARIANT>, VARIANT&) { return S_OK; });
    return map;
}

// Copies the text before freeing the BSTR. The caller's pointer dangles afterwards, so each string
// may be passed here only once.
std::string Take(BSTR text)
{
    std::string result = StringFromBstr(text);
    SysFreeString(text);
    return result;
}

class DispatchTypeInfoTest : public ::testing::Test {
protected:
    // The description outlives the map it was read from.
    void SetUp() override { m_info = DispatchTypeInfo::Create(DIID_Sample, "_DSample", SampleMap()); }
    // Gives back the reference that Create returned. A test that obtains further references to
    // m_info must release them itself.
    void TearDown() override { m_info->Release(); }

    ITypeInfo* m_info = nullptr;
};

TEST_F(DispatchTypeInfoTest, PropertiesAreVariablesAndMethodsFunctionsInMapOrder)
{
    TYPEATTR* attr = nullptr;
    ASSERT_EQ(m_info->GetTypeAttr(&attr), S_OK);
    EXPECT_EQ(attr->guid, DIID_Sample);
    EXPECT_EQ(attr->typekind, TKIND_DISPATCH);
    EXPECT_EQ(attr->cVars, 2);
    EXPECT_EQ(attr->cFuncs, 2);
    m_info->ReleaseTypeAttr(attr);

    struct VarCase {
        UINT index;
        DISPID id;
        VARTYPE type;
        WORD flags;
    };
    // Variables have an index of their own, counted from 0 in the order the properties were added:
    // Count is 0 and Title is 1.
    for (const VarCase& c : {VarCase{0, kCount, VT_I4, VARFLAG_FREADONLY}, VarCase{1, kTitle, VT_BSTR, 0}}) {
        VARDESC* var = nullptr;
        ASSERT_EQ(m_info->GetVarDesc(c.index, &var), S_OK);
        EXPECT_EQ(var->memid, c.id);
        EXPECT_EQ(var->elemdescVar.tdesc.vt, c.type);
        EXPECT_EQ(var->wVarFlags, c.flags);
        m_info->ReleaseVarDesc(var);
    }

    FUNCDESC* move = nullptr;
    // Function indices start at 0 again, so Move, the third member of the map, is function 0 and
    // Reset is function 1.
    ASSERT_EQ(m_info->GetFuncDesc(0, &move), S_OK);
    EXPECT_EQ(move->memid, kMove);
    // An ASSERT rather than an EXPECT, because the next lines read parameter 1 and would run past
    // the array if there were fewer than two.
    ASSERT_EQ(move->cParams, 2);
    EXPECT_EQ(move->lprgelemdescParam[1].tdesc.vt, VT_I4);
    EXPECT_EQ(move->lprgelemdescParam[1].paramdesc.wParamFlags, PARAMFLAG_FIN);
    EXPECT_EQ(move->elemdescFunc.tdesc.vt, VT_BOOL);
    m_info->ReleaseFuncDesc(move);
    FUNCDESC* reset = nullptr;
    ASSERT_EQ(m_info->GetFuncDesc(1, &reset), S_OK);
    EXPECT_EQ(reset->cParams, 0);
    EXPECT_EQ(reset->lprgelemdescParam, nullptr);
    // A method added with VT_EMPTY, meaning no result, is described with the return type VT_VOID.
    EXPECT_EQ(reset->elemdescFunc.tdesc.vt, VT_VOID);
    m_info->ReleaseFuncDesc(reset);
}

TEST_F(DispatchTypeInfoTest, NamesAreTheMembersThenItsArgumentsUpToTheRoomGiven)
{
    struct Case {
        DISPID id;
        UINT room;
        std::vector<std::string> names;
    };
    // Move has three names to give. Room for 8 yields all of them, room for 2 stops after "dx",
    // and room for 0 succeeds with no names at all.
    const Case cases[] = {
        {kMove, 8, {"Move", "dx", "dy"}}, {kMove, 2, {"Move", "dx"}}, {kMove, 0, {}}, {kTitle, 8, {"Title"}},
    };
    for (const Case& c : cases) {
        BSTR names[8] = {};
        // The preset 99 shows that the count is written even when there is no room; left alone, it
        // would send the loop below past the end of names.
        UINT count = 99;
        ASSERT_EQ(m_info->GetNames(c.id, names, c.room, &count), S_OK);
        std::vector<std::string> got;
        for (UINT i = 0; i < count; ++i) got.push_back(Take(names[i]));
        EXPECT_EQ(got, c.names) << c.id << " room " << c.room;
    }
}

TEST_F(DispatchTypeInfoTest, DocumentationNamesTheTypeOrAMemberAndFillsOnlyWhatIsAsked)
{
    BSTR name = nullptr;
    // Both out pointers start at a real string, so finding them null shows that the call cleared
    // them. The stale pointer is kept separately because the string remains the test's to free
    // once doc and help no longer refer to it.
    BSTR stale = SysAllocString(u"stale");
    BSTR doc = stale;
    BSTR help = stale;
    DWORD context = 7;
    ASSERT_EQ(m_info->GetDocumentation(MEMBERID_NIL, &name, &doc, &context, &help), S_OK);
    EXPECT_EQ(Take(name), "_DSample");
    EXPECT_EQ(doc, nullptr);
    EXPECT_EQ(help, nullptr);
    EXPECT_EQ(context, 0u);
    SysFreeString(stale);
    // The name variable still holds the pointer that Take freed, so the call has to overwrite it
    // without reading or freeing it.
    ASSERT_EQ(m_info->GetDocumentation(kReset, &name, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(Take(name), "Reset");
    // Every out pointer may be null at once; the call then merely confirms that the member exists.
    EXPECT_EQ(m_info->GetDocumentation(kCount, nullptr, nullptr, nullptr, nullptr), S_OK);
}

TEST_F(DispatchTypeInfoTest, AnswersOnlyItsOwnInterfaces)
{
    for (const IID& iid : {IID_IUnknown, IID_ITypeInfo}) {
        void* face = nullptr;
        ASSERT_EQ(m_info->QueryInterface(iid, &face), S_OK);
        EXPECT_EQ(face, static_cast<void*>(m_info));
        // Balances the reference that the successful QueryInterface added, leaving the fixture's
        // own for TearDown.
        m_info->Release();
    }
    // Starting from its own address makes the pointer non-null, so the null check below proves
    // that a refused query clears it.
    void* face = &face;
    EXPECT_EQ(m_info->QueryInterface(IID_IDispatch, &face), E_NOINTERFACE);
    EXPECT_EQ(face, nullptr);
}

TEST(DispatchMapShapeTest, KeepsTheMembersButNoneOfTheirBodies)
{
    // The source map is a temporary that is gone after this statement, so the shape has to hold
    // its entries itself.
    const DispatchMap shape = SampleMap().Shape();
    ASSERT_EQ(shape.Entries().size(), 4u);
    // The member was added as "Count", so this lookup also shows that names match regardless of
    // case.
    EXPECT_TRUE(shape.Find("count")->readOnly);
    EXPECT_EQ(shape.Find(kMove)->params[1].name, "dy");
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    VARIANT result;
    VariantInit(&result);
    // In the full map both members have bodies returning S_OK. Getting DISP_E_MEMBERNOTFOUND for
    // members that Find still locates shows that the bodies were dropped.
    EXPECT_EQ(shape.Invoke(kCount, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(shape.Invoke(kReset, DISPATCH_METHOD, &none, &result, nullptr, nullptr), DISP_E_MEMBERNOTFOUND);
}

TEST(TypeLibraryTest, FindsItsTypesByIndexAndIdentifier)
{
    // The test keeps no pointer to either description, so the references returned by Create pass
    // to the library along with them.
    ITypeLib* library = TypeLibrary::Create(
        {LIBID_Sample, "Sample", 2, 3},
        {DispatchTypeInfo::Create(DIID_Sample, "_DSample", SampleMap()),
         DispatchTypeInfo::Create(DIID_SampleEvents, "_DSampleEvents", DispatchMap{})});
    EXPECT_EQ(library->GetTypeInfoCount(), 2u);
    TLIBATTR* attr = nullptr;
    ASSERT_EQ(library->GetLibAttr(&attr), S_OK);
    EXPECT_EQ(attr->guid, LIBID_Sample);
    EXPECT_EQ(attr->wMajorVerNum, 2);
    EXPECT_EQ(attr->wMinorVerNum, 3);
    library->ReleaseTLibAttr(attr);

    // Index -1 asks for the library's own name; 0 and 1 are its types in the order they were
    // passed to Create.
    const std::pair<INT, const char*> names[] = {{-1, "Sample"}, {0, "_DSample"}, {1, "_DSampleEvents"}};
    for (const auto& [index, expected] : names) {
        BSTR name = nullptr;
        ASSERT_EQ(library->GetDocumentation(index, &name, nullptr, nullptr, nullptr), S_OK);
        EXPECT_EQ(Take(name), expected);
    }
    ITypeInfo* info = nullptr;
    ASSERT_EQ(library->GetTypeInfoOfGuid(DIID_SampleEvents, &info), S_OK);
    ITypeInfo* second = nullptr;
    ASSERT_EQ(library->GetTypeInfo(1, &second), S_OK);
    // Both lookups lead to the same object, yet each adds a reference, hence the two releases.
    EXPECT_EQ(info, second);
    info->Release();
    second->Release();

    // With two types, index 2 is the first one out of range. The info pointer still holds its old
    // value here, so the null check shows that it is cleared on failure.
    EXPECT_EQ(library->GetTypeInfo(2, &info), TYPE_E_ELEMENTNOTFOUND);
    EXPECT_EQ(info, nullptr);
    // The library's own identifier is not that of one of its types, so it must not be found among
    // them.
    EXPECT_EQ(library->GetTypeInfoOfGuid(LIBID_Sample, &info), TYPE_E_ELEMENTNOTFOUND);
    for (INT bad : {-2, 2}) {
        EXPECT_EQ(library->GetDocumentation(bad, nullptr, nullptr, nullptr, nullptr), TYPE_E_ELEMENTNOTFOUND);
    }
    EXPECT_EQ(library->GetTypeInfo(0, nullptr), E_POINTER);
    EXPECT_EQ(library->GetLibAttr(nullptr), E_POINTER);
    library->Release();
}

// Loading by registration: a version with no entry is not registered; a file that is not there
// or carries no library cannot be loaded.
TEST(LoadRegTypeLibTest, RefusesWhatIsNotRegisteredOrCarriesNoLibrary)
{
    TempRegistry registry;
    const std::string version = "TypeLib\\" + FormatGuid(LIBID_Sample) + "\\1.0";
    auto registerFile = [&](const std::string& file) {
        // The size of a REG_SZ value includes the terminating null, hence the added 1.
        return RegSetValue(HKEY_CLASSES_ROOT, (version + "\\0\\linux").c_str(), REG_SZ, file.c_str(),
                           static_cast<DWORD>(file.size() + 1));
    };
    ITypeLib* library = nullptr;
    EXPECT_EQ(LoadRegTypeLib(LIBID_Sample, 1, 0, 0, &library), TYPE_E_LIBNOTREGISTERED);
    ASSERT_EQ(registerFile("/nonexistent/libSample.so"), ERROR_SUCCESS);
    // Only language 0 is registered. Asking for 0x409 gets as far as the missing file instead of
    // reporting an unregistered library, so the lookup falls back to the neutral entry.
    EXPECT_EQ(LoadRegTypeLib(LIBID_Sample, 1, 0, 0x409, &library), TYPE_E_CANTLOADLIBRARY);
    EXPECT_EQ(LoadRegTypeLib(LIBID_Sample, 1, 1, 0, &library), TYPE_E_LIBNOTREGISTERED);
    ASSERT_EQ(registerFile(COM_TEST_SERVER_PATH), ERROR_SUCCESS);
    EXPECT_EQ(LoadRegTypeLib(LIBID_Sample, 1, 0, 0, &library), TYPE_E_CANTLOADLIBRARY);
    EXPECT_EQ(library, nullptr);
    EXPECT_EQ(LoadRegTypeLib(LIBID_Sample, 1, 0, 0, nullptr), E_INVALIDARG);
    EXPECT_EQ(LoadTypeLib(nullptr, &library), E_INVALIDARG);
    CoFreeUnusedLibraries();
}

}  // namespace
