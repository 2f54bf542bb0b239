#pragma once
// Doubly linked list shared by CObList and CPtrList. A POSITION is a node of the list that
// handed it out; asking an empty list for its head or tail throws std::out_of_range.
//
// FindIndex answers in constant time once lookups by index have walked as far as the list is
// long since it last changed: a host that reads an outline of tens of thousands of joints one
// index at a time would otherwise walk the list once per joint. The index of nodes is dropped
// when a node is linked or unlinked, and built again only when the walks have paid for it, so a
// list that changes between lookups costs no more than the walks did.
#include <stdexcept>
#include <vector>

#include "AfxNodePool.h"
#include "CObject.h"

template <class T>
class CAfxList : public CObject {
    struct Node {
        Node* next;
        Node* prev;
        T data;
    };

public:
    ~CAfxList() override { RemoveAll(); }
    CAfxList(const CAfxList&) = delete;
    CAfxList& operator=(const CAfxList&) = delete;

    int GetCount() const { return m_nCount; }
    int GetSize() const { return m_nCount; }
    bool IsEmpty() const { return m_nCount == 0; }

    T& GetHead() { return NonEmpty(m_pHead)->data; }
    T GetHead() const { return NonEmpty(m_pHead)->data; }
    T& GetTail() { return NonEmpty(m_pTail)->data; }
    T GetTail() const { return NonEmpty(m_pTail)->data; }

    T RemoveHead()
    {
        T value = NonEmpty(m_pHead)->data;
        Unlink(m_pHead);
        return value;
    }
    T RemoveTail()
    {
        T value = NonEmpty(m_pTail)->data;
        Unlink(m_pTail);
        return value;
    }
    POSITION AddHead(T value) { return InsertBefore(GetHeadPosition(), value); }
    POSITION AddTail(T value) { return InsertAfter(GetTailPosition(), value); }
    void AddTail(const CAfxList* other)
    {
        for (POSITION pos = other->GetHeadPosition(); pos != nullptr;) AddTail(other->GetNext(pos));
    }
    void RemoveAll()
    {
        while (m_pHead != nullptr) Unlink(m_pHead);
    }

    POSITION GetHeadPosition() const { return ToPos(m_pHead); }
    POSITION GetTailPosition() const { return ToPos(m_pTail); }
    T& GetNext(POSITION& pos) { return Step(pos, true)->data; }
    T GetNext(POSITION& pos) const { return Step(pos, true)->data; }
    T& GetPrev(POSITION& pos) { return Step(pos, false)->data; }
    T GetPrev(POSITION& pos) const { return Step(pos, false)->data; }
    T& GetAt(POSITION pos) { return ToNode(pos)->data; }
    T GetAt(POSITION pos) const { return ToNode(pos)->data; }
    void SetAt(POSITION pos, T value) { ToNode(pos)->data = value; }
    void RemoveAt(POSITION pos) { Unlink(ToNode(pos)); }

    // A null position inserts at the head (InsertBefore) or the tail (InsertAfter).
    POSITION InsertBefore(POSITION pos, T value)
    {
        Node* after = pos ? ToNode(pos) : m_pHead;
        Node* node = m_nodes.New(after, after ? after->prev : m_pTail, value);
        Link(node);
        return ToPos(node);
    }
    POSITION InsertAfter(POSITION pos, T value)
    {
        Node* before = pos ? ToNode(pos) : m_pTail;
        Node* node = m_nodes.New(before ? before->next : m_pHead, before, value);
        Link(node);
        return ToPos(node);
    }

    // Search starts after startAfter, or at the head when it is null.
    POSITION Find(T value, POSITION startAfter = nullptr) const
    {
        Node* node = startAfter ? ToNode(startAfter)->next : m_pHead;
        while (node != nullptr && node->data != value) node = node->next;
        return ToPos(node);
    }
    POSITION FindIndex(int index) const
    {
        if (index < 0 || index >= m_nCount) return nullptr;
        if (m_indexed.empty() && m_walkedSinceChange >= m_nCount) IndexNodes();
        if (!m_indexed.empty()) return ToPos(m_indexed[static_cast<size_t>(index)]);
        return ToPos(Walk(index));
    }

protected:
    CAfxList() = default;

private:
    static POSITION ToPos(Node* node) { return reinterpret_cast<POSITION>(node); }
    static Node* ToNode(POSITION pos)
    {
        if (pos == nullptr) throw std::out_of_range("null list position");
        return reinterpret_cast<Node*>(pos);
    }
    static Node* NonEmpty(Node* node)
    {
        if (node == nullptr) throw std::out_of_range("empty list");
        return node;
    }
    static Node* Step(POSITION& pos, bool forward)
    {
        Node* node = ToNode(pos);
        pos = ToPos(forward ? node->next : node->prev);
        return node;
    }
    void Link(Node* node)
    {
        (node->prev ? node->prev->next : m_pHead) = node;
        (node->next ? node->next->prev : m_pTail) = node;
        ++m_nCount;
        Changed();
    }
    void Unlink(Node* node)
    {
        (node->prev ? node->prev->next : m_pHead) = node->next;
        (node->next ? node->next->prev : m_pTail) = node->prev;
        --m_nCount;
        m_nodes.Delete(node);
        Changed();
    }

    // Only linking and unlinking move nodes; SetAt changes what a node holds, not where it is.
    void Changed()
    {
        m_indexed.clear();
        m_walkedSinceChange = 0;
    }
    // From the nearer end.
    Node* Walk(int index) const
    {
        Node* node = nullptr;
        int steps = 0;
        if (index < m_nCount / 2) {
            node = m_pHead;
            for (; steps < index; ++steps) node = node->next;
        } else {
            node = m_pTail;
            for (; steps < m_nCount - 1 - index; ++steps) node = node->prev;
        }
        m_walkedSinceChange += steps + 1;
        return node;
    }
    void IndexNodes() const
    {
        m_indexed.reserve(static_cast<size_t>(m_nCount));
        for (Node* node = m_pHead; node != nullptr; node = node->next) m_indexed.push_back(node);
    }

    AfxNodePool<Node> m_nodes;
    Node* m_pHead = nullptr;
    Node* m_pTail = nullptr;
    int m_nCount = 0;
    // Every node in list order, or empty while not built since the last change.
    mutable std::vector<Node*> m_indexed;
    // Steps that lookups by index have walked since the last change.
    mutable long long m_walkedSinceChange = 0;
};
