#pragma once
// The nodes of an advancing-front mesher: the closed front, traversed cyclically, the front's
// positions by ascending angle (MeshAngleOrder: smallest first, equal angles in the order they
// came), and the nodes taken off the front, which the mesh still uses. The surface mesher and
// the planar mesher keep their nodes here; a node type offers GetAngle and the angle-position
// handle (HasAnglePos, GetAnglePos, SetAnglePos, ClearAnglePos). Every node is owned.
//
// A front that comes to touch itself at a node is split there into two loops: one stays the
// front, the other waits until the front is used up. The node where they touch belongs to both
// and so reaches the finished nodes twice; repeats are dropped before the nodes are deleted.
#include <iterator>
#include <list>
#include <memory>
#include <vector>

#include "MeshAngleOrder.h"

template <class Node>
class MeshAdvancingFront {
public:
    using List = std::list<Node*>;
    using Pos = typename List::iterator;
    using Angles = MeshAngleOrder<Pos>;

    MeshAdvancingFront() = default;
    MeshAdvancingFront(const MeshAdvancingFront&) = delete;
    MeshAdvancingFront& operator=(const MeshAdvancingFront&) = delete;
    ~MeshAdvancingFront()
    {
        FinishAll();
        FinishWaiting();
        DeleteFinished();
    }

    const List& Front() const { return m_front; }
    const Angles& AngleList() const { return m_angles; }
    int Size() const { return static_cast<int>(m_front.size()); }
    bool Empty() const { return m_front.empty(); }
    int FinishedCount() const { return static_cast<int>(m_finished.size()); }
    Pos Begin() { return m_front.begin(); }
    Pos End() { return m_front.end(); }
    // The node of smallest angle; the angle list must not be empty.
    Pos Smallest() const { return m_angles.front(); }

    Pos Next(Pos pos)
    {
        ++pos;
        return pos == m_front.end() ? m_front.begin() : pos;
    }
    Pos Prev(Pos pos)
    {
        if (pos == m_front.begin()) pos = m_front.end();
        return --pos;
    }

    // ---- the front ----
    void Append(std::unique_ptr<Node> node) { m_front.push_back(node.release()); }
    // The new node is not in the angle list yet.
    Pos InsertAfter(Pos pos, std::unique_ptr<Node> node)
    {
        node->ClearAnglePos();
        return m_front.insert(std::next(pos), node.release());
    }
    // Deletes the nodes on the front; the finished ones stay.
    void ClearFront()
    {
        for (Node* node : m_front) delete node;
        m_front.clear();
        m_angles.clear();
    }
    // The node goes off the front and out of the angle list, to the finished nodes.
    void RemoveNode(Pos pos)
    {
        Node* node = *pos;
        RemoveFromAngles(node);
        m_front.erase(pos);
        m_finished.push_back(node);
    }
    // Every node goes to the finished nodes; the front is empty.
    void FinishAll()
    {
        ClearAngles();
        m_finished.splice(m_finished.end(), m_front);
    }
    void DeleteFinished()
    {
        if (m_repeats) {
            m_finished.sort();
            m_finished.unique();
            m_repeats = false;
        }
        for (Node* node : m_finished) delete node;
        m_finished.clear();
    }

    // ---- loops split off the front ----
    // The cyclic range [first, last] leaves the front and, behind the node it touched, waits
    // as a loop of its own; its nodes leave the angle list. The touching node stays on the front.
    void SplitOff(Pos first, Pos last, Node* touching)
    {
        List loop;
        loop.push_back(touching);
        for (Pos p = first;;) {
            const Pos next = Next(p);
            RemoveFromAngles(*p);
            loop.splice(loop.end(), m_front, p);
            if (p == last) break;
            p = next;
        }
        m_waiting.push_back(std::move(loop));
        m_repeats = true;
    }
    bool HasWaiting() const { return !m_waiting.empty(); }
    // An empty front takes the last loop split off; false when none waits.
    bool TakeWaiting()
    {
        if (!m_front.empty() || m_waiting.empty()) return false;
        m_front.splice(m_front.end(), m_waiting.back());
        m_waiting.pop_back();
        return true;
    }
    // Every waiting loop goes to the finished nodes.
    void FinishWaiting()
    {
        for (List& loop : m_waiting) m_finished.splice(m_finished.end(), loop);
        m_waiting.clear();
    }

    // ---- the angle list ----
    void InsertByAngle(double angle, Pos pos) { (*pos)->SetAnglePos(m_angles.insert(angle, pos)); }
    void RemoveFromAngles(Node* node)
    {
        if (!node->HasAnglePos()) return;
        m_angles.erase(node->GetAnglePos());
        node->ClearAnglePos();
    }
    // Takes n consecutive nodes from pos out of the angle list, then puts each back with its
    // angle, in front order.
    void ResortNodes(Pos pos, int n)
    {
        Pos p = pos;
        for (int i = 0; i < n; ++i, p = Next(p)) RemoveFromAngles(*p);
        p = pos;
        for (int i = 0; i < n; ++i, p = Next(p)) InsertByAngle((*p)->GetAngle(), p);
    }
    // Empties the angle list; the nodes stay on the front.
    void ClearAngles()
    {
        m_angles.clear();
        for (Node* node : m_front) node->ClearAnglePos();
    }

private:
    List m_front;
    Angles m_angles;
    List m_finished;
    std::vector<List> m_waiting;
    bool m_repeats = false;  // a node may be in the finished list more than once
};
