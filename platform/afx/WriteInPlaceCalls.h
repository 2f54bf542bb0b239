#pragma once
// The system calls a write in place makes to put bytes on the disk and to learn whether they
// got there, held where a test can put a failing one in their place (a disk that fills up
// part-way, a file system without fallocate, a sync or a close that reports a lost write) and
// then put the real ones back. Nothing but such a test replaces them.
#include <cstddef>
#include <sys/types.h>

struct WriteInPlaceCalls {
    ssize_t (*positionedWrite)(int descriptor, const void* bytes, std::size_t size, off_t offset);
    int (*reserve)(int descriptor, int mode, off_t offset, off_t length);  // as fallocate
    int (*sync)(int descriptor);                                           // as fsync
    int (*resize)(int descriptor, off_t length);                           // as ftruncate
    int (*close)(int descriptor);  // as close; the descriptor is gone whatever it answers
};

// The calls every write in place makes: pwrite, fallocate, fsync, ftruncate and close unless a
// test set others.
WriteInPlaceCalls& CurrentWriteInPlaceCalls();
