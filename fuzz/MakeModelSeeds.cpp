// Writes whole model files into the seed corpus: the hand-made files of the model tests, one of
// each shape (empty, old schemas, no persistence block, a tree, symmetries, a shared plane,
// linked boundary loops) and a section of each kind at the current and the oldest schema. Usage: make_model_seeds <folder>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "SectionKindBytes.h"

namespace {

using model_bytes::ModelFile;

// A section that has only its name set; every other field keeps the default that
// model_bytes::Section gives it.
model_bytes::Section Flat(const char* name)
{
    model_bytes::Section s;
    s.name = name;
    return s;
}

// Pairs each file name with the model to write under it. The variants start as copies of rich with
// a field or two changed, so rich must be complete before the first copy is taken.
std::vector<std::pair<std::string, ModelFile>> Files()
{
    std::vector<std::pair<std::string, ModelFile>> files;
    files.emplace_back("model_empty.glm", ModelFile{});

    ModelFile rich;
    model_bytes::Section parent = Flat("parent");
    parent.children = {Flat("child")};
    parent.symmetries = {model_bytes::Symmetry{}};
    // Plane 1 here and plane 3 of the other section both hold index 0, the one entry that
    // sharedPlanes gets below. Drop that entry and both would point at nothing.
    parent.planes[1].shared = 0;
    model_bytes::Section other = Flat("other");
    other.planes[3].shared = 0;
    model_bytes::Loop target;
    target.id = 7;
    model_bytes::Loop laid;
    laid.registered = 0;
    // The last number repeats target.id, which ties this cell to the other loop; change the two
    // together.
    laid.cells = {model_bytes::LoopCell{2, 3, 7}};
    other.loops = {target, laid};
    rich.sections = {parent, other};
    rich.sharedPlanes = {model_bytes::SharedPlane{}};
    rich.current = {0, 0};
    files.emplace_back("model_rich.glm", rich);

    for (std::uint16_t schema : {16, 17, 18}) {
        ModelFile old = rich;
        old.schema = schema;
        // Only the files of these three schemas carry a light entry, made of fifteen equal floats.
        old.lights = {std::vector<float>(15, 0.5f)};
        files.emplace_back("model_schema" + std::to_string(schema) + ".glm", old);
    }
    for (std::uint32_t persist : {0u, 1u, 3u, 4u}) {
        ModelFile older = rich;
        older.persistSchema = persist;
        files.emplace_back("model_persist" + std::to_string(persist) + ".glm", older);
    }
    ModelFile noBlock = rich;
    noBlock.block = false;
    files.emplace_back("model_no_block.glm", noBlock);

    for (model_bytes::Kind kind : model_bytes::kAllKinds) {
        for (std::uint16_t schema : {17, 19}) {
            ModelFile one;
            one.schema = schema;
            one.sections = {model_bytes::SectionOfKind(kind)};
            one.current = {0};
            // The name needs both the class and the schema: with the class alone, the second file
            // of a kind would overwrite the first.
            files.emplace_back(std::string("model_kind_") + model_bytes::ClassOf(kind) + "_" + std::to_string(schema) + ".glm",
                               one);
        }
    }
    return files;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (const auto& [name, file] : Files()) {
        const std::vector<std::uint8_t> bytes = model_bytes::Bytes(file);
        std::ofstream out(folder / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A stream that could not open also fails the write, so this test reports that case too.
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", (folder / name).c_str());
            return 1;
        }
    }
    return 0;
}
