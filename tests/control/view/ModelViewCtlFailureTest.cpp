// Failures inside the control: each way in from the host refuses what throws there and tells
// the message sink, and the control is still usable afterwards.
// The same source is built once per build.
#include "ModelViewCtlFixture.h"

namespace control_view {
namespace {

TEST_F(ModelViewCtlTest, FailureDuringActivationIsRefusedAndReported)
{
    TestControl& ctl = Make();
    ctl.failDefaultSection = true;
    LentDC lent(40, 40);
    ctl.SetWindowlessSite(lent.Handle(), lent.Site());
    EXPECT_EQ(ctl.OnActivateInPlace(TRUE, nullptr), kRefused);
    ASSERT_EQ(m_sink.reports.size(), 1u);
    EXPECT_EQ(m_sink.reports[0], "default section failed");
    EXPECT_FALSE(ctl.IsViewCreated());
    // Once the model can be built, the next activation sets the view up.
    ctl.failDefaultSection = false;
    EXPECT_EQ(ctl.OnActivateInPlace(TRUE, nullptr), S_OK);
    EXPECT_TRUE(ctl.IsViewCreated());
}

TEST_F(ModelViewCtlTest, UpdateSurfaceThatFailsAnswersFalseAndStillRedrawsTheControl)
{
    TestControl& ctl = Make();
    ShowInOwnWindow(50, 40);
    ctl.DefaultSection().surfaceFails = true;
    const int invalidatedBefore = ctl.GetInvalidateCount();
    EXPECT_EQ(DispatchCall(&ctl, DISPID_UPDATESURFACE).boolVal, VARIANT_FALSE);
    EXPECT_EQ(ctl.GetInvalidateCount(), invalidatedBefore + 1);
    RECT pending{};
    EXPECT_FALSE(GetUpdateRect(ctl.GetSafeHwnd(), &pending, FALSE)) << "painted at once";
    ctl.DefaultSection().surfaceFails = false;
    EXPECT_EQ(DispatchCall(&ctl, DISPID_UPDATESURFACE).boolVal, VARIANT_TRUE);
}

TEST_F(ModelViewCtlTest, FailureDuringAttachIsRefusedAndReported)
{
    TestControl& ctl = Make();
    ctl.failDefaultSection = true;
    EXPECT_EQ(AttachToHost(), kRefused);
    ASSERT_EQ(m_sink.reports.size(), 1u);
    EXPECT_EQ(m_sink.reports[0], "default section failed");
    EXPECT_FALSE(ctl.IsViewCreated());
    EXPECT_EQ(ctl.Engine().GetGLRC(), nullptr) << "the engine left the window again";
    ctl.failDefaultSection = false;
    EXPECT_EQ(AttachToHost(), S_OK) << "the next attachment builds the model";
    EXPECT_EQ(ctl.Model().GetSectionCount(), 1);
}

TEST_F(ModelViewCtlTest, FailureDuringPaintIsReportedAndThePaintEnds)
{
    TestControl& ctl = Make();
    ctl.failDefaultSection = true;
    ShowInOwnWindow(40, 40);
    EXPECT_FALSE(ctl.IsViewCreated());
    ASSERT_FALSE(m_sink.reports.empty());
    EXPECT_EQ(m_sink.reports[0], "default section failed");
    RECT invalid{};
    EXPECT_FALSE(GetUpdateRect(ctl.GetSafeHwnd(), &invalid, FALSE));
}

// A dispatched member that throws answers as the interface entries do: the scode is theirs, the
// description is the text the message sink was told, once; running out of memory is told to no
// one.
TEST_F(ModelViewCtlTest, FailureDuringInvokeIsAnExceptionOfTheDispatchInterface)
{
    struct Case {
        const char* member;
        DISPID id;
        WORD flags;
        VARIANT value;  // what a put passes
        bool TestControl::*fails;
        HRESULT scode;
        std::vector<std::string> reported;
    };
    Case cases[] = {
        {"UpdateSurface", DISPID_UPDATESURFACE, DISPATCH_METHOD, VARIANT{}, &TestControl::failUpdateSurface, kRefused,
         {"surface failed"}},
        {"ModelPath", DISPID_MODELPATH, DISPATCH_PROPERTYPUT, MakeVariantString("newer.glm"), &TestControl::failModelPath,
         kRefused, {"Invalid file format: an unsupported object version."}},
        {"Save", DISPID_SAVE, DISPATCH_METHOD, VARIANT{}, &TestControl::failSave, kRefused,
         {"Disk full while accessing cube.glm."}},
        {"ShowGlobalAxes", DISPID_SHOWGLOBALAXES, DISPATCH_PROPERTYPUT, MakeVariantBool(true),
         &TestControl::failGlobalAxes, E_OUTOFMEMORY, {}},
    };
    TestControl& ctl = Make();
    IDispatch* dispatch = &ctl;
    for (Case& c : cases) {
        SCOPED_TRACE(c.member);
        m_sink.reports.clear();
        ctl.*c.fails = true;
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS params = c.flags == DISPATCH_PROPERTYPUT ? DISPPARAMS{&c.value, &named, 1, 1}
                                                            : DISPPARAMS{nullptr, nullptr, 0, 0};
        VARIANT result;
        VariantInit(&result);
        EXCEPINFO info{};
        EXPECT_EQ(dispatch->Invoke(c.id, IID_NULL, 0, c.flags, &params, &result, &info, nullptr), DISP_E_EXCEPTION);
        ctl.*c.fails = false;
        VariantClear(&c.value);
        const std::string description = StringFromBstr(info.bstrDescription);
        SysFreeString(info.bstrDescription);

        EXPECT_EQ(info.scode, c.scode);
        EXPECT_EQ(m_sink.reports, c.reported);
        EXPECT_EQ(description, c.reported.empty() ? std::string() : c.reported.front());
    }
}

}  // namespace
}  // namespace control_view
