/*
 * Turns the bytes of one input into a sequence of host calls on a control and checks each call
 * against what a host may rely on. Play draws steps until the bytes, the step limit or the first
 * finding ends the run. A step logs itself, compares the folder before and after where files are
 * at stake, and brings m_expected up to date: the run's own account of the path, the axes flags
 * and the model pictures that would be right. The next checks are measured against that account,
 * so it may change only as the control's answers allow. Construction swaps in the run's own
 * services and message sinks, and destruction puts the former ones back.
 */
#include "SequenceRun.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <functional>
#include <unistd.h>
#include <utility>

#include "ComBool.h"
#include "ControlIds.h"
#include "ControlInterfaces.h"
#include "DiskBudget.h"
#include "FileSizeLimit.h"
#include "ISection.h"
#include "PropertyBag.h"
#include "ReplacedWriteInPlaceCalls.h"
#include "TextConversion.h"
#include "Variant.h"
#include "WinGdi.h"
#include "WinWindow.h"

namespace control_sequence {

namespace {

constexpr const char* kHostClass = "SequenceHostWindow";
constexpr int kHostWidth = 96;
constexpr int kHostHeight = 64;
// Resolutions an edit sets: every one meshes the sample models in a moment.
constexpr int kLowestEditedResolution = 2;
// An edit sets 2 + value % 8, so 2 to 9: a value of 13 gives 2 + 5 = 7.
constexpr int kEditedResolutions = 8;
constexpr const char* kEditedNames[] = {"edited", "Part A", "x"};
// Indexed by File, and the table below by Spelling, so the entries must follow the order of those
// enums. The static_assert catches a missing entry, not two that changed places.
constexpr const char* kFileNames[] = {"sample", "other", "damaged", "empty", "missing", "read-only", "in no folder",
                                      "installed", "\"\"", "locked", "new in the locked folder"};
constexpr const char* kSpellingNames[] = {"", " via .", " via sub/..", " via a link", " relative", " via a hard link"};
static_assert(std::size(kFileNames) == kFiles && std::size(kSpellingNames) == kSpellings);

// The host adds no behaviour of its own: a message that reaches it gets the default treatment.
LRESULT HostWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

HWND MakeHostWindow()
{
    WNDCLASS wc{};
    // CS_OWNDC gives the window one device context for its whole life, as a window drawn to with
    // OpenGL needs.
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = &HostWindowProc;
    wc.lpszClassName = kHostClass;
    RegisterClass(&wc);  // refused harmlessly after the first time
    return CreateWindowEx(0, kHostClass, "host", 0, 0, 0, kHostWidth, kHostHeight, nullptr, nullptr, nullptr, nullptr);
}

// Takes over the value: whatever it holds, such as the string of a path, is freed here, so callers
// pass a fresh VARIANT and do not clear it.
void WriteToBag(CPropertyBag& bag, const char* name, VARIANT value)
{
    bag.Write(Utf16FromUtf8(name).c_str(), &value);
    VariantClear(&value);
}

// A missing entry and one of another type both count as false. The test is against 0 because a
// true VARIANT_BOOL is -1, not 1.
bool BagBool(const CPropertyBag& bag, const char* name)
{
    const VARIANT* value = bag.Find(name);
    return value != nullptr && value->vt == VT_BOOL && value->boolVal != 0;
}

// The words describe axes in findings and in the log, hence shown and hidden.
const char* YesNo(bool value) { return value ? "shown" : "hidden"; }

// Describes one entry for a finding; a name that is not in the snapshot is "nothing", which is how
// a created or removed file reads. Modes are printed in octal, so 420 appears as 644.
std::string EntryText(const ScratchModelFiles::Snapshot& snapshot, const std::string& name)
{
    const auto found = snapshot.find(name);
    if (found == snapshot.end()) return "nothing";
    const ScratchModelFiles::Entry& entry = found->second;
    char mode[8];
    std::snprintf(mode, sizeof mode, "%o", entry.mode);
    switch (entry.kind) {
    case 'l': return "a link to " + entry.content;
    case 'd': return std::string("a folder of mode ") + mode;
    default: return std::to_string(entry.content.size()) + " bytes of mode " + mode;
    }
}

// The room NoRoom left, for the one save that takes it: no file may grow past it (a longer save
// is refused before it writes), and a write in place runs out of room once it has written half
// of it, so that a save longer than half the room but within it breaks off part-way and has the
// old bytes put back.
class RoomForOneSave {
public:
    // With room for 1000 bytes no file may grow past 1000, and writes in place get a budget of
    // 500. A save of 400 bytes fits both, one of 700 passes the limit but breaks off part-way, and
    // one of 1200 is over the limit from the start.
    explicit RoomForOneSave(rlim_t room) : m_limit(room), m_calls(CallsWithinTheDiskBudget(room / 2)) {}

private:
    static WriteInPlaceCalls CallsWithinTheDiskBudget(rlim_t budget)
    {
        // A plain function pointer carries no state, so the budget lies in a shared object that
        // WriteWithinTheDiskBudget draws on, and it is filled before the function is put in place.
        // The other calls stay as they are now.
        TheDiskBudget() = DiskBudget {static_cast<std::size_t>(budget), true, false};
        WriteInPlaceCalls calls = CurrentWriteInPlaceCalls();
        calls.positionedWrite = &WriteWithinTheDiskBudget;
        return calls;
    }

