// Construction, change tracking, cross-sections and evaluation of the arc patch.
#include "CLnArc.h"

#include <cmath>

#include "C2DPoint.h"
#include "CAxiArc.h"
#include "CAxiBase.h"
#include "CGeometryException.h"
#include "CLnPoint.h"
#include "CMArc.h"
#include "CSectionAxiBase.h"
#include "CVertex.h"
#include "ModelContext.h"
#include "NumericConstants.h"
#include "SMat.h"

IMPLEMENT_DYNAMIC(CLnArc, CLnLine)

namespace {

constexpr char kInvalidSection[] = "Invalid crossection ";
constexpr char kInvalidTangentSection[] = "Invalid crossection";
constexpr char kTangentOperation[] = "GetCrossTangent(double,double,SMat)";
// A chord this short has no reliable direction: the tangent is taken a little inside.
constexpr double kShortTangentChord = 1e5 * num::kTolerance;
constexpr double kInwardScale = 0.999;
constexpr double kInwardShift = 0.0005;
constexpr double kInwardFromMiddle = 0.499;

// The morphism of the section being built when it morphs, else null.
CBundlePolarMorphism* ActiveMorphism()
{
    CSectionAxiBase* section = g_modelContext.sectionAxiBase;
    if (section == nullptr || !section->IsMorphingEnabled()) {
        return nullptr;
    }
    return section->GetMorphism();
}

double ChordOf(const CMArc& arc) { return arc.GetStart()->Dist(*arc.GetEnd()); }

// Below the shortest chord an arc gets a centre for, the arc is its chord to within half of that
// chord; evaluating the chord keeps points and positions defined where the curves meet.
void FlattenTinyArc(CMArc& arc)
{
    if (ChordOf(arc) < CMArc::ArcChordTolerance) {
        arc.curvature = 0.0;
        arc.SetGeometryValid(false);
    }
}

// The point at arc parameter t of the unmorphed cross arc at z, carried through the section's
// morphism.
void PointOnSection(CMArc& arc, double z, double t, SMat& out)
{
    FlattenTinyArc(arc);
    double xy[2];
    arc.GetPoint(t, xy);
    if (CBundlePolarMorphism* morphism = ActiveMorphism()) {
        morphism->TransformXY(z, xy);
    }
    out.Set(xy[0], xy[1], z);
}

}  // namespace

// ---- construction ----

CLnArc::CLnArc() : fitFunction(*this) {}

CLnArc::CLnArc(int curveMode) : CLnArc()
{
    if (curveMode == kNewStartCurve || curveMode >= kNewCurves) {
        createdStart = std::make_unique<CLnPoint>();
        startCurve = createdStart.get();
    }
    if (curveMode >= kNewEndCurve) {
        createdEnd = std::make_unique<CLnPoint>();
        endCurve = createdEnd.get();
    }
    if (curveMode == kOwnedCurves) {
        ownsCurves = 1;
    }
}

CLnArc::~CLnArc() = default;

CMLine* CLnArc::CreateCrossElement(int kind) { return new CMArc(kind); }

// ---- change tracking ----

void CLnArc::NotifyModified(CElem* source, bool flag)
{
    if (source != nullptr && curvatureElement != nullptr && source->GetElemType() == CAxiArc::kElemType) {
        curvatureElement->SetModified(flag);
    }
}

bool CLnArc::IsModified()
{
    return CLnLine::IsModified() || (curvatureElement != nullptr && curvatureElement->IsModified());
}

bool CLnArc::IsSideModified(int side)
{
    if (CLnLine::IsSideModified(side)) {
        return true;
    }
    if (curvatureElement == nullptr) {
        return false;
    }
    const CAxiPointBase* point = nullptr;
    if (side == kSideEnd) {
        point = curvatureElement->GetEnd();
    } else if (side == kSideStart) {
        point = curvatureElement->GetStart();
    }
    return point != nullptr && point->IsModified();
}

// ---- cross-sections ----

double CLnArc::GetElementCurvature(double z) const
{
    if (curvatureElement == nullptr) {
        return 0.0;
    }
    double v = curvatureElement->GetValueAt(z);
    if (!IsRadiusMode()) {
        return v;
    }
    if (std::fabs(v) < num::kTolerance) {
        v = curvatureElement->GetValueAt(ClampZ(z));
        if (std::fabs(v) < num::kTolerance) {
            throw CGeometryException("@1 CLnArc::GetCrossSection(): Zero curvature in radial CLnArc ");
        }
    }
    return 1.0 / v;
}

void CLnArc::GetCrossSection(double z, CMLine& out, bool morph, bool skipValidate)
{
    CLnLine::GetCrossSection(z, out, morph, skipValidate);
    auto* arc = dynamic_cast<CMArc*>(&out);
    if (arc == nullptr) {
        return;
    }
    double k = GetElementCurvature(z);
    CBundlePolarMorphism* morphism = morph ? ActiveMorphism() : nullptr;
    if (morphism != nullptr) {
        // The morphism scales the chord; the arc keeps its shape when its radius scales alike.
        const double scale = morphism->GetScale().GetValue(z);
        if (std::fabs(scale) >= num::kTolerance) {
            k /= scale;
        }
    }
    arc->curvature = k;
    // New ends and curvature: the centre found for the previous section no longer applies.
    arc->SetGeometryValid(false);
    ValidateOrThrow(*arc, skipValidate);
}

