// Symmetry records in the model file, compared with bytes written out by hand: each kind's own
// record, the shared record with its schema gate, and the symmetry array with its owner.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ArchiveBytes.h"
#include "AxialSymmetry.h"
#include "ByteWriter.h"
#include "C2DPoint.h"
#include "CGeometryException.h"
#include "CMemFile.h"
#include "CSymmetryArray.h"
#include "MirrorSymmetry.h"
#include "ModelSchema.h"
#include "NumericConstants.h"
#include "SymmetryPtr.h"
#include "TranslationSymmetry.h"

namespace {

using Bytes = std::vector<BYTE>;

// The persistence schema of the file being read is process-wide; each test puts it back.
class PersistSchemaScope {
public:
    // The old schema is saved before the new one is set: the member initialiser runs before the
    // constructor body.
    explicit PersistSchemaScope(UINT schema) : m_saved(geomGetPersistSchema()) { geomSetPersistSchema(schema); }
    ~PersistSchemaScope() { geomSetPersistSchema(m_saved); }
    PersistSchemaScope(const PersistSchemaScope&) = delete;
    PersistSchemaScope& operator=(const PersistSchemaScope&) = delete;

private:
    UINT m_saved;
};

// The record every kind starts with.
ByteWriter& Flags(ByteWriter& w, std::uint16_t visible, std::uint16_t enabled, std::uint16_t reverses, std::uint32_t count)
{
    // Three 16-bit words and a 32-bit count, ten bytes in this order; a kind's own values follow.
    return w.u16(visible).u16(enabled).u16(reverses).u32(count);
}

// Three doubles, 24 bytes. A mirror record is thus 10 + 24 + 24 = 58 bytes, an axial one 66 with
// its angle and a translation 34.
ByteWriter& Triple(ByteWriter& w, double x, double y, double z) { return w.f64(x).f64(y).f64(z); }

// Pairs a factory with the bytes its object must write. The factory makes a new object on each
// call, and the caller takes over its one reference.
struct RecordCase {
    const char* label;
    std::function<Symmetry*()> make;
    Bytes bytes;
    // Checks a symmetry loaded from bytes against the values written into them.
    std::function<void(Symmetry&)> expect;
};

Bytes Of(const ByteWriter& w) { return w.bytes(); }

// The cases come in pairs for each kind: one as constructed, which pins the defaults, and one with
// changed values, which shows that what was set reaches its place in the record.
std::vector<RecordCase> RecordCases()
{
    std::vector<RecordCase> cases;
    {
        ByteWriter w;
        Flags(w, 0, 1, 0, 1);
        cases.push_back({"generic as new", [] { return new Symmetry; }, Of(w), [](Symmetry& s) {
                             EXPECT_FALSE(s.IsVisible());
                             EXPECT_TRUE(s.IsEnabled());
                             EXPECT_FALSE(s.ReversesOrientation());
                             EXPECT_EQ(s.GetRepeatCount(), 1);
                         }});
    }
    {
        ByteWriter w;
        Flags(w, 1, 0, 1, 7);
        cases.push_back({"generic with every flag turned",
                         [] {
                             auto* s = new Symmetry;
                             s->SetVisible(true);
                             s->Enable(false);
                             s->SetReversesOrientation(true);
                             s->SetRepeatCount(7);
                             return s;
                         },
                         Of(w), [](Symmetry& s) {
                             EXPECT_TRUE(s.IsVisible());
                             EXPECT_FALSE(s.IsEnabled());
                             EXPECT_TRUE(s.ReversesOrientation());
                             EXPECT_EQ(s.GetRepeatCount(), 7);
                         }});
    }
    {
        ByteWriter w;
        Flags(w, 0, 1, 0, 1);
        Triple(w, 0, 0, 0);
        Triple(w, 0, 0, 1);
        // Pi to 15 significant digits is a slightly different double from the nearest one to pi.
        // The bytes are compared exactly, so the default angle has to be this very value.
        w.f64(3.14159265358979);
        cases.push_back({"axial as new", [] { return new AxialSymmetry; }, Of(w), [](Symmetry& s) {
                             auto& a = static_cast<AxialSymmetry&>(s);
                             EXPECT_EQ(a.GetAngle(), 3.14159265358979);
                             EXPECT_EQ(a.GetAxis().direction(3), 1.0);
                         }});
    }
    {
        ByteWriter w;
        Flags(w, 1, 1, 0, 3);
        Triple(w, 1, 2, 3);
        Triple(w, 0, 1, 0);
        w.f64(0.25);
        cases.push_back({"axial placed and turned",
                         [] {
                             auto* s = new AxialSymmetry;
                             s->SetVisible(true);
                             s->SetRepeatCount(3);
                             // SetAxis takes over the whole line with its point, so the point is
                             // set after it.
                             s->SetAxis(StraightLine(0, 1, 0));
                             s->GetGeometry()->SetPoint(1, 2, 3);
                             // Setting the repeat count also sets the angle, here to a quarter
                             // turn, so SetAngle has to follow SetRepeatCount.
                             s->SetAngle(0.25);
                             return s;
                         },
                         Of(w), [](Symmetry& s) {
                             auto& a = static_cast<AxialSymmetry&>(s);
                             EXPECT_EQ(a.GetRepeatCount(), 3);
                             EXPECT_EQ(a.GetAngle(), 0.25);  // as stored, not 2 pi / 4
                             EXPECT_EQ(a.GetAxis().point(2), 2.0);
                             EXPECT_EQ(a.GetAxis().direction(2), 1.0);
                         }});
    }
    {
        ByteWriter w;
        Flags(w, 0, 1, 1, 1);
        Triple(w, 0, 0, 0);
        Triple(w, 1, 0, 0);
        cases.push_back({"mirror as new", [] { return new MirrorSymmetry; }, Of(w), [](Symmetry& s) {
                             EXPECT_TRUE(s.ReversesOrientation());
                             EXPECT_EQ(static_cast<MirrorSymmetry&>(s).GetPlane().direction(1), 1.0);
                         }});
    }
    {
        ByteWriter w;
        Flags(w, 0, 1, 1, 2);
        Triple(w, 0.5, 0, -1);
        Triple(w, 0, 0.6, 0.8);
        cases.push_back({"mirror placed and tilted",
                         [] {
                             auto* s = new MirrorSymmetry;
                             s->SetRepeatCount(2);
                             s->GetGeometry()->SetPoint(0.5, 0, -1);
                             // The normal already has unit length (0.36 + 0.64 = 1), so reading it
                             // as a unit direction leaves 0.6 and 0.8 as they are and the record
                             // can be written back byte for byte.
                             s->GetGeometry()->direction.Set(0, 0.6, 0.8);
                             return s;
                         },
                         Of(w), [](Symmetry& s) {
                             const Plane& p = static_cast<MirrorSymmetry&>(s).GetPlane();
                             EXPECT_EQ(p.point(1), 0.5);
                             EXPECT_EQ(p.direction(2), 0.6);
                             EXPECT_EQ(p.direction(3), 0.8);
                         }});
    }
    {
        ByteWriter w;
        Flags(w, 0, 1, 0, 1);
        Triple(w, 0, 1, 0);
        cases.push_back({"translation as new", [] { return new TranslationSymmetry; }, Of(w), [](Symmetry& s) {
                             EXPECT_EQ(static_cast<TranslationSymmetry&>(s).GetVector()(2), 1.0);
                         }});
    }
    {
        ByteWriter w;
        Flags(w, 0, 0, 0, 4);
        // A translation keeps the length of its vector, so no scaling takes place here as it does
        // for an axis or a normal.
        Triple(w, -2.5, 0, 1e-3);
        cases.push_back({"translation by a set vector",
                         [] {
                             auto* s = new TranslationSymmetry;
                             s->Enable(false);
                             s->SetRepeatCount(4);
                             s->SetVector(-2.5, 0, 1e-3);
                             return s;
                         },
                         Of(w), [](Symmetry& s) {
                             const SMat& v = static_cast<TranslationSymmetry&>(s).GetVector();
                             EXPECT_EQ(v(1), -2.5);
                             EXPECT_EQ(v(3), 1e-3);
                             EXPECT_FALSE(s.IsEnabled());
                         }});
    }
    return cases;
}

}  // namespace

