// The section base without drawing: its initial state, the tree of children, the frames of a
// tree, the step it computes and the values it publishes.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <vector>

#include "CGeometryException.h"
#include "NumericConstants.h"
#include "Rounding.h"
#include "Section.h"
#include "SectionTestSupport.h"

using namespace section_test;

namespace {

const CGLColor kGrey(0.5f, 0.5f, 0.5f);

void ExpectFrameVector(const SMat& p, double x, double y, double z)
{
    // SMat components are counted from 1.
    EXPECT_NEAR(p(1), x, kRounding);
    EXPECT_NEAR(p(2), y, kRounding);
    EXPECT_NEAR(p(3), z, kRounding);
}

// A frame turned by a quarter turn about z and moved to origin.
void PlaceQuarterTurned(Frame& f, double x, double y, double z)
{
    // The angle is in radians, unlike the degrees of RotateTree, and axis 2 is z, as axes count
    // from 0. The local x axis ends up along global y and the local y axis along global -x.
    f.RotateAboutOwnAxis(num::kPi / 2, 2);
    f.SetOrigin(x, y, z);
}

}  // namespace

TEST(SectionStateTest, NewSectionHasTheDocumentedValues)
{
    CSection s;
    EXPECT_EQ(s.GetResolution(), 10);
    EXPECT_EQ(s.GetStep(), 1.25);
    // The tolerance stays at -1 until ComputeStep finds an extent. The step has a usable value,
    // 1.25, from the start.
    EXPECT_EQ(s.GetTolerance(), -1.0);
    EXPECT_EQ(s.GetParent(), nullptr);
    EXPECT_FALSE(s.IsUseColor());
    EXPECT_TRUE(s.IsShowLocalAxes());
    EXPECT_EQ(s.GetOrientation(), 'u');
    EXPECT_TRUE(s.IsPersistent());
    EXPECT_FALSE(s.IsClippingOff());
    EXPECT_FALSE(s.IsMeshBuilt());
    EXPECT_FALSE(s.IsGeometryCurrent());
    EXPECT_FALSE(s.IsChanged());
    EXPECT_FALSE(s.IsDrawing());
    // A new section starts with one reference, which belongs to whoever created it. AddChild takes
    // that reference over instead of adding its own.
    EXPECT_EQ(s.GetRefCount(), 1);
    EXPECT_EQ(s.GetChildCount(), 0);
    EXPECT_EQ(s.GetSymmetries()->GetSize(), 0);
    EXPECT_EQ(s.GetError(), nullptr);
    EXPECT_EQ(s.GetTypeName().str(), "");
    const CColorPair& colors = s.GetColors();
    EXPECT_EQ(colors.current, CColorPair::kNormal);
    const float expected[2][3] = {{0.7f, 0.7f, 0.7f}, {0.8f, 0.7f, 0.7f}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(colors.colors[i].r, expected[i][0]);
        EXPECT_EQ(colors.colors[i].g, expected[i][1]);
        EXPECT_EQ(colors.colors[i].b, expected[i][2]);
    }
    const double* transform = s.GetParentTransform();
    // Without a parent the transform is all zeros, not the identity, so it must not be used as a
    // matrix before the section is in a tree.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(transform[i], 0.0);
    ExpectFrameVector(s.GetLocalFrame().origin, 0, 0, 0);
    ExpectFrameVector(s.GetLocalFrame().axes[0], 1, 0, 0);
    for (int i = 0; i < CSection::kClipPlaneCount; ++i) EXPECT_FALSE(s.GetClipPlane(i).IsEnabled());
    // The planes lie in one array, and GetClipPlanes gives its first element.
    EXPECT_EQ(s.GetClipPlanes(), &s.GetClipPlane(0));
    EXPECT_EQ(s.GetAxialRepeatCount(), -1);
    EXPECT_EQ(s.GetRotationalSymmetry(nullptr), CSection::kNoRotation);
}

TEST(SectionStateTest, BaseOperationsAnswerWithTheirNeutralValues)
{
    CSection s;
    EXPECT_EQ(s.SplitAtCrossPosition(), nullptr);
    EXPECT_EQ(s.GetOption(7), 0);
    EXPECT_TRUE(s.BuildDefault());
    EXPECT_EQ(s.GetReservedLength(), -1.0);
    EXPECT_EQ(s.GetLength(), -1.0);
    EXPECT_EQ(s.GetMeasure(), -1.0);
    // The base refuses to create anything, and a null argument is accepted as input to that
    // refusal. Section kinds override these calls, so the values here are what a kind gets when it
    // does not.
    EXPECT_FALSE(s.CreateFromParams(nullptr));
    EXPECT_FALSE(s.CreateShape(1, true, 2));
    EXPECT_TRUE(s.UpdateSurface());
}

