// The surface curve's elements, state and evaluation.
#include "CLnPoint.h"

#include <algorithm>
#include <cmath>

#include "AxiPoint3D.h"
#include "Box2D.h"
#include "C2DPoint.h"
#include "CAxiLine.h"
#include "CBundleMorphism.h"
#include "CSectionAxiBase.h"
#include "Interval.h"
#include "ModelContext.h"
#include "NumericConstants.h"
#include "SMat.h"

// Evaluates a space curve from two functions of z, xElem and yElem, whose values are x and y or,
// for a polar curve, radius and angle. SetElements installs the pair and settles who deletes it;
// the interval and the knot index come from xElem alone. GetXYAtParam, Evaluate and
// GetMorphedPoint build on EvaluateAtParam, which converts polar pairs and can then apply the
// bundle morphism. Without elements, evaluation gives zeros for x and y.
IMPLEMENT_DYNAMIC(CLnPoint, Line3D)

namespace {
// The polar curve's box is taken through these fractions of its interval.
constexpr double kBoxFractions[] = {0.25, 0.5, 0.75};

void PolarToCartesian(double xy[2])
{
    // Both inputs are copied first because xy[0] is overwritten before the sine needs the radius.
    // The angle is in radians: radius 2 at pi/2 becomes (0, 2), up to rounding.
    const double r = xy[0];
    const double a = xy[1];
    xy[0] = r * std::cos(a);
    xy[1] = r * std::sin(a);
}
}  // namespace

CLnPoint::~CLnPoint() { DeleteOwnedElements(); }

void CLnPoint::DeleteOwnedElements()
{
    if (OwnsElements()) {
        delete xElem;
        // One element may fill both slots and must be deleted only once.
        if (yElem != xElem) {
            delete yElem;
        }
    }
    xElem = nullptr;
    yElem = nullptr;
}

void CLnPoint::SetElements(CAxiLine* x, CAxiLine* y, bool owns)
{
    // Owned elements that stay are not deleted; owned ones that are replaced are.
    if (OwnsElements()) {
        if (xElem != x && xElem != y) {
            delete xElem;
        }
        // The last test prevents a second delete when both slots held the same element, which the
        // x branch has just removed.
        if (yElem != y && yElem != x && yElem != xElem) {
            delete yElem;
        }
    }
    xElem = x;
    yElem = y;
    ownsElements = owns ? 1 : 0;
    // The parameter table belongs to the former elements, so it is reset along with raising the
    // rebuild flag.
    rebuild = 1;
    ResetParamTable();
}

void CLnPoint::SetKnots(AxiPoint3D* begin, AxiPoint3D* end)
{
    // The knots are only referred to; DeleteOwnedElements leaves them alone.
    beginKnot = begin;
    endKnot = end;
}

// ---- element vocabulary ----

void CLnPoint::AcceptChanges()
{
    if (xElem != nullptr) {
        xElem->AcceptChanges();
    }
    if (yElem != nullptr) {
        yElem->AcceptChanges();
    }
}

void CLnPoint::Revert()
{
    if (xElem != nullptr) {
        xElem->Revert();
    }
    if (yElem != nullptr) {
        yElem->Revert();
    }
}

bool CLnPoint::IsModified() const
{
    return CElem::IsModified() || (xElem != nullptr && xElem->IsModified()) ||
           (yElem != nullptr && yElem->IsModified());
}

// The elements are not called from here, so after SetModified(false) IsModified is still true
// while either of them is modified.
void CLnPoint::SetModified(bool modified) { StoreModified(modified); }

double CLnPoint::GetLength()
{
    if (IsPolar()) {
        return GetArcLengthTo(GetEndZ());
    }
    SetParamRange(GetStartZ(), GetEndZ());
    return LineBase::GetLength();
}

void CLnPoint::GetPoint(double z, SMat& out) { Evaluate(z, out, true); }

// ---- interval ----

double CLnPoint::GetStartZ() const { return xElem != nullptr ? xElem->GetStartZ() : 0.0; }

double CLnPoint::GetEndZ() const { return xElem != nullptr ? xElem->GetEndZ() : 0.0; }

