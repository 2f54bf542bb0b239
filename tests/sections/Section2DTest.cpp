// The flat section's own behaviour as a base of the section kinds: its cover flags, its loops
// as update, detach and copy treat them, and the IBoundary face as a host calls it.
#include <gtest/gtest.h>

#include <cstring>

#include "ComBoolBits.h"
#include "EdgeCell.h"
#include "FilledEdge.h"
#include "IStrip.h"
#include "Section.h"
#include "SectionKindSettings.h"

namespace {

using com_bool_bits::Bits;
using com_bool_bits::CallerBool;
using com_bool_bits::kUpperGarbage;

// A kind with a given number of edges, each at a cross position of its own, that can cover
// both ends; its BuildEdges lays one cell edge on every edge in use and is counted.
class EdgeKind : public Section2D {
public:
    // Two edges by default, so that edge numbers 0 and 1 are both valid indexes and the two ends
    // that can take a cover.
    explicit EdgeKind(int edges = 2) : m_edgeCount(edges) {}
    int GetEdgeCount() override { return m_edgeCount; }
    // Edge 0 answers 10.0 and edge 1 answers 20.0, so a mixed-up index shows in the result. There
    // is no range check: edge -1 would answer 0.0, so callers have to turn bad indexes away before
    // they get here.
    double GetEdgePosition(int edge) override { return 10.0 * (edge + 1); }
    void BuildEdges() override
    {
        ++builds;
        // The count has to be set first, since the loop below dereferences GetAt for each index up
        // to it.
        GetEdges().SetCount(m_edgeCount);
        for (int i = 0; i < m_edgeCount; ++i) FillEdge(*GetEdges().GetAt(i), 1);
    }

    int builds = 0;

private:
    int m_edgeCount;
};

}  // namespace

// ---- base behaviour ----

TEST(Section2DTest, NewSectionHasNoEdgesAndWantsBothCovers)
{
    Section2D s;
    EXPECT_EQ(s.GetEdgeCount(), 0);
    // With no edges there is no position to give. The base answers with a finite number near the
    // top of the range of a double instead of failing.
    EXPECT_EQ(s.GetEdgePosition(0), 1.7e308);
    EXPECT_FALSE(s.IsClosedSolid());
    EXPECT_FALSE(s.HasCoverCell(0));
    EXPECT_EQ(s.GetKindTag(), 2);
    EXPECT_EQ(s.GetEdges().GetCapacity(), 0);
    EXPECT_EQ(s.GetEdges().GetCount(), 0);
    EXPECT_EQ(s.GetEdges().GetGrowBy(), 3);
    // The cover flags belong to the two ends, not to stored edges: they are there and set although
    // the edge count is 0.
    for (int e : {0, 1}) {
        EXPECT_TRUE(s.IsCoverWanted(e));
        EXPECT_TRUE(s.GetCoverState(e));
        EXPECT_TRUE(s.CanCoverEdge(e));
    }
    EXPECT_EQ(s.GetWireFrameState(), 0);
    EXPECT_EQ(s.GetSpareByte(), 0);
}

TEST(Section2DTest, OnlyTheTwoEndsCanBeCovered)
{
    Section2D s;
    // The cases step over both limits of the valid range 0 to 1. A new section wants both covers,
    // so the flag and the ability to cover agree in each row.
    const struct {
        int edge;
        bool can;
    } cases[] = {{-1, false}, {0, true}, {1, true}, {2, false}, {3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edge);
        EXPECT_EQ(s.CanCoverEdge(c.edge), c.can);
        EXPECT_EQ(s.GetCoverEdgeFlag(c.edge), c.can);
    }
}

