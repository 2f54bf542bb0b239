#include "AllocationFailure.h"

#include <cstdlib>
#include <new>

namespace {

// Allocations left before the refused one; zero when none is to be refused.
thread_local int t_allocationsLeft = 0;
thread_local bool t_refused = false;

}  // namespace

AllocationFailure::AllocationFailure(int nth)
{
    t_refused = false;
    t_allocationsLeft = nth;
}

AllocationFailure::~AllocationFailure() { t_allocationsLeft = 0; }

bool AllocationFailure::Happened() const { return t_refused; }

void* operator new(std::size_t size)
{
    if (t_allocationsLeft > 0 && --t_allocationsLeft == 0) {
        t_refused = true;
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }

void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
