#pragma once
// Saving a whole file the user may write, whatever its folder allows. The file is replaced
// through a temporary (WriteFileThroughTemporary), so that a failure leaves the old file whole.
// A folder the user may not write refuses that temporary; the file itself is then written in
// place, as a plain save would, once its new contents are whole in memory: only a failure of
// the system's write itself (a full disk, an input/output error) can then leave it damaged,
// and the failure says so.
#include <functional>

#include "CString.h"

class CFile;

// Who refused a whole-file write and why, for the user.
struct WholeFileWriteFailure {
    enum class Refuser { kNone, kFile, kFolder };
    Refuser refuser = Refuser::kNone;
    int reason = 0;        // the system's, as errno gave it
    CString folder;        // the folder that refused
    bool damaged = false;  // a write in place broke off: the file holds neither whole contents

    // One line for the user: "Refused by the folder /home/ann/shared: Permission denied",
    // "Refused by the file: Permission denied", or, for a file written in part, that it may be
    // damaged, and why.
    CString Describe() const;
};

// Has write fill the file that path names. True once the whole contents are on the disk under
// that name. An exception from write goes on to the caller with the file untouched. On false,
// failure (when given) says who refused and why; errno holds the reason as well.
bool WriteWholeFile(const CString& path, const std::function<void(CFile&)>& write,
                    WholeFileWriteFailure* failure = nullptr);
