// The model file: the model record with its schema gates and second pass, and the whole-file
// load and save that tell the user of every failure.
//
// Every failure to read or save a file is told in the control's own words, with the file, and
// under them the reason: the system's, who refused the save, or the archive's or the kernel's
// own words for a damaged file, one that is no model at all (NotModelFile.h) or a model the
// kernel refuses, as the viewer tells them. Only a model that reads but will not mesh is told by
// its section's report.
//
// A load reads into a fresh model and takes its contents only when the whole record was read
// and checked, so a damaged file leaves the model empty rather than half-built. A save writes a
// temporary file beside the target and renames it over the target only once it is complete, so
// a failed save leaves the old file as it was. Where the folder refuses that temporary but the
// file may be written, the file is written in place (WriteWholeFile): a save without room, or
// one whose write fails and whose old bytes are put back, leaves it as it was too. A save past
// the host's file size limit is refused before it writes, without raising the limit's signal,
// whose handling is the host's. Only a write in place that fails and cannot be undone (the
// failure says it may be damaged), or one cut off by a killed process or a power loss, leaves
// the file torn.
#include <cstdio>
#include <string>
#include <utility>

#include "ArchiveReference.h"
#include "CArchive.h"
#include "CFile.h"
#include "CFileException.h"
#include "CModel.h"
#include "CSection.h"
#include "ClipPlane.h"
#include "ExceptMeshing.h"
#include "FailureReason.h"
#include "KernelMessageBox.h"
#include "LoadedTreeCheck.h"
#include "ModelContext.h"
#include "NotModelFile.h"
#include "PersistManager.h"
#include "WriteWholeFile.h"

namespace {

constexpr int kArchiveBufferSize = 4096;
constexpr char kCannotCreate[] = " Could not create file \n%s";
constexpr char kCannotRead[] = " Could not read model \n%s";

// The identifiers under which a file's objects refer to each other belong to that file alone:
// the table starts empty and is emptied again however the file's record ends.
class FileIdentifiersScope {
public:
    FileIdentifiersScope() { theClassRegistry.BeginFile(); }
    ~FileIdentifiersScope() { theClassRegistry.BeginFile(); }
    FileIdentifiersScope(const FileIdentifiersScope&) = delete;
    FileIdentifiersScope& operator=(const FileIdentifiersScope&) = delete;
};

// The control's words for the file, and under them the reason when there is one.
void ShowPathMessage(const char* format, const CString& path, const CString& reason = CString())
{
    const int length = std::snprintf(nullptr, 0, format, static_cast<LPCSTR>(path));
    std::string text(static_cast<size_t>(length > 0 ? length : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, format, static_cast<LPCSTR>(path));
    KernelMessageBox(WithReasonUnder(text.c_str(), reason));
}

// Tells the user of the exception being handled: a meshing failure by the section it names,
// anything else by the control's words and the file, with the reason under them when there is
// one. Only valid inside a catch block.
void ShowCurrentException(const char* pathFormat, const CString& path) noexcept
{
    try {
        throw;
    } catch (CException* e) {
        ShowPathMessage(pathFormat, path, e != nullptr ? FailureReason(*e) : CString());
        if (e != nullptr) e->Delete();
    } catch (const ExceptMeshing& e) {
        KernelMessageBox(e.GetSectionReport());
    } catch (...) {
        ShowPathMessage(pathFormat, path, CurrentFailureReason());
    }
}

}  // namespace

// ---- the model record -------------------------------------------------------------------------

void CModel::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        Store(ar);
    } else {
        Load(ar);
    }
}

void CModel::Store(CArchive& ar)
{
    FileIdentifiersScope identifiers;
    ar.WriteCount(static_cast<DWORD>(GetPersistentSectionCount()));
    for (int i = 0; i < m_sections.GetSize(); ++i) {
        if (GetSection(i)->IsPersistent()) ar.WriteObject(GetSection(i));
    }
    // A current section outside what was written would be written here as a new object.
    const bool currentWritten = IsInTree(m_current) && m_current->GetRoot()->IsPersistent();
    ar.WriteObject(currentWritten ? m_current : nullptr);
    ar << static_cast<WORD>(IsGlobalAxesShown() ? 1 : 0);
    m_lights.Serialize(ar, geomGetCurSchema());
    PersistManager(this).Serialize(ar);
    SerializeSharedRecords(ar);
}

void CModel::Load(CArchive& ar)
{
    DeleteContents();
    CModel fresh;
    fresh.LoadInto(ar);
    SwapLoadedContents(fresh);
}

