// Loads a whole model file through the loading half of CModel::SerializeFile. A refused file is
// a good outcome (the user is told, the model is empty); a fault, a leak, undefined behaviour or
// an exception escaping is a finding. A file that loads must save, and what it saved must load.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "CArchive.h"
#include "CMemFile.h"
#include "KernelMessageBox.h"
#include "Model.h"

namespace {

const bool g_quiet = (SetKernelMessageSink([](LPCSTR) {}), true);

std::vector<BYTE> Store(CModel& model)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    model.Serialize(ar);
    ar.Close();
    return file.Detach();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    C3DModel model;
    CMemFile file(std::vector<BYTE>(data, data + size));
    if (!model.ReadModel(file, CString("input.glm"))) {
        if (model.GetSectionCount() != 0) {
            std::fprintf(stderr, "refused file: the model is not empty\n");
            std::abort();
        }
        return 0;
    }
    CMemFile saved(Store(model));
    C3DModel again;
    if (!again.ReadModel(saved, CString("saved.glm"))) {
        std::fprintf(stderr, "round trip: the model refuses what it saved\n");
        std::abort();
    }
    return 0;
}
