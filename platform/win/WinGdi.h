#pragma once
// Device contexts, pixel formats and buffer swaps.
//
// A device context stands for one drawable of a given size. Off-screen DCs are made here with
// CreateOffscreenDC; a window owns one such DC for its lifetime and resizes its drawable with
// the window. The drawable's GL surface exists from SetPixelFormat on.
#include "DrawableImage.h"
#include "WinTypes.h"

// Descriptor flags (dwFlags), Win32 values.
constexpr DWORD PFD_DOUBLEBUFFER = 0x00000001;
constexpr DWORD PFD_STEREO = 0x00000002;
constexpr DWORD PFD_DRAW_TO_WINDOW = 0x00000004;
constexpr DWORD PFD_DRAW_TO_BITMAP = 0x00000008;
constexpr DWORD PFD_SUPPORT_GDI = 0x00000010;
constexpr DWORD PFD_SUPPORT_OPENGL = 0x00000020;
constexpr DWORD PFD_GENERIC_FORMAT = 0x00000040;
constexpr DWORD PFD_NEED_PALETTE = 0x00000080;
constexpr DWORD PFD_NEED_SYSTEM_PALETTE = 0x00000100;
constexpr DWORD PFD_DEPTH_DONTCARE = 0x20000000;
constexpr DWORD PFD_DOUBLEBUFFER_DONTCARE = 0x40000000;
constexpr DWORD PFD_STEREO_DONTCARE = 0x80000000;

// Pixel types (iPixelType).
constexpr BYTE PFD_TYPE_RGBA = 0;
constexpr BYTE PFD_TYPE_COLORINDEX = 1;

// Layer types (iLayerType).
constexpr BYTE PFD_MAIN_PLANE = 0;
constexpr BYTE PFD_OVERLAY_PLANE = 1;
constexpr BYTE PFD_UNDERLAY_PLANE = 0xFF;

struct PIXELFORMATDESCRIPTOR {
    WORD nSize;
    WORD nVersion;
    DWORD dwFlags;
    BYTE iPixelType;
    BYTE cColorBits;
    BYTE cRedBits;
    BYTE cRedShift;
    BYTE cGreenBits;
    BYTE cGreenShift;
    BYTE cBlueBits;
    BYTE cBlueShift;
    BYTE cAlphaBits;
    BYTE cAlphaShift;
    BYTE cAccumBits;
    BYTE cAccumRedBits;
    BYTE cAccumGreenBits;
    BYTE cAccumBlueBits;
    BYTE cAccumAlphaBits;
    BYTE cDepthBits;
    BYTE cStencilBits;
    BYTE cAuxBuffers;
    BYTE iLayerType;
    BYTE bReserved;
    DWORD dwLayerMask;
    DWORD dwVisibleMask;
    DWORD dwDamageMask;
};
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40, "callers pass sizeof the descriptor as nSize");

// GetDeviceCaps indexes.
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

// Off-screen drawables. Null when a size is negative.
HDC CreateOffscreenDC(int width, int height);
// Recreates the drawable's surface at the new size; its content is lost, as a window's is.
BOOL ResizeDrawable(HDC hdc, int width, int height);
BOOL GetDrawableSize(HDC hdc, SIZE* size);
// Releases the drawable. A context current on it is made not current first; the context
// itself lives on until wglDeleteContext.
BOOL DeleteDC(HDC hdc);
// The image of the last SwapBuffers (empty before the first one).
BOOL GetPresentedImage(HDC hdc, DrawableImage* image);

int GetDeviceCaps(HDC hdc, int index);

// Pixel formats are numbered from 1; 0 means none.
int ChoosePixelFormat(HDC hdc, const PIXELFORMATDESCRIPTOR* ppfd);
// A drawable's pixel format is set once: setting it again to the same format succeeds, to
// another fails.
BOOL SetPixelFormat(HDC hdc, int format, const PIXELFORMATDESCRIPTOR* ppfd);
int GetPixelFormat(HDC hdc);
// Returns the number of formats; fills *ppfd when it is not null and format is valid.
int DescribePixelFormat(HDC hdc, int format, UINT bytes, PIXELFORMATDESCRIPTOR* ppfd);
// Presents the drawable: its content becomes the presented image. Fails without a pixel
// format.
BOOL SwapBuffers(HDC hdc);
