#include "ModulePath.h"

#include <dlfcn.h>

#include <climits>
#include <cstdlib>

std::string ModuleFilePathOf(const void* address)
{
    Dl_info info{};
    if (::dladdr(address, &info) == 0 || info.dli_fname == nullptr) return {};
    // The loader names the main program as it was started; its real path is what callers keep.
    char resolved[PATH_MAX];
    if (::realpath(info.dli_fname, resolved) != nullptr) return resolved;
    return info.dli_fname;
}
