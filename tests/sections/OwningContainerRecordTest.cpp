// Every list or strip whose owner deletes what it lists takes only objects its own record made.
// Each case stores one element on its own first (as another record would), then a record of the
// container that names that element again by reference: the container must refuse it and leave
// the element to whoever read it, so that it is deleted once.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ArchiveBytes.h"
#include "ByteWriter.h"
#include "C2DPoint.h"
#include "CArchiveException.h"
#include "CAxiBase.h"
#include "CAxiPoint.h"
#include "CEdge.h"
#include "CMLineStrip.h"
#include "CObArray.h"
#include "CPrPoint.h"
#include "CPrStrip.h"
#include "CProfile.h"
#include "CSORStrip.h"
#include "CSectionArray.h"
#include "CSymmetryArray.h"
#include "EdgeCell.h"
#include "Section2D.h"
#include "TranslationSymmetry.h"

namespace {

// Object numbers: the element's class is 1 and the element 2, whatever its record holds.
constexpr std::uint32_t kElementNumber = 2;

struct ContainerCase {
    const char* name;
    std::function<CObject*()> makeElement;
    // The container's record up to where it names the element.
    std::function<void(ByteWriter&)> recordNamingTheElement;
    // A fresh container reads the record.
    std::function<void(CArchive&)> loadContainer;
};

void ListOfTheElement(ByteWriter& w) { w.count(1).objectRef(kElementNumber); }

template <class Container>
std::function<void(CArchive&)> Load()
{
    return [](CArchive& ar) {
        Container container;
        container.Serialize(ar);
    };
}

class OwningContainerRecordTest : public testing::TestWithParam<ContainerCase> {};

TEST_P(OwningContainerRecordTest, RefusesAnElementAnotherRecordMade)
{
    std::unique_ptr<CObject> stored(GetParam().makeElement());
    std::vector<BYTE> bytes = archive_bytes::Store([&](CArchive& ar) { ar.WriteObject(stored.get()); });
    ByteWriter w;
    GetParam().recordNamingTheElement(w);
    const std::vector<std::uint8_t> record = w.bytes();
    bytes.insert(bytes.end(), record.begin(), record.end());

    std::unique_ptr<CObject> element;
    int cause = CArchiveException::none;
    archive_bytes::Load(bytes, [&](CArchive& ar) {
        element.reset(ar.ReadObject(nullptr));
        try {
            GetParam().loadContainer(ar);
        } catch (const CArchiveException& e) {
            cause = e.m_cause;
        }
    });
    ASSERT_NE(element, nullptr);
    EXPECT_NE(cause, CArchiveException::none) << "the container took an element it did not make";
}

INSTANTIATE_TEST_SUITE_P(
    EveryOwningContainer, OwningContainerRecordTest,
    testing::Values(
        ContainerCase{"SectionArray", [] { return new Section2D; }, ListOfTheElement, Load<CSectionArray>()},
        ContainerCase{"SymmetryArray", [] { return new TranslationSymmetry; }, ListOfTheElement, Load<CSymmetryArray>()},
        ContainerCase{"EdgeCells", [] { return new EdgeCell; }, ListOfTheElement, Load<CEdge>()},
        ContainerCase{"AxialBaseKnots", [] { return new CAxiKnot(1.0); }, ListOfTheElement, Load<CAxiBase>()},
        ContainerCase{"ProfilePoints", [] { return new CAxiPoint; },
                      [](ByteWriter& w) {
                          w.str("").i32(0);  // name, mode
                          ListOfTheElement(w);
                      },
                      Load<CProfile>()},
        ContainerCase{"OutlineJoints", [] { return new CPrPoint; }, ListOfTheElement, Load<CPrStrip>()},
        ContainerCase{"PlanarStripJoints", [] { return new C2DPoint(1, 2); }, ListOfTheElement, Load<CMLineStrip>()},
        ContainerCase{"RevolutionProfileJoints", [] { return new C2DPoint(1, 2); }, ListOfTheElement, Load<CSORStrip>()},
        // Without joints a segment brings its own points, which go with the profile.
        ContainerCase{"RevolutionProfileSegmentPoints", [] { return new C2DPoint(1, 2); },
                      [](ByteWriter& w) {
                          w.count(0).count(1).newClass(19, "CMLine").u8(0).objectRef(kElementNumber);
                          w.classRef(1).f64(5).f64(5).u8(1);  // C2DPoint, described with the element
                      },
                      Load<CSORStrip>()}),
    [](const testing::TestParamInfo<ContainerCase>& info) { return std::string(info.param.name); });

// The lists whose reader deletes what they list, each of one class, refuse an entry the same
// way whichever list it is: what is not of the list's class as a bad class, an object of the
// list's class that the list did not make as a failure of its own.
struct OwnedListCase {
    const char* name;
    std::function<CObject*()> makeEntry;
    std::function<CObject*()> makeOtherClass;
    std::function<void(CArchive&)> loadList;
};

class OwnedListEntryTest : public testing::TestWithParam<OwnedListCase> {
protected:
    // The list is written by the framework's own array, after `before` as earlier records.
    static int LoadCause(const std::vector<CObject*>& before, const std::vector<CObject*>& entries)
    {
        const std::vector<BYTE> bytes = archive_bytes::Store([&](CArchive& ar) {
            for (CObject* object : before) ar.WriteObject(object);
            CObArray list;
            for (CObject* entry : entries) list.Add(entry);
            list.Serialize(ar);
        });
        std::vector<std::unique_ptr<CObject>> earlier;
        int cause = CArchiveException::none;
        archive_bytes::Load(bytes, [&](CArchive& ar) {
            for (size_t i = 0; i < before.size(); ++i) earlier.emplace_back(ar.ReadObject(nullptr));
            try {
                GetParam().loadList(ar);
            } catch (const CArchiveException& e) {
                cause = e.m_cause;
            }
        });
        return cause;
    }
};

TEST_P(OwnedListEntryTest, RefusesAnEntryItDoesNotOwnByItsCause)
{
    std::unique_ptr<CObject> entry(GetParam().makeEntry());
    std::unique_ptr<CObject> other(GetParam().makeOtherClass());
    EXPECT_EQ(LoadCause({}, {nullptr}), CArchiveException::badClass) << "a null entry";
    EXPECT_EQ(LoadCause({entry.get()}, {entry.get()}), CArchiveException::generic) << "an object read before";
    EXPECT_EQ(LoadCause({other.get()}, {other.get()}), CArchiveException::badClass)
        << "an object of another class read before";
    EXPECT_EQ(LoadCause({}, {other.get()}), CArchiveException::badClass) << "an object of another class";
}

INSTANTIATE_TEST_SUITE_P(
    EveryListOfOneClass, OwnedListEntryTest,
    testing::Values(
        OwnedListCase{"SectionArray", [] { return new Section2D; }, [] { return new TranslationSymmetry; },
                      Load<CSectionArray>()},
        OwnedListCase{"SymmetryArray", [] { return new TranslationSymmetry; }, [] { return new EdgeCell; },
                      Load<CSymmetryArray>()},
        OwnedListCase{"EdgeCells", [] { return new EdgeCell; }, [] { return new TranslationSymmetry; }, Load<CEdge>()}),
    [](const testing::TestParamInfo<OwnedListCase>& info) { return std::string(info.param.name); });

}  // namespace
