// Clip planes at work on the headless GL back end: what they cut, which GL clip planes they
// take and give back, sharing during a draw, and where the disc is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../primitives/GLCapture.h"
#include "ClipPlane.h"
#include "ClipPlaneTestSupport.h"
#include "Frame.h"

using clip_test::Place;

namespace {

// OpenGL guarantees at least six user clip planes, so the tests can count on GL_CLIP_PLANE0 to
// GL_CLIP_PLANE5.
constexpr int kClipPlanes = 6;

// GL defines the names as consecutive values, so index 2 gives GL_CLIP_PLANE2.
GLenum Gl(int i) { return GL_CLIP_PLANE0 + static_cast<GLenum>(i); }

// One flag for each GL plane in index order, so a single comparison shows both the planes that
// were taken and those that had to be left alone.
std::vector<bool> ClipPlanesOn()
{
    std::vector<bool> on;
    for (int i = 0; i < kClipPlanes; ++i) on.push_back(glIsEnabled(Gl(i)) == GL_TRUE);
    return on;
}

// GL keeps the equation in eye coordinates. It equals the one passed in only if the modelview
// matrix was the identity when the plane was set.
std::vector<double> EquationOf(GLenum plane)
{
    std::vector<double> e(4);
    glGetClipPlane(plane, e.data());
    return e;
}

// The sign counts: GL keeps points where ax + by + cz + d is at least 0, so the negated equation
// describes the same plane but keeps the other half and must not match.
void ExpectEquation(GLenum plane, double a, double b, double c, double d)
{
    const std::vector<double> e = EquationOf(plane);
    EXPECT_NEAR(e[0], a, 1e-9);
    EXPECT_NEAR(e[1], b, 1e-9);
    EXPECT_NEAR(e[2], c, 1e-9);
    EXPECT_NEAR(e[3], d, 1e-9);
}

class ClipPlaneGLTest : public OffscreenGL {
protected:
    void TearDown() override
    {
        // Some tests switch GL planes on themselves and leave them so; they are all turned off
        // before the base class takes down its part.
        for (int i = 0; i < kClipPlanes; ++i) glDisable(Gl(i));
        OffscreenGL::TearDown();
    }

    // A white quad over the whole drawable (normalised device coordinates) on black.
    void DrawQuad()
    {
        // Clearing on each call removes the previous draw, so a cut half shows the background and
        // not remains of an earlier quad.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3d(1, 1, 1);
        glBegin(GL_QUADS);
        glVertex3d(-1, -1, 0);
        glVertex3d(1, -1, 0);
        glVertex3d(1, 1, 0);
        glVertex3d(-1, 1, 0);
        glEnd();
    }

