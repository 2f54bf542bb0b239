// The drawing order of section trees, read back as pixels on the headless back end. Sections
// are flat squares in their local xy plane; with identity matrices a point (x, y) of the plane
// z = 0 lands on pixel ((x + 1) 32, (y + 1) 32) of the 64 x 64 drawable.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "../fixtures/OffscreenGL.h"
#include "CGeometryException.h"
#include "IAxis.h"
#include "IClipPlane.h"
#include "RenderDC.h"
#include "Section.h"
#include "SectionTestSupport.h"
#include "TranslationSymmetry.h"

using namespace section_test;

namespace {

const CGLColor kRed(1.0f, 0.0f, 0.0f);
const CGLColor kGreen(0.0f, 1.0f, 0.0f);
const CGLColor kBlue(0.0f, 0.0f, 1.0f);

class SectionDrawTest : public OffscreenGL {
protected:
    enum class Seen { background, red, green, blue };

    static const char* Name(Seen s)
    {
        switch (s) {
        case Seen::background: return "background";
        case Seen::red: return "red";
        case Seen::green: return "green";
        case Seen::blue: return "blue";
        }
        return "?";
    }

    struct Spot {
        double x;
        double y;
        Seen expected;
    };

    void SetUp() override
    {
        OffscreenGL::SetUp();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
    }

    // A square that shows no local axes, so only its surface colours the drawable.
    template <class Section = QuadSection>
    Section* Square(double cx, double cy, double half, CGLColor color)
    {
        auto* s = new Section(cx, cy, half, color, &log);
        s->SetShowLocalAxes(false);
        return s;
    }

    void DrawTree(CSection& root)
    {
        root.Draw(&dc, &params);
        EXPECT_EQ(EnabledClipPlanes(), 0) << "a draw leaves no clip plane on";
        EXPECT_EQ(params.m_nSymmetryIndex, -1);
        EXPECT_EQ(params.m_bDrawingCopy, 0);
        EXPECT_EQ(params.m_bNaturalWinding, 1);
    }

    Seen At(double x, double y)
    {
        const Rgba p = PixelAfterFinish(static_cast<int>((x + 1) * 32), static_cast<int>((y + 1) * 32));
        // The axes frame draws y in a half-bright green.
        const auto lit = [](BYTE c) { return c > 100; };
        const auto dark = [](BYTE c) { return c < 40; };
        if (lit(p[0]) && dark(p[1]) && dark(p[2])) return Seen::red;
        if (lit(p[1]) && dark(p[0]) && dark(p[2])) return Seen::green;
        if (lit(p[2]) && dark(p[0]) && dark(p[1])) return Seen::blue;
        return Seen::background;
    }

    void ExpectSpots(const std::vector<Spot>& spots)
    {
        for (const Spot& s : spots) {
            EXPECT_STREQ(Name(At(s.x, s.y)), Name(s.expected)) << "at (" << s.x << ", " << s.y << ")";
        }
    }

    int DrawsOf(const CSection* section) const
    {
        int n = 0;
        for (const SurfaceDraw& d : log) n += d.section == section ? 1 : 0;
        return n;
    }

    std::vector<SurfaceDraw> log;
    CRenderDC dc;
    CDrawParams params;
};

// A kind whose surface fails half way, after it has opened what the kinds open: the GL state
// for its own drawing, the base surface bracket and an active context of its own.
class FailingSurface : public QuadSection {
public:
    using QuadSection::QuadSection;

    void DrawSurface(CRenderDC* dc, CDrawParams* params) override
    {
        glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
        CSection::DrawSurface(dc, params);
        PushActive();
        glPushMatrix();
        throw CGeometryException("Surface failed", "FailingSurface", "DrawSurface()");
    }
};

// What a draw must leave as it found it, whichever way it ends.
struct DrawState {
    GLint matrices = 0;
    GLint attributes = 0;
    int savedParams = 0;
    int savedContexts = 0;
    double step = 0.0;
    bool lighting = false;

