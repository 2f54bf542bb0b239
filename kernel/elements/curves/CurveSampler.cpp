/*
 * Fills a caller's array with points at fractions i / (n - 1) of a curve, so n = 5 reads 0, 0.25,
 * 0.5, 0.75 and 1. Both concrete samplers apply the active morphism, and both leave the array
 * untouched when they have no curve or no array.
 */
#include "CurveSampler.h"

#include "CBundleMorphism.h"
#include "CLnPoint.h"
#include "CMLine.h"
#include "SMat.h"

namespace {
// Fraction i of n evenly spread samples; a single sample sits at the start.
double SampleFraction(int i, int n) { return n > 1 ? static_cast<double>(i) / (n - 1) : 0.0; }
}  // namespace

CurveSampler::~CurveSampler() = default;

void CurveSampler::Sample(int, MorphPoint*) {}

void CLnPointSampler::Sample(int n, MorphPoint* out)
{
    if (curve == nullptr || out == nullptr) {
        return;
    }
    SMat p;
    for (int i = 0; i < n; ++i) {
        curve->GetMorphedPoint(SampleFraction(i, n), p);
        p.Get(out[i].x, out[i].y, out[i].z);
    }
}

MorphedCurveSampler::MorphedCurveSampler(CMLine* element, double z) : element(element), z(z) {}

MorphedCurveSampler::~MorphedCurveSampler() { delete element; }

void MorphedCurveSampler::SetElement(CMLine* e)
{
    if (e != element) {
        delete element;
        element = e;
    }
}

void MorphedCurveSampler::Sample(int n, MorphPoint* out)
{
    if (element == nullptr || out == nullptr) {
        return;
    }
    CBundleMorphism* morphism = CLnPoint::ActiveMorphism();
    for (int i = 0; i < n; ++i) {
        double xy[2];
        element->GetPoint(SampleFraction(i, n), xy);
        // The record needs its z before the morphism runs, because TransformPoint works on it in
        // place. Without an active morphism this plain point is the result.
        out[i] = MorphPoint{xy[0], xy[1], z};
        if (morphism != nullptr) {
            morphism->TransformPoint(out[i]);
        }
    }
}
