// The tagged object stream: class descriptions, numbering, references and the large form.
#include <gtest/gtest.h>

#include <memory>

#include "ArchiveTestClasses.h"
#include "ByteWriter.h"
#include "CObArray.h"

namespace {

// Checks how objects are tagged in the stream: StoreBytes output is compared with a ByteWriter
// stream that spells out each tag, and the same bytes are mostly loaded again to check identity
// and ownership. Classes and objects draw their numbers from one sequence starting at 1, and a
// number is used up by a first appearance, not by a reference, so the expected numbers depend on
// the order of everything stored before. Objects that a load creates belong to the test, which
// puts them into unique_ptrs; pointers obtained from references are aliases and are not owned.
ByteWriter& FixedRecord(ByteWriter& w, double value, const char* name) { return w.f64(value).str(name); }

TEST(ArchiveObjects, TagsForNullNewClassClassReferenceAndObjectReference)
{
    CFixedItem a, b;
    a.m_value = 1.5;
    a.m_name = "a";
    b.m_value = -2.0;
    b.m_name = "bb";
    auto bytes = StoreBytes([&](CArchive& ar) {
        // The cast gives the null a type, which the operator needs to be chosen.
        ar << static_cast<CObject*>(nullptr) << &a << &b << &a << &b;
    });
    ByteWriter w;
    w.nullTag().newClass(2, "CFixedItem");  // class 1
    FixedRecord(w, 1.5, "a");               // object 2
    w.classRef(1);
    FixedRecord(w, -2.0, "bb");  // object 3
    w.objectRef(2).objectRef(3);
    EXPECT_EQ(bytes, w.bytes());
    // A class reference is the number with bit 15 set, 0x8001 here, stored low byte first.
    EXPECT_EQ(ByteWriter().classRef(1).bytes(), (std::vector<BYTE>{0x01, 0x80}));

    LoadBytes(bytes, [](CArchive& ar) {
        CObject *null, *pa, *pb, *ra, *rb;
        ar >> null >> pa >> pb >> ra >> rb;
        // Only the first two pointers are owned. The other two came from references to the same
        // objects, and owning them would delete each object twice.
        std::unique_ptr<CObject> ownA(pa), ownB(pb);
        EXPECT_EQ(null, nullptr);
        ASSERT_TRUE(pa->IsKindOf(RUNTIME_CLASS(CFixedItem)));
        EXPECT_EQ(static_cast<CFixedItem*>(pb)->m_name, "bb");
        EXPECT_EQ(static_cast<CFixedItem*>(pa)->m_value, 1.5);
        EXPECT_EQ(ra, pa);
        EXPECT_EQ(rb, pb);
    });
}

TEST(ArchiveObjects, VersionableSchemaIsStoredWithoutFlagAndReadOnce)
{
    CTestNode node;
    node.m_value = 5;
    auto bytes = StoreBytes([&](CArchive& ar) { ar << &node; });
    ByteWriter w;
    // The two null tags are the node's child and its parent, in the order they are stored.
    w.newClass(19, "CTestNode").i32(5).nullTag().nullTag();
    EXPECT_EQ(bytes, w.bytes());

    // Any stored schema is accepted by a versionable class; GetObjectSchema answers it once.
    ByteWriter older;
    older.newClass(7, "CTestNode").i32(1).nullTag().nullTag();
    LoadBytes(older.bytes(), [](CArchive& ar) {
        CTestNode* read = nullptr;
        ar >> read;
        std::unique_ptr<CTestNode> own(read);
        EXPECT_EQ(read->m_schemaRead, 7u);
        // The node took the schema inside its own Serialize, as the 7 in m_schemaRead shows, so
        // asking again finds it used up.
        EXPECT_EQ(ar.GetObjectSchema(), 0xFFFFFFFFu);
    });
}

TEST(ArchiveObjects, ObjectNumberIsTakenBeforeItsRecord)
{
    // The child refers back to its parent, which is still being read.
    CTestNode parent;
    parent.m_value = 1;
    // Allocated on the heap because a node deletes its child; the pointer back to the parent owns
    // nothing.
    parent.m_child = new CTestNode;
    parent.m_child->m_value = 2;
    parent.m_child->m_parent = &parent;
    auto bytes = StoreBytes([&](CArchive& ar) { ar << &parent; });
    ByteWriter w;
    w.newClass(19, "CTestNode").i32(1);          // class 1, parent 2
    w.classRef(1).i32(2).nullTag().objectRef(2);  // child 3 with its parent reference
    w.nullTag();                                  // the parent's own parent
    EXPECT_EQ(bytes, w.bytes());

    LoadBytes(bytes, [](CArchive& ar) {
        CTestNode* read = nullptr;
        ar >> read;
        std::unique_ptr<CTestNode> own(read);
        ASSERT_NE(read->m_child, nullptr);
        // Holds only because the parent was entered under number 2 before its record was read.
        // Entered afterwards, the child's reference would name a number not yet assigned.
        EXPECT_EQ(read->m_child->m_parent, read);
        EXPECT_EQ(read->m_child->m_value, 2);
        EXPECT_EQ(read->m_parent, nullptr);
    });
}

TEST(ArchiveObjects, TypedReadAcceptsSubclassesAndRefusesOthers)
{
    CTestDerivedNode derived;
    derived.m_extra = 3.25;
    auto bytes = StoreBytes([&](CArchive& ar) { ar << &derived; });
    LoadBytes(bytes, [](CArchive& ar) {
        // The pointer's type sets the class asked for; the object is created from the class in the
        // stream, so the subclass part is read too.
        CTestNode* read = nullptr;
        ar >> read;
        std::unique_ptr<CTestNode> own(read);
        ASSERT_TRUE(read->IsKindOf(RUNTIME_CLASS(CTestDerivedNode)));
        EXPECT_EQ(static_cast<CTestDerivedNode*>(read)->m_extra, 3.25);
    });

    CFixedItem item;
    // Stored twice to get a full record and then a reference, which are refused on different paths
    // below.
    auto itemBytes = StoreBytes([&](CArchive& ar) { ar << &item << &item; });
    int before = LiveTestObjects();
    EXPECT_EQ(LoadFailureCause(itemBytes,
                               [](CArchive& ar) {
                                   CTestNode* read = nullptr;
                                   ar >> read;
                               }),
              CArchiveException::badClass);
    // A reference to an object of the wrong class is refused as well.
    EXPECT_EQ(LoadFailureCause(itemBytes,
                               [](CArchive& ar) {
                                   // Read without a type, so it succeeds and the reference behind
                                   // it is reached. The unique_ptr frees the object when the
                                   // exception passes.
                                   std::unique_ptr<CObject> first(ar.ReadObject(nullptr));
                                   ar.ReadObject(RUNTIME_CLASS(CTestNode));
                               }),
              CArchiveException::badClass);
    EXPECT_EQ(LiveTestObjects(), before);
}

TEST(ArchiveObjects, NonVersionableClassRefusesAnotherSchema)
{
    ByteWriter w;
    // CFixedItem is stored with schema 2, so 3 is a mismatch although the record itself is
    // complete.
    w.newClass(3, "CFixedItem").f64(0).str("");
    EXPECT_EQ(LoadFailureCause(w.bytes(), [](CArchive& ar) { delete ar.ReadObject(nullptr); }),
              CArchiveException::badSchema);
}

TEST(ArchiveObjects, WriteClassAndReadClassStandAlone)
{
    // A class written on its own takes a number as well: the second call finds it as number 1 and
    // writes a reference.
    auto bytes = StoreBytes([](CArchive& ar) {
        ar.WriteClass(RUNTIME_CLASS(CFixedItem));
        ar.WriteClass(RUNTIME_CLASS(CFixedItem));
    });
    ByteWriter w;
    w.newClass(2, "CFixedItem").classRef(1);
    EXPECT_EQ(bytes, w.bytes());
    LoadBytes(bytes, [](CArchive& ar) {
        UINT schema = 0;
        EXPECT_EQ(ar.ReadClass(RUNTIME_CLASS(CObject), &schema), RUNTIME_CLASS(CFixedItem));
        EXPECT_EQ(schema, 2u);
        EXPECT_EQ(ar.ReadClass(), RUNTIME_CLASS(CFixedItem));
    });
}

TEST(ArchiveObjects, NumbersFrom7FFFUseTheLargeForm)
{
    // Class 1 and objects 2 ... n; the last objects cross 0x7FFF, then a new class arrives
    // beyond it and is referred to in the large form.
    const DWORD objectCount = 0x7FFF + 2;
    // All items exist at the same time because the archive knows an object by its address: one
    // deleted early could hand its address to another, which would then be stored as a reference.
    std::vector<std::unique_ptr<CTinyItem>> items;
    for (DWORD i = 0; i < objectCount; ++i) {
        items.push_back(std::make_unique<CTinyItem>());
        items.back()->m_byte = static_cast<BYTE>(i);
    }
    CTestNode lateA, lateB;
    auto bytes = StoreBytes([&](CArchive& ar) {
        for (auto& item : items) ar << item.get();
        // Item i has number i + 2, hence the - 2. These are the last number in the short form, the
        // first in the large form and the highest of all, 0x8002.
        ar << items[0x7FFE - 2].get() << items[0x7FFF - 2].get() << items.back().get();
        ar << &lateA << &lateB;
    });

    ByteWriter w;
    w.newClass(1, "CTinyItem").u8(0);
    // The class keeps number 1, so its reference stays short however many objects follow.
    for (DWORD i = 1; i < objectCount; ++i) w.classRef(1).u8(static_cast<BYTE>(i));
    const DWORD lastNumber = objectCount + 1;
    w.objectRef(0x7FFE).objectRef(0x7FFF).objectRef(lastNumber);
    const DWORD lateClass = lastNumber + 1;
    w.newClass(19, "CTestNode").i32(0).nullTag().nullTag();
    // The late class is number 0x8003, so this class reference is the one in the large form.
    w.classRef(lateClass).i32(0).nullTag().nullTag();
    ASSERT_EQ(bytes, w.bytes());
    // The large forms as bytes: 0x7FFF then the DWORD, with bit 31 for a class.
    EXPECT_EQ(ByteWriter().objectRef(0x7FFF).bytes(), (std::vector<BYTE>{0xFF, 0x7F, 0xFF, 0x7F, 0, 0}));
    EXPECT_EQ(ByteWriter().objectRef(0x7FFE).bytes(), (std::vector<BYTE>{0xFE, 0x7F}));

    LoadBytes(bytes, [&](CArchive& ar) {
        std::vector<std::unique_ptr<CObject>> read;
        for (DWORD i = 0; i < objectCount; ++i) read.emplace_back(ar.ReadObject(RUNTIME_CLASS(CTinyItem)));
        // References only, compared with the owned pointers and not stored again.
        EXPECT_EQ(ar.ReadObject(nullptr), read[0x7FFE - 2].get());
        EXPECT_EQ(ar.ReadObject(nullptr), read[0x7FFF - 2].get());
        EXPECT_EQ(ar.ReadObject(nullptr), read.back().get());
        EXPECT_EQ(static_cast<CTinyItem*>(read.back().get())->m_byte, static_cast<BYTE>(objectCount - 1));
        std::unique_ptr<CObject> a(ar.ReadObject(RUNTIME_CLASS(CTestNode)));
        std::unique_ptr<CObject> b(ar.ReadObject(RUNTIME_CLASS(CTestNode)));
        EXPECT_NE(b, nullptr);
    });
}

TEST(ArchiveObjects, ObjectArrayRoundTripsUntypedWithSharedElements)
{
    CObArray array;
    CFixedItem item;
    item.m_name = "shared";
    CTestNode node;
    array.Add(&item);
    array.Add(nullptr);
    array.Add(&node);
    array.Add(&item);
    auto bytes = StoreBytes([&](CArchive& ar) { array.Serialize(ar); });
    ByteWriter w;
    // The array was serialized directly, so the stream opens with its count and not with a class.
    // That leaves number 1 for CFixedItem and 2 for the item, to which the last element refers.
    w.count(4).newClass(2, "CFixedItem");
    FixedRecord(w, 0.0, "shared");
    w.nullTag().newClass(19, "CTestNode").i32(0).nullTag().nullTag().objectRef(2);
    EXPECT_EQ(bytes, w.bytes());

    LoadBytes(bytes, [](CArchive& ar) {
        CObArray read;
        read.Serialize(ar);
        ASSERT_EQ(read.GetSize(), 4);
        // The array does not delete its elements, and slot 3 repeats slot 0, so two owners cover
        // the four slots.
        std::unique_ptr<CObject> a(read[0]), c(read[2]);
        EXPECT_EQ(read[1], nullptr);
        EXPECT_EQ(read[3], read[0]);
        EXPECT_TRUE(read[2]->IsKindOf(RUNTIME_CLASS(CTestNode)));
    });
}

TEST(ArchiveObjects, LoadMarkTellsWhichObjectsALoadCreated)
{
    CFixedItem first;
    CTestNode parent;
    parent.m_child = new CTestNode;
    // The child has no tag of its own here; it is stored inside the parent's record. The last
    // entry is a reference to the first object.
    auto bytes = StoreBytes([&](CArchive& ar) { ar << &first << &parent << &first; });

    LoadBytes(bytes, [](CArchive& ar) {
        // Marks are taken at three points of one load, so the same object can be asked about from
        // before and after its creation.
        const size_t atStart = ar.GetLoadMark();
        std::unique_ptr<CObject> readFirst(ar.ReadObject(nullptr));
        const size_t afterFirst = ar.GetLoadMark();
        // Asked while the load goes on: the objects read afterwards must be known as well.
        EXPECT_TRUE(ar.WasCreatedSince(atStart, readFirst.get()));
        std::unique_ptr<CTestNode> readParent(static_cast<CTestNode*>(ar.ReadObject(RUNTIME_CLASS(CTestNode))));
        ASSERT_NE(readParent, nullptr);
        EXPECT_EQ(ar.ReadObject(nullptr), readFirst.get());  // a reference creates nothing
        const size_t atEnd = ar.GetLoadMark();
        const CFixedItem neverRead;

        struct Case {
            const char* name;
            size_t mark;
            const CObject* object;
            bool created;
        };
        // What counts is when the object was created, not when it was last met: after afterFirst
        // the first object is referred to again and still answers false. The child answers like
        // its parent, although it was read inside the parent's record. Objects unknown to the
        // archive and null give false.
        const Case cases[] = {
            {"read after the mark", atStart, readFirst.get(), true},
            {"read before the mark, referred to again after it", afterFirst, readFirst.get(), false},
            {"read after the mark", afterFirst, readParent.get(), true},
            {"created inside a record read after the mark", afterFirst, readParent->m_child, true},
            {"read before a mark taken at the end", atEnd, readParent.get(), false},
            {"created inside a record before a mark taken at the end", atEnd, readParent->m_child, false},
            {"never read", atStart, &neverRead, false},
            {"null", atStart, nullptr, false},
        };
        for (const Case& c : cases) EXPECT_EQ(ar.WasCreatedSince(c.mark, c.object), c.created) << c.name;
    });
}

TEST(ArchiveObjects, RegisteredClassesAreCreatedByName)
{
    // The name alone is enough, with no RUNTIME_CLASS at the call, which is how a stream names its
    // classes.
    std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("CDWordArray"));
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->GetRuntimeClass()->m_lpszClassName, "CDWordArray");
    EXPECT_EQ(CRuntimeClass::CreateObject("CFile"), nullptr);  // not creatable
    // An unknown name gives null here, whereas the same situation in a stream raises badClass.
    EXPECT_EQ(CRuntimeClass::CreateObject("NoSuchClass"), nullptr);
}

}  // namespace
