#pragma once
// The device context that every draw operation receives from the view engine: the window's DC
// plus the colour sets for points and lines, the line widths, the glyph-list font and the way
// back to the model and to the engine. A drawing routine pushes it before changing colours for
// a sub-tree and pops it afterwards.
#include <memory>

#include "AfxTypes.h"
#include "CDC.h"
#include "GLColor.h"
#include "StateStack.h"
#include "WinTypes.h"

class CGLBitmapFont;
class CViewVolume;
class IBoundsSource;
class IScreenMapper;

class CRenderDC : public CDC {
public:
    static constexpr int kColorCount = 4;
    // Both colour sets: index 1 the normal state, 3 the highlighted one; 0 and 2 are spare.
    static constexpr int kNormalColor = 1;
    static constexpr int kHighlightColor = 3;

    explicit CRenderDC(IScreenMapper* engine = nullptr);
    CRenderDC(const CRenderDC&) = delete;
    CRenderDC& operator=(const CRenderDC&) = delete;
    ~CRenderDC() override;

    // Saved colour sets and line widths. Two render DCs are equal when their DC handles are, and
    // a saved copy holds no handle: while attached, RestoreIfChanged always restores and
    // DropState reports a change; while detached, neither ever does.
    virtual void PopState();
    virtual bool DropState();
    virtual void PushState();
    virtual int GetStateCount() const;
    virtual int GetStateCapacity() const;
    virtual void InitStateStack(int capacity);
    virtual bool RestoreIfChanged();
    virtual WORD SetDefaultStackSize(WORD n);
    void GrowStateStack(int n);

    // Nonzero when the font's glyph lists were built in the current context.
    BOOL CreateGLFont();
    // Selects font into the DC and returns the font selected through here before; null does
    // nothing and returns null.
    CGLBitmapFont* SelectGLFont(CGLBitmapFont* font);

    // An index outside 0..3 leaves the current colour unchanged.
    void ApplyPointColor(int index) const;
    void ApplyLineColor(int index) const;
    void ApplyPointState(bool highlighted) const;

    // Colour sets and line widths only: no handle, font or pointer.
    void CopyColors(const CRenderDC& o);
    bool IsEqual(const CRenderDC& o) const;

    // Window pixels to world coordinates through the engine; FALSE (outputs untouched) without
    // one.
    BOOL ScreenToWorld(const POINT& pt, double* x, double* y) const;
    // The world offset of a pixel offset: dx grows with x, dy upwards although window y grows
    // downwards.
    BOOL ScreenDeltaToWorld(const SIZE& delta, double* dx, double* dy) const;
    // The shorter world length of a pixel count along x and y.
    double PixelsToWorld(int pixels) const;
    // The model's bounding box; the unit box without a model.
    void GetModelBounds(CViewVolume& out) const;

    std::unique_ptr<CGLBitmapFont> m_pFont;
    int m_bUseFont = 1;
    CGLColor m_pointColors[kColorCount];
    CGLColor m_lineColors[kColorCount];
    int m_lineWidths[kColorCount] = {1, 1, 1, 1};  // index 2 is never used
    IBoundsSource* m_pModel = nullptr;
    IScreenMapper* m_pEngine = nullptr;

private:
    void ReleaseOwnFont();

    CGLBitmapFont* m_pSelectedFont = nullptr;  // not owned
    StateStack<CRenderDC, &CRenderDC::CopyColors, &CRenderDC::IsEqual> stateStack;
};