TEST(SymmetryRecord, EachKindWritesItsRecord)
{
    for (const RecordCase& c : RecordCases()) {
        SCOPED_TRACE(c.label);
        SymmetryPtr s(c.make());
        EXPECT_EQ(archive_bytes::Store([&](CArchive& ar) { s->Serialize(ar); }), c.bytes);
    }
}

TEST(SymmetryRecord, EachKindReadsItsRecordWhole)
{
    for (const RecordCase& c : RecordCases()) {
        SCOPED_TRACE(c.label);
        // A new object of the class as the file reader makes it, its flags unlike the stored
        // ones so that each one read is seen.
        const char* className = SymmetryPtr(c.make())->GetRuntimeClass()->m_lpszClassName;
        // The temporary that gave className is already released here; the name stays valid because
        // it belongs to the static runtime class, not to the object.
        SymmetryPtr fresh(static_cast<Symmetry*>(CRuntimeClass::CreateObject(className)));
        ASSERT_NE(fresh, nullptr);
        // No record stores 99, so a count that is not read shows up.
        fresh->SetRepeatCount(99);
        fresh->SetVisible(!fresh->IsVisible());
        fresh->Enable(!fresh->IsEnabled());
        fresh->SetReversesOrientation(!fresh->ReversesOrientation());
        // Load returns the number of bytes left unread, so 0 means the record was consumed to its
        // end.
        EXPECT_EQ(archive_bytes::Load(c.bytes, [&](CArchive& ar) { fresh->Serialize(ar); }), 0u);
        c.expect(*fresh);
        EXPECT_EQ(archive_bytes::Store([&](CArchive& ar) { fresh->Serialize(ar); }), c.bytes);
    }
}

