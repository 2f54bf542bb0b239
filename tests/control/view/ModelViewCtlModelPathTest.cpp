// ModelPath as a host sets it: the model is read once for each new path, and the view set up
// after that shows it as the host left it; a file that cannot be read is refused, and the
// control keeps the model and the path it had.
// The same source is built once per build.
#include <optional>

#include "ChildWithDeadline.h"
#include "ModelViewCtlFixture.h"
#include "NotRegularFiles.h"

namespace control_view {
namespace {

// The model read when the host set ModelPath is the one the first view shows, with the edits the
// host made in between, whichever way the view is set up.
TEST_F(ModelViewCtlTest, TheFirstViewShowsTheModelReadForTheModelPathWithTheHostsEdits)
{
    struct Case {
        const char* entry;
        std::function<void()> setUpView;
    };
    const Case cases[] = {
        {"IHostWindow::Attach", [this] { EXPECT_EQ(AttachToHost(), S_OK); }},
        {"the first draw on its own window", [this] { ShowInOwnWindow(60, 50); }},
        {"the first draw windowless", [this] {
             LentDC lent(60, 50);
             DrawWindowless(lent);
         }},
    };
    const fs::path sample = WriteSampleModel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        TestControl& ctl = Make();
        ASSERT_EQ(DispatchPut(m_ctl, DISPID_MODELPATH, MakeVariantString(sample.c_str())), S_OK);
        ASSERT_GT(ctl.Model().GetSectionCount(), 0);
        CSection* first = ctl.Model().GetSection(0);
        const int edited = first->GetResolution() + 3;
        SetFirstSectionResolution(edited);
        ASSERT_EQ(first->GetResolution(), edited);

        c.setUpView();
        EXPECT_TRUE(ctl.IsViewCreated());
        ASSERT_GT(ctl.Model().GetSectionCount(), 0);
        ASSERT_EQ(ctl.Model().GetSection(0), first) << "not read again from the file";
        EXPECT_EQ(first->GetResolution(), edited);
        Discard();
    }
}

std::string FirstHalfOf(const fs::path& path)
{
    const std::string whole = ReadAll(path);
    return whole.substr(0, whole.size() / 2);
}

// A file the control cannot read answers the put with the reason the user was told; the control
// keeps the model it shows and the path that names it, so a later Save cannot write the old
// model under the new name.
TEST_F(ModelViewCtlTest, AModelPathThatCannotBeReadIsRefusedAndTheControlKeepsItsModelAndPath)
{
    const fs::path sample = WriteSampleModel();
    struct Case {
        const char* name;
        fs::path path;
        std::optional<std::string> contents;  // none: the path is left as it is
    };
    const Case cases[] = {
        {"a missing file", m_folder / "missing.glm", std::nullopt},
        {"a folder", m_folder, std::nullopt},
        {"an empty file", m_folder / "empty.glm", std::string()},
        {"random bytes", m_folder / "random.glm", RandomBytes(4096)},
        {"half of the sample cube", m_folder / "half.glm", FirstHalfOf(sample)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.contents) std::ofstream(c.path, std::ios::binary) << *c.contents;
        TestControl& ctl = Make();
        ASSERT_EQ(DispatchPut(m_ctl, DISPID_MODELPATH, MakeVariantString(sample.c_str())), S_OK);
        ASSERT_EQ(AttachToHost(), S_OK);
        const int sections = ctl.Model().GetSectionCount();
        ASSERT_GT(sections, 0);
        CSection* first = ctl.Model().GetSection(0);
        ctl.SetModifiedFlag(FALSE);

        std::vector<std::string> told;
        const KernelMessageSink previous = SetKernelMessageSink([&](LPCSTR text) { told.emplace_back(text); });
        EXCEPINFO info{};
        const HRESULT hr = DispatchPut(m_ctl, DISPID_MODELPATH, MakeVariantString(c.path.c_str()), &info);
        SetKernelMessageSink(previous);
        const std::string description = StringFromBstr(info.bstrDescription);
        SysFreeString(info.bstrDescription);

        EXPECT_EQ(hr, DISP_E_EXCEPTION);
        EXPECT_EQ(info.scode, kRefused);
        ASSERT_EQ(told.size(), 1u) << "the user is told once";
        EXPECT_EQ(description, told.front()) << "the host reads what the user was told";
        VARIANT path = DispatchGet(m_ctl, DISPID_MODELPATH);
        EXPECT_EQ(StringFromBstr(path.bstrVal), sample.string()) << "the path of the model kept";
        VariantClear(&path);
        EXPECT_EQ(ctl.Model().GetSectionCount(), sections);
        EXPECT_EQ(ctl.Model().GetSection(0), first) << "the model kept";
        EXPECT_FALSE(ctl.IsModified());
        RepaintHost();
        EXPECT_GT(CountNotColour(PresentedImage(m_host), 0xCCFFCC), 50) << "and still drawn";
        Discard();
    }
}

// A path that names no regular file is refused at once and unread, in the control's words with
// the file and what it names: a pipe nobody writes would keep the host waiting for good, and a
// device such as /dev/zero never ends. A file cut short is told the same way, with the archive's
// reason. Each put runs in a child with a deadline.
TEST_F(ModelViewCtlTest, AModelPathThatNamesNoModelIsRefusedAtOnceNamingTheFileAndTheReason)
{
    const NotRegularFiles others(m_folder);
    const fs::path half = m_folder / "half.glm";
    std::ofstream(half, std::ios::binary) << FirstHalfOf(WriteSampleModel());
    std::vector<NotRegularFiles::Kind> cases = others.Kinds();
    cases.push_back({"a model cut short", half.string(), "Unexpected end of file while reading an archive."});
    for (const NotRegularFiles::Kind& c : cases) {
        SCOPED_TRACE(c.what);
        const ChildWithDeadline::Outcome outcome = ChildWithDeadline::Run([&](std::string& said) {
            Make();
            std::vector<std::string> told;
            SetKernelMessageSink([&](LPCSTR text) { told.emplace_back(text); });
            EXCEPINFO info{};
            const HRESULT hr = DispatchPut(m_ctl, DISPID_MODELPATH, MakeVariantString(c.path.c_str()), &info);
            said = StringFromBstr(info.bstrDescription);
            const bool toldOnce = told == std::vector<std::string>{said};
            return hr == DISP_E_EXCEPTION && info.scode == kRefused && toldOnce ? 0 : 1;
        });
        EXPECT_EQ(outcome.exitCode, 0) << "refused, and the user told once what the host reads; else still waiting";
        EXPECT_EQ(outcome.said, " Could not read model \n" + c.path + "\n" + c.reason);
    }
    EXPECT_EQ(fs::status(others.Pipe()).type(), fs::file_type::fifo) << "the pipe is left as it was";
}

// The container's path has not been read yet when the host sets one that cannot be: the first
// view reads the container's.
TEST_F(ModelViewCtlTest, ARefusedModelPathLeavesTheUnreadPathToTheFirstView)
{
    const fs::path sample = WriteSampleModel();
    TestControl& ctl = Make(sample.string());
    const KernelMessageSink previous = SetKernelMessageSink([](LPCSTR) {});
    const HRESULT hr = DispatchPut(m_ctl, DISPID_MODELPATH, MakeVariantString((m_folder / "missing.glm").c_str()));
    SetKernelMessageSink(previous);
    EXPECT_EQ(hr, DISP_E_EXCEPTION);
    EXPECT_EQ(std::string(ctl.m_strModelPath), sample.string());
    EXPECT_EQ(ctl.Model().GetSectionCount(), 0);
    ASSERT_EQ(AttachToHost(), S_OK);
    EXPECT_GT(ctl.Model().GetSectionCount(), 0) << "the container's path is read for the view";
}

}  // namespace
}  // namespace control_view
