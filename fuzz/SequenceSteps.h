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
    Count
};

// A file operand: which file (modulo the files), and how its path is spelled (the byte divided
// by the number of files, modulo the spellings).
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
    Count
};

enum class Spelling : std::uint8_t {
    Plain,         // the absolute path
    DotSegment,    // with a "." folder
    ParentSegment, // through a folder and ".." back
    Link,          // a symbolic link beside it
    Relative,      // relative to the working folder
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

constexpr std::uint8_t FileOperand(File file, Spelling spelling)
{
    return static_cast<std::uint8_t>(static_cast<int>(file) +
                                     static_cast<int>(File::Count) * static_cast<int>(spelling));
}

}  // namespace control_sequence
