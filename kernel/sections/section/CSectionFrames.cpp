// The frames of a section tree. Every local frame is kept in global coordinates; a move of one
// section carries its descendants by expressing their frames relative to their parents for the
// duration of the move (SaveChildFrames) and back in global coordinates afterwards
// (RestoreChildFrames). A host's placement plans the new frames of the whole tree first and
// moves nothing unless the file reader would take every one of them.
#include "CSection.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "GeomArchiveHelper.h"
#include "NumericConstants.h"
#include "StraightLine.h"

void CSection::SaveChildFrames()
{
    for (int i = 0; i < m_children.GetSize(); ++i) {
        CSection* child = m_children.GetSection(i);
        child->SaveChildFrames();
        m_localFrame.FrameToLocal(child->m_localFrame);
    }
}

void CSection::RestoreChildFrames()
{
    UpdateParentTransform();
    for (int i = 0; i < m_children.GetSize(); ++i) {
        CSection* child = m_children.GetSection(i);
        m_localFrame.FrameToGlobal(child->m_localFrame);
        child->RestoreChildFrames();
    }
}

namespace {

// The new frame of every section a move takes along, planned before any of them moves.
using FramePlan = std::vector<std::pair<CSection*, Frame>>;

// Every origin of the tree section heads placed where place puts it; the axes stay.
template <class Place>
void PlanOrigins(CSection& section, const Place& place, FramePlan& plan)
{
    Frame moved(section.GetLocalFrame());
    moved.SetOrigin(place(section.GetLocalFrame().origin));
    plan.emplace_back(&section, moved);
    for (int i = 0; i < section.GetChildCount(); ++i) PlanOrigins(*section.GetChild(i), place, plan);
}

// The section takes the frame moved, and its descendants keep their places relative to their
// parents, reckoned as SaveChildFrames and RestoreChildFrames reckon them.
void PlanCarried(CSection& section, const Frame& moved, FramePlan& plan)
{
    plan.emplace_back(&section, moved);
    for (int i = 0; i < section.GetChildCount(); ++i) {
        CSection& child = *section.GetChild(i);
        Frame carried(child.GetLocalFrame());
        section.GetLocalFrame().FrameToLocal(carried);
        moved.FrameToGlobal(carried);
        PlanCarried(child, carried, plan);
    }
}

// A plan is carried out only when the file reader would take every frame of it back, so that a
// model a host has placed still loads once saved; otherwise nothing moves.
bool CarryOut(const FramePlan& plan)
{
    const auto readable = [](const auto& planned) { return GeomArchiveHelper::IsReadable(planned.second); };
    if (!std::all_of(plan.begin(), plan.end(), readable)) return false;
    for (const auto& [section, frame] : plan) section->GetLocalFrame().CopyValues(frame);
    for (const auto& planned : plan) planned.first->UpdateParentTransform();
    return true;
}

}  // namespace

bool CSection::SetOrigin(double x, double y, double z)
{
    // The whole tree moves, each origin keeping its offset from this one.
    const SMat own(m_localFrame.origin);
    const auto place = [&](const SMat& o) {
        return SMat(x + (o(1) - own(1)), y + (o(2) - own(2)), z + (o(3) - own(3)));
    };
    FramePlan plan;
    PlanOrigins(*GetRoot(), place, plan);
    return CarryOut(plan);
}

bool CSection::TranslateTree(double vx, double vy, double vz)
{
    const auto place = [&](const SMat& o) { return SMat(o(1) + vx, o(2) + vy, o(3) + vz); };
    FramePlan plan;
    PlanOrigins(*this, place, plan);
    return CarryOut(plan);
}

bool CSection::RotateTree(double dAng, const SMat& point, const SMat& direction)
{
    StraightLine axis(direction);
    if (!axis.NormalizeDirection()) return false;
    axis.point = point;
    Frame turned(m_localFrame);
    turned.RotateAboutLine(axis, num::kPi * dAng / 180.0);
    FramePlan plan;
    PlanCarried(*this, turned, plan);
    return CarryOut(plan);
}
