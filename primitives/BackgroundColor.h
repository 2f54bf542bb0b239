#pragma once
// The view's clear colour, with a flag that tells the next render pass to apply it.
#include "AfxTypes.h"
#include "GLColor.h"

class CBackgroundColor {
public:
    CBackgroundColor();  // the start-up default background, not changed
    virtual ~CBackgroundColor();

    // False, and nothing changes, for the colour already held (exact comparison); else stores
    // it and marks it changed.
    bool Set(CGLColor c);
    // Makes the colour the OpenGL clear colour and clears the changed mark.
    void Apply();
    bool IsChanged() const { return m_bChanged != 0; }
    COLORREF GetColorRef() const;
    void Get(CGLColor& out) const;

    CGLColor m_color;
    BYTE m_bChanged = 0;
};
