// The section's records in the model file, checked against bytes written out by hand from the
// format: the section record with its schema gates, the children and parent references, the
// shared record of the second pass and what a load without the second pass settles.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ArchiveBytes.h"
#include "ByteWriter.h"
#include "CArchiveException.h"
#include "CGeometryException.h"
#include "CMemFile.h"
#include "CObList.h"
#include "ModelSchema.h"
#include "PersistManager.h"
#include "Section.h"
#include "SectionRecordBytes.h"

using namespace section_bytes;

namespace {

using Bytes = std::vector<BYTE>;

// A top-level section as the first object of a stream: class 1, object 2.
Bytes TaggedSection(const SectionRecord& r)
{
    ByteWriter w;
    // The class tag takes number 1 in the archive and the section number 2, so the record must be
    // built with self = 2. The parent reference of a direct child and the owner reference after
    // the symmetries both use that number, and a different value would make every stored reference
    // miss.
    w.newClass(19, "CSection");
    RecordBytes(w, r, 2, 0);
    return w.bytes();
}

// Keeps the two schema values of the process as a test found them.
class SectionRecordTest : public testing::Test {
protected:
    // The schema values are process-wide, so a test that sets one would otherwise change how later
    // tests read their bytes. Restoring here also covers tests that leave early through a failed
    // ASSERT.
    void TearDown() override
    {
        geomSetCurSchema(m_model);
        geomSetPersistSchema(m_persist);
    }

    // Reads one tagged section; the whole stream must be used.
    static std::unique_ptr<CSection> Load(const Bytes& bytes)
    {
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        std::unique_ptr<CSection> s(dynamic_cast<CSection*>(ar.ReadObject(RUNTIME_CLASS(CSection))));
        // Left-over bytes would mean that the reader took a shorter layout than the one written,
        // even when the fields it did read look right.
        EXPECT_EQ(ar.GetBytesRemaining(), 0u);
        return s;
    }

private:
    // These initialisers run when the fixture is constructed, before the test body, so they hold
    // the values from before any geomSet call of the test.
    int m_model = geomGetCurSchema();
    UINT m_persist = geomGetPersistSchema();
};

void ExpectOrigin(const CSection& s, double x, double y, double z)
{
    // Frame vectors are indexed from 1, so origin(1) is x and origin(3) is z, while the origin
    // array of SectionRecord starts at 0.
    EXPECT_EQ(s.GetLocalFrame().origin(1), x);
    EXPECT_EQ(s.GetLocalFrame().origin(2), y);
    EXPECT_EQ(s.GetLocalFrame().origin(3), z);
}

void ExpectColor(const CGLColor& c, const Rgba& expected)
{
    EXPECT_EQ(c.r, expected.r);
    EXPECT_EQ(c.g, expected.g);
    EXPECT_EQ(c.b, expected.b);
    EXPECT_EQ(c.a, expected.a);
}

}  // namespace

TEST_F(SectionRecordTest, NewSectionIsStoredAsWrittenOut)
{
    CSection s;
    const Bytes stored = archive_bytes::Store([&](CArchive& ar) { ar.WriteObject(&s); });
    // An empty SectionRecord stands for a section as constructed: resolution 10, axes shown, grey
    // pair colour, no name, no children. Changing a default in the constructor therefore breaks
    // this comparison unless the record's default changes with it.
    EXPECT_EQ(stored, TaggedSection({}));
}

TEST_F(SectionRecordTest, StoredRecordCarriesSettingsAndTheMaterialMidColour)
{
    CSection s;
    s.GetLocalFrame().SetOrigin(1, 2, 3);
    s.SetResolution(5);
    s.SetName("Hull");
    s.SetShowLocalAxes(false);
    // Ambient and diffuse are chosen to differ so that their midpoint is recognisable: (0.25 +
    // 0.75) / 2 = 0.5 for red and blue, and 0.5 for green. That grey is what the colour pair's
    // slot in the record must hold.
    s.GetMaterial().SetColor(CMaterial::kAmbient, 0.25f, 0.5f, 0.75f);
    s.GetMaterial().SetColor(CMaterial::kDiffuse, 0.75f, 0.5f, 0.25f);
    const Bytes stored = archive_bytes::Store([&](CArchive& ar) { ar.WriteObject(&s); });
    SectionRecord r;
    r.origin[0] = 1;
    r.origin[1] = 2;
    r.origin[2] = 3;
    r.resolution = 5;
    r.name = "Hull";
    r.showAxes = 0;
    r.pairColor = {0.5f, 0.5f, 0.5f, 1.0f};
    // Only the first two material colours are replaced. The third keeps the record's white, as the
    // section's specular colour was not touched.
    r.material[0] = {0.25f, 0.5f, 0.75f, 1.0f};
    r.material[1] = {0.75f, 0.5f, 0.25f, 1.0f};
    EXPECT_EQ(stored, TaggedSection(r));
    CGLColor first;
    // The midpoint must be in the section's own colour pair after the save, not just in the stored
    // bytes.
    s.GetColors().GetColor(first, CColorPair::kNormal);
    ExpectColor(first, {0.5f, 0.5f, 0.5f, 1.0f});
}

