#pragma once
// Walks round a corner vertex through the cells that share it, to find the smooth regions
// there (crease edges separate them) and which normal record of the vertex each cell uses.
// Every walk is bounded: a vertex has at most seven records.
class CCellBase;
class CCellEdge;
class CVertex;

// One cell at one of its corners.
class CCellCornerRef {
public:
    // Step directions round the vertex.
    static constexpr int kAcrossSide = 0;      // across the side that starts at the corner
    static constexpr int kAcrossPrevious = 1;  // across the side that ends there

    CCellCornerRef() = default;
    CCellCornerRef(int corner, CCellBase* cell) : m_corner(corner), m_pCell(cell) {}
    CCellCornerRef(const CCellCornerRef&) = default;
    CCellCornerRef& operator=(const CCellCornerRef&) = default;
    virtual ~CCellCornerRef() = default;

    bool operator==(const CCellCornerRef& o) const { return m_pCell == o.m_pCell && m_corner == o.m_corner; }

    int GetSlot() const;
    CCellEdge* GetEdge(bool backward) const;
    // Moves to the cell across the edge in the direction, at its corner of vertex; false (and
    // the ref unchanged) when there is no such edge or cell, or creases stop the step there.
    bool Step(int direction, bool stopAtCrease, const CVertex* vertex);

    int m_corner = -1;
    CCellBase* m_pCell = nullptr;
};

class CornerWalker {
public:
    // Steps a walk takes at most.
    static constexpr int kMaxSteps = 7;
    // Steps the free-slot search looks round the corner, both directions together.
    static constexpr int kMaxMarkSteps = 5;

    CornerWalker() = default;
    CornerWalker(int corner, CCellBase* cell, CVertex* vertex) { Set(corner, cell, vertex); }
    CornerWalker(const CornerWalker&) = default;
    CornerWalker& operator=(const CornerWalker&) = default;
    virtual ~CornerWalker() = default;

    void Set(int corner, CCellBase* cell, CVertex* vertex);

    // The record the walker's cell uses at the corner: the one its smooth region already
    // uses, else one no neighbour uses.
    int GetSlot() const;
    int FindSharedSlot(const CCellCornerRef& ref) const;
    int FindSharedSlot() const { return FindSharedSlot(Own()); }
    int FindFreeSlot() const;
    // The smooth regions round the vertex; -1 when the walks do not end within their bounds.
    int CountRegions() const;

private:
    CCellCornerRef Own() const { return CCellCornerRef(m_corner, m_pCell); }
    // Moves ref to the last cell of its region in the direction.
    bool WalkToRegionEdge(CCellCornerRef& ref, int direction) const;
    bool CrossRegionBackward(CCellCornerRef& ref) const;
    bool CrossRegionForward(CCellCornerRef& ref) const;

    int m_corner = -1;
    CCellBase* m_pCell = nullptr;
    CVertex* m_pVertex = nullptr;
};