    static DrawState Now(const CDrawParams& params)
    {
        DrawState state;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &state.matrices);
        glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &state.attributes);
        state.savedParams = params.GetStateCount();
        state.savedContexts = g_modelContext.GetStateCount();
        state.step = g_modelContext.meshStep;
        state.lighting = glIsEnabled(GL_LIGHTING) == GL_TRUE;
        return state;
    }

    void ExpectSameAs(const DrawState& before) const
    {
        EXPECT_EQ(matrices, before.matrices);
        EXPECT_EQ(attributes, before.attributes);
        EXPECT_EQ(savedParams, before.savedParams);
        EXPECT_EQ(savedContexts, before.savedContexts);
        EXPECT_EQ(step, before.step);
        EXPECT_EQ(lighting, before.lighting);
    }
};

// Sets plane 0 of a section through COM, as a host does.
void SetPlane(CSection& section, int index, const SMat& point, const SMat& normal, bool clipChildren)
{
    IClipPlane* plane = nullptr;
    ASSERT_EQ(section.GetClipArrayFace()->GetClipPlane(index, &plane), S_OK);
    IAxis* axis = nullptr;
    ASSERT_EQ(plane->GetNormal(&axis), S_OK);
    EXPECT_EQ(axis->SetLocation(point(1), point(2), point(3)), S_OK);
    EXPECT_EQ(axis->SetDirection(normal(1), normal(2), normal(3)), S_OK);
    axis->Release();
    EXPECT_EQ(plane->SetClipChildren(clipChildren ? TRUE : FALSE), S_OK);
    EXPECT_EQ(plane->Enable(TRUE), S_OK);
    plane->Release();
}

}  // namespace

TEST_F(SectionDrawTest, ChildrenAreDrawnBeforeTheSurfaceWithTheirOwnState)
{
    QuadSection* parent = Square(0, 0, 0.3, kRed);
    QuadSection* child = Square(0.2, 0, 0.3, kGreen);
    ASSERT_TRUE(parent->AddChild(child));
    params.m_bDrawingCopy = 0;
    DrawTree(*parent);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].section, child);
    EXPECT_EQ(log[0].level, -1);
    EXPECT_FALSE(log[0].copy);
    EXPECT_EQ(log[1].section, parent);
    // Where both cover the drawable the parent, drawn last, shows.
    ExpectSpots({{-0.2, 0, Seen::red}, {0.1, 0, Seen::red}, {0.4, 0, Seen::green}, {0.7, 0, Seen::background}});
    parent->Release();
}

TEST_F(SectionDrawTest, ChildMovesWithItsParentTransform)
{
    QuadSection* parent = Square(-0.6, 0, 0.1, kRed);
    parent->GetLocalFrame().SetOrigin(0.2, 0, 0);
    QuadSection* child = Square(0, 0.5, 0.1, kGreen);
    child->GetLocalFrame().SetOrigin(0.6, 0, 0);
    ASSERT_TRUE(parent->AddChild(child));
    DrawTree(*parent);
    ExpectSpots({{-0.4, 0, Seen::red}, {0.6, 0.5, Seen::green}, {0.8, 0.5, Seen::background}});
    parent->Release();
}

TEST_F(SectionDrawTest, TranslationRepeatsTheSurfaceAndChildrenAsAsked)
{
    for (bool includeChildren : {true, false}) {
        SCOPED_TRACE(includeChildren ? "children repeated" : "children once");
        log.clear();
        glClear(GL_COLOR_BUFFER_BIT);
        QuadSection* s = Square(-0.6, 0, 0.1, kRed);
        QuadSection* child = Square(-0.6, 0.5, 0.1, kGreen);
        ASSERT_TRUE(s->AddChild(child));
        auto* t = new TranslationSymmetry;
        t->SetVector(0.5, 0, 0);
        t->SetRepeatCount(2);
        t->SetIncludeChildren(includeChildren);
        s->GetSymmetries()->AddSymmetry(t);
        DrawTree(*s);
        EXPECT_EQ(DrawsOf(s), 3);
        EXPECT_EQ(DrawsOf(child), includeChildren ? 3 : 1);
        const Seen repeatedChild = includeChildren ? Seen::green : Seen::background;
        ExpectSpots({{-0.6, 0, Seen::red}, {-0.1, 0, Seen::red}, {0.4, 0, Seen::red}, {0.9, 0, Seen::background},
                     {-0.6, 0.5, Seen::green}, {-0.1, 0.5, repeatedChild}, {0.4, 0.5, repeatedChild}});
        std::vector<bool> copies;
        for (const SurfaceDraw& d : log) {
            if (d.section == s) copies.push_back(d.copy);
        }
        EXPECT_EQ(copies, (std::vector<bool>{false, true, true}));
        s->Release();
    }
}

