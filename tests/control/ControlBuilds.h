/*
 * Describes each build of the control as a host sees it and loads a build's shared object with
 * dlopen. Each constant pairs a module path with the identifiers and names that build is expected
 * to publish, and a LoadedModule opened on it calls the exports by name. The handle stays open as
 * long as the object, so pointers taken from Export are good only that long. A failed load leaves
 * a null handle, which has to be checked before an export is called.
 */
#pragma once
// What a host knows of each build of the control, and one build loaded the way a host loads it
// (dlopen) with its exports.
#include <dlfcn.h>

#include <ostream>

#include "HResult.h"

// Filled by position, so a field added or moved here has to move in both constants too.
struct Build {
    const char* name;
    const char* path;
    const char* clsid;
    const char* progId;
    const char* libid;
    const char* typeName;
    bool aboutBox;
    const char* dispatchIid;
    const char* dispatchName;
    const char* eventsIid;
    const char* eventsName;
};

// gtest finds this by argument-dependent lookup and names the build in its failure messages.
inline void PrintTo(const Build& build, std::ostream* os) { *os << build.name; }

inline const Build kBuildA{"BrenvixNet", BRENVIXNET_MODULE_PATH, "{D01E1E71-379E-4C63-B6EF-9939C40FE4B4}",
                           "BRENVIXNET.BrenvixNetCtrl.1", "{1745C8E0-4E27-4790-80CE-9DE4EAFD8D87}",
                           "BrenvixNet Control", true, "{B20C1740-6849-40F1-9045-AD8B10682284}", "_DBrenvixNet",
                           "{8BC97C43-6F13-487A-A704-4107EB88C3C6}", "_DBrenvixNetEvents"};
inline const Build kBuildB{"Brenvix", BRENVIX_MODULE_PATH, "{1BF74BAF-DAB3-4A68-A6EC-409E7AAA24BB}",
                           "BRENVIX.BrenvixCtrl.1", "{11B9E887-5331-431E-9348-BA3F6C1CB487}", "Brenvix Control",
                           false, "{A07CC224-5F1A-48C7-9BF1-0E542210C709}", "_DBrenvix",
                           "{E3F7BFD4-9E56-4255-902C-D85B380D9691}", "_DBrenvixEvents"};

class LoadedModule {
public:
    // RTLD_LOCAL keeps the same-named exports of two loaded builds apart.
    explicit LoadedModule(const Build& build) : m_handle(::dlopen(build.path, RTLD_NOW | RTLD_LOCAL)) {}
    ~LoadedModule()
    {
        if (m_handle != nullptr) ::dlclose(m_handle);
    }
    // A copy would close the same handle a second time.
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    void* Handle() const { return m_handle; }
    template <class F>
    F Export(const char* name) const
    {
        return reinterpret_cast<F>(::dlsym(m_handle, name));
    }
    HRESULT Register() const { return Export<HRESULT (*)()>("DllRegisterServer")(); }
    HRESULT Unregister() const { return Export<HRESULT (*)()>("DllUnregisterServer")(); }
    HRESULT CanUnloadNow() const { return Export<HRESULT (*)()>("DllCanUnloadNow")(); }

private:
    void* m_handle;
};