TEST(SectionStateTest, ResolutionWithoutSimplicesIsRefused)
{
    // SetResolution also writes the process-wide g_currentResolution, so this scope puts it back
    // for the following tests.
    PublishedValuesScope published;
    CSection s;
    // The resolution is moved away from its default of 10 first. A refused value must leave 4 in
    // place, which could not be told from a reset to the default otherwise. Clearing the changed
    // flag removes the mark of this accepted call.
    ASSERT_TRUE(s.SetResolution(4));
    s.SetChanged(false);
    for (int bad : {0, -1, -1000}) {
        EXPECT_FALSE(s.SetResolution(bad)) << bad;
        EXPECT_EQ(s.GetResolution(), 4);
        EXPECT_EQ(g_currentResolution, 4);
        EXPECT_FALSE(s.IsChanged());
    }
}

TEST(SectionStateTest, ResolutionAboveTheCeilingIsRefused)
{
    PublishedValuesScope published;
    CSection s;
    // The ceiling itself is still allowed; the first refused value is one above it.
    ASSERT_TRUE(s.SetResolution(CSection::kMaxResolution));
    EXPECT_EQ(s.GetResolution(), CSection::kMaxResolution);
    ASSERT_TRUE(s.SetResolution(4));
    s.SetChanged(false);
    // INT_MAX is included because a check that adds to the value before comparing would overflow
    // there.
    for (int bad : {CSection::kMaxResolution + 1, 1000000, INT_MAX}) {
        EXPECT_FALSE(s.SetResolution(bad)) << bad;
        EXPECT_EQ(s.GetResolution(), 4);
        EXPECT_EQ(g_currentResolution, 4);
        EXPECT_FALSE(s.IsChanged());
    }
}

TEST(SectionStateTest, SettersReportAndMarkOnlyRealChanges)
{
    PublishedValuesScope published;
    CSection s;
    // 10 is the resolution a section starts with, so setting it again is no change: the call
    // returns false and leaves the flag clear. The return value tells whether something changed,
    // and refused values give false as well.
    EXPECT_FALSE(s.SetResolution(10));
    EXPECT_FALSE(s.IsChanged());
    EXPECT_TRUE(s.SetResolution(4));
    EXPECT_EQ(g_currentResolution, 4);
    EXPECT_TRUE(s.IsChanged());
    // The flag is cleared so that the next checks see the effect of SetName alone.
    s.SetChanged(false);
    EXPECT_FALSE(s.SetName(""));
    EXPECT_FALSE(s.IsChanged());
    EXPECT_TRUE(s.SetName("Hull"));
    EXPECT_TRUE(s.IsChanged());
    // The base has no type name of its own and answers with the section's name, which is why a new
    // section gives an empty one.
    EXPECT_EQ(s.GetTypeName().str(), "Hull");
}

TEST(SectionStateTest, StoredMeshingFailureIsOwnedUntilCleared)
{
    CSection s;
    // The section owns the error it is given, so the test passes a fresh object each time and
    // deletes none of them.
    s.SetError(new CGeometryException(1, "Folded surface", "", ""));
    ASSERT_NE(s.GetError(), nullptr);
    s.SetError(new CGeometryException(2, "Zero patch", "", ""));  // the first one is freed
    s.ClearError();
    EXPECT_EQ(s.GetError(), nullptr);
    s.SetError(new CGeometryException(1, "Folded surface", "", ""));  // freed with the section
}

// ---- tree ----

