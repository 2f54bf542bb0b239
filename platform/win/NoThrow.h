#pragma once
// Win32 entry points report failure by their result and never throw: callers written for
// them have no handler. Allocation failures inside become that result.
#include <exception>

template <class Result, class Body>
Result NoThrow(Result failure, Body body) noexcept
{
    try {
        return body();
    } catch (const std::exception&) {
        return failure;
    }
}
