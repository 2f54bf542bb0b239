/*
 * Derives the per-user data folder from the environment and creates it on demand; an empty path
 * means failure and is passed up by each caller.
 */
#include "UserFolder.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

CString ConfigurationFolder()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative or empty value is passed over, and HOME decides.
    if (config != nullptr && config[0] == '/')
        return CString(config);
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0')
        return CString();
    return CString(home) + "/.config";
}

}  // namespace

CString UserDataFolderPath()
{
    const CString base = ConfigurationFolder();
    return base.IsEmpty() ? CString() : base + "/" + kMakerFolderName;
}

CString GetUserDataFolder(FolderRefusal* refusal)
{
    const CString folder = UserDataFolderPath();
    if (folder.IsEmpty())
        return CString();
    std::error_code error;
    // With the error_code overload a failed check does not throw; it counts as missing and goes on
    // to CreatePath.
    if (!std::filesystem::is_directory(folder.GetString(), error) && !CreatePath(folder, refusal))
        return CString();
    return folder;
}

bool CreatePath(const CString& path, FolderRefusal* refusal)
{
    const std::string full = path.GetString();
    std::string built;
    std::size_t start = 0;
    for (int component = 0; component < kMaxPathComponents && start <= full.size(); ++component) {
        const std::size_t slash = full.find('/', start);
        const std::string name = full.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        built += name;
        // For "/a/b" the names are "", "a" and "b": the empty one makes no folder, then "/a" and
        // "/a/b" follow, parent first.
        if (!name.empty() && !MakeFolder(built.c_str(), refusal))
            return false;
        if (slash == std::string::npos)
            return true;
        built += '/';
        start = slash + 1;
    }
    return true;
}
