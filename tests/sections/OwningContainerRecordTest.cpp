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
#include "CAxiKnot.h"
#include "CAxiPoint.h"
#include "CEdge.h"
#include "CMLineStrip.h"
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

}  // namespace