TEST_F(SectionRecordTest, SymmetriesAreStoredInsideTheRecordWithTheSectionAsOwner)
{
    CSection s;
    // The section takes over the symmetry, so the test never deletes it.
    auto* t = new TranslationSymmetry;
    t->SetVector(0.5, -1, 2);
    t->SetRepeatCount(3);
    t->SetVisible(true);
    s.GetSymmetries()->AddSymmetry(t);
    const Bytes stored = archive_bytes::Store([&](CArchive& ar) { ar.WriteObject(&s); });
    SectionRecord r;
    // The count is written ahead of the raw bytes and must agree with the number of tagged objects
    // in them. RecordBytes does not derive one from the other.
    r.symmetryCount = 1;
    ByteWriter w;
    // This is the first tag after the section's own pair, so the class gets 3 and the object 4. A
    // child written before it would shift both numbers.
    w.newClass(19, "TranslationSymmetry");  // class 3, object 4
    w.u16(1).u16(1).u16(0).u32(3);         // visible, enabled, not reversing, 3 steps
    w.f64(0.5).f64(-1).f64(2);
    r.symmetries = w.bytes();
    EXPECT_EQ(stored, TaggedSection(r));

    // The same bytes are now read back. The load follows the process-wide schema, so it is set to
    // the one the hand-written record uses.
    geomSetCurSchema(19);
    const std::unique_ptr<CSection> loaded = Load(stored);
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->GetSymmetries()->GetSize(), 1);
    // The owner is stored as a reference to object 2, the section still being read, so it has to
    // resolve to the loaded section itself.
    EXPECT_EQ(loaded->GetSymmetries()->GetOwner(), loaded.get());
    auto* back = dynamic_cast<TranslationSymmetry*>(loaded->GetSymmetries()->GetSymmetry(0));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetRepeatCount(), 3);
    // Components count from 1, so (3) is the z step, written as 2 above.
    EXPECT_EQ(back->GetVector()(3), 2.0);
}

TEST_F(SectionRecordTest, ChildrenAreStoredInsideTheirParentAndReferToIt)
{
    CSection parent;
    // Once AddChild succeeds the parent holds the child and frees it, so the test keeps a plain
    // pointer.
    auto* child = new CSection;
    child->GetLocalFrame().SetOrigin(0, 4, 0);
    ASSERT_TRUE(parent.AddChild(child));
    const Bytes stored = archive_bytes::Store([&](CArchive& ar) { ar.WriteObject(&parent); });
    SectionRecord r;
    SectionRecord c;
    // The child is object 3, nested between the parent's child count and the parent's own parent
    // reference. RecordBytes ends it with a reference to object 2, where the top-level section has
    // a null tag.
    c.origin[1] = 4;
    r.children.push_back(c);
    EXPECT_EQ(stored, TaggedSection(r));
}

TEST_F(SectionRecordTest, SchemaDecidesWhereTheFrameIsAndWhetherAMaterialFollows)
{
    // The layout changes between 17 and 18. From 18 on the frame opens the record and three
    // material colours close it; at 17 the frame comes after the name and no material follows.
    // Schema 19 reads like 18.
    const struct {
        int schema;
        bool frameFirst;
        bool materialStored;
    } cases[] = {{19, true, true}, {18, true, true}, {17, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.schema);
        // TaggedSection puts 19 in the class tag in every case, so the value set here is what
        // selects the layout.
        geomSetCurSchema(c.schema);
        SectionRecord r;
        r.frameFirst = c.frameFirst;
        r.materialStored = c.materialStored;
        // The frame's origin, the resolution and the colours are given values unlike the defaults,
        // so a field read from the wrong place shows up.
        r.origin[0] = -2;
        r.origin[2] = 0.5;
        r.resolution = 12;
        r.name = "Keel";
        r.showAxes = 0;
        r.pairColor = {0.25f, 0.5f, 1.0f, 1.0f};
        r.material[1] = {0.5f, 0.25f, 0.125f, 1.0f};
        const std::unique_ptr<CSection> s = Load(TaggedSection(r));
        ASSERT_NE(s, nullptr);
        ExpectOrigin(*s, -2, 0, 0.5);
        EXPECT_EQ(s->GetResolution(), 12);
        EXPECT_EQ(s->GetName().str(), "Keel");
        EXPECT_FALSE(s->IsShowLocalAxes());
        EXPECT_EQ(s->GetParent(), nullptr);
        CGLColor first;
        s->GetColors().GetColor(first, CColorPair::kNormal);
        ExpectColor(first, r.pairColor);
        // Without a stored material the section keeps the grey it was constructed with. Reading
        // the record alone does not derive it from the pair colour; AfterLoad does that, and it is
        // tested separately below.
        ExpectColor(s->GetMaterial().colors[CMaterial::kDiffuse], c.materialStored ? r.material[1] : kDefaultGrey);
    }
}

