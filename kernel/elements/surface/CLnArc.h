#pragma once
// The surface patch that one arc outline segment sweeps over one knot interval. Its cross-section
// at every axial position z is a circular arc from the start curve's point (t = 0) to the end
// curve's point (t = 1); the arc's curvature along the axis is the value of one axial element of
// the segment's curvature profile, or the reciprocal of that value in radius mode. Everything
// that does not depend on the shape of the cross-section (parameters, sides, normal, projection,
// change tracking) is CLnLine's.
//
// An arc of curvature k fits a chord of length c only while |c k / 2| <= 1 (the sine of half its
// opening angle). IsValid checks that along the whole interval with an extremum search of that
// measure; CLnArcFunction is the measure as a function of z.
#include <memory>

#include "AngleInterval.h"
#include "CLnLine.h"
#include "Function1D.h"

class CAxiLine;
class CMArc;

class CLnArc : public CLnLine {
    DECLARE_DYNAMIC(CLnArc)

public:
    // The fit measure |chord| / 2 x curvature of the patch's cross arc, as a function of z.
    class CLnArcFunction : public Function1D {
    public:
        explicit CLnArcFunction(CLnArc& owner);

        // Builds the morphed cross arc at z and validates it: throws CGeometryException where
        // no arc of the required curvature exists.
        double Evaluate(double z) override;
        // The extremum search's derivative: GetDerivativeExtr.
        double Derivative(double z) override;
        // Forward difference, taken backward into an end where the curves meet, and around a
        // zero radius (radius mode) from the nearest regular position.
        double GetDerivativeExtr(double z);

    private:
        double GetRadiusDerivative(double z);
        double RadiusAt(double z) const;

        CLnArc& owner;
    };

    // The class text of the exceptions thrown here.
    static constexpr char kClassName[] = "CLnArc";

    // Curve modes of the constructor: which curves the patch creates for itself.
    static constexpr int kNewStartCurve = 1;
    static constexpr int kNewEndCurve = 2;
    static constexpr int kNewCurves = 3;
    static constexpr int kOwnedCurves = 4;  // both, and the owns-curves byte set

    // Mode of FindRegularPoint that searches the fit measure.
    static constexpr int kFitMeasure = 0;

    CLnArc();
    // curveMode 1 to 4 (above). The curves created here belong to the patch and are deleted
    // with it; curves given later with SetStartCurve/SetEndCurve never are.
    explicit CLnArc(int curveMode);
    ~CLnArc() override;
    CLnArc(const CLnArc&) = delete;
    CLnArc& operator=(const CLnArc&) = delete;

    // ---- the patch slots overridden ----
    // A change notice from an axial arc marks the curvature element.
    void NotifyModified(CElem* source, bool flag) override;
    bool GetIsoCurve(double t, CLnPoint& target, bool withMiddle) override;
    // A new CMArc with the given end-point mode; the caller owns it.
    CMLine* CreateCrossElement(int kind) override;
    // Never throws: a geometric failure inside gives false.
    bool IsValid() override;
    bool IsModified() override;
    bool IsSideModified(int side) override;
    void GetPoint(double s, double t, SMat& out) override;
    double GetSurfaceDistance(const C2DPoint& a, const C2DPoint& b) override;
    bool IsOnSurface(const CVertex& v) override;
    void GetCrossSectionAtParam(double s, CMLine& out, bool morph, bool skipValidate) override;
    // Ends from the curves; when out is a CMArc, its curvature from the element (divided by the
    // morphism's scale when morphing). Throws CGeometryException for a zero radius and for an
    // arc that does not fit its chord (unless skipValidate).
    void GetCrossSection(double z, CMLine& out, bool morph, bool skipValidate) override;
    // The unit tangent of the cross arc in the direction of increasing t; throws
    // CGeometryException "Invalid crossection" or "Zero patch".
    bool GetCrossTangent(double s, double t, SMat& out) override;
    // Signed length along the unmorphed cross arc from t1 to t2.
    double GetCrossDistance(double s, double t1, double t2) override;
    void GetPointAtZ(double z, double t, SMat& out) override;

    // ---- curvature ----
    CAxiLine* GetCurvatureElement() const { return curvatureElement; }
    // Not owned.
    void SetCurvatureElement(CAxiLine* element) { curvatureElement = element; }
    bool IsRadiusMode() const { return radiusMode != 0; }
    void SetRadiusMode(bool radius) { radiusMode = radius ? 1 : 0; }

    // The extremum of the fit measure over the search range (mode kFitMeasure only; any other
    // mode gives -1.7e308), its position into zOut when given.
    double FindRegularPoint(int mode, bool maximum, double* zOut = nullptr);

    // ---- what the last IsValid found ----
    // -1 before IsValid; else the element's count of zero positions on the interval.
    int GetZeroCount() const { return zeroCount; }
    double GetZeroPosition(int i) const { return zeroPositions[i]; }
    const AngleInterval& GetSearchRange() const { return searchRange; }
    CLnArcFunction& GetFitFunction() { return fitFunction; }

private:
    // The cross arc at parameter s, unmorphed and not validated, in arc (which owns its points).
    void BuildRawArc(double s, CMArc& arc);
    void BuildTangentArc(double s, CMArc& arc);
    // The curvature the element gives at z: its value, or in radius mode the reciprocal.
    double GetElementCurvature(double z) const;
    void ValidateOrThrow(CMLine& out, bool skipValidate);
    bool CheckZeroPositions();
    bool CheckEnd(bool atStart, double tol);
    bool CheckExtrema();

    CLnArcFunction fitFunction;
    CAxiLine* curvatureElement = nullptr;
    unsigned char radiusMode = 0;
    double zeroPositions[2] = {0.0, 0.0};
    int zeroCount = -1;
    AngleInterval searchRange;
    std::unique_ptr<CLnPoint> createdStart;
    std::unique_ptr<CLnPoint> createdEnd;
};
