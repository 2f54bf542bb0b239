#pragma once
// A front's edges bucketed by position in a uniform grid, so that a step looks at the front
// near the triangles it is about to make instead of walking the whole front. An edge is put
// into every cell its box (grown by a slack the caller chooses) meets, so a box finds every
// edge that comes into it, however long. The cells are hashed: only cells that hold an edge
// cost memory, however far the front reaches in space.
//
// An edge is known by its start node and its end node. Edges that leave the front (the caller
// says which are still on it) are dropped from their cells when next read; the cells are
// refilled whenever a mesher starts on a loop. A cell is a chain through one array of entries,
// so that filling cells allocates nothing per cell. Dropped entries are reused; once the array
// has grown to twice what the last sweep kept, a read first sweeps every cell of the edges gone
// from the front (cells behind the front are never read again), so the array and the cells
// stay in proportion to the front rather than to every edge it ever had. An edge whose box
// meets more cells than a few is held apart and read by every box instead.
//
// A grid that could not bucket an edge (a position or a cell size that is not a number) can no
// longer say what lies near a box: Collect then refuses.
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
        m_complete = std::isfinite(cell) && cell > 0.0;
        for (double v : origin) m_complete = m_complete && std::isfinite(v);
        m_entries.clear();
        m_free = -1;
        m_sweepAt = kLeastSweep;
        m_wide.clear();
        m_slots.assign(kInitialSlots, Slot{});
        m_used = 0;
        m_low.fill(kMaxIndex);
        m_high.fill(-kMaxIndex);
    }

    // The edge from-to, whose box is low-high, into every cell the box meets.
    void Add(Node* from, const Node* to, const Point& low, const Point& high)
    {
        if (!m_complete) return;
        Index first{};
        Index last{};
        if (!IndexOf(low, first) || !IndexOf(high, last)) {
            m_complete = false;
            return;
        }
        double cells = 1.0;
        for (int k = 0; k < Dim; ++k) {
            m_low[k] = std::min(m_low[k], first[k]);
            m_high[k] = std::max(m_high[k], last[k]);
            cells *= static_cast<double>(last[k] - first[k]) + 1.0;
        }
        if (cells > kMostCellsPerEdge) {
            m_wide.push_back({from, to, first, last});
            return;
        }
        Entry entry{from, to, -1, {}};
        for (int k = 0; k < Dim; ++k) entry.first[k] = static_cast<std::int32_t>(first[k]);
        Index cell = first;
        do {
            int& head = HeadOf(Key(cell));
            entry.next = head;
            head = Store(entry);
        } while (NextCell(first, last, cell));
    }

    // The start nodes of the edges still on the front (live(from, to)) whose boxes meet the
    // box, each once: cell by cell with the first coordinate running fastest, an edge in the
    // first cell it shares with the box, the newest first within a cell; then the long edges
    // held apart. A box of more cells than the grid has entries reads the entries instead.
    // False, with nothing collected, when the grid or the box cannot be bucketed.
    template <class Live>
    bool Collect(const Point& low, const Point& high, std::vector<Node*>& out, const Live& live)
    {
        out.clear();
        Index from{};
        Index to{};
        if (!m_complete || !IndexOf(low, from) || !IndexOf(high, to)) return false;
        if (m_free < 0 && m_entries.size() >= m_sweepAt) Sweep(live);
        const Index boxFrom = from;
        const Index boxTo = to;
        double cells = 1.0;
        bool meets = true;
        for (int k = 0; k < Dim; ++k) {
            from[k] = std::max(from[k], m_low[k]);
            to[k] = std::min(to[k], m_high[k]);
            meets = meets && from[k] <= to[k];
            cells *= static_cast<double>(to[k] - from[k]) + 1.0;
        }
        if (meets && cells > static_cast<double>(m_used)) {
            CollectCells(from, to, out, live);
        } else if (meets) {
            Index cell = from;
            do {
                CollectCell(cell, from, out, live);
            } while (NextCell(from, to, cell));
        }
        CollectWide(boxFrom, boxTo, out, live);
        return true;
    }

    // The entries the cells hold, dropped ones awaiting reuse included.
    std::size_t Held() const { return m_entries.size(); }