TEST(Section2DTest, CoverFlagReportsChangesAndFollowsCanCover)
{
    Section2D s;
    // The result tells whether the flag changed, not whether the index was good: a repeated value
    // and an end that does not exist both give false.
    EXPECT_FALSE(s.SetCoverFlag(0, true)) << "already wanted";
    EXPECT_TRUE(s.SetCoverFlag(0, false));
    EXPECT_FALSE(s.IsCoverWanted(0));
    EXPECT_FALSE(s.CanCoverEdge(0));
    EXPECT_FALSE(s.GetCoverEdgeFlag(0));
    EXPECT_TRUE(s.IsCoverWanted(1)) << "the other end keeps its flag";
    EXPECT_FALSE(s.SetCoverFlag(2, false)) << "no third end";
    EXPECT_TRUE(s.SetCoverFlag(0, true));
    EXPECT_TRUE(s.GetCoverEdgeFlag(0));
}

TEST(Section2DTest, CoverStateIsKeptApartFromTheWish)
{
    Section2D s;
    // SetCoverEdge writes the state, while SetCoverFlag writes the wish; clearing the state of end
    // 1 leaves its wish set.
    s.SetCoverEdge(1, false);
    EXPECT_FALSE(s.GetCoverState(1));
    EXPECT_TRUE(s.GetCoverState(0));
    EXPECT_TRUE(s.IsCoverWanted(1));
    // Ends 2 and -1 have no state to write. The call returns nothing to check, so end 0 is read
    // again to show that no neighbour was hit.
    s.SetCoverEdge(2, false);
    s.SetCoverEdge(-1, false);
    EXPECT_TRUE(s.GetCoverState(0));
}

TEST(Section2DTest, CreateFromParamsTakesTheName)
{
    Section2D s;
    SectionKindSettings settings;
    settings.m_name = "Keel";
    EXPECT_TRUE(s.CreateFromParams(&settings));
    EXPECT_EQ(s.GetName().str(), "Keel");
}

TEST(Section2DTest, CopyFromAddsCoverFlagsBytesAndKindTag)
{
    Section2D source;
    source.SetName("Bow");
    // The wish is cleared at end 0 and the state at end 1. With the two crossed, a copy that
    // swapped the ends, or took one set of flags for the other, would fail below.
    source.SetCoverFlag(0, false);
    source.SetCoverEdge(1, false);
    source.SetWireFrameState(1);
    source.SetSpareByte(7);
    source.SetKindTag(5);
    Section2D copy;
    copy.CopyFrom(&source);
    EXPECT_EQ(copy.GetName().str(), "Bow");
    EXPECT_FALSE(copy.IsCoverWanted(0));
    EXPECT_TRUE(copy.IsCoverWanted(1));
    EXPECT_TRUE(copy.GetCoverState(0));
    EXPECT_FALSE(copy.GetCoverState(1));
    EXPECT_EQ(copy.GetWireFrameState(), 1);
    EXPECT_EQ(copy.GetSpareByte(), 7);
    EXPECT_EQ(copy.GetKindTag(), 5);
    // From a plain CSection only the common part, such as the name, can be copied. The tag keeps
    // the 5 taken from the earlier copy and does not fall back to the 2 of a new section.
    CSection plain;
    plain.SetName("Plain");
    copy.CopyFrom(&plain);
    EXPECT_EQ(copy.GetName().str(), "Plain");
    EXPECT_EQ(copy.GetKindTag(), 5) << "a plain section has no flags to give";
}

// ---- loops ----

TEST(Section2DTest, GetEdgeBuildsOnlyEmptyEdgesOfCurrentGeometry)
{
    EdgeKind s;
    // Two edges exist but hold no cells, so the null that follows comes from the geometry flag and
    // not from a missing edge.
    s.GetEdges().SetCount(2);
    EXPECT_EQ(s.GetEdge(0), nullptr) << "geometry not current";
    EXPECT_EQ(s.builds, 0);
    s.SetGeometryCurrent(true);
    // Asking for edge 1 runs BuildEdges once, and that fills edge 0 as well. The later request for
    // edge 0 therefore finds cells and the counter stays at 1.
    CEdge* built = s.GetEdge(1);
    EXPECT_EQ(s.builds, 1);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built, s.GetEdges().GetAt(1));
    EXPECT_EQ(built->GetCellCount(), 1);
    EXPECT_EQ(s.GetEdge(0), s.GetEdges().GetAt(0));
    EXPECT_EQ(s.builds, 1) << "edges with cells are handed out as they are";
    EXPECT_EQ(s.GetEdge(2), nullptr);
    EXPECT_EQ(s.GetEdge(-1), nullptr);
}

