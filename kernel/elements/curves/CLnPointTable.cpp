// The surface curve's arc-length table, its exact polar arc length and its drawing.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "AngleFunctions.h"
#include "CAxiLine.h"
#include "CLnPoint.h"
#include "DoubleArray.h"
#include "ModelContext.h"
#include "NumericConstants.h"
#include "RenderDC.h"
#include "SMat.h"

namespace {
// The table samples a little closer than the mesh step: 1 / 1.42 of it.
constexpr double kSamplingFactor = 0.7042253521126761;
// A table is rebuilt when its entries moved by more than this share of the mesh step.
constexpr double kRebuildThreshold = 0.2;

// One sorted list; a position closer than the tolerance to the one kept before it is dropped.
void SortDroppingCloseNeighbours(std::vector<double>& positions)
{
    std::sort(positions.begin(), positions.end());
    size_t last = 0;
    for (size_t i = 1; i < positions.size(); ++i) {
        if (positions[i] - positions[last] >= num::kTolerance) {
            positions[++last] = positions[i];
        }
    }
    positions.resize(std::min(last + 1, positions.size()));
}

// (q sqrt(p^2 + q^2) + p^2 ln(q + sqrt(p^2 + q^2))) / 2: the primitive of sqrt(p^2 + q^2) in q.
double SpiralPrimitive(double p, double q)
{
    const double root = std::sqrt(p * p + q * q);
    const double arg = q + root;
    if (arg < 0.0) {
        return -num::kUnbounded;
    }
    return (q * root + p * p * std::log(arg)) / 2;
}
}  // namespace

bool CLnPoint::ResetParamTable()
{
    tableBuilt = 0;
    LineBase::ResetParamTable();
    return false;
}

bool CLnPoint::CollectSamples(double step, DoubleArray& samples) const
{
    if (!HasElements()) {
        return false;
    }
    std::vector<double> merged;
    for (const CAxiLine* e : {xElem, yElem}) {
        DoubleArray positions;
        if (e->Tessellate(step, positions)) {
            merged.insert(merged.end(), positions.GetData(), positions.GetData() + positions.GetSize());
        }
    }
    if (merged.empty()) {
        return false;
    }
    SortDroppingCloseNeighbours(merged);
    samples.SetSize(static_cast<int>(merged.size()));
    std::copy(merged.begin(), merged.end(), samples.GetData());
    return true;
}

// Compares parameter with parameter (the table's z values with the new z samples), each
// difference weighted by the mean inverse spacing around it.
double CLnPoint::GetChangeMeasure(const DoubleArray& samples) const
{
    const int n = samples.GetSize();
    if (table->count != n) {
        return num::kUnbounded;
    }
    if (n < 2) {
        return 0.0;
    }
    double sum = 0.0;
    for (int i = 1; i < n; ++i) {
        const double dv = table->values[i] - table->values[i - 1];
        const double dz = samples[i] - samples[i - 1];
        if (dv <= num::kTolerance || dz <= num::kTolerance) {
            return num::kUnbounded;
        }
        sum += std::fabs(table->values[i] - samples[i]) * (1 / dz + 1 / dv) / 2;
    }
    return sum;
}

bool CLnPoint::UpdateParamTable()
{
    if (tableBuilt) {
        return false;
    }
    SetParamRange(GetStartZ(), GetEndZ());
    const double meshStep = g_modelContext.meshStep;
    // Without a mesh step there is nothing to sample at: the curve stays linear in z.
    if (!IsUsableStep(meshStep)) {
        return false;
    }
    DoubleArray samples;
    if (!CollectSamples(meshStep * kSamplingFactor, samples)) {
        return false;
    }
    const bool hasTable = table != nullptr && table->count > 0;
    if (!hasTable || rebuild || GetChangeMeasure(samples) / meshStep > kRebuildThreshold) {
        BuildParamTable(samples);
        rebuild = 0;
    } else {
        // The sampling moved too little to matter: the kept table describes the curve again.
        table->valid = 1;
    }
    tableBuilt = 1;
    return true;
}

double CLnPoint::GetArcLengthTo(double z) const
{
    const double z0 = GetStartZ();
    const double d = z - z0;
    if (!HasElements() || !(d >= num::kTolerance)) {
        return 0.0;
    }
    if (IsPolar()) {
        return GetPolarArcLengthTo(z);
    }
    double p0[2];
    double p1[2];
    EvaluateAtParam(z0, p0, false);
    EvaluateAtParam(z, p1, false);
    return std::hypot(p1[0] - p0[0], p1[1] - p0[1], d);
}

// The radius and the angle are taken as linear in z: r = r0 + a d, angle = a0 + b d.
double CLnPoint::GetPolarArcLengthTo(double z) const
{
    const double z0 = GetStartZ();
    const double d = z - z0;
    const double r0 = xElem->GetValueAt(z0);
    const double a = (xElem->GetValueAt(z) - r0) / d;
    const double b = NormalizeAngle(yElem->GetValueAt(z) - yElem->GetValueAt(z0)) / d;
    if (std::fabs(b) < num::kTolerance) {
        return std::sqrt(a * a + 1) * d;
    }
    const double c2 = (a * a + 1) / (b * b);
    if (std::fabs(a) < num::kTolerance) {
        return std::sqrt(c2 + r0 * r0) * std::fabs(b) * d;
    }
    const double c = std::sqrt(c2);
    return std::fabs(SpiralPrimitive(c, r0 + a * d) - SpiralPrimitive(c, r0)) * std::fabs(b) / std::fabs(a);
}

void CLnPoint::Draw(CRenderDC* dc, CDrawParams*)
{
    const double length = GetTotalLength();
    if (dc == nullptr || !(length >= num::kTolerance)) {
        return;
    }
    const double du = dc->PixelsToWorld(g_modelContext.pixelStep) / length;
    if (!(du >= num::kTolerance)) {
        return;
    }
    SMat p;
    glBegin(GL_LINE_STRIP);
    for (double u = 0.0; u < 1.0; u += du) {
        GetMorphedPoint(u, p);
        glVertex3d(p(1), p(2), p(3));
    }
    GetMorphedPoint(1.0, p);
    glVertex3d(p(1), p(2), p(3));
    glEnd();
}