    // The calls are declared after the limit, so they are put back first and the limit is lifted
    // last.
    FileSizeLimit m_limit;
    ReplacedWriteInPlaceCalls m_calls;
};

// Without a room the save runs unlimited. The limit is a local, so it ends when the save returns
// or throws, before the checks go on to work in the folder themselves.
bool SaveWithinRoom(std::optional<rlim_t> room, const std::function<bool()>& save)
{
    std::optional<RoomForOneSave> limited;
    if (room) limited.emplace(*room);
    return save();
}

}  // namespace

SequenceRun::SequenceRun(ScratchModelFiles& files)
    : m_files(files), m_previousUi(SetUiServices(&m_ui)), m_previousSink(win::SetMessageSink(&m_sink)),
      m_previousKernelSink(SetKernelMessageSink([](LPCSTR) {}))
{
    // The initializers have run by now, so the window is made with the run's own services and
    // sinks already in place.
    m_host = MakeHostWindow();
}

// The control goes first, while the window, the services and the sinks it may still use exist. The
// window may be gone by then, hence IsWindow. The sinks and services are put back in the reverse
// of the order in which the constructor lists them.
SequenceRun::~SequenceRun()
{
    ReleaseControl();
    if (m_savedBag != nullptr) m_savedBag->Release();
    if (IsWindow(m_host)) DestroyWindow(m_host);
    wglMakeCurrent(nullptr, nullptr);
    SetKernelMessageSink(m_previousKernelSink);
    win::SetMessageSink(m_previousSink);
    SetUiServices(m_previousUi);
}

// Plays one input. The read position and the finding are not reset here, so a further input needs
// a SequenceRun of its own.
std::string SequenceRun::Play(const std::uint8_t* data, std::size_t size)
{
    m_data = data;
    m_size = size;
    NewControl();
    // Drops the line NewControl has just logged: every run starts with a new control, so the log
    // holds just the steps that the input chose.
    m_log.clear();
    for (int step = 0; step < kMaxSteps && m_at < m_size && m_finding.empty(); ++step) {
        const auto which = static_cast<Step>(Next() % static_cast<int>(Step::Count));
        if (!RunStep(which)) break;
        if (m_finding.empty()) CheckModelPath();
    }
    return m_finding;
}

// Past the end the bytes read as 0, so a step that the end of the input cuts short still runs,
// with operands of 0. Play then draws no further step.
std::uint8_t SequenceRun::Next() { return m_at < m_size ? m_data[m_at++] : 0; }

// A C++ exception must never reach the host: every way in catches what it throws.
bool SequenceRun::RunStep(Step step)
{
    try {
        switch (step) {
        case Step::PutModelPath: PutModelPath(); break;
        case Step::LoadBag: LoadBag(false); break;
        case Step::LoadSavedBag: LoadBag(true); break;
        case Step::InitNew: InitNew(); break;
        case Step::SaveBag: SaveBag(); break;
        case Step::Attach: Attach(); break;
        case Step::Paint: Paint(); break;
        case Step::Detach: Detach(); break;
        case Step::Save: Save(); break;
        case Step::SaveAs: SaveAs(false); break;
        case Step::ModelSave: SaveAs(true); break;
        case Step::ReadModel: ReadModel(); break;
        case Step::EditSection: EditSection(); break;
        case Step::PutAxes: PutAxes(); break;
        case Step::NoRoom: NoRoom(); break;
        // Takes the one step value without a case of its own; the remainder in Play leaves no
        // value outside the enum.
        default: NewControl(); break;
        }
        // True says that the step ran to its end, not that it kept the rules; a broken rule shows
        // in m_finding. After an escaped exception the result is false and Play stops, since the
        // state of the control is no longer known.
        return true;
    } catch (const std::exception& e) {
        Fail(std::string("an exception escaped to the host: ") + e.what());
    } catch (...) {
        Fail("an exception escaped to the host");
    }
    return false;
}

// Names a path for the log by trying the spellings in order, so the first that gives the same text
// wins: the sample file through its hard link reads "sample via a hard link". File::None is not
// compared, and it ends, like text that no spelling gives, at the last line.
std::string SequenceRun::Describe(File file, const std::string& spelled) const
{
    std::string text = kFileNames[static_cast<int>(file)];
    for (int s = 0; s < static_cast<int>(Spelling::Count); ++s) {
        if (file != File::None && m_files.Spell(file, static_cast<Spelling>(s)) == spelled) {
            return text + kSpellingNames[s];
        }
    }
    return text + " as " + spelled;
}

// ---- steps ------------------------------------------------------------------------------------

// A put reads the file at once: a file the kernel reads is taken, any other is refused with
// everything kept.
void SequenceRun::PutModelPath()
{
    const auto [file, spelling] = ChooseFile(Next());
    const std::string path = m_files.Spell(file, spelling);
    const ScratchModelFiles::Snapshot before = m_files.Take();
    const HRESULT hr = Put(DISPID_MODELPATH, MakeVariantString(path.c_str()));
    m_log.push_back("put ModelPath " + Describe(file, path) + (hr == S_OK ? "" : " (refused)"));
    // No write is allowed here, the file named by the path included: with answered false, any
    // change in the folder is a finding.
    CheckWrite(before, file, false, "a put of ModelPath");
    if (!m_finding.empty()) return;
    // The run reads the file itself, apart from the control, to learn what the right answer was.
    // CheckWrite has just shown that the put left the bytes alone, so these are the bytes the
    // control met.
    const std::optional<FileModel> read = ReadFile(file);
    if (file == File::None || read) {
        if (hr != S_OK) return Fail("the put of a path the kernel reads was refused");
        m_expected.path = file;
        m_expected.unread = false;
        // An empty list means that no particular picture is expected and that the first one seen
        // is taken. That is the state after File::None; a file that was read leaves exactly one
        // picture.
        m_expected.pictures.clear();
        if (read) m_expected.pictures.push_back(read->picture);
        m_expected.held = true;
    } else if (hr == S_OK) {
        Fail("the put of a path the kernel cannot read answered S_OK");
    }
}

// Loading the saved bag takes no bytes from the input and is judged by the content noted when it
// was saved. While there is no saved bag, the step falls through and builds one from three bytes,
// all drawn even when the flags leave the path out.
void SequenceRun::LoadBag(bool saved)
{
    if (saved && m_savedBag != nullptr) {
        const ScratchModelFiles::Snapshot before = m_files.Take();
        IPersistPropertyBag* persist = Persist();
        const HRESULT hr = persist->Load(m_savedBag, nullptr);
        persist->Release();
        m_log.push_back("Load of the saved bag" + std::string(hr == S_OK ? "" : " (refused)"));
        CheckWrite(before, File::None, false, "a bag Load");
        if (m_finding.empty()) AfterLoad(m_savedContent, hr);
        return;
    }
    const std::uint8_t operand = Next();
    const std::uint8_t flags = Next();
    const std::uint8_t colour = Next();
    BagContent content;
    // A bag without a path leaves content.path empty, which is not the same as File::None: the
    // first keeps the control's path, the second is a path the bag does state.
    if ((flags & kBagWithoutPath) == 0) {
        const FileChoice choice = ChooseFile(operand);
        content.path = choice.file;
        content.spelled = m_files.Spell(choice.file, choice.spelling);
    }
    content.globalAxes = (flags & kBagGlobalAxes) != 0;
    content.localAxes = (flags & kBagLocalAxes) != 0;
    auto* bag = new CPropertyBag;
    if (content.path) WriteToBag(*bag, "ModelPath", MakeVariantString(content.spelled.c_str()));
    WriteToBag(*bag, "ShowGlobalAxes", MakeVariantBool(content.globalAxes));
    WriteToBag(*bag, "ShowLocalAxes", MakeVariantBool(content.localAxes));
    // Multiplying by 0x010101 repeats the byte in all three colour channels, a grey: 0x80 becomes
    // 0x808080. The colour and RenderSolid vary what the control is given but do not enter
    // content, so AfterLoad does not judge them.
    WriteToBag(*bag, "ZNBackColor", MakeVariantLong(colour * 0x010101));
    WriteToBag(*bag, "RenderSolid", MakeVariantBool((flags & kBagRenderSolid) != 0));
    const ScratchModelFiles::Snapshot before = m_files.Take();
    IPersistPropertyBag* persist = Persist();
    const HRESULT hr = persist->Load(bag, nullptr);
    persist->Release();
    bag->Release();
    m_log.push_back("Load of a bag with " +
                    (content.path ? "ModelPath " + Describe(*content.path, content.spelled) : std::string("no ModelPath")) +
                    ", global axes " + YesNo(content.globalAxes) + ", local axes " + YesNo(content.localAxes) +
                    (hr == S_OK ? "" : " (refused)"));
    CheckWrite(before, File::None, false, "a bag Load");
    if (m_finding.empty()) AfterLoad(content, hr);
}

// A refused load keeps everything. A load the control takes gives it the bag's path and flags;
// the file is read at once, or by the first call that needs the model, which to the host is the
// same. Once the control holds a model, a path it cannot read must be refused.
void SequenceRun::AfterLoad(const BagContent& content, HRESULT hr)
{
    // A bag that has no ModelPath leaves the control on the path it had.
    const File path = content.path.value_or(m_expected.path);
    const std::optional<FileModel> read = ReadFile(path);
    if (hr != S_OK) {
        // A refusal is a finding just when the bag named a path that could be taken. A refused bag
        // without a path, or with an unreadable file, passes and changes nothing in m_expected.
        if (content.path && (read || path == File::None)) Fail("the Load of a bag whose ModelPath the kernel reads was refused");
        return;
    }
    m_expected.globalAxes = content.globalAxes;
    m_expected.localAxes = content.localAxes;
    if (path == m_expected.path && !m_expected.unread) {
        // The same file reads nothing, however its path is spelled: the host's edits stay.
        return;
    }
    if (read || path == File::None) {
        m_expected.pictures.clear();
        if (read) m_expected.pictures.push_back(read->picture);
        m_expected.unread = false;
    } else {
        // Until the control holds a model it may take a path without having read the file, and the
        // run then notes it as unread. Loading the same unread path again passes too, even while a
        // model is held.
        if (m_expected.held && path != m_expected.path) {
            return Fail("a bag Load moved ModelPath to a file the kernel cannot read while the control holds a model");
        }
        m_expected.unread = true;
        m_expected.pictures.clear();
    }
    m_expected.path = path;
}

// Only the axes flags go back to hidden in the run's account; the path and the pictures stay, so
// the next checks still ask for the same model. A refused call changes nothing.
void SequenceRun::InitNew()
{
    IPersistPropertyBag* persist = Persist();
    const HRESULT hr = persist->InitNew();
    persist->Release();
    m_log.push_back(std::string("InitNew") + (hr == S_OK ? "" : " (refused)"));
    if (hr != S_OK) return;
    m_expected.globalAxes = false;
    m_expected.localAxes = false;
}

void SequenceRun::SaveBag()
{
    auto* bag = new CPropertyBag;
    IPersistPropertyBag* persist = Persist();
    // The last TRUE asks for all properties, also those at their defaults, so the path and both
    // flags can be looked for in the bag.
    const HRESULT hr = persist->Save(bag, TRUE, TRUE);
    persist->Release();
    m_log.push_back(std::string("Save of a bag") + (hr == S_OK ? "" : " (refused)"));
    if (hr != S_OK) {
        bag->Release();
        return Fail("IPersistPropertyBag::Save refused");
    }
    BagContent content;
    const VARIANT* path = bag->Find("ModelPath");
    if (path != nullptr && path->vt == VT_BSTR) {
        content.spelled = StringFromBstr(path->bstrVal);
        // The text is turned into a file, so another spelling of the right path is accepted. A
        // path that names none of the files leaves content.path empty, and the comparison below
        // then fails.
        content.path = m_files.FileOf(content.spelled);
    }
    content.globalAxes = BagBool(*bag, "ShowGlobalAxes");
    content.localAxes = BagBool(*bag, "ShowLocalAxes");
    // The former bag is let go before the new one takes its place. The run keeps the creator's
    // reference to the new one, for a later LoadSavedBag or the destructor.
    if (m_savedBag != nullptr) m_savedBag->Release();
    m_savedBag = bag;
    m_savedContent = content;
    if (content.path != m_expected.path) {
        return Fail("the saved bag's ModelPath \"" + content.spelled + "\" is not the file of the model, " +
                    kFileNames[static_cast<int>(m_expected.path)]);
    }
    if (content.globalAxes != m_expected.globalAxes || content.localAxes != m_expected.localAxes) {
        Fail("the saved bag's axes flags are not those the host set");
    }
}

void SequenceRun::Attach()
{
    IHostWindow* window = nullptr;
    static_cast<IDispatch*>(m_control)->QueryInterface(IID_IHostWindow, reinterpret_cast<void**>(&window));
    const HRESULT hr = window->Attach(m_host);
    window->Release();
    m_log.push_back(std::string("Attach") + (hr == S_OK ? "" : " (refused)"));
    // From here on the control counts as holding a model, which makes AfterLoad stricter: a bag
    // may no longer move it to an unreadable file.
    if (hr == S_OK) m_expected.held = true;
}

// Marking the whole window as invalid makes UpdateWindow send WM_PAINT before it returns, so the
// painting happens within this step and an exception from it can be caught. With no control
// attached, the host's own procedure gets the message.
void SequenceRun::Paint()
{
    InvalidateRect(m_host, nullptr, FALSE);
    UpdateWindow(m_host);
    m_log.push_back("paint");
}

// Nothing in m_expected changes: the path, the flags and the model have to survive the loss of the
// window.
void SequenceRun::Detach()
{
    IHostWindow* window = nullptr;
    static_cast<IDispatch*>(m_control)->QueryInterface(IID_IHostWindow, reinterpret_cast<void**>(&window));
    window->Detach();
    window->Release();
    m_log.push_back("Detach");
}

void SequenceRun::Save()
{
    const ScratchModelFiles::Snapshot before = m_files.Take();
    // Taken before the call, so the room is used up by this save whether or not it succeeds.
    const std::optional<rlim_t> room = TakeRoom();
    HRESULT hr = S_OK;
    const bool answered = SaveWithinRoom(room, [&] { return CallForBool(DISPID_SAVE, nullptr, &hr); });
    m_log.push_back(std::string("Save") + RoomText(room) + ": " + (answered ? "TRUE" : "FALSE"));
    const File target = m_expected.path;
    // A file the control could not read may hold something of value to the host, so it must keep
    // its bytes, and TRUE would be a false answer even if nothing was written. The folder is
    // compared first because a changed file is the graver finding.
    if (m_expected.unread) {
        if (m_files.Take() != before) {
            return Fail(std::string("Save wrote over ") + kFileNames[static_cast<int>(target)] +
                        ", which the control could not read");
        }
        if (answered) return Fail("Save answered TRUE for a file the control could not read");
    }
    CheckWrite(before, target, answered, "Save");
    m_expected.held = true;
    if (m_finding.empty()) CheckSaveSucceeded(target, answered, room, "Save");
}

void SequenceRun::SaveAs(bool throughModel)
{
    const auto [file, spelling] = ChooseFile(Next());
    const std::string path = m_files.Spell(file, spelling);
    const ScratchModelFiles::Snapshot before = m_files.Take();
    const std::optional<rlim_t> room = TakeRoom();
    bool answered = false;
    if (throughModel) {
        IModel* model = ModelOf();
        // IModel::Save takes a writable char pointer, so it gets a copy and path stays intact for
        // the log and the checks.
        std::string buffer = path;
        answered = model != nullptr && SaveWithinRoom(room, [&] { return model->Save(buffer.data()) == S_OK; });
        if (model != nullptr) model->Release();
    } else {
        VARIANT argument = MakeVariantString(path.c_str());
        HRESULT hr = S_OK;
        answered = SaveWithinRoom(room, [&] { return CallForBool(DISPID_SAVEAS, &argument, &hr); });
        VariantClear(&argument);
    }
    const char* call = throughModel ? "IModel::Save" : "SaveAs";
    m_log.push_back(std::string(call) + " " + Describe(file, path) + RoomText(room) + ": " +
                    (answered ? "TRUE" : "FALSE"));
    m_expected.held = true;
    // This concerns the unread file itself. A save to some other place goes straight on to
    // CheckWrite, which asks for the model that the control turns out to hold.
    if (m_expected.unread && file == m_expected.path) {
        if (m_files.Take() != before) {
            return Fail(std::string(call) + " wrote over the file the control could not read");
        }
        if (answered) return Fail(std::string(call) + " answered TRUE onto the file the control could not read");
    }
    CheckWrite(before, file, answered, call);
    if (m_finding.empty()) CheckSaveSucceeded(file, answered, room, call);
    // The path moves only with an answer of TRUE, whether the save came through the control or
    // through IModel. From then on the file written is the control's own, and it counts as read.
    if (!m_finding.empty() || !answered) return;
    m_expected.path = file;
    m_expected.unread = false;
}

// The bytes the next save may write to any file: the disk seems full after them, and a write in
// place finds it full half-way (RoomForOneSave).
void SequenceRun::NoRoom()
{
    // A byte of 0 gives a room of 0 bytes, which is still a limit and not the same as having none.
    // A second NoRoom before a save replaces the first.
    m_roomForNextSave = static_cast<rlim_t>(Next()) * kNoRoomUnit;
    m_log.push_back("room for " + std::to_string(*m_roomForNextSave) + " bytes in the next save");
}

// Empties the member as it hands the value out, so the room holds for one save and the next one is
// unlimited again.
std::optional<rlim_t> SequenceRun::TakeRoom() { return std::exchange(m_roomForNextSave, std::nullopt); }

std::string SequenceRun::RoomText(std::optional<rlim_t> room)
{
    return room ? " with room for " + std::to_string(*room) + " bytes" : std::string();
}

void SequenceRun::ReadModel()
{
    IModel* model = ModelOf();
    m_log.push_back("GetModel and its sections");
    if (model == nullptr) return Fail("GetModel gave no IModel");
    std::string failure;
    // All that the checks need is copied into the picture, so the model is released before any of
    // the returns below.
    const std::optional<ModelPicture> picture = PictureOf(*model, &failure);
    model->Release();
    m_expected.held = true;
    if (!picture) return Fail("a read of the model failed: " + failure);
    CheckPicture(*picture, "GetModel");
}

void SequenceRun::EditSection()
{
    // All three operands are drawn before the model is looked at, so the bytes that follow mean
    // the same steps whether or not there is a section to edit.
    const std::uint8_t which = Next();
    const auto edit = static_cast<Edit>(Next() % static_cast<int>(Edit::Count));
    const std::uint8_t value = Next();
    IModel* model = ModelOf();
    m_expected.held = true;
    if (model == nullptr) return Fail("GetModel gave no IModel");
    std::string failure;
    std::optional<ModelPicture> picture = PictureOf(*model, &failure);
    if (!picture || picture->sections.empty()) {
        model->Release();
        m_log.push_back("GetModel for an edit, with no section to edit");
        if (!picture) return Fail("a read of the model failed: " + failure);
        CheckPicture(*picture, "GetModel");
        return;
    }
    // Two pictures are kept apart: seen is the model as it was before the edit, while picture
    // takes the edit over, and only where the control answered S_OK.
    const ModelPicture seen = *picture;
    // The remainder keeps the index within the sections: a byte of 7 with 3 sections picks section
    // 1. An empty list has returned above, so there is no division by 0.
    const int index = which % static_cast<int>(picture->sections.size());
    ISection* section = nullptr;
    const HRESULT got = model->GetSection(index, &section);
    // The section has a reference of its own, so it stays usable once the model is released.
    model->Release();
    if (got != S_OK || section == nullptr) return Fail("IModel::GetSection refused a section it counts");
    SectionPicture& edited = picture->sections[static_cast<std::size_t>(index)];
    HRESULT hr = E_FAIL;
    std::string what;
    switch (edit) {
    case Edit::Resolution: {
        const int resolution = kLowestEditedResolution + value % kEditedResolutions;
        hr = section->SetGeomResolution(resolution);
        if (hr == S_OK) edited.resolution = resolution;
        what = "resolution " + std::to_string(resolution);
        break;
    }
    case Edit::Name: {
        // SetName takes a writable char pointer, hence a string of its own here and not the
        // table's literal.
        std::string name = kEditedNames[value % std::size(kEditedNames)];
        hr = section->SetName(name.data());
        if (hr == S_OK) edited.name = name;
        what = "name \"" + name + "\"";
        break;
    }
    default:
        hr = section->SetVisible((value & 1) != 0 ? TRUE : FALSE);
        if (hr == S_OK) edited.visible = (value & 1) != 0;
        what = (value & 1) != 0 ? "visible" : "hidden";
        break;
    }
    section->Release();
    m_log.push_back("GetModel, and an ISection edit of section " + std::to_string(index) + ": " + what +
                    (hr == S_OK ? "" : " (refused)"));
    // The model the host edited must have been the one expected; the edit is then part of it.
    if (!CheckPicture(seen, "GetModel for an edit")) return;
    m_expected.pictures = {*picture};
}

void SequenceRun::PutAxes()
{
    const std::uint8_t operand = Next();
    // Bit 0 picks the property and bit 1 the value: 2 shows the global axes, 3 shows the local
    // ones, 0 and 1 hide them.
    const bool global = (operand & 1) == 0;
    const bool shown = (operand & 2) != 0;
    const HRESULT hr = Put(global ? DISPID_SHOWGLOBALAXES : DISPID_SHOWLOCALAXES, MakeVariantBool(shown));
    m_log.push_back(std::string("put ") + (global ? "ShowGlobalAxes " : "ShowLocalAxes ") + (shown ? "TRUE" : "FALSE") +
                    (hr == S_OK ? "" : " (refused)"));
    if (hr != S_OK) return;
    (global ? m_expected.globalAxes : m_expected.localAxes) = shown;
}

// A new control's ModelPath names the model of the install folder; it reads it when a call
// first needs the model.
void SequenceRun::NewControl()
{
    ReleaseControl();
    m_control = new BRENVIX_CONTROL_CLASS;
    m_expected = Expected{};
    const std::optional<FileModel> read = ReadFile(File::Installed);
    // The run reads the installed file now, although the control may wait until it needs it.
    // Without a readable file the path counts as unread, so a save must not write over it; held
    // stays as a fresh Expected has it.
    m_expected.unread = !read;
    if (read) m_expected.pictures.push_back(read->picture);
    m_log.push_back("a new control");
}

// ---- host calls -------------------------------------------------------------------------------

HRESULT SequenceRun::Put(DISPID id, VARIANT value)
{
    // A property put names its single argument DISPID_PROPERTYPUT, as Automation requires. The
    // value is taken over and cleared below, so callers hand in a fresh VARIANT and keep nothing
    // of it.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS put{&value, &named, 1, 1};
    const HRESULT hr = static_cast<IDispatch*>(m_control)->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &put, nullptr,
                                                                  nullptr, nullptr);
    VariantClear(&value);
    return hr;
}

