#pragma once
// The surface patches of one outline segment, one per knot interval, owned: replacing or
// dropping a patch deletes it. The patches are made by the segment's CreateSurfaceElement, so
// a flat segment gets straight patches and an arc segment arc patches.
#include <memory>
#include <vector>

#include "CLnLine.h"

class CPrLine;

class CLnLineArray {
public:
    CLnLineArray();
    ~CLnLineArray();
    CLnLineArray(const CLnLineArray&) = delete;
    CLnLineArray& operator=(const CLnLineArray&) = delete;

    int GetCount() const { return static_cast<int>(patches.size()); }
    // Null outside the array.
    CLnLine* GetAt(int i) const;
    // Takes patch, deleting the one it replaces; the array grows to hold index i.
    void SetAt(int i, CLnLine* patch);
    // When the count changes, every patch is deleted and n new ones are made by
    // owner.CreateSurfaceElement(i, 0); the same count keeps every patch.
    void Resize(int n, CPrLine& owner);
    void DeleteAll();
    // Grows the array to n entries with empty slots; never shrinks it.
    void Grow(int n);

private:
    std::vector<std::unique_ptr<CLnLine>> patches;
};