TEST(SectionTreeTest, AddChildRefusesCyclesAndDuplicates)
{
    CSection root;
    auto* child = new CSection;
    auto* grandchild = new CSection;
    // root now owns child and, through it, grandchild. The two raw pointers stay valid until root
    // goes out of scope.
    ASSERT_TRUE(root.AddChild(child));
    ASSERT_TRUE(child->AddChild(grandchild));
    // A section may appear once in a tree and never below itself, as the walks that go down or up
    // the tree would not end otherwise. Ancestors are refused at any distance, which is why the
    // grandparent has its own case.
    struct Case {
        const char* what;
        CSection* parent;
        CSection* candidate;
    } cases[] = {
        {"itself", child, child},
        {"its parent", child, &root},
        {"its grandparent", grandchild, &root},
        {"a child it has", &root, child},
        {"nothing", &root, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = c.parent->GetChildCount();
        EXPECT_FALSE(c.parent->AddChild(c.candidate));
        EXPECT_EQ(c.parent->GetChildCount(), before);
    }
    // The refused calls must not have touched the parent links either. Adding a parent as a child,
    // for example, could leave a link pointing the wrong way even with the child counts right.
    EXPECT_EQ(child->GetParent(), &root);
    EXPECT_EQ(grandchild->GetParent(), child);
    EXPECT_EQ(grandchild->GetRoot(), &root);
    EXPECT_TRUE(grandchild->IsDescendantOf(&root));
    EXPECT_FALSE(root.IsDescendantOf(grandchild));
}

// A chain of sections, each the only child of the one before: chain[0] is the top.
class SectionChain {
public:
    explicit SectionChain(int levels)
    {
        // The first section is created before the loop, so the chain has a top even when levels is
        // below 1.
        m_sections.push_back(new CSection);
        for (int i = 1; i < levels; ++i) {
            auto* next = new CSection;
            // Each new section's only reference passes to the one above it. Beyond the depth limit
            // AddChild refuses, and this expectation names the level at which it happened.
            EXPECT_TRUE(m_sections.back()->AddChild(next)) << "level " << i + 1;
            m_sections.push_back(next);
        }
    }
    // Only the top is held by this class. Releasing it frees the whole chain, level by level,
    // unless somebody else still holds a section.
    ~SectionChain() { m_sections.front()->Release(); }
    SectionChain(const SectionChain&) = delete;
    SectionChain& operator=(const SectionChain&) = delete;

    CSection& Top() { return *m_sections.front(); }
    CSection& Bottom() { return *m_sections.back(); }
    // Levels count from 1 to match GetDepth, so Level(1) is the top. A level outside the chain
    // throws from at().
    CSection& Level(int level) { return *m_sections.at(static_cast<size_t>(level - 1)); }

private:
    std::vector<CSection*> m_sections;
};

TEST(SectionTreeTest, DepthAndHeightCountTheLevels)
{
    SectionChain chain(4);
    // Depth counts from the top down to the section and height from the section down to its
    // deepest descendant, both including the section itself. In a chain of four, level 3 has depth
    // 3 and height 2.
    EXPECT_EQ(chain.Top().GetDepth(), 1);
    EXPECT_EQ(chain.Bottom().GetDepth(), 4);
    EXPECT_EQ(chain.Top().GetTreeHeight(), 4);
    EXPECT_EQ(chain.Level(3).GetTreeHeight(), 2);
    EXPECT_EQ(chain.Bottom().GetTreeHeight(), 1);
}

TEST(SectionTreeTest, AddChildRefusesATreeDeeperThanTheLimit)
{
    constexpr int kMax = CSection::kMaxTreeDepth;
    // The chain uses up the limit exactly, so its bottom can take no child at all.
    SectionChain full(kMax);
    EXPECT_EQ(full.Bottom().GetDepth(), kMax);
    struct Case {
        const char* what;
        int parentLevel;   // in the full chain
        int childLevels;   // of the chain that would be added
        bool accepted;
    } cases[] = {
        {"one level below the deepest", kMax, 1, false},
        {"two levels below the one above it", kMax - 1, 2, false},
        {"the whole limit below the top", 1, kMax, false},
        {"a leaf beside the deepest", kMax - 1, 1, true},
        {"what just fits below the top", 1, kMax - 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSection& parent = full.Level(c.parentLevel);
        const int before = parent.GetChildCount();
        SectionChain added(c.childLevels);
        // This keeps the counting alike on both paths. The chain's top now has two references:
        // AddChild takes one over if it accepts, and DetachFromParent hands it back, so two are
        // left in either case. The Release at the end of the loop drops one and the chain's
        // destructor the other.
        added.Top().AddRef();  // the parent's reference, should it take the chain
        EXPECT_EQ(parent.AddChild(&added.Top()), c.accepted);
        EXPECT_EQ(parent.GetChildCount(), before + (c.accepted ? 1 : 0));
        EXPECT_EQ(added.Top().GetParent(), c.accepted ? &parent : nullptr);
        if (c.accepted) {
            EXPECT_EQ(added.Bottom().GetDepth(), c.parentLevel + c.childLevels);
            // Taking the chain off again leaves the full chain as it was, so each case starts from
            // the same tree.
            added.Top().DetachFromParent();
        }
        added.Top().Release();
    }
}

TEST(SectionTreeTest, ChildTransformIsItsFrameInTheParentFrame)
{
    CSection root;
    PlaceQuarterTurned(root.GetLocalFrame(), 1, 2, 3);
    auto* child = new CSection;
    child->GetLocalFrame().SetOrigin(1, 5, 3);
    ASSERT_TRUE(root.AddChild(child));
    // The parent's x axis is global y and its y axis global -x: (1, 5, 3) is 3 along its x.
    const double* m = child->GetParentTransform();
    // Each group of four is a child axis as seen in the parent's frame, and the last group is the
    // origin. The child's x axis is global x, which is the parent's -y, hence 0, -1, 0. Its y axis
    // is global y, the parent's x, hence 1, 0, 0. The layout is that of an OpenGL matrix.
    const double expected[16] = {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0, 1};
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], expected[i], kRounding) << "element " << i;
}

