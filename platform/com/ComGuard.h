#pragma once
// The one guard between a COM method and its caller. A host calls through an interface table
// and cannot catch a C++ exception, so every method of the kernel's interfaces runs its body
// through ComGuard, which turns whatever escapes into the result documented for that kind of
// failure (ResultOfCurrentException). A method that only forwards to another guarded method of
// the same object is covered by that one.
#include "HResult.h"

// The result for the exception being handled: E_OUTOFMEMORY when memory ran out; E_FAIL for a
// file or archive failure and for anything that is not the kernel's; HR_CHANGE_REFUSED for the
// kernel's own failures (geometry, matrices, meshing: every other CException), whose element is
// left as it was. An exception thrown in the platform's heap form is deleted. Only valid inside
// a catch block.
HRESULT ResultOfCurrentException() noexcept;

template <class Body>
HRESULT ComGuard(Body&& body) noexcept
{
    try {
        return body();
    } catch (...) {
        return ResultOfCurrentException();
    }
}
