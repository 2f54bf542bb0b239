#pragma once
// An angle in radians, kept normalised into (-pi, pi].

class AngleValue {
public:
    AngleValue() = default;
    explicit AngleValue(double rad) { Set(rad); }
    AngleValue(const AngleValue&) = default;
    AngleValue& operator=(const AngleValue&) = default;
    virtual ~AngleValue() = default;

    void Set(double rad);
    double Get() const { return value; }

    void Normalize();
    bool IsNormalized() const;

    AngleValue operator+=(AngleValue other);
    AngleValue operator-=(AngleValue other);
    AngleValue operator-(AngleValue other) const;

    // The shorter way round from this to other; this is unchanged.
    AngleValue Interpolate(AngleValue other, double t) const;

private:
    static double FoldHalfTurns(double x);

    double value = 0.0;
};