TEST_F(SectionDrawTest, AxialSymmetryClosesTheCircleWithItsCopies)
{
    const struct {
        int repeat;
        std::vector<Spot> spots;
    } cases[] = {
        {1, {{0.5, 0, Seen::red}, {-0.5, 0, Seen::red}, {0, 0.5, Seen::background}, {0, -0.5, Seen::background}}},
        {3, {{0.5, 0, Seen::red}, {0, 0.5, Seen::red}, {-0.5, 0, Seen::red}, {0, -0.5, Seen::red}, {0.35, 0.35, Seen::background}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.repeat);
        log.clear();
        glClear(GL_COLOR_BUFFER_BIT);
        QuadSection* s = Square(0.5, 0, 0.1, kRed);
        auto* axial = new AxialSymmetry;
        axial->SetRepeatCount(c.repeat);
        s->GetSymmetries()->AddSymmetry(axial);
        DrawTree(*s);
        EXPECT_EQ(DrawsOf(s), c.repeat + 1);
        ExpectSpots(c.spots);
        s->Release();
    }
}

TEST_F(SectionDrawTest, MirrorFlipsTheFrontFaceOfItsCopyOnly)
{
    QuadSection* s = Square(0.5, 0.2, 0.1, kRed);
    s->GetSymmetries()->AddSymmetry(new MirrorSymmetry);
    DrawTree(*s);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_TRUE(log[0].natural);
    EXPECT_FALSE(log[0].copy);
    EXPECT_FALSE(log[1].natural);
    EXPECT_TRUE(log[1].copy);
    EXPECT_EQ(log[1].level, 0);
    ExpectSpots({{0.5, 0.2, Seen::red}, {-0.5, 0.2, Seen::red}, {-0.5, -0.2, Seen::background}});
    s->Release();
}

TEST_F(SectionDrawTest, DisabledSymmetryDrawsOnlyTheSectionItself)
{
    QuadSection* s = Square(0.5, 0.2, 0.1, kRed);
    auto* mirror = new MirrorSymmetry;
    mirror->Enable(false);
    s->GetSymmetries()->AddSymmetry(mirror);
    DrawTree(*s);
    EXPECT_EQ(log.size(), 1u);
    ExpectSpots({{0.5, 0.2, Seen::red}, {-0.5, 0.2, Seen::background}});
    s->Release();
}

TEST_F(SectionDrawTest, NestedSymmetriesRepeatEveryCopyOfTheLevelAbove)
{
    QuadSection* s = Square(0.5, 0.5, 0.1, kRed);
    auto* down = new TranslationSymmetry;
    down->SetVector(0, -1, 0);
    s->GetSymmetries()->AddSymmetry(down);
    s->GetSymmetries()->AddSymmetry(new MirrorSymmetry);
    DrawTree(*s);
    ASSERT_EQ(log.size(), 4u);
    const bool copies[4] = {false, true, true, true};
    const bool natural[4] = {true, false, true, false};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(log[i].level, 1) << i;
        EXPECT_EQ(log[i].copy, copies[i]) << i;
        EXPECT_EQ(log[i].natural, natural[i]) << i;
    }
    ExpectSpots({{0.5, 0.5, Seen::red}, {-0.5, 0.5, Seen::red}, {0.5, -0.5, Seen::red}, {-0.5, -0.5, Seen::red}});
    s->Release();
}

