#pragma once
// The encoding of a sequence of host calls on the control, shared by the sequence fuzz target
// and the program that writes its seeds. An input is a setup byte, then steps: a step's byte
// (modulo the number of steps) names it, and the bytes after it give its operands, read as 0
// once the input ends.
#include <cstdint>

namespace control_sequence {

// The setup byte: bit 0 places a sample model where a new control's default ModelPath points.
constexpr std::uint8_t kInstalledModel = 1;

enum class Step : std::uint8_t {
    PutModelPath,  // operand: a file
    LoadBag,       // operands: a file (bit 7 of the flags leaves ModelPath out), flags, colour
    LoadSavedBag,  // the bag of the last SaveBag (LoadBag's when there was none)
    InitNew,
    SaveBag,
    Attach,
    Paint,
    Detach,
    Save,
    SaveAs,        // operand: a file; through the dispatch method
    ModelSave,     // operand: a file; through IModel::Save
    ReadModel,     // GetModel, then every section read through ISection
    EditSection,   // operands: section, what to change, value
    PutAxes,       // operand: bit 0 the global or local axes, bit 1 shown
    NewControl,    // the control released, and a new one made
    NoRoom,        // operand: the next save may write that many times kNoRoomUnit bytes to a file,
                   // and a write in place half as many
    Count
};

// A file operand: which file, and how its path is spelled (ChooseFile).
enum class File : std::uint8_t {
    Sample,      // a sample model
    Other,       // another sample model
    Damaged,     // a sample model cut short
    Empty,       // no bytes
    Missing,     // nothing there
    ReadOnly,    // a sample model no one may write
    NoFolder,    // in a folder that does not exist
    Installed,   // where a new control's ModelPath points; a sample model when the setup says so
    None,        // the empty path
    Locked,      // a sample model in a folder that refuses new files: a save writes it in place
    LockedNew,   // nothing there, in that folder
    Count
};

enum class Spelling : std::uint8_t {
    Plain,         // the absolute path
    DotSegment,    // with a "." folder
    ParentSegment, // through a folder and ".." back
    Link,          // a symbolic link beside it
    Relative,      // relative to the working folder
    HardLink,      // a second name of the file beside it; the path itself for a file not there
    Count
};

// The flags operand of LoadBag.
constexpr std::uint8_t kBagGlobalAxes = 1;
constexpr std::uint8_t kBagLocalAxes = 2;
constexpr std::uint8_t kBagRenderSolid = 4;
constexpr std::uint8_t kBagWithoutPath = 0x80;

// What EditSection changes, by its operand modulo this count.
enum class Edit : std::uint8_t { Resolution, Name, Visible, Count };

// Steps after these are not run: an input's time stays bounded.
constexpr int kMaxSteps = 24;

// The bytes a NoRoom operand counts in: the sample models are between 870 and 1357 bytes long,
// so that low operands leave a save no room (it is refused before it writes), middle ones room
// for the file but not for a write in place, which breaks off and puts the old bytes back, and
// high ones room for the shorter models.
constexpr int kNoRoomUnit = 8;

struct FileChoice {
    File file;
    Spelling spelling;
};

// The files before Locked and the spellings before HardLink keep the operands they always had
// (file = byte % 9, spelling = byte / 9), so that the findings kept in fuzz/control_regressions
// replay the calls they were found with; the later pairs take the operands after them.
constexpr int kFiles = static_cast<int>(File::Count);
constexpr int kSpellings = static_cast<int>(Spelling::Count);
constexpr int kFirstFiles = static_cast<int>(File::Locked);
constexpr int kFirstSpellings = static_cast<int>(Spelling::HardLink);

constexpr FileChoice ChooseFile(std::uint8_t operand)
{
    int index = operand % (kFiles * kSpellings);
    if (index < kFirstFiles * kFirstSpellings) {
        return {static_cast<File>(index % kFirstFiles), static_cast<Spelling>(index / kFirstFiles)};
    }
    index -= kFirstFiles * kFirstSpellings;
    for (int s = 0; s < kSpellings; ++s) {
        for (int f = 0; f < kFiles; ++f) {
            if (f < kFirstFiles && s < kFirstSpellings) continue;
            if (index-- == 0) return {static_cast<File>(f), static_cast<Spelling>(s)};
        }
    }
    return {File::None, Spelling::Plain};
}

constexpr std::uint8_t FileOperand(File file, Spelling spelling)
{
    for (int operand = 0; operand < kFiles * kSpellings; ++operand) {
        const FileChoice choice = ChooseFile(static_cast<std::uint8_t>(operand));
        if (choice.file == file && choice.spelling == spelling) return static_cast<std::uint8_t>(operand);
    }
    return 0;
}

static_assert(FileOperand(File::Missing, Spelling::Link) == 31 && FileOperand(File::None, Spelling::Relative) == 44,
              "the operands of the first files and spellings are those the kept findings use");
static_assert(ChooseFile(FileOperand(File::LockedNew, Spelling::HardLink)).file == File::LockedNew);

}  // namespace control_sequence
