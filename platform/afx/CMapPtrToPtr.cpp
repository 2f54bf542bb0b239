/*
 * Hashes pointer keys into a vector of singly linked chains whose nodes are allocated one by one.
 * Lookup, insertion and removal all pick a chain with BucketOf. A POSITION is simply the address
 * of the next node to visit.
 */
#include "CMapPtrToPtr.h"

#include <cstdint>
#include <stdexcept>

IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)

namespace {
constexpr UINT kDefaultHashSize = 17;
constexpr int kAlignmentBits = 4;  // heap pointers share their low bits
}

// The block size is ignored, as nodes are not allocated in blocks.
CMapPtrToPtr::CMapPtrToPtr(int) : m_buckets(kDefaultHashSize, nullptr) {}

CMapPtrToPtr::~CMapPtrToPtr() { RemoveAll(); }

UINT CMapPtrToPtr::BucketOf(const void* key) const
{
    // Dropping the low four bits sends 0x1000 and 0x1010 to 256 and 257, so buckets 1 and 2 of 17.
    // The divisor is never zero: the constructor sets 17 and InitHashTable refuses 0.
    auto bits = reinterpret_cast<std::uintptr_t>(key) >> kAlignmentBits;
    return static_cast<UINT>(bits % m_buckets.size());
}

CMapPtrToPtr::Assoc* CMapPtrToPtr::Find(const void* key) const
{
    for (Assoc* a = m_buckets[BucketOf(key)]; a != nullptr; a = a->next) {
        if (a->key == key) return a;
    }
    return nullptr;
}

BOOL CMapPtrToPtr::Lookup(void* key, void*& value) const
{
    Assoc* a = Find(key);
    // On a miss value keeps what the caller had in it.
    if (a == nullptr) return FALSE;
    value = a->value;
    return TRUE;
}

// A missing key is inserted with a null value, so even reading through this operator can grow the
// map; Lookup does not. The reference stays valid until the key is removed, because nodes never
// move.
void*& CMapPtrToPtr::operator[](void* key)
{
    if (Assoc* a = Find(key)) return a->value;
    Assoc*& head = m_buckets[BucketOf(key)];
    head = new Assoc{head, key, nullptr};
    ++m_nCount;
    return head->value;
}

BOOL CMapPtrToPtr::RemoveKey(void* key)
{
    // link addresses the pointer that leads to the node, be it the bucket head or a next field, so
    // both are unlinked alike.
    for (Assoc** link = &m_buckets[BucketOf(key)]; *link != nullptr; link = &(*link)->next) {
        if ((*link)->key != key) continue;
        Assoc* gone = *link;
        *link = gone->next;
        delete gone;
        --m_nCount;
        return TRUE;
    }
    return FALSE;
}

void CMapPtrToPtr::RemoveAll()
{
    for (Assoc*& head : m_buckets) {
        while (head != nullptr) {
            Assoc* gone = head;
            head = gone->next;
            delete gone;
        }
    }
    m_nCount = 0;
}

POSITION CMapPtrToPtr::FirstFrom(UINT bucket) const
{
    for (; bucket < m_buckets.size(); ++bucket) {
        if (m_buckets[bucket] != nullptr) return reinterpret_cast<POSITION>(m_buckets[bucket]);
    }
    return nullptr;
}

POSITION CMapPtrToPtr::GetStartPosition() const { return FirstFrom(0); }

void CMapPtrToPtr::GetNextAssoc(POSITION& pos, void*& key, void*& value) const
{
    if (pos == nullptr) throw std::out_of_range("null map position");
    auto* a = reinterpret_cast<Assoc*>(pos);
    key = a->key;
    value = a->value;
    // The step happens before returning, so the caller may remove the key just handed out, but not
    // the one pos now names.
    pos = a->next ? reinterpret_cast<POSITION>(a->next) : FirstFrom(BucketOf(a->key) + 1);
}

void CMapPtrToPtr::InitHashTable(UINT size)
{
    if (m_nCount == 0 && size > 0) m_buckets.assign(size, nullptr);
}