// A tree may nest more transforms than OpenGL's matrix stack has entries (it promises 32).
// Sections nest at most ten levels, but each may list symmetries, and a level that repeats its
// section keeps the matrix of the level above while it draws the levels below. Here, in a chain
// of ten sections, the deepest list three levels each and the next one above them the rest,
// until the deepest draw lies within more section and symmetry levels than the stack has
// entries (so a draw that pushed once per level would overflow it); a section's last level
// repeats its children, so the end of the chain is drawn within every level of every section
// above it. Every level repeats once: along z, so that each copy covers the one it repeats as
// seen from the front, except the deepest section's last level, which repeats to the right.
// Every copy is drawn where its levels put it, and the draw leaves the stacks as it found them
// without a GL error.
TEST_F(SectionDrawTest, MoreSymmetryLevelsThanTheMatrixStackHoldsDrawEveryCopy)
{
    GLint most = 0;
    glGetIntegerv(GL_MAX_MODELVIEW_STACK_DEPTH, &most);
    constexpr int kMostLevelsEach = 3;
    // Levels per section, the top-level section first; the caller's matrix takes an entry too.
    std::vector<int> levels(CSection::kMaxTreeDepth, 0);
    int entries = 1 + CSection::kMaxTreeDepth;
    for (int d = CSection::kMaxTreeDepth - 1; d >= 0 && entries <= most; --d) {
        for (; levels[d] < kMostLevelsEach && entries <= most; ++entries) ++levels[d];
    }
    ASSERT_GT(entries, most) << "ten sections of " << kMostLevelsEach << " levels each hold the stack";

    const auto repeatOnce = [](CSection& section, double vx, double vz, bool children) {
        auto* t = new TranslationSymmetry;
        t->SetVector(vx, 0, vz);
        t->SetRepeatCount(1);
        t->SetIncludeChildren(children);
        section.GetSymmetries()->AddSymmetry(t);
    };
    constexpr double kDepthStep = 0.01;
    auto* root = new CSection;
    CSection* parent = nullptr;
    QuadSection* deepest = nullptr;
    // Draws of the deepest surface: its own levels double them, and a section above draws its
    // children once with itself and again with each copy of its last level.
    long long expected = 1;
    for (int d = 0; d < CSection::kMaxTreeDepth; ++d) {
        const bool last = d == CSection::kMaxTreeDepth - 1;
        CSection* section = root;
        if (last) {
            deepest = Square(-0.5, 0, 0.1, kRed);
            section = deepest;
        } else if (d > 0) {
            section = new CSection;
        }
        section->SetShowLocalAxes(false);
        if (parent != nullptr) {
            ASSERT_TRUE(parent->AddChild(section));
        }
        for (int k = 0; k < levels[d]; ++k) {
            const bool lastLevel = k == levels[d] - 1;
            repeatOnce(*section, last && lastLevel ? 1.0 : 0.0, last && lastLevel ? 0.0 : kDepthStep, lastLevel);
        }
        if (last) {
            expected <<= levels[d];
        } else if (levels[d] > 0) {
            expected *= 1 + (1LL << (levels[d] - 1));
        }
        parent = section;
    }
    ASSERT_EQ(deepest->GetDepth(), CSection::kMaxTreeDepth);

    const DrawState before = DrawState::Now(params);
    DrawTree(*root);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    DrawState::Now(params).ExpectSameAs(before);
    EXPECT_EQ(DrawsOf(deepest), expected);
    ExpectSpots({{-0.5, 0, Seen::red}, {0.5, 0, Seen::red}, {0, 0, Seen::background}, {0.5, 0.5, Seen::background}});
    root->Release();
}

