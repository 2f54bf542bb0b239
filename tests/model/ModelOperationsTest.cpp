// The model's operations over its sections, each watched through sections that record what
// reaches them: the drawing order (read back through GL feedback on the headless back end),
// the shared planes' discs, attaching a view, updating surfaces, solidity, the changed flags,
// the stored meshing failures and the model's own lifetime.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../fixtures/OffscreenGL.h"
#include "C3DModel.h"
#include "C3DSection.h"
#include "CGeometryException.h"
#include "CModel.h"
#include "ClipPlane.h"
#include "DrawParams.h"
#include "ModelContext.h"
#include "RenderDC.h"
#include "Section.h"

namespace {

using Log = std::vector<std::string>;

// Feedback pass-through markers: a section's Draw leaves its number, its decorations the number
// plus this.
constexpr float kDecorationMark = 100.0f;

// A flat section that records what the model asks of it and answers as it is told. Its box is
// the cube of half-width `half` about the origin.
template <class Base>
class Recording : public Base {
public:
    // The log is borrowed and may be null, in which case nothing is recorded. Numbers must stay
    // below 100, or a section's marker would be mistaken for another's decorations.
    Recording(int number, Log* log) : m_number(number), m_log(log) {}

    void Draw(CRenderDC*, CDrawParams*) override
    {
        Record("draw");
        // The log gives only the order among sections. The marker goes into the GL feedback stream
        // between the primitives, so it also shows what was drawn before and after this call.
        glPassThrough(static_cast<GLfloat>(m_number));
    }
    void DrawDecorations(CRenderDC*, CDrawParams*) override
    {
        Record("decorations");
        glPassThrough(kDecorationMark + static_cast<GLfloat>(m_number));
    }
    // Declaring this overload hides the base's others of the same name, which the
    // using-declaration further down brings back.
    bool Update(bool) override
    {
        Record("update");
        return updates;
    }
    bool UpdateSurface() override
    {
        Record("surface");
        return surfaceUpdates;
    }
    bool IsClosedSolid() override { return closedSolid; }
    void GetExtents(CViewVolume& box) override
    {
        // Emptied first, so the answer is this cube alone whatever the caller's box held. A half
        // of 2.5 gives corners at -2.5 and 2.5 on each axis.
        box.SetEmpty();
        box.ExtendByPoint(SMat(-half, -half, -half));
        box.ExtendByPoint(SMat(half, half, half));
    }
    using Base::Update;

    // The answers start as success, so a test switches off just the one it is about.
    bool updates = true;
    bool surfaceUpdates = true;
    bool closedSolid = true;
    double half = 1.0;

private:
    void Record(const char* what)
    {
        if (m_log != nullptr) m_log->push_back(what + std::string(" ") + std::to_string(m_number));
    }

    int m_number;
    Log* m_log;
};

using RecordingFlat = Recording<Section2D>;
using RecordingSwept = Recording<C3DSection>;

// A model that says when it goes.
class WatchedModel : public CModel {
public:
    explicit WatchedModel(bool* gone) : m_gone(gone) {}
    // Writes through the borrowed pointer while the model is being destroyed, so the flag must
    // outlive the model.
    ~WatchedModel() override { *m_gone = true; }

private:
    bool* m_gone;
};

// An engine stand-in for AttachView.
class NoView : public IModelViewLink {
public:
    void GetViewVolume(CViewVolume& out) override { out.SetUnit(); }
};

// Appends a recording section, numbered after the model's sections before it.
template <class Kind = RecordingFlat>
Kind* AddRecording(CModel& target, Log& log)
{
    // The count is read before the section is added, so numbers start at 1 and section number 2 is
    // at index 1. The model takes over the reference that new gives; the returned pointer is good
    // only while the section is held.
    auto* section = new Kind(target.GetSectionCount() + 1, &log);
    target.AddSection(section, -1);
    return section;
}

class ModelOperationsTest : public testing::Test {
protected:
    template <class Kind = RecordingFlat>
    Kind* Add(CModel& target)
    {
        return AddRecording<Kind>(target, log);
    }

    Log log;
    CModel model;

private:
    ModelContextScope m_context;
};

// ---- drawing ----------------------------------------------------------------------------------

class ModelDrawTest : public OffscreenGL {
protected:
    void SetUp() override
    {
        // The base comes first because the GL calls below need its context. glOrtho multiplies
        // into the current matrix, hence the identity before it.
        OffscreenGL::SetUp();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-kHalf, kHalf, -kHalf, kHalf, -kHalf, kHalf);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    // A section of the model whose plane 0 is shared, shown or not, cutting along z.
    RecordingFlat* SectionWithSharedPlane(bool shown)
    {
        RecordingFlat* section = AddRecording(model, log);
        ClipPlane& plane = section->GetClipPlane(0);
        plane.SetDirection(0, 0, 1);
        // Sharing comes before GetEffective, so that the shown flag is set on the shared plane and
        // not on the section's own. The model's list is collected last, when the plane is already
        // shared.
        plane.MakeShared();
        plane.GetEffective()->SetShown(shown);
        model.CollectSharedClipPlanes();
        return section;
    }

