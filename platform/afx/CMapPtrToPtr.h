#pragma once
// Hash map from pointer to pointer with chained buckets. Iteration runs bucket by bucket;
// its order is unspecified. Not serialisable.
#include <vector>

#include "CObject.h"

class CMapPtrToPtr : public CObject {
    DECLARE_DYNAMIC(CMapPtrToPtr)
public:
    explicit CMapPtrToPtr(int blockSize = 10);
    ~CMapPtrToPtr() override;
    CMapPtrToPtr(const CMapPtrToPtr&) = delete;
    CMapPtrToPtr& operator=(const CMapPtrToPtr&) = delete;

    int GetCount() const { return m_nCount; }
    int GetSize() const { return m_nCount; }
    bool IsEmpty() const { return m_nCount == 0; }

    BOOL Lookup(void* key, void*& value) const;
    void*& operator[](void* key);
    void SetAt(void* key, void* value) { (*this)[key] = value; }
    BOOL RemoveKey(void* key);
    void RemoveAll();

    POSITION GetStartPosition() const;
    void GetNextAssoc(POSITION& pos, void*& key, void*& value) const;

    UINT GetHashTableSize() const { return static_cast<UINT>(m_buckets.size()); }
    // Takes effect only while the map is empty, as rehashing would reorder iteration.
    void InitHashTable(UINT size);

private:
    struct Assoc {
        Assoc* next;
        void* key;
        void* value;
    };
    UINT BucketOf(const void* key) const;
    Assoc* Find(const void* key) const;
    POSITION FirstFrom(UINT bucket) const;

    std::vector<Assoc*> m_buckets;
    int m_nCount = 0;
};
