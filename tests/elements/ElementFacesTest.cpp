// The registry of element face makers, in a program linked without a com library: nothing is
// registered until a test does it, for classes of its own.
#include <gtest/gtest.h>

#include "CPrElem.h"
#include "ElementFaces.h"
#include "PrPointTestSupport.h"

namespace {

class FaceTestElem : public CPrElem {
    DECLARE_DYNAMIC(FaceTestElem)
};
IMPLEMENT_DYNAMIC(FaceTestElem, CPrElem)

class FaceTestDerived : public FaceTestElem {
    DECLARE_DYNAMIC(FaceTestDerived)
};
IMPLEMENT_DYNAMIC(FaceTestDerived, FaceTestElem)

class CountingFace : public OwnedElementFace {
public:
    explicit CountingFace(CPrElem& owner) : owner(owner) {}
    // Null is enough here, since the tests look at the owner and never ask for the interface.
    IElement* GetInterface() override { return nullptr; }
    CPrElem& owner;
};

// Each call allocates a new face that the caller must delete; the test holds it in a unique_ptr.
OwnedElementFace* MakeCountingFace(CPrElem& owner) { return new CountingFace(owner); }

}  // namespace

TEST(ElementFacesTest, MakerServesItsClassAndDerivedOnes)
{
    FaceTestElem base;
    FaceTestDerived derived;
    EXPECT_EQ(ElementFaces::MakeOwnedFace(base), nullptr);
    ElementFaces::RegisterOwnedFace(RUNTIME_CLASS(FaceTestElem), &MakeCountingFace);
    // One registration has to serve both: the derived element has no maker of its own and gets the
    // one of its base class.
    for (CPrElem* elem : {static_cast<CPrElem*>(&base), static_cast<CPrElem*>(&derived)}) {
        std::unique_ptr<OwnedElementFace> face(ElementFaces::MakeOwnedFace(*elem));
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(&static_cast<CountingFace&>(*face).owner, elem);
    }
    CPrElem plain;  // the base of the registered class is not served
    EXPECT_EQ(ElementFaces::MakeOwnedFace(plain), nullptr);
    // Registering null takes the maker away again, so the derived class is left without one too.
    ElementFaces::RegisterOwnedFace(RUNTIME_CLASS(FaceTestElem), nullptr);
    EXPECT_EQ(ElementFaces::MakeOwnedFace(derived), nullptr);
}

TEST(ElementFacesTest, WithoutWrapperMakersProfilesHandOutNoElements)
{
    auto axis = prpoint_test::MakeAxis(10.0, 1);
    CProfile profile;
    profile.SetAxisAndInit(axis.get());
    // A non-null start value, never dereferenced, lets the null check below prove that the failed
    // call cleared the output.
    IElement* e = reinterpret_cast<IElement*>(&profile);
    EXPECT_EQ(profile.GetStripInterface()->GetElement(0, TRUE, &e), E_NOINTERFACE);
    EXPECT_EQ(e, nullptr);
    EXPECT_EQ(profile.GetStripInterface()->GetElement(1, FALSE, &e), E_NOINTERFACE);
    // The index is judged before the missing maker: 2 is out of range and gets its own code, while
    // 0 and 1 give E_NOINTERFACE.
    EXPECT_EQ(profile.GetStripInterface()->GetElement(2, FALSE, &e), DISP_E_BADINDEX);
    EXPECT_EQ(ElementFaces::WrapKnot(profile.GetKnotPoint(0), nullptr), DISP_E_PARAMNOTOPTIONAL);
}