TEST(SectionTreeTest, DetachLeavesTheChildFreeAndTheParentWithoutIt)
{
    CSection root;
    auto* child = new CSection;
    child->GetLocalFrame().SetOrigin(1, 0, 0);
    ASSERT_TRUE(root.AddChild(child));
    child->DetachFromParent();
    EXPECT_EQ(root.GetChildCount(), 0);
    EXPECT_EQ(child->GetParent(), nullptr);
    // Detaching clears the transform back to zeros, the state of a section that never had a
    // parent.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(child->GetParentTransform()[i], 0.0);
    child->DetachFromParent();  // nothing more to do
    root.RemoveChild(child);    // not a child: nothing changes
    EXPECT_EQ(root.GetChildCount(), 0);
    // DetachFromParent does not free the child but leaves the parent's former reference to the
    // caller, who has to release it.
    child->Release();
}

TEST(SectionTreeTest, ChildStillHeldByAHostOutlivesItsParentWithoutIt)
{
    auto* root = new CSection;
    auto* child = new CSection;
    ASSERT_TRUE(root->AddChild(child));
    child->AddRef();  // a host's reference
    // The root is freed here, since its only reference goes. It drops its reference to the child
    // but must also clear the child's parent link, which would otherwise point to a freed section.
    EXPECT_EQ(root->Release(), 0u);
    EXPECT_EQ(child->GetParent(), nullptr);
    EXPECT_EQ(child->GetRefCount(), 1);
    child->Release();
}

TEST(SectionTreeTest, ValidityNeedsAValidBoxAndChildrenThatKnowTheirParent)
{
    CSection root;
    EXPECT_FALSE(root.IsValid());  // the box starts empty
    // A unit volume serves as any valid box; its size plays no part in the test.
    CViewVolume unit;
    unit.SetUnit();
    root.SetBox(unit);
    EXPECT_TRUE(root.IsValid());
    auto* child = new CSection;
    ASSERT_TRUE(root.AddChild(child));
    // The new child's box is still empty, and validity is asked of the whole tree, so the root
    // fails with it.
    EXPECT_FALSE(root.IsValid());
    child->SetBox(unit);
    EXPECT_TRUE(root.IsValid());
    // The child stays in the root's list but no longer names the root as its parent. Such a
    // half-broken link must count as invalid even though both boxes are fine.
    child->SetParent(nullptr);
    EXPECT_FALSE(root.IsValid());
    // The link is mended before the root is destroyed together with its child.
    child->SetParent(&root);
}

TEST(SectionTreeTest, ChangedFlagsOfATree)
{
    CSection root;
    auto* child = new CSection;
    ASSERT_TRUE(root.AddChild(child));
    CViewVolume unit;
    unit.SetUnit();
    child->SetBox(unit);
    child->SetChanged(true);
    CViewVolume box;
    child->GetBox(box);
    EXPECT_FALSE(box.IsValid(false)) << "a change empties the box";
    // A change marks only the section itself. The root learns of it by asking down the tree with
    // IsChangedTree.
    EXPECT_FALSE(root.IsChanged());
    EXPECT_TRUE(root.IsChangedTree());
    // Clearing works on the whole tree, unlike setting: the call on the root also clears the
    // child.
    root.SetChanged(false);
    EXPECT_FALSE(child->IsChanged());
    EXPECT_FALSE(root.IsChangedTree());
}

