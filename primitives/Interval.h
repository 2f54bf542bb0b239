#pragma once
// A closed range of doubles, compared with the tolerance num::kTolerance. An inverted interval
// stands for its complement: everything outside [min, max], the ends included.

// The states of an arc of angles (AngleInterval in angular mode, AngleArc).
namespace arc {
inline constexpr int kFull = 0;
inline constexpr int kEmpty = 1;
inline constexpr int kPartial = 2;
}  // namespace arc

class Interval {
public:
    Interval();
    Interval(double lo, double hi);
    Interval(const Interval&) = default;
    Interval& operator=(const Interval&) = default;
    virtual ~Interval() = default;

    // 0 Interval, 1 AngleInterval, 2 AngleArc.
    virtual int GetKind() const { return 0; }
    virtual void Set(double lo, double hi);
    void Get(double& lo, double& hi) const;
    void SetSorted(double a, double b);
    // Copies the range and the inverted flag; true when an end moved by more than the tolerance.
    bool Assign(const Interval& o);

    void Reset();
    void SetEmpty();
    bool IsEmpty() const { return min > max; }
    void SetWhole(bool whole);
    void SetFullCircle();
    bool IsUnbounded(bool lower) const;
    bool IsWhole() const;
    bool IsInverted() const { return inverted; }
    void SetInverted(bool inv);

    bool Contains(double x) const;
    bool ContainsInterval(const Interval& o) const;
    bool IsEndPoint(double x) const;
    double GetNearest(double x) const;
    double GetLength() const { return max - min; }
    double GetNonNegativeLength() const;

    // An empty operand changes nothing; an empty this takes the operand.
    void Unite(const Interval& o);
    bool Extend(const Interval& o);
    bool Intersect(const Interval& o);
    bool MakeSymmetric();
    void DegreesToRadians();
    // Sample i of 0 ... n, cosine-spaced from min to max and crowding at min or at max. With
    // n = 0 (or below) it is min.
    double GetCosineSample(int i, int n, bool crowdAtMin) const;

    static bool IsInRange(double x, double a, double b);
    static bool IsBetween(double x, double a, double b);
    // Note the argument order: the value comes last (the free Clamp takes it first).
    static double Clamp(double a, double b, double x);

    double min;
    double max;
    bool inverted = false;
};
