#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "Function1D.h"
#include "NumericConstants.h"

namespace {

class Parabola : public Function1D {
public:
    explicit Parabola(double root) : root(root) {}
    double Evaluate(double x) override { return (x - root) * (x - root); }

private:
    double root;
};

class Line : public Function1D {
public:
    explicit Line(double slope) : slope(slope) {}
    double Evaluate(double x) override { return slope * x; }

private:
    double slope;
};

class Bump : public Function1D {
public:
    double Evaluate(double x) override { return -(x - 0.5) * (x - 0.5); }
};

struct ExtremumCase {
    const char* name;
    Function1D* f;
    double a, b;
    bool minimum;
    double expected;
    double tolerance;
};

Parabola parabola(0.3);
Line rising(1.0);
Line falling(-1.0);
Line flat(0.0);
Bump bump;

// The forward difference puts the derivative's zero half a step before the true extremum.
constexpr double kHalfStep = 5e-6;
constexpr double kStep = 1e-5;

TEST(Function1D, FindExtremum)
{
    const ExtremumCase cases[] = {
        {"parabola min", &parabola, 0, 1, true, 0.3 - kHalfStep, 1e-8},
        {"parabola max", &parabola, 0, 1, false, 1 - kStep, 1e-15},
        {"parabola max nearer end", &parabola, 0, 0.5, false, 0.0, 0.0},
        {"rising max", &rising, 0, 1, false, 1 - kStep, 1e-15},
        {"rising min", &rising, 0, 1, true, 0.0, 0.0},
        {"falling max", &falling, 0, 1, false, 0.0, 0.0},
        {"falling min", &falling, 0, 1, true, 1 - kStep, 1e-15},
        {"flat min", &flat, 0, 1, true, 0.0, 0.0},
        {"flat max", &flat, 0, 1, false, 1 - kStep, 1e-15},
        {"bump max", &bump, 0, 1, false, 0.5 - kHalfStep, 1e-8},
        {"bump min", &bump, 0, 1, true, 0.0, 0.0},  // -0.25 at 0, a little more at 1 - step
        {"bump min nearer end", &bump, 0.3, 1, true, 1 - kStep, 1e-15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.f->FindExtremum(c.a, c.b, c.minimum), c.expected, c.tolerance);
    }
}

// Falling at a by less than the tolerance and rising at b: still a minimum inside.
class ShallowStart : public Function1D {
public:
    double Evaluate(double x) override { return (x - 0.5) * (x - 0.5); }
    double Derivative(double x) override { return x < 0.01 ? -5e-11 : 2 * (x - 0.5); }
};

TEST(Function1D, SlightlyFallingStartWithARisingEndIsAMinimumInside)
{
    ShallowStart f;
    EXPECT_NEAR(f.FindExtremum(0.0, 1.0, true), 0.5, 1e-8);
    EXPECT_NEAR(f.FindExtremum(0.0, 1.0, false), 0.0, 0.0);
    EXPECT_NEAR(f.FindExtremum(0.0, 1.2, false), 1.2 - kStep, 1e-15);
}

// A parabola whose derivative refuses to be sampled more often than any bisection needs.
class CountedParabola : public Function1D {
public:
    explicit CountedParabola(double root) : root(root) {}
    double Evaluate(double x) override { return (x - root) * (x - root); }
    double Derivative(double x) override
    {
        if (++samples > kMaxSamples) throw std::runtime_error("the bisection does not end");
        return 2 * (x - root);
    }

    static constexpr int kMaxSamples = 2000;
    int samples = 0;

private:
    double root;
};

// Around 1e12 neighbouring doubles are 1.2e-4 apart, far more than the tolerance: the search
// ends when the interval cannot shrink any further, next to the minimum.
TEST(Function1D, BisectionFarFromZeroEndsWhenNoDoubleIsLeftBetweenTheEnds)
{
    for (double root : {1e12, -1e12, 1e300}) {
        SCOPED_TRACE(root);
        CountedParabola f(root);
        const double width = std::fabs(root) * 1e-9;
        double found = 0.0;
        ASSERT_NO_THROW(found = f.FindExtremum(root - width, root + width, true));
        EXPECT_NEAR(found, root, 4 * std::nextafter(std::fabs(root), HUGE_VAL) - 4 * std::fabs(root));
        EXPECT_LT(f.samples, 200);
    }
}

double Cube(double x)
{
    return x * x * x;
}

TEST(Function1D, DefaultsAndCallback)
{
    Function1D f;
    EXPECT_EQ(f.tolerance, 1e-8);
    EXPECT_EQ(f.step, 1e-5);
    EXPECT_EQ(f.Evaluate(1.0), -num::kUnbounded);
    EXPECT_EQ(f.DefaultValue(3.0), 0.0);
    EXPECT_EQ(f.EvaluateCallback(2.0), 0.0);  // no callback set: the default value, no call
    f.SetCallback(&Cube);
    EXPECT_EQ(f.EvaluateCallback(2.0), 8.0);
    EXPECT_NEAR(Parabola(0.0).Derivative(1.0), 2.0 + kStep, 1e-9);
}

}  // namespace
