#pragma once
// Colours as models and sections describe them: an RGBA colour of four floats (0..1), a pair of
// colours (normal and highlighted), and the helper that stores both in the model file. This is
// the chief header of the colour family: materials (Material.h), lights (LightRecord.h,
// ZNLight.h), axes frames (AxesFrame.h) and the OpenGL helpers (GLHelpers.h) build on it.
//
// Every constructor is constexpr so that global colours are constant-initialised: no start-up
// code runs for them and no static initialiser can see one half-built.
#include "AfxTypes.h"

class CArchive;

class CGLColor {
public:
    constexpr CGLColor() : r(kDefaultChannel), g(kDefaultChannel), b(kDefaultChannel), a(1.0f) {}
    constexpr CGLColor(float red, float green, float blue) : r(red), g(green), b(blue), a(1.0f) {}
    constexpr explicit CGLColor(COLORREF c)
        : r(ChannelOf(c, 0)), g(ChannelOf(c, 8)), b(ChannelOf(c, 16)), a(1.0f) {}
    constexpr CGLColor(const CGLColor&) = default;
    constexpr CGLColor& operator=(const CGLColor&) = default;
    constexpr virtual ~CGLColor() {}

    // Exact comparisons: a colour is "changed" only when a float differs bit for bit in value.
    bool Set(float red, float green, float blue);
    void Assign(const CGLColor& c);
    bool IsDifferent(const CGLColor& c) const;

    // Each channel times 255, truncated and clamped to 0..255, packed red | green << 8 | blue << 16.
    COLORREF GetColorRef() const;
    void SetColorRef(COLORREF c);  // alpha kept
    void GetRGBA(float out[4]) const;
    void SetRGBA(const float in[4]);

    CGLColor Add(const CGLColor& c) const;  // alpha of the sum is 1
    void Scale(float f);                    // alpha kept

    void Apply() const;
    // Only factors in (-1e-10, 1) colour anything; others leave the OpenGL colour as it is.
    void ApplyScaled(float f) const;

    float r;
    float g;
    float b;
    float a;

private:
    static constexpr float kDefaultChannel = 0.7f;
    static constexpr float kChannelScale = 1.0f / 255.0f;
    static constexpr float ChannelOf(COLORREF c, int shift) {
        return static_cast<float>((c >> shift) & 0xFFu) * kChannelScale;
    }
};

void GLApplyColor(CGLColor c);

// The colour the background starts from.
inline constinit const CGLColor g_defaultBackgroundColor(0.8f, 1.0f, 0.8f);

// A normal and a highlighted colour. Operations take which = 0 (normal), 1 (highlighted) or
// 2 (whichever `current` selects); any other value selects nothing.
class CColorPair {
public:
    static constexpr int kNormal = 0;
    static constexpr int kHighlighted = 1;
    static constexpr int kCurrent = 2;

    constexpr CColorPair() = default;
    constexpr CColorPair(const CColorPair&) = default;
    constexpr CColorPair& operator=(const CColorPair&) = default;
    constexpr virtual ~CColorPair() = default;

    void SetColor(CGLColor c, int which);
    void GetColor(CGLColor& out, int which) const;
    void SetColorRGB(float r, float g, float b, int which);
    void Apply(int which) const;
    void Assign(const CColorPair& o);  // colours and current; factor is not copied

    int current = kNormal;
    CGLColor colors[2];
    float factor = 0.2f;  // stored with the pair, not otherwise used

private:
    CGLColor* Select(int which);
    const CGLColor* Select(int which) const;
};

// Reads or writes colours according to the archive's direction. Built on the stack around one
// serialisation. A short stream ends in the archive's end-of-file exception, and a colour that
// could not be read whole is left unchanged.
class CColorArchive {
public:
    explicit CColorArchive(CArchive* ar) : archive(ar) {}
    virtual ~CColorArchive() = default;

    void SerializeColor(CGLColor& c);           // 16 bytes: r, g, b, a
    void SerializeColorPair(CColorPair& pair);  // 36 bytes: colour 0, colour 1, factor

private:
    CArchive* archive;  // not owned
};

