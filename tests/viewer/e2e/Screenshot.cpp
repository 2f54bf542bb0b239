/*
 * Measures pictures of a window by scanning their pixels, so that tests can compare shares,
 * extents and counts instead of whole reference images. SameColour and IsGrey classify single
 * pixels; EdgeShare uses the first to recognise a background, and PlacementOfModel passes the
 * second to Extent to find the model. Pictures or extents without matching pixels give fixed
 * results rather than a division by zero.
 */
#include "Screenshot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

bool SameColour(Rgb a, Rgb b, int tolerance)
{
    for (int shift : {0, 8, 16}) {
        const int ca = static_cast<int>((a >> shift) & 0xFF);
        const int cb = static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(ca - cb) > tolerance)
            return false;
    }
    return true;
}

bool IsGrey(Rgb colour)
{
    // All three pairs must be close: (100, 112, 106) is grey, (100, 112, 113) is not, since red
    // and blue are 13 apart. The default background, with green 51 above the others, is not grey;
    // black and white are.
    constexpr int kSpread = 12;
    const int r = static_cast<int>((colour >> 16) & 0xFF);
    const int g = static_cast<int>((colour >> 8) & 0xFF);
    const int b = static_cast<int>(colour & 0xFF);
    return std::abs(r - g) <= kSpread && std::abs(g - b) <= kSpread && std::abs(r - b) <= kSpread;
}

double Screenshot::EdgeShare(Rgb colour, int band, int tolerance) const
{
    long total = 0;
    long matching = 0;
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            // One test for all four edges counts a corner pixel once: a 100x80 picture with band 3
            // has 8000 - 94 * 74 = 1044 edge pixels.
            const bool edge = x < band || y < band || x >= m_width - band || y >= m_height - band;
            if (!edge)
                continue;
            ++total;
            matching += SameColour(At(x, y), colour, tolerance) ? 1 : 0;
        }
    }
    return total > 0 ? static_cast<double>(matching) / static_cast<double>(total) : 0.0;
}

ModelExtent Screenshot::Extent(const std::function<bool(Rgb)>& ofKind) const
{
    ModelExtent e;
    // Left and top start past the last pixel, so the first match always lowers them; right and
    // bottom start at -1.
    e.left = m_width;
    e.top = m_height;
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (!ofKind(At(x, y)))
                continue;
            ++e.count;
            e.left = std::min(e.left, x);
            e.right = std::max(e.right, x);
            e.top = std::min(e.top, y);
            e.bottom = std::max(e.bottom, y);
        }
    }
    // Without a match left and top would keep the picture's size, so the default empty extent is
    // restored.
    if (e.count == 0)
        e = ModelExtent{};
    return e;
}

Screenshot Screenshot::Part(const ModelExtent& area) const
{
    if (area.count == 0)
        return {};
    // The area must lie inside this picture, because At checks no bounds.
    Screenshot part(area.Width(), area.Height());
    for (int y = 0; y < part.m_height; ++y)
        for (int x = 0; x < part.m_width; ++x)
            part.Set(x, y, At(area.left + x, area.top + y));
    return part;
}

ModelPlacement Screenshot::PlacementOfModel() const
{
    const ModelExtent model = Extent(IsGrey);
    if (model.count == 0 || Empty())
        return {};
    // In a 640x480 view, a model from x = 220 to 419 has centreX 319.5 / 640 = 0.499 and width 200
    // / 480 = 0.417.
    return {model.CentreX() / m_width, model.CentreY() / m_height,
            model.Width() / static_cast<double>(std::min(m_width, m_height))};
}

int Screenshot::ColourCount(const std::function<bool(Rgb)>& ofKind) const
{
    // Exact values are counted, so shades one step apart are two colours.
    std::set<Rgb> colours;
    for (Rgb p : m_pixels)
        if (ofKind(p))
            colours.insert(p);
    return static_cast<int>(colours.size());
}

double Screenshot::DifferenceShare(const Screenshot& other) const
{
    // Pictures that cannot be compared count as wholly different, so they never pass for an
    // unchanged view.
    if (other.m_width != m_width || other.m_height != m_height || m_pixels.empty())
        return 1.0;
    long differing = 0;
    for (std::size_t i = 0; i < m_pixels.size(); ++i)
        differing += m_pixels[i] != other.m_pixels[i] ? 1 : 0;
    return static_cast<double>(differing) / static_cast<double>(m_pixels.size());
}

bool Screenshot::SavePpm(const std::string& path) const
{
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr)
        return false;
    std::fprintf(out, "P6\n%d %d\n255\n", m_width, m_height);
    for (Rgb p : m_pixels) {
        const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                      static_cast<unsigned char>(p)};
        std::fwrite(rgb, 1, 3, out);
    }
    return std::fclose(out) == 0;
}
