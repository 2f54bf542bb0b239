/*
 * Stores a swept joint's normals by x and y alone, so whatever else the target points hold stays.
 */
#include "CSORJoint.h"

CSORJoint::CSORJoint() = default;

CSORJoint::CSORJoint(C2DPoint* point) : m_point(point) {}

void CSORJoint::SetNormal(int i, const C2DPoint& n)
{
    // Once cleared, a smooth joint's start normal is normal 0 again.
    m_turnsBack = false;
    C2DPoint& target = (i == 1 && IsCorner()) ? m_normal1 : m_normal0;
    target.x = n.x;
    target.y = n.y;
}

void CSORJoint::SetSideNormals(const C2DPoint& ending, const C2DPoint& starting)
{
    m_normal0.x = ending.x;
    m_normal0.y = ending.y;
    m_normal1.x = starting.x;
    m_normal1.y = starting.y;
    m_turnsBack = true;
}
