#pragma once
// The nodes of an advancing-front mesher: the closed front, traversed cyclically, the front's
// positions by ascending angle (MeshAngleOrder: smallest first, equal angles in the order they
// came), and the nodes taken off the front, which the mesh still uses. The surface mesher and
// the planar mesher keep their nodes here; a node type offers GetAngle and the angle-position
// handle (HasAnglePos, GetAnglePos, SetAnglePos, ClearAnglePos). Every node is owned.
#include <iterator>
#include <list>
#include <memory>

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
        ClearFront();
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
        for (Node* node : m_finished) delete node;
        m_finished.clear();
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
};
