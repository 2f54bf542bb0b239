// An engine inside a COM object (a control): its interfaces count on the owner, a control that
// hosts it is not hooked, and a failure while handling a message stays in the window procedure.
#include <stdexcept>
#include <vector>

#include "EngineTestSupport.h"
#include "MessageSink.h"

namespace engine_test {
namespace {

// An owner that only counts.
class CountingOwner : public IUnknown {
public:
    // Refuses each interface and clears the caller's pointer, as COM asks of a failed query.
    HRESULT QueryInterface(REFIID, void** ppv) override
    {
        if (ppv != nullptr) *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override
    {
        ++count;
        if (count > peak) peak = count;
        return static_cast<ULONG>(count);
    }
    // Deletes nothing at 0: the owner is a local of the test and lives to the end of its scope.
    ULONG Release() override { return static_cast<ULONG>(--count); }
    int count = 0;
    // Highest count so far. A hold taken and dropped within one call leaves count at 0 but peak at
    // 1, so it can still be seen afterwards.
    int peak = 0;
};

// Draws nothing, and throws once fail is set, so a test can attach its window first and let a
// later paint fail.
class ThrowingModel : public BoxModel {
public:
    ThrowingModel() : BoxModel(0, 1, 0, 1, 0, 1) {}
    void Draw(CRenderDC*, CDrawParams*) override
    {
        if (fail) throw std::runtime_error("mesh failed");
    }
    bool fail = false;
};

// Keeps the reports for the test to read. The text is copied into a string, as the pointer need
// not outlive the call.
class RecordingSink : public win::IMessageSink {
public:
    void ReportException(HWND hwnd, UINT msg, const char* what) override
    {
        reports.push_back({hwnd, msg, what});
    }
    struct Report {
        HWND hwnd;
        UINT msg;
        std::string what;
    };
    std::vector<Report> reports;
};

using EngineOwner = EngineTest;

// The owner's count goes 1, 2, 3 and back to 0 while the engine's own ends at 0.
TEST_F(EngineOwner, InterfacesCountOnTheOwner)
{
    CountingOwner owner;
    m_engine.SetOwner(&owner, nullptr);
    ILook* look = nullptr;
    ASSERT_EQ(m_engine.QueryInterface(IID_ILook, reinterpret_cast<void**>(&look)), S_OK);
    EXPECT_EQ(owner.count, 1);
    ILookObject* object = nullptr;
    ASSERT_EQ(look->QueryInterface(IID_ILookObject, reinterpret_cast<void**>(&object)), S_OK);
    EXPECT_EQ(owner.count, 2);
    // GetDrawClients adds no reference itself: the count is 2 before it and becomes 3 through the
    // AddRef.
    IDrawClients* clients = m_engine.GetDrawClients();
    clients->AddRef();
    EXPECT_EQ(owner.count, 3);
    clients->Release();
    object->Release();
    look->Release();
    EXPECT_EQ(owner.count, 0);
    EXPECT_EQ(m_engine.GetRefCount(), 0);
}

// Inside an owner the engine is a part of it: its faces answer their three interfaces
// themselves, and everything else, IUnknown too, as the owner does.
TEST_F(EngineOwner, InsideAnOwnerEveryOtherInterfaceIsTheOwnersAnswer)
{
    struct Identity : CountingOwner {
        // Notes the question before refusing it, so the test can check which queries were passed
        // on and in what order.
        HRESULT QueryInterface(REFIID riid, void** ppv) override
        {
            asked.push_back(riid);
            return CountingOwner::QueryInterface(riid, ppv);
        }
        std::vector<IID> asked;
    } owner;
    m_engine.SetOwner(&owner, nullptr);
    const GUID other = GuidLiteral("{00000000-1111-2222-3333-444444444444}");
    for (IUnknown* face : {static_cast<IUnknown*>(m_engine.GetLook()), static_cast<IUnknown*>(m_engine.GetLookObject()),
                           static_cast<IUnknown*>(m_engine.GetDrawClients())}) {
        owner.asked.clear();
        // Starts as something other than null, so that a null afterwards proves the failed query
        // cleared it.
        void* out = reinterpret_cast<void*>(0x1);
        EXPECT_EQ(face->QueryInterface(IID_IUnknown, &out), E_NOINTERFACE);
        EXPECT_EQ(face->QueryInterface(other, &out), E_NOINTERFACE);
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(owner.asked, (std::vector<IID>{IID_IUnknown, other}));
        // Answered by the face itself with the engine's one ILook pointer. The reference counts on
        // the owner and has to be released, or the final count would not be 0.
        ASSERT_EQ(face->QueryInterface(IID_ILook, &out), S_OK);
        EXPECT_EQ(out, m_engine.GetLook());
        m_engine.GetLook()->Release();
    }
    EXPECT_EQ(owner.count, 0);
}

TEST_F(EngineOwner, WithoutOwnerTheCountsStayTheEngines)
{
    // The query brings the count to 1. AddRef takes it to 2 and returns 1, Release takes it back
    // to 1 and returns 2, and the last Release ends at 0.
    ILook* look = nullptr;
    ASSERT_EQ(m_engine.QueryInterface(IID_ILook, reinterpret_cast<void**>(&look)), S_OK);
    EXPECT_EQ(look->AddRef(), 1u);  // the count before the change
    EXPECT_EQ(look->Release(), 2u);
    look->Release();
    EXPECT_EQ(m_engine.GetRefCount(), 0);
}

TEST_F(EngineOwner, AWindowedControlIsNotHookedAndAWindowlessOneHasNoWindow)
{
    BoxModel model(0, 1, 0, 1, 0, 1);
    CountingOwner owner;
    CWnd control;
    m_hwnd = MakeWindow(10, 10);  // registers the class
    ASSERT_TRUE(control.CreateEx(0, kWindowClass, "control", 0, 0, 0, 64, 48, nullptr, 0));
    m_engine.SetOwner(&owner, &control);
    ASSERT_NE(m_engine.InitGL(nullptr, 3, &control, &model), nullptr);
    EXPECT_EQ(m_engine.GetHostKind(), CGLViewEngine::kHostWindowedControl);
    EXPECT_FALSE(m_engine.IsHooked());
    EXPECT_EQ(m_engine.GetWidth(), 64);
    EXPECT_EQ(m_engine.GetHeight(), 48);
    // A message handled for a control holds the owner while it runs, and lets it go after.
    m_engine.WindowProc(WM_SIZE, 0, MAKELPARAM(32, 24));
    // peak starts at 0 and is not reset after InitGL, so 1 means that no two holds overlapped up
    // to here.
    EXPECT_EQ(owner.peak, 1);
    EXPECT_EQ(owner.count, 0);
    m_engine.ReleaseGL();
    control.DestroyWindow();

    // Never created, so it has no window handle; with an owner set, the engine takes it for a
    // windowless control.
    CWnd windowless;
    m_engine.SetOwner(&owner, &windowless);
    m_engine.InitGL(nullptr, 3, &windowless, &model);
    EXPECT_EQ(m_engine.GetHostKind(), CGLViewEngine::kHostWindowlessControl);
    EXPECT_FALSE(m_engine.IsHooked());
    m_engine.ReleaseGL();
    // The engine belongs to the fixture and outlives the owner and both controls, so its pointers
    // to these locals are taken back.
    m_engine.SetOwner(nullptr, nullptr);
}

TEST_F(EngineOwner, AFailedPaintIsReportedAndEndsInTheWindowProcedure)
{
    ThrowingModel model;
    Attach(model, 32, 32);
    RecordingSink sink;
    win::IMessageSink* previous = win::SetMessageSink(&sink);
    // Set after Attach, so that set-up runs with a model that does not throw.
    model.fail = true;
    // Leaves an area waiting to be painted. If the failed paint did not clear it, Windows would
    // keep asking for another one, which is what the last check rules out.
    InvalidateRect(m_hwnd, nullptr, FALSE);
    EXPECT_EQ(SendMessage(m_hwnd, WM_PAINT, 0, 0), 0);
    // Put back before the checks, because a failed ASSERT leaves the test at once and the sink is
    // a local.
    win::SetMessageSink(previous);
    ASSERT_EQ(sink.reports.size(), 1u);
    EXPECT_EQ(sink.reports[0].hwnd, m_hwnd);
    EXPECT_EQ(sink.reports[0].msg, static_cast<UINT>(WM_PAINT));
    EXPECT_EQ(sink.reports[0].what, "mesh failed");
    RECT invalid{};
    EXPECT_FALSE(GetUpdateRect(m_hwnd, &invalid, FALSE)) << "the paint ended";
}

}  // namespace
}  // namespace engine_test
