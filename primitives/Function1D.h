#pragma once
// A real function of one variable with a forward-difference derivative and an extremum search
// by bisection on the derivative. Subclasses override Evaluate.

class Function1D {
public:
    using Callback = double (*)(double);

    Function1D() = default;
    Function1D(const Function1D&) = default;
    Function1D& operator=(const Function1D&) = default;

    // The base has no value: it returns -1.7e308.
    virtual double Evaluate(double x);
    virtual double EvaluateCallback(double x);
    virtual double DefaultValue(double x);
    virtual ~Function1D() = default;
    virtual double Derivative(double x);

    // Never samples beyond b: the upper end is pulled in by one difference step.
    double FindExtremum(double a, double b, bool minimum);

    void SetCallback(Callback f) { callback = f; }

    double tolerance = kDefaultTolerance;
    double step = kDefaultStep;
    Callback callback = nullptr;

private:
    static constexpr double kDefaultTolerance = 1e-8;
    static constexpr double kDefaultStep = 1e-5;

    double Bisect(double a, double b, bool minimum);
};
