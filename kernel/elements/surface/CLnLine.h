#pragma once
// The ruled surface patch that one straight outline segment sweeps over one knot interval of
// a section's axis. It stands between two surface curves: the start curve at t = 0 and the end
// curve at t = 1, both parametrised by the axial position z. s in [0, 1] runs along the knot
// interval, t across it. The patch never deletes its curves (the profile points' curve strips
// own them) and is never stored: the profile segment rebuilds it.
//
// Sides are numbered as the unit square's: 0 the cross-section at s = 0, 1 the end curve
// (t = 1), 2 the cross-section at s = 1, 3 the start curve (t = 0). The arc patch CLnArc
// derives from this class and overrides the cross-section dependent slots.
#include <vector>

#include "CObject.h"

class C2DPoint;
class CAxiBase;
class CBundleMorphism;
class CElem;
class CLnPoint;
class CMLine;
class CSectionAxiBase;
class CVertex;
class Interval;
class SMat;
class Vector3Value;

class CLnLine : public CObject {
    DECLARE_DYNAMIC(CLnLine)

public:
    // Side flag of a plain side; any other character makes the side a crease.
    static constexpr char kPlainSide = '1';
    static constexpr char kCreaseSide = '0';
    // Side codes, shared with the unit square.
    static constexpr int kSideStart = 0;       // s = 0
    static constexpr int kSideEndCurve = 1;    // t = 1
    static constexpr int kSideEnd = 2;         // s = 1
    static constexpr int kSideStartCurve = 3;  // t = 0
    // CalcNormal's outcomes.
    static constexpr int kNormalFailed = -1;
    static constexpr int kNormalFound = 1;
    // Code of the exception thrown for a normal asked outside the parameter square.
    static constexpr int kCodeNormalOutside = 2;
    // The class named by the patch's geometric exceptions.
    static constexpr char kClassName[] = "CLnLine";

    CLnLine();
    ~CLnLine() override;
    CLnLine(const CLnLine&) = delete;
    CLnLine& operator=(const CLnLine&) = delete;

    // ---- the patch slots, in this order ----
    // The straight patch has nothing that depends on a notifying element.
    virtual void NotifyModified(CElem* source, bool flag);
    // Makes target pass through the patch's points at t (at z0, z1, and the cross position
    // when withMiddle). The points are taken without morphing: target is a curve like the
    // patch's own, which morphs when it is evaluated.
    virtual bool GetIsoCurve(double t, CLnPoint& target, bool withMiddle);
    virtual bool UpdateParamTable();
    // A new CMLine with the given end-point mode; the caller owns it.
    virtual CMLine* CreateCrossElement(int kind);
    virtual bool IsValid();
    virtual bool IsModified();
    virtual bool IsSideModified(int side);
    virtual void GetPoint(double s, double t, SMat& out);
    // a and b are parameter points (s, t).
    virtual double GetSurfaceDistance(const C2DPoint& a, const C2DPoint& b);
    virtual bool IsOnSurface(const CVertex& v);
    virtual void GetCrossSectionAtParam(double s, CMLine& out, bool morph, bool skipValidate);
    virtual void GetCrossSection(double z, CMLine& out, bool morph, bool skipValidate);
    virtual bool GetAxialTangent(double s, double t, SMat& out, bool central);
    // Throws CGeometryException "Zero surface crossection" where the patch has no width.
    virtual bool GetCrossTangent(double s, double t, SMat& out);
    virtual double GetCrossDistance(double s, double t1, double t2);
    virtual void GetPointAtZ(double z, double t, SMat& out);
    virtual void GetCrossPoint(double s, double t, C2DPoint& out);

    // ---- evaluation ----
    void GetCrossPointValues(double s, double t, double xyz[3]);
    void GetSurfacePoint(double s, double t, CVertex& v);
    void GetSurfacePointWithNormal(double s, double t, int slot, CVertex& v);
    void GetNormal(double s, double t, Vector3Value& out);
    void EvalSurfPoint(const C2DPoint& p, SMat& out);
    // The bound of a surface path's length over its chord that the geodesic sizes samples by.
    static double GetChordLengthFactor();

    // ---- parameters and ranges ----
    double GetStartZ() const;
    double GetEndZ() const;
    void GetZRange(Interval& out) const;
    int GetKnotIndex() const;
    double GetZAtParam(double s) const;
    double GetLocalParam(double z) const;
    bool IsInRange(double z) const;
    double ClampZ(double z) const;
    // Sides 0 and 2 lie on knots i and i + 1; the curve sides lie on none (false).
    bool GetSideKnot(int side, int& knot) const;

