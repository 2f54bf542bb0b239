/*
 * Runs one exchange routine in both directions: the CPropExchange it is given decides whether
 * Props is saved into a CPropertyBag or loaded from it. The tests then look at the loaded object
 * or the bag itself, covering the stored version, defaults for absent names, booleans and the
 * error for a missing name.
 */
#include <gtest/gtest.h>

#include "PropertyBag.h"
#include "TextConversion.h"

namespace {

struct Props {
    CString path = "initial";
    BOOL flag = 0;
    LONG colour = 0;

    void Exchange(CPropExchange& px)
    {
        constexpr DWORD kVersion10 = 0x00010000;  // major in the high half
        DWORD version = kVersion10;
        px.ExchangeVersion(version, kVersion10);
        PX_String(&px, "Path", path);
        // The defaults here differ from the members' initial values, so a load that skips an
        // absent property is told from one that applies its default.
        PX_Bool(&px, "Flag", flag, TRUE);
        PX_Long(&px, "Colour", colour, 0xCCFFCC);
    }
};

TEST(PropertyBagTest, SavedPropertiesLoadIntoAnotherObject)
{
    CPropertyBag bag;
    Props saved;
    saved.path = "a.glm";
    saved.flag = 0;
    saved.colour = 0x123456;
    CPropExchange save(&bag, false);
    saved.Exchange(save);
    EXPECT_EQ(bag.Count(), 4u);  // the version and three properties

    Props loaded;
    // Opposite to the saved 0, so the load has to write the member to pass.
    loaded.flag = 1;
    CPropExchange load(&bag, true);
    loaded.Exchange(load);
    EXPECT_STREQ(loaded.path, "a.glm");
    EXPECT_EQ(loaded.flag, 0);
    EXPECT_EQ(loaded.colour, 0x123456);
    const VARIANT* version = bag.Find("_VERSION");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->lVal, 0x10000);
}

TEST(PropertyBagTest, MissingPropertiesTakeTheirDefaultsAndAStringWithoutOneStays)
{
    CPropertyBag empty;
    Props p;
    CPropExchange load(&empty, true);
    p.Exchange(load);
    EXPECT_STREQ(p.path, "initial");
    EXPECT_EQ(p.flag, 1);
    EXPECT_EQ(p.colour, 0xCCFFCC);
}

TEST(PropertyBagTest, BoolStoredAsAnyTruthLoadsAsOne)
{
    CPropertyBag bag;
    VARIANT odd = MakeVariantLong(-5);
    std::u16string name = u"flag";
    ASSERT_EQ(bag.Write(name.c_str(), &odd), S_OK);
    Props p;
    CPropExchange load(&bag, true);
    p.Exchange(load);
    EXPECT_EQ(p.flag, 1);
}

TEST(PropertyBagTest, ReadOfAMissingNameIsInvalidArg)
{
    CPropertyBag bag;
    VARIANT v;
    VariantInit(&v);
    EXPECT_EQ(bag.Read(u"nothing", &v, nullptr), E_INVALIDARG);
}

}  // namespace
