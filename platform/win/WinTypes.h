#pragma once
// Handles and small geometry records of the window system. A handle is a key into the
// platform's own tables, never a pointer to dereference: a stale or forged handle is looked up
// and rejected instead of crashing.
#include "AfxTypes.h"

struct HWND__;
struct HDC__;
struct HGLRC__;
struct HFONT__;
using HWND = HWND__*;
using HDC = HDC__*;
using HGLRC = HGLRC__*;
using HFONT = HFONT__*;
using HGDIOBJ = void*;

struct POINT {
    LONG x;
    LONG y;
};

struct SIZE {
    LONG cx;
    LONG cy;
};

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
