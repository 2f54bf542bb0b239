#pragma once
// Writing a whole file so that a failed write leaves the old file as it was, and a write that
// succeeds leaves the new contents under the same name. What is kept of the old file:
//  - its permission bits, given to the new file before anything is written into it, set-id and
//    sticky bits included. The system clears set-id bits on a write by a user without the right
//    to keep them (the system's manager has it): set-user-ID always, set-group-ID where the group
//    may execute the file or the writer is not of its group. So the new file of one saved by its
//    owner, of mode 6666, comes out 2666;
//  - its owner and group when the save is made by the file's owner or by the system's manager
//    (anyone else makes a file of their own, with the old group where they belong to it);
//  - a symbolic link: the links are followed and the file they end at is replaced, so the link
//    stays a link whose target holds the new contents.
// What is not kept: a hard link is split (the other names keep the old contents), and access
// control lists and extended attributes are dropped, as the new file is made afresh.
#include <functional>
#include <string>

#include "CString.h"

class CFile;

// Appended to the target's name, with a unique tail, for the file the write fills first. It
// lies in the target's folder so that the rename never crosses file systems.
inline constexpr char kSavingSuffix[] = ".saving.";

// Gives the unique tail of the next name tried for the new file. The saver draws random letters;
// a test gives known tails to meet a name planted beforehand.
using TemporaryNameTails = std::function<std::string()>;

// Has write fill a new file created beside the file that path names (the final target when
// path is a symbolic link) and renames it over that file once write has returned and the
// contents are on the disk. The new file is created exclusively, readable by its maker only,
// under a name nobody else has, so nothing planted beside the target is ever opened or followed;
// a name already taken is passed over for another tail. It receives the target's owner and then
// its permissions before anything is written (for a new file, those the umask gives). Where the
// target's name is too long for the suffix, the new file takes a shortened copy of it. It is made
// and renamed by its name within the folder, held open, so a target whose path comes near the
// system's limit on a path is saved as any other.
//
// False, with nothing written, when the target exists and the user may not write it (or no
// one may: a read-only file), when it is not a regular file, when the links do not end, or when
// the new file cannot be created or renamed. An exception from write, the flush or the close
// goes on to the caller. On every failure the new file is removed, so the target is either the
// old file or the whole new one; a folder that would not let it be removed (append-only) has
// none made in it. A false result leaves the system's reason in errno (EACCES for a read-only
// file, EISDIR for a folder, one of RegularFile.h's for a pipe or a device), for the caller to
// tell the user.
bool WriteFileThroughTemporary(const CString& path, const std::function<void(CFile&)>& write);
bool WriteFileThroughTemporary(const CString& path, const std::function<void(CFile&)>& write,
                               const TemporaryNameTails& tails);

// Where a write through a temporary stopped, for a caller that tells the user who refused or
// goes on another way (WriteWholeFile).
struct TemporaryWriteOutcome {
    enum class Stop {
        kWritten,
        kByFile,    // the target: read-only, no regular file, links that do not end
        kByFolder,  // the target's folder, or one on the way to it
        // The folder will not take a new file in the place of the target, which exists and may
        // be written: it refused to make one or to rename one over the target, or it is
        // append-only, where one could not be removed again. The reason is in errno; nothing is
        // left in the folder, and write may have been called.
        kOnlyInPlace,
    };
    Stop stop = Stop::kWritten;
    CString target;  // the file the links end at
    CString folder;  // its folder
};
bool WriteFileThroughTemporary(const CString& path, const std::function<void(CFile&)>& write,
                               TemporaryWriteOutcome& outcome);
bool WriteFileThroughTemporary(const CString& path, const std::function<void(CFile&)>& write,
                               const TemporaryNameTails& tails, TemporaryWriteOutcome& outcome);
