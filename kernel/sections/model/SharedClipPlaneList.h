#pragma once
// The model's list of the clip planes its sections share: each plane once, in the order it was
// listed, with one reference on it for as long as it is listed. A plane whose last section lets
// go of it while it is listed therefore stays valid until the model drops it from the list, and
// the list never points at a plane that is gone.
#include <unordered_set>

#include "CObList.h"

class ClipPlane;

class SharedClipPlaneList {
public:
    SharedClipPlaneList() = default;
    ~SharedClipPlaneList();  // gives back every reference
    SharedClipPlaneList(const SharedClipPlaneList&) = delete;
    SharedClipPlaneList& operator=(const SharedClipPlaneList&) = delete;

    // Lists the plane unless it is listed already; the list takes its reference only then.
    void Add(ClipPlane* plane);
    // Empties the list and gives back its references: a plane no section still uses goes here.
    void Clear();
    void Swap(SharedClipPlaneList& other);

    const CObList& GetPlanes() const { return m_planes; }
    int GetCount() const { return m_planes.GetCount(); }

private:
    CObList m_planes;  // of ClipPlane
    // The same planes, so that a model of many shared planes lists each in constant time.
    std::unordered_set<const ClipPlane*> m_listed;
};
