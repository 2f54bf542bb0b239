/*
 * Exercises the table that maps class names to reference-counted records, from which objects are
 * created by name. The tests start on a fresh registry and follow a record through registration,
 * lookup, replacement and release, using counters held outside the records to see when they are
 * destroyed. The same registry also keeps section-kind settings under the class name, plus two
 * per-file tables: identifiers given out for stored objects and addresses of loaded ones.
 * BeginFile resets the per-file tables, while RemoveAll drops the records and leaves the address
 * map alone. Kernel messages are caught by a recorder that replaces the message sink for its
 * lifetime.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ClassRegistry.h"
#include "Elem.h"
#include "KernelMessageBox.h"
#include "TestElements.h"

namespace {

// Collects the texts the kernel shows to the user while it lives.
class MessageRecorder {
public:
    // The sink captures this, so the recorder must stay at one address while installed. m_texts is
    // declared before m_previous and is therefore constructed before the sink that writes to it
    // goes in.
    MessageRecorder()
        : m_previous(SetKernelMessageSink([this](LPCSTR text) { m_texts.emplace_back(text); }))
    {
    }
    // Puts back the sink found at construction, so nested recorders must end in reverse order of
    // creation.
    ~MessageRecorder() { SetKernelMessageSink(std::move(m_previous)); }
    const std::vector<std::string>& Texts() const { return m_texts; }

private:
    std::vector<std::string> m_texts;
    KernelMessageSink m_previous;
};

// Counts its own destruction in an int owned by the test, since a member could not be read once
// the record is gone. That int must be alive whenever the last reference is released.
class CountedRecord : public ClassRecord {
public:
    CountedRecord(int* destroyed) : ClassRecord(RUNTIME_CLASS(CElem), "Counted", ""), m_destroyed(destroyed) {}
    ~CountedRecord() override { ++*m_destroyed; }

private:
    int* m_destroyed;
};

}  // namespace

TEST(ClassRegistryTest, ResetRegistersTheElementBase)
{
    ClassRegistry registry;
    registry.Reset();
    // Fatal on failure, because the record fetched next is dereferenced without a null check.
    ASSERT_TRUE(registry.IsRegistered("CElem"));
    const ClassRecord* record = registry.GetRecord("CElem");
    EXPECT_STREQ(record->GetShortName(), "RootElem");
    EXPECT_STREQ(record->GetDisplayName(), "Root element");
    EXPECT_EQ(record->GetRuntimeClass(), RUNTIME_CLASS(CElem));
    EXPECT_EQ(record->GetOption1(), 0);
    EXPECT_EQ(record->GetOption2(), 0);
    // The one reference is the registry's own; looking a record up does not add another.
    EXPECT_EQ(record->GetRefCount(), 1);
}

TEST(ClassRegistryTest, ResetForgetsEarlierRegistrations)
{
    ClassRegistry registry;
    // Registered before Reset on purpose: the class has to disappear while the element base comes
    // back.
    registry.Register(RUNTIME_CLASS(TestLineElem), "Line", "A line");
    registry.Reset();
    EXPECT_FALSE(registry.IsRegistered("TestLineElem"));
    EXPECT_TRUE(registry.IsRegistered("CElem"));
}

TEST(ClassRegistryTest, SecondRegistrationIsRefusedAndFirstNamesStay)
{
    ClassRegistry registry;
    ClassRecord* first = registry.Register(RUNTIME_CLASS(TestLineElem), "Line", "A line");
    ASSERT_NE(first, nullptr);
    // A duplicate is answered with nullptr, not with the existing record, so callers must not use
    // the result unchecked. The checks that follow show that the first record keeps its address
    // and both its names.
    EXPECT_EQ(registry.Register(RUNTIME_CLASS(TestLineElem), "Other", "Another"), nullptr);
    EXPECT_EQ(registry.GetRecord("TestLineElem"), first);
    EXPECT_STREQ(first->GetShortName(), "Line");
    EXPECT_STREQ(first->GetDisplayName(), "A line");
    // A null runtime class is refused with the same nullptr result as a duplicate.
    EXPECT_EQ(registry.Register(nullptr, "Null", "Null"), nullptr);
}

TEST(ClassRegistryTest, EmptyDisplayNameFallsBackToShortName)
{
    ClassRegistry registry;
    // The empty display name is replaced when read through GetDisplayName, so users of the record
    // need no fallback of their own.
    ClassRecord* record = registry.Register(RUNTIME_CLASS(TestArcElem), "2DArc", "");
    EXPECT_STREQ(record->GetDisplayName(), "2DArc");
}

TEST(ClassRegistryTest, AddClassKeepsOptions)
{
    ClassRegistry registry;
    // The two options differ, so swapping them on the way into the record would fail the test.
    ClassRecord* record = registry.AddClass(RUNTIME_CLASS(TestArcElem), "Arc", "Arc", 3, 4);
    EXPECT_EQ(record->GetOption1(), 3);
    EXPECT_EQ(record->GetOption2(), 4);
}

TEST(ClassRegistryTest, CreateByNameMakesAnObjectOfTheRegisteredClass)
{
    ClassRegistry registry;
    registry.Register(RUNTIME_CLASS(TestArcElem), "Arc", "Arc");
    // The created object belongs to the caller, hence the unique_ptr. The lookup uses the runtime
    // class name TestArcElem, not the short name Arc.
    std::unique_ptr<CObject> made(registry.CreateByName("TestArcElem"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(TestArcElem));
}

TEST(ClassRegistryTest, CreateByNameOfEmptyNameIsSilent)
{
    ClassRegistry registry;
    // Installed before the calls, so that a message from either the empty or the null name would
    // be recorded.
    MessageRecorder messages;
    EXPECT_EQ(registry.CreateByName(""), nullptr);
    EXPECT_EQ(registry.CreateByName(nullptr), nullptr);
    EXPECT_TRUE(messages.Texts().empty());
}

// Known to the framework but not registered with the kernel: refused with a message.
TEST(ClassRegistryTest, CreateByNameOfUnregisteredClassTellsTheUser)
{
    ClassRegistry registry;
    registry.Reset();
    MessageRecorder messages;
    EXPECT_EQ(registry.CreateByName("TestLineElem"), nullptr);
    // Fatal on failure, since the next line indexes the first text. Exactly one message is
    // expected for one refused creation.
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0], "Error: ::ReadObject(): Failed to load TestLineElem - unregistered class");
}

TEST(ClassRegistryTest, SetRecordReplacesAndReleases)
{
    ClassRegistry registry;
    int destroyed = 0;
    // With false the registry takes over the reference the record was created with, so the count
    // stays at 1 and replacing the record destroys it.
    registry.SetRecord("Slot", new CountedRecord(&destroyed), false);
    auto* shared = new CountedRecord(&destroyed);
    // With true the registry adds a reference of its own: the count goes from 1 to 2, and the test
    // keeps the one it started with. The first record loses its last reference here, which makes
    // destroyed 1.
    registry.SetRecord("Slot", shared, true);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(shared->GetRefCount(), 2);
    registry.SetRecord("Slot", shared, true);  // the same record again changes nothing
    EXPECT_EQ(shared->GetRefCount(), 2);
    registry.RemoveAll();
    EXPECT_EQ(shared->GetRefCount(), 1);
    // RemoveAll gave back the registry's reference, leaving the test's. Releasing that one returns
    // 0 and destroys the record, bringing destroyed to 2.
    EXPECT_EQ(shared->Release(), 0);
    EXPECT_EQ(destroyed, 2);
}

TEST(ClassRegistryTest, RemoveAllReleasesRecordsAndKeepsAddressMap)
{
    ClassRegistry registry;
    int destroyed = 0;
    registry.SetRecord("Slot", new CountedRecord(&destroyed), false);
    CElem loaded;
    // The map stores a plain address without ownership, so a stack object can be entered here.
    registry.MapPointer(7, &loaded);
    registry.RemoveAll();
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(registry.IsRegistered("Slot"));
    EXPECT_EQ(registry.LookupPointer(7), &loaded);
}

TEST(ClassRegistryTest, RecordDeletesItsAttachments)
{
    struct Counted : CObject {
        explicit Counted(int* n) : count(n) {}
        ~Counted() override { ++*count; }
        int* count;
    };
    // Declared outside the inner scope because the last attachments are deleted when the registry
    // goes out of scope, and their destructors still write to it.
    int deleted = 0;
    {
        ClassRegistry registry;
        ClassRecord* record = registry.Register(RUNTIME_CLASS(TestLineElem), "Line", "");
        record->SetAttachment(0, new Counted(&deleted));
        record->SetAttachment(1, new Counted(&deleted));
        // Filling slot 1 again deletes its previous occupant, so deleted is 1 while two
        // attachments are still held. Destroying the registry releases the record and those two,
        // giving 3.
        record->SetAttachment(1, new Counted(&deleted));
        EXPECT_EQ(deleted, 1);
        EXPECT_EQ(record->GetAttachment(2), nullptr);
    }
    EXPECT_EQ(deleted, 3);
}

// ---- section-kind settings ----

TEST(ClassRegistryTest, AddClassSettingsTakesShortNameAndValues)
{
    ClassRegistry registry;
    registry.Register(RUNTIME_CLASS(TestArcElem), "ArcKind", "Arc kind");
    // Settings are filed under the class name, but the stored type name is the record's short
    // name. The four distinct values show that the arguments land in m_a, m_b, m_c and m_d in that
    // order.
    SectionKindInfo* info = registry.AddClassSettings("TestArcElem", 11, 12, 13, 14);
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->m_typeName, "ArcKind");
    EXPECT_EQ(info->m_a, 11);
    EXPECT_EQ(info->m_b, 12);
    EXPECT_EQ(info->m_c, 13);
    EXPECT_EQ(info->m_d, 14);
    EXPECT_EQ(info->m_valid, 1);
    EXPECT_EQ(registry.GetClassSettings("TestArcElem"), info);
}

TEST(ClassRegistryTest, AddClassSettingsRefusals)
{
    ClassRegistry registry;
    registry.Register(RUNTIME_CLASS(TestArcElem), "ArcKind", "");
    SectionKindInfo* first = registry.AddClassSettings("TestArcElem", 1, 2, 3, 4);
    ASSERT_NE(first, nullptr);
    // Three refusals follow, all answered with nullptr: a class that already has settings, an
    // empty name and a class that was not registered. The first settings object must survive the
    // duplicate attempt.
    EXPECT_EQ(registry.AddClassSettings("TestArcElem", 5, 6, 7, 8), nullptr);
    EXPECT_EQ(registry.GetClassSettings("TestArcElem"), first);
    EXPECT_EQ(registry.AddClassSettings("", 1, 2, 3, 4), nullptr);
    EXPECT_EQ(registry.AddClassSettings("TestLineElem", 1, 2, 3, 4), nullptr);
}

TEST(SectionKindInfoTest, DefaultsAreTheGeneralSectionValues)
{
    SectionKindInfo info;
    EXPECT_TRUE(info.m_typeName.IsEmpty());
    EXPECT_EQ(info.m_b, 1);
    EXPECT_EQ(info.m_c, 3);
    EXPECT_EQ(info.m_a, 2);
    EXPECT_EQ(info.m_d, 1);
    EXPECT_EQ(info.m_valid, 1);
}

// ---- identifiers of stored references ----

TEST(ClassRegistryTest, IdentifiersAreSequentialNonZeroAndStablePerFile)
{
    ClassRegistry registry;
    CElem a, b;
    // Zero is reserved for the null reference, so numbering of real objects starts at 1.
    EXPECT_EQ(registry.IdentifierOf(nullptr), 0u);
    EXPECT_EQ(registry.IdentifierOf(&a), 1u);
    EXPECT_EQ(registry.IdentifierOf(&b), 2u);
    EXPECT_EQ(registry.IdentifierOf(&a), 1u);
    // Numbering restarts with the file: b had identifier 2 before, and gets 1 now because it is
    // the first object asked about.
    registry.BeginFile();
    EXPECT_EQ(registry.IdentifierOf(&b), 1u);
}

TEST(ClassRegistryTest, BeginFileForgetsAddressesOfEarlierLoads)
{
    ClassRegistry registry;
    CElem first;
    registry.MapPointer(3, &first);
    EXPECT_EQ(registry.LookupPointer(3), &first);
    EXPECT_EQ(registry.LookupPointer(4), nullptr);
    CElem second;
    // Mapping an identifier again overwrites the earlier address. An identifier without an entry
    // gives nullptr, as 4 does above.
    registry.MapPointer(3, &second);
    EXPECT_EQ(registry.LookupPointer(3), &second);
    registry.BeginFile();
    EXPECT_EQ(registry.LookupPointer(3), nullptr);
}