TEST(SectionTreeTest, LocalAxesAndCurrentSectionWalkTheTree)
{
    CSection root;
    auto* child = new CSection;
    ASSERT_TRUE(root.AddChild(child));
    // The second argument leaves out the section the call is made on, so only the child's axes are
    // hidden.
    root.SetShowLocalAxesTree(false, true);
    EXPECT_TRUE(root.IsShowLocalAxes());
    EXPECT_FALSE(child->IsShowLocalAxes());
    root.SetShowLocalAxesTree(false, false);
    EXPECT_FALSE(root.IsShowLocalAxes());

    // Selecting a section publishes its resolution and step to process-wide values, so they are
    // saved from here on.
    PublishedValuesScope published;
    ASSERT_TRUE(child->SetResolution(7));
    // The call on the root selects the one section given and leaves the root unselected. Selection
    // also switches the colour pair to its highlighted colour and activates the section, which the
    // next checks follow.
    root.SetCurrentTree(child);
    EXPECT_FALSE(root.IsSelected());
    EXPECT_TRUE(child->IsSelected());
    EXPECT_EQ(child->GetColors().current, CColorPair::kHighlighted);
    EXPECT_EQ(g_currentResolution, 7);
    EXPECT_EQ(g_modelContext.meshStep, child->GetStep());
    // Like the other setters, SetCurrent returns whether the state changed.
    EXPECT_FALSE(child->SetCurrent(true)) << "already selected";
    EXPECT_TRUE(child->SetCurrent(false));
    EXPECT_EQ(child->GetColors().current, CColorPair::kNormal);
}

// ---- frames ----

TEST(SectionFrameTest, TranslateMovesEveryDescendant)
{
    CSection root;
    auto* child = new CSection;
    auto* grandchild = new CSection;
    child->GetLocalFrame().SetOrigin(1, 0, 0);
    grandchild->GetLocalFrame().SetOrigin(1, 1, 0);
    ASSERT_TRUE(root.AddChild(child));
    ASSERT_TRUE(child->AddChild(grandchild));
    // Each frame is held in global coordinates, so moving the root alone would leave the
    // descendants behind. The walk must shift every origin by (0, 0, 2), and each exactly once.
    root.TranslateTree(0, 0, 2);
    ExpectFrameVector(root.GetLocalFrame().origin, 0, 0, 2);
    ExpectFrameVector(child->GetLocalFrame().origin, 1, 0, 2);
    ExpectFrameVector(grandchild->GetLocalFrame().origin, 1, 1, 2);
}

TEST(SectionFrameTest, RotationCarriesTheTreeAndKeepsRelativePlacements)
{
    CSection root;
    auto* child = new CSection;
    child->GetLocalFrame().SetOrigin(2, 0, 0);
    ASSERT_TRUE(root.AddChild(child));
    // A quarter turn about the vertical line through (1, 0, 0).
    root.RotateTree(90.0, SMat(1, 0, 0), SMat(0, 0, 5));
    // Seen from the turning line, the root lies at (-1, 0) and turns to (0, -1), which is global
    // (1, -1, 0). The child lies at (1, 0) and turns to (0, 1), which is global (1, 1, 0). The
    // axis was given with length 5, so only its direction counts.
    ExpectFrameVector(root.GetLocalFrame().origin, 1, -1, 0);
    ExpectFrameVector(root.GetLocalFrame().axes[0], 0, 1, 0);
    ExpectFrameVector(child->GetLocalFrame().origin, 1, 1, 0);
    ExpectFrameVector(child->GetLocalFrame().axes[0], 0, 1, 0);
    // The child sits 2 along its parent's x axis, as before.
    const double* m = child->GetParentTransform();
    // The child is now (0, 2, 0) away from the root, and the root's x axis is (0, 1, 0), so the
    // distance along that axis is still 2.
    EXPECT_NEAR(m[12], 2.0, 1e-9);
    EXPECT_NEAR(m[13], 0.0, 1e-9);
    EXPECT_NEAR(m[0], 1.0, 1e-9);
}

