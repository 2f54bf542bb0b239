// The seed records are what the kernel stores from its own typical objects: each must load
// (a refused seed would start the fuzz targets nowhere) and store as it loaded.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "LoadOneObject.h"
#include "SeedRecords.h"

TEST(SeedRecordsTest, EveryRecordLoadsAndStoresAsItLoaded)
{
    for (const SeedRecord& seed : MakeSeedRecords()) {
        SCOPED_TRACE(seed.name);
        const RoundTrip trip = RoundTripRecord(seed.bytes);
        ASSERT_TRUE(trip.loaded);
        ASSERT_TRUE(trip.reloaded);
        EXPECT_EQ(trip.first, trip.second);
    }
}

TEST(SeedRecordsTest, EveryKindOfRecordHasSeeds)
{
    std::set<int> kinds;
    std::set<std::string> names;
    for (const SeedRecord& seed : MakeSeedRecords()) {
        ASSERT_FALSE(seed.bytes.empty());
        kinds.insert(seed.bytes.front());
        EXPECT_TRUE(names.insert(seed.name).second) << "two seeds named " << seed.name;
    }
    EXPECT_EQ(kinds.size(), static_cast<size_t>(RecordKind::kindCount));
}
