#pragma once
// The lists of a revolution strip as vectors and back: the edits re-order whole chains, which
// reads plainer over indices than over list positions.
#include <vector>

#include "CObList.h"

namespace sor_lists {

template <class T>
std::vector<T*> ToVector(const CObList& list)
{
    std::vector<T*> items;
    items.reserve(static_cast<size_t>(list.GetCount()));
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) items.push_back(static_cast<T*>(list.GetNext(pos)));
    return items;
}

template <class T>
void Refill(CObList& list, const std::vector<T*>& items)
{
    list.RemoveAll();
    for (T* item : items) list.AddTail(item);
}

template <class T>
int IndexOf(const std::vector<T*>& items, const T* item)
{
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i] == item) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace sor_lists
