/*
 * Holds, compares, packs and stores colours and hands them to OpenGL. Operations on a colour pair
 * go through Select, which turns the which argument into one of two slots or into null, and null
 * makes the operation do nothing. The archive helper writes channels as raw floats in a fixed
 * order and reads them back in the same order, filling local values before it touches the caller's
 * object.
 */
#include "GLColor.h"

#include <GL/gl.h>

#include "CArchive.h"
#include "NumericConstants.h"

namespace {

constexpr double kChannelMax = 255.0;

// Truncated towards zero like the stored colour references; out-of-range and NaN channels are
// clamped so that they never spill into the neighbouring byte.
COLORREF PackChannel(float value, int shift) {
    // For example, 0.5 in green gives 127.5, is cut to 127 and shifted by 8 to 0x7F00.
    const double scaled = value * kChannelMax;
    // The negated test is true for NaN as well, which must not reach the integer conversion.
    if (!(scaled > 0.0)) {
        return 0;
    }
    const COLORREF byte = scaled >= kChannelMax ? 0xFFu : static_cast<COLORREF>(scaled);
    return byte << shift;
}

}  // namespace

// --- CGLColor ----------------------------------------------------------------------------------

bool CGLColor::Set(float red, float green, float blue) {
    // Compared before the channels are overwritten; alpha is neither compared nor changed.
    const bool changed = r != red || g != green || b != blue;
    r = red;
    g = green;
    b = blue;
    return changed;
}

void CGLColor::Assign(const CGLColor& c) {
    r = c.r;
    g = c.g;
    b = c.b;
    a = c.a;
}

bool CGLColor::IsDifferent(const CGLColor& c) const {
    return r != c.r || g != c.g || b != c.b || a != c.a;
}

COLORREF CGLColor::GetColorRef() const {
    return PackChannel(r, 0) | PackChannel(g, 8) | PackChannel(b, 16);
}

void CGLColor::SetColorRef(COLORREF c) {
    r = ChannelOf(c, 0);
    g = ChannelOf(c, 8);
    b = ChannelOf(c, 16);
}

void CGLColor::GetRGBA(float out[4]) const {
    if (out == nullptr) {
        return;
    }
    out[0] = r;
    out[1] = g;
    out[2] = b;
    out[3] = a;
}

void CGLColor::SetRGBA(const float in[4]) {
    if (in == nullptr) {
        return;
    }
    r = in[0];
    g = in[1];
    b = in[2];
    a = in[3];
}

CGLColor CGLColor::Add(const CGLColor& c) const {
    return CGLColor(r + c.r, g + c.g, b + c.b);
}

void CGLColor::Scale(float f) {
    r *= f;
    g *= f;
    b *= f;
}

void CGLColor::Apply() const {
    const float rgba[4] = {r, g, b, a};
    glColor4fv(rgba);
}

void CGLColor::ApplyScaled(float f) const {
    if (f > -num::kTolerance && f < 1.0f) {
        // glColor3f sets the current alpha to 1, so the alpha of this colour is not used here.
        glColor3f(r * f, g * f, b * f);
    }
}

void GLApplyColor(CGLColor c) {
    glColor4f(c.r, c.g, c.b, c.a);
}

// --- CColorPair --------------------------------------------------------------------------------

CGLColor* CColorPair::Select(int which) {
    // Casting const away is sound because this overload runs only on a non-const pair.
    return const_cast<CGLColor*>(static_cast<const CColorPair*>(this)->Select(which));
}

const CGLColor* CColorPair::Select(int which) const {
    // kCurrent is resolved once: if current itself holds 2 or another value outside the two slots,
    // the result is null.
    const int index = which == kCurrent ? current : which;
    return index == kNormal || index == kHighlighted ? &colors[index] : nullptr;
}

void CColorPair::SetColor(CGLColor c, int which) {
    if (CGLColor* slot = Select(which)) {
        slot->Assign(c);
    }
}

void CColorPair::GetColor(CGLColor& out, int which) const {
    if (const CGLColor* slot = Select(which)) {
        out.Assign(*slot);
    }
}

void CColorPair::SetColorRGB(float r, float g, float b, int which) {
    if (CGLColor* slot = Select(which)) {
        slot->Set(r, g, b);
    }
}

void CColorPair::Apply(int which) const {
    if (const CGLColor* slot = Select(which)) {
        slot->Apply();
    }
}

void CColorPair::Assign(const CColorPair& o) {
    colors[0].Assign(o.colors[0]);
    colors[1].Assign(o.colors[1]);
    current = o.current;
}

// --- CColorArchive -----------------------------------------------------------------------------

void CColorArchive::SerializeColor(CGLColor& c) {
    float rgba[4];
    if (archive->IsStoring()) {
        c.GetRGBA(rgba);
        for (float channel : rgba) {
            *archive << channel;
        }
        return;
    }
    for (float& channel : rgba) {
        *archive >> channel;
    }
    // Reached only after all four reads succeed, so an exception on a short stream leaves c as it
    // was.
    c.SetRGBA(rgba);
}

void CColorArchive::SerializeColorPair(CColorPair& pair) {
    if (archive->IsStoring()) {
        SerializeColor(pair.colors[0]);
        SerializeColor(pair.colors[1]);
        *archive << pair.factor;
        return;
    }
    // Both colours and the factor are read into locals first; an exception halfway cannot leave
    // the pair with one new and one old colour. The current selection is not part of the stored
    // data and stays.
    CGLColor normal;
    CGLColor highlighted;
    float factor = 0.0f;
    SerializeColor(normal);
    SerializeColor(highlighted);
    *archive >> factor;
    pair.colors[0].Assign(normal);
    pair.colors[1].Assign(highlighted);
    pair.factor = factor;
}