TEST(Section2DTest, UpdateEmptiesEveryEdge)
{
    EdgeKind s;
    s.GetEdges().SetCount(2);
    for (int i = 0; i < 2; ++i) {
        // Each edge is given cells, a registration and a moved frame, so that every part of the
        // reset has something to undo.
        FillEdge(*s.GetEdges().GetAt(i), 2);
        s.GetEdges().GetAt(i)->SetRegistered(true);
        s.GetEdges().GetAt(i)->GetFrame().SetOrigin(1, 2, 3);
    }
    // Update empties the edges without building them again. It also leaves the geometry not
    // current, and in that state GetEdge answers null instead of building.
    EXPECT_TRUE(s.Update(false));
    EXPECT_EQ(s.builds, 0);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const CEdge& e = *s.GetEdges().GetAt(i);
        EXPECT_EQ(e.GetCellCount(), 0);
        EXPECT_FALSE(e.IsRegistered());
        // Components count from 1, so this is the x value that was set to 1 above.
        EXPECT_EQ(e.GetFrame().origin(1), 0.0);
    }
    EXPECT_FALSE(s.IsGeometryCurrent());
}

// Cells of a child's loops laid on the parent's loops lose those links on detaching; links to
// other loops stay.
TEST(Section2DTest, DetachFromFlatParentClearsLinksToItsEdges)
{
    auto* parent = new Section2D;
    auto* child = new Section2D;
    ASSERT_TRUE(parent->AddChild(child));
    parent->GetEdges().SetCount(2);
    child->GetEdges().SetCount(1);
    // This edge belongs to neither section, so a link to it must survive the detaching.
    CEdge elsewhere;
    CEdge& own = *child->GetEdges().GetAt(0);
    FillEdge(own, 3);
    // One cell points at each of the parent's two edges, so clearing only the links to the first
    // edge would not pass.
    own.GetCell(0)->Link(parent->GetEdges().GetAt(0), 4, 1);
    own.GetCell(1)->Link(parent->GetEdges().GetAt(1), 2, 0);
    own.GetCell(2)->Link(&elsewhere, 1, 1);
    child->DetachFromParent();
    EXPECT_EQ(child->GetParent(), nullptr);
    EXPECT_EQ(parent->GetChildCount(), 0);
    EXPECT_EQ(own.GetCell(0)->GetLink(), nullptr);
    EXPECT_EQ(own.GetCell(1)->GetLink(), nullptr);
    EXPECT_EQ(own.GetCell(2)->GetLink(), &elsewhere);
    // After detaching, the parent no longer accounts for the child, so each section is released by
    // itself.
    child->Release();
    parent->Release();
}

TEST(Section2DTest, DetachUnderAPlainParentDoesNothing)
{
    auto* parent = new CSection;
    auto* child = new Section2D;
    ASSERT_TRUE(parent->AddChild(child));
    child->DetachFromParent();
    EXPECT_EQ(child->GetParent(), parent);
    EXPECT_EQ(parent->GetChildCount(), 1);
    // The child is still in the tree and goes with its parent; releasing it here as well would
    // give back one reference too many.
    parent->Release();
}

// ---- IBoundary ----

namespace {

// The reference taken here belongs to the caller, who has to release it. A failed query is
// reported by EXPECT, which does not stop the test, and null is returned.
IBoundary* QueryBoundary(Section2D& s)
{
    void* p = nullptr;
    EXPECT_EQ(s.QueryInterface(IID_IBoundary, &p), S_OK);
    return static_cast<IBoundary*>(p);
}

}  // namespace

