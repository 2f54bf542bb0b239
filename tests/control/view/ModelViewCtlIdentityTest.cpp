// The interfaces the control hands its host: every one a face of the control with its one
// identity, each counting on the control, so that what a host holds keeps the control alive.
// The same source is built once per build.
#include "ModelViewCtlFixture.h"

namespace control_view {
namespace {

// The view is a face of the control, as the model and the host window are: the control answers
// IView with the face GetView hands out, and the view leads back to the control's model.
TEST_F(ModelViewCtlTest, TheViewIsAFaceOfTheControl)
{
    TestControl& ctl = Make();
    IUnknown* control = static_cast<IDispatch*>(&ctl);
    IView* view = ViewOf();
    ASSERT_NE(view, nullptr);
    IView* fromControl = Query<IView>(control, IID_IView);
    EXPECT_EQ(fromControl, view);
    IModel* model = ModelOf();
    IModel* fromView = nullptr;
    ASSERT_EQ(view->GetModel(&fromView), S_OK);
    EXPECT_EQ(fromView, model);
    EXPECT_EQ(view->QueryInterface(IID_IView, nullptr), kNullArgument);
    EXPECT_EQ(model->QueryInterface(IID_IModel, nullptr), kNullArgument);
    const ULONG held = ctl.GetExternalCount();
    fromView->Release();
    model->Release();
    if (fromControl != nullptr) fromControl->Release();
    view->Release();
    EXPECT_EQ(ctl.GetExternalCount(), held - 4);
}

TEST_F(ModelViewCtlTest, HeldViewAndLookKeepTheControlAlive)
{
    TestControl& ctl = Make();
    const ULONG start = ctl.GetExternalCount();
    IView* view = ViewOf();
    EXPECT_EQ(ctl.GetExternalCount(), start + 1);
    ILook* look = Query<ILook>(view, IID_ILook);
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(ctl.GetExternalCount(), start + 2);
    ctl.Release();
    m_ctl = nullptr;
    EXPECT_FALSE(m_deleted);
    view->Release();
    EXPECT_FALSE(m_deleted);
    EXPECT_EQ(look->Zoom(1.5), S_OK);
    look->Release();
    EXPECT_TRUE(m_deleted);
}

// The model reached through the view or the host window must hold the control, as every
// interface the control hands out does.
TEST_F(ModelViewCtlTest, ModelReachedThroughTheViewOrTheHostWindowKeepsTheControlAlive)
{
    TestControl& ctl = Make();
    IView* view = ViewOf();
    IHostWindow* host = HostWindow();
    const ULONG held = ctl.GetExternalCount();
    IModel* fromView = Query<IModel>(view, IID_IModel);
    IModel* fromHost = Query<IModel>(host, IID_IModel);
    ASSERT_NE(fromView, nullptr);
    ASSERT_NE(fromHost, nullptr);
    EXPECT_EQ(ctl.GetExternalCount(), held + 2);
    EXPECT_EQ(ctl.Model().GetRefCount(), 1) << "the control's count, not the model's";
    view->Release();
    host->Release();
    fromHost->Release();
    ctl.Release();
    m_ctl = nullptr;
    ASSERT_FALSE(m_deleted) << "the model is still held";
    int count = -1;
    EXPECT_EQ(fromView->GetSectionCount(&count), S_OK);
    EXPECT_EQ(count, 1) << "the default section the first view would show";
    fromView->Release();
    EXPECT_TRUE(m_deleted);
}

// Whichever interface a host holds (the view and the look among them), it reaches every other
// and the control's one IUnknown.
TEST_F(ModelViewCtlTest, EveryInterfaceAnswersTheControlsIdentity)
{
    TestControl& ctl = Make();
    const ULONG held = ctl.GetExternalCount();
    IView* view = ViewOf();
    com_identity::ExpectOneIdentity(view,
                                    {{"IUnknown", &IID_IUnknown},
                                     {"IDispatch", &IID_IDispatch},
                                     {"the dispatch interface", &ctl.GetDispatchIID()},
                                     {"IPersist", &IID_IPersist},
                                     {"IPersistPropertyBag", &IID_IPersistPropertyBag},
                                     {"IModel", &IID_IModel},
                                     {"IView", &IID_IView},
                                     {"IHostWindow", &IID_IHostWindow},
                                     {"ILook", &IID_ILook},
                                     {"ILookObject", &IID_ILookObject},
                                     {"IDrawClients", &IID_IDrawClients}},
                                    {{"ISection", &IID_ISection}, {"I3DObject", &IID_I3DObject}});
    view->Release();
    EXPECT_EQ(ctl.GetExternalCount(), held) << "every reference taken came back";
}

}  // namespace
}  // namespace control_view
