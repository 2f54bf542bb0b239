// Writes sequences of host calls on the control into the seed corpus: the orders of a container
// that opens a document (a bag, then the first view), of a script that reads, edits and saves
// the model, of calls on files that cannot be read or written, on a folder that takes no new file
// and on a disk with no room left. Usage: make_sequence_seeds <folder>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "SequenceSteps.h"

namespace {

using namespace control_sequence;

// Builds one input as a flat run of bytes: the setup byte, then for each step its own byte
// followed by its operands. Nothing marks a length or an end, so whoever reads the bytes has to
// know how many operands each step takes. Sequence().Then(Step::PutAxes, {3}) holds three bytes:
// 0, the step and 3.
class Sequence {
public:
    // The setup byte goes in here so that it stands before any step; even a sequence without steps
    // is one byte long.
    explicit Sequence(std::uint8_t setup = 0) { m_bytes.push_back(setup); }

    // Appends the step and its operands and returns the same object for chaining. The operand
    // count is not checked against the step, and one too many or too few would shift the meaning
    // of the bytes behind it.
    Sequence& Then(Step step, std::initializer_list<std::uint8_t> operands = {})
    {
        m_bytes.push_back(static_cast<std::uint8_t>(step));
        m_bytes.insert(m_bytes.end(), operands);
        return *this;
    }
    // For steps whose single operand is a file: file and spelling share one byte, packed by
    // FileOperand. The braces in the call pick the overload above.
    Sequence& Then(Step step, File file, Spelling spelling = Spelling::Plain)
    {
        return Then(step, {FileOperand(file, spelling)});
    }
    // A bag takes three operands in this order: the file byte, the flags and a fixed last byte.
    Sequence& Bag(File file, Spelling spelling, std::uint8_t flags)
    {
        return Then(Step::LoadBag, {FileOperand(file, spelling), flags, 0x40});
    }
    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

constexpr std::uint8_t kAllShown = kBagGlobalAxes | kBagLocalAxes | kBagRenderSolid;

// Each chain ends in a reference to a temporary Sequence. emplace_back copies it into the pair
// before the statement ends, so the list owns its bytes. The names become file names in one folder
// and must differ from each other.
std::vector<std::pair<std::string, Sequence>> Sequences()
{
    std::vector<std::pair<std::string, Sequence>> sequences;
    // The bag names the file before Attach, so the view comes to a control that has already been
    // given its path. Both saves stand before Detach, while the view is still there.
    sequences.emplace_back("sequence_container_opens_and_saves",
                           Sequence()
                               .Bag(File::Sample, Spelling::Plain, kAllShown)
                               .Then(Step::Attach)
                               .Then(Step::Paint)
                               .Then(Step::Save)
                               .Then(Step::SaveBag)
                               .Then(Step::Detach));
    // No Attach anywhere: both saves and the read come to a control that has had only its bag.
    sequences.emplace_back("sequence_bag_then_save_before_the_view",
                           Sequence()
                               .Bag(File::Sample, Spelling::Plain, kBagLocalAxes)
                               .Then(Step::Save)
                               .Then(Step::SaveAs, File::Missing)
                               .Then(Step::ReadModel));
    // One edit goes before each save, so the two saves have different models to write. The second
    // goes to another file through the model's own save, in a spelling that differs from the plain
    // path.
    sequences.emplace_back("sequence_script_edits_and_saves",
                           Sequence(kInstalledModel)
                               .Then(Step::ReadModel)
                               .Then(Step::EditSection, {0, static_cast<std::uint8_t>(Edit::Resolution), 3})
                               .Then(Step::Save)
                               .Then(Step::EditSection, {0, static_cast<std::uint8_t>(Edit::Name), 1})
                               .Then(Step::ModelSave, File::Other, Spelling::DotSegment)
                               .Then(Step::ReadModel));
    // The whole file goes first, so the damaged one, which ScratchModelFiles cuts to half the
    // sample's bytes, is put on a control that was given a good path before. The bag then names
    // the damaged file again through its symbolic link.
    sequences.emplace_back("sequence_damaged_file_kept",
                           Sequence()
                               .Then(Step::PutModelPath, File::Sample)
                               .Then(Step::PutModelPath, File::Damaged)
                               .Bag(File::Damaged, Spelling::Link, 0)
                               .Then(Step::Attach)
                               .Then(Step::Save)
                               .Then(Step::SaveAs, File::Damaged, Spelling::ParentSegment));
    // ScratchModelFiles::Reset makes no file for File::Missing but does make its symbolic link, so
    // the SaveAs through Spelling::Link names a link set up without a target. The SaveAs to
    // File::Other that follows has an existing file to write over.
    sequences.emplace_back("sequence_missing_file_at_the_first_view",
                           Sequence()
                               .Bag(File::Missing, Spelling::Relative, kBagGlobalAxes)
                               .Then(Step::Attach)
                               .Then(Step::Paint)
                               .Then(Step::Save)
                               .Then(Step::SaveAs, File::Missing, Spelling::Link)
                               .Then(Step::SaveAs, File::Other)
                               .Then(Step::ReadModel));
    // SaveBag has to stand before NewControl and LoadSavedBag after it: the second control is to
    // start from what the first one stored. The path and the axes are set before the bag is saved
    // so that it has something to carry over.
    sequences.emplace_back("sequence_document_reopened",
                           Sequence()
                               .Then(Step::PutModelPath, File::Other)
                               .Then(Step::PutAxes, {3})
                               .Then(Step::SaveBag)
                               .Then(Step::NewControl)
                               .Then(Step::LoadSavedBag)
                               .Then(Step::Attach)
                               .Then(Step::Paint)
                               .Then(Step::Save)
                               .Then(Step::ReadModel));
    // Two kinds of refusal are mixed here: File::ReadOnly exists without write bits, and
    // File::NoFolder lies in a folder that ScratchModelFiles::Reset does not make. File::Empty is
    // the exception, a file of no bytes that can be written.
    sequences.emplace_back("sequence_files_that_refuse_writing",
                           Sequence()
                               .Then(Step::PutModelPath, File::ReadOnly)
                               .Then(Step::Save)
                               .Then(Step::SaveAs, File::NoFolder)
                               .Then(Step::ModelSave, File::ReadOnly, Spelling::DotSegment)
                               .Then(Step::ModelSave, File::Empty, Spelling::Relative)
                               .Then(Step::InitNew)
                               .Then(Step::SaveBag));
    // The path goes from unset to empty: File::None is spelled as the empty string. The closing
    // SaveAs then gives a real file name after that empty path.
    sequences.emplace_back("sequence_default_model_and_empty_path",
                           Sequence(kInstalledModel)
                               .Then(Step::Save)
                               .Then(Step::NewControl)
                               .Then(Step::InitNew)
                               .Then(Step::Attach)
                               .Then(Step::Paint)
                               .Then(Step::Detach)
                               .Then(Step::PutModelPath, File::None)
                               .Then(Step::ReadModel)
                               .Then(Step::SaveAs, File::Missing));
    // File::Locked can be written although its folder takes no new entry, so a save cannot put a
    // new file beside it and swap the two. File::LockedNew needs just such an entry. The SaveAs to
    // File::Sample leaves the locked folder again.
    sequences.emplace_back("sequence_locked_folder_written_in_place",
                           Sequence()
                               .Then(Step::PutModelPath, File::Locked)
                               .Then(Step::EditSection, {0, static_cast<std::uint8_t>(Edit::Resolution), 5})
                               .Then(Step::Save)
                               .Then(Step::ModelSave, File::Locked, Spelling::HardLink)
                               .Then(Step::SaveAs, File::LockedNew)
                               .Then(Step::SaveAs, File::Sample)
                               .Then(Step::ReadModel));
    // One file under four names: plain, hard link, dot segment and symbolic link. The first bag
    // arrives with the edit still unsaved. A hard link is the hardest to match, since resolving
    // its path does not lead to the plain name.
    sequences.emplace_back("sequence_held_file_under_its_other_names",
                           Sequence()
                               .Then(Step::PutModelPath, File::Sample)
                               .Then(Step::EditSection, {0, static_cast<std::uint8_t>(Edit::Name), 0})
                               .Bag(File::Sample, Spelling::HardLink, kBagLocalAxes)
                               .Then(Step::ReadModel)
                               .Bag(File::Sample, Spelling::DotSegment, kBagGlobalAxes)
                               .Then(Step::Save)
                               .Then(Step::SaveAs, File::Sample, Spelling::HardLink)
                               .Bag(File::Sample, Spelling::Link, 0)
                               .Then(Step::ReadModel));
    // Each NoRoom stands directly before the save it is meant for, with a different operand each
    // time, and the three saves take three different routes: Save, SaveAs and the model's own
    // save.
    sequences.emplace_back("sequence_saves_with_no_room",
                           Sequence()
                               .Then(Step::PutModelPath, File::Other)
                               .Then(Step::NoRoom, {16})
                               .Then(Step::Save)
                               .Then(Step::NoRoom, {0})
                               .Then(Step::SaveAs, File::Missing)
                               .Then(Step::NoRoom, {250})
                               .Then(Step::ModelSave, File::Sample, Spelling::HardLink)
                               .Then(Step::ReadModel));
    return sequences;
}

}  // namespace

// Returns 2 for a wrong call and 1 at the first file that fails, leaving the files written before
// it in place; 0 means the loop got through the whole list.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sequence_seeds <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    // The list returned by Sequences() lives until the loop ends, so the references bound here
    // stay valid.
    for (const auto& [name, sequence] : Sequences()) {
        std::ofstream out(folder / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(sequence.Bytes().data()), static_cast<std::streamsize>(sequence.Bytes().size()));
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", (folder / name).c_str());
            return 1;
        }
    }
    return 0;
}
