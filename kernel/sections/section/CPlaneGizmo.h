#pragma once
// A plane marker: a translucent disc on the plane with an arrow along its normal. Mirror
// symmetries and clip planes build one on the stack for each draw; it is never attached to a
// view, so only its drawing is used of the model contract.
#include "BaseModel.h"
#include "Frame.h"
#include "GLColor.h"

class StraightLine;
class GLUquadric;

// The colour every new marker starts from (its alpha becomes the marker's own). Hosts may
// change it for the whole process.
extern CGLColor g_planeGizmoColor;

class CPlaneGizmo : public CBaseModel {
public:
    static constexpr float kDiscAlpha = 0.2f;
    static constexpr double kDefaultArrowScale = 2.0;

    CPlaneGizmo();

    using CBaseModel::Draw;
    // Origin at the plane point, third axis along the plane normal.
    void SetFrame(const StraightLine& plane);
    // The disc of the given radius about the frame origin in the frame's xy plane, and the
    // normal arrow (a line 9 s long ending in a cone s high) along its z axis.
    void Draw(double radius);

    const Frame& GetFrame() const { return m_frame; }
    const CGLColor& GetGizmoColor() const { return m_color; }
    void SetGizmoColor(const CGLColor& color) { m_color = color; }
    double GetArrowScale() const { return m_arrowScale; }
    void SetArrowScale(double s) { m_arrowScale = s; }

private:
    void DrawArrow(GLUquadric* quadric) const;
    void DrawDisc(GLUquadric* quadric, double radius) const;

    CGLColor m_color;
    [[maybe_unused]] double m_size = 0.3;  // kept with the marker's state; the drawing does not read it
    Frame m_frame;
    double m_arrowScale = kDefaultArrowScale;
};
