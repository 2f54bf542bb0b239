// The fixed state switches (material, culling, transparency, clip planes), error texts and the
// colour operations, checked through the real renderer's state and pixels.
#include "GLHelpers.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "GLColor.h"
#include "OffscreenGL.h"

namespace {

using Floats = std::array<float, 4>;

// Starts from zeros because OpenGL writes only as many values as the state has.
Floats GetFloats(GLenum name) {
    Floats v{};
    glGetFloatv(name, v.data());
    return v;
}

// Shininess is a single value, so it comes back as {100, 0, 0, 0} with the other three still zero.
Floats GetMaterial(GLenum face, GLenum name) {
    Floats v{};
    glGetMaterialfv(face, name, v.data());
    return v;
}

GLint GetInt(GLenum name) {
    GLint v = 0;
    glGetIntegerv(name, &v);
    return v;
}

void ExpectNear(const Floats& actual, const Floats& expected, float tol = 1e-6f) {
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(actual[i], expected[i], tol) << "component " << i;
    }
}

// Alpha is left out. The tolerance allows for rounding to 8 bits, where 0.25 * 255 = 63.75 has to
// become a whole number.
void ExpectPixelNear(const offscreen_gl::Rgba& pixel, std::array<int, 3> expected, int tol = 2) {
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(pixel[i], expected[i], tol) << "channel " << i;
    }
}

// A square over the whole drawable, counter-clockwise (front-facing) unless clockwise is set.
void FullScreenQuad(bool clockwise = false, float nz = 1.0f) {
    // One normal serves all four corners. It is independent of the winding, so a back-facing
    // square that should look like a real back face needs nz = -1 as well.
    glNormal3f(0, 0, nz);
    glBegin(GL_QUADS);
    if (clockwise) {
        glVertex2f(-1, -1);
        glVertex2f(-1, 1);
        glVertex2f(1, 1);
        glVertex2f(1, -1);
    } else {
        glVertex2f(-1, -1);
        glVertex2f(1, -1);
        glVertex2f(1, 1);
        glVertex2f(-1, 1);
    }
    glEnd();
}

class GLStateTest : public OffscreenGL {
protected:
    void ClearTo(float r, float g, float b) {
        glClearColor(r, g, b, 1);
        // Clearing depth too keeps an earlier square at the same depth from hiding the next one
        // where depth testing is on.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    offscreen_gl::Rgba Centre() { return PixelAfterFinish(kWidth / 2, kHeight / 2); }
};

// --- error texts ---

struct ErrorCase {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*provoke)();
    const char* text;
};

void PushTooManyMatrices() {
    const GLint depth = GetInt(GL_MAX_MODELVIEW_STACK_DEPTH);
    // The stack already holds one matrix, so a limit of D is reached after D - 1 pushes and the
    // last one overflows. That records exactly one error, which the test relies on.
    for (GLint i = 0; i < depth; ++i) {
        glPushMatrix();
    }
}

void PopTheExtraMatrices() {
    // It stops at depth 1, since popping the base matrix would itself raise a stack underflow. For
    // cases that pushed nothing it does nothing.
    for (GLint depth = GetInt(GL_MODELVIEW_STACK_DEPTH); depth > 1; --depth) {
        glPopMatrix();
    }
}

TEST_F(GLStateTest, ErrorTextsAreStoredExactly) {
    const ErrorCase cases[] = {
        {"none", [] {}, "No error has been recorded. The value of this symbolic constant is guaranteed to be zero"},
        {"enum", [] { glEnable(0x1234); }, "An unacceptable value is specified for an enumerated argument"},
        {"value", [] { glLineWidth(-1.0f); }, "A numeric argument is out of range. "},
        {"operation", [] { glEnd(); }, "The specified operation is not allowed in the current state."},
        {"overflow", PushTooManyMatrices, "This function would cause a stack overflow. "},
        {"underflow", [] { glPopAttrib(); }, "This function would cause a stack underflow. "},
    };
    for (const ErrorCase& c : cases) {
        c.provoke();
        // The comparison is exact, including the trailing spaces some texts have. Fetching the
        // text also takes the error off OpenGL's record, so the glGetError below finds none.
        EXPECT_EQ(std::string(GetGLErrorText()), c.text) << c.what;
        PopTheExtraMatrices();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "one error per case: " << c.what;
    }
}

