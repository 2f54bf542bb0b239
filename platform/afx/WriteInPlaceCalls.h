#pragma once
// The two system calls a write in place makes to put bytes on the disk, held where a test can
// put a failing one in their place (a disk that fills up part-way, a file system without
// fallocate) and then put the real ones back. Nothing but such a test replaces them.
#include <cstddef>
#include <sys/types.h>

struct WriteInPlaceCalls {
    ssize_t (*positionedWrite)(int descriptor, const void* bytes, std::size_t size, off_t offset);
    int (*reserve)(int descriptor, int mode, off_t offset, off_t length);  // as fallocate
};

// The calls every write in place makes: pwrite and fallocate unless a test set others.
WriteInPlaceCalls& CurrentWriteInPlaceCalls();
