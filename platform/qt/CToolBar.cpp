/*
 * Supplies the run-time class data that DECLARE_DYNAMIC declares for the tool bar.
 */
#include "CToolBar.h"

IMPLEMENT_DYNAMIC(CToolBar, CWnd)
