// The section's COM surface as a host calls it: every method of I3DObject, IMaterial and
// IClipArray, and ISymmetries, each reached through QueryInterface, with the documented results
// and BOOLs written whole.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ComBoolBits.h"
#include "ComIdentity.h"
#include "IClipPlane.h"
#include "ILocation.h"
#include "ISymmetries.h"
#include "Rounding.h"
#include "Section.h"

namespace {

using com_bool_bits::Bits;
using com_bool_bits::CallerBool;

template <class I>
I* Query(CSection& s, REFIID iid)
{
    void* p = nullptr;
    EXPECT_EQ(s.QueryInterface(iid, &p), S_OK);
    return static_cast<I*>(p);
}

// A root with one child, rebuilt for each test. Both frames hold global coordinates, so the child
// stands 2 above its root in z, and moves of the tree have to keep that distance.
class SectionComTest : public testing::Test {
protected:
    void SetUp() override
    {
        root = new CSection;
        child = new CSection;
        root->GetLocalFrame().SetOrigin(1, 2, 3);
        child->GetLocalFrame().SetOrigin(1, 2, 5);
        ASSERT_TRUE(root->AddChild(child));
    }
    void TearDown() override
    {
        // The count has to be read before the release, which ends the section and its child with
        // it.
        EXPECT_EQ(root->GetRefCount(), 1) << "every interface handed out was released";
        root->Release();
    }

    CSection* root = nullptr;
    CSection* child = nullptr;
};

}  // namespace