    // Half the drawable in world units, and the pixels it spans.
    static constexpr double kHalf = 8.0;
    // The drawable's centre is at pixel 32, so 32 pixels over 8 units give 4 pixels to a unit.
    static constexpr double kPixelsPerUnit = 32.0 / kHalf;

    Log log;
    CModel model;
    CRenderDC dc;
    CDrawParams params;

private:
    ModelContextScope m_context;
};

std::vector<float> PassThroughs(const std::vector<offscreen_gl::FeedbackPrimitive>& primitives)
{
    std::vector<float> marks;
    for (const auto& p : primitives) {
        if (p.token == GL_PASS_THROUGH_TOKEN) marks.push_back(p.passThrough);
    }
    return marks;
}

// The farthest a vertex of the primitives lies from the drawable's centre, in pixels.
double FarthestFromCentre(const std::vector<offscreen_gl::FeedbackPrimitive>& primitives)
{
    // Feedback positions are window coordinates, so the centre is (32, 32). An empty list gives 0.
    double farthest = 0.0;
    for (const auto& p : primitives) {
        for (const auto& v : p.vertices) {
            farthest = std::max(farthest, std::hypot(v.position[0] - 32.0, v.position[1] - 32.0));
        }
    }
    return farthest;
}

TEST_F(ModelDrawTest, DrawGoesAxesSectionsDecorationsThenSharedDiscs)
{
    SectionWithSharedPlane(true);
    SectionWithSharedPlane(false);
    CViewVolume view;
    // The discs are sized from the view volume, so it is computed before drawing; the log is then
    // cleared of whatever the setup recorded.
    model.ComputeViewVolume(view);
    log.clear();
    const auto primitives = Feedback(GL_3D, [&] { model.Draw(&dc, &params); }, 1 << 16);

    // Two full passes over the sections: no decoration is drawn until both sections are. The
    // markers tell the same through GL, as 1, 2, 101, 102.
    EXPECT_EQ(log, (Log{"draw 1", "draw 2", "decorations 1", "decorations 2"}));
    EXPECT_EQ(PassThroughs(primitives), (std::vector<float>{1, 2, kDecorationMark + 1, kDecorationMark + 2}));
    const auto first = std::find_if(primitives.begin(), primitives.end(),
                                    [](const auto& p) { return p.token == GL_PASS_THROUGH_TOKEN; });
    EXPECT_NE(first, primitives.begin()) << "the global axes come before the sections";
    const auto last = std::find_if(primitives.rbegin(), primitives.rend(),
                                   [](const auto& p) { return p.token == GL_PASS_THROUGH_TOKEN; });
    EXPECT_NE(last, primitives.rbegin()) << "the shown shared disc comes after the decorations";
}

TEST_F(ModelDrawTest, SharedDiscsReachPastTheViewAndOnlyShownOnesAreDrawn)
{
    struct Case {
        const char* what;
        bool withPlane;
        bool shown;
        double half;  // of the sections' box, so of the view the disc is measured from
    } cases[] = {
        {"no shared plane", false, false, 1.0},
        {"a hidden plane", true, false, 1.0},
        {"a shown plane, unit view", true, true, 1.0},
        {"a shown plane, wider view", true, true, 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One model serves all the cases, so it is emptied each time, which also starts the
        // numbering at 1 again.
        model.DeleteContents();
        if (c.withPlane) {
            // The size is set before the view volume is computed below, since that is when the
            // extents count.
            SectionWithSharedPlane(c.shown)->half = c.half;
        } else {
            AddRecording(model, log)->half = c.half;
        }
        CViewVolume view;
        model.ComputeViewVolume(view);
        const auto primitives = Feedback(GL_3D, [&] { model.DrawClipPlanes(&dc); }, 1 << 16);
        if (!c.shown) {
            EXPECT_TRUE(primitives.empty());
            continue;
        }
        // With 4 pixels to a unit, a half of 1.0 expects 4 times kDiscReach and 2.5 expects 10
        // times. GL clips before feedback, so a new case must keep the disc within the 8 units set
        // up above.
        EXPECT_NEAR(FarthestFromCentre(primitives), ClipPlane::kDiscReach * c.half * kPixelsPerUnit, 1e-3);
    }
}

// ---- the other operations ---------------------------------------------------------------------

TEST_F(ModelOperationsTest, AttachViewUpdatesSectionsUntilTheFirstFailureThenBindsTheEngine)
{
    Add(model);
    Add(model)->updates = false;
    Add(model);
    log.clear();
    NoView engine;
    // A failed section ends the updating but not the attaching: the call still succeeds and the
    // engine is bound, although section 3 was not reached.
    EXPECT_TRUE(model.AttachView(nullptr, nullptr, &engine));
    EXPECT_EQ(log, (Log{"update 1", "update 2"}));
    EXPECT_EQ(model.GetViewEngine(), &engine);
}

TEST_F(ModelOperationsTest, UpdateSurfaceStopsAtTheFirstFailureWithItsCode)
{
    Add(model);
    Add(model);
    Add(model);
    EXPECT_EQ(model.GetModelFace()->UpdateSurface(), S_OK);
    EXPECT_EQ(log, (Log{"surface 1", "surface 2", "surface 3"}));
    // Index 1 is the section numbered 2, so the log below must end with it.
    static_cast<RecordingFlat*>(model.GetSection(1))->surfaceUpdates = false;
    log.clear();
    // The value itself is compared: its top bit is clear, so the SUCCEEDED macro would take it for
    // a success.
    EXPECT_EQ(model.GetModelFace()->UpdateSurface(), static_cast<HRESULT>(0x0801A001));
    EXPECT_EQ(log, (Log{"surface 1", "surface 2"}));
    // The model's own method tells the same failure as a plain false.
    EXPECT_FALSE(model.UpdateSurface());
}

TEST_F(ModelOperationsTest, SolidityAsksEveryKindItCounts)
{
    // The two models count differently. In the first row everything is closed, yet the CModel is
    // not solid because one section is flat, while the C3DModel is.
    struct Case {
        const char* what;
        bool flatClosed;   // a flat section, not swept
        bool sweptClosed;  // a swept section
        bool modelSolid;   // CModel: every section swept and closed
        bool viewerSolid;  // C3DModel: every flat-kind section closed
    } cases[] = {
        {"all closed", true, true, false, true},
        {"the swept one open", true, false, false, false},
        {"the flat one open", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CModel plain;
        C3DModel viewer;
        // The casts give the list one element type; both models get the same pair of sections.
        for (CModel* m : {&plain, static_cast<CModel*>(&viewer)}) {
            Add<RecordingFlat>(*m)->closedSolid = c.flatClosed;
            Add<RecordingSwept>(*m)->closedSolid = c.sweptClosed;
        }
        EXPECT_EQ(plain.IsSolid(), c.modelSolid);
        EXPECT_EQ(viewer.IsSolid(), c.viewerSolid);
    }
    // The rows above expect false from a CModel throughout, so its true answer needs a model with
    // swept sections only. Opening that section then shows that closedness is asked too.
    CModel swept;
    Add<RecordingSwept>(swept);
    EXPECT_TRUE(swept.IsSolid()) << "closed swept sections alone make a solid";
    static_cast<RecordingSwept*>(swept.GetSection(0))->closedSolid = false;
    EXPECT_FALSE(swept.IsSolid());
}

TEST_F(ModelOperationsTest, SectionsChangedReachesEverySectionAndClearsTheirTrees)
{
    RecordingFlat* first = Add(model);
    RecordingFlat* second = Add(model);
    auto* child = new RecordingFlat(3, &log);
    ASSERT_TRUE(second->AddChild(child));
    // Marked by hand, because the check after the first call looks only at the two top sections.
    // The clearing call must then reach down to this child.
    child->SetChanged(true);
    model.SetSectionsChanged(true);
    EXPECT_TRUE(first->IsChanged());
    EXPECT_TRUE(second->IsChanged());
    model.SetSectionsChanged(false);
    for (CSection* s : {static_cast<CSection*>(first), static_cast<CSection*>(second), static_cast<CSection*>(child)}) {
        EXPECT_FALSE(s->IsChangedTree());
    }
}

TEST_F(ModelOperationsTest, TheFirstStoredFailureIsFoundAndAllAreCleared)
{
    Add(model);
    RecordingFlat* second = Add(model);
    RecordingFlat* third = Add(model);
    EXPECT_EQ(model.GetSectionError(), nullptr);
    auto* secondError = new CGeometryException("Front does not close");
    // The third section's failure is stored before the second's, so getting the second's back
    // shows that the search goes by section order and not by time.
    third->SetError(new CGeometryException("Invalid loop"));
    second->SetError(secondError);
    EXPECT_EQ(model.GetSectionError(), secondError);
    model.ClearSectionErrors();
    EXPECT_EQ(model.GetSectionError(), nullptr);
    EXPECT_EQ(second->GetError(), nullptr);
    EXPECT_EQ(third->GetError(), nullptr);
}

TEST_F(ModelOperationsTest, TheLastReleaseDeletesTheModelAndLetsGoOfItsSections)
{
    bool gone = false;
    // Made with new because the last Release deletes it. The count goes from 1 to 2 with
    // QueryInterface, then to 1 and 0 with the two releases.
    auto* watched = new WatchedModel(&gone);
    RecordingFlat* kept = Add(*watched);
    // Without this extra reference the section would go with the model, and its count could not be
    // read afterwards. It stands at 2 here and at 1 once the model is gone.
    kept->AddRef();  // a host's
    IModel* face = nullptr;
    ASSERT_EQ(watched->QueryInterface(IID_IModel, reinterpret_cast<void**>(&face)), S_OK);
    EXPECT_EQ(face->Release(), 1u);
    EXPECT_FALSE(gone) << "the owner's reference is still there";
    EXPECT_EQ(watched->Release(), 0u);
    EXPECT_TRUE(gone);
    EXPECT_EQ(kept->GetRefCount(), 1) << "only the host's reference is left";
    kept->Release();
}

}  // namespace
