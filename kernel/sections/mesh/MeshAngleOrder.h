#pragma once
// The positions of an advancing front's nodes by ascending angle, the node of smallest angle
// first and, among equal angles, the one inserted first. A balanced tree keyed by the angle a
// node was inserted with: a node whose angle changes is taken out and inserted again, so the
// keys are the nodes' angles whenever the order is read.
#include <cstddef>
#include <map>

template <class Pos>
class MeshAngleOrder {
public:
    using Handle = typename std::multimap<double, Pos>::iterator;

    // After every entry whose angle is not greater than this one.
    Handle insert(double angle, Pos pos) { return m_byAngle.emplace(angle, pos); }
    void erase(Handle h) { m_byAngle.erase(h); }
    // The position of smallest angle; the list must not be empty.
    Pos front() const { return m_byAngle.begin()->second; }
    bool empty() const { return m_byAngle.empty(); }
    // The entries (angle, position) from the smallest angle up.
    auto begin() const { return m_byAngle.begin(); }
    auto end() const { return m_byAngle.end(); }
    std::size_t size() const { return m_byAngle.size(); }
    void clear() { m_byAngle.clear(); }

private:
    // Equal keys keep their insertion order: an insertion goes to the end of their range.
    std::multimap<double, Pos> m_byAngle;
};
