#pragma once
// The interfaces the control hands its host besides its dispatch interface: IView (display
// settings, and the way to the view engine's ILook) and the private IHostWindow (the engine on a
// window of the host's choosing). IModel is the kernel's. Each is a face of the control: any of
// them, and the control itself, answers every other (ILook too) and the control's IUnknown.
// Slots follow IUnknown's in table order; both builds share them, since no method passes a
// string.
#include "IModel.h"
#include "ComBool.h"
#include "IUnknown.h"
#include "WinTypes.h"

DEFINE_COM_GUID(IID_IView, "{46F86BAC-A9BD-467B-A3B0-C5B94D106C84}");
DEFINE_COM_GUID(IID_IHostWindow, "{E6440262-9C15-4DF0-A0B5-62F8EEBBD831}");

struct IView : IUnknown {
    virtual HRESULT GetModel(IModel** ppIModel) = 0;
    virtual HRESULT GetGlobalAxesFlag(VARIANT_BOOL* pbShow) = 0;
    virtual HRESULT ShowGlobalAxes(VARIANT_BOOL bShow) = 0;
    virtual HRESULT GetBackColor(LONG* plCOLORREF) = 0;
    virtual HRESULT SetBackColor(LONG lCOLORREF) = 0;
    // 1 surface, 2 wire frame; setting 0 keeps the mode.
    virtual HRESULT GetRenderType(int* pnType) = 0;
    virtual HRESULT SetRenderType(int nType) = 0;

protected:
    ~IView() = default;
};

struct IHostWindow : IUnknown {
    virtual HRESULT Attach(HWND hWnd) = 0;
    virtual HRESULT Detach() = 0;

protected:
    ~IHostWindow() = default;
};