// GL_INVALID_FRAMEBUFFER_OPERATION is a real code with no text of its own.
TEST_F(GLStateTest, UnknownErrorGivesEmptyText) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // A framebuffer with nothing attached is incomplete, so this clear raises the error. The flag
    // stays set through the clean-up calls until it is read.
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    EXPECT_EQ(std::string(GetGLErrorText()), "");
}

// --- clip planes ---

struct ClipCase {
    std::vector<int> enabled;
    // 0 when all six planes are in use.
    GLenum free;
};

TEST_F(GLStateTest, FindFreeClipPlaneTakesTheFirstUnused) {
    const ClipCase cases[] = {
        {{}, GL_CLIP_PLANE0},          {{0, 1}, GL_CLIP_PLANE2},   {{0, 2}, GL_CLIP_PLANE1},
        {{1, 2, 3, 4, 5}, GL_CLIP_PLANE0}, {{0, 1, 2, 3, 4}, GL_CLIP_PLANE5}, {{0, 1, 2, 3, 4, 5}, 0},
    };
    for (const ClipCase& c : cases) {
        // Switching all six planes off first keeps one case from leaking into the next.
        for (int i = 0; i < 6; ++i) {
            glDisable(GL_CLIP_PLANE0 + static_cast<GLenum>(i));
        }
        for (int i : c.enabled) {
            glEnable(GL_CLIP_PLANE0 + static_cast<GLenum>(i));
        }
        // A gap is filled before higher planes are considered: with 0 and 2 enabled the answer is
        // plane 1, not 3.
        EXPECT_EQ(GLFindFreeClipPlane(), c.free) << "with " << c.enabled.size() << " planes enabled";
    }
}

// --- material and culling ---

TEST_F(GLStateTest, OneSidedMaterial) {
    // Culling starts in the opposite state, so the check below shows that the call turned it on.
    // TwoSidedMaterial does the same the other way round.
    glDisable(GL_CULL_FACE);
    const float specular[4] = {0.1f, 0.2f, 0.3f, 1.0f};
    GLSetupMaterial(nullptr, specular, true);
    EXPECT_TRUE(GLIsCullFaceEnabled());
    ExpectNear(GetMaterial(GL_FRONT, GL_SPECULAR), {0.1f, 0.2f, 0.3f, 1.0f});
    ExpectNear(GetMaterial(GL_BACK, GL_SPECULAR), {0, 0, 0, 1});  // the back is left alone
    ExpectNear(GetMaterial(GL_FRONT, GL_SHININESS), {100, 0, 0, 0});
    // Only the front follows the current colour here, and lighting stays one-sided, since back
    // faces are culled.
    EXPECT_EQ(GetInt(GL_COLOR_MATERIAL_FACE), GL_FRONT);
    EXPECT_EQ(GetInt(GL_COLOR_MATERIAL_PARAMETER), GL_AMBIENT_AND_DIFFUSE);
    EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
    EXPECT_EQ(GetInt(GL_LIGHT_MODEL_TWO_SIDE), GL_FALSE);
}

TEST_F(GLStateTest, TwoSidedMaterial) {
    glEnable(GL_CULL_FACE);
    GLSetupMaterial(nullptr, nullptr, false);
    EXPECT_FALSE(GLIsCullFaceEnabled());
    for (GLenum face : {GL_FRONT, GL_BACK}) {
        // With no specular given, both faces get white.
        ExpectNear(GetMaterial(face, GL_SPECULAR), {1, 1, 1, 1});
        ExpectNear(GetMaterial(face, GL_SHININESS), {100, 0, 0, 0});
    }
    EXPECT_EQ(GetInt(GL_COLOR_MATERIAL_FACE), GL_FRONT_AND_BACK);
    EXPECT_EQ(GetInt(GL_COLOR_MATERIAL_PARAMETER), GL_AMBIENT_AND_DIFFUSE);
    EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
    EXPECT_EQ(GetInt(GL_LIGHT_MODEL_TWO_SIDE), GL_TRUE);
}

