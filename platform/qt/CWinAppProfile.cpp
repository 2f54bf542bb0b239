// The application's settings: the registry when a registry key was set, else a settings file.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <QSettings>

#include "CRecentFileList.h"
#include "CWinApp.h"
#include "Registry.h"
#include "RegistryHive.h"
#include "UiServices.h"

namespace {

constexpr char kRecentFileSection[] = "Recent File List";
constexpr char kRecentFilesNotSaved[] = "The recent files could not be saved.";
constexpr char kSoftwareKey[] = "Software";

CString RecentFileEntry(int number)
{
    CString entry;
    entry.Format("File%d", number);
    return entry;
}

// Lets a unique_ptr close the key on every return path. unique_ptr doesn't call its deleter on
// null, so a failed open closes nothing.
struct KeyCloser {
    void operator()(HKEY key) const { RegCloseKey(key); }
};
using KeyHandle = std::unique_ptr<HKEY__, KeyCloser>;

// With create, makes a missing key and opens it for writing; without, opens it for reading only,
// so that looking up a setting adds nothing to the registry. Null when the key cannot be opened.
KeyHandle OpenKey(const CString& path, bool create)
{
    HKEY key = nullptr;
    const LONG rc = create ? RegCreateKeyEx(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                            KEY_ALL_ACCESS, nullptr, &key, nullptr)
                           : RegOpenKeyEx(HKEY_CURRENT_USER, path, 0, KEY_READ, &key);
    return KeyHandle(rc == ERROR_SUCCESS ? key : nullptr);
}

// Asks twice: first for the type and size, then for the bytes into a buffer of that size. A value
// that is not REG_SZ counts as not found, and text changes only on success.
bool ReadText(HKEY key, LPCSTR name, CString& text)
{
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (RegQueryValueEx(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ)
        return false;
    std::string buffer(size, '\0');
    if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) != ERROR_SUCCESS)
        return false;
    // Taken up to the first null, since the stored size counts the terminator: "abc" saved as 4
    // bytes comes back as 3 characters.
    text = buffer.c_str();
    return true;
}

QString QText(LPCSTR text) { return QString::fromLocal8Bit(text); }

}  // namespace

CString CWinApp::GetProfilePath() const
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // An empty XDG_CONFIG_HOME counts as unset. Without HOME either, the folder is ./.config,
    // which depends on the working folder.
    const CString folder =
        config != nullptr && *config != '\0' ? CString(config) : CString(home ? home : ".") + "/.config";
    return folder + "/" + GetAppName() + ".ini";
}

CString CWinApp::GetAppRegistryKey() const
{
    if (m_strRegistryKey.IsEmpty())
        return CString();
    return CString(kSoftwareKey) + "\\" + m_strRegistryKey + "\\" + GetAppName();
}

CString CWinApp::GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR defaultValue) const
{
    const CString fallback(defaultValue ? defaultValue : "");
    // Both branches end in the fallback when the entry is missing; in the registry, so does a
    // section key that cannot be opened or a value that is not text.
    if (m_strRegistryKey.IsEmpty()) {
        QSettings profile(QText(GetProfilePath()), QSettings::IniFormat);
        profile.beginGroup(QText(section));
        return CString(profile.value(QText(entry), QText(fallback)).toString().toLocal8Bit().constData());
    }
    KeyHandle key = OpenKey(GetAppRegistryKey() + "\\" + section, false);
    CString text;
    return key != nullptr && ReadText(key.get(), entry, text) ? text : fallback;
}