void CLnArc::ValidateOrThrow(CMLine& out, bool skipValidate)
{
    if (skipValidate) {
        if (!out.IsComplete()) {
            throw CGeometryException(kInvalidSection, kClassName, "@3 GetCrossSection(double,CMLine&,bool,bool)");
        }
        return;
    }
    if (out.Update()) {
        return;
    }
    // A chord too short for a centre is accepted as complete; any other failure is not.
    out.SetGeometryValid(true);
    if (!out.IsComplete()) {
        throw CGeometryException(kInvalidSection, kClassName, "@2 GetCrossSection(z,CMLine,bool,bool)");
    }
}

void CLnArc::GetCrossSectionAtParam(double s, CMLine& out, bool morph, bool skipValidate)
{
    GetCrossSection(GetZAtParam(s), out, morph, skipValidate);
}

void CLnArc::BuildRawArc(double s, CMArc& arc) { GetCrossSectionAtParam(s, arc, false, true); }

// ---- evaluation ----

void CLnArc::GetPoint(double s, double t, SMat& out)
{
    CMArc arc(CMLine::kOwnedPoints);
    BuildRawArc(s, arc);
    PointOnSection(arc, GetZAtParam(s), t, out);
}

void CLnArc::GetPointAtZ(double z, double t, SMat& out)
{
    CMArc arc(CMLine::kOwnedPoints);
    GetCrossSection(z, arc, false, false);
    PointOnSection(arc, z, t, out);
}

double CLnArc::GetCrossDistance(double s, double t1, double t2)
{
    CMArc arc(CMLine::kOwnedPoints);
    BuildRawArc(s, arc);
    arc.Update();
    return arc.GetLengthBetween(t1, t2);
}

double CLnArc::GetSurfaceDistance(const C2DPoint& a, const C2DPoint& b)
{
    return GetSurfaceDistanceFine(a, b);
}

bool CLnArc::IsOnSurface(const CVertex& v)
{
    const double z = v.GetZ();
    if (!IsInRange(z)) {
        return false;
    }
    CMArc arc(CMLine::kOwnedPoints);
    GetCrossSection(z, arc, false, true);
    FlattenTinyArc(arc);
    // An arc that does not fit its chord has no centre to measure against.
    if (!arc.IsStraight() && !arc.Validate(true)) {
        return false;
    }
    return arc.IsOnArc(C2DPoint(v.GetX(), v.GetY()));
}

// The arc whose tangent is taken at s: the cross arc there, or a little inside where its chord
// is too short to give a direction.
void CLnArc::BuildTangentArc(double s, CMArc& arc)
{
    BuildRawArc(s, arc);
    if (ChordOf(arc) >= kShortTangentChord) {
        if (!arc.Validate(true)) {
            throw CGeometryException(kInvalidTangentSection, kClassName, kTangentOperation);
        }
        return;
    }
    const double inward = std::fabs(s - 0.5) < num::kTolerance ? kInwardFromMiddle : kInwardScale * s + kInwardShift;
    BuildRawArc(inward, arc);
    if (!arc.Validate(true)) {
        throw CGeometryException(kInvalidTangentSection, kClassName, "GetCrossTangent(double,double,SMat) @0");
    }
    if (arc.GetLength() < num::kTolerance) {
        throw CGeometryException("Zero patch", kClassName, kTangentOperation);
    }
}

bool CLnArc::GetCrossTangent(double s, double t, SMat& out)
{
    CMArc arc(CMLine::kOwnedPoints);
    BuildTangentArc(s, arc);
    arc.GetTangentAt(t, out);
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    out.Get(x, y, z);
    CBundlePolarMorphism* morphism = ActiveMorphism();
    if (morphism == nullptr) {
        out.Set(x, y, 0.0);
        return true;
    }
    double xy[2] = {x, y};
    morphism->ScaleRotateXY(GetZAtParam(s), xy);
    // A scaled direction is no longer a unit vector, and the normal test measures the cross
    // product's length against a fixed bound.
    const double length = std::hypot(xy[0], xy[1]);
    if (length >= num::kTolerance) {
        xy[0] /= length;
        xy[1] /= length;
    }
    out.Set(xy[0], xy[1], 0.0);
    return true;
}

// ---- iso-curves ----

bool CLnArc::GetIsoCurve(double t, CLnPoint& target, bool withMiddle)
{
    if (!CLnLine::GetIsoCurve(t, target, withMiddle)) {
        return false;
    }
    const double zc = GetIsoMiddleZ();
    C2DPoint q;
    {
        // The target morphs when it is evaluated, so it is built from unmorphed points.
        MorphingOffScope unmorphed;
        GetIsoPointAtZ(zc, t, q);
    }
    return target.PassThrough(zc, q, true) >= 0;
}
