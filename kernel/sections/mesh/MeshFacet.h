#pragma once
// The facets of a quad cell's surface mesh: triangles of three shared vertices with the normal
// slot each corner reads, collected per cell in a CellTriangleSet.
#include <memory>
#include <vector>

#include "AfxTypes.h"
#include "CObject.h"

class CDrawParams;
class CVertex;

class MeshFacetFlags : public CObject {
public:
    static constexpr int kFlagCount = 4;

    MeshFacetFlags() = default;

    BYTE m_flags[kFlagCount] = {0, 0, 0, 0};
};

// A triangle of three vertices (not owned, not counted); flag byte i is corner i's normal slot.
class MeshFacet : public MeshFacetFlags {
public:
    static constexpr int kCornerCount = 3;

    MeshFacet(CVertex* a, CVertex* b, CVertex* c);

    void SetSlots(BYTE s0, BYTE s1, BYTE s2);
    BYTE GetSlot(int i) const { return m_flags[i]; }
    CVertex* GetVertex(int i) const { return m_vertices[i]; }
    // The facet, as the mesh turns it, faces the way of the normals its corners are drawn with
    // (their sum). A cell's shared sides take normals averaged with the cells beside it after
    // the cell is meshed, so a facet the mesher placed facing its corners can end up turned.
    bool FacesItsNormals() const;
    void Draw(const CDrawParams* drawParams) const;

private:
    void SendCorner(int i) const;
    void DrawSurface(bool naturalWinding) const;
    void DrawOutline() const;
    void DrawNormals() const;

    CVertex* m_vertices[kCornerCount];
};

// How the triangle of a, b and c, turned in that order, faces the way the normals its corners
// are drawn with point (each read at its slot): twice its area times the cosine between its
// turn and their sum, so positive where it faces their way. 0 where the normals cancel out.
double FacingArea(const CVertex& a, const CVertex& b, const CVertex& c, const BYTE slots[3]);

// The facets of one quad cell, owned. A solid draw sends them all as one triangle list of
// arrays; with outlines or normals each facet draws its own parts in turn, as the overlaps
// need.
class CellTriangleSet {
public:
    CellTriangleSet() = default;
    CellTriangleSet(const CellTriangleSet&) = delete;
    CellTriangleSet& operator=(const CellTriangleSet&) = delete;
    ~CellTriangleSet() = default;

    MeshFacet* AddFacet(CVertex* a, CVertex* b, CVertex* c, const BYTE slots[3]);
    int GetCount() const { return static_cast<int>(m_facets.size()); }
    MeshFacet* GetFacet(int i) const;
    bool AllFaceTheirNormals() const;
    void Draw(const CDrawParams* drawParams) const;
    void Clear() { m_facets.clear(); }

private:
    void FillArrays(bool naturalWinding, float normal[3], std::vector<float>& positions,
                    std::vector<float>& normals) const;
    void DrawSolid(bool naturalWinding) const;

    std::vector<std::unique_ptr<MeshFacet>> m_facets;
};
