/*
 * Checks the background colour from its default to the cleared pixel. Set takes over a new colour,
 * tells whether it differs from the held one and, if so, raises the changed mark; Apply makes the
 * colour OpenGL's clear colour and lowers the mark. The first two tests need no rendering context,
 * while the last draws offscreen.
 */
#include "BackgroundColor.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "OffscreenGL.h"

namespace {

TEST(BackgroundColorTest, StartsFromTheDefaultBackgroundUnchanged) {
    const CBackgroundColor background;
    CGLColor c;
    background.Get(c);
    EXPECT_FLOAT_EQ(c.r, 0.8f);
    EXPECT_FLOAT_EQ(c.g, 1.0f);
    EXPECT_FLOAT_EQ(c.b, 0.8f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    EXPECT_FALSE(background.IsChanged());
    // 0.8 * 255 = 204 and 1.0 * 255 = 255, with red in the lowest byte.
    EXPECT_EQ(background.GetColorRef(), 204u | 255u << 8 | 204u << 16);
}

struct SetCase {
    const char* name;
    CGLColor color;
    bool differs;
};

TEST(BackgroundColorTest, SetChangesOnlyForADifferentColor) {
    CGLColor alphaOnly(0.8f, 1.0f, 0.8f);
    alphaOnly.a = 0.5f;
    const SetCase cases[] = {
        {"same", CGLColor(0.8f, 1.0f, 0.8f), false},
        {"red", CGLColor(0.9f, 1.0f, 0.8f), true},
        {"blue", CGLColor(0.8f, 1.0f, 0.80001f), true},
        {"alpha", alphaOnly, true},
    };
    for (const bool wasChanged : {false, true}) {
        for (const SetCase& c : cases) {
            CBackgroundColor background;
            // A mark already raised must survive a Set with the same colour; only Apply lowers it.
            background.m_bChanged = wasChanged ? 1 : 0;
            EXPECT_EQ(background.Set(c.color), c.differs) << c.name;
            EXPECT_EQ(background.IsChanged(), c.differs || wasChanged) << c.name;
            CGLColor held;
            background.Get(held);
            EXPECT_FALSE(held.IsDifferent(c.color)) << c.name;
        }
    }
}

class BackgroundColorGLTest : public OffscreenGL {};

TEST_F(BackgroundColorGLTest, ApplyClearsWithTheColorAndClearsTheMark) {
    CBackgroundColor background;
    ASSERT_TRUE(background.Set(CGLColor(0.0f, 0.0f, 1.0f)));
    background.Apply();
    EXPECT_FALSE(background.IsChanged());
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_FLOAT_EQ(clear[0], 0.0f);
    EXPECT_FLOAT_EQ(clear[1], 0.0f);
    EXPECT_FLOAT_EQ(clear[2], 1.0f);
    EXPECT_FLOAT_EQ(clear[3], 1.0f);
    // Apply only sets the clear colour; the pixels change with this call.
    glClear(GL_COLOR_BUFFER_BIT);
    const Rgba pixel = PixelAfterFinish(kWidth / 2, kHeight / 2);
    EXPECT_EQ(pixel[0], 0);
    EXPECT_EQ(pixel[2], 255);
    EXPECT_EQ(background.GetColorRef(), 255u << 16);
}

}  // namespace
