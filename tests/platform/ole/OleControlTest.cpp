/*
 * Exercises COleControl and its object factory through a small control: creation, shared reference
 * counting, type information, property exchange, failing methods, activation and drawing with or
 * without a window. SampleControl counts its live instances in g_liveControls, so a test can see
 * at which Release the control dies. DrawnControl extends it and records what it was asked to draw
 * and which sizes it was told. A control made with new starts with one reference that the test
 * must give back, as a leftover control would upset the exact counts and the unload checks of
 * other tests.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "COleControl.h"
#include "COleObjectFactory.h"
#include "TextConversion.h"
#include "TypeInfo.h"
#include "WinGdi.h"

namespace {

DEFINE_COM_GUID(CLSID_SampleControl, "{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}");
DEFINE_COM_GUID(DIID_SampleControl, "{10203040-5060-7080-90A0-B0C0D0E0F000}");
DEFINE_COM_GUID(IID_SampleExtra, "{AAAAAAAA-0000-0000-0000-000000000001}");

int g_liveControls = 0;

class SampleControl : public COleControl {
    DECLARE_DYNCREATE(SampleControl)
public:
    SampleControl()
    {
        ++g_liveControls;
        // A put of Flag through the dispatch interface marks the control as modified; assigning
        // m_flag directly does not.
        AddNotifyBool(GetDispatchMap(), "Flag", 1, m_flag, [this] { SetModifiedFlag(); });
        GetDispatchMap().AddMethod("Boom", 2, VT_EMPTY, {}, [](std::span<const VARIANT>, VARIANT&) -> HRESULT {
            throw std::bad_alloc();
        });
        // The entry is the address of a member, so it needs no owner of its own and lasts as long
        // as the control.
        AddInterfaceEntry(IID_SampleExtra, &m_extra);
    }
    ~SampleControl() override { --g_liveControls; }
    const CLSID& GetClassID() const override { return CLSID_SampleControl; }
    const IID& GetDispatchIID() const override { return DIID_SampleControl; }
    // The default is TRUE while the member starts as FALSE, so a test can see that the exchange
    // has run.
    void DoPropExchange(CPropExchange* px) override { PX_Bool(px, "Flag", m_flag, TRUE); }

    BOOL m_flag = FALSE;

private:
    // An interface entry that counts on the control's count.
    class Extra : public IUnknown {
    public:
        explicit Extra(SampleControl& owner) : m_owner(owner) {}
        // The question goes to the control, so each of its interfaces can be reached from this one
        // as well.
        HRESULT QueryInterface(REFIID riid, void** object) override { return m_owner.ExternalQueryInterface(riid, object); }
        ULONG AddRef() override { return m_owner.ExternalAddRef(); }
        ULONG Release() override { return m_owner.ExternalRelease(); }

    private:
        // A plain reference, not a counted one: a count held here would keep the control alive for
        // ever.
        SampleControl& m_owner;
    } m_extra{*this};
};

IMPLEMENT_DYNCREATE(SampleControl, COleControl)

COleObjectFactory g_sampleFactory(CLSID_SampleControl, RUNTIME_CLASS(SampleControl), FALSE, "Sample.Control.1");

TEST(OleControlTest, FactoryOfTheModuleMakesTheControl)
{
    EXPECT_EQ(COleObjectFactory::Find(CLSID_SampleControl), &g_sampleFactory);
    IDispatch* control = nullptr;
    // The IDispatch variable is only a place to receive a pointer. What arrives is an
    // IClassFactory, so it is cast before it is used, and the variable is reset for the control
    // that comes next.
    ASSERT_EQ(AfxDllGetClassObject(CLSID_SampleControl, IID_IClassFactory, reinterpret_cast<void**>(&control)), S_OK);
    auto* factory = reinterpret_cast<IClassFactory*>(control);
    control = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(&control)), S_OK);
    factory->Release();
    EXPECT_EQ(g_liveControls, 1);
    // The factory has been released already, so it is the living control that keeps the module
    // loaded.
    EXPECT_EQ(AfxDllCanUnloadNow(), S_FALSE);
    EXPECT_EQ(control->Release(), 0u);
    EXPECT_EQ(g_liveControls, 0);
    EXPECT_EQ(AfxDllCanUnloadNow(), S_OK);
    void* none = nullptr;
    // A well-formed identifier, but of an interface and not of a class, so no factory answers to
    // it.
    EXPECT_EQ(AfxDllGetClassObject(DIID_SampleControl, IID_IClassFactory, &none), CLASS_E_CLASSNOTAVAILABLE);
}

TEST(OleControlTest, InterfacesShareTheControlsCount)
{
    auto* control = new SampleControl;
    IUnknown* extra = nullptr;
    ASSERT_EQ(control->QueryInterface(IID_SampleExtra, reinterpret_cast<void**>(&extra)), S_OK);
    IDispatch* dispatch = nullptr;
    ASSERT_EQ(extra->QueryInterface(DIID_SampleControl, reinterpret_cast<void**>(&dispatch)), S_OK);
    EXPECT_EQ(dispatch, static_cast<IDispatch*>(control));
    // Three references: the one from new, the one through extra and the one through dispatch. All
    // are kept in the control, whichever pointer added them.
    EXPECT_EQ(control->GetExternalCount(), 3u);
    // Starts as a non-null address, so the null found afterwards must have been written by the
    // failed query.
    void* nothing = &control;
    EXPECT_EQ(control->QueryInterface(IID_IClassFactory, &nothing), E_NOINTERFACE);
    EXPECT_EQ(nothing, nullptr);
    EXPECT_EQ(control->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
    extra->Release();
    dispatch->Release();
    EXPECT_EQ(g_liveControls, 1);
    control->Release();
    EXPECT_EQ(g_liveControls, 0);
}

// A host may keep the description after the control has gone; it holds the module meanwhile.
TEST(OleControlTest, TypeInformationNamedAfterTheClassOutlivesTheControl)
{
    auto* control = new SampleControl;
    ITypeInfo* info = nullptr;
    ASSERT_EQ(control->GetTypeInfo(0, 0, &info), S_OK);
    // This is the only reference to the control, so the description has not taken one of its own.
    EXPECT_EQ(control->Release(), 0u);
    EXPECT_EQ(g_liveControls, 0);
    // No control is left at this point, so only the type information can be holding the module.
    EXPECT_EQ(AfxDllCanUnloadNow(), S_FALSE);

    BSTR name = nullptr;
    // The nulls stand for results that are not wanted. The name comes back as a BSTR that the
    // caller must free.
    ASSERT_EQ(info->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(StringFromBstr(name), "SampleControl");
    SysFreeString(name);
    TYPEATTR* attr = nullptr;
    ASSERT_EQ(info->GetTypeAttr(&attr), S_OK);
    EXPECT_EQ(attr->guid, DIID_SampleControl);
    // Flag counts as the one variable and Boom as the one function, so the property does not show
    // up as a pair of accessor functions.
    EXPECT_EQ(attr->cVars, 1);
    EXPECT_EQ(attr->cFuncs, 1);
    info->ReleaseTypeAttr(attr);
    FUNCDESC* boom = nullptr;
    // The index runs over the functions alone, from 0, while memid is the dispatch identifier:
    // function 0 has memid 2. Its declared VT_EMPTY result is described as VT_VOID.
    ASSERT_EQ(info->GetFuncDesc(0, &boom), S_OK);
    EXPECT_EQ(boom->memid, 2);
    EXPECT_EQ(boom->elemdescFunc.tdesc.vt, VT_VOID);
    // Descriptions go back to the type information that gave them out, so this must come before
    // its own Release.
    info->ReleaseFuncDesc(boom);
    info->Release();
    EXPECT_EQ(AfxDllCanUnloadNow(), S_OK);
}

TEST(OleControlTest, ResetAndPersistenceGoThroughThePropertyExchange)
{
    auto* control = new SampleControl;
    IPersistPropertyBag* persist = nullptr;
    ASSERT_EQ(control->QueryInterface(IID_IPersistPropertyBag, reinterpret_cast<void**>(&persist)), S_OK);
    CLSID clsid{};
    ASSERT_EQ(persist->GetClassID(&clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_SampleControl);
    // Loads the defaults through DoPropExchange, which turns m_flag from FALSE to TRUE. Starting
    // from defaults does not count as a modification.
    ASSERT_EQ(persist->InitNew(), S_OK);
    EXPECT_EQ(control->m_flag, TRUE);
    EXPECT_FALSE(control->IsModified());

    VARIANT off = MakeVariantBool(false);
    // A property put passes the new value as a named argument with the identifier
    // DISPID_PROPERTYPUT, hence one argument of which one is named.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS put{&off, &named, 1, 1};
    ASSERT_EQ(control->Invoke(1, IID_NULL, 0, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr, nullptr), S_OK);
    EXPECT_TRUE(control->IsModified());
    CPropertyBag bag;
    // The first TRUE asks to clear the modified flag after saving, which the next check confirms;
    // the second asks for all properties, including those at their default.
    ASSERT_EQ(persist->Save(&bag, TRUE, TRUE), S_OK);
    EXPECT_FALSE(control->IsModified());
    // Saved as "Flag" and found as "flag": the bag does not mind the case of names.
    ASSERT_NE(bag.Find("flag"), nullptr);
    EXPECT_EQ(bag.Find("flag")->boolVal, VARIANT_FALSE);
    persist->Release();
    control->Release();
}

TEST(OleControlTest, ExceptionOfAMethodBecomesDispException)
{
    auto* control = new SampleControl;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    EXCEPINFO info{};
    EXPECT_EQ(control->Invoke(2, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, &info, nullptr), DISP_E_EXCEPTION);
    // The call itself reports DISP_E_EXCEPTION, and the cause travels in scode: the std::bad_alloc
    // thrown by Boom arrives as E_OUTOFMEMORY.
    EXPECT_EQ(info.scode, E_OUTOFMEMORY);
    control->Release();
}

TEST(OleControlTest, TranslateColorKeepsRgbAndRefusesSystemColours)
{
    EXPECT_EQ(COleControl::TranslateColor(0x00CCFFCC), 0xCCFFCCu);
    // The high bit marks an index of a system colour instead of an RGB value. Such a colour is
    // answered with 0, which is also the value of black.
    EXPECT_EQ(COleControl::TranslateColor(0x80000005), 0u);
}

TEST(OleControlTest, InvalidateWithoutAWindowOnlyCounts)
{
    auto* control = new SampleControl;
    control->InvalidateControl();
    control->InvalidateControl(nullptr, FALSE);
    EXPECT_EQ(control->GetInvalidateCount(), 2);
    control->Release();
}

// A control that remembers what it was last asked to draw.
class DrawnControl : public SampleControl {
public:
    void OnDraw(CDC* dc, const RECT& bounds, const RECT&) override
    {
        // Keeps the handle and not the CDC, which is only lent for the length of the call.
        drawnOn = dc->GetSafeHdc();
        drawnIn = bounds;
    }
    HDC drawnOn = nullptr;
    RECT drawnIn{0, 0, 0, 0};
    std::vector<SIZE> resizes;

protected:
    // Called for changes of the size, not of the position; each entry is one notification, in
    // order.
    void OnWindowlessResize(int cx, int cy) override { resizes.push_back(SIZE{cx, cy}); }
};

LRESULT PlainWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

SIZE ControlSize(const COleControl& control)
{
    // Starts at -1, so a size that was never written cannot pass for an empty one.
    SIZE size{-1, -1};
    control.GetControlSize(&size.cx, &size.cy);
    return size;
}

TEST(OleControlTest, ActivationIsRecordedAndUserInterfaceActivationIsKept)
{
    auto* control = new SampleControl;
    EXPECT_FALSE(control->IsInPlaceActive());
    EXPECT_EQ(control->OnActivateInPlace(FALSE, nullptr), S_OK);
    EXPECT_TRUE(control->IsInPlaceActive());
    EXPECT_FALSE(control->IsUIActive());
    // The activation may carry the message that caused it, here a click at (1, 1); the other calls
    // pass null.
    MSG click{nullptr, WM_LBUTTONDOWN, 0, 0, 0, {1, 1}};
    EXPECT_EQ(control->OnActivateInPlace(TRUE, &click), S_OK);
    EXPECT_TRUE(control->IsUIActive());
    EXPECT_EQ(control->OnActivateInPlace(FALSE, nullptr), S_OK);
    EXPECT_TRUE(control->IsUIActive()) << "an activation without user interface does not take it away";
    control->Release();
}

TEST(OleControlTest, WindowlessControlDrawsOnTheDCItsContainerLends)
{
    auto* control = new DrawnControl;
    EXPECT_EQ(control->GetDC(), nullptr) << "no window and nothing lent";
    EXPECT_EQ(ControlSize(*control).cx, 0);

    const HDC lent = CreateOffscreenDC(40, 30);
    // The size comes from the edges: 35 - 5 = 30 wide and 26 - 6 = 20 high. The DC itself is 40 by
    // 30, so the two cannot be confused.
    const RECT site{5, 6, 35, 26};
    control->SetWindowlessSite(lent, site);
    EXPECT_EQ(ControlSize(*control).cx, 30);
    EXPECT_EQ(ControlSize(*control).cy, 20);
    CDC* dc = control->GetDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->GetSafeHdc(), lent);
    // Gives back only what GetDC handed out. The lent DC must survive, which the size query after
    // it shows.
    EXPECT_EQ(control->ReleaseDC(dc), 1);
    SIZE size{};
    EXPECT_TRUE(GetDrawableSize(lent, &size)) << "the container's DC stays the container's";

    // The bounds reach OnDraw in the coordinates of the container's DC, so left is 5 and bottom
    // 26, not 0 and 20.
    control->DrawContent(lent, site);
    EXPECT_EQ(control->drawnOn, lent);
    EXPECT_EQ(control->drawnIn.left, 5);
    EXPECT_EQ(control->drawnIn.bottom, 26);

    // The loan is ended before the DC is deleted, so the control is not left with a dead handle.
    control->SetWindowlessSite(nullptr, RECT{0, 0, 0, 0});
    EXPECT_EQ(control->GetDC(), nullptr);
    DeleteDC(lent);
    control->Release();
}

TEST(OleControlTest, WindowlessControlHearsOfEachNewSizeOfItsSite)
{
    auto* control = new DrawnControl;
    const HDC lent = CreateOffscreenDC(40, 30);
    // Of the four calls two count as new sizes: the first gives 30 by 20, the second only moves
    // that size, the third takes the DC away, and the last gives 40 by 30.
    control->SetWindowlessSite(lent, RECT{0, 0, 30, 20});
    control->SetWindowlessSite(lent, RECT{10, 10, 40, 30});  // moved, same size
    control->SetWindowlessSite(nullptr, RECT{10, 10, 40, 30});
    control->SetWindowlessSite(lent, RECT{0, 0, 40, 30});
    ASSERT_EQ(control->resizes.size(), 2u);
    EXPECT_EQ(control->resizes[0].cx, 30);
    EXPECT_EQ(control->resizes[0].cy, 20);
    EXPECT_EQ(control->resizes[1].cx, 40);
    EXPECT_EQ(control->resizes[1].cy, 30);
    DeleteDC(lent);
    control->Release();
}

TEST(OleControlTest, WindowedControlIsSizedAndDrawnByItsWindow)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = &PlainWindowProc;
    wc.lpszClassName = "OleControlTestWindow";
    // The class must be registered before CreateEx can find it by name.
    RegisterClass(&wc);
    auto* control = new DrawnControl;
    const HDC lent = CreateOffscreenDC(10, 10);
    // The control has a site before it gets its window, so the checks below show that the window
    // takes precedence.
    control->SetWindowlessSite(lent, RECT{0, 0, 10, 10});
    ASSERT_TRUE(control->CreateEx(0, "OleControlTestWindow", "control", 0, 0, 0, 64, 48, nullptr, 0));
    // Drops what the first site and the creation of the window recorded, so only the next call can
    // add an entry.
    control->resizes.clear();
    control->SetWindowlessSite(lent, RECT{0, 0, 5, 5});
    EXPECT_TRUE(control->resizes.empty()) << "a windowed control is sized by its window";
    EXPECT_EQ(ControlSize(*control).cx, 64);
    EXPECT_EQ(ControlSize(*control).cy, 48);
    CDC* dc = control->GetDC();
    ASSERT_NE(dc, nullptr);
    // The DC is now that of the control's own window, no longer the lent one.
    EXPECT_EQ(dc->GetSafeHdc(), GetDC(control->GetSafeHwnd()));
    control->ReleaseDC(dc);
    // The window is destroyed while the control still exists, and the lent DC outlives the control
    // that has it as its site.
    control->DestroyWindow();
    control->Release();
    DeleteDC(lent);
}

}  // namespace
