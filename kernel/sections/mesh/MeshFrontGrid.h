#pragma once
// A front's nodes bucketed by position in a uniform grid, so that a step looks at the front
// near the triangles it is about to make instead of walking the whole front. The cells are
// hashed: only cells that hold a node cost memory, however far the front reaches in space.
//
// Nodes that leave the front (they lose their angle-list position) are dropped from their cell
// when it is next read; the cells are refilled whenever a mesher starts on a loop. A cell is a
// chain through one array of entries, so that filling cells allocates nothing per cell.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

template <class Node, int Dim>
class MeshFrontGrid {
public:
    using Point = std::array<double, Dim>;

    // Empties the grid; cells of the given size from the origin on.
    void Reset(const Point& origin, double cell)
    {
        m_origin = origin;
        m_cell = cell;
        m_usable = std::isfinite(cell) && cell > 0.0;
        m_entries.clear();
        m_slots.assign(kInitialSlots, Slot{});
        m_used = 0;
        m_low.fill(kMaxIndex);
        m_high.fill(-kMaxIndex);
    }

    void Add(Node* node, const Point& at)
    {
        if (!m_usable) return;
        for (double v : at) {
            if (!std::isfinite(v)) return;
        }
        const Index index = IndexOf(at);
        for (int k = 0; k < Dim; ++k) {
            m_low[k] = std::min(m_low[k], index[k]);
            m_high[k] = std::max(m_high[k], index[k]);
        }
        int& head = HeadOf(Key(index));
        m_entries.push_back({node, head, index});
        head = static_cast<int>(m_entries.size()) - 1;
    }

    // The nodes still on the front in the cells that meet the box: cell by cell with the first
    // coordinate running fastest, the newest first within a cell. A box of more cells than the
    // grid has entries reads the entries instead.
    void Collect(const Point& low, const Point& high, std::vector<Node*>& out)
    {
        out.clear();
        if (m_entries.empty()) return;
        Index from = IndexOf(low);
        Index to = IndexOf(high);
        double cells = 1.0;
        for (int k = 0; k < Dim; ++k) {
            from[k] = std::max(from[k], m_low[k]);
            to[k] = std::min(to[k], m_high[k]);
            if (from[k] > to[k]) return;
            cells *= static_cast<double>(to[k] - from[k]) + 1.0;
        }
        if (cells > static_cast<double>(m_entries.size())) {
            CollectEntries(from, to, out);
            return;
        }
        Index cell = from;
        for (;;) {
            CollectCell(cell, out);
            int k = 0;
            while (k < Dim && cell[k] == to[k]) {
                cell[k] = from[k];
                ++k;
            }
            if (k == Dim) return;
            ++cell[k];
        }
    }

private:
    using Index = std::array<std::int64_t, Dim>;
    struct Entry {
        Node* node;
        int next;  // the cell's next entry, or -1
        Index cell;
    };
    struct Slot {
        std::uint64_t key = kNoKey;
        int head = -1;
    };

    // Cell indices are held within what a key packs; beyond it the outermost cells take every
    // node and every box, which keeps what a box collects complete.
    static constexpr int kKeyBits = 63 / Dim;
    static constexpr std::int64_t kMaxIndex = (std::int64_t{1} << (kKeyBits - 1)) - 1;
    static constexpr std::uint64_t kNoKey = ~std::uint64_t{0};
    static constexpr std::size_t kInitialSlots = 64;

    Index IndexOf(const Point& at) const
    {
        Index index{};
        for (int k = 0; k < Dim; ++k) {
            const double c = std::floor((at[k] - m_origin[k]) / m_cell);
            index[k] = static_cast<std::int64_t>(
                std::clamp(c, -static_cast<double>(kMaxIndex), static_cast<double>(kMaxIndex)));
        }
        return index;
    }

    static std::uint64_t Key(const Index& index)
    {
        std::uint64_t key = 0;
        for (int k = 0; k < Dim; ++k) {
            key = (key << kKeyBits) | static_cast<std::uint64_t>(index[k] + kMaxIndex);
        }
        return key;
    }

    std::size_t SlotOf(std::uint64_t key) const
    {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t s = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & mask;
        while (m_slots[s].key != key && m_slots[s].key != kNoKey) s = (s + 1) & mask;
        return s;
    }

    // The head of the key's chain, made empty when the cell is new.
    int& HeadOf(std::uint64_t key)
    {
        std::size_t s = SlotOf(key);
        if (m_slots[s].key == kNoKey) {
            if (2 * (m_used + 1) > m_slots.size()) {
                Grow();
                s = SlotOf(key);
            }
            m_slots[s].key = key;
            ++m_used;
        }
        return m_slots[s].head;
    }

    void Grow()
    {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        for (const Slot& slot : old) {
            if (slot.key != kNoKey) m_slots[SlotOf(slot.key)] = slot;
        }
    }

    void CollectCell(const Index& cell, std::vector<Node*>& out)
    {
        const std::size_t s = SlotOf(Key(cell));
        if (m_slots[s].key == kNoKey) return;
        int* link = &m_slots[s].head;
        while (*link >= 0) {
            Entry& entry = m_entries[static_cast<std::size_t>(*link)];
            if (entry.node->HasAnglePos()) {
                out.push_back(entry.node);
                link = &entry.next;
            } else {
                *link = entry.next;  // off the front: unlinked for good
            }
        }
    }

    // The cell walk's order without the walk: by cell, the last coordinate slowest, the
    // newest entry first within a cell.
    void CollectEntries(const Index& from, const Index& to, std::vector<Node*>& out)
    {
        m_found.clear();
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            const Entry& entry = m_entries[i];
            bool inside = entry.node->HasAnglePos();
            for (int k = 0; k < Dim && inside; ++k) inside = entry.cell[k] >= from[k] && entry.cell[k] <= to[k];
            if (inside) m_found.push_back(i);
        }
        std::sort(m_found.begin(), m_found.end(), [this](std::size_t a, std::size_t b) {
            const Index& ca = m_entries[a].cell;
            const Index& cb = m_entries[b].cell;
            for (int k = Dim - 1; k >= 0; --k) {
                if (ca[k] != cb[k]) return ca[k] < cb[k];
            }
            return a > b;
        });
        for (std::size_t i : m_found) out.push_back(m_entries[i].node);
    }

    Point m_origin{};
    double m_cell = 1.0;
    bool m_usable = false;
    std::vector<Entry> m_entries;
    std::vector<Slot> m_slots;
    std::vector<std::size_t> m_found;
    std::size_t m_used = 0;
    Index m_low{};
    Index m_high{};
};
