#pragma once
// Small serialisable classes for the object-stream tests. Each counts its live instances so
// that tests can state that a failed load leaves nothing behind.
#include <functional>
#include <vector>

#include "CArchive.h"
#include "CMemFile.h"

// Versionable (19): a value, an owned child and a back reference to the parent.
class CTestNode : public CObject {
    DECLARE_SERIAL(CTestNode)
public:
    CTestNode();
    ~CTestNode() override;
    void Serialize(CArchive& ar) override;

    LONG m_value = 0;
    CTestNode* m_child = nullptr;   // owned
    CTestNode* m_parent = nullptr;  // not owned
    UINT m_schemaRead = 0;
    static int s_live;
};

class CTestDerivedNode : public CTestNode {
    DECLARE_SERIAL(CTestDerivedNode)
public:
    void Serialize(CArchive& ar) override;
    double m_extra = 0.0;
};

// Non-versionable (schema 2): a double and a name.
class CFixedItem : public CObject {
    DECLARE_SERIAL(CFixedItem)
public:
    CFixedItem();
    ~CFixedItem() override;
    void Serialize(CArchive& ar) override;

    double m_value = 0.0;
    CString m_name;
    static int s_live;
};

// One byte of record: cheap enough to write tens of thousands.
class CTinyItem : public CObject {
    DECLARE_SERIAL(CTinyItem)
public:
    void Serialize(CArchive& ar) override;
    BYTE m_byte = 0;
};

// Reads a LONG; a negative one makes its own Serialize throw after it allocated a member.
class CFailingItem : public CObject {
    DECLARE_SERIAL(CFailingItem)
public:
    CFailingItem();
    ~CFailingItem() override;
    void Serialize(CArchive& ar) override;

    LONG m_flag = 0;
    CFixedItem* m_owned = nullptr;
    static int s_live;
};

// Refers to an item it does not own, read as an object of its own (counted as an item).
class CTestLink : public CObject {
    DECLARE_SERIAL(CTestLink)
public:
    void Serialize(CArchive& ar) override;
    void TakeApart(std::vector<CObject*>& parts) override;

    CFixedItem* m_target = nullptr;  // not owned
};

int LiveTestObjects();

std::vector<BYTE> StoreBytes(const std::function<void(CArchive&)>& write, int bufferSize = 4096);
void LoadBytes(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read,
               int bufferSize = 4096);
// The cause of the CArchiveException that read raises on bytes; -1 when none is raised.
int LoadFailureCause(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read);
