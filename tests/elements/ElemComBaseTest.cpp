/*
 * Checks the reference counting of the element base class and the values that two plain record
 * types have after construction. A tracked subclass reports its deletion through a flag in the
 * test, so the moment the count reaches zero can be seen from outside.
 */
#include <gtest/gtest.h>

#include "ElemComBase.h"
#include "PersistVisitor.h"
#include "PrElemDescriptor.h"

namespace {

class Tracked : public ElemComBase {
public:
    explicit Tracked(bool* deleted, bool startAtZero = false) : m_deleted(deleted)
    {
        // The base starts the count at 1, so a zero start has to be set afterwards, in the
        // subclass constructor.
        if (startAtZero) SetRefCount(0);
    }
    ~Tracked() override { *m_deleted = true; }

private:
    bool* m_deleted;
};

}  // namespace

TEST(ElemComBaseTest, CountsAndDeletesAtZero)
{
    bool deleted = false;
    // Must come from new, because the final Release deletes the object itself; the test has no
    // delete of its own.
    auto* object = new Tracked(&deleted);
    EXPECT_EQ(object->GetRefCount(), 1);
    EXPECT_EQ(object->AddRef(), 2);
    EXPECT_EQ(object->Release(), 1);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(object->Release(), 0);
    EXPECT_TRUE(deleted);
}

TEST(ElemComBaseTest, SubclassMayStartAtZero)
{
    bool deleted = false;
    auto* object = new Tracked(&deleted, true);
    // Starting from zero, the first AddRef makes the caller the sole holder, so a single Release
    // is enough to delete.
    EXPECT_EQ(object->AddRef(), 1);
    EXPECT_EQ(object->Release(), 0);
    EXPECT_TRUE(deleted);
}

TEST(PersistRecordsTest, ConstructedValues)
{
    PersistVisitor visitor;
    EXPECT_EQ(visitor.m_mode, 1);
    EXPECT_EQ(visitor.m_sharedObjects, nullptr);
    PrElemDescriptor d;
    EXPECT_EQ(d.m_arc, 0);
    EXPECT_EQ(d.m_startLevel, 0);
    EXPECT_EQ(d.m_endLevel, 0);
    EXPECT_EQ(d.m_pointMode, 1);
    EXPECT_EQ(d.m_kind, 0);
    EXPECT_EQ(d.m_axis, nullptr);
}