// A failed call, a result that is no VT_BOOL and a plain FALSE all come back as false. A null
// argument makes a call without arguments; one that is given stays the caller's to clear.
bool SequenceRun::CallForBool(DISPID id, VARIANT* argument, HRESULT* hr)
{
    VARIANT result;
    VariantInit(&result);
    DISPPARAMS params{argument, nullptr, argument != nullptr ? 1u : 0u, 0};
    *hr = static_cast<IDispatch*>(m_control)->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
    const bool answered = *hr == S_OK && result.vt == VT_BOOL && result.boolVal != 0;
    VariantClear(&result);
    return answered;
}

// The caller gets a reference of its own and has to release it; null means that the call failed or
// gave no such interface. Clearing the VARIANT drops the reference in the result, not the one
// handed out.
IModel* SequenceRun::ModelOf()
{
    VARIANT result;
    VariantInit(&result);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    IModel* model = nullptr;
    if (static_cast<IDispatch*>(m_control)->Invoke(DISPID_GETMODEL, IID_NULL, 0, DISPATCH_METHOD, &none, &result, nullptr,
                                                   nullptr) == S_OK &&
        result.vt == VT_UNKNOWN && result.punkVal != nullptr) {
        result.punkVal->QueryInterface(IID_IModel, reinterpret_cast<void**>(&model));
    }
    VariantClear(&result);
    return model;
}

