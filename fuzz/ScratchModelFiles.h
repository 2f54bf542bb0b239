#pragma once
// The files a sequence of host calls names, in a scratch folder of the process's own: sample
// models, a damaged one, an empty one, a missing one, one no one may write, one in a folder that
// does not exist, the one a new control's ModelPath points at, and a sample model and a missing
// one in a folder that refuses new files; each under several spellings of its path, a hard link
// among them. Made afresh for every input, and photographed byte for byte so that a check can
// tell which files a call changed. The folder's permission bits bind only a process without the
// capabilities that pass over them: the run takes them off its thread (PermissionsApply.h).
// The control compares and keeps the paths it is given, and libFuzzer learns from what is
// compared: a folder named at random makes two runs of the same inputs explore apart. A run that
// must repeat itself names a folder of its own instead; one made at random keeps processes that
// run side by side apart.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "SequenceSteps.h"

namespace control_sequence {

class ScratchModelFiles {
public:
    // One entry of the folder: a file's permission bits and bytes, a link's target, or a folder.
    struct Entry {
        char kind;  // 'f' file, 'l' link, 'd' folder
        unsigned mode;
        std::string content;
        bool operator==(const Entry&) const = default;
    };
    // Every entry below the folder, by its path relative to it.
    using Snapshot = std::map<std::string, Entry>;

    // A new folder with a name of its own in the system's temporary folder.
    ScratchModelFiles();
    // The folder given (made absolute), emptied and reused; no other process may use it meanwhile.
    explicit ScratchModelFiles(const std::filesystem::path& folder);
    ~ScratchModelFiles();
    ScratchModelFiles(const ScratchModelFiles&) = delete;
    ScratchModelFiles& operator=(const ScratchModelFiles&) = delete;

    // The files as every input starts from; installed places a sample model at Installed.
    void Reset(bool installed);

    // The folder a new control takes as its install folder, ending in "/".
    std::string InstallFolder() const;
    std::string Spell(File file, Spelling spelling) const;
    // The file a path names, by its spelling or else by the file it resolves to; empty when it
    // names none of them.
    std::optional<File> FileOf(const std::string& path) const;
    // The entries of the folder that hold the file's bytes: its name and its hard link (a
    // symbolic link's target, not the link).
    std::vector<std::string> EntriesOf(File file) const;
    // A save through a temporary gives the name it writes a new file and leaves the hard link's
    // other name on the old one (as WriteFileThroughTemporary.h says). The run takes each file as
    // one file under all its names, so the name the save did not write becomes a hard link of
    // the one it wrote again; before is the folder before the save.
    void JoinHardLinks(const Snapshot& before);
    // A save may write there when the control holds a model it read: the file may be written or
    // made in its folder.
    static bool IsWritable(File file);
    // The file's bytes; empty when there is no file.
    std::optional<std::string> Bytes(File file) const;
    Snapshot Take() const;

private:
    std::filesystem::path Real(File file) const;
    std::filesystem::path HardLinkOf(File file) const;
    static const char* NameOf(File file);
    // Lets the folder be emptied: its files and the one that refuses new ones.
    void Unlock() const;
    void Place(File file, const std::string& bytes, unsigned mode);

    std::filesystem::path m_folder;
    std::filesystem::path m_relativeFolder;
    std::string m_sample;
    std::string m_other;
    std::string m_readOnlySample;
};

}  // namespace control_sequence
