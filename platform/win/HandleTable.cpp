#include "HandleTable.h"

namespace {
// Far from small integers and null, and a multiple of 16 like real pointers are.
constexpr std::uintptr_t kFirstHandle = 0x10000;
constexpr std::uintptr_t kHandleStep = 0x10;
}

std::uintptr_t NextHandleValue()
{
    static std::uintptr_t next = kFirstHandle;
    next += kHandleStep;
    return next;
}