int CLnPoint::GetKnotIndex() const { return xElem != nullptr ? xElem->GetKnotIndex() : -1; }

double CLnPoint::ClampZ(double z) const { return xElem != nullptr ? xElem->ClampZ(z) : z; }

double CLnPoint::GetZAtFraction(double u)
{
    const double z0 = GetStartZ();
    const double z1 = GetEndZ();
    if (table && table->valid) {
        // With a valid table, u is a fraction of the curve's length rather than of its z interval.
        // A mapped z outside the interval by more than the tolerance is dropped in favour of the
        // linear rule.
        const double z = MapParam(u * GetTotalLength());
        if (z >= z0 - num::kTolerance && z <= z1 + num::kTolerance) {
            return z;
        }
    }
    // Linear in z: for an interval from 10 to 30, u = 0.25 gives 15.
    return z0 + (z1 - z0) * u;
}

// ---- evaluation ----

CBundleMorphism* CLnPoint::ActiveMorphism()
{
    const CSectionAxiBase* base = g_modelContext.sectionAxiBase;
    if (base == nullptr || !base->IsMorphingEnabled()) {
        return nullptr;
    }
    return base->GetMorphism();
}

void CLnPoint::EvaluateAtParam(double z, double xy[2], bool morph, bool keepPolar) const
{
    xy[0] = xElem != nullptr ? xElem->GetValueAt(z) : 0.0;
    xy[1] = yElem != nullptr ? yElem->GetValueAt(z) : 0.0;
    // Conversion comes before the morph, so the morphism receives Cartesian values unless
    // keepPolar is set.
    if (!keepPolar && IsPolar()) {
        PolarToCartesian(xy);
    }
    if (morph) {
        if (CBundleMorphism* m = ActiveMorphism()) {
            m->TransformXY(z, xy);
        }
    }
}

double CLnPoint::EvaluateAtFraction(double u, double xy[2], bool morph)
{
    const double z = GetZAtFraction(u);
    EvaluateAtParam(z, xy, morph);
    return z;
}

void CLnPoint::GetMorphedPoint(double u, SMat& out)
{
    double xy[2];
    // The morph is left off here because the whole vector is transformed below; passing true would
    // apply it twice.
    const double z = EvaluateAtFraction(u, xy, false);
    out.Set(xy[0], xy[1], z);
    if (CBundleMorphism* m = ActiveMorphism()) {
        m->TransformVector(z, out);
    }
}

void CLnPoint::Evaluate(double z, SMat& out, bool morph) const
{
    double xy[2];
    EvaluateAtParam(z, xy, morph);
    out(1) = xy[0];
    out(2) = xy[1];
    // A two-component result gets x and y only, since writing a third would be out of its range.
    if (out.GetSize() >= 3) {
        out(3) = z;
    }
}

void CLnPoint::GetXYAtParam(double z, C2DPoint& out) const
{
    double xy[2];
    EvaluateAtParam(z, xy, false);
    out.x = xy[0];
    out.y = xy[1];
}

void CLnPoint::GetDerivativeAt(double z, C2DPoint& d) const
{
    if (!HasElements()) {
        d.x = 0.0;
        d.y = 0.0;
        return;
    }
    const double dx = xElem->GetSlopeAt(z);
    const double dy = yElem->GetSlopeAt(z);
    if (!IsPolar()) {
        d.x = dx;
        d.y = dy;
        return;
    }
    const double r = xElem->GetValueAt(z);
    const double a = yElem->GetValueAt(z);
    // Product rule on r cos a and r sin a. With r = 2, a = 0, dx = 0 and dy = 3 the derivative is
    // (0, 6).
    d.x = dx * std::cos(a) - r * dy * std::sin(a);
    d.y = dx * std::sin(a) + r * dy * std::cos(a);
}

bool CLnPoint::IsSlopeAbove(bool atStart, double tol) const
{
    C2DPoint d;
    GetDerivativeAt(atStart ? GetStartZ() : GetEndZ(), d);
    return std::fabs(d.x) > tol || std::fabs(d.y) > tol;
}

