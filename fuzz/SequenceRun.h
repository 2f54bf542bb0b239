#pragma once
// One input of the sequence fuzz target: the control of this build driven through the host
// calls the input decodes to (SequenceSteps.h), with every rule a host relies on checked after
// each call against what this run itself knows of the files and of the calls' answers, never
// against the control's own records:
//   - no file changes except the one a Save, SaveAs or IModel::Save that answered TRUE wrote,
//     and that file then reads as the model the control holds, with its axes flags;
//   - a save of a model the control read, to a file a save may write, with room on the disk,
//     answers TRUE;
//   - a file the control could not read is never written for the model it holds instead;
//   - ModelPath names the file the model came from or was last saved to, and the model the
//     control describes is that file's (with the host's edits) once the host could see it;
//   - no call lets an exception escape.
// Sanitizer reports and leaks are the fuzzer's to find.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "BrenvixControl.h"
#include "KernelMessageBox.h"
#include "MessageSink.h"
#include "ModelPicture.h"
#include "ScratchModelFiles.h"
#include "UiServices.h"

class CPropertyBag;
struct IPersistPropertyBag;

namespace control_sequence {

class SequenceRun {
public:
    explicit SequenceRun(ScratchModelFiles& files);
    ~SequenceRun();
    SequenceRun(const SequenceRun&) = delete;
    SequenceRun& operator=(const SequenceRun&) = delete;

    // The first rule broken, after the steps that led to it; empty when every check held.
    std::string Play(const std::uint8_t* data, std::size_t size);

private:
    // What a host may expect of the control after the calls so far.
    struct Expected {
        File path = File::Installed;
        // The control could not read that file: the model it holds is not the file's.
        bool unread = false;
        // The pictures the control's model may show; empty when none is known yet (the default
        // section, or what is left after a file could not be read), and then learnt when seen.
        std::vector<ModelPicture> pictures;
        bool globalAxes = false;
        bool localAxes = false;
        // The host made a call that needs the model, so the control holds one: ModelPath may
        // no longer move to a file the control cannot read.
        bool held = false;
    };
    // What a property bag holds that a load changes.
    struct BagContent {
        std::optional<File> path;  // none: the bag has no ModelPath
        std::string spelled;
        bool globalAxes = false;
        bool localAxes = false;
    };
    class Silent : public win::IMessageSink {
    public:
        void ReportException(HWND, UINT, const char*) override {}
    };

    std::uint8_t Next();
    bool RunStep(Step step);
    std::string Describe(File file, const std::string& spelled) const;

    // Steps.
    void PutModelPath();
    void LoadBag(bool saved);
    void InitNew();
    void SaveBag();
    void Attach();
    void Paint();
    void Detach();
    void Save();
    void SaveAs(bool throughModel);
    void ReadModel();
    void EditSection();
    void PutAxes();
    void NewControl();
    void NoRoom();

    // The room NoRoom left for the next save, taken by it.
    std::optional<rlim_t> TakeRoom();
    static std::string RoomText(std::optional<rlim_t> room);

    // Host calls.
    HRESULT Put(DISPID id, VARIANT value);
    bool CallForBool(DISPID id, VARIANT* argument, HRESULT* hr);
    IModel* ModelOf();
    IPersistPropertyBag* Persist();
    std::optional<std::string> ModelPathText();
    void ReleaseControl();

    // Expectations and checks.
    std::optional<FileModel> ReadFile(File file) const;
    void AfterLoad(const BagContent& content, HRESULT hr);
    void CheckWrite(const ScratchModelFiles::Snapshot& before, File target, bool answered, const char* call);
    void CheckFileHolds(File target, const char* call);
    void CheckSaveSucceeded(File target, bool answered, std::optional<rlim_t> room, const char* call);
    bool CheckPicture(const ModelPicture& picture, const std::string& where);
    void CheckModelPath();
    std::string ExpectedPictures() const;
    void Fail(const std::string& rule);

    ScratchModelFiles& m_files;
    ScriptedUiServices m_ui;
    UiServices* m_previousUi;
    Silent m_sink;
    win::IMessageSink* m_previousSink;
    // What the kernel tells the user is dropped: a run tells it many times a second.
    KernelMessageSink m_previousKernelSink;
    HWND m_host = nullptr;
    BRENVIX_CONTROL_CLASS* m_control = nullptr;
    CPropertyBag* m_savedBag = nullptr;
    BagContent m_savedContent;
    Expected m_expected;
    const std::uint8_t* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_at = 0;
    std::optional<rlim_t> m_roomForNextSave;
    std::vector<std::string> m_log;
    std::string m_finding;
};

}  // namespace control_sequence
