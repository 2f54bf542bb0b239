#pragma once
// What a model hands through the second persistence pass of its sections.
#include <unordered_set>

#include "CObList.h"

class PersistVisitor {
public:
    enum Mode : int { sharedClipPlanes = 1 };

    PersistVisitor() = default;
    virtual ~PersistVisitor() = default;

    int m_mode = sharedClipPlanes;
    CObList* m_sharedObjects = nullptr;  // the model's shared clip planes; not owned

    // Appends object to m_sharedObjects unless it is there already, in constant time however
    // many a file shares; false when it was there.
    bool ListShared(CObject* object);

private:
    std::unordered_set<const CObject*> m_listed;  // what m_sharedObjects holds
};

inline bool PersistVisitor::ListShared(CObject* object)
{
    if (m_listed.empty()) {
        // What the caller listed before the pass counts as listed.
        for (POSITION pos = m_sharedObjects->GetHeadPosition(); pos != nullptr;) m_listed.insert(m_sharedObjects->GetNext(pos));
    }
    if (!m_listed.insert(object).second) return false;
    m_sharedObjects->AddTail(object);
    return true;
}
