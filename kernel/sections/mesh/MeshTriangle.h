#pragma once
// The flat triangles of a planar cell section: three 2D front nodes of the planar mesher each
// (not owned), drawn in the section's plane.
#include <memory>
#include <vector>

#include "CObject.h"

class C2DPoint;
class CDrawParams;

class MeshTriangle : public CObject {
public:
    static constexpr int kCornerCount = 3;

    MeshTriangle(const C2DPoint* a, const C2DPoint* b, const C2DPoint* c);

    const C2DPoint* GetNode(int i) const { return m_nodes[i]; }
    // Sends the vertices into the caller's glBegin: filled, the corners in winding order;
    // outlined, 0, 1, 2, 0 so that consecutive outlines join in one strip.
    void Draw(bool fill, bool naturalWinding) const;

private:
    void SendNode(int i) const;

    const C2DPoint* m_nodes[kCornerCount];
};

class MeshTriangleList {
public:
    MeshTriangleList() = default;
    MeshTriangleList(const MeshTriangleList&) = delete;
    MeshTriangleList& operator=(const MeshTriangleList&) = delete;
    ~MeshTriangleList() = default;

    MeshTriangle* Add(const C2DPoint* a, const C2DPoint* b, const C2DPoint* c);
    int GetCount() const { return static_cast<int>(m_triangles.size()); }
    MeshTriangle* GetTriangle(int i) const;
    void Clear() { m_triangles.clear(); }
    // Filled, one triangle list; outlined, one strip through every triangle's outline.
    void Draw(const CDrawParams* drawParams) const;

private:
    void FillArray(bool naturalWinding, std::vector<float>& positions) const;
    void DrawFilled(bool naturalWinding) const;

    std::vector<std::unique_ptr<MeshTriangle>> m_triangles;
};
