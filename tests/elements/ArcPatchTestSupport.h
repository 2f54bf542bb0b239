#pragma once
// Helpers shared by the arc patch tests: a section over [0, 10] made current for the life of the
// fixture (optionally morphing), straight surface curves, curvature elements, and an independent
// circle-geometry reference for the cross arc.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "AxialTestSupport.h"
#include "CLnArc.h"
#include "CLnPoint.h"
#include "CSectionAxiBase.h"
#include "ModelContext.h"
#include "PatchTestSupport.h"
#include "SMat.h"

namespace arc_patch_test {

inline constexpr double kZ0 = 0.0;
inline constexpr double kZ1 = 10.0;

struct Vec3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

inline Vec3 ToVec(const SMat& m)
{
    Vec3 v;
    m.Get(v.x, v.y, v.z);
    return v;
}

inline Vec3 Sub(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline double Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline double Norm(const Vec3& a) { return std::sqrt(Dot(a, a)); }
inline Vec3 Cross(const Vec3& a, const Vec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline Vec3 Unit(const Vec3& a)
{
    const double n = Norm(a);
    return {a.x / n, a.y / n, a.z / n};
}

// A curve whose x and y run linearly from (x0, y0) at z0 to (x1, y1) at z1.
struct Line {
    double x0, y0, x1, y1;
};

inline std::unique_ptr<CLnPoint> MakeCurve(const Line& l)
{
    auto c = std::make_unique<CLnPoint>();
    c->SetElements(axial_test::MakeSegment(0, 0, l.x0, l.x1).release(),
                   axial_test::MakeSegment(0, 0, l.y0, l.y1).release(), true);
    return c;
}

inline double Lerp(double a, double b, double u) { return a + (b - a) * u; }

// The circle through the chord from S to E with signed curvature k (k > 0 counter-clockwise),
// the short way: centre, radius, start angle, signed sweep.
struct ReferenceArc {
    double sx, sy, ex, ey, k;

    bool Straight() const { return std::fabs(k) < 1e-10; }
    double Chord() const { return std::hypot(ex - sx, ey - sy); }
    double Radius() const { return 1.0 / std::fabs(k); }
    void Centre(double& cx, double& cy) const
    {
        const double d = Chord();
        const double ux = (ex - sx) / d;
        const double uy = (ey - sy) / d;
        const double r = Radius();
        const double h = std::sqrt(std::max(r * r - d * d / 4.0, 0.0)) * (k > 0.0 ? 1.0 : -1.0);
        cx = (sx + ex) / 2.0 - h * uy;
        cy = (sy + ey) / 2.0 + h * ux;
    }
    double Sweep() const
    {
        const double half = std::asin(std::min(1.0, Chord() * std::fabs(k) / 2.0));
        return (k > 0.0 ? 2.0 : -2.0) * half;
    }
    double Angle(double t) const
    {
        double cx, cy;
        Centre(cx, cy);
        return std::atan2(sy - cy, sx - cx) + t * Sweep();
    }
    void Point(double t, double& x, double& y) const
    {
        if (Straight()) {
            x = Lerp(sx, ex, t);
            y = Lerp(sy, ey, t);
            return;
        }
        double cx, cy;
        Centre(cx, cy);
        const double a = Angle(t);
        x = cx + Radius() * std::cos(a);
        y = cy + Radius() * std::sin(a);
    }
    void Tangent(double t, double& x, double& y) const
    {
        if (Straight()) {
            x = (ex - sx) / Chord();
            y = (ey - sy) / Chord();
            return;
        }
        const double a = Angle(t);
        const double sign = k > 0.0 ? 1.0 : -1.0;
        x = -sign * std::sin(a);
        y = sign * std::cos(a);
    }
    double Length() const { return Straight() ? Chord() : Radius() * std::fabs(Sweep()); }
};

// Scale, turn about the origin, then shift: the morphism the fixtures publish.
struct Morph {
    double scale = 1.0;
    double angle = 0.0;
    double tx = 0.0;
    double ty = 0.0;

    void Apply(double& x, double& y, bool direction) const
    {
        const double px = scale * x;
        const double py = scale * y;
        x = std::cos(angle) * px - std::sin(angle) * py + (direction ? 0.0 : tx);
        y = std::sin(angle) * px + std::cos(angle) * py + (direction ? 0.0 : ty);
    }
};

// A section over [z0, z1] published for the life of the fixture; the model context and the mesh
// step are put back afterwards.
class ArcPatchFixture : public ::testing::Test {
protected:
    ArcPatchFixture() { base.InitKnots(kZ1 - kZ0, 1); }

    void SetMorph(const Morph& m)
    {
        morph = m;
        base.SetMorphingEnabled(true);
        base.Activate();
        CBundlePolarMorphism* bm = base.GetMorphism();
        bm->GetScale().SetConstant(m.scale);
        bm->GetRotation().SetConstant(m.angle);
        bm->GetXTranslation().SetConstant(m.tx);
        bm->GetYTranslation().SetConstant(m.ty);
    }

    // A patch between the two curves whose curvature (or radius) runs linearly from c0 to c1.
    void Build(const Line& s, const Line& e, double c0, double c1, bool radius = false)
    {
        startLine = s;
        endLine = e;
        startCurve = MakeCurve(s);
        endCurve = MakeCurve(e);
        SetCurvature(axial_test::MakeSegment(0, 0, c0, c1));
        patch.SetRadiusMode(radius);
        patch.SetStartCurve(startCurve.get());
        patch.SetEndCurve(endCurve.get());
        patch.SetAxis(&base);
    }

    void SetCurvature(std::unique_ptr<CAxiLine> element)
    {
        curvature = std::move(element);
        patch.SetCurvatureElement(curvature.get());
    }

    double ZAt(double s) const { return Lerp(kZ0, kZ1, s); }

    // The unmorphed cross arc at z as the test expects it, from the lines and the element.
    ReferenceArc Expected(double z) const
    {
        const double u = (z - kZ0) / (kZ1 - kZ0);
        double k = curvature->GetValueAt(z);
        if (patch.IsRadiusMode()) k = 1.0 / k;
        return {Lerp(startLine.x0, startLine.x1, u), Lerp(startLine.y0, startLine.y1, u),
                Lerp(endLine.x0, endLine.x1, u), Lerp(endLine.y0, endLine.y1, u), k};
    }

    Vec3 Point(double s, double t)
    {
        SMat p;
        patch.GetPoint(s, t, p);
        return ToVec(p);
    }

    ModelContextScope context;
    CSectionAxiBase base;
    AxiBaseScope axisScope{&base};
    Morph morph;
    Line startLine{};
    Line endLine{};
    std::unique_ptr<CLnPoint> startCurve;
    std::unique_ptr<CLnPoint> endCurve;
    std::unique_ptr<CAxiLine> curvature;
    CLnArc patch;
};

}  // namespace arc_patch_test
