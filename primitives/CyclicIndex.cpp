#include "CyclicIndex.h"

#include <stdexcept>

namespace {

// Division rounding towards minus infinity, so that the remainder is never negative.
int FloorDiv(int a, int b)
{
    const int q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

}  // namespace

CyclicIndex::CyclicIndex(int size) : size(CheckSize(size)) {}

CyclicIndex::CyclicIndex(int size, int index) : index(index), size(CheckSize(size))
{
    Normalize();
}

int CyclicIndex::CheckSize(int size)
{
    if (size < 1) {
        throw std::invalid_argument("CyclicIndex: the cycle needs at least one position");
    }
    return size;
}

CyclicIndex CyclicIndex::operator=(int i)
{
    index = Wrap(size, i);
    step = kStepSet;
    return *this;
}

CyclicIndex CyclicIndex::operator++()
{
    if (size < 2) {
        index = kUnset;
    } else {
        index = (index + 1) % size;
        step = kStepIncrement;
    }
    return *this;
}

// An index of -size..-1 counts as the same turn as its wrapped value, so that callers reading
// the quotient of such an index see 0 as they always have.
int CyclicIndex::Normalize()
{
    if (index < 0) {
        index += size;
    }
    const int turns = FloorDiv(index, size);
    index -= turns * size;
    return turns;
}

bool CyclicIndex::IsBetween(int i, int j) const
{
    if (index < 0) {
        return false;
    }
    i = Wrap(size, i);
    j = Wrap(size, j);
    if (i <= j) {
        return i <= index && index <= j;
    }
    return index >= i || index <= j;
}

bool CyclicIndex::Follows(const CyclicIndex& o) const
{
    if (size == 1) {
        return false;
    }
    if (size == 2) {
        return index != o.index;
    }
    return index == o.index + 1 || (index == 0 && o.index == size - 1);
}

int CyclicIndex::Wrap(int size, int index)
{
    return CyclicIndex(size, index).index;
}
