/*
 * Defines how each test object writes and reads its record, and runs a caller's function against
 * an archive laid over a memory file. StoreBytes returns what the function wrote, LoadBytes feeds
 * such bytes back, and LoadFailureCause turns a failed load into a number. Three of the classes
 * count up in the constructor and down in the destructor, and LiveTestObjects adds those counts.
 */
#include "ArchiveTestClasses.h"

IMPLEMENT_SERIAL(CTestNode, CObject, 19 | VERSIONABLE_SCHEMA)
IMPLEMENT_SERIAL(CTestDerivedNode, CTestNode, 19 | VERSIONABLE_SCHEMA)
IMPLEMENT_SERIAL(CFixedItem, CObject, 2)
IMPLEMENT_SERIAL(CTinyItem, CObject, 1)
IMPLEMENT_SERIAL(CFailingItem, CObject, 1)
IMPLEMENT_SERIAL(CTestLink, CObject, 1)

int CTestNode::s_live = 0;
int CFixedItem::s_live = 0;
int CFailingItem::s_live = 0;

CTestNode::CTestNode() { ++s_live; }

CTestNode::~CTestNode()
{
    delete m_child;
    --s_live;
}

void CTestNode::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_value << m_child << m_parent;
        return;
    }
    // Taken before the fields, because reading the child loads another object with a schema of its
    // own.
    m_schemaRead = ar.GetObjectSchema();
    ar >> m_value >> m_child >> m_parent;
}

void CTestDerivedNode::Serialize(CArchive& ar)
{
    CTestNode::Serialize(ar);
    if (ar.IsStoring())
        ar << m_extra;
    else
        ar >> m_extra;
}

CFixedItem::CFixedItem() { ++s_live; }
CFixedItem::~CFixedItem() { --s_live; }

void CFixedItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_value << m_name;
    else
        ar >> m_value >> m_name;
}

void CTinyItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_byte;
    else
        ar >> m_byte;
}

CFailingItem::CFailingItem() { ++s_live; }

CFailingItem::~CFailingItem()
{
    delete m_owned;
    --s_live;
}

void CFailingItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_flag;
        return;
    }
    ar >> m_flag;
    // Allocated before the check, so that a throw leaves a member behind which only the destructor
    // frees.
    m_owned = new CFixedItem;
    if (m_flag < 0) throw CArchiveException(CArchiveException::genericException);
}

void CTestLink::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_target;
    else
        ar >> m_target;
}

void CTestLink::TakeApart(std::vector<CObject*>& parts)
{
    if (m_target != nullptr) parts.push_back(m_target);
    m_target = nullptr;
}

// A CTestDerivedNode counts once, through its base constructor; CTinyItem and CTestLink are not
// counted.
int LiveTestObjects() { return CTestNode::s_live + CFixedItem::s_live + CFailingItem::s_live; }

std::vector<BYTE> StoreBytes(const std::function<void(CArchive&)>& write, int bufferSize)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store, bufferSize);
    write(ar);
    // Closing flushes the archive's buffer into the file, so it has to come before Detach takes
    // the bytes.
    ar.Close();
    return file.Detach();
}

void LoadBytes(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read, int bufferSize)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load, bufferSize);
    read(ar);
    ar.Close();
}

int LoadFailureCause(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read)
{
    try {
        LoadBytes(bytes, read);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return -1;
}