// The caller owns the reference and gives it back right after its one call, before ReleaseControl
// can count the control down.
IPersistPropertyBag* SequenceRun::Persist()
{
    IPersistPropertyBag* persist = nullptr;
    static_cast<IDispatch*>(m_control)->QueryInterface(IID_IPersistPropertyBag, reinterpret_cast<void**>(&persist));
    return persist;
}

// An empty optional means that the get failed, which is not the same as an empty path. The text is
// copied out before VariantClear frees the BSTR.
std::optional<std::string> SequenceRun::ModelPathText()
{
    VARIANT result;
    VariantInit(&result);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    if (static_cast<IDispatch*>(m_control)->Invoke(DISPID_MODELPATH, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result,
                                                   nullptr, nullptr) != S_OK ||
        result.vt != VT_BSTR) {
        VariantClear(&result);
        return std::nullopt;
    }
    std::string text = StringFromBstr(result.bstrVal);
    VariantClear(&result);
    return text;
}

// Every reference the host holds let go, as a host that closes the document.
void SequenceRun::ReleaseControl()
{
    if (m_control == nullptr) return;
    // The window goes while the control object still exists, since the releases below end the
    // object.
    if (IsWindow(m_control->GetSafeHwnd())) m_control->DestroyWindow();
    // Releases until the count is 0, whoever took the references. Interface pointers obtained in a
    // step must therefore have been given back by then: releasing one later would reach a deleted
    // object.
    while (m_control->Release() != 0) {
    }
    m_control = nullptr;
}

