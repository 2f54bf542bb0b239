#pragma once
// Saving a whole file the user may write, whatever its folder allows. The new contents are made
// whole in memory first; the file is then replaced through a temporary
// (WriteFileThroughTemporary), so that a failure leaves the old file whole. Where the folder will
// not take a new file in the file's place (it may not be written, it has no file left to give,
// it sits on a read-only disk with the file mounted from another, it refuses the rename over a
// file mounted there or over another user's file in a sticky folder, or it is append-only and
// would keep the new file for good), the file itself is written in place, as a plain save would,
// and nothing is left in the folder. A write in place keeps the file what it is: the same file,
// its owner, mode and attributes, and its hard links (every name of it shows the new contents);
// only the system clears set-id bits on a write by a user without the right to keep them (the
// system's manager has it): set-user-ID always, set-group-ID where the group may execute the file
// or the writer is not of its group, so that a file of mode 6666 written in place by a user
// outside its group is left 0666.
//
// A save longer than the process's file size limit (RLIMIT_FSIZE), or a write in place over a
// file longer than it, whose old bytes may have to be written back, is refused (EFBIG) before
// any file is made or written: the system would otherwise end the process with SIGXFSZ part-way
// through the write, or, where the process ignores that signal, break the write off. The signal's
// handling is the host's and is left as it is.
//
// A write in place makes room before any old byte is written over: where the new contents are
// longer than the file, the missing length is reserved (fallocate; where the file system has no
// such call, the new tail is written past the old end, which touches no old byte). A disk or a
// quota without that room refuses the save, and the file is cut back to its old length: it is as
// it was. The old contents stay in memory until the new ones are on the disk; a write, a cut to
// the new length or a sync that fails anyway (an input/output error, a file system that writes
// every change to new blocks and so runs out of room even over old bytes) has the old bytes
// written back and the old length restored. Only when that fails as well does the failure say the
// file may be damaged. The close comes once the sync has put the new contents on the disk: a
// close that fails then has lost nothing, and the save stands.
//
// What still tears a file written in place: a process killed, or a machine that loses power,
// part-way through the write (the file then holds part of the new contents and part of the
// old); and a reader reading the file at the same time, who may get some of each. A file
// the user may write but not read is refused, its old bytes being out of reach.
#include <functional>

#include "CString.h"

class CFile;

// Who refused a whole-file write and why, for the user.
struct WholeFileWriteFailure {
    // kResources: the process's own shortage (no descriptor left, no memory), the file as it was.
    enum class Refuser { kNone, kFile, kFolder, kResources };
    Refuser refuser = Refuser::kNone;
    int reason = 0;        // the system's, as errno gave it
    CString folder;        // the folder that refused
    // A write in place failed and the old contents could not be put back: the file may hold
    // neither whole. Unset on every other failure, which leaves the file as it was.
    bool damaged = false;

    // One line for the user: "Refused by the folder /home/ann/shared: Permission denied",
    // "Refused by the file: Permission denied", "Refused by the file: No space left on device"
    // (a write in place without room: the file as it was), "Refused by the file: File too large"
    // (past the file size limit: the file as it was), "Not saved for want of resources: Too many
    // open files", or, for a file that may be damaged, that it may be, and why.
    CString Describe() const;
};

// Has write fill the file that path names. True once the whole contents are on the disk under
// that name. write fills memory, before any file is made: an exception from it goes on to the
// caller with the file untouched. On false, failure (when given) says who refused and why, and
// whether the file may be damaged; errno holds the reason as well.
bool WriteWholeFile(const CString& path, const std::function<void(CFile&)>& write,
                    WholeFileWriteFailure* failure = nullptr);
