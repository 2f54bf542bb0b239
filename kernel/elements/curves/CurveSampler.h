#pragma once
// Row samplers for the meshers: each writes n points, evenly spread over its curve, as
// (x, y, z) records. The base samples nothing; the surface-curve sampler reads a profile
// point's curve, the cross-section sampler a 2D outline element at a fixed axial position.
#include "AfxTypes.h"

struct MorphPoint;
class CLnPoint;
class CMLine;

class CurveSampler {
public:
    CurveSampler() = default;
    CurveSampler(const CurveSampler&) = delete;
    CurveSampler& operator=(const CurveSampler&) = delete;
    virtual ~CurveSampler();

    // Writes out[0 .. n-1], from the curve's start to its end (one sample: the start).
    virtual void Sample(int n, MorphPoint* out);
};

// Samples the morphed points of a surface curve at equal arc-length fractions.
class CLnPointSampler : public CurveSampler {
public:
    explicit CLnPointSampler(CLnPoint* curve = nullptr) : curve(curve) {}

    void Sample(int n, MorphPoint* out) override;

    CLnPoint* GetCurve() const { return curve; }
    void SetCurve(CLnPoint* c) { curve = c; }

private:
    CLnPoint* curve;  // not owned
};

// Samples a 2D outline element at a fixed axial position, morphed at that position.
class MorphedCurveSampler : public CurveSampler {
public:
    MorphedCurveSampler() = default;
    // Takes ownership of element.
    MorphedCurveSampler(CMLine* element, double z);
    ~MorphedCurveSampler() override;

    void Sample(int n, MorphPoint* out) override;

    CMLine* GetElement() const { return element; }
    // Deletes the element held before and owns the new one.
    void SetElement(CMLine* e);
    double GetZ() const { return z; }
    void SetZ(double value) { z = value; }
    bool IsFilled() const { return filled != 0; }
    void SetFilled(bool f) { filled = f ? 1 : 0; }

private:
    BYTE filled = 0;
    CMLine* element = nullptr;  // owned
    double z = 0.0;
};
