/*
 * Loads each build and drives it as a host does: the module registers itself into a temporary
 * registry, controls are created through the COM calls, and the tests check the registry keys, the
 * property values and whether the module may unload. ControlModuleTest runs every test once per
 * build, while SharedPagesTest loads both builds at once because they register the same two
 * property pages. Creation reads the registry, so Register comes first wherever a test creates an
 * object through COM.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "AllocationFailure.h"
#include "ClassesRootReads.h"
#include "ComCreate.h"
#include "ControlBuilds.h"
#include "DispatchCalls.h"
#include "IClassFactory.h"
#include "IDispatch.h"
#include "Guid.h"
#include "PropertyBag.h"
#include "RegisterCommand.h"
#include "RegistryHive.h"
#include "Registry.h"
#include "TempRegistry.h"
#include "TextConversion.h"

namespace {

// Both builds register these two page classes under the same keys, so whichever registers later
// takes them over.
constexpr const char* kPageGeneral = "CLSID\\{A6BA1ACE-E431-4400-9562-F6563E8B8071}";
constexpr const char* kPageRender = "CLSID\\{7ADF34BD-8B02-41D8-A52C-7EBA3A0E7FE1}";

// The module registers its resolved path, so expected values are resolved the same way. If
// realpath fails the path comes back unchanged. The buffer holds 4096 bytes because realpath may
// write up to PATH_MAX.
std::string RealPath(const char* path)
{
    char resolved[4096];
    return ::realpath(path, resolved) != nullptr ? resolved : path;
}

class ControlModuleTest : public ::testing::TestWithParam<Build> {
protected:
    // A fatal failure here keeps the test body from running, so no export is looked up through a
    // null handle.
    void SetUp() override { ASSERT_NE(m_module.Handle(), nullptr) << ::dlerror(); }
    // Runs while the registry and the module are still there, since the fixture's members are
    // destroyed only after TearDown.
    void TearDown() override { CoFreeUnusedLibraries(); }

    IDispatch* CreateByProgId() { return ::CreateByProgId(GetParam().progId); }

    // The result code is dropped and only the identifier is returned: DISPID_UNKNOWN for a name
    // the control lacks, or the initial 0 if the call writes nothing. The wide string has to
    // outlive the call because names points into it.
    static DISPID IdOf(IDispatch* control, const char* name)
    {
        std::u16string wide = Utf16FromUtf8(name);
        LPOLESTR names[1] = {wide.data()};
        DISPID id = 0;
        control->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
        return id;
    }

    static VARIANT Get(IDispatch* control, DISPID id) { return DispatchGet(control, id); }
    static HRESULT Put(IDispatch* control, DISPID id, VARIANT value) { return DispatchPut(control, id, value); }

    // Declared before the module, so it is set up before the module loads and torn down after the
    // module closes.
    TempRegistry m_registry;
    LoadedModule m_module{GetParam()};
};

TEST_P(ControlModuleTest, ExportsTheEntryPointsAndNothingElse)
{
    // ShowAbout is expected of both builds; the aboutBox flag covers only the dispatch member
    // AboutBox.
    for (const char* name : {"DllRegisterServer", "DllUnregisterServer", "DllGetClassObject", "DllCanUnloadNow",
                             "DllGetTypeLib", "ShowAbout", "zSlicedCylinder", "zglArc", "zglCircumference",
                             "dglMarginRatio"}) {
        EXPECT_NE(::dlsym(m_module.Handle(), name), nullptr) << name;
    }
    // dlsym gives the address of a variable here, so the value is read through the pointer and not
    // called.
    EXPECT_EQ(*m_module.Export<const double*>("dglMarginRatio"), 1.3);
    // The registry stand-in and the framework are the module's own, not shared with the host.
    EXPECT_EQ(::dlsym(m_module.Handle(), "_Z14RegCreateKeyExP6HKEY__PKcjPcjjPvPS0_Pj"), nullptr);
    // C++ functions are looked up by mangled name, which encodes the parameter types, so these
    // strings have to follow the signatures.
    EXPECT_EQ(::dlsym(m_module.Handle(), "_Z20AfxDllGetClassObjectRK4GUIDS1_PPv"), nullptr);
}

TEST_P(ControlModuleTest, RegistrationWritesTheClassAndItsPages)
{
    const Build& b = GetParam();
    ASSERT_EQ(m_module.Register(), S_OK);
    const std::string key = std::string("CLSID\\") + b.clsid;
    EXPECT_EQ(ClassesRootDefault(key), b.typeName);
    EXPECT_EQ(ClassesRootDefault(key + "\\InprocServer32"), RealPath(b.path));
    EXPECT_EQ(ClassesRootDefault(key + "\\ProgID"), b.progId);
    // The status bits are stored as decimal text: 131473 is 0x20191.
    EXPECT_EQ(ClassesRootDefault(key + "\\MiscStatus\\1"), "131473");
    EXPECT_EQ(ClassesRootDefault(key + "\\TypeLib"), b.libid);
    EXPECT_EQ(ClassesRootDefault(key + "\\Version"), "1.0");
    // Control and Insertable are marker keys whose presence alone counts, so no value is compared.
    EXPECT_TRUE(ClassesRootKeyExists(key + "\\Control"));
    EXPECT_TRUE(ClassesRootKeyExists(key + "\\Insertable"));
    // The way back from program identifier to class, which CLSIDFromProgID depends on.
    EXPECT_EQ(ClassesRootDefault(std::string(b.progId) + "\\CLSID"), b.clsid);
    // The key reads as version 1.0, locale 0, platform linux. The module is its own type library
    // file, hence the same path as the server.
    EXPECT_EQ(ClassesRootDefault(std::string("TypeLib\\") + b.libid + "\\1.0\\0\\linux"), RealPath(b.path));
    EXPECT_EQ(ClassesRootDefault(kPageGeneral), "Brenvix Property Page");
    EXPECT_EQ(ClassesRootDefault(std::string(kPageRender) + "\\InprocServer32"), RealPath(b.path));
}

TEST_P(ControlModuleTest, UnregisteringLeavesNothingOfTheBuild)
{
    const Build& b = GetParam();
    ASSERT_EQ(m_module.Register(), S_OK);
    ASSERT_EQ(m_module.Unregister(), S_OK);
    EXPECT_FALSE(ClassesRootKeyExists(std::string("CLSID\\") + b.clsid));
    EXPECT_FALSE(ClassesRootKeyExists(b.progId));
    EXPECT_FALSE(ClassesRootKeyExists(std::string("TypeLib\\") + b.libid));
    // The pages go too, because no other build is registered in this test's registry.
    EXPECT_FALSE(ClassesRootKeyExists(kPageGeneral));
    EXPECT_FALSE(ClassesRootKeyExists(kPageRender));
}

// In a registry that cannot be written the result names what failed: the type library is
// written (and removed) first, then the classes. A library already gone takes no writing to
// remove, so the classes are what fails then.
TEST_P(ControlModuleTest, RegistrationInARegistryThatCannotBeWrittenNamesWhatFailed)
{
    const std::string classKey = std::string("CLSID\\") + GetParam().clsid;
    {
        // The block lasts until the closing brace, so the steps after it can write again.
        TempRegistry::WriteBlock readOnly("HKEY_CLASSES_ROOT");
        EXPECT_EQ(m_module.Register(), SELFREG_E_TYPELIB);
        // Pins the number behind the name. The cast is needed because the literal is unsigned and
        // HRESULT is signed.
        EXPECT_EQ(SELFREG_E_TYPELIB, static_cast<HRESULT>(0x80040200u));
    }
    EXPECT_FALSE(ClassesRootKeyExists(classKey));

    ASSERT_EQ(m_module.Register(), S_OK);
    {
        TempRegistry::WriteBlock readOnly("HKEY_CLASSES_ROOT");
        EXPECT_EQ(m_module.Unregister(), SELFREG_E_TYPELIB);
    }
    // With both trees gone, the library step of the next Unregister has nothing to write and
    // passes even under the block, which lets the failure come from the classes.
    ASSERT_EQ(RegDeleteTree(HKEY_CLASSES_ROOT, "TypeLib"), ERROR_SUCCESS);
    ASSERT_EQ(RegDeleteTree(HKEY_CLASSES_ROOT, "Interface"), ERROR_SUCCESS);
    {
        TempRegistry::WriteBlock readOnly("HKEY_CLASSES_ROOT");
        EXPECT_EQ(m_module.Unregister(), SELFREG_E_CLASS);
        EXPECT_EQ(SELFREG_E_CLASS, static_cast<HRESULT>(0x80040201u));
    }
    EXPECT_TRUE(ClassesRootKeyExists(classKey));
    // The failed attempt left the class in place, and a second one succeeds although the library
    // keys are already missing.
    EXPECT_EQ(m_module.Unregister(), S_OK);
    EXPECT_FALSE(ClassesRootKeyExists(classKey));
}

// The text of the classes' hive file.
std::string ClassesRootHiveText()
{
    // Binary mode keeps the bytes as they are, so two snapshots can be compared exactly. A file
    // that cannot be opened gives an empty string.
    std::ifstream in(RegistryHivePath("HKEY_CLASSES_ROOT"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A copy of the module under a folder whose name holds a line break is refused, by the module
// and by vistrel-register, before anything is written: the controls registered before stay
// findable by their program identifiers.
TEST_P(ControlModuleTest, AModuleAtAPathWithALineBreakIsRefusedAndTheOthersStayFindable)
{
    ASSERT_EQ(m_module.Register(), S_OK);
    // Taken after a good registration, so there is content that a refused one could damage.
    const std::string before = ClassesRootHiveText();
    const std::filesystem::path folder = std::filesystem::path(m_registry.Folder()) / "new\nline";
    std::filesystem::create_directory(folder);
    const std::filesystem::path copy = folder / std::filesystem::path(GetParam().path).filename();
    // A real copy and not a link: the loader recognises a file it already has open and would hand
    // back the module loaded from the original path.
    std::filesystem::copy_file(GetParam().path, copy);
    {
        void* handle = ::dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << ::dlerror();
        const auto registerServer = reinterpret_cast<HRESULT (*)()>(::dlsym(handle, "DllRegisterServer"));
        EXPECT_EQ(registerServer(), SELFREG_E_CLASS);
        ::dlclose(handle);
    }
    const RegisterRun run = RunRegister({copy.string()});
    EXPECT_EQ(run.status, 1) << run.output;
    // The message shows the line break as the four characters \x0a, so the path stays on one line
    // of output.
    EXPECT_NE(run.output.find("cannot register " + m_registry.Folder() + "/new\\x0aline/"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("control character"), std::string::npos) << run.output;

    EXPECT_EQ(ClassesRootHiveText(), before);
    for (const Build& build : {kBuildA, kBuildB}) {
        // Only the other build is registered here. The tested one is looked up through its earlier
        // registration, which shows that it survived both refusals.
        if (std::string(build.progId) != GetParam().progId) {
            // The temporary module closes at the end of this statement, but its registry entries
            // stay, and they are all the lookup needs.
            ASSERT_EQ(LoadedModule(build).Register(), S_OK);
        }
        CLSID clsid{};
        ASSERT_EQ(CLSIDFromProgID(build.progId, &clsid), S_OK) << build.progId;
        EXPECT_EQ(FormatGuid(clsid), build.clsid);
    }
}

// Memory running out anywhere while the module builds its type library costs nothing that
// lasts: the call fails without a library, or succeeds with one, and once that is released the
// module holds nothing that keeps it loaded.
TEST_P(ControlModuleTest, ATypeLibraryThatRunsOutOfMemoryLeavesNothingHeld)
{
    const auto getTypeLib = m_module.Export<DllGetTypeLibFunc>(kTypeLibExportName);
    ASSERT_NE(getTypeLib, nullptr);
    ITypeLib* started = nullptr;  // the module starts once, outside the probe
    ASSERT_EQ(getTypeLib(&started), S_OK);
    started->Release();
    int refusals = 0;
    // nth selects the allocation at which memory runs out, and the loop ends with the first call
    // that meets no refusal. If the call made 5 allocations, runs 1 to 5 would be refused, run 6
    // would complete and refusals would be 5.
    for (int nth = 1;; ++nth) {
        ITypeLib* library = nullptr;
        HRESULT hr = E_FAIL;
        bool refused = false;
        {
            // Kept in its own scope so that the failure is lifted before the assertions below,
            // which allocate memory themselves.
            AllocationFailure failure(nth);
            hr = getTypeLib(&library);
            refused = failure.Happened();
        }
        SCOPED_TRACE(nth);
        // Checks both directions: a success without a library and a failure that hands one out are
        // equally wrong.
        EXPECT_EQ(SUCCEEDED(hr), library != nullptr);
        if (library != nullptr) library->Release();
        EXPECT_EQ(m_module.CanUnloadNow(), S_OK);
        // Comes after the checks, so the run that was not refused is checked as well.
        if (!refused) break;
        ++refusals;
        // Ends the test if calls are still being refused at the 10000th step, where the loop would
        // otherwise go on.
        ASSERT_LT(nth, 10000);
    }
    // Shows that the probe reached the module's allocations; with no refusals at all the loop
    // would have ended on its first pass.
    EXPECT_GT(refusals, 3);
}

TEST_P(ControlModuleTest, CreatedByProgIdWithTheDispatchMapOfTheBuild)
{
    ASSERT_EQ(m_module.Register(), S_OK);
    IDispatch* control = CreateByProgId();
    ASSERT_NE(control, nullptr);
    // Some names are written in another case on purpose, since lookup has to ignore case. The
    // numbers are the ones hosts call by, so they have to stay fixed.
    const std::pair<const char*, DISPID> members[] = {
        {"ModelPath", 1}, {"showglobalaxes", 2}, {"ShowLocalAxes", 3}, {"ZNBACKCOLOR", 4}, {"RenderSolid", 5},
        {"GetModel", 6},  {"Save", 7},           {"SaveAs", 8},        {"UpdateSurface", 9}, {"GetView", 10},
    };
    for (const auto& [name, id] : members) EXPECT_EQ(IdOf(control, name), id) << name;
    EXPECT_EQ(IdOf(control, "AboutBox"), GetParam().aboutBox ? DISPID_ABOUTBOX : DISPID_UNKNOWN);
    // A missing name is not enough: a host may call by number without asking, so that route has to
    // be refused too.
    if (!GetParam().aboutBox) {
        DISPPARAMS none{nullptr, nullptr, 0, 0};
        EXPECT_EQ(control->Invoke(DISPID_ABOUTBOX, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
                  DISP_E_MEMBERNOTFOUND);
    }
    control->Release();
}

TEST_P(ControlModuleTest, DefaultModelPathIsTheModuleFolderWithoutAnInstallKey)
{
    ASSERT_EQ(m_module.Register(), S_OK);
    IDispatch* control = CreateByProgId();
    ASSERT_NE(control, nullptr);
    VARIANT path = Get(control, 1);
    // Fatal, because bstrVal means something only when the variant holds a string.
    ASSERT_EQ(path.vt, VT_BSTR);
    const std::string module = RealPath(GetParam().path);
    // Keeps everything up to and including the last slash, so /a/b/m.so gives
    // /a/b/Models/Cube.glm.
    EXPECT_EQ(StringFromBstr(path.bstrVal), module.substr(0, module.rfind('/') + 1) + "Models/Cube.glm");
    VariantClear(&path);
    control->Release();
}

TEST_P(ControlModuleTest, DefaultModelPathFollowsTheInstallFolderOfTheBuild)
{
    // The build's name is part of the key, so each build has an install folder of its own.
    const std::string key = std::string("SOFTWARE\\Zelnor\\") + GetParam().name + "\\1.2";
    const char folder[] = "/srv/zelnor/";
    // Creates the key with an empty default value, the single byte being the terminator, so that
    // it can be opened on the next step.
    ASSERT_EQ(RegSetValue(HKEY_LOCAL_MACHINE, key.c_str(), REG_SZ, "", 1), ERROR_SUCCESS);
    HKEY k = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_ALL_ACCESS, &k), ERROR_SUCCESS);
    // The size counts the terminator: 12 characters and one more make 13. The folder ends in a
    // slash, which the expected path relies on.
    ASSERT_EQ(RegSetValueEx(k, "InstallDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder), sizeof folder),
              ERROR_SUCCESS);
    RegCloseKey(k);
    ASSERT_EQ(m_module.Register(), S_OK);
    IDispatch* control = CreateByProgId();
    ASSERT_NE(control, nullptr);
    VARIANT path = Get(control, 1);
    EXPECT_EQ(StringFromBstr(path.bstrVal), "/srv/zelnor/Models/Cube.glm");
    VariantClear(&path);
    control->Release();
}

TEST_P(ControlModuleTest, PropertiesPersistThroughAPropertyBag)
{
    ASSERT_EQ(m_module.Register(), S_OK);
    IDispatch* first = CreateByProgId();
    ASSERT_NE(first, nullptr);
    IPersistPropertyBag* persist = nullptr;
    ASSERT_EQ(first->QueryInterface(IID_IPersistPropertyBag, reinterpret_cast<void**>(&persist)), S_OK);
    ASSERT_EQ(persist->InitNew(), S_OK);
    // The defaults are checked before any change, so the values put below are known to differ from
    // them and cannot be mistaken for them after loading.
    EXPECT_EQ(Get(first, 4).lVal, 0xCCFFCC);
    EXPECT_EQ(Get(first, 5).boolVal, VARIANT_TRUE);
    EXPECT_EQ(Get(first, 2).boolVal, VARIANT_FALSE);

    // A path the control can read: one it cannot is refused and not taken.
    const std::string model = std::string(VISTREL_MODELS_DIR) + "/Cube.glm";
    ASSERT_EQ(Put(first, 1, MakeVariantString(model.c_str())), S_OK);
    ASSERT_EQ(Put(first, 3, MakeVariantBool(true)), S_OK);
    ASSERT_EQ(Put(first, 4, MakeVariantLong(0x102030)), S_OK);
    ASSERT_EQ(Put(first, 5, MakeVariantBool(false)), S_OK);
    CPropertyBag bag;
    // The last argument asks for all properties, changed or not, so property 2, left at its
    // default, is saved as well.
    ASSERT_EQ(persist->Save(&bag, TRUE, TRUE), S_OK);
    EXPECT_EQ(bag.Count(), 6u);  // version and five properties
    // The first control is let go before the second is made; what the second reports comes from
    // the bag.
    persist->Release();
    first->Release();

    IDispatch* second = CreateByProgId();
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->QueryInterface(IID_IPersistPropertyBag, reinterpret_cast<void**>(&persist)), S_OK);
    // Load takes the place of InitNew here, as a control is initialised by one or the other.
    ASSERT_EQ(persist->Load(&bag, nullptr), S_OK);
    VARIANT path = Get(second, 1);
    EXPECT_EQ(StringFromBstr(path.bstrVal), model);
    VariantClear(&path);
    EXPECT_EQ(Get(second, 2).boolVal, VARIANT_FALSE);
    EXPECT_EQ(Get(second, 3).boolVal, VARIANT_TRUE);
    EXPECT_EQ(Get(second, 4).lVal, 0x102030);
    EXPECT_EQ(Get(second, 5).boolVal, VARIANT_FALSE);
    persist->Release();
    second->Release();
}

TEST_P(ControlModuleTest, ModuleCanUnloadOnlyWhenNothingHoldsIt)
{
    ASSERT_EQ(m_module.Register(), S_OK);
    IDispatch* control = CreateByProgId();
    ASSERT_NE(control, nullptr);
    // The control was created through COM and not through m_module, yet this count includes it,
    // because opening a file that is already loaded yields the same image.
    EXPECT_EQ(m_module.CanUnloadNow(), S_FALSE);
    IClassFactory* factory = nullptr;
    ASSERT_EQ(CoGetClassObject(ParseGuid(GetParam().clsid).value(), CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                               reinterpret_cast<void**>(&factory)),
              S_OK);
    // The control goes first, so that the factory is the only thing left that can hold the module.
    control->Release();
    EXPECT_EQ(m_module.CanUnloadNow(), S_FALSE);  // the factory reference holds it
    factory->Release();
    EXPECT_EQ(m_module.CanUnloadNow(), S_OK);
}

TEST_P(ControlModuleTest, PropertyPagesAreCreatable)
{
    ASSERT_EQ(m_module.Register(), S_OK);
    // The same identifiers as in the two page keys, without the CLSID prefix.
    for (const char* page : {"{A6BA1ACE-E431-4400-9562-F6563E8B8071}", "{7ADF34BD-8B02-41D8-A52C-7EBA3A0E7FE1}"}) {
        IUnknown* unknown = nullptr;
        EXPECT_EQ(CoCreateInstance(ParseGuid(page).value(), nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                   reinterpret_cast<void**>(&unknown)),
                  S_OK)
            << page;
        if (unknown != nullptr) unknown->Release();
    }
    EXPECT_EQ(m_module.CanUnloadNow(), S_OK);
}

TEST_P(ControlModuleTest, ShowAboutAnswersZeroOnceClosed)
{
    // Called straight through the export, so nothing has to be registered first.
    EXPECT_EQ(m_module.Export<int (*)()>("ShowAbout")(), 0);
}

// The name function labels each instance by build. gtest accepts only letters, digits and
// underscores there, and each name may occur once.
INSTANTIATE_TEST_SUITE_P(Builds, ControlModuleTest, ::testing::Values(kBuildA, kBuildB),
                         [](const ::testing::TestParamInfo<Build>& info) { return std::string(info.param.name); });

// Both builds serve the same two property pages.
class SharedPagesTest : public ::testing::Test {
protected:
    // Comes first for the same reason as in ControlModuleTest: both modules load and close within
    // its lifetime.
    TempRegistry m_registry;
    LoadedModule m_a{kBuildA};
    LoadedModule m_b{kBuildB};
};

TEST_F(SharedPagesTest, UnregisteringOneBuildKeepsThePagesOfTheOther)
{
    // The order matters: the second build takes the pages over, so its leaving has to hand them
    // back to the first.
    ASSERT_EQ(m_a.Register(), S_OK);
    ASSERT_EQ(m_b.Register(), S_OK);
    ASSERT_EQ(m_b.Unregister(), S_OK);
    for (const char* page : {kPageGeneral, kPageRender}) {
        EXPECT_EQ(ClassesRootDefault(std::string(page) + "\\InprocServer32"), RealPath(kBuildA.path)) << page;
    }
    IUnknown* unknown = nullptr;
    // Creating a page shows that the restored entry really leads to a working server and not just
    // to the right text.
    ASSERT_EQ(CoCreateInstance(ParseGuid("{A6BA1ACE-E431-4400-9562-F6563E8B8071}").value(), nullptr,
                               CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&unknown)),
              S_OK);
    unknown->Release();
    ASSERT_EQ(m_a.Unregister(), S_OK);
    EXPECT_FALSE(ClassesRootKeyExists(kPageGeneral));
    EXPECT_FALSE(ClassesRootKeyExists(kPageRender));
    CoFreeUnusedLibraries();
}

// The build registered last serves the pages; the other leaving does not disturb it, and a
// build that never registered takes nothing with it.
TEST_F(SharedPagesTest, UnregisteringTheBuildThatDoesNotServeThePagesKeepsTheServer)
{
    ASSERT_EQ(m_a.Register(), S_OK);
    ASSERT_EQ(m_b.Register(), S_OK);
    ASSERT_EQ(m_a.Unregister(), S_OK);
    // The repeat finds nothing of this build left, still succeeds, and has to leave the pages with
    // the other build.
    ASSERT_EQ(m_a.Unregister(), S_OK);
    for (const char* page : {kPageGeneral, kPageRender}) {
        EXPECT_EQ(ClassesRootDefault(std::string(page) + "\\InprocServer32"), RealPath(kBuildB.path)) << page;
        EXPECT_EQ(ClassesRootDefault(page), "Brenvix Property Page") << page;
    }
    ASSERT_EQ(m_b.Unregister(), S_OK);
    EXPECT_FALSE(ClassesRootKeyExists(kPageGeneral));
    EXPECT_FALSE(ClassesRootKeyExists(kPageRender));
}

TEST_F(SharedPagesTest, BothBuildsLiveInOneHost)
{
    ASSERT_EQ(m_a.Register(), S_OK);
    ASSERT_EQ(m_b.Register(), S_OK);
    CLSID a{};
    CLSID b{};
    ASSERT_EQ(CLSIDFromProgID(kBuildA.progId, &a), S_OK);
    ASSERT_EQ(CLSIDFromProgID(kBuildB.progId, &b), S_OK);
    IDispatch* ca = nullptr;
    IDispatch* cb = nullptr;
    // Both objects are created through the registry, by class identifiers resolved from the
    // program identifiers, and are alive together.
    ASSERT_EQ(CoCreateInstance(a, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&ca)), S_OK);
    ASSERT_EQ(CoCreateInstance(b, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&cb)), S_OK);
    // Each module counts its own objects.
    EXPECT_EQ(m_a.CanUnloadNow(), S_FALSE);
    EXPECT_EQ(m_b.CanUnloadNow(), S_FALSE);
    ca->Release();
    // Releasing one object frees only its own module, while the other still answers S_FALSE.
    EXPECT_EQ(m_a.CanUnloadNow(), S_OK);
    EXPECT_EQ(m_b.CanUnloadNow(), S_FALSE);
    cb->Release();
    EXPECT_EQ(m_b.CanUnloadNow(), S_OK);
    CoFreeUnusedLibraries();
}

}  // namespace
