// The frames of a section tree. Every local frame is kept in global coordinates; a move of one
// section carries its descendants by expressing their frames relative to their parents for the
// duration of the move (SaveChildFrames) and back in global coordinates afterwards
// (RestoreChildFrames).
#include "CSection.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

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

bool AreFinite(std::initializer_list<double> values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

bool IsFinitePoint(const SMat& p) { return AreFinite({p(1), p(2), p(3)}); }

}  // namespace

bool CSection::SetOrigin(double x, double y, double z)
{
    if (!AreFinite({x, y, z})) return false;
    if (m_parent != nullptr) {
        const SMat& own = m_localFrame.origin;
        const SMat& parent = m_parent->m_localFrame.origin;
        if (!m_parent->SetOrigin(x + (parent(1) - own(1)), y + (parent(2) - own(2)), z + (parent(3) - own(3)))) {
            return false;
        }
    }
    SaveChildFrames();
    m_localFrame.SetOrigin(x, y, z);
    RestoreChildFrames();
    return true;
}

bool CSection::TranslateTree(double vx, double vy, double vz)
{
    const SMat move(vx, vy, vz);
    if (!IsFinitePoint(move) || !OriginsStayFinite(move)) return false;
    MoveTree(move);
    return true;
}

bool CSection::OriginsStayFinite(const SMat& move) const
{
    const SMat& o = m_localFrame.origin;
    if (!AreFinite({o(1) + move(1), o(2) + move(2), o(3) + move(3)})) return false;
    for (int i = 0; i < m_children.GetSize(); ++i) {
        if (!m_children.GetSection(i)->OriginsStayFinite(move)) return false;
    }
    return true;
}

void CSection::MoveTree(const SMat& move)
{
    m_localFrame.Translate(move);
    for (int i = 0; i < m_children.GetSize(); ++i) m_children.GetSection(i)->MoveTree(move);
}

bool CSection::RotateTree(double dAng, const SMat& point, const SMat& direction)
{
    if (!std::isfinite(dAng) || !IsFinitePoint(point) || !IsFinitePoint(direction)) return false;
    StraightLine axis(direction);
    if (!axis.NormalizeDirection()) return false;
    axis.point = point;
    const double angle = num::kPi * dAng / 180.0;
    SaveChildFrames();
    m_localFrame.RotateAboutLine(axis, angle);
    RestoreChildFrames();
    return true;
}
