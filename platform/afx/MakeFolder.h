#pragma once
// Making a folder as one level of a path built up level by level, and telling who refused. A
// folder that cannot be made is refused by its parent (the deepest folder of the path that
// exists), which the user may not write or which lies on a full or read-only disk; or the name
// is taken by something that is no folder. The user is told that one, not the path asked for,
// which does not exist.
#include "CString.h"

// Who refused to make a folder and why, for the user.
struct FolderRefusal {
    CString folder;  // the existing folder that refused, or the component that is no folder
    int reason = 0;  // the system's, as errno gave it

    // "<folder>: <the system's reason>", e.g. "/home/ann/.config: Permission denied".
    CString Describe() const;
};

// Makes the folder path unless a folder is already there; every level above it must have been
// made first. False when it cannot be made: refusal (when given) then says who refused and
// why, and errno holds the reason as well.
bool MakeFolder(const CString& path, FolderRefusal* refusal = nullptr);