// ---- checks -----------------------------------------------------------------------------------

std::optional<FileModel> SequenceRun::ReadFile(File file) const
{
    // Works on the bytes in the folder and not through the control, so the result can serve as a
    // measure of the control's answers. It is empty both when there is no file and when the kernel
    // reads no model from it.
    const std::optional<std::string> bytes = m_files.Bytes(file);
    if (!bytes) return std::nullopt;
    return ReadModelFile(*bytes);
}

// Only a write that answered TRUE may change a file, and only its own; the file then holds the
// model the control holds.
void SequenceRun::CheckWrite(const ScratchModelFiles::Snapshot& before, File target, bool answered, const char* call)
{
    const ScratchModelFiles::Snapshot after = m_files.Take();
    // For File::None the list stays empty, so every change counts as foreign. Otherwise it is
    // taken from the folder as it is after the call, and a change under the file's name or its
    // hard link is allowed.
    const std::vector<std::string> own = target != File::None ? m_files.EntriesOf(target) : std::vector<std::string>();
    std::vector<std::string> changed;
    // This pass finds entries that were altered or removed, and the next one those that were
    // added. Together they cover both snapshots without naming an entry twice.
    for (const auto& [name, entry] : before) {
        const auto found = after.find(name);
        if (found == after.end() || !(found->second == entry)) changed.push_back(name);
    }
    for (const auto& [name, entry] : after) {
        if (before.find(name) == before.end()) changed.push_back(name);
    }
    for (const std::string& name : changed) {
        if (!answered || std::find(own.begin(), own.end(), name) == own.end()) {
            return Fail(std::string(call) + (answered ? " answered TRUE" : " answered FALSE") + " and changed " + name +
                        " from " + EntryText(before, name) + " to " + EntryText(after, name));
        }
    }
    if (!answered) return;
    // Comes after the comparison, because it changes the folder itself and its changes would
    // otherwise be charged to the call.
    m_files.JoinHardLinks(before);
    CheckFileHolds(target, call);
}

