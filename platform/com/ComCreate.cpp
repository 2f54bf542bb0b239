/*
 * Finds in-process servers through the registry, loads them as shared libraries and asks them for
 * class factories or type libraries. A ProgID leads to a CLSID, the CLSID to a library path, and
 * LoadServer turns the path into entry points, which it keeps in one map for the whole process. A
 * library stays loaded until CoFreeUnusedLibraries finds that it can go.
 */
#include "ComCreate.h"

#include <dlfcn.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <string>

#include "ComGuard.h"
#include "IClassFactory.h"
#include "OleRegistration.h"
#include "Registry.h"
#include "RegularFile.h"
#include "TextConversion.h"

namespace {

struct LoadedServer {
    void* handle;
    DllGetClassObjectFunc getClassObject;
    DllCanUnloadNowFunc canUnloadNow;
    DllGetTypeLibFunc getTypeLib;  // null: the server carries no type library
};

// Held for every access to the map, and also while a library is loaded or asked whether it can
// unload. It is not recursive, so code run by either step must not come back here on the same
// thread.
std::mutex g_serversMutex;
std::map<std::string, LoadedServer>& Servers()
{
    static std::map<std::string, LoadedServer> servers;
    return servers;
}

// The default value of HKEY_CLASSES_ROOT\path; empty when there is none.
std::string ReadDefault(const std::string& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
    DWORD size = 0;
    std::string text;
    // The first query only asks for the size, which counts the terminating NUL: "abc" reports 4,
    // and the resize below cuts the text to 3 characters.
    if (RegQueryValueEx(key, nullptr, nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS && size > 0) {
        text.resize(size);
        if (RegQueryValueEx(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(text.data()), &size) !=
            ERROR_SUCCESS) {
            text.clear();
        }
        text.resize(text.empty() ? 0 : size - 1);
    }
    RegCloseKey(key);
    return text;
}

HRESULT LoadServer(const std::string& path, LoadedServer& server)
{
    std::lock_guard lock(g_serversMutex);
    // The path text is the key, so one file reached by two spellings gets two entries, each with
    // its own dlopen reference.
    auto it = Servers().find(path);
    if (it != Servers().end()) {
        server = it->second;
        return S_OK;
    }
    // Loading opens the file as any read does: a named pipe in the server's place would keep the
    // host waiting for good, so only a regular file is loaded. A bare name is the loader's to
    // find in its own folders.
    if (path.find('/') != std::string::npos && !OpensAsRegularFile(path.c_str())) return CO_E_DLLNOTFOUND;
    // RTLD_NOW makes a missing symbol fail here rather than at a later call, and RTLD_LOCAL keeps
    // one server's symbols from resolving another's.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return CO_E_DLLNOTFOUND;
    server.handle = handle;
    server.getClassObject = reinterpret_cast<DllGetClassObjectFunc>(::dlsym(handle, "DllGetClassObject"));
    server.canUnloadNow = reinterpret_cast<DllCanUnloadNowFunc>(::dlsym(handle, "DllCanUnloadNow"));
    server.getTypeLib = reinterpret_cast<DllGetTypeLibFunc>(::dlsym(handle, kTypeLibExportName));
    // The class object entry point is the only required one, even when the caller wants just a
    // type library. A library without it is closed and not entered in the map, so the next request
    // tries it afresh.
    if (server.getClassObject == nullptr) {
        ::dlclose(handle);
        return CO_E_ERRORINDLL;
    }
    Servers().emplace(path, server);
    return S_OK;
}

}  // namespace

HRESULT CLSIDFromProgID(const char* progId, CLSID* clsid)
{
    if (progId == nullptr || clsid == nullptr) return E_INVALIDARG;
    // An absent key reads as empty text, so an unknown ProgID and a malformed CLSID both end in
    // CO_E_CLASSSTRING.
    const std::optional<GUID> g = ParseGuid(ReadDefault(std::string(progId) + "\\CLSID"));
    if (!g) return CO_E_CLASSSTRING;
    *clsid = *g;
    return S_OK;
}

HRESULT CLSIDFromProgID(const OLECHAR* progId, CLSID* clsid)
{
    if (progId == nullptr) return E_INVALIDARG;
    return CLSIDFromProgID(Utf8FromUtf16(progId).c_str(), clsid);
}

HRESULT CLSIDFromString(const OLECHAR* text, CLSID* clsid)
{
    if (text == nullptr || clsid == nullptr) return E_INVALIDARG;
    // GUID text is tried first, and anything that does not parse as one is looked up as a ProgID.
    if (const std::optional<GUID> g = ParseGuid(Utf8FromUtf16(text))) {
        *clsid = *g;
        return S_OK;
    }
    return CLSIDFromProgID(text, clsid);
}

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void*, REFIID riid, void** object)
{
    if (object == nullptr) return E_INVALIDARG;
    *object = nullptr;
    // Only in-process servers are supported: other context bits are ignored as long as this one is
    // set.
    if ((context & CLSCTX_INPROC_SERVER) == 0) return REGDB_E_CLASSNOTREG;
    const std::string path = ReadDefault("CLSID\\" + FormatGuid(clsid) + "\\InprocServer32");
    if (path.empty()) return REGDB_E_CLASSNOTREG;
    LoadedServer server{};
    if (const HRESULT hr = LoadServer(path, server); FAILED(hr)) return hr;
    return server.getClassObject(clsid, riid, object);
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** object)
{
    if (object == nullptr) return E_INVALIDARG;
    *object = nullptr;
    IClassFactory* factory = nullptr;
    HRESULT hr = CoGetClassObject(clsid, context, nullptr, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (FAILED(hr)) return hr;
    hr = factory->CreateInstance(outer, riid, object);
    // The factory serves this one call; its reference is dropped whether or not an object was
    // made, and hr keeps CreateInstance's answer.
    factory->Release();
    return hr;
}

HRESULT LoadTypeLib(const OLECHAR* file, ITypeLib** library)
{
    if (file == nullptr || library == nullptr) return E_INVALIDARG;
    *library = nullptr;
    return ComGuard([&] {
        LoadedServer server{};
        // Any load failure is reported as the one type library error, while a server that loads
        // but has no type library stays in the map.
        if (FAILED(LoadServer(Utf8FromUtf16(file), server)) || server.getTypeLib == nullptr) {
            return TYPE_E_CANTLOADLIBRARY;
        }
        return server.getTypeLib(library);
    });
}

HRESULT LoadRegTypeLib(REFGUID libid, WORD major, WORD minor, LCID locale, ITypeLib** library)
{
    if (library == nullptr) return E_INVALIDARG;
    *library = nullptr;
    return ComGuard([&] {
        const std::string version = "TypeLib\\" + FormatGuid(libid) + "\\" + FormatVersion(major, minor);
        char localeKey[16];
        // The locale key is lowercase hex without padding: 1033 gives "409". A 32-bit value needs
        // at most 8 digits, so the buffer always has room.
        std::snprintf(localeKey, sizeof localeKey, "%x", static_cast<unsigned>(locale));
        std::string file = ReadDefault(version + "\\" + localeKey + "\\linux");
        // Nothing under the exact locale falls back to the neutral one, key 0.
        if (file.empty()) file = ReadDefault(version + "\\0\\linux");
        if (file.empty()) return TYPE_E_LIBNOTREGISTERED;
        return LoadTypeLib(Utf16FromBytes(file).c_str(), library);
    });
}

void CoFreeUnusedLibraries()
{
    std::lock_guard lock(g_serversMutex);
    for (auto it = Servers().begin(); it != Servers().end();) {
        const LoadedServer& s = it->second;
        // A server that does not export DllCanUnloadNow is never unloaded, since nothing tells
        // whether its objects are still in use.
        if (s.canUnloadNow != nullptr && s.canUnloadNow() == S_OK) {
            ::dlclose(s.handle);
            // The handle is closed before its entry goes; erase returns the next position, so the
            // loop does not advance again.
            it = Servers().erase(it);
        } else {
            ++it;
        }
    }
}

int CoLoadedLibraryCount()
{
    std::lock_guard lock(g_serversMutex);
    return static_cast<int>(Servers().size());
}
