#pragma once
// Where per-user program data lives: the maker's folder under the user's configuration folder
// ($XDG_CONFIG_HOME, else ~/.config), created on demand.
#include "CString.h"
#include "MakeFolder.h"

inline constexpr const char* kMakerFolderName = "Zelnor";
// A path is built up at most this many components deep.
inline constexpr int kMaxPathComponents = 100;

// The maker's folder, created when missing; empty when there is no configuration folder or the
// folder cannot be created, which refusal (when given) then tells.
CString GetUserDataFolder(FolderRefusal* refusal = nullptr);
// Where the maker's folder is, whether or not it exists yet; empty when there is no
// configuration folder. For reading, which makes no folder.
CString UserDataFolderPath();
// Creates every missing folder along path, level by level; false when one cannot be created or
// an existing component is no folder, and refusal (when given) then names the folder that
// refused, or that component, and the system's reason.
bool CreatePath(const CString& path, FolderRefusal* refusal = nullptr);
