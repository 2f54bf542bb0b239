/*
 * Holds a segment's patches in unique_ptr slots; a slot can be empty, so GetAt may return null
 * inside the array as well as outside it, and callers have to test for it.
 */
#include "CLnLineArray.h"

#include "CPrLine.h"

CLnLineArray::CLnLineArray() = default;

CLnLineArray::~CLnLineArray() = default;

CLnLine* CLnLineArray::GetAt(int i) const
{
    if (i < 0 || i >= GetCount()) return nullptr;
    return patches[static_cast<std::size_t>(i)].get();
}

void CLnLineArray::SetAt(int i, CLnLine* patch)
{
    if (i < 0) {
        // SetAt owns patch from the moment it is called, so an index it cannot store still has to
        // free it.
        delete patch;
        return;
    }
    if (i >= GetCount()) patches.resize(static_cast<std::size_t>(i) + 1);
    patches[static_cast<std::size_t>(i)].reset(patch);
}

void CLnLineArray::Resize(int n, CPrLine& owner)
{
    if (n < 0) n = 0;
    if (n == GetCount()) return;
    DeleteAll();
    patches.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) patches.emplace_back(owner.CreateSurfaceElement(i, 0));
}

void CLnLineArray::DeleteAll() { patches.clear(); }

void CLnLineArray::Grow(int n)
{
    if (n > GetCount()) patches.resize(static_cast<std::size_t>(n));
}