// A save of a model the control read, to a place a save may write, with room on the disk, must
// succeed: a control that refused every save would keep every file as it was.
void SequenceRun::CheckSaveSucceeded(File target, bool answered, std::optional<rlim_t> room, const char* call)
{
    // Any room that was set excuses a refusal, however large it was, because the run does not work
    // out how long the save would have been. An unread model and a place that cannot be written
    // excuse it too.
    if (answered || room || m_expected.unread || !ScratchModelFiles::IsWritable(target)) return;
    Fail(std::string(call) + " answered FALSE for the model read, onto " + kFileNames[static_cast<int>(target)] +
         ", which a save may write");
}

void SequenceRun::CheckFileHolds(File target, const char* call)
{
    const std::optional<FileModel> read = ReadFile(target);
    if (!read) {
        return Fail(std::string(call) + " answered TRUE, but " + kFileNames[static_cast<int>(target)] +
                    " holds no model the kernel reads");
    }
    const std::string where = std::string("the file ") + call + " wrote";
    if (m_expected.pictures.empty()) {
        // Which model the control holds is not known yet: the file must hold the one it describes.
        IModel* model = ModelOf();
        std::string failure;
        const std::optional<ModelPicture> held = model != nullptr ? PictureOf(*model, &failure) : std::nullopt;
        if (model != nullptr) model->Release();
        if (!held) return Fail(std::string("a read of the model after ") + call + " failed: " + failure);
        // The model is asked for after the save, so what the control describes now becomes the
        // picture the file has to match.
        m_expected.pictures = {*held};
    }
    // SameOnFile compares what a file can tell of a model, while CheckPicture, which reads the
    // live model, asks for full equality.
    const auto kept = std::find_if(m_expected.pictures.begin(), m_expected.pictures.end(),
                                   [&](const ModelPicture& expected) { return read->picture.SameOnFile(expected); });
    if (kept == m_expected.pictures.end()) {
        return Fail(where + " describes " + read->picture.Text() + ", not " + ExpectedPictures());
    }
    // Several pictures may have been possible; the file settles which one it is. The expected
    // picture is kept, not the one read back, and the braces copy it before the vector it lies in
    // is replaced.
    m_expected.pictures = {*kept};
    if (read->globalAxes != m_expected.globalAxes) {
        return Fail(where + " has the global axes " + YesNo(read->globalAxes) +
                    ", but the host set them " + YesNo(m_expected.globalAxes));
    }
    // The file may carry several local flags, and each must agree with the one the host set. With
    // none in the file there is nothing to compare.
    for (const bool local : read->localAxes) {
        if (local != m_expected.localAxes) {
            return Fail(where + " has local axes " + YesNo(local) +
                        ", but the host set them " + YesNo(m_expected.localAxes));
        }
    }
}