TEST(Section2DComTest, QueryInterfaceAddsTheBoundaryToTheSectionFaces)
{
    auto* s = new Section2D;
    const struct {
        const char* what;
        const IID* iid;
        void* expected;
    } cases[] = {
        {"IUnknown", &IID_IUnknown, s->Get3DObjectFace()},
        {"I3DObject", &IID_I3DObject, s->Get3DObjectFace()},
        {"IMaterial", &IID_IMaterial, s->GetMaterialFace()},
        {"IClipArray", &IID_IClipArray, s->GetClipArrayFace()},
        {"IBoundary", &IID_IBoundary, s->GetBoundaryFace()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        void* p = nullptr;
        ASSERT_EQ(s->QueryInterface(*c.iid, &p), S_OK);
        EXPECT_EQ(p, c.expected);
        // A new section holds one reference and the query adds one. The release below brings it
        // back to 1, so that each row starts from the same count.
        EXPECT_EQ(s->GetRefCount(), 2);
        static_cast<IUnknown*>(p)->Release();
    }
    // The pointer starts as something other than null, which proves that the failing query itself
    // clears it.
    void* p = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(s->QueryInterface(IID_IStrip, &p), E_NOINTERFACE);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(s->QueryInterface(IID_IBoundary, nullptr), DISP_E_PARAMNOTOPTIONAL);
    // The counts run on from the section's own reference: this query makes 2, the query for the
    // material 3, and its release 2 again. AddRef then gives 3, and two releases lead back to 1.
    IBoundary* b = QueryBoundary(*s);
    void* again = nullptr;
    EXPECT_EQ(b->QueryInterface(IID_IMaterial, &again), S_OK) << "the face asks its section";
    EXPECT_EQ(again, s->GetMaterialFace());
    static_cast<IUnknown*>(again)->Release();
    EXPECT_EQ(b->AddRef(), 3u);
    EXPECT_EQ(b->Release(), 2u);
    b->Release();
    EXPECT_EQ(s->GetRefCount(), 1);
    s->Release();
}

TEST(Section2DComTest, WithoutEdgesEveryIndexedCallIsRefused)
{
    Section2D s;
    // The section lives on the stack and keeps its starting reference, so releasing the interface
    // must bring the count back to 1 and not to zero.
    IBoundary* b = QueryBoundary(s);
    int count = -1;
    EXPECT_EQ(b->GetEdgeCount(&count), S_OK);
    EXPECT_EQ(count, 0);
    // A section without edges refuses the change as a whole; the bad index code is kept for
    // sections that do have edges.
    EXPECT_EQ(b->CoverEdge(0, TRUE), HR_CHANGE_REFUSED);
    EXPECT_TRUE(s.IsCoverWanted(0));
    // Covering end 0 could not show a change, because it is already wanted. Only the call with
    // FALSE proves that a refusal leaves the flag alone.
    EXPECT_EQ(b->CoverEdge(0, FALSE), HR_CHANGE_REFUSED);
    EXPECT_TRUE(s.IsCoverWanted(0)) << "nothing changes when refused";
    // The BOOL is filled with a known pattern, so that even a partial write by the refused call
    // would show.
    BOOL flag = CallerBool(0x5);
    EXPECT_EQ(b->GetCoverEdgeFlag(0, &flag), HR_CHANGE_REFUSED);
    EXPECT_EQ(Bits(flag), kUpperGarbage | 0x5u);
    double position = -1.0;
    EXPECT_EQ(b->GetEdgePosition(0, &position), HR_CHANGE_REFUSED);
    EXPECT_EQ(position, -1.0);
    b->Release();
}

TEST(Section2DComTest, NullOutPointersComeFirst)
{
    Section2D s;
    IBoundary* b = QueryBoundary(s);
    // Index 0 would be refused on this section without edges, yet the answer is the code for a
    // missing pointer: the pointer is checked before the edges.
    EXPECT_EQ(b->GetEdgeCount(nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(b->GetCoverEdgeFlag(0, nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(b->GetEdgePosition(0, nullptr), DISP_E_PARAMNOTOPTIONAL);
    b->Release();
}

TEST(Section2DComTest, IndexesOutsideTheEdgesAreBad)
{
    EdgeKind s(2);
    IBoundary* b = QueryBoundary(s);
    // With two edges the valid indexes are 0 and 1, so -1 and 2 lie just outside on either side.
    for (int edge : {-1, 2, 5}) {
        SCOPED_TRACE(edge);
        EXPECT_EQ(b->CoverEdge(edge, FALSE), DISP_E_BADINDEX);
        BOOL flag = CallerBool(0x7);
        EXPECT_EQ(b->GetCoverEdgeFlag(edge, &flag), DISP_E_BADINDEX);
        EXPECT_EQ(Bits(flag), kUpperGarbage | 0x7u);
        double position = -1.0;
        EXPECT_EQ(b->GetEdgePosition(edge, &position), DISP_E_BADINDEX);
        EXPECT_EQ(position, -1.0);
    }
    EXPECT_TRUE(s.IsCoverWanted(0));
    EXPECT_TRUE(s.IsCoverWanted(1));
    b->Release();
}

TEST(Section2DComTest, CoverEdgeTakesAnyBitAsTrueAndAnswersInAllThirtyTwo)
{
    EdgeKind s(2);
    IBoundary* b = QueryBoundary(s);
    // The whole 32-bit value decides. Cut to 16 bits, 0x00010000 would become 0 and read as false,
    // although the caller passed a value that is not zero.
    const struct {
        std::uint32_t bits;
        bool wanted;
    } cases[] = {{0x00000000u, false}, {0x00000001u, true}, {0xFFFF0000u, true}, {0x00010000u, true},
                 {0x00008000u, true}, {0xFFFFFFFFu, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        BOOL arg;
        // The bytes are copied so that the argument has exactly the listed bits, with no
        // conversion from unsigned to signed.
        std::memcpy(&arg, &c.bits, sizeof arg);
        EXPECT_EQ(b->CoverEdge(1, arg), S_OK);
        EXPECT_EQ(s.IsCoverWanted(1), c.wanted);
        // Starting from garbage shows that all 32 bits are written. The answer is 1 or 0 and does
        // not echo the caller's bits: 0xFFFF0000 reads back as 1.
        BOOL flag = CallerBool(0xFFFF);
        EXPECT_EQ(b->GetCoverEdgeFlag(1, &flag), S_OK);
        EXPECT_EQ(Bits(flag), c.wanted ? 1u : 0u);
    }
    EXPECT_TRUE(s.IsCoverWanted(0)) << "only the edge named changes";
    b->Release();
}

TEST(Section2DComTest, EdgePositionAndCountComeFromTheKind)
{
    EdgeKind s(2);
    IBoundary* b = QueryBoundary(s);
    int count = 0;
    EXPECT_EQ(b->GetEdgeCount(&count), S_OK);
    EXPECT_EQ(count, 2);
    for (int edge : {0, 1}) {
        double position = 0.0;
        EXPECT_EQ(b->GetEdgePosition(edge, &position), S_OK);
        EXPECT_EQ(position, 10.0 * (edge + 1));
    }
    b->Release();
}

TEST(Section2DComTest, GetEdgeIsNeverImplemented)
{
    EdgeKind s(2);
    // With current geometry the section's own GetEdge could build and return an edge, so the
    // refusal below is not for want of geometry.
    s.SetGeometryCurrent(true);
    IBoundary* b = QueryBoundary(s);
    for (int edge : {-1, 0, 1, 2}) {
        SCOPED_TRACE(edge);
        IStrip* strip = nullptr;
        // Good index, bad index and null pointer all get the same code, so no argument check comes
        // before it.
        EXPECT_EQ(b->GetEdge(edge, &strip), E_NOTIMPL);
        EXPECT_EQ(strip, nullptr);
        EXPECT_EQ(b->GetEdge(edge, nullptr), E_NOTIMPL);
    }
    Section2D plain;
    IBoundary* p = QueryBoundary(plain);
    EXPECT_EQ(p->GetEdge(0, nullptr), E_NOTIMPL);
    p->Release();
    b->Release();
}
