/*
 * Checks the registry entries written for a control class, a property page and a type library, and
 * that unregistering removes them. Each test registers through the AfxOle functions, reads the
 * result back under HKEY_CLASSES_ROOT, then unregisters and looks again. Property pages are the
 * special case, as several modules may register the same class and the entry must survive until
 * the last of them leaves.
 */
#include <gtest/gtest.h>

#include <string>

#include "ClassesRootReads.h"
#include "OleRegistration.h"
#include "Registry.h"
#include "TempRegistry.h"

namespace {

DEFINE_COM_GUID(kClass, "{11111111-2222-3333-4444-555555555555}");
DEFINE_COM_GUID(kPage, "{66666666-7777-8888-9999-AAAAAAAAAAAA}");
DEFINE_COM_GUID(kLib, "{BBBBBBBB-CCCC-DDDD-EEEE-FFFFFFFFFFFF}");
DEFINE_COM_GUID(kDispatch, "{12345678-1234-1234-1234-123456789ABC}");

class OleRegistrationTest : public ::testing::Test {
protected:

    // GoogleTest builds a new fixture object for each test, so each one gets its own TempRegistry.
    TempRegistry m_registry;
};

TEST_F(OleRegistrationTest, ControlClassEntriesAndTheirRemoval)
{
    ControlClassRegistration reg{"/opt/lib/libControl.so", kClass, "CTL.Control.1", "Control", 103,
                                 afxRegInsertable | afxRegApartmentThreading, 0x20191, kLib, 1, 0};
    ASSERT_TRUE(AfxOleRegisterControlClass(reg));
    const std::string key = "CLSID\\{11111111-2222-3333-4444-555555555555}";
    EXPECT_EQ(ClassesRootDefault(key), "Control");
    EXPECT_EQ(ClassesRootDefault(key + "\\InprocServer32"), "/opt/lib/libControl.so");
    EXPECT_EQ(ClassesRootDefault(key + "\\ProgID"), "CTL.Control.1");
    // The status bits are stored as decimal text: 0x20191 is 131072 + 401 = 131473.
    EXPECT_EQ(ClassesRootDefault(key + "\\MiscStatus\\1"), "131473");
    EXPECT_EQ(ClassesRootDefault(key + "\\TypeLib"), "{BBBBBBBB-CCCC-DDDD-EEEE-FFFFFFFFFFFF}");
    EXPECT_EQ(ClassesRootDefault(key + "\\Version"), "1.0");
    // The module path and the bitmap resource number 103 from the registration are joined into one
    // value.
    EXPECT_EQ(ClassesRootDefault(key + "\\ToolboxBitmap32"), "/opt/lib/libControl.so, 103");
    EXPECT_TRUE(ClassesRootKeyExists(key + "\\Control"));
    EXPECT_TRUE(ClassesRootKeyExists(key + "\\Insertable"));
    EXPECT_EQ(ClassesRootDefault("CTL.Control.1\\CLSID"), "{11111111-2222-3333-4444-555555555555}");

    ASSERT_TRUE(AfxOleUnregisterClass(kClass, "CTL.Control.1"));
    // The class key must be gone together with all the subkeys checked above, and the ProgID key
    // along with it.
    EXPECT_FALSE(ClassesRootKeyExists(key));
    EXPECT_FALSE(ClassesRootKeyExists("CTL.Control.1"));
    // A second removal finds nothing to remove and still succeeds.
    EXPECT_TRUE(AfxOleUnregisterClass(kClass, "CTL.Control.1"));
}

TEST_F(OleRegistrationTest, SharedPropertyPageStaysWhileAModuleStillServesIt)
{
    const std::string a = "/opt/lib/libA.so";
    const std::string b = "/opt/lib/libB.so";
    const std::string key = "CLSID\\{66666666-7777-8888-9999-AAAAAAAAAAAA}";
    ASSERT_TRUE(AfxOleRegisterPropertyPageClass(a, kPage, "Page", afxRegApartmentThreading));
    ASSERT_TRUE(AfxOleRegisterPropertyPageClass(b, kPage, "Page", afxRegApartmentThreading));
    // The latest registration becomes the active server, replacing the path of the first module.
    EXPECT_EQ(ClassesRootDefault(key + "\\InprocServer32"), b);

    // The server that goes first hands the page to the one that stays.
    ASSERT_TRUE(AfxOleUnregisterPropertyPageClass(b, kPage));
    // Going back to the first path means its registration was remembered while the second module
    // was active, even though InprocServer32 named only the latter.
    EXPECT_EQ(ClassesRootDefault(key), "Page");
    EXPECT_EQ(ClassesRootDefault(key + "\\InprocServer32"), a);

    // No other module is left to serve the page, so this time the whole key goes.
    ASSERT_TRUE(AfxOleUnregisterPropertyPageClass(a, kPage));
    EXPECT_FALSE(ClassesRootKeyExists(key));
}

TEST_F(OleRegistrationTest, PageOfAnotherServerKeepsItsServer)
{
    const std::string key = "CLSID\\{66666666-7777-8888-9999-AAAAAAAAAAAA}";
    ASSERT_TRUE(AfxOleRegisterPropertyPageClass("/a.so", kPage, "Page", 0));
    ASSERT_TRUE(AfxOleRegisterPropertyPageClass("/b.so", kPage, "Page", 0));
    // The reverse order: the module that leaves is not the active server, so the active path must
    // stay untouched.
    ASSERT_TRUE(AfxOleUnregisterPropertyPageClass("/a.so", kPage));
    EXPECT_EQ(ClassesRootDefault(key + "\\InprocServer32"), "/b.so");
}

TEST_F(OleRegistrationTest, TypeLibraryAndItsInterfacesComeAndGo)
{
    TypeLibRegistration reg{"/opt/lib/libControl.so", kLib, "Control", 1, 0, {{kDispatch, "_DControl"}}};
    ASSERT_TRUE(AfxOleRegisterTypeLib(reg));
    // Version 1 and 0 form the "1.0" key; below it come language 0 and the platform name, which
    // holds the module path.
    EXPECT_EQ(ClassesRootDefault("TypeLib\\{BBBBBBBB-CCCC-DDDD-EEEE-FFFFFFFFFFFF}\\1.0\\0\\linux"), "/opt/lib/libControl.so");
    EXPECT_EQ(ClassesRootDefault("Interface\\{12345678-1234-1234-1234-123456789ABC}"), "_DControl");
    ASSERT_TRUE(AfxOleUnregisterTypeLib(reg));
    // Checks the identifier's own key, not just "1.0" below it, so removing the only version must
    // leave no empty parent behind.
    EXPECT_FALSE(ClassesRootKeyExists("TypeLib\\{BBBBBBBB-CCCC-DDDD-EEEE-FFFFFFFFFFFF}"));
    EXPECT_FALSE(ClassesRootKeyExists("Interface\\{12345678-1234-1234-1234-123456789ABC}"));
}

}  // namespace