// Stored flags other than 0 and 1 read as set.
TEST(SymmetryRecord, AnyNonZeroFlagWordIsSet)
{
    ByteWriter w;
    // 0x0100 has an empty low byte, 0x8000 only its top bit and 2 a clear lowest bit, so reading a
    // flag through one byte or one bit would miss at least one of them. The count of 0 is taken as
    // it is.
    Flags(w, 0x0100, 0x8000, 2, 0);
    Symmetry s;
    EXPECT_EQ(archive_bytes::Load(w.bytes(), [&](CArchive& ar) { s.Serialize(ar); }), 0u);
    EXPECT_TRUE(s.IsVisible());
    EXPECT_TRUE(s.IsEnabled());
    EXPECT_TRUE(s.ReversesOrientation());
    EXPECT_EQ(s.GetRepeatCount(), 0);
}

TEST(SymmetryRecord, TaggedObjectCarriesClassNameAndSchema19)
{
    ByteWriter w;
    w.newClass(model_schema::kNewest, "TranslationSymmetry");
    Flags(w, 0, 1, 0, 1);
    Triple(w, 0, 1, 0);
    TranslationSymmetry s;
    EXPECT_EQ(archive_bytes::Store([&](CArchive& ar) { ar << &s; }), w.bytes());

    CObject* loaded = nullptr;
    // Asking for the base class accepts derived ones: the tag decides what is created, the
    // argument only what is allowed.
    EXPECT_EQ(archive_bytes::Load(w.bytes(), [&](CArchive& ar) { loaded = ar.ReadObject(RUNTIME_CLASS(Symmetry)); }), 0u);
    ASSERT_NE(loaded, nullptr);
    EXPECT_STREQ(loaded->GetRuntimeClass()->m_lpszClassName, "TranslationSymmetry");
    // The object read belongs to the caller by one reference, so it is released, not deleted. The
    // symmetry written above is on the stack and needs neither.
    static_cast<Symmetry*>(loaded)->Release();
}

// The kinds turn about and mirror in unit directions, whatever length the file gave them; a
// direction of no length names no axis and no plane, and the record is refused.
TEST(SymmetryRecord, StoredDirectionsAreReadAsUnitDirectionsAndAZeroOneIsRefused)
{
    const struct {
        const char* label;
        std::function<Symmetry*()> make;
        bool axial;
    } kinds[] = {{"axial", [] { return new AxialSymmetry; }, true}, {"mirror", [] { return new MirrorSymmetry; }, false}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.label);
        auto record = [&](double x, double y, double z) {
            ByteWriter w;
            Flags(w, 0, 1, 0, 1);
            Triple(w, 0, 0, 0);
            Triple(w, x, y, z);
            if (k.axial) w.f64(0.5);
            return w.bytes();
        };
        SymmetryPtr s(k.make());
        EXPECT_EQ(archive_bytes::Load(record(2, 0, 0), [&](CArchive& ar) { s->Serialize(ar); }), 0u);
        EXPECT_EQ(s->GetGeometry()->direction(1), 1.0);
        // With the stored (2, 0, 0) used unscaled, the reflection p - 2(p.d)d would give x = 1 - 2
        // x 2 x 2 = -7; with (1, 0, 0) it gives -1.
        SMat p(1.0, 2.0, 3.0);
        s->TransformPoint(p);
        if (!k.axial) {
            EXPECT_DOUBLE_EQ(p(1), -1.0);
            EXPECT_DOUBLE_EQ(p(2), 2.0);
            EXPECT_DOUBLE_EQ(p(3), 3.0);
        } else {
            EXPECT_DOUBLE_EQ(p(1), 1.0) << "a point turned about the x axis keeps its x";
            // 2 x 2 + 3 x 3 = 13 is the squared distance from the x axis, which a turn by any
            // angle keeps, so the check does not depend on the sense of rotation.
            EXPECT_NEAR(p(2) * p(2) + p(3) * p(3), 13.0, 1e-12) << "and its distance from it";
        }
        // The same object is loaded again, so its direction is still (1, 0, 0) from the record
        // before, and the refusal must not overwrite it.
        EXPECT_THROW(archive_bytes::Load(record(0, 0, 0), [&](CArchive& ar) { s->Serialize(ar); }), CGeometryException);
        EXPECT_EQ(s->GetGeometry()->direction(1), 1.0) << "a refused record leaves the line";
    }
}

