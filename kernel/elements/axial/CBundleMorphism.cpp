/*
 * Moves 2D outline coordinates by a scale, a rotation and a translation read from profiles at
 * axial position t. The base class manages the two translation profiles, and the polar class calls
 * it and repeats each management step on scale and rotation. Every polar transform passes through
 * ScaleRotateXY, with any translation added afterwards. SetAxis has to come before InitDefaults,
 * because a profile without an axis cannot build its segments.
 */
#include "CBundleMorphism.h"

#include <cmath>

#include "C2DPoint.h"
#include "NumericConstants.h"
#include "SMat.h"

IMPLEMENT_SERIAL(CBundleMorphism, CObject, VERSIONABLE_SCHEMA | 19)
IMPLEMENT_SERIAL(CBundlePolarMorphism, CBundleMorphism, VERSIONABLE_SCHEMA | 19)

CBundleMorphism::CBundleMorphism() = default;

// Loading and storing share this one order. The axis pointer and both flags are not archived here,
// so a freshly loaded morphism has no axis until SetAxis or CopyFrom supplies one.
void CBundleMorphism::Serialize(CArchive& ar)
{
    xTranslation.Serialize(ar);
    yTranslation.Serialize(ar);
}

void CBundleMorphism::TakeApart(std::vector<CObject*>& parts)
{
    xTranslation.TakeApart(parts);
    yTranslation.TakeApart(parts);
}

bool CBundleMorphism::RefersOnlyToKnotsBelow(int count)
{
    CObArray profiles;
    // The call is virtual, so a polar morphism has its scale and rotation tested too. The cast
    // below relies on GetParameters adding nothing but profiles.
    GetParameters(profiles);
    for (int i = 0; i < profiles.GetSize(); ++i) {
        const auto* p = static_cast<const CProfile*>(profiles.GetAt(i));
        if (!p->RefersOnlyToKnotsBelow(count)) return false;
    }
    return true;
}

CBundleMorphism* CBundleMorphism::Clone() const
{
    // CreateNew is virtual, so the copy has the same class as this object and CopyFrom can carry
    // over scale and rotation as well. The caller owns the result.
    CBundleMorphism* copy = CreateNew();
    copy->CopyFrom(*this);
    return copy;
}

// The two flags keep their values. A later InitDefaults on the copy still preserves the copied
// amounts, because CProfile::CopyFrom marks each profile initialised.
void CBundleMorphism::CopyFrom(const CBundleMorphism& other)
{
    axis = other.axis;
    xTranslation.CopyFrom(other.xTranslation);
    yTranslation.CopyFrom(other.yTranslation);
}

void CBundleMorphism::SetAxis(CAxiBase* a)
{
    axis = a;
    xTranslation.SetAxis(a);
    yTranslation.SetAxis(a);
}

void CBundleMorphism::SplitAt(double z, int knot, CBundleMorphism* tail)
{
    // Without a tail there is nothing to receive the split-off part, so the profiles stay whole.
    if (tail == nullptr) return;
    xTranslation.SplitAt(z, knot, &tail->xTranslation);
    yTranslation.SplitAt(z, knot, &tail->yTranslation);
}

CBundleMorphism* CBundleMorphism::CreateNew() const { return new CBundleMorphism; }

void CBundleMorphism::InsertKnot(int index, double z)
{
    xTranslation.InsertKnot(index, z);
    yTranslation.InsertKnot(index, z);
}

bool CBundleMorphism::IsModified() const
{
    // A profile edited directly does not raise the morphism's own flag, so the profiles are asked
    // as well.
    return modified != 0 || xTranslation.IsModified() || yTranslation.IsModified();
}

// With joint true the question is about the point at knot i, otherwise about the segment that
// starts there.
bool CBundleMorphism::IsKnotModified(int i, bool joint) const
{
    return xTranslation.IsKnotModified(i, joint) || yTranslation.IsKnotModified(i, joint);
}

void CBundleMorphism::Reset()
{
    xTranslation.Reset();
    yTranslation.Reset();
    modified = 0;
}

void CBundleMorphism::SetModified(bool flag)
{
    xTranslation.SetModified(flag);
    yTranslation.SetModified(flag);
    modified = flag ? 1 : 0;
}

// The array receives addresses of members, so whoever uses it must not delete its entries.
void CBundleMorphism::GetParameters(CObArray& out)
{
    out.Add(&xTranslation);
    out.Add(&yTranslation);
}

void CBundleMorphism::InitDefaults()
{
    // Runs its work once per object; later calls leave names and values alone.
    if (defaultsSet != 0) return;
    xTranslation.EnsureInitialized();
    yTranslation.EnsureInitialized();
    xTranslation.SetName("x-translation");
    yTranslation.SetName("y-translation");
    defaultsSet = 1;
}

// ---- the polar morphism ----

void CBundlePolarMorphism::Serialize(CArchive& ar)
{
    CBundleMorphism::Serialize(ar);
    scale.Serialize(ar);
    rotation.Serialize(ar);
}

void CBundlePolarMorphism::TakeApart(std::vector<CObject*>& parts)
{
    CBundleMorphism::TakeApart(parts);
    scale.TakeApart(parts);
    rotation.TakeApart(parts);
}

