#pragma once
// The property pages' dialog templates and strings. Each module keeps its own resources; the
// pages add theirs (when missing) whenever one of them is made.
#include "WinTypes.h"

// General page (dialog IDD_PROPPAGE_GENERAL).
constexpr int IDC_MODEL_PATH = 218;
constexpr int IDC_EDIT_MODEL = 219;
constexpr int IDC_MODEL_PATH_LABEL = 220;
constexpr int IDC_BROWSE = 221;

// Render page (dialog IDD_PROPPAGE_RENDER).
constexpr int IDC_SHOW_GLOBAL_AXES = 204;
constexpr int IDC_SHOW_LOCAL_AXES = 207;
constexpr int IDC_MODIFY_COLOUR = 3302;
constexpr int IDC_COLOUR_SWATCH = 3303;
constexpr int IDC_BACKGROUND_GROUP = 210;
constexpr int IDC_BACK_COLOUR = 211;
constexpr int IDC_RENDER_SOLID = 213;
// Where the swatch button lies in the page's client coordinates.
constexpr RECT kColourSwatchRect{120, 70, 160, 90};

void EnsurePropertyPageResources();