TEST(SymmetryRecord, TruncatedRecordThrows)
{
    ByteWriter w;
    Flags(w, 0, 1, 0, 1);
    Triple(w, 0, 0, 0);
    Triple(w, 0, 0, 1);  // the angle is missing
    AxialSymmetry s;
    // 58 of the 66 bytes are there, so the archive runs out at the last double.
    EXPECT_THROW(archive_bytes::Load(w.bytes(), [&](CArchive& ar) { s.Serialize(ar); }), CArchiveException);
}

// ---- shared record ----

TEST(SymmetrySharedRecord, OnlyPassOneWritesIncludeChildren)
{
    struct Case {
        int pass;
        bool include;
        Bytes bytes;
    };
    const Case cases[] = {{1, true, {0x01, 0x00}}, {1, false, {0x00, 0x00}}, {0, true, {}}, {2, true, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pass);
        MirrorSymmetry s;
        s.SetIncludeChildren(c.include);
        EXPECT_EQ(archive_bytes::Store([&](CArchive& ar) { s.SerializeShared(c.pass, ar); }), c.bytes);
    }
}

TEST(SymmetrySharedRecord, IncludeChildrenIsReadFromPersistenceSchemaFive)
{
    struct Case {
        UINT schema;
        int pass;
        ULONGLONG left;
        bool include;
    };
    // The stored WORD is 0; a symmetry is constructed including its children.
    const Case cases[] = {{5, 1, 0, false}, {6, 1, 0, false}, {4, 1, 2, true}, {0, 1, 2, true}, {5, 0, 2, true}};
    const Bytes stored = {0x00, 0x00};
    for (const Case& c : cases) {
        SCOPED_TRACE("schema " + std::to_string(c.schema) + " pass " + std::to_string(c.pass));
        // The scope has to be alive during the load, since the schema is looked up there and is
        // not part of the bytes.
        PersistSchemaScope schema(c.schema);
        AxialSymmetry s;
        // Two bytes left means that the word was not read, and the constructed value true stays.
        // Schemas 4 and 0 skip it, and so does pass 0 at schema 5.
        EXPECT_EQ(archive_bytes::Load(stored, [&](CArchive& ar) { s.SerializeShared(c.pass, ar); }), c.left);
        EXPECT_EQ(s.IsIncludeChildren(), c.include);
    }
}

TEST(SymmetrySharedRecord, ArrayWritesEachSymmetrysSharedRecordInOrder)
{
    CSymmetryArray array;
    array.AddSymmetry(new MirrorSymmetry);
    array.AddSymmetry(new TranslationSymmetry);
    array.GetSymmetry(0)->SetIncludeChildren(false);
    // Two words and no count: the shared record relies on the array having its symmetries already.
    EXPECT_EQ(archive_bytes::Store([&](CArchive& ar) { array.SerializeShared(1, ar); }), (Bytes{0x00, 0x00, 0x01, 0x00}));

    PersistSchemaScope schema(5);
    CSymmetryArray loaded;
    // The array being read has to be filled first, because the shared record creates nothing.
    loaded.AddSymmetry(new MirrorSymmetry);
    loaded.AddSymmetry(new TranslationSymmetry);
    EXPECT_EQ(archive_bytes::Load({0x01, 0x00, 0x00, 0x00}, [&](CArchive& ar) { loaded.SerializeShared(1, ar); }), 0u);
    EXPECT_TRUE(loaded.GetSymmetry(0)->IsIncludeChildren());
    EXPECT_FALSE(loaded.GetSymmetry(1)->IsIncludeChildren());
}

