#pragma once
// What a model hands through the second persistence pass of its sections.
class CObList;

class PersistVisitor {
public:
    enum Mode : int { sharedClipPlanes = 1 };

    PersistVisitor() = default;
    virtual ~PersistVisitor() = default;

    int m_mode = sharedClipPlanes;
    CObList* m_sharedObjects = nullptr;  // the model's shared clip planes; not owned
};