    // ---- cross-sections ----
    // The position arguments are for patches whose cross-section depends on them.
    CMLine* CreateCrossElementAt(int kind, double s, double t);

    // ---- normal ----
    // kNormalFound with out the unit normal (cross tangent x axial tangent), or kNormalFailed
    // with out unnormalised.
    int CalcNormal(double s, double t, SMat& out);
    // Falls back to the mean normal of samples around (s, t) where CalcNormal fails; throws
    // CGeometryException "Can't calc normal" outside the square and "Invalid geometry" when no
    // direction is found.
    void GetNormalAt(double s, double t, SMat& out);

    // ---- projection and distance ----
    // The distance of p to the patch; param gets (s, t) of the foot. With check, -1 where the
    // foot is not on the patch.
    double Project(const SMat& p, C2DPoint* param, bool check);
    // Throws CGeometryException "Unreliable projection" where Project with checking fails.
    double ProjectToSurf(const SMat& p, C2DPoint* param);
    double GetSurfaceDistanceFine(const C2DPoint& a, const C2DPoint& b);
    // The curves are measured over the z ranges their last table update gave them (from the
    // current axial base): ask after UpdateParamTable, as the cells do in the same update.
    double GetCurveDistance();

    // ---- curves, axis and flags ----
    CLnPoint* GetStartCurve() const { return startCurve; }
    CLnPoint* GetEndCurve() const { return endCurve; }
    void SetStartCurve(CLnPoint* c) { startCurve = c; }
    void SetEndCurve(CLnPoint* c) { endCurve = c; }
    CAxiBase* GetAxis() const { return axis; }
    void SetAxis(CAxiBase* a) { axis = a; }
    bool OwnsCurves() const { return ownsCurves != 0; }
    char GetSideFlag(bool sideZero) const { return sideZero ? startSideFlag : endSideFlag; }
    void SetSideFlag(char flag, bool sideZero);
    bool IsStartFlagOff() const { return startSideFlag != kPlainSide; }
    bool IsEndFlagOff() const { return endSideFlag != kPlainSide; }
    bool IsSideFlagOff(int side) const;

    // ---- change tracking ----
    void SetModified(bool flag);
    bool IsModifiedFlagSet() const { return modified != 0; }
    void SetCurveModified(int side, bool flag);
    bool ResetCurves(int unused = 0);
    bool IsTableValid() const { return tableValid != 0; }
    const std::vector<double>& GetMergedParams() const { return mergedParams; }
    int GetCurveKind() const;
    bool IsEndCollapsed(bool atStart, double tol) const;
    bool IsCollapsed() const;

protected:
    // The morphism the patch's own axis applies, or null when it does not morph.
    CBundleMorphism* GetAxisMorphism() const;
    bool AreBothCurvesPolar() const;
    // Where an iso-curve also passes inside the interval: the axis's cross position when it lies
    // inside, else the middle.
    double GetIsoMiddleZ() const;
    // The patch point at (z, t) in the curves' own coordinates: polar when both curves are.
    void GetIsoPointAtZ(double z, double t, C2DPoint& out);
    void MergeParamTables();
    // The chord of the cross-section at z between the two curves, morphed.
    void GetChordAtZ(double z, SMat& out) const;
    // The cross tangent where the chord at s is shorter than m, from the chord a little inside.
    void GetNarrowCrossTangent(bool atStart, double length, double m, SMat& out) const;
    // The chord below which a cross-section is degenerate: 0.01 x the published mesh step, never
    // below the tolerance (also when no step is published).
    static double GetDegenerateChord();

    CLnPoint* endCurve = nullptr;
    CLnPoint* startCurve = nullptr;
    unsigned char tableValid = 0;
    unsigned char modified = 0;
    unsigned char ownsCurves = 0;  // set by the arc patch that creates its own curves
    char startSideFlag = kPlainSide;
    char endSideFlag = kPlainSide;
    CAxiBase* axis = nullptr;
    std::vector<double> mergedParams;

private:
    int SearchSampleNormals(const C2DPoint& p, SMat& out);
    double WalkDistance(const C2DPoint& a, const C2DPoint& b, int steps);
};

// Turns morphing off for the life of the scope: points evaluated inside are in the section's
// own (unmorphed) frame. Restores the model context's section base and morphism on exit, also
// when an exception passes.
class [[nodiscard]] MorphingOffScope {
public:
    MorphingOffScope();
    MorphingOffScope(const MorphingOffScope&) = delete;
    MorphingOffScope& operator=(const MorphingOffScope&) = delete;
    ~MorphingOffScope();

private:
    CSectionAxiBase* savedSection;
    CBundleMorphism* savedMorphism;
};
