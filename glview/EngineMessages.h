#pragma once
// The private messages of the view engine.
#include "WinMessages.h"

// A host announces a new model.
inline constexpr UINT WM_GLVIEW_NEWMODEL = WM_USER + 249;
// A drag in interaction mode 3 left its transform in the engine for the owner to read.
inline constexpr UINT WM_GLVIEW_PENDINGTRANSFORM = WM_USER + 261;
// A host announces a changed model.
inline constexpr UINT WM_GLVIEW_MODELUPDATED = WM_USER + 266;