// ---- the symmetry array ----

namespace {

// Object tags are numbered from 1 in order of appearance, classes and objects alike.
constexpr std::uint32_t kFirstClass = 1;

ByteWriter MirrorRecord()
{
    ByteWriter w;
    Flags(w, 0, 1, 1, 1);
    Triple(w, 0, 0, 0);
    Triple(w, 1, 0, 0);
    return w;
}

ByteWriter TranslationRecord()
{
    ByteWriter w;
    Flags(w, 0, 1, 0, 1);
    Triple(w, 0, 1, 0);
    return w;
}

// A mirror, a translation and a second mirror, no owner: the second mirror names its class by
// reference.
Bytes ThreeSymmetries()
{
    ByteWriter w;
    // Numbers run: mirror class 1, mirror 2, translation class 3, translation 4. The second mirror
    // therefore refers to class 1 and becomes 5 itself.
    w.count(3);
    w.newClass(model_schema::kNewest, "MirrorSymmetry").raw(MirrorRecord().bytes());
    w.newClass(model_schema::kNewest, "TranslationSymmetry").raw(TranslationRecord().bytes());
    w.classRef(kFirstClass).raw(MirrorRecord().bytes());
    // The owner comes last, and a null tag stands for none.
    w.nullTag();
    return w.bytes();
}

// The order has to be that of ThreeSymmetries. The array takes over the reference each new
// symmetry starts with.
void FillThree(CSymmetryArray& array)
{
    array.AddSymmetry(new MirrorSymmetry);
    array.AddSymmetry(new TranslationSymmetry);
    array.AddSymmetry(new MirrorSymmetry);
}

// An array whose load was refused keeps what it held.
void ExpectUnchanged(const CSymmetryArray& array)
{
    // A failed ASSERT leaves this function, so GetSymmetry(0) is not reached with an empty array.
    ASSERT_EQ(array.GetCount(), 1);
    EXPECT_EQ(array.GetSymmetry(0)->GetKind(), AxialSymmetry::kKind);
}

}  // namespace

TEST(SymmetryArrayRecord, CountTaggedSymmetriesAndOwner)
{
    CSymmetryArray array;
    FillThree(array);
    EXPECT_EQ(archive_bytes::Store([&](CArchive& ar) { array.Serialize(ar); }), ThreeSymmetries());
}

TEST(SymmetryArrayRecord, LoadReplacesTheSymmetries)
{
    CSymmetryArray array;
    // An axial symmetry is held beforehand, so appending instead of replacing would give four
    // entries.
    array.AddSymmetry(new AxialSymmetry);
    EXPECT_EQ(archive_bytes::Load(ThreeSymmetries(), [&](CArchive& ar) { array.Serialize(ar); }), 0u);
    ASSERT_EQ(array.GetCount(), 3);
    const int kinds[] = {MirrorSymmetry::kKind, TranslationSymmetry::kKind, MirrorSymmetry::kKind};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(array.GetSymmetry(i)->GetKind(), kinds[i]);
        // One reference means that the array alone holds the symmetry and reading left no extra
        // one behind.
        EXPECT_EQ(array.GetSymmetry(i)->GetRefCount(), 1);
    }
    EXPECT_NE(array.GetSymmetry(0), array.GetSymmetry(2));
    EXPECT_EQ(array.GetOwner<CObject>(), nullptr);
}

TEST(SymmetryArrayRecord, OwnerIsWrittenAsAReferenceToTheObjectWrittenBefore)
{
    C2DPoint owner(1.0, 2.0);
    CSymmetryArray array;
    // The owner is a local object here; the array only points to it and does not free it.
    array.SetOwner<CObject>(&owner);
    array.AddSymmetry(new TranslationSymmetry);
    ByteWriter w;
    w.newClass(model_schema::kNewest, "C2DPoint");
    const Bytes point = archive_bytes::Store([&](CArchive& ar) { owner.Serialize(ar); });
    w.raw(point);
    w.count(1).newClass(model_schema::kNewest, "TranslationSymmetry").raw(TranslationRecord().bytes());
    w.objectRef(2);  // class 1, the point 2, the translation's class 3 and the translation 4
    EXPECT_EQ(archive_bytes::Store([&](CArchive& ar) {
                  // The owner goes through the same archive first. Otherwise the array would be
                  // the first to write it, and the archive would store the full object in place of
                  // a reference.
                  ar << &owner;
                  array.Serialize(ar);
              }),
              w.bytes());
}

