#pragma once
// The picture a drawable last presented with SwapBuffers.
#include <array>
#include <vector>

#include "AfxTypes.h"

struct DrawableImage {
    static constexpr int kBytesPerPixel = 4;

    int width = 0;
    int height = 0;
    // RGBA, four bytes per pixel, rows bottom-up as OpenGL reads them (and as bottom-up DIBs
    // store them), so that y counts from the bottom row like window coordinates in GL.
    std::vector<BYTE> rgba;

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // Throws std::out_of_range outside the image.
    std::array<BYTE, 4> Pixel(int x, int y) const;
    void Reset(int newWidth, int newHeight);
};
