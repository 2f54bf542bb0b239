// A small in-process server for the tests of object creation: one class with a dispatch
// interface (a string property, a BOOL property, a method with arguments and one that
// fails), registered under its own program identifier.
#include <atomic>
#include <cstring>
#include <stdexcept>
#include <string>

#include "CString.h"
#include "ClassFactory.h"
#include "ComGuard.h"
#include "ComModule.h"
#include "DispatchMap.h"
#include "IDispatch.h"
#include "ModulePath.h"
#include "Registry.h"
#include "TestServerIds.h"

namespace {

// Goes up in the constructor and down in the destructor of TestObject; the tests read it through
// TestServerObjectCount.
std::atomic<int> g_objects{0};

class TestObject : public IDispatch {
public:
    // The map's entries refer to the fields of this object, and the lambdas capture this, so an
    // entry is good only while the object lives at the same address.
    TestObject()
    {
        ++g_objects;
        AddNotifyString(m_map, "Name", 1, m_name, [this] { ++m_changes; });
        AddNotifyBool(m_map, "Flag", 2, m_flag, [this] { ++m_changes; });
        // No setter is given here: the number moves only when Name or Flag is put.
        m_map.AddProperty("Changes", 3, VT_I4, [this](VARIANT& out) { out = MakeVariantLong(m_changes); return S_OK; },
                          nullptr);
        // With 10 and 3 the result is 10 - 6 = 4; swapped arguments would give 3 - 20 = -17. A
        // call that passes its arguments in the wrong order therefore shows. The body reads lVal
        // unchecked and relies on the two declared VT_I4 types.
        m_map.AddMethod("Add", 4, VT_I4, {VT_I4, VT_I4}, [](std::span<const VARIANT> a, VARIANT& out) {
            out = MakeVariantLong(a[0].lVal - 2 * a[1].lVal);  // order matters: first minus twice the second
            return S_OK;
        });
        // The return type is written out because a body that only throws would be deduced as void.
        m_map.AddMethod("Fail", 5, VT_EMPTY, {}, [](std::span<const VARIANT>, VARIANT&) -> HRESULT {
            throw std::runtime_error("refused");
        });
        // Hands out the stored BOOL as a plain number, so a caller can tell 1 from -1, which Flag
        // itself does not show.
        m_map.AddMethod("RawFlag", 6, VT_I4, {}, [this](std::span<const VARIANT>, VARIANT& out) {
            out = MakeVariantLong(m_flag);
            return S_OK;
        });
    }
    virtual ~TestObject() { --g_objects; }

    // Both identifiers yield the same pointer, and the caller owns the reference added here. For
    // an unknown interface the pointer is set to null.
    HRESULT QueryInterface(REFIID riid, void** object) override
    {
        if (object == nullptr) return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IDispatch) {
            *object = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        // The count is kept in a local because m_refs no longer exists after the delete.
        const ULONG left = --m_refs;
        if (left == 0) delete this;
        return left;
    }
    // A count of zero tells callers that there is no type information to ask GetTypeInfo for.
    HRESULT GetTypeInfoCount(UINT* count) override
    {
        if (count == nullptr) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override
    {
        return m_map.GetIDsOfNames(names, count, ids);
    }
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                   UINT* argError) override
    {
        return m_map.Invoke(id, flags, params, result, exception, argError);
    }

private:
    // Held for the object's whole life; as the first member it is also the last one destroyed.
    ComModuleLockScope m_lock;
    // The first reference belongs to whoever called new, so a new object must be released once
    // without an AddRef.
    ULONG m_refs = 1;
    DispatchMap m_map;
    CString m_name;
    BOOL m_flag = 0;
    LONG m_changes = 0;
};

CClassFactory g_factory(CLSID_TestServerObject, [] { return static_cast<IUnknown*>(new TestObject); });

LONG SetDefault(const std::string& path, const std::string& text)
{
    // The size counts the terminating zero, as REG_SZ data should: "abc" is written as 4 bytes.
    return RegSetValue(HKEY_CLASSES_ROOT, path.c_str(), REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
}

}  // namespace

extern "C" {

HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object)
{
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    // The result was set to null before this test, so a refused class leaves no stale pointer with
    // the caller.
    if (clsid != CLSID_TestServerObject) return CLASS_E_CLASSNOTAVAILABLE;
    return g_factory.QueryInterface(riid, object);
}

HRESULT DllCanUnloadNow() { return ComModuleCanUnloadNow(); }

HRESULT DllRegisterServer()
{
    const std::string clsid = "CLSID\\" + FormatGuid(CLSID_TestServerObject);
    // The address of a function in this module finds the file that contains it, which need not be
    // the running program.
    const std::string module = ModuleFilePathOf(reinterpret_cast<const void*>(&DllRegisterServer));
    // The entries lead both ways: from the class to its module and program identifier, and from
    // the program identifier back to the class. The first write that fails ends the chain.
    const bool ok = SetDefault(clsid, "Test server object") == ERROR_SUCCESS &&
                    SetDefault(clsid + "\\InprocServer32", module) == ERROR_SUCCESS &&
                    SetDefault(clsid + "\\ProgID", kTestServerProgId) == ERROR_SUCCESS &&
                    SetDefault(std::string(kTestServerProgId) + "\\CLSID", FormatGuid(CLSID_TestServerObject)) ==
                        ERROR_SUCCESS;
    return ok ? S_OK : SELFREG_E_CLASS;
}

HRESULT DllUnregisterServer()
{
    const std::string clsid = "CLSID\\" + FormatGuid(CLSID_TestServerObject);
    const bool ok = RegDeleteTree(HKEY_CLASSES_ROOT, clsid.c_str()) == ERROR_SUCCESS &&
                    RegDeleteTree(HKEY_CLASSES_ROOT, kTestServerProgId) == ERROR_SUCCESS;
    return ok ? S_OK : SELFREG_E_CLASS;
}

int TestServerObjectCount() { return g_objects.load(); }

}
