// The surface of revolution on the screen: the revolved bands, the flat caps of an open profile,
// the axis line of a profile on the axis and the circle of a profile of one joint.
#include <GL/gl.h>

#include <cmath>

#include "CSORSegment.h"
#include "CSectSOR.h"
#include "DrawParams.h"
#include "GLHelpers.h"
#include "GLPrimitives.h"
#include "NumericConstants.h"

namespace {

// Selection mode of the draw parameters.
constexpr int kRevolvedSelectionMode = 1;

}  // namespace

void CSectSOR::DrawSurface(CRenderDC* dc, CDrawParams* params)
{
    if (m_strip.GetSegmentCount() == 0) {
        if (GetProfile().IsEmpty() && GetProfile().GetJoints().GetCount() == 1) DrawSingleJoint();
        return;
    }
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    const bool transparent = IsUseColor();
    if (transparent) GLSetTransparency(true);
    CSection::DrawSurface(dc, params);
    if (IsClippingOff()) {
        EndSurface(params);
        if (transparent) GLSetTransparency(false);
        glPopAttrib();
        return;
    }
    const bool selecting = params->m_nInteractionMode == kRevolvedSelectionMode;
    if (selecting) PushPickName();
    if (params->m_bNoSurface == 0) DrawRevolved(params);
    EndSurface(params);
    if (transparent) GLSetTransparency(false);
    glPopAttrib();
    if (selecting) glPopName();
}

void CSectSOR::DrawRevolved(CDrawParams* params)
{
    if (m_strip.GetAngularCount() <= 0) {
        if (!GetProfile().IsEmpty()) DrawAxisLine();
        return;
    }
    SetWireFrameState(params->m_bWireFrame);
    m_strip.Draw(params);
    if (params->m_bSurface == 0) return;
    for (int e = 0; e < kCoverableEdges; ++e) {
        if (IsCapDrawn(e)) DrawCap(e);
    }
}

bool CSectSOR::IsCapDrawn(int edge)
{
    return edge < GetKindTag() && GetCoverEdgeFlag(edge) && GetCoverState(edge);
}

// A fan from the rim to the axis point of the end, turned so that its normal points out of
// the solid: +z at the far end, -z at the near one.
void CSectSOR::DrawCap(int edge)
{
    const int n = m_strip.GetAngularCount();
    double previous[3];
    if (!m_strip.GetRimPoint(edge, 0, previous)) return;
    const double z = previous[2];
    glBegin(GL_TRIANGLES);
    glNormal3d(0.0, 0.0, edge == 1 ? 1.0 : -1.0);
    for (int step = 1; step <= n; ++step) {
        const int k = edge == 1 ? step : n - step;
        double rim[3];
        m_strip.GetRimPoint(edge, k, rim);
        glVertex3dv(previous);
        glVertex3dv(rim);
        glVertex3d(0.0, 0.0, z);
        for (int c = 0; c < 3; ++c) previous[c] = rim[c];
    }
    glEnd();
}

void CSectSOR::DrawAxisLine()
{
    glBegin(GL_LINES);
    glVertex3d(0.0, 0.0, m_strip.GetFirstJointX());
    glVertex3d(0.0, 0.0, m_strip.GetLastJointX());
    glEnd();
}

int CSectSOR::SingleJointSegments(double y) const
{
    const double tolerance = GetTolerance();
    if (tolerance <= num::kTolerance) return kSingleJointSegments;
    const double segments = num::kTwoPi * y / tolerance;
    // A tolerance left from a smaller extent (the joint moved since the last update) would ask
    // for any number of segments, past what an int holds.
    return segments < kMaxSingleJointSegments ? static_cast<int>(segments) : kMaxSingleJointSegments;
}

void CSectSOR::DrawSingleJoint()
{
    if (GetTolerance() < num::kTolerance) return;
    const auto* joint = static_cast<const C2DPoint*>(GetProfile().GetJoints().GetHead());
    const int segments = SingleJointSegments(joint->y);
    glPushAttrib(GL_CURRENT_BIT);
    glColor3d(0.0, 0.0, 0.0);
    const bool lighting = glIsEnabled(GL_LIGHTING) == GL_TRUE;
    if (lighting) glDisable(GL_LIGHTING);
    glPushMatrix();
    glTranslated(0.0, 0.0, joint->x);
    zglCircumference(joint->y, segments);
    glPopMatrix();
    if (lighting) glEnable(GL_LIGHTING);
    glPopAttrib();
}