// A picture the run expected, or the first one seen when it expected none in particular.
bool SequenceRun::CheckPicture(const ModelPicture& picture, const std::string& where)
{
    if (!m_expected.pictures.empty() &&
        std::find(m_expected.pictures.begin(), m_expected.pictures.end(), picture) == m_expected.pictures.end()) {
        Fail(where + " describes " + picture.Text() + ", not " + ExpectedPictures());
        return false;
    }
    // Whichever picture matched, or was the first to be seen, is from now on the only one
    // accepted.
    m_expected.pictures = {picture};
    return true;
}

// The control's model came from the file ModelPath names, or was last saved there.
void SequenceRun::CheckModelPath()
{
    // Runs after every step that broke no rule. It compares files and not text, so the control may
    // give back any spelling of the right one.
    const std::optional<std::string> text = ModelPathText();
    if (!text) return Fail("the get of ModelPath failed");
    const std::optional<File> file = m_files.FileOf(*text);
    if (!file) return Fail("ModelPath \"" + *text + "\" names none of the files");
    if (*file != m_expected.path) {
        Fail("ModelPath names " + Describe(*file, *text) + ", but the model is that of " +
             kFileNames[static_cast<int>(m_expected.path)]);
    }
}

// Gives the accepted pictures joined by "or", with the name of the expected file in brackets, for
// the end of a finding.
std::string SequenceRun::ExpectedPictures() const
{
    std::string text;
    for (const ModelPicture& picture : m_expected.pictures) text += (text.empty() ? "" : " or ") + picture.Text();
    return text + " (" + kFileNames[static_cast<int>(m_expected.path)] + ")";
}

// Keeps the first broken rule, since later ones may merely follow from it, and adds the steps
// logged so far. It does not stop its caller: a check has to return by itself, and Play ends the
// run when it sees the finding.
void SequenceRun::Fail(const std::string& rule)
{
    if (!m_finding.empty()) return;
    m_finding = rule + "\n  after:";
    for (const std::string& step : m_log) m_finding += "\n    " + step;
}

}  // namespace control_sequence