void CBundlePolarMorphism::CopyFrom(const CBundleMorphism& other)
{
    CBundleMorphism::CopyFrom(other);
    // A source without scale and rotation leaves these two profiles as they were.
    if (const auto* polar = dynamic_cast<const CBundlePolarMorphism*>(&other)) {
        scale.CopyFrom(polar->scale);
        rotation.CopyFrom(polar->rotation);
    }
}

void CBundlePolarMorphism::SetAxis(CAxiBase* a)
{
    CBundleMorphism::SetAxis(a);
    scale.SetAxis(a);
    rotation.SetAxis(a);
}

void CBundlePolarMorphism::SplitAt(double z, int knot, CBundleMorphism* tail)
{
    CBundleMorphism::SplitAt(z, knot, tail);
    // The cast gives null for a null tail too, so one test covers both a missing tail and one of
    // another class.
    if (auto* polar = dynamic_cast<CBundlePolarMorphism*>(tail)) {
        scale.SplitAt(z, knot, &polar->scale);
        rotation.SplitAt(z, knot, &polar->rotation);
    }
}

CBundleMorphism* CBundlePolarMorphism::CreateNew() const { return new CBundlePolarMorphism; }

void CBundlePolarMorphism::ScaleRotateXY(double t, double xy[2])
{
    const double s = scale.GetValue(t);
    const double a = rotation.GetValue(t);
    // The scaled pair is held apart because xy[0] is overwritten before xy[1] is computed. With s
    // = 2 and a = pi / 2, (1, 0) becomes (2, 0) and then (0, 2).
    const double x = s * xy[0];
    const double y = s * xy[1];
    xy[0] = std::cos(a) * x - std::sin(a) * y;
    xy[1] = std::sin(a) * x + std::cos(a) * y;
}

// Translation comes last, so it is neither scaled nor turned: a shift of (3, 0) takes that same
// result (0, 2) to (3, 2).
void CBundlePolarMorphism::TransformXY(double t, double xy[2])
{
    ScaleRotateXY(t, xy);
    xy[0] += xTranslation.GetValue(t);
    xy[1] += yTranslation.GetValue(t);
}

void CBundlePolarMorphism::Transform(double t, C2DPoint& p)
{
    double xy[2] = {p.x, p.y};
    TransformXY(t, xy);
    p.x = xy[0];
    p.y = xy[1];
}

void CBundlePolarMorphism::TransformPoint(MorphPoint& p)
{
    double xy[2] = {p.x, p.y};
    // The point's own z selects the profile values and is itself left unchanged.
    TransformXY(p.z, xy);
    p.x = xy[0];
    p.y = xy[1];
}

// The translation is added here as well; ScaleRotateVector is the form that leaves it out. The z
// component passes through both.
void CBundlePolarMorphism::TransformVector(double t, SMat& v)
{
    double x = 0.0, y = 0.0, z = 0.0;
    v.Get(x, y, z);
    double xy[2] = {x, y};
    TransformXY(t, xy);
    v.Set(xy[0], xy[1], z);
}

void CBundlePolarMorphism::ScaleRotateVector(double t, SMat& v)
{
    double x = 0.0, y = 0.0, z = 0.0;
    v.Get(x, y, z);
    double xy[2] = {x, y};
    ScaleRotateXY(t, xy);
    v.Set(xy[0], xy[1], z);
}

void CBundlePolarMorphism::InsertKnot(int index, double z)
{
    CBundleMorphism::InsertKnot(index, z);
    scale.InsertKnot(index, z);
    rotation.InsertKnot(index, z);
}

bool CBundlePolarMorphism::IsModified() const
{
    return CBundleMorphism::IsModified() || scale.IsModified() || rotation.IsModified();
}

bool CBundlePolarMorphism::IsKnotModified(int i, bool joint) const
{
    return CBundleMorphism::IsKnotModified(i, joint) || scale.IsKnotModified(i, joint) ||
           rotation.IsKnotModified(i, joint);
}

void CBundlePolarMorphism::Reset()
{
    CBundleMorphism::Reset();
    scale.Reset();
    // The neutral scale is 1, since 0 would shrink the outline to a point. Reset has cleared the
    // initialised mark, so SetConstant first sets the profile up with zeros and then writes 1.0,
    // provided there is an axis.
    scale.SetConstant(1.0);
    rotation.Reset();
}

void CBundlePolarMorphism::SetModified(bool flag)
{
    CBundleMorphism::SetModified(flag);
    scale.SetModified(flag);
    rotation.SetModified(flag);
}

// The order is scale, rotation, x, y. The limits are set again on each call, so callers receive
// the profiles with their ranges in place.
void CBundlePolarMorphism::GetParameters(CObArray& out)
{
    scale.SetLimits(kMinScale, kMaxScale);
    rotation.SetLimits(-num::kPi, num::kPi);
    out.Add(&scale);
    out.Add(&rotation);
    CBundleMorphism::GetParameters(out);
}

void CBundlePolarMorphism::InitDefaults()
{
    // This test must precede the base call, which sets the same flag.
    if (defaultsSet != 0) return;
    CBundleMorphism::InitDefaults();
    // EnsureInitialized would leave a new scale at 0, so 1.0 is written instead; a scale already
    // set up keeps its values.
    if (!scale.IsInitialized()) scale.SetConstant(1.0);
    // The mode is set first so that a chain built by EnsureInitialized gets angle points from the
    // start.
    rotation.SetMode(CProfile::kAngleMode);
    rotation.EnsureInitialized();
    scale.SetName("Scale");
    rotation.SetName("Rotation");
}