BOOL CWinApp::WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value)
{
    if (m_strRegistryKey.IsEmpty()) {
        QSettings profile(QText(GetProfilePath()), QSettings::IniFormat);
        // Tested before value, so a null entry removes the section whatever value holds.
        if (entry == nullptr) {
            profile.remove(QText(section));
        } else {
            profile.beginGroup(QText(section));
            if (value == nullptr)
                profile.remove(QText(entry));
            else
                profile.setValue(QText(entry), QText(value));
            profile.endGroup();
        }
        // Written out now, so that status() can tell of a failed write; left to the destructor,
        // the write would come after the result was settled.
        profile.sync();
        return profile.status() == QSettings::NoError;
    }
    const CString sectionKey = GetAppRegistryKey() + "\\" + section;
    if (entry == nullptr) {
        const LONG rc = RegDeleteTree(HKEY_CURRENT_USER, sectionKey);
        // A section that is already gone is what the caller wanted, so it counts as success.
        return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
    }
    // Opened with create even to delete a value, because the other mode gives read access only.
    KeyHandle key = OpenKey(sectionKey, true);
    if (key == nullptr)
        return FALSE;
    if (value == nullptr) {
        const LONG rc = RegDeleteValue(key.get(), entry);
        return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
    }
    const CString text(value);
    // The size includes the terminating null: "abc" is stored as 4 bytes.
    return RegSetValueEx(key.get(), entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.GetString()),
                         static_cast<DWORD>(text.GetLength() + 1)) == ERROR_SUCCESS;
}

BOOL CWinApp::ReplaceProfileSection(LPCSTR section, const std::vector<ProfileEntry>& entries)
{
    if (m_strRegistryKey.IsEmpty()) {
        QSettings profile(QText(GetProfilePath()), QSettings::IniFormat);
        // Cleared first, so that a shorter list leaves no old entries behind: writing File1 and
        // File2 over four entries must not keep File3 and File4.
        profile.remove(QText(section));
        profile.beginGroup(QText(section));
        for (const ProfileEntry& entry : entries)
            profile.setValue(QText(entry.name), QText(entry.value));
        profile.endGroup();
        profile.sync();
        return profile.status() == QSettings::NoError;
    }
    std::vector<RegistryTextValue> texts;
    for (const ProfileEntry& entry : entries)
        texts.push_back({entry.name.str(), entry.value.str()});
    return RegReplaceKeyTexts(HKEY_CURRENT_USER, GetAppRegistryKey() + "\\" + section, texts) == ERROR_SUCCESS;
}

void CWinApp::LoadStdProfileSettings(UINT maxMRU)
{
    // m_recentFiles owns the list and m_pRecentFileList only points to it, so the two are set
    // together. With 0 both are null, and saving then leaves the stored section as it is.
    m_recentFiles = maxMRU != 0 ? std::make_unique<CRecentFileList>(static_cast<int>(maxMRU)) : nullptr;
    m_pRecentFileList = m_recentFiles.get();
    if (m_pRecentFileList == nullptr)
        return;
    // Added oldest first, so that File1 ends on top.
    for (int i = m_pRecentFileList->GetSize(); i >= 1; --i) {
        // Missing numbers read as empty and are skipped: with a size of 4 and two stored files,
        // File4 and File3 add nothing, then File2 and File1 are added.
        const CString path = GetProfileString(kRecentFileSection, RecentFileEntry(i));
        if (!path.IsEmpty())
            m_pRecentFileList->Add(path);
    }
}

BOOL CWinApp::SaveStdProfileSettings(CString* why)
{
    if (m_pRecentFileList == nullptr)
        return TRUE;
    std::vector<ProfileEntry> entries;
    for (int i = 0; i < m_pRecentFileList->GetCount(); ++i)
        entries.push_back({RecentFileEntry(i + 1), (*m_pRecentFileList)[i]});
    if (ReplaceProfileSection(kRecentFileSection, entries))
        return TRUE;
    if (why != nullptr) {
        // For a settings file the reason is its path; for the registry it is the text kept from
        // the failed save, and the line break goes when that is empty.
        const std::string reason = m_strRegistryKey.IsEmpty() ? GetProfilePath().str() : LastRegistrySaveFailure();
        *why = CString(kRecentFilesNotSaved) + (reason.empty() ? "" : "\n" + reason);
    }
    return FALSE;
}

void CWinApp::ReportLostSetting(const CString& text)
{
    // Casting the pointer gives null for other services, where casting the reference would throw.
    if (dynamic_cast<HeadlessUiServices*>(&GetUiServices()) == nullptr)
        std::fprintf(stderr, "%s\n", text.GetString());
    AfxMessageBox(text, MB_ICONEXCLAMATION);
}
