/*
 * Takes one byte buffer through load, save, reload and second save, then updates and draws the
 * first model, noting in a ModelFileTrip how each stage went. A refused load ends the trip at
 * once, while a refused reload is only noted and the first model still goes on to its update. Both
 * saves come before the update, because capping the resolutions changes the sections of the model.
 */
#include "LoadModelFile.h"

#include <algorithm>
#include <string>
#include <vector>

#include "C3DSection.h"
#include "CArchive.h"
#include "CMemFile.h"
#include "CSectSOR.h"
#include "HeadlessDrawing.h"
#include "KernelMessageBox.h"
#include "Model.h"
#include "QuietMessages.h"
#include "RevolvedMeshCheck.h"
#include "Section.h"
#include "SectionMeshCheck.h"
#include "VertexCheck.h"

namespace {

std::vector<BYTE> Store(CModel& model)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    model.Serialize(ar);
    // The archive buffers what it writes, so it is closed before Detach takes the bytes; otherwise
    // the end of the save could be missing.
    ar.Close();
    return file.Detach();
}

void CompareSaves(const std::vector<BYTE>& first, const std::vector<BYTE>& second, ModelFileTrip& trip)
{
    // Where one save is a prefix of the other, the shorter length is the position: 10 bytes
    // against their first 7 give 7 and savedAlike false. Equal saves give their full length, so
    // the position means something only when savedAlike is false.
    const auto at = std::mismatch(first.begin(), first.end(), second.begin(), second.end()).first;
    trip.savesDifferAt = static_cast<std::size_t>(at - first.begin());
    trip.savedAlike = first == second;
}

// Every section of every depth, without recursion: a file may nest deeply.
template <class Visit>
void ForEachSection(CModel& model, const Visit& visit)
{
    // The last section pushed is visited first: for top sections A and B, where B has children C
    // and D, the order is B, D, C, A.
    std::vector<CSection*> pending;
    for (int i = 0; i < model.GetSectionCount(); ++i) pending.push_back(model.GetSection(i));
    while (!pending.empty()) {
        CSection* section = pending.back();
        pending.pop_back();
        if (section == nullptr) continue;
        visit(*section);
        for (int i = 0; i < section->GetChildCount(); ++i) pending.push_back(section->GetChild(i));
    }
}

void CapResolutions(CModel& model, int cap)
{
    ForEachSection(model, [cap](CSection& section) {
        // Only ever lowers: with a cap of 8, a resolution of 20 becomes 8 and one of 5 stays.
        if (section.GetResolution() > cap) section.SetResolution(cap);
    });
}

// A section that kept a meshing failure has said its mesh is not to be trusted; every other
// swept section's mesh, and every surface of revolution's, must be sound.
std::string SectionFault(CSection& section)
{
    if (section.GetError() != nullptr) return {};
    if (auto* swept = dynamic_cast<C3DSection*>(&section)) return section_mesh_check::FirstSectionFault(*swept);
    if (auto* revolved = dynamic_cast<CSectSOR*>(&section)) return section_mesh_check::FirstRevolvedFault(*revolved);
    return {};
}

std::string FirstMeshFault(CModel& model)
{
    std::string first;
    ForEachSection(model, [&first](CSection& section) {
        // The walk has no early exit, so once a fault is kept the remaining sections are passed
        // over unchecked.
        if (!first.empty()) return;
        const std::string fault = SectionFault(section);
        if (!fault.empty()) first = "section \"" + std::string(section.GetName().str()) + "\": " + fault;
    });
    return first;
}

// As opening a file does after the load: an update that refuses empties the model.
bool Update(CModel& model)
{
    try {
        model.Update(false);
        return true;
    } catch (...) {
        model.DeleteContents();
        return false;
    }
}

void UpdateAndDraw(CModel& model, ModelFileTrip& trip)
{
    CapResolutions(model, ModelFileTrip::kResolutionCap);
    trip.updated = Update(model);
    if (!trip.updated) {
        trip.emptyWhenRefused = model.GetSectionCount() == 0;
        return;
    }
    trip.meshFault = FirstMeshFault(model);
    // Begin comes right before the draw and AllFinite right after it, so that the answer is about
    // this draw.
    vertex_check::Begin();
    trip.drawn = headless_drawing::DrawOnce(model);
    trip.verticesFinite = vertex_check::AllFinite();
}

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
    const std::vector<BYTE> firstSave = Store(model);
    CMemFile saved(firstSave);
    C3DModel again;
    trip.reloaded = again.ReadModel(saved, CString("saved.glm"));
    if (trip.reloaded) CompareSaves(firstSave, Store(again), trip);
    UpdateAndDraw(model, trip);
    return trip;
}
