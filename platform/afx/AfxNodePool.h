#pragma once
// The nodes of one list, carved from blocks that the list owns. A list walk then runs through
// memory in the order the list was built instead of hopping between single allocations spread
// over the heap, which in an outline of tens of thousands of elements means a cache miss per
// step. Blocks double in size up to a cap; freed nodes go on a free list for reuse, and the
// blocks are given back once the list holds no node at all.
#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

template <class Node>
class AfxNodePool {
public:
    AfxNodePool() = default;
    ~AfxNodePool() { Clear(); }
    AfxNodePool(const AfxNodePool&) = delete;
    AfxNodePool& operator=(const AfxNodePool&) = delete;

    template <class... Args>
    Node* New(Args&&... args)
    {
        if (m_free == nullptr) AddBlock();
        Slot* slot = m_free;
        m_free = slot->nextFree;
        ++m_inUse;
        return ::new (static_cast<void*>(slot->bytes)) Node{std::forward<Args>(args)...};
    }

    void Delete(Node* node)
    {
        node->~Node();
        auto* slot = reinterpret_cast<Slot*>(node);
        slot->nextFree = m_free;
        m_free = slot;
        if (--m_inUse == 0) Clear();
    }

private:
    union Slot {
        Slot* nextFree;
        alignas(Node) unsigned char bytes[sizeof(Node)];
    };

    // A block is its header followed by its slots, in one allocation.
    struct Block {
        Block* next;
        size_t size;
        Slot* Slots() { return reinterpret_cast<Slot*>(this + 1); }
    };
    static_assert(sizeof(Block) % alignof(Slot) == 0);

    void AddBlock()
    {
        const size_t size = m_blocks == nullptr ? kFirstBlock : std::min(2 * m_blocks->size, kLargestBlock);
        auto* block = static_cast<Block*>(::operator new(sizeof(Block) + size * sizeof(Slot)));
        block->next = m_blocks;
        block->size = size;
        m_blocks = block;
        // Threaded back to front so that the nodes are handed out in address order.
        Slot* slots = block->Slots();
        for (size_t i = size; i-- > 0;) {
            slots[i].nextFree = m_free;
            m_free = &slots[i];
        }
    }

    void Clear()
    {
        while (m_blocks != nullptr) {
            Block* next = m_blocks->next;
            ::operator delete(m_blocks);
            m_blocks = next;
        }
        m_free = nullptr;
    }

    // Small lists are the common case: a profile of one element should not pay for a block of
    // many.
    static constexpr size_t kFirstBlock = 2;
    static constexpr size_t kLargestBlock = 1024;

    Block* m_blocks = nullptr;
    Slot* m_free = nullptr;
    size_t m_inUse = 0;
};
