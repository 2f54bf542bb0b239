#pragma once
// A picture of a window as 0xRRGGBB pixels, and what the end-to-end test reads from it: the
// background along the edges and where the model lies.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using Rgb = std::uint32_t;

constexpr Rgb MakeRgb(unsigned r, unsigned g, unsigned b) { return (r << 16) | (g << 8) | b; }

// The viewer's background until the user chooses another.
inline constexpr Rgb kDefaultBackground = MakeRgb(0xCC, 0xFF, 0xCC);
// Pixels of lit surface that show a model drawn in surface mode, on a window of the default size.
inline constexpr long kSomeSurface = 5000;

// The smallest rectangle holding every pixel of a kind; empty (count 0) when there is none.
struct ModelExtent {
    int left = 0;
    int top = 0;
    int right = -1;   // inclusive
    int bottom = -1;  // inclusive
    long count = 0;   // pixels of the kind
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
    double CentreX() const { return (left + right) / 2.0; }
    double CentreY() const { return (top + bottom) / 2.0; }
};

// Where the model lies in a view, in shares of the view's size, so that pictures of other sizes
// compare: its centre, and its width over the view's shorter side, along which the view fits
// the model.
struct ModelPlacement {
    double centreX = 0.0;
    double centreY = 0.0;
    double width = 0.0;
};

class Screenshot {
public:
    Screenshot() = default;
    Screenshot(int width, int height) : m_width(width), m_height(height), m_pixels(std::size_t(width) * height) {}

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Empty() const { return m_pixels.empty(); }
    Rgb At(int x, int y) const { return m_pixels[std::size_t(y) * m_width + x]; }
    void Set(int x, int y, Rgb colour) { m_pixels[std::size_t(y) * m_width + x] = colour; }

    // The share of the pixels along the four edges (a band of the given width) that have the
    // colour, give or take tolerance in each channel.
    double EdgeShare(Rgb colour, int band = 3, int tolerance = 2) const;
    ModelExtent Extent(const std::function<bool(Rgb)>& ofKind) const;
    // The pixels inside the rectangle of an extent.
    Screenshot Part(const ModelExtent& area) const;
    // The placement of the grey model in this picture of a view.
    ModelPlacement PlacementOfModel() const;
    // The number of distinct colours of a kind.
    int ColourCount(const std::function<bool(Rgb)>& ofKind) const;
    // The share of pixels that differ from the other picture of the same size.
    double DifferenceShare(const Screenshot& other) const;
    // Writes a binary PPM, for looking at a failure.
    bool SavePpm(const std::string& path) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<Rgb> m_pixels;
};

bool SameColour(Rgb a, Rgb b, int tolerance);
// A shade of grey, as the lit surfaces of an uncoloured model are (the frames' axes are pure red,
// green and blue).
bool IsGrey(Rgb colour);
