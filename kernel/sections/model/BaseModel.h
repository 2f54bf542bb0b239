#pragma once
// The state and the drawing contract shared by every model: extent, render mode, colours and
// line widths, the global axes frame and the light set. The view engine knows models only
// through this class.
#include "AxesFrame.h"
#include "CObArray.h"
#include "CObject.h"
#include "GLColor.h"
#include "IBoundsSource.h"
#include "ModelViewLink.h"
#include "ViewVolume.h"
#include "WinTypes.h"
#include "ZNLight.h"

class CArchive;
class CDrawParams;
class CRenderDC;

// The z half-depth of a fitted view volume, in units of the largest coordinate, and the divisor
// that turns the engine's depth back into an axes length.
inline constexpr double g_modelDepthFactor = 5.0;

class CBaseModel : public CObject, public IBoundsSource {
    DECLARE_DYNAMIC(CBaseModel)
public:
    static constexpr int kRenderSolid = 1;
    static constexpr int kRenderWireFrame = 4;
    static constexpr int kColorCount = 4;
    static constexpr int kPointColors = 0;  // colour set 0
    static constexpr int kLineColors = 1;   // colour set 1

    CBaseModel();
    ~CBaseModel() override;
    CBaseModel(const CBaseModel&) = delete;
    CBaseModel& operator=(const CBaseModel&) = delete;

    virtual void Update(bool force);
    // Binds the model, and every attached model, to the engine that has just made hglrc current.
    virtual bool AttachView(HDC hdc, HGLRC hglrc, IModelViewLink* engine);
    // The box to show: the bounding box widened by the margin, deep enough in z to turn in.
    virtual void ComputeViewVolume(CViewVolume& out);
    virtual double ReservedValue();
    virtual void Draw(CRenderDC* dc, CDrawParams* params);
    virtual void ReservedHook(int);
    void GetBoundingBox(CViewVolume& out) override;
    virtual int GetRenderMode();
    virtual void SetupRenderDC(CRenderDC* dc);
    virtual bool IsSolid();
    virtual void DeleteContents();

    int GetOrientationSign() const { return m_nOrientationSign; }
    void SetOrientationSign(int sign);
    void SetRenderMode(int mask) { m_nRenderMode = mask; }
    void UpdateAxesSize(int renderType);
    void GetViewVolume(CViewVolume& out) const;
    void ShowGlobalAxes(bool show);
    bool IsGlobalAxesShown() const { return m_axes.show != 0; }
    void SerializeLights(CArchive& ar, int schema);
    void SetColor(int set, int index, CGLColor color);
    void SetLineWidth(int set, int index, int width);
    void ApplyLineWidth(int mode, int index) const;

    const CGLColor& GetColor(int set, int index) const;
    int GetLineWidth(int index) const;
    const CAxesFrame& GetAxesFrame() const { return m_axes; }
    ZNLight& GetLights() { return m_lights; }
    IModelViewLink* GetViewEngine() const { return m_pViewEngine; }
    // Models that receive AttachView with this one; not owned.
    CObArray& GetAttachedModels() { return m_attached; }

protected:
    CViewVolume m_viewVolume;
    int m_nRenderMode = kRenderSolid;
    int m_nOrientationSign = 1;
    CAxesFrame m_axes;
    CObArray m_attached;
    CGLColor m_pointColors[kColorCount];
    CGLColor m_lineColors[kColorCount];
    int m_lineWidths[kColorCount] = {1, 1, 1, 1};  // width 2 is never drawn with
    ZNLight m_lights;
    IModelViewLink* m_pViewEngine = nullptr;  // not owned

private:
    static bool IsColorIndex(int index) { return index >= 0 && index < kColorCount; }
    CGLColor* ColorSet(int set);
};