private:
    using Index = std::array<std::int64_t, Dim>;
    // An edge in one cell. Cell indices fit 32 bits (kMaxIndex).
    struct Entry {
        Node* from;
        const Node* to;
        int next;  // the cell's next entry, or -1; the next free entry once dropped
        std::array<std::int32_t, Dim> first;  // the first cell of the edge's box
    };
    struct WideEdge {
        Node* from;
        const Node* to;
        Index first;  // the edge's box of cells
        Index last;
    };
    struct Slot {
        std::uint64_t key = kNoKey;
        int head = -1;
    };

    // Cell indices are held within what a key packs; beyond it the outermost cells take every
    // edge and every box, which keeps what a box collects complete.
    static constexpr int kKeyBits = 63 / Dim;
    static constexpr std::int64_t kMaxIndex = (std::int64_t{1} << (kKeyBits - 1)) - 1;
    static_assert(kMaxIndex <= INT32_MAX, "an entry holds its cell indices in 32 bits");
    static constexpr std::uint64_t kNoKey = ~std::uint64_t{0};
    static constexpr std::size_t kInitialSlots = 64;
    // The store is not swept below this many entries.
    static constexpr std::size_t kLeastSweep = 64;
    // An edge whose box meets more cells than this is held apart.
    static constexpr double kMostCellsPerEdge = 64.0;

    // False for a position that is not a number.
    bool IndexOf(const Point& at, Index& index) const
    {
        for (int k = 0; k < Dim; ++k) {
            const double c = std::floor((at[k] - m_origin[k]) / m_cell);
            if (std::isnan(c)) return false;
            index[k] = static_cast<std::int64_t>(
                std::clamp(c, -static_cast<double>(kMaxIndex), static_cast<double>(kMaxIndex)));
        }
        return true;
    }

    // The cell after the given one in the box, the first coordinate running fastest; false
    // past the last.
    static bool NextCell(const Index& from, const Index& to, Index& cell)
    {
        int k = 0;
        while (k < Dim && cell[k] == to[k]) {
            cell[k] = from[k];
            ++k;
        }
        if (k == Dim) return false;
        ++cell[k];
        return true;
    }

    // The cell is the first the entry's edge shares with the box that starts at from.
    static bool FirstShared(const Entry& entry, const Index& cell, const Index& from)
    {
        for (int k = 0; k < Dim; ++k) {
            if (cell[k] != std::max(static_cast<std::int64_t>(entry.first[k]), from[k])) return false;
        }
        return true;
    }

    // The entry's place: a dropped one's if any.
    int Store(const Entry& entry)
    {
        if (m_free < 0) {
            m_entries.push_back(entry);
            return static_cast<int>(m_entries.size()) - 1;
        }
        const int at = m_free;
        m_free = m_entries[static_cast<std::size_t>(at)].next;
        m_entries[static_cast<std::size_t>(at)] = entry;
        return at;
    }

    void Drop(int at)
    {
        m_entries[static_cast<std::size_t>(at)].next = m_free;
        m_free = at;
    }

    static std::uint64_t Key(const Index& index)
    {
        std::uint64_t key = 0;
        for (int k = 0; k < Dim; ++k) {
            key = (key << kKeyBits) | static_cast<std::uint64_t>(index[k] + kMaxIndex);
        }
        return key;
    }

    static Index CellOf(std::uint64_t key)
    {
        constexpr std::uint64_t mask = (std::uint64_t{1} << kKeyBits) - 1;
        Index index{};
        for (int k = Dim - 1; k >= 0; --k) {
            index[k] = static_cast<std::int64_t>(key & mask) - kMaxIndex;
            key >>= kKeyBits;
        }
        return index;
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

    template <class Live>
    void CollectCell(const Index& cell, const Index& from, std::vector<Node*>& out, const Live& live)
    {
        const std::size_t s = SlotOf(Key(cell));
        if (m_slots[s].key == kNoKey) return;
        ForEachLive(m_slots[s].head, live, [&](const Entry& entry) {
            if (FirstShared(entry, cell, from)) out.push_back(entry.from);
        });
    }

    // Each entry of the chain whose edge is on the front, in the chain's order; the others are
    // unlinked for good.
    template <class Live, class Visit>
    void ForEachLive(int& head, const Live& live, const Visit& visit)
    {
        int* link = &head;
        while (*link >= 0) {
            const int at = *link;
            Entry& entry = m_entries[static_cast<std::size_t>(at)];
            if (live(entry.from, entry.to)) {
                visit(entry);
                link = &entry.next;
            } else {
                *link = entry.next;
                Drop(at);
            }
        }
    }

    // Every cell's entries of edges off the front are dropped, and the cells left empty. The
    // next sweep waits until the store has grown past twice what is kept, so a sweep costs no
    // more than the adds before it.
    template <class Live>
    void Sweep(const Live& live)
    {
        std::size_t kept = 0;
        std::vector<Slot> old;
        old.swap(m_slots);
        m_used = 0;
        for (Slot& slot : old) {
            if (slot.key == kNoKey) continue;
            ForEachLive(slot.head, live, [&kept](const Entry&) { ++kept; });
            if (slot.head >= 0) ++m_used;
        }
        std::size_t size = kInitialSlots;
        while (size < 2 * m_used) size *= 2;
        m_slots.assign(size, Slot{});
        for (const Slot& slot : old) {
            if (slot.key != kNoKey && slot.head >= 0) m_slots[SlotOf(slot.key)] = slot;
        }
        m_sweepAt = std::max(kLeastSweep, 2 * std::max(kept, m_used));
    }

    // The cell walk's order without walking the empty cells: the cells held, sorted by the
    // last coordinate slowest.
    template <class Live>
    void CollectCells(const Index& from, const Index& to, std::vector<Node*>& out, const Live& live)
    {
        m_found.clear();
        for (const Slot& slot : m_slots) {
            if (slot.key == kNoKey || slot.head < 0) continue;
            const Index cell = CellOf(slot.key);
            bool inside = true;
            for (int k = 0; k < Dim && inside; ++k) inside = from[k] <= cell[k] && cell[k] <= to[k];
            if (inside) m_found.push_back(cell);
        }
        std::sort(m_found.begin(), m_found.end(), [](const Index& a, const Index& b) {
            for (int k = Dim - 1; k >= 0; --k) {
                if (a[k] != b[k]) return a[k] < b[k];
            }
            return false;
        });
        for (const Index& cell : m_found) CollectCell(cell, from, out, live);
    }

    // The long edges whose boxes meet the box; those off the front are dropped for good.
    template <class Live>
    void CollectWide(const Index& from, const Index& to, std::vector<Node*>& out, const Live& live)
    {
        std::size_t kept = 0;
        for (const WideEdge& entry : m_wide) {
            if (!live(entry.from, entry.to)) continue;
            m_wide[kept++] = entry;
            bool meets = true;
            for (int k = 0; k < Dim && meets; ++k) meets = entry.first[k] <= to[k] && entry.last[k] >= from[k];
            if (meets) out.push_back(entry.from);
        }
        m_wide.resize(kept);
    }

    Point m_origin{};
    double m_cell = 1.0;
    bool m_complete = false;
    std::vector<Entry> m_entries;
    int m_free = -1;  // the first dropped entry, or -1
    std::size_t m_sweepAt = kLeastSweep;  // the store's size that calls for a sweep
    std::vector<WideEdge> m_wide;
    std::vector<Slot> m_slots;
    std::vector<Index> m_found;
    std::size_t m_used = 0;
    Index m_low{};
    Index m_high{};
};