TEST_F(SectionRecordTest, LoadedChildKnowsItsParentAndItsPlacement)
{
    geomSetCurSchema(19);
    SectionRecord r;
    r.origin[0] = 1;
    SectionRecord c;
    // Frames are stored in global coordinates, also for children. With the parent at x = 1 and the
    // child at x = 3, the relative transform has to be computed on load as 3 - 1 = 2.
    c.origin[0] = 3;
    c.name = "Fin";
    r.children.push_back(c);
    const std::unique_ptr<CSection> s = Load(TaggedSection(r));
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->GetChildCount(), 1);
    CSection* child = s->GetChild(0);
    EXPECT_EQ(child->GetParent(), s.get());
    EXPECT_EQ(child->GetName().str(), "Fin");
    EXPECT_EQ(child->GetParentTransform()[12], 2.0) << "2 along the parent's x axis";
    // A section without a parent has an all-zero transform, so a 1 in the last element shows that
    // the matrix was really filled in.
    EXPECT_EQ(child->GetParentTransform()[15], 1.0);
}

TEST_F(SectionRecordTest, ChildThatIsNoNewSectionIsRefused)
{
    geomSetCurSchema(19);
    // Each case supplies what stands in the child's place. Object 2 is the section whose record is
    // being read; it is already known to the archive by then, so the reference resolves and the
    // refusal has to come from the section. The two refusals are told apart by their cause.
    const struct {
        const char* what;
        std::function<void(ByteWriter&)> child;
        int cause;
    } cases[] = {
        {"an object of another class", [](ByteWriter& w) { w.newClass(0, "CObArray").count(0); },
         CArchiveException::badClass},
        {"the section itself", [](ByteWriter& w) { w.objectRef(2); }, CArchiveException::generic},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ByteWriter w;
        w.newClass(19, "CSection");
        // The record is written by hand only as far as the first child. A load that accepted the
        // child would run into the end of the stream, which is not one of the expected causes.
        FrameBytes(w, SectionRecord{}.origin);
        w.u32(10).count(1);
        c.child(w);
        CMemFile file(w.bytes());
        CArchive ar(&file, CArchive::load);
        try {
            // If the load wrongly succeeds, the object is freed and the next line fails the test.
            // On the expected path the delete is never reached.
            delete ar.ReadObject(RUNTIME_CLASS(CSection));
            ADD_FAILURE() << "accepted";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause);
        }
    }
}

// A resolution below the lowest is told by its number, as one above the highest is.
TEST_F(SectionRecordTest, ResolutionWithoutSimplicesIsRefusedByItsNumber)
{
    geomSetCurSchema(19);
    struct Case {
        DWORD stored;
        const char* told;
    };
    // The resolution is stored as an unsigned 32-bit number but judged as a signed one: 0x80000000
    // becomes -2147483648 and 0xFFFFFFFF becomes -1. Both therefore fall below the lowest value
    // instead of above the highest.
    const Case cases[] = {
        {0, "A section asks for resolution 0, below the lowest, 1"},
        {0x80000000u, "A section asks for resolution -2147483648, below the lowest, 1"},
        {0xFFFFFFFFu, "A section asks for resolution -1, below the lowest, 1"},
    };
    for (const Case& c : cases) {
        SectionRecord r;
        r.resolution = c.stored;
        const Bytes bytes = TaggedSection(r);
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        try {
            delete ar.ReadObject(RUNTIME_CLASS(CSection));
            ADD_FAILURE() << "accepted resolution " << c.stored;
        } catch (const CGeometryException& e) {
            char text[256] = {};
            e.GetErrorMessage(text, sizeof text);
            EXPECT_STREQ(text, c.told);
        }
    }
}

