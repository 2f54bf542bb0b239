// Malformed and truncated streams: each raises CArchiveException with its cause, reads nothing
// past the end, allocates nothing on the word of a count and leaves no object behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ArchiveTestClasses.h"
#include "ByteWriter.h"
#include "CByteArray.h"
#include "CDWordArray.h"
#include "CObArray.h"
#include "CObList.h"

namespace {

// Reads one untyped object; a collection's elements are deleted along with it.
void ReadAndDiscard(CArchive& ar)
{
    // The pointer is owned before anything else happens, so the object goes even if it is no
    // array.
    std::unique_ptr<CObject> object(ar.ReadObject(nullptr));
    if (auto* array = dynamic_cast<CObArray*>(object.get())) {
        // The same element may stand in several slots, as a reference in the stream yields the
        // same pointer again. Later slots with that pointer are cleared before the delete, so it
        // is not deleted twice. For the slots parent, item, null, item, parent, the first pass
        // clears slot 4 and the second slot 3.
        for (int i = 0; i < array->GetSize(); ++i) {
            CObject* element = (*array)[i];
            for (int j = i + 1; j < array->GetSize(); ++j)
                if ((*array)[j] == element) array->SetAt(j, nullptr);
            delete element;
        }
    }
}

// Puts many forms of the stream into one: new classes, a null, a child pointing back at its
// parent, repeated elements and a string of 300 characters, whose length needs the 3-byte prefix.
// Cutting it at each length then hits each form part way.
std::vector<BYTE> RichStream()
{
    auto* parent = new CTestNode;
    parent->m_value = 11;
    parent->m_child = new CTestDerivedNode;
    parent->m_child->m_parent = parent;
    auto* item = new CFixedItem;
    item->m_name = CString('n', 300);
    CObArray array;
    array.Add(parent);
    array.Add(item);
    array.Add(nullptr);
    array.Add(item);
    array.Add(parent);
    // Stored as a tagged object, not with Serialize, because ReadAndDiscard starts by reading an
    // object.
    auto bytes = StoreBytes([&](CArchive& ar) { ar << &array; });
    delete parent;
    delete item;
    return bytes;
}

TEST(ArchiveHostile, EveryTruncationRaisesEndOfFileAndLeaksNothing)
{
    const auto full = RichStream();
    // Counted after RichStream has deleted its own objects, so that only the loads can change the
    // number.
    const int before = LiveTestObjects();
    // The whole stream is read first to prove that discarding a complete load balances; otherwise
    // a leak below could come from the discarding itself.
    LoadBytes(full, ReadAndDiscard);
    ASSERT_EQ(LiveTestObjects(), before);
    // Stops one byte short of the full length, where the load would succeed.
    for (size_t length = 0; length < full.size(); ++length) {
        std::vector<BYTE> cut(full.begin(), full.begin() + static_cast<long>(length));
        ASSERT_EQ(LoadFailureCause(cut, ReadAndDiscard), CArchiveException::endOfFile) << length;
        ASSERT_EQ(LiveTestObjects(), before) << length;
    }
}

// One malformed stream with the exception cause it must raise.
struct BadStream {
    const char* what;
    std::vector<BYTE> bytes;
    int cause;
};

std::vector<BadStream> BadStreams()
{
    // The limit lies between these two: 64 characters are refused for their length, 63 are still
    // read and then refused as unknown. Both end in badClass.
    const std::string longName(64, 'C');
    const std::string name63(63, 'C');
    auto withFixed = [] {
        ByteWriter w;
        // A good object in front, so that numbers 1 and 2 exist and a reference can name the wrong
        // sort of thing.
        w.newClass(2, "CFixedItem").f64(1).str("x");  // class 1, object 2
        return w;
    };
    // In a tag, 0x8000 is the class bit and 0x7FFF announces a DWORD, where bit 31 is the class
    // bit; number 0 is refused in each form. The length of 64 with nothing after it gives
    // badClass, not endOfFile, so the length is judged before the name is read. The name with a
    // NUL is 11 bytes long: compared as a C string, it would match CFixedItem.
    return {
        {"class reference never assigned", ByteWriter().classRef(5).bytes(), CArchiveException::badIndex},
        {"class reference zero", ByteWriter().u16(0x8000).bytes(), CArchiveException::badIndex},
        {"object reference never assigned", ByteWriter().objectRef(3).bytes(), CArchiveException::badIndex},
        {"large object reference never assigned", ByteWriter().objectRef(0x12345).bytes(), CArchiveException::badIndex},
        {"large object reference zero", ByteWriter().u16(0x7FFF).u32(0).bytes(), CArchiveException::badIndex},
        {"large class reference zero", ByteWriter().u16(0x7FFF).u32(0x80000000u).bytes(), CArchiveException::badIndex},
        {"object reference to a class", withFixed().objectRef(1).bytes(), CArchiveException::badIndex},
        {"class reference to an object", withFixed().classRef(2).bytes(), CArchiveException::badIndex},
        {"unknown class", ByteWriter().newClass(1, "CNoSuchThing").bytes(), CArchiveException::badClass},
        {"empty class name", ByteWriter().newClass(1, "").bytes(), CArchiveException::badClass},
        {"class name of 64 characters", ByteWriter().newClass(1, longName).bytes(), CArchiveException::badClass},
        {"name length 64 with nothing after it", ByteWriter().u16(0xFFFF).u16(1).u16(64).bytes(), CArchiveException::badClass},
        {"unknown name of 63 characters", ByteWriter().newClass(1, name63).bytes(), CArchiveException::badClass},
        {"name with a NUL", ByteWriter().u16(0xFFFF).u16(2).u16(11).raw("CFixedItem").u8(0).bytes(), CArchiveException::badClass},
        {"class that is not serialisable", ByteWriter().newClass(0xFFFF, "CFile").bytes(), CArchiveException::badClass},
        {"other schema of a fixed class", ByteWriter().newClass(1, "CFixedItem").f64(1).str("").bytes(), CArchiveException::badSchema},
        {"empty stream", {}, CArchiveException::endOfFile},
    };
}

TEST(ArchiveHostile, MalformedTagsRaiseTheirCause)
{
    for (const BadStream& bad : BadStreams()) {
        const int before = LiveTestObjects();
        // Two reads, because the streams made by withFixed fail at their second object. The others
        // raise at the first and do not get further.
        auto readTwo = [](CArchive& ar) {
            ReadAndDiscard(ar);
            ReadAndDiscard(ar);
        };
        EXPECT_EQ(LoadFailureCause(bad.bytes, readTwo), bad.cause) << bad.what;
        EXPECT_EQ(LiveTestObjects(), before) << bad.what;
    }
}

TEST(ArchiveHostile, CountsBeyondTheRemainingBytesRaiseEndOfFileBeforeAllocating)
{
    const std::vector<BYTE> huge = ByteWriter().count(0xFFFFFFFF).fill(8, 0).bytes();
    // A length that fits in what remains, but not a whole element each, is refused as well.
    const std::vector<BYTE> justShort = ByteWriter().count(5).fill(9, 0).bytes();
    // Five elements pass a check against the 9 bytes left, but need at least 10 as two-byte tags
    // and 20 as DWORDs.
    for (const auto* bytes : {&huge, &justShort}) {
        EXPECT_EQ(LoadFailureCause(*bytes, [](CArchive& ar) { CObArray().Serialize(ar); }), CArchiveException::endOfFile);
        EXPECT_EQ(LoadFailureCause(*bytes, [](CArchive& ar) { CObList().Serialize(ar); }), CArchiveException::endOfFile);
        EXPECT_EQ(LoadFailureCause(*bytes, [](CArchive& ar) { CDWordArray().Serialize(ar); }), CArchiveException::endOfFile);
    }
    // Only the huge count applies here: five one-byte elements would fit into 9 bytes.
    EXPECT_EQ(LoadFailureCause(huge, [](CArchive& ar) { CByteArray().Serialize(ar); }), CArchiveException::endOfFile);
    // The same for a string: the longest length form promises almost 4 GB and three characters
    // follow.
    EXPECT_EQ(LoadFailureCause(ByteWriter().u8(0xFF).u16(0xFFFF).u32(0xFFFFFFF0).raw("abc").bytes(),
                               [](CArchive& ar) {
                                   CString s;
                                   ar >> s;
                               }),
              CArchiveException::endOfFile);
}

TEST(ArchiveHostile, ObjectWhoseSerializeThrowsIsDeleted)
{
    CFailingItem good, bad;
    good.m_flag = 1;
    // An item with flag -1 stores normally and throws while it is loaded, so the stream itself is
    // well formed.
    bad.m_flag = -1;
    auto bytes = StoreBytes([&](CArchive& ar) { ar << &good << &bad; });
    const int before = LiveTestObjects();
    // Declared outside the load so that it outlives the archive: an object handed over before the
    // failure belongs to the caller and must still be valid.
    CFailingItem* kept = nullptr;
    EXPECT_EQ(LoadFailureCause(bytes,
                               [&](CArchive& ar) {
                                   ar >> kept;
                                   CFailingItem* second = nullptr;
                                   ar >> second;
                               }),
              CArchiveException::genericException);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(LiveTestObjects(), before + 2);  // the first item and what it owns
    delete kept;
    EXPECT_EQ(LiveTestObjects(), before);
}

TEST(ArchiveHostile, ReferenceToAnAbandonedObjectIsRefused)
{
    CFailingItem bad;
    bad.m_flag = -1;
    // The second store of the same object writes just a reference to its number.
    auto bytes = StoreBytes([&](CArchive& ar) { ar << &bad << &bad; });
    const int before = LiveTestObjects();
    EXPECT_EQ(LoadFailureCause(bytes,
                               [](CArchive& ar) {
                                   // The first failure is swallowed to read on. The reference then
                                   // names an object that was deleted when its record failed; it
                                   // must raise badIndex, not return the stale pointer.
                                   try {
                                       ar.ReadObject(nullptr);
                                   } catch (const CException&) {
                                   }
                                   ar.ReadObject(nullptr);
                               }),
              CArchiveException::badIndex);
    EXPECT_EQ(LiveTestObjects(), before);
}

TEST(ArchiveHostile, CollectionFailingPartWayDeletesWhatItCreated)
{
    CFailingItem first, second, failing;
    first.m_flag = second.m_flag = 1;
    failing.m_flag = -1;
    CObArray array;
    array.Add(&first);
    array.Add(&second);
    // Repeats an element, so the clean-up meets one object in two places and must delete it once.
    array.Add(&first);
    array.Add(&failing);
    CObList list;
    for (int i = 0; i < array.GetSize(); ++i) list.AddTail(array[i]);
    // Serialize is called directly, so the collection itself is no object of the stream and stays
    // with the caller after the failure.
    auto arrayBytes = StoreBytes([&](CArchive& ar) { array.Serialize(ar); });
    auto listBytes = StoreBytes([&](CArchive& ar) { list.Serialize(ar); });
    const int before = LiveTestObjects();

    CObArray readArray;
    EXPECT_EQ(LoadFailureCause(arrayBytes, [&](CArchive& ar) { readArray.Serialize(ar); }),
              CArchiveException::genericException);
    EXPECT_EQ(readArray.GetSize(), 0);

    CObList readList;
    // An element from before the load. It lives on the stack, so a clean-up that deleted the
    // list's whole contents would break here.
    readList.AddTail(&first);
    EXPECT_EQ(LoadFailureCause(listBytes, [&](CArchive& ar) { readList.Serialize(ar); }),
              CArchiveException::genericException);
    ASSERT_EQ(readList.GetCount(), 1);  // only what was there before the call
    EXPECT_EQ(readList.GetHead(), &first);
    EXPECT_EQ(LiveTestObjects(), before);
}

// What the elements' records created and do not delete themselves goes too, each object once;
// an object read before the collection stays with whoever read it.
TEST(ArchiveHostile, CollectionFailingPartWayDeletesWhatItsElementsCreated)
{
    CFixedItem earlier, shared;
    CTestLink first, second, toEarlier;
    // Two links to one target: the first link's record creates it, the second refers to it. No
    // link deletes its target, so the collection has to, and once.
    first.m_target = second.m_target = &shared;
    toEarlier.m_target = &earlier;
    CFailingItem failing;
    failing.m_flag = -1;
    CObArray array;
    CObList list;
    // The failing item comes last, so that the links and their targets have all been created when
    // the exception comes.
    for (CObject* element : std::initializer_list<CObject*>{&first, &second, &toEarlier, &failing}) {
        array.Add(element);
        list.AddTail(element);
    }
    const std::vector<BYTE> arrayBytes = StoreBytes([&](CArchive& ar) {
        // Stored ahead of the collection, so inside it the link to this item is a mere reference
        // and the clean-up must leave the item alone.
        ar << &earlier;
        array.Serialize(ar);
    });
    const std::vector<BYTE> listBytes = StoreBytes([&](CArchive& ar) {
        ar << &earlier;
        list.Serialize(ar);
    });
    const int before = LiveTestObjects();
    // Reads the earlier item, then the collection, and expects the failure. It takes the
    // collection as a CObject, so one check serves both the array and the list.
    auto expectOnlyTheEarlierItemLeft = [before](const std::vector<BYTE>& bytes, CObject& collection) {
        CFixedItem* kept = nullptr;
        EXPECT_EQ(LoadFailureCause(bytes,
                                   [&](CArchive& ar) {
                                       ar >> kept;
                                       collection.Serialize(ar);
                                   }),
                  CArchiveException::genericException);
        ASSERT_NE(kept, nullptr);
        // The one extra object is the earlier item; the links and the shared target are gone.
        EXPECT_EQ(LiveTestObjects(), before + 1);
        delete kept;
    };
    CObArray readArray;
    expectOnlyTheEarlierItemLeft(arrayBytes, readArray);
    CObList readList;
    expectOnlyTheEarlierItemLeft(listBytes, readList);
}

}  // namespace