TEST(SectionFrameTest, SetOriginOfAChildMovesTheWholeTreeAlong)
{
    CSection root;
    auto* child = new CSection;
    auto* grandchild = new CSection;
    child->GetLocalFrame().SetOrigin(1, 0, 0);
    grandchild->GetLocalFrame().SetOrigin(1, 2, 0);
    ASSERT_TRUE(root.AddChild(child));
    ASSERT_TRUE(child->AddChild(grandchild));
    // The shift is the new origin less the old one, (5, 5, 5) - (1, 0, 0) = (4, 5, 5), and every
    // section of the tree moves by it, including those above the child. The root goes from the
    // origin to (4, 5, 5) and the grandchild from (1, 2, 0) to (5, 7, 5).
    child->SetOrigin(5, 5, 5);
    ExpectFrameVector(child->GetLocalFrame().origin, 5, 5, 5);
    ExpectFrameVector(root.GetLocalFrame().origin, 4, 5, 5);
    ExpectFrameVector(grandchild->GetLocalFrame().origin, 5, 7, 5);
    EXPECT_NEAR(child->GetParentTransform()[12], 1.0, kRounding);
}

// ---- extent, step, activation ----

TEST(SectionStepTest, StepAndToleranceFollowTheTotalExtent)
{
    PublishedValuesScope published;
    // The step is the extent divided by the resolution, 4 / 10 = 0.4 and 1 / 4 = 0.25. The
    // tolerance is a fortieth of the extent whatever the resolution is, 4 / 40 = 0.1 and 1 / 40 =
    // 0.025.
    const struct {
        double half;
        int resolution;
        double step;
        double tolerance;
    } cases[] = {{2.0, 10, 0.4, 0.1}, {0.5, 4, 0.25, 0.025}};
    for (const auto& c : cases) {
        QuadSection s(0, 0, c.half, kGrey);
        s.SetResolution(c.resolution);
        s.ComputeStep();
        EXPECT_NEAR(s.GetStep(), c.step, kRounding);
        EXPECT_NEAR(s.GetTolerance(), c.tolerance, kRounding);
    }
}

TEST(SectionStepTest, ChildrenAndTheLocalFrameCountInTheTotalExtent)
{
    QuadSection root(0, 0, 0.5, kGrey);
    root.GetLocalFrame().SetOrigin(10, 0, 0);
    auto* child = new QuadSection(0, 0, 0.5, kGrey);
    child->GetLocalFrame().SetOrigin(13, 0, 0);
    ASSERT_TRUE(root.AddChild(child));
    CViewVolume box;
    root.GetTotalExtents(box);
    // The root's square reaches from 9.5 to 10.5 and the child's from 12.5 to 13.5. The child's
    // origin is already global, so adding the root's 10 to it again would give an end of 23.5.
    EXPECT_NEAR(box.minCorner(1), 9.5, kRounding);
    EXPECT_NEAR(box.maxCorner(1), 13.5, kRounding);
    EXPECT_NEAR(box.maxCorner(2), 0.5, kRounding);
}

TEST(SectionStepTest, SectionWithoutExtentOnlyPublishesTheFallbackStep)
{
    PublishedValuesScope published;
    // A half size of 0 makes both corners the same point, which leaves no length to divide by the
    // resolution.
    QuadSection point(1, 1, 0.0, kGrey);
    g_modelContext.meshStep = 3.0;
    point.ComputeStep();
    // The section's own step and tolerance keep their starting values. Only the published step is
    // replaced, 3.0 by 0.5, although the section is not selected.
    EXPECT_EQ(point.GetStep(), 1.25);
    EXPECT_EQ(point.GetTolerance(), -1.0);
    EXPECT_EQ(g_modelContext.meshStep, 0.5);
}

TEST(SectionStepTest, ActivationPublishesTheSectionValues)
{
    PublishedValuesScope published;
    QuadSection s(0, 0, 2.0, kGrey);
    s.SetResolution(8);
    s.ComputeStep();
    // With false nothing is published, so the step of 4 / 8 = 0.5 must not have reached the model
    // context yet. ComputeStep did not publish it either, as the section is not selected.
    s.Activate(false);
    EXPECT_NE(g_modelContext.meshStep, 0.5);
    s.Activate(true);
    EXPECT_EQ(g_modelContext.meshStep, 0.5);
    EXPECT_NEAR(g_modelContext.tolerance, 0.1, kRounding);
    EXPECT_EQ(g_modelContext.resolution, 8);
    EXPECT_EQ(g_currentResolution, 8);
    // The attach tolerance is a twentieth of the section's tolerance, 0.1 / 20 = 0.005.
    EXPECT_NEAR(g_attachTolerance, 0.005, kRounding);
}

