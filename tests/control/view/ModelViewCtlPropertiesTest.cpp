// The control's properties and methods, and what they do to the model, its file and the view.
// The same source is built once per build.
#include "ModelViewCtlFixture.h"

namespace control_view {
namespace {

// Make runs OnResetState and then puts its own model path in place of the default one, so the
// checks here cover the other four properties. What matters beyond the members is that the reset
// also reached the engine's background and the model's render mode.
TEST_F(ModelViewCtlTest, ResetGivesTheFiveDefaultsAndTheEngineTheBackground)
{
    TestControl& ctl = Make();
    // A COLORREF holds red in its low byte. This colour has the same value, 0xCC, in its red and
    // blue bytes, so it would read the same with the two swapped; tests that care about byte order
    // need another colour.
    EXPECT_EQ(ctl.m_lZNBackColor, 0xCCFFCC);
    EXPECT_EQ(ctl.m_bRenderSolid, TRUE);
    EXPECT_EQ(ctl.m_bShowGlobalAxes, FALSE);
    EXPECT_EQ(ctl.m_bShowLocalAxes, FALSE);
    EXPECT_EQ(ctl.Engine().GetBackgroundColor().GetColorRef(), 0xCCFFCCu);
    EXPECT_EQ(ctl.Model().GetRenderMode(), 1);
}

// A host that goes from CoCreateInstance straight to the properties, without InitNew, reads
// what InitNew would have given and what the view shows: a colour read and written back
// unchanged leaves the view as it was.
TEST_F(ModelViewCtlTest, WithoutInitNewThePropertiesReadTheDefaultsInitNewGives)
{
    // Built by hand because Make would call OnResetState, and this control has to show what the
    // constructor alone leaves. It is kept in m_ctl so that TearDown releases it.
    m_ctl = new TestControl(&m_deleted);
    // The fixture does not know this second control, so the test has to release it itself once the
    // comparison is done.
    auto* initialised = new TestControl;
    IPersistPropertyBag* persist = Query<IPersistPropertyBag>(static_cast<IDispatch*>(initialised), IID_IPersistPropertyBag);
    ASSERT_NE(persist, nullptr);
    ASSERT_EQ(persist->InitNew(), S_OK);
    persist->Release();
    const DISPID properties[] = {DISPID_MODELPATH, DISPID_SHOWGLOBALAXES, DISPID_SHOWLOCALAXES, DISPID_ZNBACKCOLOR,
                                 DISPID_RENDERSOLID};
    for (DISPID id : properties) {
        VARIANT constructed = DispatchGet(m_ctl, id);
        VARIANT reset = DispatchGet(initialised, id);
        EXPECT_EQ(constructed.vt, reset.vt) << id;
        // A string is compared by its text, since the two BSTRs are separate allocations. The rest
        // are compared on the low 16 bits: a VT_BOOL fills just those, and the upper half of lVal
        // means nothing for it. For the colour this compares 0xFFCC alone, which is why the whole
        // value is checked after the loop.
        if (constructed.vt == VT_BSTR)
            EXPECT_EQ(StringFromBstr(constructed.bstrVal), StringFromBstr(reset.bstrVal)) << id;
        else
            EXPECT_EQ(constructed.lVal & 0xFFFF, reset.lVal & 0xFFFF) << id;
        VariantClear(&constructed);
        VariantClear(&reset);
    }
    ReleaseAll(initialised);

    VARIANT colour = DispatchGet(m_ctl, DISPID_ZNBACKCOLOR);
    EXPECT_EQ(colour.lVal, 0xCCFFCC);
    IView* view = ViewOf();
    LONG shown = 0;
    ASSERT_EQ(view->GetBackColor(&shown), S_OK);
    view->Release();
    EXPECT_EQ(shown, colour.lVal) << "the property is the colour the view shows";
    // Cleared right before the put, so that the flag read afterwards can come from the put alone.
    m_ctl->SetModifiedFlag(FALSE);
    ASSERT_EQ(DispatchPut(m_ctl, DISPID_ZNBACKCOLOR, colour), S_OK);
    EXPECT_EQ(m_ctl->Engine().GetBackgroundColor().GetColorRef(), 0xCCFFCCu);
    EXPECT_FALSE(m_ctl->IsModified()) << "nothing changed";
}

// Make leaves the modified flag clear, so the first check tells whether setting the current colour
// raised it. The second colour shows that a real change does raise it and is written through to
// the ZNBackColor property as well.
TEST_F(ModelViewCtlTest, TheSameBackColourDoesNotMarkTheControlModified)
{
    TestControl& ctl = Make();
    IView* view = ViewOf();
    ASSERT_EQ(view->SetBackColor(0xCCFFCC), S_OK);
    EXPECT_FALSE(ctl.IsModified());
    ASSERT_EQ(view->SetBackColor(0x123456), S_OK);
    EXPECT_TRUE(ctl.IsModified());
    LONG colour = 0;
    ASSERT_EQ(view->GetBackColor(&colour), S_OK);
    EXPECT_EQ(colour, 0x123456);
    EXPECT_EQ(ctl.m_lZNBackColor, 0x123456);
    EXPECT_EQ(view->GetBackColor(nullptr), kNullArgument);
    view->Release();
}

TEST_F(ModelViewCtlTest, StockBackColourIsTranslatedAndOnlyAChangeMarksTheControl)
{
    struct Case {
        OLE_COLOR stock;
        COLORREF shown;
        bool changes;
    };
    // From the default background: a new colour, the same again, a system colour (black), and
    // a colour whose high byte is not a system colour's (its low three bytes count).
    const Case cases[] = {{0x00123456, 0x123456, true},
                          {0x00123456, 0x123456, false},
                          {0x80000005, 0x000000, true},
                          {0x01CCFFCC, 0xCCFFCC, true}};
    TestControl& ctl = Make();
    // The rows build on each other: each starts from the colour the row before left. Row two is no
    // change because row one already set 0x123456, and the last row is a change because row three
    // left black, even though it leads back to the default colour. Reordering the rows changes the
    // expected results.
    for (const Case& c : cases) {
        ctl.SetModifiedFlag(FALSE);
        const int invalidatedBefore = ctl.GetInvalidateCount();
        ctl.OnBackColorChanged(c.stock);
        EXPECT_EQ(ctl.Engine().GetBackgroundColor().GetColorRef(), c.shown) << std::hex << c.stock;
        EXPECT_EQ(ctl.IsModified() != FALSE, c.changes) << std::hex << c.stock;
        // Counted as a difference, since the control may have been invalidated before the row
        // began. A change costs one redraw and an unchanged colour none.
        EXPECT_EQ(ctl.GetInvalidateCount() - invalidatedBefore, c.changes ? 1 : 0) << std::hex << c.stock;
    }
    EXPECT_EQ(ctl.m_lZNBackColor, 0xCCFFCC) << "the stock colour is not the ZNBackColor property";
}

TEST_F(ModelViewCtlTest, RenderTypeSelectsSurfaceOrWireFrameAndZeroKeepsIt)
{
    struct Case {
        int type;
        HRESULT result;
        BOOL solid;
        int mode;
        int reported;
    };
    // From wire frame: 1 to surface, 0 keeps it, 2 back to wire frame, 3 refused.
    const Case cases[] = {{1, S_OK, TRUE, 1, 1}, {0, S_OK, TRUE, 1, 1}, {2, S_OK, FALSE, 4, 2},
                          {0, S_OK, FALSE, 4, 2}, {3, kBadIndex, FALSE, 4, 2}, {-1, kBadIndex, FALSE, 4, 2}};
    TestControl& ctl = Make();
    // Assigning the member tells no one; OnRenderSolidChanged carries it to the model. Starting in
    // wire frame makes the first row, type 1, a real switch to surface.
    ctl.m_bRenderSolid = FALSE;
    ctl.OnRenderSolidChanged();
    IView* view = ViewOf();
    // State carries over from row to row, so each type 0 row proves that it keeps the mode set
    // just before it, once surface and once wire frame. The refused types 3 and -1 come last and
    // must leave the property, the mode and the reported type as they were.
    for (const Case& c : cases) {
        const int invalidatedBefore = ctl.GetInvalidateCount();
        EXPECT_EQ(view->SetRenderType(c.type), c.result) << c.type;
        EXPECT_EQ(ctl.m_bRenderSolid, c.solid) << c.type;
        EXPECT_EQ(ctl.Model().GetRenderMode(), c.mode) << c.type;
        int reported = 0;
        ASSERT_EQ(view->GetRenderType(&reported), S_OK);
        EXPECT_EQ(reported, c.reported) << c.type;
        // An accepted call redraws even when it changes nothing: the type 0 rows count one
        // invalidation too, while a refused call counts none.
        EXPECT_EQ(ctl.GetInvalidateCount() - invalidatedBefore, c.result == S_OK ? 1 : 0) << c.type;
    }
    EXPECT_EQ(view->GetRenderType(nullptr), kNullArgument);
    view->Release();
}

TEST_F(ModelViewCtlTest, GlobalAxesFlagIsWrittenAsOneOrZero)
{
    TestControl& ctl = Make();
    IView* view = ViewOf();
    // The flag goes in as -1, which is VARIANT_TRUE, and comes back as 1. A caller that compares
    // the answer with VARIANT_TRUE would therefore miss it; it has to test for nonzero.
    ASSERT_EQ(view->ShowGlobalAxes(-1), S_OK);
    VARIANT_BOOL shown = 0;
    ASSERT_EQ(view->GetGlobalAxesFlag(&shown), S_OK);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(ctl.Model().IsGlobalAxesShown());
    ASSERT_EQ(view->ShowGlobalAxes(0), S_OK);
    ASSERT_EQ(view->GetGlobalAxesFlag(&shown), S_OK);
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(ctl.Model().IsGlobalAxesShown());
    EXPECT_EQ(view->GetGlobalAxesFlag(nullptr), kNullArgument);
    view->Release();
}

TEST_F(ModelViewCtlTest, LoadedPropertiesReachTheEngineAndTheModel)
{
    TestControl& ctl = Make();
    CPropertyBag bag;
    {
        CPropExchange save(&bag, false);
        // The members are set without their change notifications, so what is saved has to come
        // from the properties themselves. Both values differ from the defaults, so a load that did
        // nothing would show up in the other control.
        ctl.m_lZNBackColor = 0x00FF0000;
        ctl.m_bRenderSolid = FALSE;
        ctl.DoPropExchange(&save);
    }
    TestControl* other = new TestControl;
    CPropExchange load(&bag, true);
    // Loading has to do more than fill the members: the engine and the model of the new control
    // are read below, and no change notification is called here in between.
    other->DoPropExchange(&load);
    EXPECT_EQ(other->Engine().GetBackgroundColor().GetColorRef(), 0x00FF0000u);
    EXPECT_EQ(other->Model().GetRenderMode(), 4);
    other->Release();
}

TEST_F(ModelViewCtlTest, DefaultModelPathLoadsTheSampleCubeOfTheInstallFolder)
{
    // The install folder has to be registered before the control is made, because the path is
    // expected to be there as soon as the constructor returns.
    const fs::path cube = InstallSampleCube();
    // Make would overwrite the default path with an empty one, so the control is built directly.
    m_ctl = new TestControl(&m_deleted);
    EXPECT_EQ(std::string(m_ctl->m_strModelPath), cube.string());
    // The bytes are taken before the attachment and compared after it: showing the default model
    // must not write to the installed file.
    const std::string before = ReadAll(cube);
    ASSERT_EQ(AttachToHost(), S_OK);
    EXPECT_GT(m_ctl->Model().GetSectionCount(), 0);
    EXPECT_TRUE(m_ui.messages.empty());
    EXPECT_EQ(ReadAll(cube), before);
}

TEST_F(ModelViewCtlTest, ModelPathChangeLoadsTheFileWithTheAxesFlags)
{
    TestControl& ctl = Make();
    // Set without a notification, so the model can learn of it only when the path change below
    // loads the file. Assigning the path does not read anything either; OnModelPathChanged does.
    ctl.m_bShowGlobalAxes = TRUE;
    ctl.m_strModelPath = WriteSampleModel().c_str();
    ctl.OnModelPathChanged();
    EXPECT_GT(ctl.Model().GetSectionCount(), 0);
    EXPECT_TRUE(ctl.Model().IsGlobalAxesShown());
    EXPECT_TRUE(ctl.IsModified());
}

TEST_F(ModelViewCtlTest, AClearedModelPathShowsTheDefaultSectionWithoutAMessage)
{
    TestControl& ctl = Make();
    ctl.m_strModelPath = WriteSampleModel().c_str();
    ctl.OnModelPathChanged();
    const int loaded = ctl.Model().GetSectionCount();
    ASSERT_GT(loaded, 0);
    std::vector<std::string> messages;
    // Messages can reach the user by two ways, the kernel's sink and the UI services, and both are
    // checked for silence. The lambda refers to the local vector, so the previous sink must be
    // back before the test returns.
    const KernelMessageSink previous = SetKernelMessageSink([&](LPCSTR text) { messages.emplace_back(text); });
    ctl.m_strModelPath = "";
    ctl.OnModelPathChanged();
    SetKernelMessageSink(previous);
    EXPECT_EQ(messages, std::vector<std::string>{});
    EXPECT_TRUE(m_ui.messages.empty());
    EXPECT_EQ(ctl.Model().GetSectionCount(), 1) << "the default section";
    EXPECT_TRUE(ctl.IsModified());
}

// However the host reached IModel, a save goes through the control's SaveAs: the model path
// follows the file written and the control is marked modified.
TEST_F(ModelViewCtlTest, ModelSaveAnswersWhatTheSaveDid)
{
    // Each route hands back a model reference that the loop releases. Where the model is queried
    // from a view or a host window, that interface can be released first, because the query took a
    // reference of its own.
    struct Route {
        const char* name;
        std::function<IModel*()> reach;
    };
    const Route routes[] = {
        {"GetModel", [this] { return ModelOf(); }},
        {"the view", [this] {
             IView* view = ViewOf();
             IModel* model = Query<IModel>(view, IID_IModel);
             view->Release();
             return model;
         }},
        {"the host window", [this] {
             IHostWindow* host = HostWindow();
             IModel* model = Query<IModel>(host, IID_IModel);
             host->Release();
             return model;
         }},
    };
    TestControl& ctl = Make(WriteSampleModel().string());
    ASSERT_EQ(AttachToHost(), S_OK);
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        IModel* model = route.reach();
        ASSERT_NE(model, nullptr);
        // Read anew for each route, since the save at the end of the route before moved the path.
        const std::string previous(ctl.m_strModelPath);
        ctl.SetModifiedFlag(FALSE);

        EXPECT_EQ(model->Save(nullptr), kNullArgument);
        EXPECT_EQ(std::string(ctl.m_strModelPath), previous);

        // The folder named missing does not exist, so the file cannot be created. The path must
        // then stay on the last file that was written or read.
        std::string unwritable = (m_folder / "missing" / "out.glm").string();
        EXPECT_EQ(model->Save(unwritable.data()), kRefused);
        EXPECT_EQ(std::string(ctl.m_strModelPath), previous) << "a failed save keeps the model's file";
        EXPECT_FALSE(fs::exists(unwritable));

        // The file is named after the route, for example "the view.glm", so a path or file left by
        // an earlier route cannot satisfy the checks of this one.
        std::string written = (m_folder / (std::string(route.name) + ".glm")).string();
        EXPECT_EQ(model->Save(written.data()), S_OK);
        EXPECT_EQ(std::string(ctl.m_strModelPath), written);
        EXPECT_TRUE(ctl.IsModified());
        EXPECT_TRUE(fs::exists(written));
        model->Release();
    }
}

TEST_F(ModelViewCtlTest, DispatchSaveAsAndSaveReportFailureAndKeepThePath)
{
    TestControl& ctl = Make(WriteSampleModel().string());
    // Sets the view up without any window, which is enough for the model to be there to save.
    ctl.CreateView(nullptr);
    const std::string previous(ctl.m_strModelPath);
    EXPECT_FALSE(ctl.SaveAs((m_folder / "missing" / "x.glm").c_str()));
    EXPECT_EQ(std::string(ctl.m_strModelPath), previous);
    // This follows the failed SaveAs on purpose: the path was kept, so a plain Save still has its
    // file to write.
    EXPECT_TRUE(ctl.Save());
    ctl.SetModifiedFlag(FALSE);
    EXPECT_TRUE(ctl.SaveAs((m_folder / "copy.glm").c_str()));
    EXPECT_TRUE(ctl.IsModified());
    EXPECT_TRUE(fs::exists(m_folder / "copy.glm"));
}

// With an empty model path the attachment builds the one default section, so 0 is the only valid
// index; -1 and the count itself are the nearest values on either side.
TEST_F(ModelViewCtlTest, ModelScriptedThroughItsSections)
{
    Make();
    ASSERT_EQ(AttachToHost(), S_OK);
    IModel* model = ModelOf();
    int count = -1;
    ASSERT_EQ(model->GetSectionCount(&count), S_OK);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(model->GetSectionCount(nullptr), kNullArgument);
    ISection* section = nullptr;
    EXPECT_EQ(model->GetSection(-1, &section), kBadIndex);
    EXPECT_EQ(model->GetSection(count, &section), kBadIndex);
    ASSERT_EQ(model->GetSection(0, &section), S_OK);
    ASSERT_NE(section, nullptr);
    // GetSection hands out a reference the caller has to give back.
    section->Release();
    EXPECT_EQ(model->UpdateSurface(), S_OK);
    EXPECT_TRUE(m_ctl->UpdateSurface());
    model->Release();
}

TEST_F(ModelViewCtlTest, LookScriptedThroughTheViewZoomsTheVolume)
{
    Make();
    ASSERT_EQ(AttachToHost(), S_OK);
    IView* view = ViewOf();
    ILook* look = Query<ILook>(view, IID_ILook);
    ASSERT_NE(look, nullptr);
    double min0 = 0, max0 = 0, min1 = 0, max1 = 0;
    ASSERT_EQ(look->GetViewingVolume(0, &min0, &max0), S_OK);
    ASSERT_EQ(look->Zoom(2.0), S_OK);
    ASSERT_EQ(look->GetViewingVolume(0, &min1, &max1), S_OK);
    // Zooming by 2 halves the extent, so a range 8 wide would become 4 wide. Only the width is
    // compared, not where the range lies.
    EXPECT_NEAR(max1 - min1, (max0 - min0) / 2.0, 1e-9);
    look->Release();
    view->Release();
}

TEST_F(ModelViewCtlTest, TheViewIsCreatedWithTheAxesFlagsOfTheProperties)
{
    for (const BOOL global : {FALSE, TRUE}) {
        for (const BOOL local : {FALSE, TRUE}) {
            SCOPED_TRACE(std::to_string(global) + std::to_string(local));
            TestControl& ctl = Make();
            // The flags are set before any view exists and without a notification, so it is the
            // creation of the view that has to carry them to the model and its section.
            ctl.m_bShowGlobalAxes = global;
            ctl.m_bShowLocalAxes = local;
            ShowInOwnWindow(40, 40);
            ASSERT_TRUE(ctl.IsViewCreated());
            EXPECT_EQ(ctl.Model().IsGlobalAxesShown(), global != FALSE);
            // DefaultSection casts section 0 to SurfaceSection unchecked. That holds here because
            // the path is empty and the section came from CreateDefaultSection; it would not for a
            // model read from a file.
            EXPECT_EQ(ctl.DefaultSection().IsShowLocalAxes(), local != FALSE);
            ctl.DestroyWindow();
            ctl.Release();
            // The control is released by hand on each round, so the pointer is cleared to keep
            // TearDown from releasing it again.
            m_ctl = nullptr;
        }
    }
}

TEST_F(ModelViewCtlTest, ShowLocalAxesReachesEverySectionAndMarksTheControl)
{
    TestControl& ctl = Make(WriteSampleModel().string());
    ctl.CreateView(nullptr);
    ASSERT_GT(ctl.Model().GetSectionCount(), 0);
    // Showing comes first, so that the second round has flags to take away.
    for (const BOOL show : {TRUE, FALSE}) {
        ctl.SetModifiedFlag(FALSE);
        const int invalidatedBefore = ctl.GetInvalidateCount();
        ASSERT_EQ(DispatchPut(&ctl, DISPID_SHOWLOCALAXES, MakeVariantBool(show != FALSE)), S_OK);
        for (int i = 0; i < ctl.Model().GetSectionCount(); ++i)
            EXPECT_EQ(ctl.Model().GetSection(i)->IsShowLocalAxes(), show != FALSE) << i;
        EXPECT_EQ(ctl.Model().GetLocalAxes(), show != FALSE);
        EXPECT_TRUE(ctl.IsModified());
        // One redraw for the whole put, however many sections the flag was passed to.
        EXPECT_EQ(ctl.GetInvalidateCount(), invalidatedBefore + 1);
    }
}

// A new model file refits the view: whatever the view was turned or zoomed to, it frames the new
// model as a control that starts on that file does.
TEST_F(ModelViewCtlTest, ModelPathChangeFitsTheViewToTheNewModel)
{
    const fs::path sample = WriteSampleModel();
    // Reads the volume as six numbers, the minimum and maximum of each axis side by side: axis 1
    // fills elements 2 and 3. The view can be released before the look is used, since the look
    // holds the control itself.
    const auto volumeOf = [](TestControl& ctl) {
        IView* view = static_cast<IView*>(ctl.GetView());
        ILook* look = Query<ILook>(view, IID_ILook);
        view->Release();
        std::array<double, 6> volume{};
        for (int axis = 0; axis < 3; ++axis) look->GetViewingVolume(axis, &volume[2 * axis], &volume[2 * axis + 1]);
        look->Release();
        return volume;
    };
    TestControl& ctl = Make(sample.string());
    ASSERT_EQ(AttachToHost(80, 60), S_OK);
    const auto fitted = volumeOf(ctl);

    // The second control starts on the default section, in a window of the same size as the first,
    // so that the model and the way it got there are all that differ between the two.
    TestControl* other = new TestControl;
    other->OnResetState();
    other->m_strModelPath = "";
    HWND otherHost = MakeHostWindow(80, 60);
    IHostWindow* host = Query<IHostWindow>(static_cast<IDispatch*>(other), IID_IHostWindow);
    ASSERT_EQ(host->Attach(otherHost), S_OK);
    host->Release();
    IView* view = static_cast<IView*>(other->GetView());
    ILook* look = Query<ILook>(view, IID_ILook);
    // Moves the view away from any fitted state. Had the put below kept the current view, its
    // volume would not match that of the control that started on the file.
    ASSERT_EQ(look->Zoom(3.0), S_OK);
    look->Release();
    view->Release();
    ASSERT_EQ(DispatchPut(other, DISPID_MODELPATH, MakeVariantString(sample.c_str())), S_OK);
    const auto refitted = volumeOf(*other);
    for (std::size_t i = 0; i < fitted.size(); ++i) EXPECT_NEAR(refitted[i], fitted[i], 1e-9) << i;
    // The control goes before the window it is attached to, the same order Discard keeps for the
    // fixture's own pair.
    other->Release();
    DestroyWindow(otherHost);
}

// A rebuild holds the host's thread for as long as the meshing takes.
TEST_F(ModelViewCtlTest, TheSurfaceIsRebuiltUnderTheBusyCursorWhichComesBackHoweverItEnds)
{
    struct Case {
        const char* name;
        bool fails;
        bool throws;
        HRESULT result;
    };
    // A rebuild that answers false and one that throws look the same to the caller, kRefused; they
    // are separate rows because the cursor has to be restored on both ways out.
    const Case cases[] = {{"rebuilt", false, false, S_OK}, {"refused", true, false, kRefused}, {"thrown", false, true, kRefused}};
    TestControl& ctl = Make();
    ctl.CreateView(nullptr);
    IModel* model = ModelOf();
    for (const Case& c : cases) {
        SurfaceSection& section = ctl.DefaultSection();
        // The section records the cursor on every rebuild, so the list is emptied first. A single
        // true then shows both that the surface was rebuilt once and that the cursor was busy at
        // that moment.
        section.busyDuringRebuild.clear();
        section.surfaceFails = c.fails;
        section.surfaceThrows = c.throws;
        EXPECT_EQ(model->UpdateSurface(), c.result) << c.name;
        EXPECT_EQ(section.busyDuringRebuild, std::vector<bool>{true}) << c.name;
        EXPECT_FALSE(win::IsWaitCursorShown()) << c.name;
    }
    model->Release();
}

TEST_F(ModelViewCtlTest, AModelFileIsReadUnderTheBusyCursor)
{
    const fs::path sample = WriteSampleModel();
    Make();
    // Reading a file offers no place to look at the cursor from inside, as SurfaceSection does for
    // a rebuild, so the window backend records each change instead: busy once, then back.
    CursorRecorder recorder;
    win::IWindowBackend* previous = win::SetWindowBackend(&recorder);
    const HRESULT hr = DispatchPut(m_ctl, DISPID_MODELPATH, MakeVariantString(sample.c_str()));
    // The recorder is a local, so the previous backend is restored before any check.
    win::SetWindowBackend(previous);
    EXPECT_EQ(hr, S_OK);
    EXPECT_GT(m_ctl->Model().GetSectionCount(), 0);
    EXPECT_EQ(recorder.changes, (std::vector<bool>{true, false}));
}

// A failed rebuild keeps the meshing exception a host reads; a later success clears it. Only a
// meshing exception is the rebuild's to clear.
TEST_F(ModelViewCtlTest, ModelUpdateSurfaceRefusesAFailureAndClearsAMeshingErrorOnSuccess)
{
    struct Case {
        bool fails;
        bool meshingError;
        HRESULT result;
        bool errorKept;
    };
    // In order: a failed rebuild keeps the meshing error, a successful one clears it, and a
    // successful one leaves an error of another kind in place. The last row still answers S_OK, so
    // a leftover error does not turn a good rebuild into a refusal.
    const Case cases[] = {{true, true, kRefused, true}, {false, true, S_OK, false}, {false, false, S_OK, true}};
    TestControl& ctl = Make();
    ctl.CreateView(nullptr);
    IModel* model = ModelOf();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fails) + std::to_string(c.meshingError));
        SurfaceSection& section = ctl.DefaultSection();
        section.surfaceFails = c.fails;
        // The error is put on the section before the rebuild, standing for one left from earlier,
        // and each row sets its own, so no row depends on what the one before kept.
        if (c.meshingError)
            section.SetError(new ExceptMeshing("folded", "C3DSection", "UpdateSurface", ExceptMeshing::meshingFoldedSurface));
        else
            section.SetError(new CGeometryException("not a meshing error"));
        EXPECT_EQ(model->UpdateSurface(), c.result);
        EXPECT_EQ(section.GetError() != nullptr, c.errorKept);
    }
    model->Release();
}

}  // namespace
}  // namespace control_view
