// Points a strip lets go of, each once, in the order they were first met. Releasing them in that
// order, rather than by address, makes what a release sets off (an element deleted, its pick name
// freed) follow the strip, so a run does the same work wherever the heap put the points.
#pragma once

#include <unordered_set>
#include <vector>

class CPrPoint;

class PointsInOrder {
public:
    // A null point, or one already held, is passed over.
    void Add(CPrPoint* point)
    {
        if (point != nullptr && m_held.insert(point).second) m_points.push_back(point);
    }

    template <class Range>
    void AddAll(const Range& points)
    {
        for (CPrPoint* point : points) Add(point);
    }

    auto begin() const { return m_points.begin(); }
    auto end() const { return m_points.end(); }

private:
    std::vector<CPrPoint*> m_points;
    std::unordered_set<CPrPoint*> m_held;
};