TEST_F(GLStateTest, SetCullFaceOnlyActsOnAChange) {
    glEnable(GL_CULL_FACE);
    // A recognisable specular marks the material: while it is still there and colour tracking is
    // still off, no material setup has run.
    const float custom[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    glMaterialfv(GL_FRONT, GL_SPECULAR, custom);
    EXPECT_FALSE(GLSetCullFace(true));
    ExpectNear(GetMaterial(GL_FRONT, GL_SPECULAR), {0.5f, 0.5f, 0.5f, 1.0f});
    EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));

    // True means that the state was changed; the repeated call below finds nothing to do and
    // returns false.
    EXPECT_TRUE(GLSetCullFace(false));
    EXPECT_FALSE(GLIsCullFaceEnabled());
    EXPECT_EQ(GetInt(GL_LIGHT_MODEL_TWO_SIDE), GL_TRUE);
    EXPECT_FALSE(GLSetCullFace(false));

    EXPECT_TRUE(GLSetCullFace(true));
    EXPECT_TRUE(GLIsCullFaceEnabled());
    EXPECT_EQ(GetInt(GL_LIGHT_MODEL_TWO_SIDE), GL_FALSE);
    // The 0.5 marker is gone, because a real change sets the material up again with the white
    // default.
    ExpectNear(GetMaterial(GL_FRONT, GL_SPECULAR), {1, 1, 1, 1});
}

// Light 0 shines along the view direction on a surface facing the viewer: the colour is the
// global ambient (0.2) times the tracked colour, plus the tracked colour, plus the specular.
TEST_F(GLStateTest, LitMaterialShowsInPixels) {
    const float specular[4] = {0.0f, 0.25f, 0.0f, 1.0f};
    // Blue is the background because no lit colour in this test contains blue, so an undrawn pixel
    // cannot be mistaken for a drawn one.
    ClearTo(0, 0, 1);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    GLSetupMaterial(nullptr, specular, true);
    glColor3f(0.5f, 0.0f, 0.0f);
    FullScreenQuad();
    SCOPED_TRACE("front");
    // Red is 0.2 * 0.5 + 0.5 = 0.6, or 153 of 255; green is the specular alone, 0.25, or 64.
    ExpectPixelNear(Centre(), {153, 64, 0});

    // One-sided: a clockwise (back-facing) square is culled.
    ClearTo(0, 0, 1);
    FullScreenQuad(true, -1.0f);
    SCOPED_TRACE("culled");
    ExpectPixelNear(Centre(), {0, 0, 255});

    // Two-sided: the back face is drawn and lit through its reversed normal. (The renderer
    // copies the colour into newly tracked faces only when the colour changes.)
    GLSetupMaterial(nullptr, specular, false);
    ClearTo(0, 0, 1);
    glColor3f(0.25f, 0.0f, 0.0f);
    FullScreenQuad(true, -1.0f);
    SCOPED_TRACE("back");
    // Red is now 0.2 * 0.25 + 0.25 = 0.3, or 77 after rounding; the specular gives the same 64 as
    // on the front.
    ExpectPixelNear(Centre(), {77, 64, 0});
}

// --- transparency ---

