// The drawing order of a section tree. A section entered from outside (symmetry level -1) applies
// its own transform and switches on the planes that cut its children; children are drawn with
// their own transforms, then the section's surface between its own clip planes, once per
// symmetry copy. Symmetries nest: level k of the draw parameters repeats with symmetry k, and
// only the deepest level draws the surface.
#include <GL/gl.h>

#include <optional>

#include "CSection.h"
#include "DrawParams.h"
#include "GLStackBracket.h"
#include "ModelContext.h"
#include "RenderDC.h"
#include "Symmetry.h"

namespace {

// The render type of a normal shaded pass, the only one that shows local axes.
constexpr int kShadedRenderType = 3;

// Ends a section's draw (EndDraw) however the level that opened it ends.
class [[nodiscard]] EndDrawBracket {
public:
    EndDrawBracket(CSection& section, CRenderDC* dc, CDrawParams* params, bool ends)
        : m_section(section), m_dc(dc), m_params(params), m_ends(ends)
    {
    }
    ~EndDrawBracket()
    {
        if (m_ends) m_section.EndDraw(m_dc, m_params);
    }
    EndDrawBracket(const EndDrawBracket&) = delete;
    EndDrawBracket& operator=(const EndDrawBracket&) = delete;

private:
    CSection& m_section;
    CRenderDC* m_dc;
    CDrawParams* m_params;
    bool m_ends;
};

// The section's own planes, on for its surface and off again after it, also when it throws.
class [[nodiscard]] OwnClipPlanesBracket {
public:
    explicit OwnClipPlanesBracket(CSection& section) : m_section(section) { section.ApplyClipPlanes(true, false); }
    ~OwnClipPlanesBracket() { m_section.ApplyClipPlanes(false, false); }
    OwnClipPlanesBracket(const OwnClipPlanesBracket&) = delete;
    OwnClipPlanesBracket& operator=(const OwnClipPlanesBracket&) = delete;

private:
    CSection& m_section;
};

// What the base DrawSurface opens is closed by the kind with EndSurface. A bare section has no
// kind to close it, and a kind that throws never gets there: whatever is still open when the
// surface returns is closed here, down to the model-context states saved within it.
class [[nodiscard]] SurfaceBracket {
public:
    SurfaceBracket(CSection& section, CDrawParams* params)
        : m_section(section), m_params(params), m_contextStates(g_modelContext.GetStateCount())
    {
    }
    ~SurfaceBracket()
    {
        if (m_section.IsDrawing()) m_section.EndSurface(m_params);
        const int left = g_modelContext.GetStateCount() - m_contextStates;
        if (left <= 0) return;
        for (int n = left; n > 0; --n) g_modelContext.PopState();
        g_modelContext.ApplyGlobals();
    }
    SurfaceBracket(const SurfaceBracket&) = delete;
    SurfaceBracket& operator=(const SurfaceBracket&) = delete;

private:
    CSection& m_section;
    CDrawParams* m_params;
    int m_contextStates;
};

}  // namespace

void CSection::ApplyTransform()
{
    if (m_parent == nullptr) {
        m_localFrame.MultGLMatrix();
    } else {
        glMultMatrixd(m_parentTransform);
    }
}

void CSection::ApplyClipPlanes(bool on, bool childPlanes)
{
    if (m_clippingOff != 0) return;
    for (ClipPlane& plane : m_clipPlanes) {
        if (plane.IsClipChildren() == childPlanes) plane.ApplyShared(on, &m_localFrame);
    }
}

void CSection::Draw(CRenderDC* dc, CDrawParams* params)
{
    // A section entered from outside takes one entry of GL's matrix stack, so a tree takes one
    // per level; its own symmetry levels, as many as its record lists, keep the matrix in memory.
    std::optional<GLMatrixBracket> entered;
    std::optional<GLMatrixKeeper> level;
    if (params->m_nSymmetryIndex < 0) {
        entered.emplace();
        ApplyTransform();
        // A child's axes are drawn with the section it belongs to, not again with every copy.
        const bool copiedChild = m_parent != nullptr && params->GetSavedFlag();
        if (m_showLocalAxes != 0 && params->m_nRenderType == kShadedRenderType && !copiedChild) {
            m_localAxes.Draw();
        }
    } else {
        level.emplace();
    }
    const int n = m_symmetries.GetSize();
    std::optional<DrawParamsBracket> symmetryLevel;
    if (n > 0) {
        symmetryLevel.emplace(*params);
        ++params->m_nSymmetryIndex;
    }
    const bool copyOnEntry = params->m_bDrawingCopy != 0;
    const bool outermost = !copyOnEntry && params->m_nSymmetryIndex <= 0;
    // A level without symmetries ends the draw whoever entered it; with symmetries only the
    // level that switched the children's planes on.
    const EndDrawBracket end(*this, dc, params, n == 0 || outermost);
    if (outermost) {
        ApplyClipPlanes(true, true);
        DrawChildren(dc, params);
    }
    if (n == 0) {
        DrawOwn(dc, params);
    } else {
        DrawSymmetryCopies(dc, params);
    }
}

