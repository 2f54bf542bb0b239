// A list its reader owns, read entry by entry: every entry is taken in order until one is refused;
// what was taken stays with the taker, and of a refused entry only what it made is deleted (the
// counted points show leaks and double deletes alike).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ArchiveOwnedObjects.h"
#include "ByteWriter.h"
#include "CArchive.h"
#include "CMemFile.h"
#include "CountedElements.h"
#include "RecordBytes.h"

namespace {

// A 2D point's fields, at x on the x axis.
ByteWriter& PointAtX(ByteWriter& w, double x) { return C2DPointRecord(w, x, 0.0); }

struct ListCase {
    const char* what;
    ByteWriter bytes;
    int cause;
    std::vector<double> taken;  // the x of each point taken, in order
};

std::vector<ListCase> Cases()
{
    std::vector<ListCase> cases;
    {
        ByteWriter w;
        PointAtX(w.count(3).newClass(kSchema, "CountedPoint"), 1.0);
        PointAtX(w.classRef(1), 2.0);
        PointAtX(w.classRef(1), 3.0);
        cases.push_back({"three points", w, kNoException, {1.0, 2.0, 3.0}});
    }
    cases.push_back({"no entry", ByteWriter().count(0), kNoException, {}});
    {
        ByteWriter w;
        PointAtX(w.count(2).newClass(kSchema, "CountedPoint"), 1.0).nullTag();
        cases.push_back({"a point, then a null entry", w, CArchiveException::badClass, {1.0}});
    }
    {
        ByteWriter w;
        PointAtX(w.count(3).newClass(kSchema, "CountedPoint"), 1.0).objectRef(2);
        cases.push_back({"a point, then the same point again", w, CArchiveException::generic, {1.0}});
    }
    {
        ByteWriter w;
        PointAtX(w.count(3).newClass(kSchema, "CountedPoint"), 1.0);
        w.newClass(kSchema, "CountedAxiPoint").i32(0).f64(1.0);
        PointAtX(w.classRef(1), 2.0);
        cases.push_back({"a point, then another class", w, CArchiveException::badClass, {1.0}});
    }
    {
        ByteWriter w;
        PointAtX(w.count(60000).newClass(kSchema, "CountedPoint"), 1.0);
        cases.push_back({"more entries than bytes", w, CArchiveException::endOfFile, {}});
    }
    return cases;
}

TEST(ReadOwnedObjects, TakesEachEntryUntilOneIsRefused)
{
    for (const ListCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        const int before = LiveCountedPoints();
        std::vector<std::unique_ptr<CountedPoint>> taken;
        int cause = kNoException;
        CMemFile file(std::vector<BYTE>(c.bytes.bytes().begin(), c.bytes.bytes().end()));
        CArchive ar(&file, CArchive::load);
        try {
            ReadOwnedObjects<CountedPoint>(ar, [&taken](CountedPoint* point) { taken.emplace_back(point); });
        } catch (const CArchiveException& e) {
            cause = e.m_cause;
        }
        EXPECT_EQ(cause, c.cause);
        ASSERT_EQ(taken.size(), c.taken.size());
        for (size_t i = 0; i < taken.size(); ++i) EXPECT_EQ(taken[i]->x, c.taken[i]) << i;
        EXPECT_EQ(LiveCountedPoints() - before, static_cast<int>(taken.size())) << "only the taken points live";
    }
}

}  // namespace