void CLnPoint::GetEndXY(bool atStart, C2DPoint& out) const
{
    double xy[2] = {0.0, 0.0};
    if (HasElements()) {
        // Read straight from the elements' end values, without going through z and without any
        // morph.
        xy[0] = atStart ? xElem->GetStartValue() : xElem->GetEndValue();
        xy[1] = atStart ? yElem->GetStartValue() : yElem->GetEndValue();
        if (IsPolar()) {
            PolarToCartesian(xy);
        }
    }
    out.x = xy[0];
    out.y = xy[1];
}

void CLnPoint::GetStartXY(C2DPoint& out) const { GetEndXY(true, out); }

void CLnPoint::GetEndXY(C2DPoint& out) const { GetEndXY(false, out); }

void CLnPoint::GetBoundingBox(Box2D& box)
{
    box.Reset();
    if (!HasElements()) {
        return;
    }
    // Cartesian x and y vary independently, so each element's range gives one side of the box.
    // Ranges of radius and angle do not, so a polar curve is sampled as points instead.
    if (!IsPolar()) {
        Interval range;
        xElem->GetValueRange(range);
        box.u.Set(range.min, range.max);
        yElem->GetValueRange(range);
        box.v.Set(range.min, range.max);
        return;
    }
    SMat p;
    for (const double u : kBoxFractions) {
        GetMorphedPoint(u, p);
        box.Include(p(1), p(2));
    }
}

// ---- state ----

bool CLnPoint::IsEndModified(bool atStart) const
{
    for (const CAxiLine* e : {xElem, yElem}) {
        const CAxiPointBase* p = e == nullptr ? nullptr : (atStart ? e->GetStart() : e->GetEnd());
        if (p != nullptr && p->IsModified()) {
            return true;
        }
    }
    return false;
}

void CLnPoint::SetEndModified(bool atStart, bool flag)
{
    for (CAxiLine* e : {xElem, yElem}) {
        CAxiPointBase* p = e == nullptr ? nullptr : (atStart ? e->GetStart() : e->GetEnd());
        if (p != nullptr) {
            p->SetModified(flag);
        }
    }
}

bool CLnPoint::SetJointFlag(char flag)
{
    if (flag != jointFlag) {
        jointFlag = flag;
        StoreModified(true);
    }
    // Reports the curve's own flag, leaving out the elements'; it can be true from an earlier
    // change even when the joint flag stayed the same.
    return CElem::IsModified();
}

int CLnPoint::GetKind() const
{
    // The start point of the y element decides the kind; without that element or point the curve
    // counts as Cartesian.
    const CAxiPointBase* p = yElem != nullptr ? yElem->GetStart() : nullptr;
    return p != nullptr && p->IsPeriodic() ? kPolar : kCartesian;
}

bool CLnPoint::IsValid()
{
    if (!HasElements() || !xElem->IsGeometryValid() || !yElem->IsGeometryValid()) {
        return false;
    }
    if (!IsPolar()) {
        return true;
    }
    const double lowest = std::min(xElem->GetStartValue(), xElem->GetEndValue());
    const auto inHalfTurn = [](double a) {
        // The window is shifted up by the tolerance at both ends: exactly pi passes and exactly
        // -pi fails, so the half-turn direction has one accepted value.
        return a >= -num::kPi + num::kTolerance && a <= num::kPi + num::kTolerance;
    };
    return lowest >= -num::kTolerance && inHalfTurn(yElem->GetStartValue()) && inHalfTurn(yElem->GetEndValue());
}

int CLnPoint::PassThrough(double z, const C2DPoint& p, bool saveState)
{
    if (!HasElements()) {
        return -1;
    }
    // The point is in the elements' own values: for a polar curve it holds radius and angle,
    // unlike the Cartesian pair GetXYAtParam returns. Y is tried only once x is accepted, so a
    // refusal of x leaves yElem untouched.
    const int rx = xElem->SetValueAt(z, p.x, saveState);
    if (rx < 0) {
        return -1;
    }
    const int ry = yElem->SetValueAt(z, p.y, saveState);
    return rx > 0 || ry > 0 ? 1 : 0;
}
