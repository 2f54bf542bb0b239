#pragma once
// OpenGL rendering contexts and bitmap-font display lists on device contexts.
#include "WinTypes.h"

// Null when the DC is invalid or has no pixel format.
HGLRC wglCreateContext(HDC hdc);
// Makes the context current on the DC for this thread. A null context makes none current
// (the DC is then ignored). Fails for unknown handles, for a DC whose pixel format differs
// from the context's, and for a context current on another thread.
BOOL wglMakeCurrent(HDC hdc, HGLRC hglrc);
// A context current on this thread is made not current first.
BOOL wglDeleteContext(HGLRC hglrc);
HGLRC wglGetCurrentContext();
HDC wglGetCurrentDC();
// Compiles one display list per character first .. first + count - 1 (ANSI code page 1252),
// listBase + i for character first + i: a glBitmap of the glyph in the DC's selected font that
// advances the raster position by the glyph's advance. Needs a current context.
BOOL wglUseFontBitmapsA(HDC hdc, DWORD first, DWORD count, DWORD listBase);