TEST(SymmetryArrayRecord, RefusedRecordsLeaveTheArrayAsItWas)
{
    struct Case {
        const char* label;
        Bytes bytes;
    };
    std::vector<Case> cases;
    {
        ByteWriter w;
        // The first null is the entry, the second the owner. The record is otherwise complete, so
        // the refusal is due to the entry and not to missing bytes.
        w.count(2).newClass(model_schema::kNewest, "MirrorSymmetry").raw(MirrorRecord().bytes()).nullTag().nullTag();
        cases.push_back({"null entry", w.bytes()});
    }
    {
        ByteWriter w;
        // Tag 2 is the mirror just read, its class being 1. Accepting it would put a single object
        // into two entries.
        w.count(2).newClass(model_schema::kNewest, "MirrorSymmetry").raw(MirrorRecord().bytes()).objectRef(2).nullTag();
        cases.push_back({"the same symmetry twice", w.bytes()});
    }
    {
        ByteWriter w;
        w.count(1).newClass(model_schema::kNewest, "C2DPoint");
        const C2DPoint point;
        w.raw(archive_bytes::Store([&](CArchive& ar) { const_cast<C2DPoint&>(point).Serialize(ar); })).nullTag();
        cases.push_back({"an entry of another class", w.bytes()});
    }
    {
        ByteWriter w;
        w.count(1).newClass(model_schema::kNewest, "TranslationSymmetry").raw(TranslationRecord().bytes());
        w.objectRef(2);  // the translation itself
        cases.push_back({"an owner that is not a section", w.bytes()});
    }
    {
        ByteWriter w;
        w.count(1).newClass(model_schema::kNewest, "TranslationSymmetry").raw(TranslationRecord().bytes());
        // Here the owner's place holds a new object with its own class and record, not a reference
        // to one read earlier.
        w.newClass(model_schema::kNewest, "MirrorSymmetry").raw(MirrorRecord().bytes());
        cases.push_back({"an owner created by the reference", w.bytes()});
    }
    {
        ByteWriter w;
        w.count(2).newClass(model_schema::kNewest, "TranslationSymmetry").raw(TranslationRecord().bytes());
        cases.push_back({"truncated", w.bytes()});
    }
    {
        ByteWriter w;
        w.count(1).newClass(model_schema::kNewest, "TranslationSymmetry").raw(TranslationRecord().bytes());
        cases.push_back({"no owner", w.bytes()});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CSymmetryArray array;
        // The kind held beforehand is in none of the records, so ExpectUnchanged can tell it from
        // anything loaded.
        array.AddSymmetry(new AxialSymmetry);
        // Whatever the record created is freed (the sanitiser build reports what is not).
        EXPECT_THROW(archive_bytes::Load(c.bytes, [&](CArchive& ar) { array.Serialize(ar); }), CArchiveException);
        ExpectUnchanged(array);
    }
}

// The section class lives above this library; when a program has it, an array's owner comes
// back as the section read before the array.
TEST(SymmetryArrayRecord, OwnerSectionComesBackAsTheSectionReadBefore)
{
    // The class is looked up by name at run time, so this test links without it and is skipped
    // where it does not exist or cannot be created.
    const CRuntimeClass* sectionClass = CRuntimeClass::FromName("CSection");
    if (sectionClass == nullptr || sectionClass->m_pfnCreateObject == nullptr) GTEST_SKIP() << "no section class in this program";
    std::unique_ptr<CObject> section(sectionClass->CreateObject());
    ASSERT_NE(section, nullptr);
    CSymmetryArray array;
    array.SetOwner<CObject>(section.get());
    array.AddSymmetry(new MirrorSymmetry);
    const Bytes bytes = archive_bytes::Store([&](CArchive& ar) {
        ar << section.get();
        array.Serialize(ar);
    });

    CMemFile file(bytes);
    // One archive reads both, since a reference is resolved against the objects this archive has
    // read so far. It is opened here rather than through Load so that the section and the array
    // can be compared before the clean-up at the end.
    CArchive ar(&file, CArchive::load);
    CObject* loadedSection = ar.ReadObject(nullptr);
    CSymmetryArray loaded;
    loaded.Serialize(ar);
    EXPECT_EQ(ar.GetBytesRemaining(), 0u);
    // The pointers themselves are compared, so a second section with equal contents would not do.
    EXPECT_EQ(loaded.GetOwner<CObject>(), loadedSection);
    ASSERT_EQ(loaded.GetCount(), 1);
    ar.DeleteCreatedSince(0, {loadedSection});
}