// A section's draw compiled into a display list, as a host or a benchmark records it: the list
// pushes and pops alike, however often it is called, and draws where it is called rather than
// where it was compiled. Two symmetry levels, so that a level is drawn after another has ended.
TEST_F(SectionDrawTest, ADrawCompiledIntoAListBalancesTheStacksAndFollowsTheMatrixWhereItIsCalled)
{
    QuadSection* s = Square(-0.6, -0.6, 0.1, kRed);
    QuadSection* child = Square(0, 0, 0.1, kGreen);
    ASSERT_TRUE(s->AddChild(child));
    for (const SMat& step : {SMat(1, 0, 0), SMat(0, 1, 0)}) {
        auto* t = new TranslationSymmetry;
        t->SetVector(step(1), step(2), step(3));
        t->SetIncludeChildren(false);
        s->GetSymmetries()->AddSymmetry(t);
    }
    const GLuint list = glGenLists(1);
    ASSERT_NE(list, 0u);
    glNewList(list, GL_COMPILE);
    DrawTree(*s);
    glEndList();
    EXPECT_EQ(DrawsOf(s), 4);

    const DrawState before = DrawState::Now(params);
    glTranslated(0.2, 0.2, 0);
    constexpr int kCalls = 40;
    for (int i = 0; i < kCalls; ++i) glCallList(list);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glLoadIdentity();
    DrawState::Now(params).ExpectSameAs(before);
    ExpectSpots({{-0.4, -0.4, Seen::red}, {0.6, -0.4, Seen::red}, {-0.4, 0.6, Seen::red}, {0.6, 0.6, Seen::red},
                 {0.2, 0.2, Seen::green}, {0.4, -0.6, Seen::background}, {-0.6, 0.4, Seen::background},
                 {0.4, 0.4, Seen::background}, {0, 0, Seen::background}});
    glDeleteLists(list, 1);
    s->Release();
}

// A record lists as many symmetries as its bytes hold; those that repeat nothing or are switched
// off must not cost the draw a level of the program's stack each.
TEST_F(SectionDrawTest, SymmetriesThatDrawOnlyTheOriginalDoNotDeepenTheDraw)
{
    QuadSection* s = Square(-0.5, 0, 0.1, kRed);
    constexpr int kIdle = 200000;
    for (int i = 0; i < kIdle; ++i) {
        auto* t = new TranslationSymmetry;
        t->SetVector(0, 1, 0);
        t->SetRepeatCount(0);
        ASSERT_GE(s->GetSymmetries()->AddSymmetry(t), 0);
        if (i == kIdle / 2) {
            auto* right = new TranslationSymmetry;
            right->SetVector(1, 0, 0);
            ASSERT_GE(s->GetSymmetries()->AddSymmetry(right), 0);
            auto* off = new TranslationSymmetry;
            off->SetVector(0, 1, 0);
            off->SetRepeatCount(5);
            off->Enable(false);
            ASSERT_GE(s->GetSymmetries()->AddSymmetry(off), 0);
        }
    }
    const DrawState before = DrawState::Now(params);
    DrawTree(*s);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    DrawState::Now(params).ExpectSameAs(before);
    EXPECT_EQ(DrawsOf(s), 2);
    ExpectSpots({{-0.5, 0, Seen::red}, {0.5, 0, Seen::red}, {0, 0, Seen::background}});
    s->Release();
}

TEST_F(SectionDrawTest, ClipPlaneCutsTheSurfaceOrTheChildrenInTheLocalFrame)
{
    const struct {
        const char* what;
        bool clipChildren;
        double origin;
        std::vector<Spot> spots;
    } cases[] = {
        {"own surface", false, 0.0,
         {{-0.3, 0.3, Seen::background}, {0.3, 0.3, Seen::red}, {-0.3, -0.5, Seen::green}, {0.3, -0.5, Seen::green}}},
        // A plane for the children is switched off only after the surface: it cuts both.
        {"children", true, 0.0,
         {{-0.3, 0.3, Seen::background}, {0.3, 0.3, Seen::red}, {-0.3, -0.5, Seen::background}, {0.3, -0.5, Seen::green}}},
        {"moved own surface", false, 0.4,
         {{0.3, 0.3, Seen::background}, {0.5, 0.3, Seen::red}, {0.3, -0.5, Seen::green}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        glClear(GL_COLOR_BUFFER_BIT);
        QuadSection* s = Square(0, 0.3, 0.5, kRed);
        s->GetLocalFrame().SetOrigin(c.origin, 0, 0);
        QuadSection* child = Square(0, -0.5, 0.3, kGreen);
        child->GetLocalFrame().SetOrigin(c.origin, 0, 0);
        ASSERT_TRUE(s->AddChild(child));
        SetPlane(*s, 0, SMat(0, 0, 0), SMat(1, 0, 0), c.clipChildren);
        DrawTree(*s);
        ExpectSpots(c.spots);
        s->Release();
    }
}

TEST_F(SectionDrawTest, ClippingOffLeavesThePlanesAlone)
{
    QuadSection* s = Square(0, 0, 0.5, kRed);
    SetPlane(*s, 0, SMat(0, 0, 0), SMat(1, 0, 0), false);
    s->SetClippingOff(true);  // also hides the surface of the square
    DrawTree(*s);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].enabledClipPlanes, 0);
    s->Release();
}

