#pragma once
// A headless view of a section from its side, read back as pixels: an orthographic box of
// half-width 16 on a white background, with the section's z axis turned to point up the
// screen, so the section's (x, z) lands on pixel ((x + 16) 2, (z + 16) 2). What a pixel shows
// is sorted into the background, the red a section is given, and the black of wire lines.
#include "../fixtures/OffscreenGL.h"

namespace side_view {

constexpr double kHalf = 16.0;

enum class Seen { background, red, black };

inline const char* Name(Seen s)
{
    switch (s) {
    case Seen::background: return "background";
    case Seen::red: return "red";
    case Seen::black: return "black";
    }
    return "?";
}

inline Seen Classify(const offscreen_gl::Rgba& p)
{
    if (p[0] > 200 && p[1] < 60 && p[2] < 60) return Seen::red;
    if (p[0] < 60 && p[1] < 60 && p[2] < 60) return Seen::black;
    return Seen::background;
}

struct Spot {
    double x;
    double y;
    Seen expected;
};

class SideViewTest : public OffscreenGL {
protected:
    void SetUp() override
    {
        OffscreenGL::SetUp();
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-kHalf, kHalf, -kHalf, kHalf, -kHalf, kHalf);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotated(-90.0, 1.0, 0.0, 0.0);
    }

    Seen At(double x, double y)
    {
        return Classify(PixelAfterFinish(static_cast<int>((x + kHalf) * 2), static_cast<int>((y + kHalf) * 2)));
    }

    // Lines are one pixel wide: a pixel either side of the spot counts.
    bool BlackNear(double x, double y)
    {
        const int px = static_cast<int>((x + kHalf) * 2);
        const int py = static_cast<int>((y + kHalf) * 2);
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                if (Classify(PixelAfterFinish(px + dx, py + dy)) == Seen::black) return true;
            }
        }
        return false;
    }

    // The drawable's pixels that show what is wanted.
    int PixelsSeen(Seen wanted)
    {
        int n = 0;
        for (int i = 0; i < kWidth; ++i)
            for (int j = 0; j < kHeight; ++j) n += Classify(PixelAfterFinish(i, j)) == wanted ? 1 : 0;
        return n;
    }
};

}  // namespace side_view