TEST_F(SectionRecordTest, RecordCutShortFreesTheChildrenAlreadyRead)
{
    geomSetCurSchema(19);
    SectionRecord r;
    // Children are stored before the parent's own planes, which alone take 6 x 40 = 240 bytes.
    // Cutting 100 bytes from the end thus leaves both child records whole, and the load fails with
    // two finished children attached to an unfinished parent.
    r.children.resize(2);
    Bytes bytes = TaggedSection(r);
    bytes.resize(bytes.size() - 100);  // inside the parent's own material
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    EXPECT_THROW(delete ar.ReadObject(RUNTIME_CLASS(CSection)), CArchiveException);
}

TEST_F(SectionRecordTest, TreeWithSymmetriesComesBackWhole)
{
    geomSetCurSchema(19);
    CSection parent;
    parent.SetName("Body");
    auto* child = new CSection;
    child->GetLocalFrame().SetOrigin(0, 0, 2);
    ASSERT_TRUE(parent.AddChild(child));
    auto* axial = new AxialSymmetry;
    axial->SetRepeatCount(5);
    parent.GetSymmetries()->AddSymmetry(axial);
    // Parent and child carry symmetries of different classes, so the archive numbers of classes,
    // sections and symmetries interleave, and each owner reference has to find its own section.
    child->GetSymmetries()->AddSymmetry(new MirrorSymmetry);
    const Bytes first = archive_bytes::Store([&](CArchive& ar) { ar.WriteObject(&parent); });
    const std::unique_ptr<CSection> loaded = Load(first);
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->GetSymmetries()->GetSize(), 1);
    EXPECT_EQ(loaded->GetSymmetries()->GetSymmetry(0)->GetRepeatCount(), 5);
    EXPECT_EQ(loaded->GetSymmetries()->GetOwner(), loaded.get());
    ASSERT_EQ(loaded->GetChildCount(), 1);
    EXPECT_EQ(loaded->GetChild(0)->GetSymmetries()->GetSize(), 1);
    ExpectOrigin(*loaded->GetChild(0), 0, 0, 2);
    // Saving the loaded tree must give the same bytes again. This also catches a field that the
    // single checks above do not look at.
    const Bytes second = archive_bytes::Store([&](CArchive& ar) { ar.WriteObject(loaded.get()); });
    EXPECT_EQ(first, second);
}

// ---- shared record ----

namespace {

// The shared record of a plane that uses no shared plane, as constructed.
void UnsharedPlane(ByteWriter& w, bool withClipChildren)
{
    // The leading zero says that no shared plane is used. With the trailing flag the record takes
    // 2 + 48 + 2 = 52 bytes, without it 50.
    w.u16(0);
    w.f64(0).f64(0).f64(0).f64(1).f64(0).f64(0);
    if (withClipChildren) w.u16(1);
}

void SixPlanes(ByteWriter& w, bool withClipChildren)
{
    for (int i = 0; i < 6; ++i) UnsharedPlane(w, withClipChildren);
}

}  // namespace

TEST_F(SectionRecordTest, SharedRecordHoldsTheChildrenFirstThenTheOwnPlanes)
{
    CSection parent;
    ASSERT_TRUE(parent.AddChild(new CSection));
    // No list of shared objects is set, which is enough here because no plane is shared.
    PersistVisitor visitor;
    const Bytes stored = archive_bytes::Store([&](CArchive& ar) { parent.SerializeShared(visitor, ar); });
    ByteWriter w;
    // Two sections of six planes give twelve records of 52 bytes, 624 in all. Nothing stands
    // between them, neither a count nor a tag, so the reader relies on having the same tree as the
    // writer.
    SixPlanes(w, true);
    SixPlanes(w, true);
    EXPECT_EQ(stored, w.bytes());
}

TEST_F(SectionRecordTest, OldFilesHaveNoSharedRecordsOfChildren)
{
    // Schemas 5 and 4 hold both sections with the clip-children flag, 624 bytes. Schema 3 has both
    // without the flag, 600 bytes. Schema 2 has the parent's six planes only, 300 bytes, so the
    // walk must not go down to the child.
    const struct {
        UINT persistSchema;
        int sections;
        bool clipChildren;
    } cases[] = {{5, 2, true}, {4, 2, true}, {3, 2, false}, {2, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.persistSchema);
        geomSetPersistSchema(c.persistSchema);
        CSection parent;
        ASSERT_TRUE(parent.AddChild(new CSection));
        ByteWriter w;
        for (int i = 0; i < c.sections; ++i) SixPlanes(w, c.clipChildren);
        PersistVisitor visitor;
        EXPECT_EQ(archive_bytes::Load(w.bytes(), [&](CArchive& ar) { parent.SerializeShared(visitor, ar); }), 0u);
    }
}