TEST_F(SectionDrawTest, SharedPlaneIsAppliedOnceForBothUsersAndOffAfterTheLast)
{
    QuadSection* parent = Square(0, 0.5, 0.3, kRed);
    QuadSection* child = Square(0, -0.5, 0.3, kGreen);
    ASSERT_TRUE(parent->AddChild(child));
    // The parent cuts its children with the plane, the child its own surface.
    SetPlane(*parent, 0, SMat(0, 0, 0), SMat(1, 0, 0), true);
    SetPlane(*child, 2, SMat(0, 0, 0), SMat(-1, 0, 0), false);
    IClipPlane* own = nullptr;
    ASSERT_EQ(parent->GetClipArrayFace()->GetClipPlane(0, &own), S_OK);
    ASSERT_EQ(own->Share(TRUE), S_OK);
    LONG id = 0;
    ASSERT_EQ(own->GetID(&id), S_OK);
    EXPECT_NE(id, 0);
    own->Release();
    IClipPlane* user = nullptr;
    ASSERT_EQ(child->GetClipArrayFace()->GetClipPlane(2, &user), S_OK);
    ASSERT_EQ(user->UseShared(id), S_OK);
    user->Release();

    ClipPlane* shared = parent->GetClipPlane(0).GetEffective();
    ASSERT_EQ(child->GetClipPlane(2).GetEffective(), shared);
    EXPECT_EQ(shared->AddRef(), 3u) << "one reference for each user";
    shared->Release();

    DrawTree(*parent);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].section, child);
    EXPECT_EQ(log[0].enabledClipPlanes, 1) << "both users, one OpenGL plane";
    EXPECT_EQ(log[1].section, parent);
    EXPECT_EQ(log[1].enabledClipPlanes, 1) << "the parent's children plane stays on until its draw ends";
    // Both keep the half the shared normal points to; the child's own geometry is not used.
    ExpectSpots({{-0.2, 0.5, Seen::background}, {0.2, 0.5, Seen::red}, {-0.2, -0.5, Seen::background},
                 {0.2, -0.5, Seen::green}});
    parent->Release();
}

TEST_F(SectionDrawTest, LocalAxesAreDrawnInShadedPassesOnly)
{
    const struct {
        int renderType;
        bool show;
        Seen onX;
        Seen onY;
    } cases[] = {{3, true, Seen::red, Seen::green}, {1, true, Seen::background, Seen::background},
                 {3, false, Seen::background, Seen::background}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "render type " << c.renderType << (c.show ? " shown" : " hidden"));
        glClear(GL_COLOR_BUFFER_BIT);
        QuadSection* s = Square(-0.7, -0.7, 0.05, kBlue);
        s->SetShowLocalAxes(c.show);
        s->GetLocalAxes().SetLength(0.6);
        s->GetLocalFrame().SetOrigin(0.1, 0.1, 0);
        params.m_nRenderType = c.renderType;
        DrawTree(*s);
        ExpectSpots({{0.5, 0.1, c.onX}, {0.1, 0.5, c.onY}, {-0.6, -0.6, Seen::blue}});
        s->Release();
    }
}

