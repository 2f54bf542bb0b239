// vistrel-register: registers control modules as a host finds them, or unregisters them with -u,
// by loading each module and calling its DllRegisterServer (DllUnregisterServer). The entries go
// to the registry of $VISTREL_REGISTRY_ROOT, else of $XDG_DATA_HOME/vistrel/registry.
//
// A run changes the registry whole or not at all: the modules' changes are held back in this
// program's stage (RegistryStage.h) and written once every module has made them, so a module
// that fails, or a hive that cannot be written (a full disk, a read-only folder, a file size
// limit), leaves the registry as it was, and the hive and the system's reason are told.
#include <dlfcn.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ControlCharacter.h"
#include "HResult.h"
#include "RegistryStage.h"
#include "RegularFile.h"

extern "C" RegistryStage* VistrelRegistryStage()
{
    static RegistryStage stage;
    return &stage;
}

namespace {

using Entry = HRESULT (*)();

constexpr int kFailed = 1;
constexpr int kUsage = 2;

// The path as one line of a message: control characters as escapes.
std::string Shown(const std::string& path)
{
    std::string shown;
    for (const char c : path) {
        if (!IsControlCharacter(c)) {
            shown += c;
            continue;
        }
        char escape[5];
        std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(c));
        shown += escape;
    }
    return shown;
}

// A module is loaded only from a regular file: loading opens it as any read does, and a named
// pipe would keep the program waiting for good.
bool IsRegularFile(const std::string& path)
{
    if (OpensAsRegularFile(path.c_str())) return true;
    std::fprintf(stderr, "vistrel-register: cannot load %s: %s\n", path.c_str(), ReasonText(errno).GetString());
    return false;
}

// The module by its absolute path: the registration names the file it was loaded from. A path
// with a control character cannot be registered (the registry names keys after it, and a key's
// name is printable), so it is refused before the module is loaded. What the module changes is
// staged; a failure tells the hive that could not be read, when that was why.
bool Run(const std::string& module, const char* entryName, bool registering)
{
    const std::string path = std::filesystem::absolute(module).string();
    if (registering && std::any_of(path.begin(), path.end(), IsControlCharacter)) {
        std::fprintf(stderr,
                     "vistrel-register: cannot register %s: its path holds a control character "
                     "(a line break or a tab); move the module to a path without one\n",
                     Shown(path).c_str());
        return false;
    }
    if (!IsRegularFile(path)) return false;
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        std::fprintf(stderr, "vistrel-register: cannot load %s: %s\n", path.c_str(), ::dlerror());
        return false;
    }
    const auto entry = reinterpret_cast<Entry>(::dlsym(handle, entryName));
    const HRESULT hr = entry != nullptr ? entry() : E_FAIL;
    if (entry == nullptr) {
        std::fprintf(stderr, "vistrel-register: %s has no %s\n", path.c_str(), entryName);
    } else if (hr != S_OK) {
        const std::string& unread = VistrelRegistryStage()->Failure();
        std::fprintf(stderr, "vistrel-register: %s of %s failed (0x%08X)%s%s\n", entryName, path.c_str(),
                     static_cast<unsigned>(hr), unread.empty() ? "" : "\n", unread.c_str());
    }
    ::dlclose(handle);
    return hr == S_OK;
}

}  // namespace

int main(int argc, char** argv)
{
    int first = 1;
    const bool registering = !(argc > 1 && std::strcmp(argv[1], "-u") == 0);
    const char* entry = registering ? "DllRegisterServer" : "DllUnregisterServer";
    if (!registering) first = 2;
    if (first >= argc || std::strcmp(argv[first], "--help") == 0) {
        std::fprintf(first >= argc ? stderr : stdout, "Usage: vistrel-register [-u] MODULE.so...\n");
        return first >= argc ? kUsage : 0;
    }
    bool ok = true;
    for (int i = first; i < argc; ++i)
        ok = Run(argv[i], entry, registering) && ok;
    RegistryStage& stage = *VistrelRegistryStage();
    if (ok && !stage.Commit()) {
        std::fprintf(stderr, "vistrel-register: the registry could not be saved:\n%s\n", stage.Failure().c_str());
        ok = false;
    }
    if (!ok) {
        std::fprintf(stderr, "vistrel-register: nothing was %s\n", registering ? "registered" : "unregistered");
        return kFailed;
    }
    for (int i = first; i < argc; ++i)
        std::printf("%s: %s done\n", std::filesystem::absolute(argv[i]).string().c_str(), entry);
    return 0;
}
