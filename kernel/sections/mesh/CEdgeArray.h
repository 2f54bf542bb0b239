#pragma once
// The boundary loops of a flat section, held by value: a capacity, a count of loops in use and
// a growth step, with a record constructed for every place of the capacity. A section fills its
// loops only after sizing the array, so growing keeps nothing: Resize constructs fresh records
// in place of the old ones, which it destroys with whatever they held.
//
// The loop type is a parameter (CEdgeArray is the array of CEdge records), so the sizing rules
// can be exercised with a record that counts its constructions.
#include <algorithm>
#include <memory>

class CEdge;

template <class Edge>
class EdgeArrayOf {
public:
    static constexpr int kGrowBy = 3;

    EdgeArrayOf() = default;
    EdgeArrayOf(const EdgeArrayOf&) = delete;
    EdgeArrayOf& operator=(const EdgeArrayOf&) = delete;
    ~EdgeArrayOf() = default;

    // Nothing when n does not exceed the capacity. Otherwise n fresh records replace the old
    // ones and the capacity becomes n; when constructing them throws, the array stays as it was.
    void Resize(int n)
    {
        if (n <= capacity) {
            return;
        }
        auto fresh = std::make_unique<Edge[]>(static_cast<size_t>(n));
        records = std::move(fresh);
        capacity = n;
    }

    // Grows the capacity to n when it is smaller, then counts n loops (none for a negative n).
    void SetCount(int n)
    {
        Resize(n);
        count = std::max(n, 0);
    }

    // Destroys every record: capacity and count 0.
    void Clear()
    {
        records.reset();
        capacity = 0;
        count = 0;
    }

    int GetCount() const { return count; }
    int GetCapacity() const { return capacity; }
    int GetGrowBy() const { return growBy; }

    // Any constructed record, in use or not; null outside [0, capacity).
    Edge* GetAt(int i) { return i >= 0 && i < capacity ? &records[static_cast<size_t>(i)] : nullptr; }
    const Edge* GetAt(int i) const { return i >= 0 && i < capacity ? &records[static_cast<size_t>(i)] : nullptr; }

private:
    int capacity = 0;
    int count = 0;
    int growBy = kGrowBy;
    std::unique_ptr<Edge[]> records;
};

using CEdgeArray = EdgeArrayOf<CEdge>;
