#include "Function1D.h"

#include "NumericConstants.h"

double Function1D::Evaluate(double x)
{
    return -num::kUnbounded;
}

double Function1D::EvaluateCallback(double x)
{
    // Without a callback the function is the default one rather than a jump through null.
    return callback != nullptr ? callback(x) : DefaultValue(x);
}

double Function1D::DefaultValue(double x)
{
    return 0.0;
}

double Function1D::Derivative(double x)
{
    return (Evaluate(x + step) - Evaluate(x)) / step;
}

// A derivative within the tolerance of 0 counts as non-decreasing, so a flat function is
// monotone and its ends decide.
double Function1D::FindExtremum(double a, double b, bool minimum)
{
    b -= step;
    const double da = Derivative(a);
    const double db = Derivative(b);
    const bool rising = da > -num::kTolerance;
    if ((da >= 0.0 && db >= 0.0) || (da <= 0.0 && db <= 0.0)) {
        return rising == minimum ? a : b;
    }
    if (rising && db < 0.0) {
        if (!minimum) {
            return Bisect(a, b, minimum);
        }
        return Evaluate(b) <= Evaluate(a) ? b : a;
    }
    // Falling at a (also by less than the tolerance) and rising at b: a minimum inside.
    if (minimum) {
        return Bisect(a, b, minimum);
    }
    return Evaluate(b) <= Evaluate(a) ? a : b;
}

// Far from 0 the doubles lie further apart than the tolerance: there the interval stops
// shrinking once no double is left between its ends, which then are as close as they get.
double Function1D::Bisect(double a, double b, bool minimum)
{
    while (b - a > tolerance) {
        const double m = (a + b) / 2.0;
        if (!(m > a && m < b)) break;
        const bool risingAtM = Derivative(m) >= -num::kTolerance;
        if (risingAtM == minimum) {
            b = m;
        } else {
            a = m;
        }
    }
    return (a + b) / 2.0;
}
