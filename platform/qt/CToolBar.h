#pragma once
// A tool bar of a frame. Frames may hold one without ever creating it; it then shows nothing.
#include "CWnd.h"

class CToolBar : public CWnd {
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar() = default;
};
