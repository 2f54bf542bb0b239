#pragma once
// A node of the surface mesher's advancing front: a vertex with its interior angle on the
// front and where it stands in the mesher's list of nodes by angle. Nodes copied from a cell's
// boundary share the boundary vertex's normal records, so normals the cells write later reach
// the facets that use the node.
#include <list>

#include "AfxTypes.h"
#include "CVertex.h"
#include "MeshAngleOrder.h"

class MeshFrontNode;

// The front, traversed cyclically, and the list of its positions by ascending angle.
using MeshFront = std::list<MeshFrontNode*>;
using MeshFrontPos = MeshFront::iterator;
using MeshAngleList = MeshAngleOrder<MeshFrontPos>;

class MeshFrontNode : public CVertex {
public:
    // An angle that was never set.
    static constexpr double kNoAngle = -1.7e308;
    // Anything above this is a set angle.
    static constexpr double kAngleSetBound = -1.6e308;

    MeshFrontNode() = default;
    // Shares the vertex's records (never frees them) and takes its position and parameter.
    explicit MeshFrontNode(const CVertex& v) { Copy(v); }

    // The projected angle when one was set after a failed placement, else the front angle.
    double GetAngle() const { return m_projectedAngle > kAngleSetBound ? m_projectedAngle : m_frontAngle; }
    // Sets the front angle and forgets any projected angle.
    void SetAngle(double a)
    {
        m_frontAngle = a;
        m_projectedAngle = kNoAngle;
    }
    void SetProjectedAngle(double a) { m_projectedAngle = a; }
    double GetFrontAngle() const { return m_frontAngle; }
    double GetProjectedAngle() const { return m_projectedAngle; }

    bool IsBoundary() const { return m_bBoundary != 0; }
    void SetBoundary(bool b) { m_bBoundary = b ? 1 : 0; }
    bool OwnsRecords() const { return m_bOwnsRecords != 0; }
    void SetOwnsRecords(bool b) { m_bOwnsRecords = b ? 1 : 0; }

    // A neighbour on the meshed side of the front.
    MeshFrontNode* GetLink() const { return m_pLink; }
    void SetLink(MeshFrontNode* node) { m_pLink = node; }

    bool HasAnglePos() const { return m_bHasAnglePos; }
    MeshAngleList::Handle GetAnglePos() const { return m_anglePos; }
    void SetAnglePos(MeshAngleList::Handle pos)
    {
        m_anglePos = pos;
        m_bHasAnglePos = true;
    }
    void ClearAnglePos() { m_bHasAnglePos = false; }

private:
    BYTE m_bBoundary = 0;
    BYTE m_bOwnsRecords = 0;
    double m_frontAngle = kNoAngle;
    double m_projectedAngle = kNoAngle;
    MeshAngleList::Handle m_anglePos{};
    bool m_bHasAnglePos = false;
    MeshFrontNode* m_pLink = nullptr;
};
