/*
 * Runs small GL drawings in feedback and selection mode, where GL returns records instead of
 * pixels, and checks the decoded results. Each test passes its drawing as a callable to Feedback
 * or Select, which gives back the primitives or hits it produced. The expected coordinates rest on
 * a 64 x 64 viewport and on identity matrices, so the selection test, which alters the projection,
 * puts it back at the end.
 */
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include "OffscreenGL.h"

namespace {

using offscreen_gl::FeedbackPrimitive;

TEST_F(OffscreenGL, FeedbackReportsWindowCoordinatesAndColours)
{
    const auto primitives = Feedback(GL_3D_COLOR, [] {
        // The current colour is latched by each glVertex call, so it has to be set before the
        // vertex it belongs to.
        glColor4f(1, 0, 0, 1);
        glBegin(GL_TRIANGLES);
        glVertex3f(-1, -1, 0);
        glColor4f(0, 1, 0, 1);
        glVertex3f(1, -1, 0.5f);
        glColor4f(0, 0, 1, 1);
        glVertex3f(0, 1, -0.5f);
        glEnd();
    });
    ASSERT_EQ(primitives.size(), 1u);
    EXPECT_EQ(primitives[0].token, static_cast<GLenum>(GL_POLYGON_TOKEN));
    ASSERT_EQ(primitives[0].vertices.size(), 3u);
    struct Expected {
        float x, y, z;
        std::array<float, 4> color;
    };
    // Window x = (ndc + 1) * 32, depth = (ndc + 1) / 2.
    const Expected expected[] = {{0, 0, 0.5f, {1, 0, 0, 1}}, {64, 0, 0.75f, {0, 1, 0, 1}}, {32, 64, 0.25f, {0, 0, 1, 1}}};
    // For the last vertex (0, 1, -0.5) this means x = 32, y = 64 and depth 0.25. The positions get
    // a tolerance for the transform arithmetic; the colours pass through unchanged and are
    // compared exactly.
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& vertex = primitives[0].vertices[i];
        EXPECT_NEAR(vertex.position[0], expected[i].x, 1e-4) << i;
        EXPECT_NEAR(vertex.position[1], expected[i].y, 1e-4) << i;
        EXPECT_NEAR(vertex.position[2], expected[i].z, 1e-4) << i;
        EXPECT_EQ(vertex.color, expected[i].color) << i;
    }
}

TEST_F(OffscreenGL, FeedbackSplitsLineStripsAndPassesMarkers)
{
    const auto primitives = Feedback(GL_3D, [] {
        glPassThrough(7);
        glBegin(GL_LINE_STRIP);
        glVertex2f(-0.5f, 0);
        glVertex2f(0, 0);
        glVertex2f(0.5f, 0.5f);
        glEnd();
    });
    // One marker plus two segments, since a strip of three vertices makes two lines.
    ASSERT_EQ(primitives.size(), 3u);
    EXPECT_EQ(primitives[0].token, static_cast<GLenum>(GL_PASS_THROUGH_TOKEN));
    EXPECT_EQ(primitives[0].passThrough, 7.0f);
    // The first segment may carry the stipple-reset token; implementations differ.
    for (std::size_t i = 1; i < 3; ++i)
        EXPECT_TRUE(primitives[i].token == GL_LINE_TOKEN || primitives[i].token == GL_LINE_RESET_TOKEN) << i;
    // The stipple pattern restarts only at the beginning of a strip, so the second segment must
    // carry the plain token.
    EXPECT_EQ(primitives[2].token, static_cast<GLenum>(GL_LINE_TOKEN));
    ASSERT_EQ(primitives[2].vertices.size(), 2u);
    EXPECT_NEAR(primitives[2].vertices[1].position[0], 48, 1e-4);
    EXPECT_NEAR(primitives[2].vertices[1].position[1], 48, 1e-4);
}

TEST_F(OffscreenGL, FeedbackOfClippedGeometryIsEmpty)
{
    const auto primitives = Feedback(GL_3D, [] {
        glBegin(GL_POINTS);
        // Outside the -1 to 1 clip volume, so the point is dropped before it can produce a record.
        glVertex2f(3, 3);
        glEnd();
    });
    EXPECT_TRUE(primitives.empty());
}

// Two squares side by side, named 1 and 2, the right one inside group 9.
void DrawNamedSquares()
{
    glPushName(1);
    glRectf(-0.9f, -0.4f, -0.1f, 0.4f);
    // Replaces the 1 on top of the name stack instead of adding to it, so the right square is
    // recorded as {9, 2} and not {1, 9, 2}. The two pops at the end leave the stack as it was
    // found.
    glLoadName(9);
    glPushName(2);
    glRectf(0.1f, -0.4f, 0.9f, 0.4f);
    glPopName();
    glPopName();
}

TEST_F(OffscreenGL, SelectionPicksTheNameUnderThePoint)
{
    struct Case {
        int x, y;
        std::vector<GLuint> names;  // empty: no hit
    };
    // The squares cover window x 3.2 to 28.8 and 35.2 to 60.8, both at y 19.2 to 44.8. A 3 x 3
    // pick region around (32, 32) reaches only from 30.5 to 33.5 and falls into the gap; around
    // (16, 60) it lies above both.
    const Case cases[] = {{16, 32, {1}}, {48, 32, {9, 2}}, {32, 32, {}}, {16, 60, {}}};
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    for (const Case& c : cases) {
        const auto hits = Select([&] {
            glMatrixMode(GL_PROJECTION);
            // gluPickMatrix multiplies onto the current matrix, so without this reset the region
            // of the previous case would still be applied.
            glLoadIdentity();
            gluPickMatrix(c.x, c.y, 3, 3, viewport);
            glMatrixMode(GL_MODELVIEW);
            DrawNamedSquares();
        });
        if (c.names.empty()) {
            EXPECT_TRUE(hits.empty()) << c.x << "," << c.y;
            continue;
        }
        ASSERT_EQ(hits.size(), 1u) << c.x << "," << c.y;
        EXPECT_EQ(hits[0].names, c.names);
        EXPECT_LE(hits[0].zMin, hits[0].zMax);
    }
    // A pick matrix left behind would blow up a few pixels to the whole viewport for later
    // drawing.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
}

}  // namespace
