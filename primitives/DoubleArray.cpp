/*
 * Owns a heap buffer that Reserve enlarges to exactly the size asked for and leaves alone when it
 * already suffices.
 */
#include "DoubleArray.h"

#include <algorithm>
#include <utility>

DoubleArray::DoubleArray(const DoubleArray& o) : count(o.count), growBy(o.growBy)
{
    Reserve(o.capacity);
    std::copy(o.data.get(), o.data.get() + o.capacity, data.get());
}

DoubleArray& DoubleArray::operator=(const DoubleArray& o)
{
    if (this != &o) {
        // The copy is built first, so a failed allocation leaves this array as it was.
        DoubleArray copy(o);
        std::swap(capacity, copy.capacity);
        std::swap(count, copy.count);
        std::swap(growBy, copy.growBy);
        std::swap(data, copy.data);
    }
    return *this;
}

void DoubleArray::SetSize(int n)
{
    Reserve(n);
    count = n;
}

void DoubleArray::Reserve(int n)
{
    if (n <= capacity) {
        return;
    }
    data = std::make_unique<double[]>(n);
    capacity = n;
}
