#pragma once
// An n-sided cell meshed in a plane: the cover that closes a swept surface at its first or
// last knot. It takes the end cells' side edges and corner vertices as its sides and lays its
// boundary out as a loop of 2D points in the section's frame. An open cover (over a partial
// outline of an axially symmetric section) repeats its loop round the axis to close it.
#include <limits>
#include <vector>

#include "C2DPoint.h"
#include "CCell.h"
#include "PlanarCellSection.h"

class CDrawParams;
class CRenderDC;
class SMat;

class CCellFree : public CCell {
public:
    explicit CCellFree(int n);

    // Any used side's edge modified; the cell's own flag is not asked.
    bool IsModified() const override;
    // The base test; at level 1 or below also no two neighbouring corners closer than 1e-5.
    bool IsValid(int level) const override;

    // A cover narrower than two corners may be apart (1e-5) is a point: the sides round it meet
    // there, it closes nothing and is left without triangles.
    bool IsTiny() const;
    // The step the cover is meshed at: the published one; where the cover is narrower than 1e-4
    // of that, its surface's (SetSurfaceStep); where it is that narrow against both, its own
    // diameter. The planar mesher cannot tell the turns of a loop so many steps smaller than
    // its step, and a cover left without triangles would leave the rim of the cells it closes
    // open.
    double GetMeshStep() const;
    // The step of the surface the cover closes, measured over that surface alone. The published
    // step is measured over the section's whole tree: a child far away makes it as long as its
    // distance, and against that a cover of any size would pass for tiny.
    void SetSurfaceStep(double step) { m_surfaceStep = step; }
    // Throws ExceptMeshing "Invalid cross loop" unless the boundary turns once round normal;
    // for an open cell, the loop its copies assemble.
    void CheckCrossLoop(const SMat& normal) const;
    // The loop of the planar mesh: the points of every side that is not one point, in order,
    // and for an open cell its copies turned round the axis (the turn's sense follows the
    // loop's, counterclockwise or not).
    void CollectCrossLoop(bool counterclockwise, std::vector<C2DPoint>& out) const;

    // Re-lays the loop and meshes it at GetMeshStep(); a tiny cover is left without triangles.
    // Throws ExceptMeshing "Invalid cross loop" unless the boundary turns once round the plane's
    // normal, and passes on the planar mesher's failures.
    void UpdateMetricAttrib();
    // Replaces the planar mesher's loop with the cell's boundary.
    void RebuildCrossLoop();
    // The plane faces +z (up) or -z; the loop then runs counterclockwise or clockwise.
    void SetOrientation(bool up);
    // The plane at height z.
    void SetPlacement(double z);
    // An open cover is drawn with its loop already repeated round the axis, so never again
    // as a symmetry copy.
    void Draw(CRenderDC* dc, CDrawParams* params);

    PlanarCellSection& GetPlanarSection() { return m_planar; }
    const PlanarCellSection& GetPlanarSection() const { return m_planar; }

private:
    bool IsTinyAgainst(double step) const;
    // The assembled loop turns once round the normal (z or -z), and never back on itself.
    bool IsClosedAssembledLoop(const SMat& normal) const;

    PlanarCellSection m_planar;
    double m_surfaceStep = std::numeric_limits<double>::infinity();
};
