/*
 * Provides the vector arithmetic, angles and polar conversions on x and y, and the element duties
 * of change marking, saved states and storage. The same two numbers hold either x and y or radius
 * and angle; the conversions rewrite them in place without touching the cartesian byte, so the
 * caller must keep track of the form. SetXY, Set and MoveTo mark the element modified on a change,
 * whereas assignment and the arithmetic operators do not. The state stack copies by assignment and
 * compares with IsEqual.
 */
#include "C2DPoint.h"

#include <algorithm>
#include <cmath>

#include "AngleIntervalSet.h"
#include "CArchive.h"
#include "CGeometryException.h"
#include "Mat.h"
#include "MathArchive.h"
#include "NumericConstants.h"

IMPLEMENT_SERIAL(C2DPoint, CElem, VERSIONABLE_SCHEMA | 19)

namespace {

// Beyond this a coordinate is treated as already infinite: squaring it would overflow.
constexpr double kLengthGuard = 1.6e308;

constexpr char kClassName[] = "C2DPoint";

double SignWithin(double v)
{
    if (v > num::kTolerance) {
        return 1.0;
    }
    return v < -num::kTolerance ? -1.0 : 0.0;
}

// Rounding can push a cosine built from lengths just beyond [-1, 1], where acos has no value.
double ClampedAcos(double c)
{
    return std::acos(std::clamp(c, -1.0, 1.0));
}

}  // namespace

C2DPoint::C2DPoint() : stateStack(*this) {}

C2DPoint::C2DPoint(double px, double py) : x(px), y(py), stateStack(*this) {}

C2DPoint::C2DPoint(const C2DPoint& p) : CElem(), x(p.x), y(p.y), flag(p.flag), stateStack(*this) {}

C2DPoint::~C2DPoint() = default;

C2DPoint& C2DPoint::operator=(const C2DPoint& p)
{
    x = p.x;
    y = p.y;
    flag = p.flag;
    cartesian = p.cartesian;
    return *this;
}

C2DPoint C2DPoint::operator+(const C2DPoint& p) const { return C2DPoint(x + p.x, y + p.y); }

C2DPoint C2DPoint::operator-(const C2DPoint& p) const { return C2DPoint(x - p.x, y - p.y); }

C2DPoint& C2DPoint::operator+=(const C2DPoint& p)
{
    x += p.x;
    y += p.y;
    return *this;
}

C2DPoint& C2DPoint::operator-=(const C2DPoint& p)
{
    x -= p.x;
    y -= p.y;
    return *this;
}

C2DPoint& C2DPoint::operator*=(double s)
{
    x *= s;
    y *= s;
    return *this;
}

C2DPoint operator*(double s, const C2DPoint& p) { return C2DPoint(s * p.x, s * p.y); }

// Each coordinate is compared on its own, and the forms must agree: polar (1, 0) and cartesian (1,
// 0) are different points here.
bool C2DPoint::IsEqual(const C2DPoint& p) const
{
    return std::fabs(x - p.x) <= num::kTolerance && std::fabs(y - p.y) <= num::kTolerance &&
           cartesian == p.cartesian;
}

// Compares both coordinates with the one value and is true as soon as either differs, so (0, 1) !=
// 0 holds.
bool C2DPoint::operator!=(double v) const
{
    return std::fabs(x - v) > num::kTolerance || std::fabs(y - v) > num::kTolerance;
}

double C2DPoint::Dist(const C2DPoint& p) const { return std::sqrt(Dist2(p)); }

double C2DPoint::Dist2(const C2DPoint& p) const
{
    const double dx = x - p.x;
    const double dy = y - p.y;
    return dx * dx + dy * dy;
}

double C2DPoint::Length() const
{
    if (std::fabs(x) > kLengthGuard || std::fabs(y) > kLengthGuard) {
        return num::kUnbounded;
    }
    return std::sqrt(Length2());
}

double C2DPoint::CrossSign(const C2DPoint& v) const
{
    const double c = Cross(v);
    if (std::fabs(c) < num::kTolerance) {
        return 0.0;
    }
    return c < 0.0 ? -1.0 : 1.0;
}

// Positive when a turns counterclockwise to b as seen from this point: 1 for a = (1, 0), b = (0,
// 1) about the origin. The tolerance applies to the cross product, not to the angle, so short arms
// read as no turn sooner than long ones.
double C2DPoint::TurnSign(const C2DPoint& a, const C2DPoint& b) const
{
    return SignWithin((a - *this).Cross(b - *this));
}

void C2DPoint::SetNormalOf(const C2DPoint& v, bool left)
{
    // Both components are read first, so v may be this very vector. The left normal of (1, 0) is
    // (0, 1).
    const double vx = v.x;
    const double vy = v.y;
    x = left ? -vy : vy;
    y = left ? vx : -vx;
}

bool C2DPoint::Normalize()
{
    const double len = Length();
    // A vector too short to have a direction is left unchanged and reported with false.
    if (len < num::kTolerance) {
        return false;
    }
    x /= len;
    y /= len;
    return true;
}

void C2DPoint::PolarToCartesian()
{
    // The radius is saved because x is overwritten while the second line still needs it; y must
    // keep the angle until last.
    const double r = x;
    x = r * std::cos(y);
    y = r * std::sin(y);
}

bool C2DPoint::CartesianToPolar()
{
    const double len = Length();
    if (len < num::kTolerance) {
        return false;
    }
    // The angle is taken before x is replaced by the length. For example, (0, 2) becomes radius 2
    // and angle pi/2.
    y = std::atan2(y, x);
    x = len;
    return true;
}

