// Freeing what a refused load created.
#include <unordered_set>

#include "CArchive.h"

// Every object is taken apart before anything is deleted: an owner deleted while it still held
// a part would delete that part a second time, or one read before the mark that it must not.
void CArchive::DeleteCreatedSince(size_t mark, std::vector<CObject*> roots) const
{
    std::vector<CObject*>& pending = roots;
    std::vector<CObject*> doomed;
    std::unordered_set<const CObject*> seen;
    while (!pending.empty()) {
        CObject* object = pending.back();
        pending.pop_back();
        if (!WasCreatedSince(mark, object) || !seen.insert(object).second) continue;
        object->TakeApart(pending);
        doomed.push_back(object);
    }
    for (CObject* object : doomed) delete object;
}
