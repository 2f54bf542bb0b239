#include "CSORJoint.h"

CSORJoint::CSORJoint() = default;

CSORJoint::CSORJoint(C2DPoint* point) : m_point(point) {}

void CSORJoint::SetNormal(int i, const C2DPoint& n)
{
    C2DPoint& target = (i == 1 && IsCorner()) ? m_normal1 : m_normal0;
    target.x = n.x;
    target.y = n.y;
}
