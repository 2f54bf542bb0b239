#include "UserOptionsFile.h"

#include "CArchive.h"
#include "CException.h"
#include "FailureReason.h"
#include "UserFolder.h"
#include "WriteWholeFile.h"

namespace {

constexpr int kArchiveBuffer = 4096;
// Without a folder the refusal names, there is no configuration folder at all.
constexpr char kNoFolder[] = "No folder for the settings can be made in the configuration folder.";
constexpr char kNoFolderIn[] = "No folder for the settings can be made in ";

}  // namespace

// The stored fields in file order.
struct UserOptionsFile::Record {
    DWORD option1 = 0;
    WORD flag = 0;
    DWORD option4 = 0;
    DWORD option3 = 0;
    DWORD option7 = 0;
    DWORD option6 = 0;
    DWORD option5 = 0;
};

DWORD* UserOptionsFile::Field(int id)
{
    switch (id) {
    case 1: return &m_dwOption1;
    case 3: return &m_dwOption3;
    case 4: return &m_dwOption4;
    case 5: return &m_dwOption5;
    case 6: return &m_dwOption6;
    case 7: return &m_dwOption7;
    default: return nullptr;
    }
}

void UserOptionsFile::SetOption(int id, DWORD value)
{
    if (DWORD* field = Field(id))
        *field = value;
}

DWORD UserOptionsFile::GetOption(int id) const
{
    const DWORD* field = const_cast<UserOptionsFile*>(this)->Field(id);
    return field != nullptr ? *field : 0;
}

CString UserOptionsFile::GetOptionsPath(FolderRefusal* refusal) const
{
    const CString user = GetUserDataFolder(refusal);
    if (user.IsEmpty())
        return CString();
    const CString folder = user + "/" + m_strName;
    if (!CreatePath(folder, refusal))
        return CString();
    return folder + "/" + m_strName + kExtension;
}

CString UserOptionsFile::StoredOptionsPath() const
{
    const CString user = UserDataFolderPath();
    if (user.IsEmpty())
        return CString();
    return user + "/" + m_strName + "/" + m_strName + kExtension;
}

bool UserOptionsFile::Load()
{
    m_dwOption1 = kDefaultBackground;
    const CString path = StoredOptionsPath();
    if (path.IsEmpty() || !Open(path, modeRead | shareDenyWrite))
        return false;
    Record record;
    try {
        CArchive ar(this, CArchive::load, kArchiveBuffer);
        DWORD version = 0;
        ar >> version;
        if (version < kVersion) {
            ar.Close();
            Abort();
            return false;
        }
        // The whole record first: a file that ends early changes no option.
        ar >> record.option1 >> record.flag >> record.option4 >> record.option3 >> record.option7 >>
            record.option6 >> record.option5;
        ar.Close();
    } catch (const CException&) {
        Abort();
        return false;
    }
    Close();
    m_dwOption1 = record.option1;
    m_wFlag = record.flag != 0 ? 1 : 0;
    m_dwOption4 = record.option4;
    m_dwOption3 = record.option3;
    m_dwOption7 = record.option7;
    m_dwOption6 = record.option6;
    m_dwOption5 = record.option5;
    return true;
}

// The record goes into a new file beside the old one, which then takes its name: a program
// stopped meanwhile, or another saving at the same time, leaves one whole record, never a
// truncated one. Where the folder refuses the new file, the file the user may write is written
// in place (WriteWholeFile), which leaves it as it was when there is no room or the write fails
// and can be undone. An existing file that may not be written is left as it is.
bool UserOptionsFile::Save()
{
    m_strSaveFailure.Empty();
    FolderRefusal refusal;
    const CString path = GetOptionsPath(&refusal);
    if (path.IsEmpty()) {
        m_strSaveFailure = refusal.folder.IsEmpty() ? CString(kNoFolder) : kNoFolderIn + refusal.Describe();
        return false;
    }
    WholeFileWriteFailure failure;
    try {
        if (WriteWholeFile(path, [this](CFile& file) {
            CArchive ar(&file, CArchive::store, kArchiveBuffer);
            ar << kVersion << m_dwOption1 << m_wFlag << m_dwOption4 << m_dwOption3 << m_dwOption7 << m_dwOption6
               << m_dwOption5;
            ar.Close();
        }, &failure))
            return true;
        m_strSaveFailure = WithReasonUnder(path, failure.Describe());
    } catch (...) {
        m_strSaveFailure = WithReasonUnder(path, CurrentFailureReason());
    }
    return false;
}
