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
// so that filling cells allocates nothing per cell. An edge whose box meets more cells than a
// few is held apart and read by every box instead.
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
            m_wide.push_back({from, to, -1, first, first, last});
            return;
        }
        Index cell = first;
        do {
            int& head = HeadOf(Key(cell));
            m_entries.push_back({from, to, head, cell, first, last});
            head = static_cast<int>(m_entries.size()) - 1;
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
        if (meets && cells > static_cast<double>(m_entries.size())) {
            CollectEntries(from, to, out, live);
        } else if (meets) {
            Index cell = from;
            do {
                CollectCell(cell, from, out, live);
            } while (NextCell(from, to, cell));
        }
        CollectWide(boxFrom, boxTo, out, live);
        return true;
    }

private:
    using Index = std::array<std::int64_t, Dim>;
    struct Entry {
        Node* from;
        const Node* to;
        int next;  // the cell's next entry, or -1
        Index cell;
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
    static constexpr std::uint64_t kNoKey = ~std::uint64_t{0};
    static constexpr std::size_t kInitialSlots = 64;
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

    // The entry's cell is the first its edge shares with the box that starts at from.
    static bool FirstShared(const Entry& entry, const Index& from)
    {
        for (int k = 0; k < Dim; ++k) {
            if (entry.cell[k] != std::max(entry.first[k], from[k])) return false;
        }
        return true;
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

    template <class Live>
    void CollectCell(const Index& cell, const Index& from, std::vector<Node*>& out, const Live& live)
    {
        const std::size_t s = SlotOf(Key(cell));
        if (m_slots[s].key == kNoKey) return;
        int* link = &m_slots[s].head;
        while (*link >= 0) {
            Entry& entry = m_entries[static_cast<std::size_t>(*link)];
            if (live(entry.from, entry.to)) {
                if (FirstShared(entry, from)) out.push_back(entry.from);
                link = &entry.next;
            } else {
                *link = entry.next;  // off the front: unlinked for good
            }
        }
    }

    // The cell walk's order without the walk: by cell, the last coordinate slowest, the
    // newest entry first within a cell.
    template <class Live>
    void CollectEntries(const Index& from, const Index& to, std::vector<Node*>& out, const Live& live)
    {
        m_found.clear();
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            const Entry& entry = m_entries[i];
            bool inside = FirstShared(entry, from);
            for (int k = 0; k < Dim && inside; ++k) inside = entry.cell[k] <= to[k];
            if (inside && live(entry.from, entry.to)) m_found.push_back(i);
        }
        std::sort(m_found.begin(), m_found.end(), [this](std::size_t a, std::size_t b) {
            const Index& ca = m_entries[a].cell;
            const Index& cb = m_entries[b].cell;
            for (int k = Dim - 1; k >= 0; --k) {
                if (ca[k] != cb[k]) return ca[k] < cb[k];
            }
            return a > b;
        });
        for (std::size_t i : m_found) out.push_back(m_entries[i].from);
    }

    // The long edges whose boxes meet the box; those off the front are dropped for good.
    template <class Live>
    void CollectWide(const Index& from, const Index& to, std::vector<Node*>& out, const Live& live)
    {
        std::size_t kept = 0;
        for (const Entry& entry : m_wide) {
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
    std::vector<Entry> m_wide;
    std::vector<Slot> m_slots;
    std::vector<std::size_t> m_found;
    std::size_t m_used = 0;
    Index m_low{};
    Index m_high{};
};
