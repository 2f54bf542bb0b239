#pragma once
// What both builds of the control share: the property pages, the registration flags and the
// control's dispatch identifiers.
#include "Guid.h"
#include "IDispatch.h"

DEFINE_COM_GUID(CLSID_BrenvixPropPage, "{A6BA1ACE-E431-4400-9562-F6563E8B8071}");
DEFINE_COM_GUID(CLSID_BrenvixPropPageRender, "{7ADF34BD-8B02-41D8-A52C-7EBA3A0E7FE1}");
inline constexpr const char* kPropPageProgId = "BRENVIX.BrenvixPropPage.1";
inline constexpr const char* kPropPageRenderProgId = "Brenvix.BrenvixPropPageRender";
inline constexpr unsigned IDS_PROPPAGE_TYPE = 3;
inline constexpr const char* kPropPageTypeName = "Brenvix Property Page";
inline constexpr unsigned IDD_PROPPAGE_GENERAL = 205;
inline constexpr unsigned IDS_PROPPAGE_GENERAL_CAPTION = 201;   // "General"
inline constexpr unsigned IDD_PROPPAGE_RENDER = 208;
inline constexpr unsigned IDS_PROPPAGE_RENDER_CAPTION = 216;    // "Render"

// Activate when visible, set client site first, inside-out, can't link inside, recompose on
// resize.
inline constexpr DWORD kControlMiscStatus = 0x20191;

// The control's dispatch interface: the position in the map.
inline constexpr DISPID DISPID_MODELPATH = 1;
inline constexpr DISPID DISPID_SHOWGLOBALAXES = 2;
inline constexpr DISPID DISPID_SHOWLOCALAXES = 3;
inline constexpr DISPID DISPID_ZNBACKCOLOR = 4;
inline constexpr DISPID DISPID_RENDERSOLID = 5;
inline constexpr DISPID DISPID_GETMODEL = 6;
inline constexpr DISPID DISPID_SAVE = 7;
inline constexpr DISPID DISPID_SAVEAS = 8;
inline constexpr DISPID DISPID_UPDATESURFACE = 9;
inline constexpr DISPID DISPID_GETVIEW = 10;

// The persisted properties' defaults.
inline constexpr COLORREF kDefaultBackColor = 0xCCFFCC;
// What the model path is before the install folder is known.
inline constexpr const char* kInitialModelPath = "C:/Program Files/Zelnor/Models/Cube.glm";
// Appended directly to the install folder for the default model.
inline constexpr const char* kDefaultModelFile = "Models/Cube.glm";
