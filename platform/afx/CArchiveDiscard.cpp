// Freeing what a refused load created.
#include "CArchive.h"
#include "PointerNumberMap.h"

// Every object is taken apart before anything is deleted: an owner deleted while it still held
// a part would delete that part a second time, or one read before the mark that it must not.
void CArchive::DeleteCreatedSince(size_t mark, std::vector<CObject*> roots) const
{
    std::vector<CObject*>& pending = roots;
    std::vector<CObject*> doomed;
    PointerNumberMap<CObject, bool> seen;
    while (!pending.empty()) {
        CObject* object = pending.back();
        pending.pop_back();
        if (!WasCreatedSince(mark, object) || seen.Find(object) != nullptr) continue;
        seen.Insert(object, true);
        object->TakeApart(pending);
        doomed.push_back(object);
    }
    for (CObject* object : doomed) delete object;
}
