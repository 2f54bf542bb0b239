/*
 * Exercises the arrays, lists and pointer map, both in memory and through an archive. Expected
 * results come from values worked out by hand, from bytes put together with ByteWriter, or from a
 * standard container that receives the same edits as the list under test. The last two tests run
 * long mixed edits, in which nodes are reused and index lookups have to stay right.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <list>
#include <set>
#include <vector>

#include "ArchiveTestClasses.h"
#include "ByteWriter.h"
#include "CByteArray.h"
#include "CDWordArray.h"
#include "CMapPtrToPtr.h"
#include "CObArray.h"
#include "CObList.h"
#include "CPtrList.h"

namespace {

// Makes a distinguishable pointer from a number. The tests only store and compare these pointers,
// so they need not address anything.
void* Ptr(std::uintptr_t v) { return reinterpret_cast<void*>(v); }

TEST(Collections, ArrayInsertRemoveAndGrow)
{
    CDWordArray a;
    a.SetSize(2, 8);
    EXPECT_EQ(a.GetSize(), 2);
    EXPECT_EQ(a[0], 0u);
    a.SetAt(1, 5);
    // Add returns the index of the new element, which is the old size; the array is now 0 5 9.
    EXPECT_EQ(a.Add(9), 2);
    a.InsertAt(0, 7, 2);    // 7 7 0 5 9
    a.RemoveAt(2);          // 7 7 5 9
    // Index 6 lies beyond the four elements, so the size becomes 7 and the gap at 4 and 5 is
    // filled with zeros.
    a.SetAtGrow(6, 1);      // 7 7 5 9 0 0 1
    a.InsertAt(9, 4);       // grows to 9 then inserts
    const DWORD expected[] = {7, 7, 5, 9, 0, 0, 1, 0, 0, 4};
    ASSERT_EQ(a.GetSize(), 10);
    for (int i = 0; i < a.GetSize(); ++i) EXPECT_EQ(a[i], expected[i]) << i;
    EXPECT_THROW(a.GetAt(10), std::out_of_range);
    // Ten elements end at index 9, so removing three from index 8 would reach index 10.
    EXPECT_THROW(a.RemoveAt(8, 3), std::out_of_range);
    EXPECT_THROW(a.SetAt(-1, 0), std::out_of_range);
    a.RemoveAll();
    EXPECT_TRUE(a.IsEmpty());
}

TEST(Collections, ListPositionsWalkBothWays)
{
    CPtrList list;
    POSITION p2 = list.AddTail(Ptr(2));
    list.AddHead(Ptr(1));
    list.AddTail(Ptr(4));
    list.InsertAfter(p2, Ptr(3));
    list.InsertBefore(list.GetHeadPosition(), Ptr(0));
    ASSERT_EQ(list.GetCount(), 5);
    std::uintptr_t expect = 0;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr; ++expect)
        EXPECT_EQ(list.GetNext(pos), Ptr(expect));
    // The forward walk left expect at 5, so decrementing before each comparison runs from 4 down
    // to 0.
    for (POSITION pos = list.GetTailPosition(); pos != nullptr;) EXPECT_EQ(list.GetPrev(pos), Ptr(--expect));
    EXPECT_EQ(list.Find(Ptr(3)), list.FindIndex(3));
    // The search begins after the given position, so the node holding 3 does not find itself.
    EXPECT_EQ(list.Find(Ptr(3), list.FindIndex(3)), nullptr);
    EXPECT_EQ(list.FindIndex(5), nullptr);
    list.RemoveAt(list.Find(Ptr(2)));
    EXPECT_EQ(list.RemoveHead(), Ptr(0));
    EXPECT_EQ(list.RemoveTail(), Ptr(4));
    EXPECT_EQ(list.GetHead(), Ptr(1));
    EXPECT_EQ(list.GetTail(), Ptr(3));
    list.RemoveAll();
    EXPECT_THROW(list.GetHead(), std::out_of_range);
    EXPECT_THROW(list.RemoveTail(), std::out_of_range);
}

TEST(Collections, MapKeepsEveryKeyThroughRemovalsAndIteration)
{
    CMapPtrToPtr map(10);
    const std::uintptr_t n = 500;
    for (std::uintptr_t k = 1; k <= n; ++k) map.SetAt(Ptr(k * 16), Ptr(k));
    // Key 16 is already present, so this replaces its value and the count stays at 500.
    map[Ptr(16)] = Ptr(1000);
    EXPECT_EQ(map.GetCount(), static_cast<int>(n));
    // Removes the keys with an even k, such as 32 for k = 2, and leaves 250; key 16, with its
    // replaced value, belongs to k = 1 and stays.
    for (std::uintptr_t k = 2; k <= n; k += 2) EXPECT_TRUE(map.RemoveKey(Ptr(k * 16)));
    EXPECT_FALSE(map.RemoveKey(Ptr(32)));
    void* value = nullptr;
    EXPECT_TRUE(map.Lookup(Ptr(16), value));
    EXPECT_EQ(value, Ptr(1000));
    EXPECT_FALSE(map.Lookup(Ptr(32), value));
    std::set<void*> seen;
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
        void *key, *val;
        map.GetNextAssoc(pos, key, val);
        // insert reports false for a key seen before, so an iteration that visits an entry twice
        // fails here. Together with the size check below, this shows that each remaining key comes
        // up exactly once.
        EXPECT_TRUE(seen.insert(key).second);
        EXPECT_EQ(val, key == Ptr(16) ? Ptr(1000) : Ptr(reinterpret_cast<std::uintptr_t>(key) / 16));
    }
    EXPECT_EQ(seen.size(), n / 2);
    map.RemoveAll();
    EXPECT_EQ(map.GetStartPosition(), nullptr);
}

TEST(Collections, ValueArraysSerialiseCountThenValues)
{
    CByteArray bytes;
    CDWordArray words;
    for (int i = 0; i < 3; ++i) {
        bytes.Add(static_cast<BYTE>(0xA0 + i));
        words.Add(0x01020304u * static_cast<DWORD>(i + 1));
    }
    auto stored = StoreBytes([&](CArchive& ar) {
        bytes.Serialize(ar);
        words.Serialize(ar);
    });
    ByteWriter w;
    w.count(3).u8(0xA0).u8(0xA1).u8(0xA2).count(3).u32(0x01020304).u32(0x02040608).u32(0x0306090C);
    EXPECT_EQ(stored, w.bytes());
    LoadBytes(stored, [&](CArchive& ar) {
        CByteArray b;
        CDWordArray d;
        b.Serialize(ar);
        d.Serialize(ar);
        ASSERT_EQ(b.GetSize(), 3);
        ASSERT_EQ(d.GetSize(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(b[i], bytes[i]);
            EXPECT_EQ(d[i], words[i]);
        }
    });
}

TEST(Collections, ObjectListRoundTripsThroughTheArchive)
{
    CFixedItem a, b;
    a.m_name = "first";
    CObList list;
    list.AddTail(&a);
    list.AddTail(&b);
    // The same object is added twice on purpose, so that the archive has to store its third entry
    // as a reference.
    list.AddTail(&a);
    auto stored = StoreBytes([&](CArchive& ar) { ar << &list; });
    ByteWriter w;
    // Classes and objects share one numbering from 1: the CObList class is 1, the list 2, the
    // CFixedItem class 3, a is 4 and b is 5. So b refers back to class 3, and the last entry is
    // only a reference to object 4.
    w.newClass(0, "CObList").count(3).newClass(2, "CFixedItem").f64(0).str("first");
    w.classRef(3).f64(0).str("").objectRef(4);
    EXPECT_EQ(stored, w.bytes());
    LoadBytes(stored, [](CArchive& ar) {
        CObList* read = nullptr;
        ar >> read;
        std::unique_ptr<CObList> own(read);
        ASSERT_EQ(read->GetCount(), 3);
        EXPECT_EQ(read->GetHead(), read->GetTail());
        EXPECT_EQ(static_cast<CFixedItem*>(read->GetHead())->m_name, "first");
        // Two deletions free both items. The entry that remains points to the first one again and
        // must not be deleted as well; own then frees the list itself.
        delete read->RemoveHead();
        delete read->RemoveHead();
    });
}

}  // namespace

// Lists reuse the nodes they free and give their blocks back once empty: a long run of mixed
// insertions and removals, across block sizes and through an empty list, keeps the order that
// a plain list model keeps.
TEST(CObListNodes, MixedEditsKeepTheOrderOfAPlainList)
{
    CPtrList list;
    std::list<void*> model;
    auto value = [](uintptr_t i) { return reinterpret_cast<void*>(i * 8 + 8); };
    for (uintptr_t round = 0; round < 3; ++round) {
        for (uintptr_t i = 0; i < 3000; ++i) {
            if (i % 3 == 2) {
                list.AddHead(value(i));
                model.push_front(value(i));
            } else {
                list.AddTail(value(i));
                model.push_back(value(i));
            }
            // Each step inserts before it may remove, so the list is never empty here. A round
            // makes 3000 insertions and 600 removals, which leaves 2400 entries to compare.
            if (i % 5 == 4) {
                list.RemoveHead();
                model.pop_front();
            }
        }
        std::vector<void*> seen;
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) seen.push_back(list.GetNext(pos));
        ASSERT_EQ(seen, std::vector<void*>(model.begin(), model.end())) << "round " << round;
        // The same list goes on into the next round, so that round starts from a list that was
        // filled and then emptied.
        list.RemoveAll();
        model.clear();
        EXPECT_TRUE(list.IsEmpty());
    }
}

// Lookups by index between edits of every kind: whether a lookup walks the list or reads the
// index that repeated lookups build, each index names the node a plain model holds there.
TEST(CObListNodes, FindIndexFollowsEveryEdit)
{
    using Model = std::vector<void*>;
    struct Edit {
        const char* what;
        std::function<void(CPtrList&, Model&, void*)> apply;
    };
    // Takes the position from the model, not the list. Each edit changes the list first, so the
    // model still has its old size when it works out its own position, and both sides use the same
    // index.
    auto middle = [](const Model& model) { return static_cast<int>(model.size() / 2); };
    const Edit edits[] = {
        {"add at the tail", [](CPtrList& l, Model& m, void* v) { l.AddTail(v); m.push_back(v); }},
        {"add at the head", [](CPtrList& l, Model& m, void* v) { l.AddHead(v); m.insert(m.begin(), v); }},
        {"insert after the middle",
         [&](CPtrList& l, Model& m, void* v) {
             l.InsertAfter(l.FindIndex(middle(m)), v);
             // InsertAfter puts the new node one place behind the middle: with 42 entries the
             // middle is 21 and the new value lands at 22.
             m.insert(m.begin() + middle(m) + 1, v);
         }},
        {"insert before the middle",
         [&](CPtrList& l, Model& m, void* v) {
             l.InsertBefore(l.FindIndex(middle(m)), v);
             m.insert(m.begin() + middle(m), v);
         }},
        {"replace the middle",
         [&](CPtrList& l, Model& m, void* v) {
             l.SetAt(l.FindIndex(middle(m)), v);
             m[static_cast<size_t>(middle(m))] = v;
         }},
        {"remove the middle",
         [&](CPtrList& l, Model& m, void*) {
             l.RemoveAt(l.FindIndex(middle(m)));
             m.erase(m.begin() + middle(m));
         }},
        {"remove the head", [](CPtrList& l, Model& m, void*) { l.RemoveHead(); m.erase(m.begin()); }},
        {"remove the tail", [](CPtrList& l, Model& m, void*) { l.RemoveTail(); m.pop_back(); }},
    };
    CPtrList list;
    Model model;
    for (std::uintptr_t i = 1; i <= 40; ++i) {
        list.AddTail(Ptr(i));
        model.push_back(Ptr(i));
    }
    // Starts well above the 1 to 40 already in the list, so every value passed to an edit is new
    // and a misplaced node cannot match by chance. Removals use up a number too, but ignore it.
    std::uintptr_t next = 1000;
    // Four edits add, one replaces and three remove, so each round leaves the list one entry
    // longer and the middle moves between rounds.
    for (int round = 0; round < 3; ++round) {
        for (const Edit& edit : edits) {
            // Enough lookups that the index is in use when the edit comes.
            for (int i = 0; i < list.GetCount(); ++i) ASSERT_EQ(list.GetAt(list.FindIndex(i)), model[static_cast<size_t>(i)]);
            edit.apply(list, model, Ptr(next++));
            ASSERT_EQ(list.GetCount(), static_cast<int>(model.size())) << edit.what;
            for (int i = 0; i < list.GetCount(); ++i) {
                ASSERT_EQ(list.GetAt(list.FindIndex(i)), model[static_cast<size_t>(i)]) << edit.what << " at " << i;
            }
            EXPECT_EQ(list.FindIndex(-1), nullptr) << edit.what;
            EXPECT_EQ(list.FindIndex(list.GetCount()), nullptr) << edit.what;
        }
    }
    list.RemoveAll();
    // Lookups have just been running over a full list, so this catches an index that still names
    // nodes after RemoveAll.
    EXPECT_EQ(list.FindIndex(0), nullptr);
    list.AddTail(Ptr(7));
    EXPECT_EQ(list.GetAt(list.FindIndex(0)), Ptr(7));
}