TEST_F(GLStateTest, TransparencyBlendsBySourceAlphaAndRestores) {
    ClearTo(1, 1, 1);
    glEnable(GL_CULL_FACE);
    // This is the colour that switching transparency off must bring back, although another one is
    // set in between.
    glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
    GLSetTransparency(true);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(GetInt(GL_BLEND_SRC), GL_SRC_ALPHA);
    EXPECT_EQ(GetInt(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1, 0, 0, 0.5f);
    FullScreenQuad(true);  // would be culled were culling still on
    // Half of red over white: red stays 1, green and blue become 0 * 0.5 + 1 * 0.5 = 0.5, or 128.
    ExpectPixelNear(Centre(), {255, 128, 128});
    GLSetTransparency(false);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    ExpectNear(GetFloats(GL_CURRENT_COLOR), {0.1f, 0.2f, 0.3f, 0.4f});
    // The saved state has been popped, so each call with true needs its call with false to keep
    // the stack level.
    EXPECT_EQ(GetInt(GL_ATTRIB_STACK_DEPTH), 0);
}

TEST_F(GLStateTest, TransparencyKeepsABlendAlreadyOn) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glEnable(GL_CULL_FACE);
    GLSetTransparency(true);
    // With blending already on, the call leaves both the blend function and culling as they were,
    // and the matching false must not switch off a blend it did not start.
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(GetInt(GL_BLEND_SRC), GL_ONE);
    EXPECT_EQ(GetInt(GL_BLEND_DST), GL_ONE);
    GLSetTransparency(false);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

// --- colours ---

TEST_F(GLStateTest, ColourApplySetsTheCurrentColour) {
    CGLColor c(0.1f, 0.2f, 0.3f);
    c.a = 0.4f;
    c.Apply();
    ExpectNear(GetFloats(GL_CURRENT_COLOR), {0.1f, 0.2f, 0.3f, 0.4f});
    GLApplyColor(CGLColor(0.5f, 0.6f, 0.7f));
    // A colour built from three channels is opaque; an alpha other than 1 has to be set on its
    // own, as above.
    ExpectNear(GetFloats(GL_CURRENT_COLOR), {0.5f, 0.6f, 0.7f, 1.0f});

    CColorPair pair;
    pair.colors[1] = CGLColor(0.9f, 0.8f, 0.7f);
    pair.current = 1;
    // kCurrent follows the pair's current index, here 1, while kNormal gives the 0.7 grey of the
    // entry left at its default.
    pair.Apply(CColorPair::kCurrent);
    ExpectNear(GetFloats(GL_CURRENT_COLOR), {0.9f, 0.8f, 0.7f, 1.0f});
    pair.Apply(CColorPair::kNormal);
    ExpectNear(GetFloats(GL_CURRENT_COLOR), {0.7f, 0.7f, 0.7f, 1.0f});
    // A selector with no meaning leaves the current colour alone.
    pair.Apply(7);
    ExpectNear(GetFloats(GL_CURRENT_COLOR), {0.7f, 0.7f, 0.7f, 1.0f});
}

struct ScaleCase {
    float f;
    bool applies;
};

TEST_F(GLStateTest, ApplyScaledOnlyBelowOne) {
    // The limit at 1 is exclusive, so 1.0 itself does nothing. Zero is allowed, and -1e-11 counts
    // as zero within a small tolerance, but -0.5 is refused.
    const ScaleCase cases[] = {{0.5f, true}, {0.8f, true}, {0.0f, true}, {-1e-11f, true},
                               {1.0f, false}, {1.5f, false}, {-0.5f, false}};
    CGLColor c(0.4f, 0.6f, 1.0f);
    c.a = 0.5f;
    for (const ScaleCase& s : cases) {
        // A known grey before each case shows whether the call set a colour or left the old one.
        glColor4f(0.1f, 0.1f, 0.1f, 0.1f);
        c.ApplyScaled(s.f);
        SCOPED_TRACE(s.f);
        Floats current = GetFloats(GL_CURRENT_COLOR);
        if (s.applies) {
            current[3] = 1.0f;  // a three-channel colour: the alpha is the renderer's business
            ExpectNear(current, {0.4f * s.f, 0.6f * s.f, 1.0f * s.f, 1.0f});
        } else {
            ExpectNear(current, {0.1f, 0.1f, 0.1f, 0.1f});
        }
    }
}

TEST_F(GLStateTest, AppliedColoursReachThePixels) {
    ClearTo(0, 0, 0);
    // COLORREF keeps red in the lowest byte, so 0x00336699 is red 0x99, green 0x66 and blue 0x33.
    CGLColor(COLORREF{0x00336699}).Apply();
    FullScreenQuad();
    ExpectPixelNear(Centre(), {0x99, 0x66, 0x33}, 1);
    CGLColor(0.4f, 0.8f, 1.0f).ApplyScaled(0.5f);
    FullScreenQuad();
    // Halved, the channels are 0.2, 0.4 and 0.5, or 51, 102 and 128. The square is drawn without a
    // clear in between, so it has to replace the first one completely.
    ExpectPixelNear(Centre(), {51, 102, 128});
}

}  // namespace