TEST_F(SectionComTest, QueryInterfaceRoutesEveryFace)
{
    const struct {
        const char* what;
        const IID* iid;
        void* expected;
    } cases[] = {
        {"IUnknown", &IID_IUnknown, root->Get3DObjectFace()},
        {"I3DObject", &IID_I3DObject, root->Get3DObjectFace()},
        {"IMaterial", &IID_IMaterial, root->GetMaterialFace()},
        {"IClipArray", &IID_IClipArray, root->GetClipArrayFace()},
        {"ISymmetries", &IID_ISymmetries, root->GetSymmetries()->GetInterface()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        void* p = nullptr;
        ASSERT_EQ(root->QueryInterface(*c.iid, &p), S_OK);
        EXPECT_EQ(p, c.expected);
        static_cast<IUnknown*>(p)->Release();
    }
    // The symmetries keep no count of their own: AddRef on them returns 2, which is the section's
    // starting reference plus this one.
    EXPECT_EQ(root->GetSymmetries()->AddRef(), 2u) << "ISymmetries counted on the section";
    EXPECT_EQ(root->GetRefCount(), 2);
    root->GetSymmetries()->Release();
    // A start value other than null shows that the failed query writes null.
    void* p = reinterpret_cast<void*>(1);
    EXPECT_EQ(root->QueryInterface(IID_IAxis, &p), E_NOINTERFACE);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(root->QueryInterface(IID_IMaterial, nullptr), DISP_E_PARAMNOTOPTIONAL);
}

// ISymmetries is one more face of the section: whichever face a host holds, it reaches every
// other and the section's one IUnknown.
TEST_F(SectionComTest, EveryFaceAnswersEveryOtherUnderTheSectionsIdentity)
{
    const std::vector<com_identity::Iid> faces = {{"IUnknown", &IID_IUnknown},
                                                  {"I3DObject", &IID_I3DObject},
                                                  {"IMaterial", &IID_IMaterial},
                                                  {"IClipArray", &IID_IClipArray},
                                                  {"ISymmetries", &IID_ISymmetries}};
    // The check starts from the symmetries because they are a separate object inside the section,
    // and their interface still has to lead to the section's IUnknown.
    ISymmetries* symmetries = Query<ISymmetries>(*root, IID_ISymmetries);
    com_identity::ExpectOneIdentity(symmetries, faces, {{"IAxis", &IID_IAxis}, {"ILocation", &IID_ILocation}});
    symmetries->Release();
    EXPECT_EQ(root->GetRefCount(), 1) << "every reference taken came back";
}

// A host may release the section (opening another model does) while it still holds the faces of
// the section's symmetries and clip planes: those faces hold the section.
TEST(SectionComLifetime, SymmetriesAndClipPlanesKeepTheirSectionAlive)
{
    auto* section = new CSection;
    ISymmetries* symmetries = Query<ISymmetries>(*section, IID_ISymmetries);
    IClipArray* clips = Query<IClipArray>(*section, IID_IClipArray);
    IClipPlane* plane = nullptr;
    // ASSERT stops the test here on failure, since plane is dereferenced further down.
    ASSERT_EQ(clips->GetClipPlane(0, &plane), S_OK);
    clips->Release();
    // The section's own reference, the symmetries and the plane make 3; the clip array's reference
    // has just been given back.
    EXPECT_EQ(section->GetRefCount(), 3);
    // This gives up the test's own reference. From here only the two interfaces keep the section
    // alive, so the raw pointer is not used again.
    section->Release();

    int count = -1;
    EXPECT_EQ(symmetries->GetCount(&count), S_OK);
    EXPECT_EQ(count, 0);
    // The one reference left is the plane's.
    EXPECT_EQ(symmetries->Release(), 1u);
    EXPECT_EQ(plane->Enable(TRUE), S_OK);
    BOOL enabled = FALSE;
    EXPECT_EQ(plane->IsEnabled(&enabled), S_OK);
    EXPECT_EQ(enabled, TRUE);
    // The count reaches zero here, so neither interface may be touched afterwards.
    EXPECT_EQ(plane->Release(), 0u) << "the last face held goes with the section";
}

// A plane's coordinates are its section's, a shared plane's global: sharing a plane of a moved
// and turned section, and giving the sharing up again, leaves the cut where it was.
TEST(SectionComSharing, SharingConvertsBetweenTheSectionsFrameAndGlobalCoordinates)
{
    auto* section = new CSection;
    section->GetLocalFrame().SetOrigin(0, 0, 5);
    // The turn is about the global z axis through the origin. The section's origin (0, 0, 5) lies
    // on that axis and stays put; only its axes turn.
    ASSERT_TRUE(section->RotateTree(90.0, SMat(0, 0, 0), SMat(0, 0, 1)));  // local x is global y
    ClipPlane& own = section->GetClipPlane(0);
    // In global coordinates the local point (1, 0, 1) is (0, 1, 6): x becomes y, and z gains the 5
    // of the origin. The direction (1, 0, 0) becomes (0, 1, 0), turned but not shifted.
    own.point.Set(1, 0, 1);
    own.direction.Set(1, 0, 0);
    IClipPlane* plane = nullptr;
    ASSERT_EQ(section->GetClipArrayFace()->GetClipPlane(0, &plane), S_OK);

    ASSERT_EQ(plane->Share(TRUE), S_OK);
    const ClipPlane& shared = *own.GetEffective();
    // The effective plane has to be another object now; otherwise the checks below would read the
    // section's own plane.
    ASSERT_NE(&shared, &own);
    EXPECT_NEAR(shared.point(1), 0, kRounding);
    EXPECT_NEAR(shared.point(2), 1, kRounding);
    EXPECT_NEAR(shared.point(3), 6, kRounding);
    EXPECT_NEAR(shared.direction(1), 0, kRounding);
    EXPECT_NEAR(shared.direction(2), 1, kRounding);

    // Giving up the sharing converts back the other way: the global point (0, 1, 6) returns as the
    // local (1, 0, 1).
    ASSERT_EQ(plane->Share(FALSE), S_OK);
    EXPECT_NEAR(own.point(1), 1, kRounding);
    EXPECT_NEAR(own.point(2), 0, kRounding);
    EXPECT_NEAR(own.point(3), 1, kRounding);
    EXPECT_NEAR(own.direction(1), 1, kRounding);
    EXPECT_NEAR(own.direction(2), 0, kRounding);
    plane->Release();
    section->Release();
}

TEST_F(SectionComTest, EveryFaceForwardsItsUnknownToTheSection)
{
    // Each interface has its own IUnknown methods. Whichever one is called, the count that moves
    // is the section's, from 1 to 2 and back.
    IUnknown* faces[] = {root->Get3DObjectFace(), root->GetMaterialFace(), root->GetClipArrayFace()};
    for (IUnknown* face : faces) {
        EXPECT_EQ(face->AddRef(), 2u);
        EXPECT_EQ(root->GetRefCount(), 2);
        EXPECT_EQ(face->Release(), 1u);
        void* p = nullptr;
        ASSERT_EQ(face->QueryInterface(IID_IClipArray, &p), S_OK);
        EXPECT_EQ(p, root->GetClipArrayFace());
        static_cast<IUnknown*>(p)->Release();
        EXPECT_EQ(face->QueryInterface(IID_IUnknown, nullptr), DISP_E_PARAMNOTOPTIONAL);
    }
}

TEST_F(SectionComTest, ObjectOfATopLevelSectionPlacesItsTree)
{
    I3DObject* o = Query<I3DObject>(*root, IID_I3DObject);
    double x = 0, y = 0, z = 0;
    ASSERT_EQ(o->GetOrigin(&x, &y, &z), S_OK);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(z, 3);
    // Axis numbers count from 0, so 1 is the y axis, whereas the components of origin and axes
    // count from 1.
    ASSERT_EQ(o->GetAxis(1, &x, &y, &z), S_OK);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(z, 0);
    EXPECT_EQ(o->GetOrigin(nullptr, &y, &z), DISP_E_PARAMNOTOPTIONAL);
    // The whole tree moves by the vector: the child goes from (1, 2, 5) to (2, 2, 4) and the root
    // from (1, 2, 3) to (2, 2, 2).
    ASSERT_EQ(o->Translate(1, 0, -1), S_OK);
    EXPECT_NEAR(child->GetLocalFrame().origin(1), 2, kRounding);
    EXPECT_NEAR(child->GetLocalFrame().origin(3), 4, kRounding);
    // Setting the origin shifts the tree by the difference. The root goes from (2, 2, 2) to zero,
    // so the child's z drops by 2 as well, from 4 to 2.
    ASSERT_EQ(o->SetOrigin(0, 0, 0), S_OK);
    EXPECT_NEAR(child->GetLocalFrame().origin(3), 2, kRounding);
    // Half a turn about the z axis through (1, 0, 0): the child above the origin goes to (2, 0, 2).
    ASSERT_EQ(o->Rotate(180, 1, 0, 0, 0, 0, 3), S_OK);
    // The root at (0, 0, 0) lies 1 to the left of the turning axis and ends 1 to its right, at x =
    // 2. The axis was given with length 3, which does not scale the result.
    EXPECT_NEAR(root->GetLocalFrame().origin(1), 2, 1e-9);
    EXPECT_NEAR(child->GetLocalFrame().origin(1), 2, 1e-9);
    EXPECT_NEAR(child->GetLocalFrame().origin(3), 2, 1e-9);
    EXPECT_NEAR(child->GetLocalFrame().axes[0](1), -1, 1e-9);
    o->Release();
}

TEST_F(SectionComTest, AxisNumberOutsideTheFrameIsABadIndexAndWritesNothing)
{
    for (CSection* section : {root, child}) {
        I3DObject* o = Query<I3DObject>(*section, IID_I3DObject);
        // The valid axes are 0 to 2, so these are the nearest numbers outside on either side.
        for (int axis : {-1, 3}) {
            SCOPED_TRACE(testing::Message() << "axis " << axis << (section == child ? " of the child" : ""));
            // Three different start values show that none of the outputs is written when the index
            // is bad.
            double x = 7, y = 8, z = 9;
            EXPECT_EQ(o->GetAxis(axis, &x, &y, &z), DISP_E_BADINDEX);
            EXPECT_EQ(x, 7);
            EXPECT_EQ(y, 8);
            EXPECT_EQ(z, 9);
        }
        double x = 0, y = 0, z = 0;
        EXPECT_EQ(o->GetAxis(2, &x, &y, &z), S_OK);
        EXPECT_EQ(z, 1);
        o->Release();
    }
}

TEST_F(SectionComTest, ObjectOfAChildAnswersForItsRoot)
{
    I3DObject* o = Query<I3DObject>(*child, IID_I3DObject);
    double x = 0, y = 0, z = 0;
    ASSERT_EQ(o->GetOrigin(&x, &y, &z), S_OK);
    // The child's own z is 5, so a 3 can only come from the root.
    EXPECT_EQ(z, 3) << "the root's origin";
    // A move through the child's interface carries the whole tree: the root goes from 3 to 13 and
    // the child from 5 to 15.
    ASSERT_EQ(o->Translate(0, 0, 10), S_OK);
    EXPECT_NEAR(root->GetLocalFrame().origin(3), 13, kRounding);
    EXPECT_NEAR(child->GetLocalFrame().origin(3), 15, kRounding);
    // Unlike GetOrigin, SetOrigin places the section that was asked. The child goes from 15 to 0
    // and the rest of the tree follows by the same -15, which takes the root from 13 to -2.
    ASSERT_EQ(o->SetOrigin(0, 0, 0), S_OK);
    EXPECT_NEAR(child->GetLocalFrame().origin(3), 0, kRounding);
    EXPECT_NEAR(root->GetLocalFrame().origin(3), -2, kRounding);
    o->Release();
}

TEST_F(SectionComTest, MaterialComponentsAndTheirCodes)
{
    IMaterial* m = Query<IMaterial>(*root, IID_IMaterial);
    float r = 0, g = 0, b = 0, a = 0;
    // Components run from 0 to 3. A number outside them gets the missing parameter code here, not
    // the bad index code that the clip array uses.
    for (int bad : {-1, 4}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(m->GetColor(bad, &r, &g, &b), DISP_E_PARAMNOTOPTIONAL);
        EXPECT_EQ(m->SetColor(bad, 1, 1, 1), DISP_E_PARAMNOTOPTIONAL);
        EXPECT_EQ(m->GetAlpha(bad, &a), DISP_E_PARAMNOTOPTIONAL);
        EXPECT_EQ(m->SetAlpha(bad, 1), DISP_E_PARAMNOTOPTIONAL);
    }
    EXPECT_EQ(m->GetColor(0, nullptr, &g, &b), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(m->GetColor(0, &r, &g, nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(m->GetAlpha(0, nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(m->GetShininess(nullptr), DISP_E_PARAMNOTOPTIONAL);

    // The alpha is set before the colour, so that the colour change has something to overwrite by
    // mistake.
    ASSERT_EQ(m->SetAlpha(1, 0.5f), S_OK);
    ASSERT_EQ(m->SetColor(1, 0.1f, 0.2f, 0.3f), S_OK);
    ASSERT_EQ(m->GetColor(1, &r, &g, &b), S_OK);
    EXPECT_EQ(r, 0.1f);
    EXPECT_EQ(g, 0.2f);
    EXPECT_EQ(b, 0.3f);
    ASSERT_EQ(m->GetAlpha(1, &a), S_OK);
    EXPECT_EQ(a, 0.5f) << "a colour change keeps the alpha";
    // Component 2 was not written, so it still shows its starting value and proves that the writes
    // went to component 1 alone.
    ASSERT_EQ(m->GetColor(2, &r, &g, &b), S_OK);
    EXPECT_EQ(r, 1.0f);

    // Component 3 stands for the shininess. Reading its colour gives the shininess as red, and
    // writing a colour takes red as the new shininess, so (7, 8, 9) sets 7. Setting its alpha
    // succeeds but changes nothing.
    ASSERT_EQ(m->SetShininess(40.0f), S_OK);
    ASSERT_EQ(m->GetColor(3, &r, &g, &b), S_OK);
    EXPECT_EQ(r, 40.0f);
    ASSERT_EQ(m->SetAlpha(3, 0.25f), S_OK);
    float shininess = 0;
    ASSERT_EQ(m->GetShininess(&shininess), S_OK);
    EXPECT_EQ(shininess, 40.0f) << "the shininess has no alpha to set";
    ASSERT_EQ(m->SetColor(3, 7.0f, 8.0f, 9.0f), S_OK);
    ASSERT_EQ(m->GetShininess(&shininess), S_OK);
    EXPECT_EQ(shininess, 7.0f);
    // Component 1 is the diffuse colour, and the writes to component 3 have not touched it.
    EXPECT_EQ(root->GetMaterial().colors[CMaterial::kDiffuse].r, 0.1f);
    m->Release();
}

TEST_F(SectionComTest, ClipArrayChecksTheIndexBeforeThePointer)
{
    IClipArray* c = Query<IClipArray>(*root, IID_IClipArray);
    // Plane 6 with a null pointer is wrong in both ways and answers with the bad index code, which
    // fixes the order of the checks. Plane 5 is the last valid one.
    const struct {
        int plane;
        bool nullOut;
        HRESULT hr;
    } cases[] = {{6, true, DISP_E_BADINDEX}, {-1, false, DISP_E_BADINDEX}, {0, true, DISP_E_PARAMNOTOPTIONAL}, {5, false, S_OK}};
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "plane " << k.plane << (k.nullOut ? " null" : ""));
        BOOL enabled = CallerBool();
        EXPECT_EQ(c->IsEnabled(k.plane, k.nullOut ? nullptr : &enabled), k.hr);
        IClipPlane* plane = nullptr;
        EXPECT_EQ(c->GetClipPlane(k.plane, k.nullOut ? nullptr : &plane), k.hr);
        // Only the successful row hands out a plane, and its reference has to go back before
        // TearDown counts.
        if (plane != nullptr) plane->Release();
    }
    EXPECT_EQ(c->Enable(6, TRUE), DISP_E_BADINDEX);
    EXPECT_EQ(c->Enable(-1, TRUE), DISP_E_BADINDEX);
    c->Release();
}

TEST_F(SectionComTest, ClipArrayReadsAndWritesTheEffectivePlaneInWholeBools)
{
    IClipArray* c = Query<IClipArray>(*root, IID_IClipArray);
    BOOL enabled = CallerBool();
    ASSERT_EQ(c->IsEnabled(2, &enabled), S_OK);
    EXPECT_EQ(Bits(enabled), 0u);
    // The set bit lies above the low 16, so a value cut to 16 bits would switch the plane off.
    ASSERT_EQ(c->Enable(2, 0x00010000), S_OK) << "any bit set is TRUE";
    EXPECT_TRUE(root->GetClipPlane(2).IsEnabled());
    ASSERT_EQ(c->IsEnabled(2, &enabled), S_OK);
    // The read above left a plain value behind. Filling in garbage again shows that a TRUE answer
    // is written over all the bits too.
    enabled = CallerBool();
    ASSERT_EQ(c->IsEnabled(2, &enabled), S_OK);
    EXPECT_EQ(Bits(enabled), 1u);
    ASSERT_EQ(c->Enable(2, 0), S_OK);
    EXPECT_FALSE(root->GetClipPlane(2).IsEnabled());

    // A plane that uses a shared plane reads and writes the shared one.
    root->GetClipPlane(3).MakeShared();
    ClipPlane* shared = root->GetClipPlane(3).GetEffective();
    ASSERT_NE(shared, &root->GetClipPlane(3));
    ASSERT_EQ(c->Enable(3, TRUE), S_OK);
    // Enable went to the shared plane, while the flag of the section's own plane 3 stayed as it
    // was.
    EXPECT_TRUE(shared->IsOwnEnabled());
    EXPECT_FALSE(root->GetClipPlane(3).IsOwnEnabled());

    IClipPlane* plane = nullptr;
    ASSERT_EQ(c->GetClipPlane(3, &plane), S_OK);
    // Reading and writing the state goes through to the shared plane, but the interface handed out
    // is still that of the section's own plane 3.
    EXPECT_EQ(plane, root->GetClipPlane(3).GetClipPlaneInterface());
    plane->Release();
    c->Release();
}

TEST_F(SectionComTest, SymmetriesAreCountedAndCheckedByTheArray)
{
    root->GetSymmetries()->AddSymmetry(new MirrorSymmetry);
    ISymmetries* s = Query<ISymmetries>(*root, IID_ISymmetries);
    int count = 0;
    ASSERT_EQ(s->GetCount(&count), S_OK);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(s->GetCount(nullptr), DISP_E_PARAMNOTOPTIONAL);
    ISymmetry* symmetry = nullptr;
    // With a single symmetry only index 0 is valid, so 1 is already past the end.
    EXPECT_EQ(s->GetSymmetry(1, &symmetry), DISP_E_BADINDEX);
    EXPECT_EQ(s->GetSymmetry(-1, &symmetry), DISP_E_BADINDEX);
    EXPECT_EQ(s->GetSymmetry(0, nullptr), DISP_E_PARAMNOTOPTIONAL);
    s->Release();
}

TEST_F(SectionComTest, RotationAboutNoDirectionIsRefusedAndLeavesTheTreeInPlace)
{
    I3DObject* o = Query<I3DObject>(*root, IID_I3DObject);
    // The last three arguments are the direction of the axis. A zero vector gives none to turn
    // about, so the call is refused before either frame changes.
    EXPECT_EQ(o->Rotate(90, 0, 0, 0, 0, 0, 0), HR_CHANGE_REFUSED);
    EXPECT_EQ(root->GetLocalFrame().origin(1), 1);
    EXPECT_EQ(root->GetLocalFrame().axes[0](1), 1);
    EXPECT_EQ(child->GetLocalFrame().origin(3), 5);
    o->Release();
}

// A host's value that is not a number or infinite, or a move that would take an origin beyond
// what a double holds, is refused as the file reader refuses it: the tree stays where it was,
// whichever section's face was asked.
TEST_F(SectionComTest, PlacementThatIsNotFiniteIsRefusedAndLeavesTheTreeInPlace)
{
    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    const struct {
        const char* call;
        // Each row holds its own call, so that methods with different arguments share one loop.
        // The lambdas refer to nan and inf by reference and are used only while those are in
        // scope.
        std::function<HRESULT(I3DObject&)> place;
    } cases[] = {
        {"origin NaN", [&](I3DObject& o) { return o.SetOrigin(0, nan, 0); }},
        {"origin infinite", [&](I3DObject& o) { return o.SetOrigin(-inf, 0, 0); }},
        {"move NaN", [&](I3DObject& o) { return o.Translate(nan, 0, 0); }},
        {"move infinite", [&](I3DObject& o) { return o.Translate(0, 0, inf); }},
        {"angle NaN", [&](I3DObject& o) { return o.Rotate(nan, 0, 0, 0, 0, 0, 1); }},
        {"angle infinite", [&](I3DObject& o) { return o.Rotate(inf, 0, 0, 0, 0, 0, 1); }},
        {"axis point NaN", [&](I3DObject& o) { return o.Rotate(90, 0, nan, 0, 0, 0, 1); }},
        {"axis direction infinite", [&](I3DObject& o) { return o.Rotate(90, 0, 0, 0, inf, 0, 1); }},
    };
    // A call through either section moves the whole tree, so both are asked, and both frames are
    // checked after each refusal. All rows share one tree, and a change let through would spoil
    // the rows after it.
    for (CSection* asked : {root, child}) {
        I3DObject* o = Query<I3DObject>(*asked, IID_I3DObject);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.call) + (asked == child ? " (child)" : " (root)"));
            EXPECT_EQ(c.place(*o), HR_CHANGE_REFUSED);
            EXPECT_EQ(root->GetLocalFrame().origin(1), 1);
            EXPECT_EQ(root->GetLocalFrame().origin(3), 3);
            EXPECT_EQ(root->GetLocalFrame().axes[0](1), 1);
            EXPECT_EQ(child->GetLocalFrame().origin(3), 5);
            EXPECT_EQ(child->GetLocalFrame().axes[2](3), 1);
        }
        o->Release();
    }
    I3DObject* o = Query<I3DObject>(*child, IID_I3DObject);
    // This large move is still allowed. Both 3 + 1e308 and 5 + 1e308 round to 1e308, which is why
    // the two origins compare equal below.
    ASSERT_EQ(o->Translate(0, 0, 1e308), S_OK);
    // A second move would give 2e308, above the largest double of about 1.8e308. The argument is
    // finite, so it is the resulting origin that has to be checked.
    EXPECT_EQ(o->Translate(0, 0, 1e308), HR_CHANGE_REFUSED) << "the child's origin would overflow";
    EXPECT_EQ(root->GetLocalFrame().origin(3), 1e308);
    EXPECT_EQ(child->GetLocalFrame().origin(3), 1e308);
    o->Release();
}
