/*
 * Turns one profile element into the vertices of its revolved band. Sample fills the buffer of
 * inner points, and GetVertex then joins them with the element's two end points and spins each by
 * a row of the shared table. The table, the joints and the angular count have to be set before
 * vertices are asked for.
 */
#include "CSORSegment.h"

#include <utility>

#include "CGeometryException.h"
#include "CSORJoint.h"
#include "CSORStrip.h"
#include "Mat.h"
#include "NumericConstants.h"
#include "PieceCount.h"

CSORSegment::CSORSegment(int kind, CMLine* element) : m_element(element)
{
    const bool withStart = kind == kStartJoint || kind >= kBothJoints;
    const bool withEnd = kind == kEndJoint || kind >= kBothJoints;
    // Joints made here are not deleted by the destructor; whoever asked for them must put them in
    // an owning list.
    if (withStart) m_start = new CSORJoint(element != nullptr ? element->GetStart() : nullptr);
    if (withEnd) m_end = new CSORJoint(element != nullptr ? element->GetEnd() : nullptr);
}

CSORSegment::~CSORSegment()
{
    delete[] m_samples;
}

void CSORSegment::SwapJoints()
{
    std::swap(m_start, m_end);
}

void CSORSegment::SetCounts(int angular, int meridians)
{
    m_angular = angular;
    m_meridians = meridians;
}

void CSORSegment::Sample(double step)
{
    if (m_element == nullptr || !m_element->IsComplete() || step < num::kTolerance) {
        m_sampleCount = kUnsampled;
        return;
    }
    m_sampleCount = m_element->Tessellate(&m_samples, step, &m_capacity);
    // Each count is bounded on its own; the band drawn is their product.
    const double bandVertices = (m_sampleCount + 2.0) * (m_angular + 1.0);
    // The product is formed in double, so it cannot overflow an int. With 32 angles a vertex row
    // has 33 entries, so 508398 samples still pass and 508399 throw. The count is reset first,
    // which leaves the segment undrawable after the throw.
    if (bandVertices > kMaxBandVertices) {
        m_sampleCount = kUnsampled;
        throw CGeometryException(piece_count::kTooManyPieces, "CSORSegment", "Sample");
    }
}

C2DPoint CSORSegment::GetProfilePoint(int i) const
{
    C2DPoint p;
    if (i == 0) {
        p = *m_element->GetStart();
    } else if (i > m_sampleCount) {
        p = *m_element->GetEnd();
    } else {
        const PointAndNormal& s = m_samples[i - 1];
        p = C2DPoint(s.point[0], s.point[1]);
    }
    p.y = CSORStrip::RevolvedRadius(p.y);
    return p;
}

void CSORSegment::ProfileVertex(int i, C2DPoint& p, C2DPoint& n) const
{
    p = GetProfilePoint(i);
    if (i == 0) {
        n = m_start->GetStartNormal();
    } else if (i > m_sampleCount) {
        n = m_end->GetNormal(0);
    } else {
        const PointAndNormal& s = m_samples[i - 1];
        n = C2DPoint(s.normal[0], s.normal[1]);
    }
}

void CSORSegment::GetVertex(int i, int a, double position[3], double normal[3]) const
{
    C2DPoint p;
    C2DPoint n;
    ProfileVertex(i, p, n);
    // Table rows count from 1. With 4 angles, a = 3 reads row 4 and a = 4 reads row 1 again, so
    // the seam closes on identical values.
    const int row = a >= m_angular ? 1 : a + 1;
    const double s = (*m_table)(row, 1);
    const double c = (*m_table)(row, 2);
    position[0] = p.y * c;
    position[1] = p.y * s;
    // The profile's x becomes the axial z: point (5, 2) at sine 1, cosine 0 lands at (0, 2, 5).
    position[2] = p.x;
    normal[0] = n.y * c;
    normal[1] = n.y * s;
    normal[2] = n.x;
}
