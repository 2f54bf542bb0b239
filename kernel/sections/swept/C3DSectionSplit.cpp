// Splitting a swept section at an axial position: the part beyond it becomes a new section.
#include <memory>

#include "C3DSection.h"
#include "ModelContext.h"
#include "NumericConstants.h"

HRESULT C3DSection::SplitAt(double z, C3DSection** tail)
{
    if (tail != nullptr) *tail = nullptr;
    const int knots = m_axis.GetKnotCount();
    // Both parts must keep an interval: a cut at (or within the tolerance of) either end knot
    // would leave one of them without length.
    if (tail == nullptr || knots < 2 || !(z > m_axis.GetFirstKnot() + num::kTolerance) ||
        !(z < m_axis.GetLastKnot() - num::kTolerance)) {
        g_modelContext.ShowStatus(kStatusSplitRefused);
        return kRefused;
    }
    ModelContextScope scope;
    Activate(true);
    const int i = m_axis.FindInterval(z);
    int knot = i + 1;
    if (m_axis.IsAtKnot(z, i)) {
        knot = i;
    } else if (!m_axis.IsAtKnot(z, i + 1)) {
        m_outline.InsertKnot(knot, z);
    }
    auto part = std::make_unique<C3DSection>();
    if (!m_axis.SplitAt(z, knot, &part->m_axis)) {
        g_modelContext.ShowStatus(kStatusSplitRefused);
        return kRefused;
    }
    m_outline.SplitAt(z, knot, part->m_outline);
    part->m_outline.SetAxisOfSegments(&part->m_axis);
    part->CopyFrom(this);
    part->SetName(GetName() + "_split");
    part->GetLocalFrame().MoveLocal(0.0, 0.0, z);
    ResetBuilt();
    *tail = part.release();
    return S_OK;
}
