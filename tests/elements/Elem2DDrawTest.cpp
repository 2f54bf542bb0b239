// Drawing of segments and arcs, read back through OpenGL feedback.
#include <cmath>

#include "Elem2DTestSupport.h"
#include "OffscreenGL.h"

using namespace elem2d_test;

namespace {

// Draws into OpenGL feedback mode and converts the returned window coordinates, so the tests can
// compare vertices with model coordinates directly.
class Elem2DDrawTest : public OffscreenGL {
protected:
    // Line pieces drawn, each as its two vertices in normalised device coordinates.
    std::vector<std::array<C2DPoint, 2>> Lines(CLineElem& elem)
    {
        const auto primitives = Feedback(GL_2D, [&] { elem.Draw(); });
        std::vector<std::array<C2DPoint, 2>> lines;
        for (const auto& p : primitives) {
            // OpenGL reports a line with the reset token when the stipple pattern restarts, as at
            // the start of a strip, so both tokens count as line pieces.
            EXPECT_TRUE(p.token == GL_LINE_TOKEN || p.token == GL_LINE_RESET_TOKEN);
            lines.push_back({ToNdc(p.vertices[0]), ToNdc(p.vertices[1])});
        }
        return lines;
    }

    static C2DPoint ToNdc(const offscreen_gl::FeedbackVertex& v)
    {
        // Maps window positions 0 to 64 onto -1 to 1: 16 becomes -0.5 and 32 becomes 0. The
        // divisor has to match half the viewport size.
        return C2DPoint(v.position[0] / 32.0 - 1.0, v.position[1] / 32.0 - 1.0);
    }
};

}  // namespace

TEST_F(Elem2DDrawTest, SegmentIsOneLineUnlessItHasNoLength)
{
    auto seg = MakeLine(-0.5, -0.5, 0.5, 0.25);
    const auto lines = Lines(*seg);
    ASSERT_EQ(lines.size(), 1u);
    ExpectPoint(lines[0][0], -0.5, -0.5, 1e-4);
    ExpectPoint(lines[0][1], 0.5, 0.25, 1e-4);
    // Both ends coincide, and such a segment must produce no primitive at all, not even a
    // degenerate line.
    auto dot = MakeLine(0.1, 0.1, 0.1, 0.1);
    EXPECT_TRUE(Lines(*dot).empty());
}

TEST_F(Elem2DDrawTest, ArcIsAStripOfFiftyOneVerticesOnItsCircle)
{
    for (double k : {2.0, -2.0}) {
        auto arc = MakeArc(-0.5, 0, 0.5, 0, k);
        const auto lines = Lines(*arc);
        // A strip of 51 vertices comes back as 50 separate lines, in drawing order, so the first
        // and last vertices are the arc's ends.
        ASSERT_EQ(lines.size(), 50u);
        ExpectPoint(lines.front()[0], -0.5, 0, 1e-4);
        ExpectPoint(lines.back()[1], 0.5, 0, 1e-4);
        for (const auto& line : lines) {
            // Curvature 2 means radius 0.5, and the chord from (-0.5, 0) to (0.5, 0) is a full
            // diameter. The centre is therefore the origin and the distance from it equals the
            // radius for either sign.
            EXPECT_NEAR(line[0].Length(), 0.5, 1e-4);
            EXPECT_LE(k * line[0].y, 1e-4);  // below the chord counter-clockwise, above it clockwise
        }
    }
}
