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

// Each build's identity as a host names it: the control's class, its type library (which
// LoadRegTypeLib loads by this identifier and the version below), its dispatch and event
// interfaces, and its program identifier.
DEFINE_COM_GUID(CLSID_BrenvixNetCtrl, "{D01E1E71-379E-4C63-B6EF-9939C40FE4B4}");
DEFINE_COM_GUID(LIBID_BrenvixNetLib, "{1745C8E0-4E27-4790-80CE-9DE4EAFD8D87}");
DEFINE_COM_GUID(DIID_DBrenvixNet, "{B20C1740-6849-40F1-9045-AD8B10682284}");
DEFINE_COM_GUID(DIID_DBrenvixNetEvents, "{8BC97C43-6F13-487A-A704-4107EB88C3C6}");
inline constexpr const char* kBrenvixNetProgId = "BRENVIXNET.BrenvixNetCtrl.1";
DEFINE_COM_GUID(CLSID_BrenvixCtrl, "{1BF74BAF-DAB3-4A68-A6EC-409E7AAA24BB}");
DEFINE_COM_GUID(LIBID_BrenvixLib, "{11B9E887-5331-431E-9348-BA3F6C1CB487}");
DEFINE_COM_GUID(DIID_DBrenvix, "{A07CC224-5F1A-48C7-9BF1-0E542210C709}");
DEFINE_COM_GUID(DIID_DBrenvixEvents, "{E3F7BFD4-9E56-4255-902C-D85B380D9691}");
inline constexpr const char* kBrenvixProgId = "BRENVIX.BrenvixCtrl.1";
inline constexpr unsigned kTypeLibVersionMajor = 1;
inline constexpr unsigned kTypeLibVersionMinor = 0;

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
