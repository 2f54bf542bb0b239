#pragma once
// Resource and command identifiers of the viewer. Menus, accelerators and the window layer name
// commands by these numbers.
#include "AfxRes.h"

constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDR_MAINFRAME = 128;

constexpr UINT ID_VIEW_GLOBALFRAME = 32771;
constexpr UINT ID_VIEW_LOCALFRAMES = 32772;
constexpr UINT ID_BACKGROUND_MODIFY = 32773;
constexpr UINT ID_BACKGROUND_RESTORE = 32774;
constexpr UINT ID_VIEW_SURFACE = 32775;
constexpr UINT ID_VIEW_WIREFRAME = 32776;
constexpr UINT ID_VIEW_OPTIONS = 32777;

// The status line while the model is meshed.
constexpr UINT IDS_MESHING = 32800;

constexpr UINT IDD_OPTIONS = 3007;
constexpr int IDC_SHOW_GLOBAL_FRAME = 1002;
constexpr int IDC_SHOW_LOCAL_FRAME = 1003;
constexpr int IDC_SIMPLEX_PER_DIM = 3018;
constexpr int IDC_SIMPLEX_LABEL = 3019;
constexpr int IDC_SIMPLEX_SPIN = 3020;

constexpr int IDC_ABOUT_NAME = 1000;
constexpr int IDC_ABOUT_VERSION = 1001;