bool C2DPoint::Rotate(double angle)
{
    // A zero vector has no angle, but its radius of 0 brings it back to zero after the turn; the
    // result is then false.
    const bool ok = CartesianToPolar();
    y += angle;
    PolarToCartesian();
    return ok;
}

double C2DPoint::GetPolarAngle() const
{
    // kUnbounded stands for "no direction", so callers must test for it before using the angle.
    return Length() < num::kTolerance ? num::kUnbounded : std::atan2(y, x);
}

double C2DPoint::Angle(const C2DPoint& v) const
{
    const double lenThis = Length();
    const double lenV = v.Length();
    if (lenThis == 0.0 || lenV == 0.0) {
        throw CGeometryException("One of vectors has zero length", kClassName, "Angle");
    }
    const double c = Dot(v) / lenV / lenThis;
    // Cosines near 1 and -1 snap to exactly 0 and pi. This also catches values that rounding has
    // pushed past the range acos accepts.
    if (c > 1.0 - num::kTolerance) {
        return 0.0;
    }
    if (c < -(1.0 - num::kTolerance)) {
        return num::kPi;
    }
    return std::acos(c);
}

double C2DPoint::Angle(const C2DPoint& a, const C2DPoint& b) const
{
    const C2DPoint u = a - *this;
    const C2DPoint w = b - *this;
    // The limit is on squared lengths, so an arm is refused once it is shorter than the square
    // root of the tolerance.
    if (u.Length2() < num::kTolerance || w.Length2() < num::kTolerance) {
        throw CGeometryException("zero vector in Angle()", kClassName, "Angle");
    }
    return ClampedAcos(u.Dot(w) / u.Length() / w.Length());
}

double C2DPoint::GetAngleOriented(const C2DPoint& v) const
{
    const double lenThis = Length();
    const double lenV = v.Length();
    if (lenThis < num::kTolerance || lenV < num::kTolerance) {
        throw CGeometryException("zero vector for Angle()", kClassName, "GetAngleOriented");
    }
    // The sine gives only an angle from 0 to pi/2; a negative dot product reflects it past the
    // right angle and a negative cross product makes it clockwise. From (1, 0) to (-1, -1): pi/4,
    // then 3pi/4, then -3pi/4. Opposite vectors have no cross product and give +pi.
    const double cross = Cross(v);
    const double s = std::fabs(cross) / (lenThis * lenV);
    double angle = s > 1.0 - num::kTolerance ? num::kPi / 2 : std::asin(s);
    if (Dot(v) < -num::kTolerance) {
        angle = num::kPi - angle;
    }
    if (cross <= -num::kTolerance) {
        angle = -angle;
    }
    return angle;
}

void C2DPoint::GetAngularRanges(AngleIntervalSet& set) const
{
    if (IsCartesian()) {
        set.SetFull();
    } else {
        set.SetFullCircle();
    }
}

void C2DPoint::FromVector(const Mat& v)
{
    x = v(1);
    y = v(2);
}

void C2DPoint::ToVector(Mat& v) const
{
    v(1) = x;
    v(2) = y;
}

bool C2DPoint::SetXY(double nx, double ny)
{
    // The comparison is exact, so even a change below the tolerance is stored and marks the
    // element modified.
    if (nx == x && ny == y) {
        return false;
    }
    SetModified(true);
    x = nx;
    y = ny;
    return true;
}

bool C2DPoint::Set(double a, double b, bool isCartesian)
{
    // The input is converted to the form this point already has, which does not change. Setting
    // cartesian (0, 2) on a polar point stores 2 and pi/2.
    C2DPoint p(a, b);
    if (isCartesian && !IsCartesian()) {
        p.CartesianToPolar();
    } else if (!isCartesian && IsCartesian()) {
        p.PolarToCartesian();
    }
    return SetXY(p.x, p.y);
}

bool C2DPoint::MoveTo(const C2DPoint& p, bool saveState)
{
    // A shift within the tolerance leaves the coordinates as they are and returns false, though
    // the flag is still taken over. The state is pushed before the overwrite, so that it holds the
    // old position.
    const bool moved = *this != p;
    if (moved) {
        if (saveState) {
            PushState();
        }
        x = p.x;
        y = p.y;
        SetModified(true);
    }
    flag = p.flag;
    cartesian = p.cartesian;
    return moved;
}

void C2DPoint::Serialize(CArchive& ar)
{
    CElem::Serialize(ar);
    if (ar.IsStoring()) {
        // The loading branch must read x, y and flag in this order. The cartesian byte is not
        // written, so loading sets it.
        ar << x << y << flag;
    } else {
        ReadFinite(ar, x, y);
        ar >> flag;
        cartesian = 1;
    }
}

bool C2DPoint::RestoreIfChanged() { return stateStack.RestoreIfChanged(); }

CString C2DPoint::GetTypeName() const { return "2D Point"; }

int C2DPoint::GetStateCount() const { return stateStack.GetCount(); }

void C2DPoint::PushState()
{
    // A negative capacity means the stack must be set up before the push; the call is virtual, so
    // a derived class can choose how.
    if (stateStack.GetCapacity() < 0) {
        InitStateStack(-1);
    }
    stateStack.Push();
}

void C2DPoint::PopState() { stateStack.Pop(); }

bool C2DPoint::DropState() { return stateStack.Drop(); }

void C2DPoint::ClearStates() { stateStack.Clear(); }

int C2DPoint::GetElemType() const { return 2; }

int C2DPoint::GetStateCapacity() const { return stateStack.GetCapacity(); }

void C2DPoint::InitStateStack(int capacity) { stateStack.Init(capacity); }

void C2DPoint::SetDefaultStackSize(WORD n) { stateStack.SetDefaultCapacity(n); }