TEST(SectionStepTest, ComputeStepActivatesOnlyASelectedSection)
{
    PublishedValuesScope published;
    for (bool selected : {false, true}) {
        QuadSection s(0, 0, 2.0, kGrey);
        s.SetSelected(selected);
        // 9.0 is a marker that no computation here yields. It survives for the unselected section
        // and is replaced by 4 / 10 = 0.4 for the selected one.
        g_modelContext.meshStep = 9.0;
        s.ComputeStep();
        EXPECT_EQ(g_modelContext.meshStep, selected ? 0.4 : 9.0);
    }
}

// Counts the calls UpdateTree makes, and the model context depth they see.
class CountingSection : public QuadSection {
public:
    explicit CountingSection(std::vector<std::pair<const CSection*, int>>* order)
        : QuadSection(0, 0, 1.0, kGrey), m_order(order)
    {
    }
    bool Update(bool force) override
    {
        // The call is noted before the base runs, so the order reflects when each update starts.
        // The state count shows how many model contexts are stacked at that moment.
        m_order->push_back({this, g_modelContext.GetStateCount()});
        return CSection::Update(force);
    }

private:
    std::vector<std::pair<const CSection*, int>>* m_order;
};

TEST(SectionStepTest, UpdateTreeUpdatesParentsBeforeChildrenInsideTheirOwnContext)
{
    PublishedValuesScope published;
    std::vector<std::pair<const CSection*, int>> order;
    CountingSection root(&order);
    auto* child = new CountingSection(&order);
    ASSERT_TRUE(root.AddChild(child));
    const int depth = g_modelContext.GetStateCount();
    // The marker shows afterwards whether the contexts pushed during the walk were all taken off
    // again.
    g_modelContext.meshStep = 7.0;
    root.UpdateTree(false);
    // The base builds no mesh, so its BuildMesh updates once more.
    const std::pair<const CSection*, int> expected[] = {
        {&root, depth + 1}, {&root, depth + 1}, {child, depth + 2}, {child, depth + 2}};
    ASSERT_EQ(order.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(order[i].first, expected[i].first) << "call " << i;
        EXPECT_EQ(order[i].second, expected[i].second) << "call " << i;
    }
    EXPECT_EQ(g_modelContext.GetStateCount(), depth);
    EXPECT_EQ(g_modelContext.meshStep, 7.0);
}

TEST(SectionStepTest, BuildMeshUpdatesOnlyWhatIsNotBuilt)
{
    std::vector<std::pair<const CSection*, int>> order;
    CountingSection s(&order);
    // A mesh marked as built must be left alone. With the mark removed, BuildMesh updates once and
    // does not repeat the call, even though the base still has no mesh afterwards.
    s.SetMeshBuilt(true);
    s.BuildMesh();
    EXPECT_TRUE(order.empty());
    s.SetMeshBuilt(false);
    s.BuildMesh();
    EXPECT_EQ(order.size(), 1u);
}

TEST(SectionStepTest, AxesLengthReachesPastTheBox)
{
    CSection s;
    CViewVolume box;
    box.SetEmpty();
    box.ExtendByPoint(SMat(-4, 1, 0));
    box.ExtendByPoint(SMat(2, 3, 0));
    s.SetAxesLength(box);
    // The farthest coordinate of the box is 4, at x = -4, so the negative side counts as well. All
    // three axes get the same length, also z, where the box is flat.
    for (double length : s.GetLocalAxes().lengths) EXPECT_NEAR(length, 4.6, kRounding);
}

