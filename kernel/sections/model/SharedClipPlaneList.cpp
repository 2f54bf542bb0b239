/*
 * Keeps an ordered list and a hash set of the same planes in step: Add asks the set before it
 * appends, and Clear and Swap change both together, so neither names a plane the other lacks.
 */
#include "SharedClipPlaneList.h"

#include "ClipPlane.h"

SharedClipPlaneList::~SharedClipPlaneList() { Clear(); }

void SharedClipPlaneList::Add(ClipPlane* plane)
{
    if (plane == nullptr || !m_listed.insert(plane).second) return;
    plane->AddRef();
    m_planes.AddTail(plane);
}

// Emptied before the releases, so that a plane deleted by one is no longer listed.
void SharedClipPlaneList::Clear()
{
    CObList listed;
    listed.AddTail(&m_planes);
    m_planes.RemoveAll();
    m_listed.clear();
    for (POSITION pos = listed.GetHeadPosition(); pos != nullptr;) {
        static_cast<ClipPlane*>(listed.GetNext(pos))->Release();
    }
}

void SharedClipPlaneList::Swap(SharedClipPlaneList& other)
{
    // The references travel with the pointers, so no count changes here.
    CObList mine;
    mine.AddTail(&m_planes);
    m_planes.RemoveAll();
    m_planes.AddTail(&other.m_planes);
    other.m_planes.RemoveAll();
    other.m_planes.AddTail(&mine);
    m_listed.swap(other.m_listed);
}
