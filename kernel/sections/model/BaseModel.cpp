/*
 * Holds the defaults and shared state that models build on, with virtual methods that do little or
 * nothing until a derived model overrides them. ComputeViewVolume turns the bounding box into the
 * volume to show and keeps the box without its margin, which later sizes the global axes when no
 * engine is attached. Colours and line widths live in small tables that SetupRenderDC copies into
 * a render context, so later changes reach that context only through another call.
 */
#include "BaseModel.h"

#include <GL/gl.h>

#include <cmath>

#include "DrawParams.h"
#include "GLPrimitives.h"
#include "NumericConstants.h"
#include "RenderDC.h"

IMPLEMENT_DYNAMIC(CBaseModel, CObject)

namespace {

// An axis whose maximum reaches this is unbounded and keeps its range when the margin is added.
constexpr double kBoundedAxisLimit = 1.6e308;
// Without an engine the global axes span this share of the model's extent.
constexpr double kAxesShareOfExtent = 0.7;
// The draw pass whose render type shows axes frames.
constexpr int kAxesRenderType = 3;

// Indexed by colour index, as is the line table below; entry 2 takes whatever CGLColor's default
// constructor sets.
const CGLColor kPointColorDefaults[CBaseModel::kColorCount] = {
    CGLColor(0.0f, 0.0f, 0.0f), CGLColor(1.0f, 0.8f, 0.0f), CGLColor(), CGLColor(0.0f, 1.0f, 0.2f)};
const CGLColor kLineColorDefaults[CBaseModel::kColorCount] = {
    CGLColor(0.0f, 0.0f, 0.0f), CGLColor(0.0f, 0.0f, 0.0f), CGLColor(), CGLColor(0.0f, 1.0f, 0.0f)};

}  // namespace

CBaseModel::CBaseModel()
{
    for (int i = 0; i < kColorCount; ++i) {
        m_pointColors[i] = kPointColorDefaults[i];
        m_lineColors[i] = kLineColorDefaults[i];
    }
}

CBaseModel::~CBaseModel() = default;

void CBaseModel::Update(bool) {}

bool CBaseModel::AttachView(HDC hdc, HGLRC hglrc, IModelViewLink* engine)
{
    // A null engine is stored too, and UpdateAxesSize then falls back to the model's own extent.
    m_pViewEngine = engine;
    for (int i = 0; i < m_attached.GetSize(); ++i) {
        // Entries that are not models are skipped. The call recurses through attached models, so
        // they must not form a cycle.
        if (auto* model = dynamic_cast<CBaseModel*>(m_attached.GetAt(i))) model->AttachView(hdc, hglrc, engine);
    }
    return true;
}

void CBaseModel::ComputeViewVolume(CViewVolume& out)
{
    GetBoundingBox(out);
    out.InflateFlatAxes();
    // Stored before the margin and the z range are applied, so GetViewVolume returns the tighter
    // box and not what the caller receives in out.
    m_viewVolume.Assign(out);

    SMat centre;
    SMat size;
    out.GetCenter(centre);
    out.GetSize(size);
    // Only x and y get the margin, each scaled about its centre. GetData counts axes from 0 and
    // SetAxisRange from 1, hence axis + 1.
    for (int axis = 0; axis < 2; ++axis) {
        const double half = size.GetData()[axis] * dglMarginRatio * 0.5;
        const double c = centre.GetData()[axis];
        if (out.maxCorner.GetData()[axis] < kBoundedAxisLimit) out.SetAxisRange(axis + 1, c - half, c + half);
    }
    // Taken after x and y are widened, so the margin counts towards the depth: a largest
    // coordinate of 20 gives z from -100 to 100.
    const double depth = g_modelDepthFactor * out.GetMaxAbsCoord();
    out.SetAxisRange(3, -depth, depth);
}

double CBaseModel::ReservedValue() { return 0.0; }

void CBaseModel::Draw(CRenderDC*, CDrawParams* params)
{
    if (params != nullptr && params->m_nRenderType == kAxesRenderType) m_axes.Draw();
}

void CBaseModel::ReservedHook(int) {}

// A unit box stands in for a model that has no geometry of its own to measure.
void CBaseModel::GetBoundingBox(CViewVolume& out) { out.SetUnit(); }

int CBaseModel::GetRenderMode() { return m_nRenderMode; }

void CBaseModel::SetupRenderDC(CRenderDC* dc)
{
    if (dc == nullptr) return;
    for (int i = 0; i < kColorCount; ++i) {
        dc->m_pointColors[i] = m_pointColors[i];
        dc->m_lineColors[i] = m_lineColors[i];
        dc->m_lineWidths[i] = m_lineWidths[i];
    }
}

bool CBaseModel::IsSolid() { return false; }

void CBaseModel::DeleteContents() {}

void CBaseModel::SetOrientationSign(int sign)
{
    // Zero matches neither test and leaves the current sign as it was.
    if (sign > 0) m_nOrientationSign = 1;
    if (sign < 0) m_nOrientationSign = -1;
}

void CBaseModel::UpdateAxesSize(int)
{
    if (m_pViewEngine == nullptr) {
        m_axes.SetLengths(kAxesShareOfExtent * m_viewVolume.GetExtent(1),
                          kAxesShareOfExtent * m_viewVolume.GetExtent(2),
                          kAxesShareOfExtent * m_viewVolume.GetExtent(3));
        return;
    }
    CViewVolume shown;
    m_pViewEngine->GetViewVolume(shown);
    // Undoes the depth factor: a shown volume reaching z = 100 gives axes of length 20.
    m_axes.SetLength(shown.maxCorner.GetData()[2] / g_modelDepthFactor);
}

void CBaseModel::GetViewVolume(CViewVolume& out) const { out.Assign(m_viewVolume); }

void CBaseModel::ShowGlobalAxes(bool show) { m_axes.show = show ? 1 : 0; }

void CBaseModel::SerializeLights(CArchive& ar, int schema) { m_lights.Serialize(ar, schema); }

// Returns null for an unknown set, which makes SetColor ignore the call.
CGLColor* CBaseModel::ColorSet(int set)
{
    if (set == kPointColors) return m_pointColors;
    if (set == kLineColors) return m_lineColors;
    return nullptr;
}

void CBaseModel::SetColor(int set, int index, CGLColor color)
{
    CGLColor* colors = ColorSet(set);
    if (colors != nullptr && IsColorIndex(index)) colors[index] = color;
}

const CGLColor& CBaseModel::GetColor(int set, int index) const
{
    // Reading is more lenient than writing: an unknown set reads the point colours, and an index
    // out of range reads entry 0, so the reference is valid for any arguments.
    const CGLColor* colors = set == kLineColors ? m_lineColors : m_pointColors;
    return colors[IsColorIndex(index) ? index : 0];
}

void CBaseModel::SetLineWidth(int, int index, int width)
{
    // Both colour sets share one width table, so the set argument is ignored.
    if (IsColorIndex(index)) m_lineWidths[index] = width;
}

int CBaseModel::GetLineWidth(int index) const { return IsColorIndex(index) ? m_lineWidths[index] : 0; }

void CBaseModel::ApplyLineWidth(int mode, int index) const
{
    // Modes other than 1 leave GL's width unchanged. GL rejects glLineWidth between glBegin and
    // glEnd, so call this before a primitive is opened.
    if (mode == 1 && IsColorIndex(index)) glLineWidth(static_cast<GLfloat>(m_lineWidths[index]));
}