TEST(SectionStepTest, CopyTakesTheSettingsAndFrame)
{
    CSection source;
    // Settings are given values that differ from those of a new section, so a setting that
    // CopyFrom skips shows up as a default.
    source.SetName("Keel");
    source.SetResolution(3);
    source.SetUseColor(true);
    source.SetPersistent(false);
    source.SetClippingOff(true);
    source.SetOrientation('d');
    source.GetLocalFrame().SetOrigin(1, 2, 3);
    source.GetMaterial().shininess = 12.0f;
    auto* mirror = new MirrorSymmetry;
    source.GetSymmetries()->AddSymmetry(mirror);
    CSection copy;
    copy.CopyFrom(&source);
    EXPECT_EQ(copy.GetName().str(), "Keel");
    EXPECT_EQ(copy.GetResolution(), 3);
    EXPECT_TRUE(copy.IsUseColor());
    EXPECT_FALSE(copy.IsPersistent());
    EXPECT_TRUE(copy.IsClippingOff());
    EXPECT_EQ(copy.GetOrientation(), 'd');
    ExpectFrameVector(copy.GetLocalFrame().origin, 1, 2, 3);
    EXPECT_EQ(copy.GetMaterial().shininess, 12.0f);
    ASSERT_EQ(copy.GetSymmetries()->GetSize(), 1);
    // The symmetry must be a copy of its own. Each section frees its symmetries, so two sections
    // sharing one object would free it twice.
    EXPECT_NE(copy.GetSymmetries()->GetSymmetry(0), mirror);
    EXPECT_EQ(copy.GetSymmetries()->GetSymmetry(0)->GetKind(), MirrorSymmetry::kKind);
}

TEST(SectionStepTest, SymmetriesExtendTheExtentByTheirImages)
{
    QuadSection s(2, 0, 1, kGrey);
    auto* axial = new AxialSymmetry;
    // The count does not include the original, so three repeats make four positions in a full
    // circle.
    axial->SetRepeatCount(3);  // quarter turns about z
    s.GetSymmetries()->AddSymmetry(axial);
    CViewVolume box;
    s.GetExtents(box);
    // The square spans x from 1 to 3 and y from -1 to 1. Its images lie around (0, 2), (-2, 0) and
    // (0, -2), so the box grows to 3 in each direction. QuadSection enters its own square first
    // and then calls the base, which adds the images.
    EXPECT_NEAR(box.minCorner(1), -3, 1e-9);
    EXPECT_NEAR(box.maxCorner(1), 3, 1e-9);
    EXPECT_NEAR(box.minCorner(2), -3, 1e-9);
    EXPECT_NEAR(box.maxCorner(2), 3, 1e-9);
}

TEST(SectionStepTest, FirstSymmetryDecidesTheRotationalKind)
{
    // An axial symmetry counts as rotational only when it is enabled and its repeats fill the
    // circle. A mirror counts while its plane is upright. The repeat count is -1 for everything
    // but a full axial symmetry, mirrors included.
    struct Case {
        const char* what;
        // Each case builds its symmetry anew because the section it is added to takes it over and
        // frees it.
        std::function<Symmetry*()> make;
        int kind;
        int axialRepeat;
    } cases[] = {
        {"full-circle axial", [] { auto* a = new AxialSymmetry; a->SetRepeatCount(3); return static_cast<Symmetry*>(a); },
         CSection::kAxialRotation, 3},
        {"partial axial",
         [] {
             auto* a = new AxialSymmetry;
             a->SetRepeatCount(3);
             // Setting an angle ends the full circle, so the same three repeats no longer count as
             // a rotation.
             a->SetAngle(1.0);
             return static_cast<Symmetry*>(a);
         },
         CSection::kNoRotation, -1},
        {"disabled axial",
         [] {
             auto* a = new AxialSymmetry;
             a->Enable(false);
             return static_cast<Symmetry*>(a);
         },
         CSection::kNoRotation, -1},
        {"upright mirror", [] { return static_cast<Symmetry*>(new MirrorSymmetry); }, CSection::kMirrorRotation, -1},
        {"flat mirror",
         [] {
             auto* m = new MirrorSymmetry;
             // The plane's normal now points along z, so the mirror swaps above and below and says
             // nothing about the section's shape around the z axis.
             m->SetPlane(StraightLine(0, 0, 1));
             return static_cast<Symmetry*>(m);
         },
         CSection::kNoRotation, -1},
        {"translation", [] { return static_cast<Symmetry*>(new TranslationSymmetry); }, CSection::kNoRotation, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSection s;
        Symmetry* symmetry = c.make();
        s.GetSymmetries()->AddSymmetry(symmetry);
        Symmetry* found = nullptr;
        EXPECT_EQ(s.GetRotationalSymmetry(&found), c.kind);
        // The symmetry is handed out only together with a rotational kind. For kNoRotation the
        // pointer stays null, so a caller has to look at the kind first.
        EXPECT_EQ(found, c.kind != CSection::kNoRotation ? symmetry : nullptr);
        EXPECT_EQ(s.GetAxialRepeatCount(), c.axialRepeat);
    }
}
