/*
 * Tests whether a cyclic index lies in a range of positions; fullness is worked out from the ends,
 * not stored.
 */
#include "CyclicRange.h"

#include "CyclicIndex.h"

void CyclicRange::Clear()
{
    start = 0;
    end = kEmptyEnd;
}

void CyclicRange::Set(int first, int last)
{
    start = first;
    end = last;
}

void CyclicRange::SetSize(int n)
{
    size = CyclicIndex::CheckSize(n);
}

bool CyclicRange::IsFull() const
{
    // With size 4, start 2 and end 1, position 2 follows 1, so the range is full; with size 1 it
    // never is.
    return !IsEmpty() && CyclicIndex(size, start).Follows(CyclicIndex(size, end));
}

bool CyclicRange::Contains(const CyclicIndex& c) const
{
    if (IsEmpty()) {
        return false;
    }
    if (!IsFull()) {
        return c.IsBetween(start, end);
    }
    switch (c.GetStep()) {
    case CyclicIndex::kStepIncrement:
        return c.GetIndex() != start;
    case CyclicIndex::kStepMarked:
        return c.GetIndex() != end;
    default:
        return true;
    }
}
