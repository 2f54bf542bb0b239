#pragma once
// GDI fonts: the subset that bitmap-font display lists need. SelectObject, DeleteObject and
// GetStockObject deal in fonts, pens, brushes and palettes (the others are in WinDraw.h).
#include "WinTypes.h"

constexpr int LF_FACESIZE = 32;

// Weights.
constexpr LONG FW_DONTCARE = 0;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;

// Character sets.
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;

// Stock objects.
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_GUI_FONT = 17;

struct LOGFONTA {
    LONG lfHeight;  // < 0: character (em) height in pixels; > 0: cell height; 0: default
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[LF_FACESIZE];
};

// Null when no installed font can stand in for the face (fontconfig finds a substitute for
// faces that are not installed, as Windows does).
HFONT CreateFontIndirectA(const LOGFONTA* lf);
// Copies a font's LOGFONTA into out; returns the bytes copied, 0 on failure.
int GetObjectA(HGDIOBJ object, int bytes, void* out);
// Selects a font, pen or brush into the DC and returns the previously selected one of its
// kind; null on failure. Palettes are selected with SelectPalette.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
// Fails while the object is selected into a DC. Stock objects are never deleted.
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ GetStockObject(int index);
