// The frames of a section tree. Every local frame is kept in global coordinates; a move of one
// section carries its descendants by expressing their frames relative to their parents for the
// duration of the move (SaveChildFrames) and back in global coordinates afterwards
// (RestoreChildFrames).
#include "CSection.h"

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

void CSection::SetOrigin(double x, double y, double z)
{
    if (m_parent != nullptr) {
        const SMat& own = m_localFrame.origin;
        const SMat& parent = m_parent->m_localFrame.origin;
        m_parent->SetOrigin(x + (parent(1) - own(1)), y + (parent(2) - own(2)), z + (parent(3) - own(3)));
    }
    SaveChildFrames();
    m_localFrame.SetOrigin(x, y, z);
    RestoreChildFrames();
}

void CSection::TranslateTree(double vx, double vy, double vz)
{
    m_localFrame.Translate(SMat(vx, vy, vz));
    for (int i = 0; i < m_children.GetSize(); ++i) m_children.GetSection(i)->TranslateTree(vx, vy, vz);
}

bool CSection::RotateTree(double dAng, const SMat& point, const SMat& direction)
{
    StraightLine axis(direction);
    if (!axis.NormalizeDirection()) return false;
    axis.point = point;
    const double angle = num::kPi * dAng / 180.0;
    SaveChildFrames();
    m_localFrame.RotateAboutLine(axis, angle);
    RestoreChildFrames();
    return true;
}