TEST_F(SectionDrawTest, DecorationsAreTheShownUnsharedDiscsOfTheTreeAndTheSymmetryMarkers)
{
    const auto primitives = [&](CSection& s) {
        return static_cast<int>(Feedback(GL_3D, [&] { s.DrawDecorations(&dc, &params); }, 1 << 18).size());
    };
    QuadSection* lone = Square(0, 0, 0.5, kRed);
    lone->GetClipPlane(0).SetShown(true);
    const int oneDisc = primitives(*lone);
    ASSERT_GT(oneDisc, 0);
    lone->Release();

    const struct {
        const char* what;
        std::function<void(QuadSection&, QuadSection&)> setUp;
        int discs;
    } cases[] = {
        {"nothing shown", [](QuadSection&, QuadSection&) {}, 0},
        {"two of the parent's",
         [](QuadSection& p, QuadSection&) {
             p.GetClipPlane(1).SetShown(true);
             p.GetClipPlane(4).SetShown(true);
         },
         2},
        {"one of the child's", [](QuadSection&, QuadSection& c) { c.GetClipPlane(5).SetShown(true); }, 1},
        {"a shared one is the model's to draw",
         [](QuadSection& p, QuadSection&) {
             p.GetClipPlane(1).SetShown(true);
             p.GetClipPlane(2).SetShown(true);
             p.GetClipPlane(2).MakeShared();
         },
         1},
        {"an invisible mirror has no marker",
         [](QuadSection& p, QuadSection&) { p.GetSymmetries()->AddSymmetry(new MirrorSymmetry); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QuadSection* parent = Square(0, 0, 0.5, kRed);
        QuadSection* child = Square(0, 0, 0.5, kGreen);
        ASSERT_TRUE(parent->AddChild(child));
        c.setUp(*parent, *child);
        EXPECT_EQ(primitives(*parent), c.discs * oneDisc);
        parent->Release();
    }

    QuadSection* marked = Square(0, 0, 0.5, kRed);
    auto* mirror = new MirrorSymmetry;
    mirror->SetVisible(true);
    marked->GetSymmetries()->AddSymmetry(mirror);
    EXPECT_GT(primitives(*marked), 0) << "a visible mirror draws its marker";
    marked->Release();
}

TEST_F(SectionDrawTest, SurfaceIsDrawnActiveAndUnlitInLinePasses)
{
    const struct {
        const char* what;
        BYTE wireFrame;
        BYTE outline;
        bool lightingBefore;
        bool lightingDuring;
    } cases[] = {
        {"shaded, lit", 0, 0, true, true},
        {"outline, lit", 0, 1, true, false},
        {"wire frame, lit", 1, 0, true, false},
        {"outline, unlit", 0, 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        QuadSection* s = Square(0, 0, 2.0, kRed);  // 4 wide: step 0.4 at resolution 10
        s->ComputeStep();
        params.m_bWireFrame = c.wireFrame;
        params.m_bOutline = c.outline;
        if (c.lightingBefore) glEnable(GL_LIGHTING);
        const double stepBefore = g_modelContext.meshStep = 9.0;
        const int depth = g_modelContext.GetStateCount();
        DrawTree(*s);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].lighting, c.lightingDuring);
        EXPECT_TRUE(log[0].drawing);
        EXPECT_EQ(log[0].publishedStep, 0.4);
        EXPECT_FALSE(s->IsDrawing());
        EXPECT_EQ(glIsEnabled(GL_LIGHTING) == GL_TRUE, c.lightingBefore);
        EXPECT_EQ(g_modelContext.meshStep, stepBefore);
        EXPECT_EQ(g_modelContext.GetStateCount(), depth);
        glDisable(GL_LIGHTING);
        s->Release();
    }
}

TEST_F(SectionDrawTest, MaterialOrColourPairByTheSectionState)
{
    const CGLColor normal(0.0f, 0.0f, 1.0f);
    const CGLColor highlighted(1.0f, 0.0f, 0.0f);
    const struct {
        const char* what;
        bool selected;
        bool useColor;
        bool colorMaterialBefore;
        const CGLColor* current;  // null: the material is set instead
    } cases[] = {
        {"selected", true, false, false, &highlighted},
        {"selected, colour material on", true, true, true, &highlighted},
        {"colour pair", false, true, true, &normal},
        {"material", false, false, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSection s;
        s.GetColors().SetColor(normal, CColorPair::kNormal);
        s.GetColors().SetColor(highlighted, CColorPair::kHighlighted);
        s.SetCurrent(c.selected);
        s.SetUseColor(c.useColor);
        s.GetMaterial().SetColor(CMaterial::kDiffuse, 0.25f, 0.5f, 0.75f);
        s.GetMaterial().shininess = 32.0f;
        glColor4f(0, 1, 0, 1);
        if (c.colorMaterialBefore) glEnable(GL_COLOR_MATERIAL);
        s.ApplyMaterial();
        float color[4];
        glGetFloatv(GL_CURRENT_COLOR, color);
        if (c.current != nullptr) {
            EXPECT_EQ(color[0], c.current->r);
            EXPECT_EQ(color[1], c.current->g);
            EXPECT_EQ(color[2], c.current->b);
            EXPECT_EQ(glIsEnabled(GL_COLOR_MATERIAL) == GL_TRUE, c.colorMaterialBefore);
        } else {
            EXPECT_EQ(color[1], 1.0f) << "the current colour is left alone";
            EXPECT_EQ(glIsEnabled(GL_COLOR_MATERIAL), GL_FALSE);
            float diffuse[4];
            glGetMaterialfv(GL_BACK, GL_DIFFUSE, diffuse);
            EXPECT_EQ(diffuse[0], 0.25f);
            EXPECT_EQ(diffuse[2], 0.75f);
            float shininess = 0;
            glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
            EXPECT_EQ(shininess, 32.0f);
        }
        glDisable(GL_COLOR_MATERIAL);
    }
}

TEST_F(SectionDrawTest, ABareSectionClosesTheSurfaceItOpened)
{
    for (BYTE wireFrame : {0, 1}) {
        SCOPED_TRACE(wireFrame != 0 ? "wire frame" : "shaded");
        auto* bare = new CSection;
        bare->SetShowLocalAxes(false);
        params.m_bWireFrame = wireFrame;
        glEnable(GL_LIGHTING);
        g_modelContext.meshStep = 9.0;
        const DrawState before = DrawState::Now(params);
        for (int i = 0; i < 3; ++i) DrawTree(*bare);
        DrawState::Now(params).ExpectSameAs(before);
        EXPECT_FALSE(bare->IsDrawing());
        glDisable(GL_LIGHTING);
        bare->Release();
    }
}

TEST_F(SectionDrawTest, ASurfaceThatThrowsLeavesTheDrawStateAsItFoundIt)
{
    // Either the failing section is a child drawn inside a repeated, clipping parent, or it
    // is repeated itself, clipped, with a child drawn before it.
    for (bool failingChild : {true, false}) {
        SCOPED_TRACE(failingChild ? "failing child" : "failing parent");
        QuadSection* parent = failingChild ? Square(0, 0.5, 0.3, kRed) : Square<FailingSurface>(0, 0.5, 0.3, kRed);
        QuadSection* child = failingChild ? Square<FailingSurface>(0, -0.5, 0.3, kGreen) : Square(0, -0.5, 0.3, kGreen);
        ASSERT_TRUE(parent->AddChild(child));
        auto* t = new TranslationSymmetry;
        t->SetRepeatCount(2);
        parent->GetSymmetries()->AddSymmetry(t);
        SetPlane(*parent, 0, SMat(0, 0, 0), SMat(1, 0, 0), true);
        SetPlane(*parent, 1, SMat(0, 0, 0), SMat(0, 1, 0), false);
        SetPlane(*child, 2, SMat(0, 0, 0), SMat(-1, 0, 0), false);
        params.m_bWireFrame = 1;
        glEnable(GL_LIGHTING);
        g_modelContext.meshStep = 9.0;
        const DrawState before = DrawState::Now(params);

        EXPECT_THROW(parent->Draw(&dc, &params), CGeometryException);

        DrawState::Now(params).ExpectSameAs(before);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "nothing was popped that was not pushed";
        EXPECT_EQ(EnabledClipPlanes(), 0);
        for (CSection* s : {static_cast<CSection*>(parent), static_cast<CSection*>(child)}) {
            EXPECT_FALSE(s->IsDrawing());
            for (int i = 0; i < CSection::kClipPlaneCount; ++i) EXPECT_FALSE(s->GetClipPlane(i).IsApplied()) << i;
        }
        EXPECT_EQ(params.m_nSymmetryIndex, -1);
        EXPECT_EQ(params.m_bDrawingCopy, 0);
        glDisable(GL_LIGHTING);
        params.m_bWireFrame = 0;
        parent->Release();
    }
}
