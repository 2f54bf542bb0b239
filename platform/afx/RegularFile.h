#pragma once
// A user's file is opened only when its path names a regular file. An ordinary open of a named
// pipe with no writer blocks for good, and a device such as /dev/zero never reaches the end a
// loader reads to: the path is opened without blocking, and anything but a regular file (after
// its links) is closed again before a byte is read or written, with a reason that says what it
// is. A folder keeps the system's own reason, "Is a directory".
#include <sys/types.h>

#include "CString.h"

// Reasons past the system's errno numbers, for a path that names neither a regular file nor a
// folder. They travel where errno does (errno itself, CFileException::m_lOsError,
// WholeFileWriteFailure::reason); ReasonText gives their words.
enum NotRegularFileReason : int {
    kNotRegularFile = 0x10000,  // of a kind the system adds later
    kNamedPipe,
    kCharacterDevice,
    kBlockDevice,
    kSocket,
};

// 0 for a regular file, EISDIR for a folder, else the reason above that names what mode is.
int NotRegularFileReasonOf(mode_t mode);

// The words for a failure's reason: the system's for its errno numbers ("No space left on
// device"), else those of the reasons above ("Not a regular file: a named pipe").
CString ReasonText(int reason);

// Opens path as ::open would (flags such as O_RDONLY or O_RDWR | O_CREAT, with O_CLOEXEC added)
// but never waits: the descriptor is kept, in blocking mode again, only when it is a regular
// file. Otherwise -1, with the system's reason or one of the above in errno.
int OpenRegularFile(const char* path, int flags, mode_t createMode = 0666);

// Whether path names a regular file that opens for reading, found out as OpenRegularFile does,
// without waiting and without reading it: for a call that opens the file by itself (the loader's
// dlopen), which would wait on a named pipe for good. False with the reason in errno.
bool OpensAsRegularFile(const char* path);