    // One channel is enough, as the quad is white and the background black.
    bool IsLit(int x, int y) { return PixelAfterFinish(x, y)[0] == 255; }
};

// The plane passes through the origin, so the cut runs down the middle of the drawable. The
// samples at a quarter and three quarters of the width lie near x = -0.5 and x = 0.5, one in each
// half.
TEST_F(ClipPlaneGLTest, AnAppliedPlaneCutsAQuadAndTheCutHalfShowsTheBackground)
{
    const struct {
        const char* name;
        bool enabled;
        double normal[3];
        bool leftLit;
        bool rightLit;
    } cases[] = {
        {"keeps the side the normal points to", true, {1, 0, 0}, false, true},
        {"reversed normal keeps the other side", true, {-1, 0, 0}, true, false},
        {"disabled plane cuts nothing", false, {1, 0, 0}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClipPlane plane;
        Place(plane, 0, 0, 0, c.normal[0], c.normal[1], c.normal[2]);
        plane.Enable(c.enabled);
        plane.Apply(true);
        DrawQuad();
        EXPECT_EQ(IsLit(kWidth / 4, kHeight / 2), c.leftLit);
        EXPECT_EQ(IsLit(3 * kWidth / 4, kHeight / 2), c.rightLit);
        // The second draw has to light both samples again, which proves that switching off
        // restores GL and does not merely update the plane's own state.
        plane.Apply(false);
        DrawQuad();
        EXPECT_TRUE(IsLit(kWidth / 4, kHeight / 2));
        EXPECT_TRUE(IsLit(3 * kWidth / 4, kHeight / 2));
    }
}

// GL planes 0 and 1 are already taken by someone else, so the search must pass over them and
// settle on 2.
TEST_F(ClipPlaneGLTest, ApplyTakesTheFirstFreeGLPlaneAndGivesItBack)
{
    ClipPlane plane;
    Place(plane, 0, 0, 2, 0, 0, 1);
    plane.Enable(true);
    glEnable(Gl(0));
    glEnable(Gl(1));
    plane.Apply(true);
    // The id is the GL enum itself, not an index from 0 to 5, and it is -1 while the plane is not
    // applied.
    EXPECT_EQ(plane.GetGLId(), static_cast<int>(Gl(2)));
    EXPECT_TRUE(plane.IsApplied());
    EXPECT_EQ(glIsEnabled(Gl(2)), GL_TRUE);
    // The last term is minus the dot product of normal and point: for (0, 0, 1) and (0, 0, 2) that
    // is -2.
    ExpectEquation(Gl(2), 0, 0, 1, -2);
    plane.Apply(false);
    EXPECT_EQ(plane.GetGLId(), -1);
    EXPECT_EQ(ClipPlanesOn(), (std::vector<bool>{true, true, false, false, false, false}));
}

TEST_F(ClipPlaneGLTest, WithAllSixInUseAPlaneIsSilentlyNotApplied)
{
    for (int i = 0; i < kClipPlanes; ++i) glEnable(Gl(i));
    ClipPlane plane;
    plane.Enable(true);
    plane.Apply(true);
    EXPECT_EQ(plane.GetGLId(), -1);
    // Switching off a plane that never got a GL plane must leave the six others on. Passing the id
    // -1 to glDisable would raise a GL error, which the last check would catch.
    plane.Apply(false);
    EXPECT_EQ(ClipPlanesOn(), std::vector<bool>(kClipPlanes, true));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A new plane starts disabled, so nothing needs to be set. Both ways of applying it are tried.
TEST_F(ClipPlaneGLTest, ADisabledPlaneTakesNoGLPlane)
{
    ClipPlane plane;
    plane.Apply(true);
    plane.ApplyShared(true, nullptr);
    EXPECT_EQ(plane.GetGLId(), -1);
    EXPECT_EQ(ClipPlanesOn(), std::vector<bool>(kClipPlanes, false));
}

TEST_F(ClipPlaneGLTest, AnUnsharedPlaneAppliesItselfInItsOwnCoordinates)
{
    ClipPlane plane;
    Place(plane, 1, 0, 0, 1, 0, 0);
    plane.Enable(true);
    Frame frame;
    // The frame must have no effect here. Were the plane moved into it, x = 1 would become -4 and
    // the last term 4 instead of -1.
    frame.origin.Set(5, 0, 0);
    plane.ApplyShared(true, &frame);
    ASSERT_EQ(plane.GetGLId(), static_cast<int>(Gl(0)));
    ExpectEquation(Gl(0), 1, 0, 0, -1);
    plane.ApplyShared(false, &frame);
    EXPECT_EQ(plane.GetGLId(), -1);
    EXPECT_EQ(glIsEnabled(Gl(0)), GL_FALSE);
}

// The shared plane at global x = 3 becomes x = 1 in a frame whose origin is at 2, which gives (1,
// 0, 0, -1). A user on the negative side gets all four numbers negated.
TEST_F(ClipPlaneGLTest, ASharedPlaneIsAppliedInTheCallersFrameOnItsSideAndKeepsItsGlobalGeometry)
{
    const struct {
        bool positive;
        double expected[4];
    } cases[] = {{true, {1, 0, 0, -1}}, {false, {-1, 0, 0, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.positive ? "positive side" : "negative side");
        ClipPlane shared(true);
        Place(shared, 3, 0, 0, 1, 0, 0);
        shared.Enable(true);
        // Declared after the shared plane, so it is destroyed first and gives up its reference
        // while that plane still exists.
        ClipPlane user;
        user.UseShared(&shared);
        user.SelectSide(c.positive);
        Frame frame;
        frame.origin.Set(2, 0, 0);  // global x = 3 is local x = 1
        user.ApplyShared(true, &frame);
        // The share count tells how many users have the plane switched on at present; it is
        // separate from the reference count, which covers users that are not drawing as well.
        EXPECT_EQ(shared.GetShareCount(), 1);
        EXPECT_EQ(shared.GetGLId(), static_cast<int>(Gl(0)));
        EXPECT_EQ(user.GetGLId(), shared.GetGLId());
        ExpectEquation(Gl(0), c.expected[0], c.expected[1], c.expected[2], c.expected[3]);
        // The change to local coordinates and the reversed side must not stay behind in the shared
        // plane, because its other users start from the global values.
        EXPECT_DOUBLE_EQ(shared.point(1), 3.0);
        EXPECT_DOUBLE_EQ(shared.direction(1), 1.0);
        user.ApplyShared(false, &frame);
        EXPECT_EQ(shared.GetShareCount(), 0);
        EXPECT_EQ(shared.GetGLId(), -1);
        EXPECT_EQ(glIsEnabled(Gl(0)), GL_FALSE);
    }
}

// Order of the four switches of two users A and B: on, on, then off in the given order.
TEST_F(ClipPlaneGLTest, TwoUsersApplyASharedPlaneOnceAndItGoesOffAfterBothSwitchedItOff)
{
    const struct {
        const char* name;
        bool firstOffIsA;
    } cases[] = {{"last on, first off", false}, {"first on, first off", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClipPlane shared(true);
        Place(shared, 0, 0, 0, 1, 0, 0);
        shared.Enable(true);
        ClipPlane a;
        ClipPlane b;
        a.UseShared(&shared);
        b.UseShared(&shared);
        Frame frame;
        a.ApplyShared(true, &frame);
        b.ApplyShared(true, &frame);
        // Two users are counted but just one GL plane is taken.
        EXPECT_EQ(shared.GetShareCount(), 2);
        EXPECT_EQ(ClipPlanesOn(), (std::vector<bool>{true, false, false, false, false, false}));
        (c.firstOffIsA ? a : b).ApplyShared(false, &frame);
        // The first switch-off only lowers the count. The GL plane has to stay on for the other
        // user, whichever of the two leaves first.
        EXPECT_EQ(shared.GetShareCount(), 1);
        EXPECT_EQ(glIsEnabled(Gl(0)), GL_TRUE);
        EXPECT_TRUE(shared.IsApplied());
        (c.firstOffIsA ? b : a).ApplyShared(false, &frame);
        EXPECT_EQ(shared.GetShareCount(), 0);
        EXPECT_EQ(glIsEnabled(Gl(0)), GL_FALSE);
        EXPECT_FALSE(shared.IsApplied());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

// The samples at x = -0.75 and x = -0.25 lie on either side of the local cut at -0.5. A cut left
// at the global 0.5 would darken both, so the lit one proves the conversion.
TEST_F(ClipPlaneGLTest, ASharedPlaneAppliedForOneUserCutsTheQuadInThatUsersFrame)
{
    ClipPlane shared(true);
    Place(shared, 0.5, 0, 0, 1, 0, 0);
    shared.Enable(true);
    ClipPlane user;
    user.UseShared(&shared);
    Frame frame;
    frame.origin.Set(1.0, 0, 0);  // global x = 0.5 is local x = -0.5
    user.ApplyShared(true, &frame);
    DrawQuad();
    EXPECT_FALSE(IsLit(kWidth / 8, kHeight / 2));       // x = -0.75
    EXPECT_TRUE(IsLit(3 * kWidth / 8 + 1, kHeight / 2));  // x = -0.25
    user.ApplyShared(false, &frame);
}

class ClipPlaneDiscTest : public GLCaptureTest {
protected:
    void SetUp() override
    {
        GLCaptureTest::SetUp();
        SetScale(40.0);
    }

    // The z of every disc vertex: the disc is the only geometry below the arrow's start + 1.
    std::vector<double> DiscHeights(ClipPlane& plane, const Frame* frame)
    {
        // Distance is measured from the z axis, so this works for a plane whose point lies on that
        // axis and whose normal runs along it. Vertices within 0.5 of the axis are dropped, which
        // keeps the arrow out of the result.
        std::vector<double> z;
        for (const auto& p : Capture([&] { plane.DrawDisc(2.0, frame); })) {
            if (p.token != GL_POLYGON_TOKEN) continue;
            for (const auto& v : p.v)
                if (std::hypot(v.p[0], v.p[1]) > 0.5) z.push_back(v.p[2]);
        }
        return z;
    }
};

// The plane is at z = 3 and the disc at 3 + 0.001. For a section plane the frame's origin at z = 5
// is added, giving 8.001, whereas a shareable plane ignores the frame it is given.
TEST_F(ClipPlaneDiscTest, TheDiscIsAThousandthInFrontOfThePlaneAndAPlaneOfASectionIsMadeGlobal)
{
    Frame frame;
    frame.origin.Set(0, 0, 5);
    const struct {
        const char* name;
        bool shareable;
        const Frame* frame;
        double expectedZ;
    } cases[] = {
        {"section plane without a frame", false, nullptr, 3.001},
        {"section plane in its frame", false, &frame, 8.001},
        {"shared plane is global already", true, &frame, 3.001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClipPlane plane(c.shareable);
        Place(plane, 0, 0, 3, 0, 0, 1);
        const std::vector<double> z = DiscHeights(plane, c.frame);
        // Without this check the loop below would pass with no vertices at all.
        ASSERT_FALSE(z.empty());
        // The tolerance is a fifth of the 0.001 offset, so a disc drawn exactly in the plane, at
        // 3.000, would fail.
        for (double h : z) EXPECT_NEAR(h, c.expectedZ, 2e-4);
    }
}

}  // namespace
