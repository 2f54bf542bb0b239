// The surface of revolution's boundary loops: one rim at each open end of the profile, and the
// angles it takes from another section's loop laid against one of its ends.
#include <cmath>
#include <vector>

#include "CCellEdge.h"
#include "CEdge.h"
#include "CSectSOR.h"
#include "CVertex.h"
#include "EdgeCell.h"
#include "SMat.h"

namespace {

// The cover mode that refreshes both ends.
constexpr int kBothRimEdges = 2;

}  // namespace

void CSectSOR::BuildEdges()
{
    GetEdges().SetCount(kCoverableEdges);
    for (int e = 0; e < kCoverableEdges; ++e) BuildEdge(e);
}

// The rim is one closed cell edge: its start vertex is its end, so the N rim points are the
// start and N - 1 inner vertices, whether the edge is made or resized. Without angles (a
// profile on the axis, or not yet meshed) there is no rim and the edge stays empty.
void CSectSOR::BuildEdge(int e)
{
    CEdge* edge = GetEdges().GetAt(e);
    const int n = m_strip.GetAngularCount();
    if (n < 1) {
        edge->RemoveAll();
        return;
    }
    const int inner = n - 1;
    CCellEdge* rim = edge->GetFirstCellEdge();
    if (rim == nullptr) {
        edge->RemoveAll();
        rim = new CCellEdge(inner, CCellEdge::makeStart);
        rim->SetOwnsEnds(true);
        rim->MakeEnds();
        edge->AddCell(rim);
        rim->Release();
    } else {
        rim->SetInnerCount(inner);
    }
    for (int k = 0; k < n; ++k) m_strip.GetRimPoint(e, k, *rim->GetVertex(k));
    edge->GetFrame() = GetLocalFrame();
}

void CSectSOR::CollectEdgeCells(CEdge* other, int edge)
{
    if (other == nullptr) return;
    CObList vertices;
    other->BuildVertices(vertices, false);
    std::vector<double> angles;
    for (POSITION pos = vertices.GetHeadPosition(); pos != nullptr;) {
        auto* vertex = static_cast<CVertex*>(vertices.GetNext(pos));
        angles.push_back(std::atan2(vertex->GetY(), vertex->GetX()));
        delete vertex;
    }
    vertices.RemoveAll();
    m_strip.SetCustomAngleValues(angles);
    m_strip.SetCustomAngles(true);
    MeshCoverEdge(kBothRimEdges);
    CEdge* own = GetEdges().GetAt(edge);
    if (own != nullptr && !own->IsEmpty()) own->GetCell(0)->Link(other, -1, -1);
    other->SetRegistered(true);
}

void CSectSOR::RelinkEdges()
{
    const int count = GetEdges().GetCount();
    for (int e = 0; e < count; ++e) GetEdges().GetAt(e)->GetFrame() = GetLocalFrame();
    for (int e = 0; e < count && e < kCoverableEdges; ++e) {
        CEdge* edge = GetEdges().GetAt(e);
        EdgeCell* cell = edge->IsEmpty() ? nullptr : edge->GetCell(0);
        if (cell == nullptr) continue;
        CEdge* other = cell->GetLink() != nullptr ? cell->GetLink() : cell->ResolveLink();
        if (other == nullptr) continue;
        CollectEdgeCells(other, e);
        return;
    }
}
