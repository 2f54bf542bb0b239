#include "AllocationFailure.h"

#include <cstdlib>
#include <new>

namespace {

// Allocations left before the refused one; zero when none is to be refused.
thread_local int t_allocationsLeft = 0;
thread_local bool t_refused = false;

// Null for the refused allocation. Every form of new and delete below goes to malloc and free,
// so a memory checker that keeps its own operator new sees no mixed pairs.
void* Allocate(std::size_t size) noexcept
{
    if (t_allocationsLeft > 0 && --t_allocationsLeft == 0) {
        t_refused = true;
        return nullptr;
    }
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateOrThrow(std::size_t size)
{
    if (void* memory = Allocate(size)) return memory;
    throw std::bad_alloc();
}

}  // namespace

AllocationFailure::AllocationFailure(int nth)
{
    t_refused = false;
    t_allocationsLeft = nth;
}

AllocationFailure::~AllocationFailure() { t_allocationsLeft = 0; }

bool AllocationFailure::Happened() const { return t_refused; }

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
