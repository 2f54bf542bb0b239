#include "HandleTable.h"
#include "ProcessShared.h"

namespace {
// Far from small integers and null, and a multiple of 16 like real pointers are.
constexpr std::uintptr_t kFirstHandle = 0x10000;
constexpr std::uintptr_t kHandleStep = 0x10;
}

std::uintptr_t NextHandleValue()
{
    struct Counter {
        std::uintptr_t next = kFirstHandle;
    };
    // One sequence for every handle kind and every image, so that no two handles are alike.
    Counter& counter = win::ProcessShared<Counter>("win.handles");
    counter.next += kHandleStep;
    return counter.next;
}
