/*
 * Drives COM activation and late-bound calls against a test server library, from registry entry to
 * object to member result. The fixture loads the library, lets it register itself and keeps its
 * own handle, so the server's object counter stays callable while the COM runtime loads and
 * unloads the same library on its own account. Tests then reach the class through its ProgID or
 * class id, and call members by number through IDispatch. Objects and factories have to be
 * released before the teardown, which frees unused libraries and closes the handle.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>

#include <string>

#include "ChildWithDeadline.h"
#include "ComCreate.h"
#include "DispatchCalls.h"
#include "IClassFactory.h"
#include "IDispatch.h"
#include "Registry.h"
#include "TempRegistry.h"
#include "TestServerIds.h"
#include "TextConversion.h"

namespace {

// Registers the test server through its own DllRegisterServer, as an installer would.
class ComServerTest : public ::testing::Test {
protected:
    // A failed assertion ends this method at once, but the test framework still runs TearDown,
    // which is why that checks the module for null.
    void SetUp() override
    {
        m_module = ::dlopen(COM_TEST_SERVER_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_module, nullptr) << ::dlerror();
        auto reg = reinterpret_cast<HRESULT (*)()>(::dlsym(m_module, "DllRegisterServer"));
        m_count = reinterpret_cast<int (*)()>(::dlsym(m_module, "TestServerObjectCount"));
        ASSERT_NE(reg, nullptr);
        ASSERT_NE(m_count, nullptr);
        ASSERT_EQ(reg(), S_OK);
    }
    void TearDown() override
    {
        // The runtime drops its hold on the server first; closing the fixture's handle afterwards
        // lets the library go.
        CoFreeUnusedLibraries();
        if (m_module != nullptr) ::dlclose(m_module);
    }

    IDispatch* CreateByProgId() { return ::CreateByProgId(kTestServerProgId); }

    // GetIDsOfNames takes a pointer to writable UTF-16, so the name is converted into a local
    // buffer that lives through the call. A failed lookup marks the test as failed but does not
    // stop it.
    static DISPID IdOf(IDispatch* object, const char* name)
    {
        std::u16string wide = Utf16FromUtf8(name);
        LPOLESTR names[1] = {wide.data()};
        DISPID id = 0;
        EXPECT_EQ(object->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK) << name;
        return id;
    }

    // As a member it is constructed before SetUp registers the server and destroyed after TearDown
    // has finished.
    TempRegistry m_registry;
    void* m_module = nullptr;
    int (*m_count)() = nullptr;
};

TEST_F(ComServerTest, ProgIdLeadsToTheRegisteredClass)
{
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(u"vistreltest.serverobject.1", &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_TestServerObject);
    EXPECT_EQ(CLSIDFromProgID("VistrelTest.Unknown.1", &clsid), CO_E_CLASSSTRING);
}

TEST_F(ComServerTest, CreatedObjectLivesInTheLoadedServerAndDiesWithItsLastReference)
{
    IDispatch* object = CreateByProgId();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(m_count(), 1);
    EXPECT_EQ(CoLoadedLibraryCount(), 1);
    // The object holds the server: it may not be unloaded yet.
    CoFreeUnusedLibraries();
    EXPECT_EQ(CoLoadedLibraryCount(), 1);
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_EQ(m_count(), 0);
    // With the last object gone the server may be unloaded. The count covers what the runtime
    // holds, so it reaches 0 although the fixture's handle keeps the library mapped and m_count
    // valid.
    CoFreeUnusedLibraries();
    EXPECT_EQ(CoLoadedLibraryCount(), 0);
}

TEST_F(ComServerTest, LockedFactoryHoldsTheServer)
{
    IClassFactory* factory = nullptr;
    ASSERT_EQ(CoGetClassObject(CLSID_TestServerObject, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                               reinterpret_cast<void**>(&factory)),
              S_OK);
    // The lock has to hold the server by itself: once the factory is released there is no object
    // or reference left to do so. The later call with FALSE balances it, and only then does the
    // count fall to 0.
    ASSERT_EQ(factory->LockServer(TRUE), S_OK);
    factory->Release();
    CoFreeUnusedLibraries();
    EXPECT_EQ(CoLoadedLibraryCount(), 1);
    // The module stays loaded (the test holds it too), so the factory is still callable.
    ASSERT_EQ(factory->LockServer(FALSE), S_OK);
    CoFreeUnusedLibraries();
    EXPECT_EQ(CoLoadedLibraryCount(), 0);
}

TEST_F(ComServerTest, AggregationIsRefused)
{
    IUnknown* object = nullptr;
    // Any non-null outer pointer asks for aggregation. The fixture is no IUnknown, so the creation
    // must refuse without calling through it.
    IUnknown* outer = reinterpret_cast<IUnknown*>(this);
    EXPECT_EQ(CoCreateInstance(CLSID_TestServerObject, outer, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               reinterpret_cast<void**>(&object)),
              CLASS_E_NOAGGREGATION);
    EXPECT_EQ(object, nullptr);
}

TEST_F(ComServerTest, UnregisteredClassAndMissingServerFileFail)
{
    auto unreg = reinterpret_cast<HRESULT (*)()>(::dlsym(m_module, "DllUnregisterServer"));
    // Unregistering has to remove both the class entry and the ProgID, which are looked up
    // separately below.
    ASSERT_EQ(unreg(), S_OK);
    IUnknown* object = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_TestServerObject, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               reinterpret_cast<void**>(&object)),
              REGDB_E_CLASSNOTREG);
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(kTestServerProgId, &clsid), CO_E_CLASSSTRING);

    const std::string key = "CLSID\\" + FormatGuid(CLSID_TestServerObject) + "\\InprocServer32";
    const char missing[] = "/nonexistent/libnothing.so";
    // Only the server path is put back, so the class is found again but its file is not, and the
    // answer changes from REGDB_E_CLASSNOTREG to CO_E_DLLNOTFOUND. The size passed includes the
    // terminating zero.
    ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, key.c_str(), REG_SZ, missing, sizeof missing), ERROR_SUCCESS);
    EXPECT_EQ(CoCreateInstance(CLSID_TestServerObject, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               reinterpret_cast<void**>(&object)),
              CO_E_DLLNOTFOUND);
}

// A server's file that is a named pipe nobody writes is not loaded: loading would wait for good.
// The creation runs in a child with a deadline.
TEST_F(ComServerTest, AServerFileThatIsAPipeIsNotLoadedAndTheCreationFailsAtOnce)
{
    const std::string pipe = m_registry.Folder() + "/server.so";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const std::string key = "CLSID\\" + FormatGuid(CLSID_TestServerObject) + "\\InprocServer32";
    // This replaces the path SetUp registered, so the creation goes to the pipe and not to the
    // real server.
    ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, key.c_str(), REG_SZ, pipe.c_str(), static_cast<DWORD>(pipe.size() + 1)),
              ERROR_SUCCESS);
    const ChildWithDeadline::Outcome outcome = ChildWithDeadline::Run([](std::string&) {
        IUnknown* object = nullptr;
        const HRESULT hr = CoCreateInstance(CLSID_TestServerObject, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                            reinterpret_cast<void**>(&object));
        return hr == CO_E_DLLNOTFOUND ? 0 : 1;
    });
    EXPECT_EQ(outcome.exitCode, 0) << "CO_E_DLLNOTFOUND; else another answer or still waiting at the deadline";
}

TEST_F(ComServerTest, DispatchNamesAreFoundWhateverTheirCase)
{
    IDispatch* object = CreateByProgId();
    ASSERT_NE(object, nullptr);
    // The other tests pass these ids to Invoke as bare numbers, so renumbering the server's
    // members breaks them too.
    EXPECT_EQ(IdOf(object, "name"), 1);
    EXPECT_EQ(IdOf(object, "FLAG"), 2);
    EXPECT_EQ(IdOf(object, "aDd"), 4);
    std::u16string wide = u"Missing";
    LPOLESTR names[1] = {wide.data()};
    DISPID id = 0;
    EXPECT_EQ(object->GetIDsOfNames(IID_NULL, names, 1, 0, &id), DISP_E_UNKNOWNNAME);
    // The id started at 0, so this shows that a failed lookup overwrites it.
    EXPECT_EQ(id, DISPID_UNKNOWN);
    object->Release();
}

TEST_F(ComServerTest, PropertyPutThenGetThroughInvoke)
{
    IDispatch* object = CreateByProgId();
    ASSERT_NE(object, nullptr);
    VARIANT value = MakeVariantString("model.glm");
    DISPID named = DISPID_PROPERTYPUT;
    // A property put passes its new value as an argument named DISPID_PROPERTYPUT, hence one
    // argument and one named id. The caller still owns the value and clears it after the call.
    DISPPARAMS put{&value, &named, 1, 1};
    EXPECT_EQ(object->Invoke(1, IID_NULL, 0, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr, nullptr), S_OK);
    VariantClear(&value);

    VARIANT result;
    VariantInit(&result);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    ASSERT_EQ(object->Invoke(1, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr), S_OK);
    ASSERT_EQ(result.vt, VT_BSTR);
    EXPECT_EQ(StringFromBstr(result.bstrVal), "model.glm");
    // Clearing frees the string and leaves the variant empty, ready to receive the next result.
    VariantClear(&result);
    ASSERT_EQ(object->Invoke(3, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr), S_OK);
    EXPECT_EQ(result.lVal, 1);  // the change notification ran once
    object->Release();
}

// A VT_BOOL may carry values other than VARIANT_TRUE (-1) and VARIANT_FALSE (0), and each non-zero
// one must be stored as 1. The value 0x0100 has a zero low byte, so narrowing it to a byte would
// turn it into false. Member 6 returns the stored number and member 2 reads it back as a boolean:
// 0x0100 gives 1, then VARIANT_TRUE.
TEST_F(ComServerTest, BoolArgumentsAreStoredAsZeroOrOne)
{
    struct Case {
        VARIANT value;
        LONG stored;
    };
    VARIANT one{};
    one.vt = VT_BOOL;
    one.boolVal = 1;
    VARIANT odd{};
    odd.vt = VT_BOOL;
    odd.boolVal = 0x0100;
    const Case cases[] = {
        {MakeVariantBool(true), 1}, {MakeVariantBool(false), 0}, {one, 1}, {odd, 1}, {MakeVariantLong(7), 1},
        {MakeVariantLong(0), 0},
    };
    IDispatch* object = CreateByProgId();
    ASSERT_NE(object, nullptr);
    for (const Case& c : cases) {
        // A plain copy is enough and needs no clearing, because the cases hold only numbers and
        // booleans.
        VARIANT arg = c.value;
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS put{&arg, &named, 1, 1};
        ASSERT_EQ(object->Invoke(2, IID_NULL, 0, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr, nullptr), S_OK);
        VARIANT raw;
        VariantInit(&raw);
        DISPPARAMS none{nullptr, nullptr, 0, 0};
        ASSERT_EQ(object->Invoke(6, IID_NULL, 0, DISPATCH_METHOD, &none, &raw, nullptr, nullptr), S_OK);
        EXPECT_EQ(raw.lVal, c.stored) << "vt " << c.value.vt;
        VARIANT got;
        VariantInit(&got);
        ASSERT_EQ(object->Invoke(2, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &got, nullptr, nullptr), S_OK);
        EXPECT_EQ(got.vt, VT_BOOL);
        EXPECT_EQ(got.boolVal, c.stored != 0 ? VARIANT_TRUE : VARIANT_FALSE);
    }
    object->Release();
}

TEST_F(ComServerTest, MethodArgumentsArriveInDeclaredOrderAndConverted)
{
    IDispatch* object = CreateByProgId();
    ASSERT_NE(object, nullptr);
    // The platform passes the last argument first: Add(10, "3") = 10 - 2 * 3.
    VARIANT args[2] = {MakeVariantString("3"), MakeVariantLong(10)};
    DISPPARAMS params{args, nullptr, 2, 0};
    VARIANT result;
    VariantInit(&result);
    ASSERT_EQ(object->Invoke(4, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr), S_OK);
    EXPECT_EQ(result.vt, VT_I4);
    // The formula is not symmetric, so swapped arguments would show: 3 - 2 * 10 would give -17.
    EXPECT_EQ(result.lVal, 4);
    VariantClear(&args[0]);

    args[0] = MakeVariantString("three");
    // Starting at 99 proves that the call writes the index. The expected 0 counts in the passed
    // array, so it means the last declared argument, the text that is no number.
    UINT argError = 99;
    EXPECT_EQ(object->Invoke(4, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, &argError),
              DISP_E_TYPEMISMATCH);
    EXPECT_EQ(argError, 0u);
    VariantClear(&args[0]);

    // Passes the 10 alone, one argument short. The same parameters with the unknown id 77 must
    // report the missing member instead.
    DISPPARAMS one{&args[1], nullptr, 1, 0};
    EXPECT_EQ(object->Invoke(4, IID_NULL, 0, DISPATCH_METHOD, &one, &result, nullptr, nullptr), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(object->Invoke(77, IID_NULL, 0, DISPATCH_METHOD, &one, &result, nullptr, nullptr), DISP_E_MEMBERNOTFOUND);
    object->Release();
}

TEST_F(ComServerTest, ExceptionOfAMemberBecomesDispException)
{
    IDispatch* object = CreateByProgId();
    ASSERT_NE(object, nullptr);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    // Starts zeroed, so a failure code that Invoke did not fill in would read as 0 and fail the
    // check. Invoke's own result says only that the member threw; the code for it travels in
    // scode.
    EXCEPINFO info{};
    EXPECT_EQ(object->Invoke(5, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, &info, nullptr), DISP_E_EXCEPTION);
    EXPECT_EQ(info.scode, E_FAIL);
    object->Release();
}

}  // namespace