void CSection::DrawSymmetryCopies(CRenderDC* dc, CDrawParams* params)
{
    // A level that draws only the section itself is passed over here rather than entered: a
    // record may list any number of such symmetries, and entering each would deepen the draw by
    // a call apiece, up to the end of the program's stack.
    int level = params->m_nSymmetryIndex;
    while (level < m_symmetries.GetSize() - 1 && DrawsOnlyTheOriginal(*m_symmetries.GetSymmetry(level))) ++level;
    params->m_nSymmetryIndex = level;
    Symmetry* s = m_symmetries.GetSymmetry(level);
    const int r = s->GetRepeatCount();
    std::optional<GLMatrixKeeper> copies;
    if (r > 0) copies.emplace();
    for (int i = 0; i <= r; ++i) {
        if (i > 0) {
            if (!s->IsEnabled()) break;
            s->ApplyGL();
            if (s->ReversesOrientation()) params->m_bNaturalWinding = params->m_bNaturalWinding != 0 ? 0 : 1;
            if (s->IsIncludeChildren()) DrawChildren(dc, params);
        }
        params->m_bDrawingCopy = (params->m_bDrawingCopy != 0 || i > 0) ? 1 : 0;
        if (level == m_symmetries.GetSize() - 1) {
            DrawOwn(dc, params);
        } else {
            Draw(dc, params);
        }
    }
}

bool CSection::DrawsOnlyTheOriginal(const Symmetry& symmetry)
{
    return symmetry.GetRepeatCount() == 0 || !symmetry.IsEnabled();
}

void CSection::DrawChildren(CRenderDC* dc, CDrawParams* params)
{
    if (m_children.IsEmpty()) return;
    const GLAttribBracket transform(GL_TRANSFORM_BIT);
    for (int i = 0; i < m_children.GetSize(); ++i) {
        const DrawParamsBracket saved(*params);
        params->m_bDrawingCopy = 0;
        params->m_nSymmetryIndex = -1;
        m_children.GetSection(i)->Draw(dc, params);
    }
}

void CSection::DrawOwn(CRenderDC* dc, CDrawParams* params)
{
    const GLAttribBracket transform(GL_TRANSFORM_BIT);
    const OwnClipPlanesBracket planes(*this);
    const SurfaceBracket surface(*this, params);
    DrawSurface(dc, params);
}

void CSection::EndDraw(CRenderDC* /*dc*/, CDrawParams* /*params*/)
{
    ApplyClipPlanes(false, true);
}

// ---- surface ----------------------------------------------------------------------------------

void CSection::DrawSurface(CRenderDC* /*dc*/, CDrawParams* params)
{
    PushActive();
    if (params->m_bWireFrame != 0 || params->m_bOutline != 0) {
        m_lightingWasOn = glIsEnabled(GL_LIGHTING) == GL_TRUE ? 1 : 0;
        glDisable(GL_LIGHTING);
    }
    ApplyMaterial();
    m_drawing = 1;
}

void CSection::EndSurface(CDrawParams* params)
{
    g_modelContext.PopAndApply();
    if ((params->m_bWireFrame != 0 || params->m_bOutline != 0) && m_lightingWasOn != 0) glEnable(GL_LIGHTING);
    m_drawing = 0;
}

void CSection::ApplyMaterial()
{
    if (IsSelected()) {
        const bool colorMaterial = glIsEnabled(GL_COLOR_MATERIAL) == GL_TRUE;
        glEnable(GL_COLOR_MATERIAL);
        m_colors.Apply(CColorPair::kCurrent);
        if (!colorMaterial) glDisable(GL_COLOR_MATERIAL);
        return;
    }
    if (m_useColor != 0) {
        m_colors.Apply(CColorPair::kCurrent);
        return;
    }
    glDisable(GL_COLOR_MATERIAL);
    const GLenum names[3] = {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR};
    for (int i = 0; i < 3; ++i) {
        float rgba[4];
        m_material.colors[i].GetRGBA(rgba);
        glMaterialfv(GL_FRONT_AND_BACK, names[i], rgba);
    }
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, m_material.shininess);
}

// ---- decorations ------------------------------------------------------------------------------

void CSection::DrawDecorations(CRenderDC* dc, CDrawParams* params)
{
    for (int i = 0; i < m_children.GetSize(); ++i) m_children.GetSection(i)->DrawDecorations(dc, params);
    DrawOwnClipDiscs();
    const GLMatrixBracket matrix;
    ApplyTransform();
    for (int i = 0; i < m_symmetries.GetSize(); ++i) m_symmetries.GetSymmetry(i)->DrawMarker(dc, params);
}

void CSection::DrawOwnClipDiscs()
{
    double radius = -1.0;
    for (ClipPlane& plane : m_clipPlanes) {
        if (plane.IsShared() || !plane.IsShown()) continue;
        if (radius < 0.0) radius = ClipDiscRadius();
        plane.DrawDisc(radius, &m_localFrame);
    }
}

double CSection::ClipDiscRadius()
{
    CViewVolume box;
    box.SetEmpty();
    GetExtents(box);
    return ClipPlane::kDiscReach * box.GetMaxAbsCoord();
}

// ---- extent ------------------------------------------------------------------------------------

void CSection::GetExtents(CViewVolume& box)
{
    const int n = m_symmetries.GetSize();
    // An empty box has no corners to repeat.
    if (n == 0 || !box.IsValid(false)) return;
    const CViewVolume original(box);
    for (int k = 0; k < n; ++k) {
        Symmetry* s = m_symmetries.GetSymmetry(k);
        const int r = s->GetRepeatCount();
        for (int c = 0; c < 8; ++c) {
            SMat corner;
            original.GetCorner(c, corner);
            for (int i = 0; i < r; ++i) {
                s->TransformPoint(corner);
                box.ExtendByPoint(corner);
            }
        }
    }
}
