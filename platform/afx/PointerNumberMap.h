#pragma once
// The archive's map from a stored object (or class) to its number in the stream. Saving a model
// asks it once per object, and outlines run to tens of thousands of points, each with its
// profiles' elements: a node-based map spends most of a large save allocating, rehashing and
// freeing nodes and chasing them through memory. This one keeps its entries in one flat table
// (open addressing, linear probing, at most half full), so a save stays linear in practice too.
#include <cstddef>
#include <cstdint>
#include <vector>

template <class Key, class Number>
class PointerNumberMap {
public:
    // The number stored for key, or null when key has none.
    const Number* Find(const Key* key) const
    {
        const size_t i = IndexOf(key);
        return i == kAbsent ? nullptr : &m_slots[i].number;
    }

    // Stores number for a key that has none yet (the archive asks Find first).
    void Insert(const Key* key, Number number)
    {
        if (2 * (m_count + 1) > m_slots.size()) Grow();
        Place(key, number);
        ++m_count;
    }

    // Stores number for key, replacing the one it had.
    void Assign(const Key* key, Number number)
    {
        const size_t i = IndexOf(key);
        if (i == kAbsent) {
            Insert(key, number);
            return;
        }
        m_slots[i].number = number;
    }

    // Makes room for count keys in all, so that filling the map does not rehash on the way.
    void Reserve(size_t count)
    {
        while (2 * count > m_slots.size()) Grow();
    }

    size_t GetCount() const { return m_count; }

private:
    struct Slot {
        const Key* key = nullptr;
        Number number{};
    };

    size_t Mask() const { return m_slots.size() - 1; }

    size_t IndexOf(const Key* key) const
    {
        if (m_slots.empty()) return kAbsent;
        for (size_t i = SlotOf(key);; i = (i + 1) & Mask()) {
            if (m_slots[i].key == key) return i;
            if (m_slots[i].key == nullptr) return kAbsent;
        }
    }

    // Objects are aligned, so their low four bits say nothing. In a large table the slot keeps
    // the key's place within its 4 KB page and hashes only the page (a Fibonacci multiply), so
    // objects that lie together in memory, which a save meets one after another, share table
    // lines: one cache miss serves a page of objects instead of one per object.
    size_t SlotOf(const Key* key) const
    {
        const uint64_t bits = reinterpret_cast<uintptr_t>(key) >> 4;
        if (m_shift < kPageLocalShift) return Spread(bits, m_shift);
        const uint64_t inPage = bits & (kSlotsPerPage - 1);
        return (Spread(bits >> kPageBits, m_shift - kPageBits) << kPageBits) | inPage;
    }

    static size_t Spread(uint64_t bits, unsigned shift)
    {
        return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> (64 - shift));
    }

    void Place(const Key* key, Number number)
    {
        size_t i = SlotOf(key);
        while (m_slots[i].key != nullptr) i = (i + 1) & Mask();
        m_slots[i] = Slot{key, number};
    }

    void Grow()
    {
        std::vector<Slot> old;
        old.swap(m_slots);
        m_shift = old.empty() ? kInitialShift : m_shift + 1;
        m_slots.assign(size_t{1} << m_shift, Slot{});
        for (const Slot& slot : old) {
            if (slot.key != nullptr) Place(slot.key, slot.number);
        }
    }

    static constexpr size_t kAbsent = ~size_t{0};
    static constexpr unsigned kInitialShift = 6;
    static constexpr unsigned kPageBits = 8;  // 4 KB of 16-byte steps
    static constexpr uint64_t kSlotsPerPage = uint64_t{1} << kPageBits;
    static constexpr unsigned kPageLocalShift = 14;

    std::vector<Slot> m_slots;
    size_t m_count = 0;
    unsigned m_shift = 0;
};
