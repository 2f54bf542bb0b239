#include "LoadModelFile.h"

#include "CArchive.h"
#include "CMemFile.h"
#include "KernelMessageBox.h"
#include "Model.h"

namespace {

std::vector<BYTE> Store(CModel& model)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    model.Serialize(ar);
    ar.Close();
    return file.Detach();
}

// Puts the previous message sink back however the trip ends.
class QuietMessages {
public:
    QuietMessages() : m_previous(SetKernelMessageSink([](LPCSTR) {})) {}
    ~QuietMessages() { SetKernelMessageSink(m_previous); }
    QuietMessages(const QuietMessages&) = delete;
    QuietMessages& operator=(const QuietMessages&) = delete;

private:
    KernelMessageSink m_previous;
};

}  // namespace

ModelFileTrip LoadModelFile(const std::uint8_t* data, std::size_t size)
{
    QuietMessages quiet;
    ModelFileTrip trip;
    C3DModel model;
    CMemFile file(std::vector<BYTE>(data, data + size));
    trip.loaded = model.ReadModel(file, CString("input.glm"));
    if (!trip.loaded) {
        trip.emptyWhenRefused = model.GetSectionCount() == 0;
        return trip;
    }
    CMemFile saved(Store(model));
    C3DModel again;
    trip.reloaded = again.ReadModel(saved, CString("saved.glm"));
    return trip;
}