void CModel::LoadInto(CArchive& ar)
{
    FileIdentifiersScope identifiers;
    geomSetCurSchema(model_schema::kNone);
    geomUpdateCurSchema(ar);
    g_modelContext.ApplyGlobals();
    m_sections.Serialize(ar);
    ReadCurrentSection(ar);
    WORD showAxes = 0;
    ar >> showAxes;
    ShowGlobalAxes(showAxes != 0);
    if (geomGetCurSchema() != model_schema::kNone) m_lights.Serialize(ar, geomGetCurSchema());
    PersistManager block(this, [this](CArchive& lights) { m_lights.Serialize(lights, model_schema::kNewest); });
    block.Serialize(ar);
    geomSetPersistSchema(static_cast<UINT>(block.GetSchema()));

    loaded_tree::Check(m_sections, m_current);
    loaded_tree::ResolveEdgeLinks(m_sections);
    for (int i = 0; i < m_sections.GetSize(); ++i) GetSection(i)->AfterLoad();
    m_sharedPlanes.Clear();
    if (geomGetPersistSchema() != 0) SerializeSharedRecords(ar);
    SetSectionsChanged(false);
}

// The current section is one the sections' records made; a reference that makes an object of
// its own would leave that object without an owner.
void CModel::ReadCurrentSection(CArchive& ar)
{
    m_current = static_cast<CSection*>(ReadEarlierObject(ar, RUNTIME_CLASS(CSection)));
}

// The sections list their shared planes without a reference; the model's list then takes its
// own, once for each plane, in the order the sections named them.
void CModel::SerializeSharedRecords(CArchive& ar)
{
    CObList named;
    PersistVisitor visitor;
    visitor.m_mode = PersistVisitor::sharedClipPlanes;
    visitor.m_sharedObjects = &named;
    for (int i = 0; i < m_sections.GetSize(); ++i) {
        if (GetSection(i)->IsPersistent()) GetSection(i)->SerializeShared(visitor, ar);
    }
    for (POSITION pos = named.GetHeadPosition(); pos != nullptr;) {
        FindOrAddSharedClipPlane(static_cast<ClipPlane*>(named.GetNext(pos)));
    }
}

void CModel::SwapLoadedContents(CModel& other)
{
    std::vector<CObject*> mine;
    std::vector<CObject*> theirs;
    m_sections.TakeApart(mine);
    other.m_sections.TakeApart(theirs);
    for (CObject* section : theirs) m_sections.Add(section);
    for (CObject* section : mine) other.m_sections.Add(section);
    std::swap(m_current, other.m_current);

    m_sharedPlanes.Swap(other.m_sharedPlanes);

    const bool axes = IsGlobalAxesShown();
    ShowGlobalAxes(other.IsGlobalAxesShown());
    other.ShowGlobalAxes(axes);
    SwapLights(other.m_lights);
}

void CModel::SwapLights(ZNLight& other)
{
    ZNLight mine;
    CopyLights(m_lights, mine);
    CopyLights(other, m_lights);
    CopyLights(mine, other);
}

void CModel::CopyLights(const ZNLight& from, ZNLight& to)
{
    to.SetCount(from.GetCount());
    for (int i = 0; i < from.GetCount(); ++i) *to.GetLight(i) = *from.GetLight(i);
}

// ---- the whole file ---------------------------------------------------------------------------

bool CModel::SerializeFile(const CString& path, bool store)
{
    return store ? SaveFile(path) : LoadFile(path);
}

bool CModel::ReplaceFromFile(const CString& path)
{
    const int schema = geomGetCurSchema();
    const UINT persistSchema = geomGetPersistSchema();
    CModel kept;
    SwapLoadedContents(kept);
    if (LoadFile(path)) return true;
    SwapLoadedContents(kept);
    geomSetCurSchema(schema);
    geomSetPersistSchema(persistSchema);
    return false;
}

bool CModel::LoadFile(const CString& path)
{
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &error)) {
        ShowPathMessage(kCannotRead, path, FailureReason(error));
        return false;
    }
    if (!ReadModel(file, path)) return false;
    try {
        Update(false);
    } catch (...) {
        DeleteContents();
        ShowCurrentException(kCannotRead, path);
        return false;
    }
    return true;
}

bool CModel::ReadModel(CFile& file, const CString& path)
{
    try {
        ReadModelRecord(&file, [&] {
            CArchive ar(&file, CArchive::load, kArchiveBufferSize);
            Serialize(ar);
            ar.Close();
        });
        return true;
    } catch (...) {
        DeleteContents();
        ShowCurrentException(kCannotRead, path);
        return false;
    }
}

bool CModel::SaveFile(const CString& path)
{
    bool written = false;
    WholeFileWriteFailure failure;
    try {
        written = WriteWholeFile(path, [this](CFile& file) {
            CArchive ar(&file, CArchive::store, kArchiveBufferSize);
            Serialize(ar);
            ar.Close();
        }, &failure);
    } catch (...) {
        ShowCurrentException(kCannotCreate, path);
        return false;
    }
    if (!written) ShowPathMessage(kCannotCreate, path, failure.Describe());
    return written;
}
