/*
 * Keeps the point and line colours, line widths and glyph font that go with a device context, and
 * passes view and model queries on to other objects. Saving and restoring run through stateStack,
 * which calls back into CopyColors and IsEqual, so those two decide what counts as state. The
 * pixel conversions build on one another: a pixel length becomes a pixel offset, which becomes two
 * point lookups in the engine. The engine and model pointers are not owned and may be null.
 */
#include "RenderDC.h"

#include "GLBitmapFont.h"
#include "IBoundsSource.h"
#include "IScreenMapper.h"
#include "ViewVolume.h"
#include "WinFont.h"

namespace {

bool IsColorIndex(int index) {
    return index >= 0 && index < CRenderDC::kColorCount;
}

}  // namespace

CRenderDC::CRenderDC(IScreenMapper* engine)
    : m_pointColors{CGLColor(0.0f, 0.0f, 0.0f), CGLColor(1.0f, 0.8f, 0.0f), CGLColor(), CGLColor(0.0f, 1.0f, 0.2f)},
      m_lineColors{CGLColor(0.0f, 0.0f, 0.0f), CGLColor(0.0f, 0.0f, 0.0f), CGLColor(), CGLColor(0.0f, 1.0f, 0.0f)},
      m_pEngine(engine),
      stateStack(*this) {}

CRenderDC::~CRenderDC() {
    // This has to happen in the destructor body: m_pFont is destroyed right after it, and by then
    // its font must be out of the DC.
    ReleaseOwnFont();
}

void CRenderDC::ReleaseOwnFont() {
    if (m_pFont == nullptr || m_hDC == nullptr) {
        return;
    }
    // A font still selected into a DC cannot be deleted: put a stock font in its place.
    const HGDIOBJ previous = ::SelectObject(m_hDC, GetStockObject(SYSTEM_FONT));
    // If some other object was selected, it goes back, so the stock font replaces the own font
    // only.
    if (previous != nullptr && previous != m_pFont->GetSafeHandle()) {
        ::SelectObject(m_hDC, previous);
    }
}

// --- state stack -------------------------------------------------------------------------------

void CRenderDC::PopState() {
    stateStack.Pop();
}

bool CRenderDC::DropState() {
    return stateStack.Drop();
}

void CRenderDC::PushState() {
    // A negative capacity means the array was never allocated. Going through the virtual
    // InitStateStack, before Push would allocate by itself, lets a derived class choose the size.
    if (stateStack.GetCapacity() < 0) {
        InitStateStack(-1);
    }
    stateStack.Push();
}

int CRenderDC::GetStateCount() const {
    return stateStack.GetCount();
}

int CRenderDC::GetStateCapacity() const {
    return stateStack.GetCapacity();
}

void CRenderDC::InitStateStack(int capacity) {
    stateStack.Init(capacity);
}

bool CRenderDC::RestoreIfChanged() {
    return stateStack.RestoreIfChanged();
}

WORD CRenderDC::SetDefaultStackSize(WORD n) {
    return stateStack.SetDefaultCapacity(n);
}

void CRenderDC::GrowStateStack(int n) {
    stateStack.Grow(n);
}

// The stack uses this in both directions, live to saved on a push and saved to live on a pop, so a
// field left out here is not undone by PopState.
void CRenderDC::CopyColors(const CRenderDC& o) {
    for (int i = 0; i < kColorCount; ++i) {
        m_pointColors[i].Assign(o.m_pointColors[i]);
        m_lineColors[i].Assign(o.m_lineColors[i]);
        m_lineWidths[i] = o.m_lineWidths[i];
    }
}

bool CRenderDC::IsEqual(const CRenderDC& o) const {
    return m_hDC == o.m_hDC;
}

// --- font --------------------------------------------------------------------------------------

BOOL CRenderDC::CreateGLFont() {
    if (m_pFont == nullptr) {
        m_pFont = std::make_unique<CGLBitmapFont>();
    }
    return m_pFont->CreateForDC(this);
}

CGLBitmapFont* CRenderDC::SelectGLFont(CGLBitmapFont* font) {
    if (font == nullptr) {
        return nullptr;
    }
    CGLBitmapFont* previous = m_pSelectedFont;
    m_pSelectedFont = font;
    SelectObject(font);
    return previous;
}

// --- colours -----------------------------------------------------------------------------------

void CRenderDC::ApplyPointColor(int index) const {
    if (IsColorIndex(index)) {
        GLApplyColor(m_pointColors[index]);
    }
}

void CRenderDC::ApplyLineColor(int index) const {
    if (IsColorIndex(index)) {
        GLApplyColor(m_lineColors[index]);
    }
}

void CRenderDC::ApplyPointState(bool highlighted) const {
    ApplyPointColor(highlighted ? kHighlightColor : kNormalColor);
}

// --- screen and model --------------------------------------------------------------------------

BOOL CRenderDC::ScreenToWorld(const POINT& pt, double* x, double* y) const {
    return m_pEngine != nullptr ? m_pEngine->ScreenToWorld(pt, x, y) : FALSE;
}

BOOL CRenderDC::ScreenDeltaToWorld(const SIZE& delta, double* dx, double* dy) const {
    // The zeros matter without an engine: the lookups then write nothing and both offsets come out
    // as 0.
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
    // Subtracting two mapped points cancels the view's translation. At 0.5 world units per pixel
    // with world y upwards, a delta of (10, 4) gives dx = 5 and dy = y0 - y1 = 2.
    const BOOL from = ScreenToWorld(POINT{0, 0}, &x0, &y0);
    const BOOL to = ScreenToWorld(POINT{delta.cx, delta.cy}, &x1, &y1);
    *dx = x1 - x0;
    *dy = y0 - y1;
    return from && to;
}

double CRenderDC::PixelsToWorld(int pixels) const {
    double dx = 0.0;
    double dy = 0.0;
    ScreenDeltaToWorld(SIZE{pixels, pixels}, &dx, &dy);
    return dx < dy ? dx : dy;
}

void CRenderDC::GetModelBounds(CViewVolume& out) const {
    if (m_pModel != nullptr) {
        m_pModel->GetBoundingBox(out);
    } else {
        out.SetUnit();
    }
}
