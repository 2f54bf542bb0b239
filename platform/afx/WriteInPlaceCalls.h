#pragma once
// The system calls a write in place makes, from the open to the close, held where a test can put
// a failing one in their place (a disk that fills up part-way, a file system without fallocate,
// a sync or a close that reports a lost write) and then put the real ones back. Nothing but such
// a test replaces them.
#include <cstddef>
#include <sys/stat.h>
#include <sys/types.h>

struct WriteInPlaceCalls {
    int (*open)(const char* path, int flags, mode_t createMode);  // as OpenRegularFile
    int (*status)(int descriptor, struct stat* info);              // as fstat
    ssize_t (*positionedRead)(int descriptor, void* bytes, std::size_t size, off_t offset);
    ssize_t (*positionedWrite)(int descriptor, const void* bytes, std::size_t size, off_t offset);
    int (*reserve)(int descriptor, int mode, off_t offset, off_t length);  // as fallocate
    int (*sync)(int descriptor);                                           // as fsync
    int (*resize)(int descriptor, off_t length);                           // as ftruncate
    int (*close)(int descriptor);  // as close; the descriptor is gone whatever it answers
};

// The calls every write in place makes, and makes through this table alone: OpenRegularFile,
// fstat, pread, pwrite, fallocate, fsync, ftruncate and close unless a test set others.
WriteInPlaceCalls& CurrentWriteInPlaceCalls();
