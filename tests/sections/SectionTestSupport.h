#pragma once
// A section kind for the section tests: its surface is one flat square in its local xy plane,
// drawn in its colour pair's current colour. Every surface draw is logged with the state of the
// draw parameters and of the OpenGL clip planes at that moment, so tests can read the drawing
// order of a tree.
#include <GL/gl.h>

#include <vector>

#include "CSection.h"
#include "DrawParams.h"
#include "ModelContext.h"

namespace section_test {

struct SurfaceDraw {
    const CSection* section = nullptr;
    int level = 0;
    bool copy = false;
    bool natural = true;
    int enabledClipPlanes = 0;
    bool lighting = false;
    double publishedStep = 0.0;
    bool drawing = false;
};

inline int EnabledClipPlanes()
{
    int n = 0;
    for (int i = 0; i < 6; ++i) n += glIsEnabled(GL_CLIP_PLANE0 + static_cast<GLenum>(i)) == GL_TRUE ? 1 : 0;
    return n;
}

class QuadSection : public CSection {
public:
    QuadSection(double cx, double cy, double half, CGLColor color, std::vector<SurfaceDraw>* log = nullptr)
        : m_cx(cx), m_cy(cy), m_half(half), m_log(log)
    {
        SetUseColor(true);
        GetColors().SetColor(color, CColorPair::kNormal);
    }

    void GetExtents(CViewVolume& box) override
    {
        box.SetEmpty();
        box.ExtendByPoint(SMat(m_cx - m_half, m_cy - m_half, 0.0));
        box.ExtendByPoint(SMat(m_cx + m_half, m_cy + m_half, 0.0));
        CSection::GetExtents(box);
    }

    void DrawSurface(CRenderDC* dc, CDrawParams* params) override
    {
        CSection::DrawSurface(dc, params);
        if (m_log != nullptr) {
            m_log->push_back({this, params->m_nSymmetryIndex, params->m_bDrawingCopy != 0,
                              params->m_bNaturalWinding != 0, EnabledClipPlanes(),
                              glIsEnabled(GL_LIGHTING) == GL_TRUE, g_modelContext.meshStep, IsDrawing()});
        }
        if (!IsClippingOff()) {
            glBegin(GL_QUADS);
            glVertex3d(m_cx - m_half, m_cy - m_half, 0.0);
            glVertex3d(m_cx + m_half, m_cy - m_half, 0.0);
            glVertex3d(m_cx + m_half, m_cy + m_half, 0.0);
            glVertex3d(m_cx - m_half, m_cy + m_half, 0.0);
            glEnd();
        }
        EndSurface(params);
    }

private:
    double m_cx;
    double m_cy;
    double m_half;
    std::vector<SurfaceDraw>* m_log;
};

// Puts the process-wide values a section publishes back as they were.
class PublishedValuesScope {
public:
    PublishedValuesScope() = default;
    PublishedValuesScope(const PublishedValuesScope&) = delete;
    PublishedValuesScope& operator=(const PublishedValuesScope&) = delete;
    ~PublishedValuesScope()
    {
        g_currentResolution = m_resolution;
        g_attachTolerance = m_attach;
    }

private:
    ModelContextScope m_context;
    int m_resolution = g_currentResolution;
    double m_attach = g_attachTolerance;
};

}  // namespace section_test
