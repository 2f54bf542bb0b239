/*
 * Turns meshed sections into the figures the benchmarks report. For a swept section, the facets of
 * the grid's cells and the triangles of its covers go through one QualityMeter, while the cells'
 * fallbacks add up in a counter passed by reference. A surface of revolution is counted by
 * arithmetic from its strip's dimensions, without visiting a triangle.
 */
#include "SectionMeshCount.h"

#include "C2DPoint.h"
#include "C3DSection.h"
#include "CCellColumn.h"
#include "CCellFree.h"
#include "CCellQuad.h"
#include "CPrArc.h"
#include "CPrLine.h"
#include "CSORSegment.h"
#include "CSectSOR.h"
#include "ClassRegistry.h"
#include "CVertex.h"
#include "MeshEdge.h"
#include "MeshFacet.h"
#include "MeshTriangle.h"
#include "SMat.h"

namespace mesh_bench {

void RegisterOutlineElementTypes()
{
    for (const CRuntimeClass* cls : {RUNTIME_CLASS(CPrLine), RUNTIME_CLASS(CPrArc)}) {
        // Benchmarks call this at the start of each run, so a name already registered is skipped.
        if (!theClassRegistry.IsRegistered(cls->m_lpszClassName)) {
            theClassRegistry.Register(cls, cls->m_lpszClassName, cls->m_lpszClassName);
        }
    }
}

void AddCell(const CCellQuad& cell, QualityMeter& meter, long long& fallbacks)
{
    const CellTriangleSet& facets = cell.GetTriangles();
    for (int f = 0; f < facets.GetCount(); ++f) {
        const MeshFacet* facet = facets.GetFacet(f);
        meter.Add(facet->GetVertex(0)->GetPositionData(), facet->GetVertex(1)->GetPositionData(),
                  facet->GetVertex(2)->GetPositionData());
    }
    // A cell without a mesher still has its facets measured but adds no fallbacks. The count
    // accumulates, so the caller must start it at zero.
    if (cell.GetMesher() != nullptr) fallbacks += cell.GetMesher()->GetPlacementMisses().inSquare;
}

namespace {

void AddCells(CCellGrid& grid, QualityMeter& meter, long long& fallbacks)
{
    for (int c = 0; c < grid.GetColumnCount(); ++c) {
        const CCellColumn* column = grid.GetColumn(c);
        for (int j = 0; j < column->GetSize(); ++j) AddCell(*column->GetCell(j), meter, fallbacks);
    }
}

void InPlane(const Frame& frame, const C2DPoint& p, double out[3])
{
    // The point lies in the cover's plane, at local z = 0, and is moved to global space in place.
    SMat q(p.x, p.y, 0.0);
    frame.PointToGlobal(q);
    // SMat counts its elements from 1, the output array from 0.
    for (int k = 0; k < 3; ++k) out[k] = q(k + 1);
}

void AddCover(const PlanarCellSection& plane, QualityMeter& meter)
{
    const MeshTriangleList& triangles = plane.GetTriangles();
    for (int i = 0; i < triangles.GetCount(); ++i) {
        const MeshTriangle* t = triangles.GetTriangle(i);
        double corners[3][3];
        for (int k = 0; k < 3; ++k) InPlane(plane.GetLocalFrame(), *t->GetNode(k), corners[k]);
        meter.Add(corners[0], corners[1], corners[2]);
    }
}

}  // namespace

CellsMeasure MeasureSection(C3DSection& section)
{
    QualityMeter meter;
    long long fallbacks = 0;
    AddCells(section.GetCellGrid(), meter, fallbacks);
    for (int e = 0; e < 2; ++e) {
        // Covers add triangles only; the fallbacks come from the grid's cells alone.
        const CCellFree* cover = section.GetCoverCell(e);
        if (cover != nullptr && section.IsCoverWanted(e)) AddCover(cover->GetPlanarSection(), meter);
    }
    return {meter.Result(), fallbacks};
}

int MeshedCovers(C3DSection& section)
{
    int count = 0;
    for (int e = 0; e < 2; ++e) {
        const CCellFree* cover = section.GetCoverCell(e);
        if (cover != nullptr && section.IsCoverWanted(e) && cover->GetPlanarSection().GetTriangles().GetCount() > 0) ++count;
    }
    return count;
}

long long SectionTriangles(CSectSOR& section)
{
    long long count = 0;
    const CSORStrip& strip = section.GetStrip();
    for (int s = 0; s < strip.GetSegmentCount(); ++s) {
        const CSORSegment& segment = *strip.GetSegment(s);
        // With 3 samples and 8 angular steps this adds 2 * 4 * 8 = 64; the leading 2LL keeps the
        // product in long long.
        count += 2LL * (segment.GetSampleCount() + 1) * segment.GetAngularCount();
    }
    for (int e = 0; e < 2; ++e) {
        // A cap's fan has one triangle per angular step.
        if (section.IsCoverWanted(e) && section.GetCoverState(e)) count += strip.GetAngularCount();
    }
    return count;
}

}  // namespace mesh_bench
