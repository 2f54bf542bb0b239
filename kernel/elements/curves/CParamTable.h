#pragma once
// A table that turns arc length along a curve into the curve's parameter: keys are arc lengths,
// values the parameters at them. Once resampled the keys are evenly spaced and only the step is
// consulted. Owned by its curve; both arrays are sized to the entries asked for.
#include <memory>

class CParamTable {
public:
    // Key i: first + i * step while uniform, else the stored key.
    double GetKey(int i) const;
    // Grows both arrays to n entries when they are smaller (contents are not kept); count := n.
    void Reserve(int n);
    // Index i of the interval [key i, key i+1] that holds s; -1 for an empty table.
    int FindInterval(double s) const;
    // The value at key s, interpolated linearly between neighbouring entries.
    double GetValueAt(double s) const;

    std::unique_ptr<double[]> keys;
    std::unique_ptr<double[]> values;
    double first = 0.0;
    double last = 0.0;
    int capacity = 0;
    int count = 0;
    double step = 0.0;
    unsigned char uniform = 0;
    unsigned char valid = 0;

private:
    int FindUniformInterval(double s) const;
    int FindStoredInterval(double s) const;
    // The last interval that has two ends; 0 for tables of fewer than two entries.
    int LastInterval() const { return count > 1 ? count - 2 : 0; }
};
