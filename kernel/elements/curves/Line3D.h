#pragma once
// A 3D curve whose arc-length table is rebuilt from the curve itself: keys are the summed chords
// between the points at the table's parameters. Never stored.
#include "LineBase.h"

class DoubleArray;

class Line3D : public LineBase {
    DECLARE_DYNAMIC(Line3D)

public:
    Line3D() = default;

    // Recomputes the keys for the table's parameters; false without a table.
    bool Update() override;
    // A table through the given parameters, resampled to evenly spaced arc lengths when it has
    // at least three entries: afterwards value i is the parameter at arc length i * step.
    void BuildParamTable(const DoubleArray& params);

private:
    void ComputeKeys();
    void ResampleUniform();
};
