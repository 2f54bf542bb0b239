/*
 * Keeps a scratch folder of model files in known states: whole, damaged, empty, read-only, absent
 * or in a locked folder. The constructor reads the sample models into memory and leaves the folder
 * empty, so Reset has to run before the files can be used; it rebuilds everything from those
 * bytes. Spell turns a File into one of several paths to it and FileOf goes back. Take records the
 * folder's state, and JoinHardLinks uses such a record to link names that a save has parted. All
 * paths derive from NameOf.
 */
#include "ScratchModelFiles.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>

namespace control_sequence {

namespace fs = std::filesystem;

namespace {

// A file without write bits: the kernel's save refuses it even to the system's manager.
constexpr unsigned kReadOnlyMode = 0444;
constexpr unsigned kWritableMode = 0644;
constexpr unsigned kFolderMode = 0755;
// A folder whose files may be written but that takes no new file: a save writes in place.
constexpr unsigned kLockedFolderMode = 0555;
constexpr const char* kLinkPrefix = "link-";
constexpr const char* kHardLinkPrefix = "hard-";
constexpr const char* kLockedFolder = "locked";

// None and Count are values of the enum without a file behind them; the loops up to kFiles use
// this to skip them.
bool IsFile(File file) { return file != File::None && file != File::Count; }

// Compares the files on disk, not the paths, so two hard links to one file are the same. An error,
// such as a missing file, gives false.
bool SameFile(const fs::path& a, const fs::path& b)
{
    std::error_code error;
    return fs::equivalent(a, b, error) && !error;
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string SampleModel(const char* name) { return ReadAll(fs::path(VISTREL_MODELS_DIR) / name); }

// mkdtemp replaces the six X characters in the string itself and makes the folder, so the pattern
// must be a writable string and holds the final path afterwards.
fs::path NewFolder()
{
    std::string pattern = (fs::temp_directory_path() / "control-sequence-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no scratch folder");
    return pattern;
}

}  // namespace

ScratchModelFiles::ScratchModelFiles() : ScratchModelFiles(NewFolder()) {}

// Whatever the given folder holds is deleted, so it must be one the caller can lose. The samples
// are read before that, and a sample that cannot be read throws while the folder is still
// untouched.
ScratchModelFiles::ScratchModelFiles(const fs::path& folder)
    : m_folder(fs::absolute(folder)), m_sample(SampleModel("Cube.glm")), m_other(SampleModel("Revolution.glm")),
      m_readOnlySample(SampleModel("Cylinder.glm"))
{
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
    // Worked out against the current directory of this moment; if the process changes directory
    // later, Spelling::Relative leads elsewhere.
    m_relativeFolder = fs::relative(m_folder, fs::current_path());
}

ScratchModelFiles::~ScratchModelFiles()
{
    // Entries cannot be removed from a folder without write bits, so it is opened first. The
    // removal takes an error code because a destructor must not throw.
    Unlock();
    std::error_code ignored;
    fs::remove_all(m_folder, ignored);
}

// The result of chmod is ignored on purpose, as the folder does not exist yet at the first Reset.
void ScratchModelFiles::Unlock() const { ::chmod((m_folder / kLockedFolder).c_str(), kFolderMode); }

// Paths are relative to the scratch folder. The last part of each must be unique, since the
// symbolic links all lie in the top folder and are named by that part alone.
const char* ScratchModelFiles::NameOf(File file)
{
    switch (file) {
    case File::Sample: return "sample.glm";
    case File::Other: return "other.glm";
    case File::Damaged: return "damaged.glm";
    case File::Empty: return "empty.glm";
    case File::Missing: return "missing.glm";
    case File::ReadOnly: return "readonly.glm";
    case File::NoFolder: return "nofolder/unwritten.glm";
    case File::Installed: return "install/Models/Cube.glm";
    case File::Locked: return "locked/model.glm";
    case File::LockedNew: return "locked/unmade.glm";
    default: return "";
    }
}

fs::path ScratchModelFiles::Real(File file) const { return m_folder / NameOf(file); }

// Stays in the folder of the real file: locked/model.glm gives locked/hard-model.glm.
fs::path ScratchModelFiles::HardLinkOf(File file) const
{
    const fs::path real = Real(file);
    return real.parent_path() / (kHardLinkPrefix + real.filename().string());
}

std::string ScratchModelFiles::InstallFolder() const { return (m_folder / "install").string() + "/"; }

void ScratchModelFiles::Place(File file, const std::string& bytes, unsigned mode)
{
    const fs::path path = Real(file);
    // The temporary stream closes at the end of this statement, so the bytes are written before
    // the mode can take the write bits away.
    std::ofstream(path, std::ios::binary) << bytes;
    ::chmod(path.c_str(), mode);
}

// Throws away all that an earlier run left and builds the folder anew. The locked folder loses its
// write bits last, because its file and that file's hard link have to be made inside it first.
void ScratchModelFiles::Reset(bool installed)
{
    Unlock();
    fs::remove_all(m_folder);
    fs::create_directories(m_folder / "sub");
    fs::create_directories(m_folder / "install" / "Models");
    fs::create_directories(m_folder / kLockedFolder);
    Place(File::Sample, m_sample, kWritableMode);
    Place(File::Other, m_other, kWritableMode);
    // The first half of the sample, rounded down: 1001 bytes would leave 500.
    Place(File::Damaged, m_sample.substr(0, m_sample.size() / 2), kWritableMode);
    Place(File::Empty, "", kWritableMode);
    Place(File::ReadOnly, m_readOnlySample, kReadOnlyMode);
    if (installed) Place(File::Installed, m_sample, kWritableMode);
    Place(File::Locked, m_other, kWritableMode);
    for (int i = 0; i < kFiles; ++i) {
        const auto file = static_cast<File>(i);
        if (!IsFile(file)) continue;
        const fs::path target = NameOf(file);
        // The target is a relative path, resolved from the scratch folder where the link lies. It
        // is made even when the target does not exist.
        fs::create_symlink(target, m_folder / (kLinkPrefix + target.filename().string()));
        // A hard link needs an existing file, so absent files have none; Spell falls back to the
        // real path for them.
        if (fs::exists(Real(file))) fs::create_hard_link(Real(file), HardLinkOf(file));
    }
    ::chmod((m_folder / kLockedFolder).c_str(), kLockedFolderMode);
}

// File::Locked counts as writable because the file has its own write bits, while File::LockedNew
// would need a new entry in the locked folder.
bool ScratchModelFiles::IsWritable(File file)
{
    switch (file) {
    case File::Sample:
    case File::Other:
    case File::Damaged:
    case File::Empty:
    case File::Missing:
    case File::Installed:
    case File::Locked: return true;
    default: return false;
    }
}

// A save that replaces a file instead of writing into it leaves the other hard link on the old
// content. This finds such pairs and links the stale name to the written file; before must be a
// snapshot taken ahead of the save.
void ScratchModelFiles::JoinHardLinks(const Snapshot& before)
{
    const Snapshot after = Take();
    for (int i = 0; i < kFiles; ++i) {
        const auto file = static_cast<File>(i);
        if (!IsFile(file)) continue;
        const fs::path real = Real(file);
        const fs::path hard = HardLinkOf(file);
        if (!fs::exists(real) || !fs::exists(hard) || SameFile(real, hard)) continue;
        const std::string name = EntriesOf(file).front();
        // If the real name is new or changed it was the one written, and it wins when both
        // changed; otherwise it was the hard link. After a save that replaced hard-sample.glm,
        // sample.glm is unchanged, so sample.glm is removed and linked anew.
        const bool realWritten = before.count(name) == 0 || after.count(name) == 0 || !(before.at(name) == after.at(name));
        const fs::path& written = realWritten ? real : hard;
        const fs::path& stale = realWritten ? hard : real;
        fs::remove(stale);
        fs::create_hard_link(written, stale);
    }
}

std::string ScratchModelFiles::Spell(File file, Spelling spelling) const
{
    if (file == File::None) return "";
    const fs::path name = NameOf(file);
    std::error_code error;
    switch (spelling) {
    case Spelling::HardLink:
        // symlink_status looks at the entry itself and reports a missing one without throwing.
        return fs::exists(fs::symlink_status(HardLinkOf(file), error)) ? HardLinkOf(file).string() : Real(file).string();
    case Spelling::DotSegment: return (m_folder / "." / name).string();
    // The path passes through sub, which Reset makes only so that this spelling resolves.
    case Spelling::ParentSegment: return (m_folder / "sub" / ".." / name).string();
    case Spelling::Link: return (m_folder / (kLinkPrefix + name.filename().string())).string();
    case Spelling::Relative: return (m_relativeFolder / name).string();
    default: return Real(file).string();
    }
}

// Tries every spelling as text first, because a hard link's path does not resolve to the real
// name. Only then are resolved paths compared, which catches spellings that Spell does not make.
std::optional<File> ScratchModelFiles::FileOf(const std::string& path) const
{
    if (path.empty()) return File::None;
    for (int i = 0; i < kFiles; ++i) {
        for (int s = 0; s < kSpellings; ++s) {
            if (IsFile(static_cast<File>(i)) && Spell(static_cast<File>(i), static_cast<Spelling>(s)) == path) {
                return static_cast<File>(i);
            }
        }
    }
    std::error_code error;
    // The weak form accepts a path whose last parts do not exist, so a file not yet made can still
    // be recognised.
    const fs::path resolved = fs::weakly_canonical(path, error);
    if (error) return std::nullopt;
    for (int i = 0; i < kFiles; ++i) {
        if (IsFile(static_cast<File>(i)) && fs::weakly_canonical(Real(static_cast<File>(i)), error) == resolved) {
            return static_cast<File>(i);
        }
    }
    return std::nullopt;
}

// The real name comes first, which JoinHardLinks relies on; both are relative to the folder, like
// the keys of a Snapshot.
std::vector<std::string> ScratchModelFiles::EntriesOf(File file) const
{
    return {NameOf(file), HardLinkOf(file).lexically_relative(m_folder).string()};
}

std::optional<std::string> ScratchModelFiles::Bytes(File file) const
{
    if (file == File::None) return std::nullopt;
    std::error_code error;
    // The entry itself must be a regular file: an absent one, or a symbolic link in its place,
    // gives an empty result.
    if (!fs::is_regular_file(fs::symlink_status(Real(file), error))) return std::nullopt;
    return ReadAll(Real(file));
}

// Records type, mode and content for each entry. Symbolic links are kept as their target text and
// not followed, so one without a target does no harm and a link replaced by a file shows up as a
// change.
ScratchModelFiles::Snapshot ScratchModelFiles::Take() const
{
    Snapshot snapshot;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_folder)) {
        const fs::file_status status = entry.symlink_status();
        const std::string name = entry.path().lexically_relative(m_folder).string();
        const unsigned mode = static_cast<unsigned>(status.permissions());
        if (fs::is_symlink(status)) {
            snapshot[name] = {'l', mode, fs::read_symlink(entry.path()).string()};
        } else if (fs::is_directory(status)) {
            snapshot[name] = {'d', mode, {}};
        } else {
            snapshot[name] = {'f', mode, ReadAll(entry.path())};
        }
    }
    return snapshot;
}

}  // namespace control_sequence
