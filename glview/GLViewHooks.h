#pragma once
// What the view engine asks of a window that is an OpenGL view: the hooks through which the view
// adds lights, tilt, extra drawing and picking without touching the engine. A window that
// implements this interface is the engine's view.
class CBaseModel;
class CDrawParams;
class CRenderDC;
class CViewVolume;

class IGLViewHooks {
public:
    virtual void SetModel(CBaseModel* model) = 0;
    virtual void OnGLInit(CRenderDC* dc, CDrawParams* params) = 0;
    virtual void OnSetLightPosition(float position[4]) = 0;
    virtual void ApplyTilt(CRenderDC* dc, CDrawParams* params) = 0;
    virtual void TiltViewVolume(CDrawParams* params, CViewVolume& volume) = 0;
    virtual void OnFontCreated(CRenderDC* dc) = 0;
    virtual void BeforeDraw(CRenderDC* dc, CDrawParams* params) = 0;
    virtual void DrawExtra(CRenderDC* dc, CDrawParams* params) = 0;
    // True when a pick pass ran, whatever it hit.
    virtual bool Pick(int x, int y) = 0;

protected:
    ~IGLViewHooks() = default;
};
