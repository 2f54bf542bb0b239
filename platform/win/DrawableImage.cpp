/*
 * Sizes a drawable's RGBA picture and reads single pixels from it.
 */
#include "DrawableImage.h"

#include <cstddef>
#include <stdexcept>

std::array<BYTE, 4> DrawableImage::Pixel(int x, int y) const
{
    if (!Contains(x, y))
        throw std::out_of_range("pixel outside the drawable image");
    // In an image 4 pixels wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * kBytesPerPixel;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

void DrawableImage::Reset(int newWidth, int newHeight)
{
    // A negative size becomes 0 and gives an empty buffer; old pixels are cleared even when the
    // size stays the same.
    width = newWidth > 0 ? newWidth : 0;
    height = newHeight > 0 ? newHeight : 0;
    rgba.assign(static_cast<std::size_t>(width) * height * kBytesPerPixel, 0);
}