TEST_F(SectionRecordTest, SharedPlanesEnterTheListOnce)
{
    CSection parent;
    auto* child = new CSection;
    ASSERT_TRUE(parent.AddChild(child));
    parent.GetClipPlane(1).MakeShared();
    ClipPlane* shared = parent.GetClipPlane(1).GetEffective();
    // Plane 4 of the child now refers to the same plane object as plane 1 of the parent, so the
    // walk over the tree meets it twice.
    child->GetClipPlane(4).UseShared(shared);
    CObList list;
    PersistVisitor visitor;
    visitor.m_sharedObjects = &list;
    // The count is taken after both users are attached, so any difference afterwards comes from
    // the save.
    const LONG before = shared->GetRefCount();
    archive_bytes::Store([&](CArchive& ar) { parent.SerializeShared(visitor, ar); });
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetHead(), static_cast<CObject*>(shared));
    EXPECT_EQ(shared->GetRefCount(), before) << "a save adds no reference";
}

TEST_F(SectionRecordTest, LoadWithoutSecondPassTakesTheMaterialFromTheColourPair)
{
    // Persist schema 0 stands for a load without the second pass, where AfterLoad copies the
    // pair's normal colour into ambient and diffuse. At 5 the material is left alone and stays
    // grey although the pair is blue.
    for (UINT persistSchema : {0u, 5u}) {
        SCOPED_TRACE(persistSchema);
        geomSetPersistSchema(persistSchema);
        CSection parent;
        auto* child = new CSection;
        ASSERT_TRUE(parent.AddChild(child));
        const CGLColor blue(0.0f, 0.25f, 1.0f);
        parent.GetColors().SetColor(blue, CColorPair::kNormal);
        child->GetColors().SetColor(blue, CColorPair::kNormal);
        // The call on the parent has to settle the child as well; the loop below checks both.
        parent.AfterLoad();
        for (CSection* s : {&parent, child}) {
            const Rgba expected = persistSchema == 0 ? Rgba{0.0f, 0.25f, 1.0f, 1.0f} : kDefaultGrey;
            ExpectColor(s->GetMaterial().colors[CMaterial::kAmbient], expected);
            ExpectColor(s->GetMaterial().colors[CMaterial::kDiffuse], expected);
            // Specular is white in either case, as the colour pair has no say in it.
            ExpectColor(s->GetMaterial().colors[CMaterial::kSpecular], kWhite);
        }
    }
}

TEST_F(SectionRecordTest, SharedPlaneComesBackOnceWithOneReferencePerUser)
{
    CSection parent;
    auto* child = new CSection;
    ASSERT_TRUE(parent.AddChild(child));
    parent.GetClipPlane(1).MakeShared();
    child->GetClipPlane(4).UseShared(parent.GetClipPlane(1).GetEffective());
    // Both passes go into one archive, first the tagged tree and then the shared records, and the
    // load below must follow the same order.
    const Bytes bytes = archive_bytes::Store([&](CArchive& ar) {
        ar.WriteObject(&parent);
        CObList list;
        PersistVisitor visitor;
        visitor.m_sharedObjects = &list;
        parent.SerializeShared(visitor, ar);
    });

    geomSetCurSchema(19);
    // The second pass is read by the process-wide persist schema, so it has to match the one that
    // a save writes.
    geomSetPersistSchema(PersistManager::kWrittenSchema);
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    // The Load helper cannot be used here. It expects the stream to be used up after the first
    // object, while the shared records still follow.
    const std::unique_ptr<CSection> loaded(dynamic_cast<CSection*>(ar.ReadObject(RUNTIME_CLASS(CSection))));
    ASSERT_NE(loaded, nullptr);
    CObList list;
    PersistVisitor visitor;
    visitor.m_sharedObjects = &list;
    loaded->SerializeShared(visitor, ar);
    EXPECT_EQ(ar.GetBytesRemaining(), 0u);
    ClipPlane* shared = loaded->GetClipPlane(1).GetEffective();
    ASSERT_TRUE(loaded->GetClipPlane(1).IsShared());
    EXPECT_EQ(loaded->GetChild(0)->GetClipPlane(4).GetEffective(), shared);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetHead(), static_cast<CObject*>(shared));
    // One reference belongs to the parent's plane 1 and one to the child's plane 4. Neither the
    // list nor the reading itself may keep a further one, or the plane would outlive its users.
    EXPECT_EQ(shared->GetRefCount(), 2);
}
