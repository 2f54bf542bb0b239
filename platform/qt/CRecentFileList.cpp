#include "CRecentFileList.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "AfxRes.h"
#include "RecentFileName.h"

namespace {

constexpr int kMnemonicDigits = 9;
constexpr int kMenuLimit = static_cast<int>(ID_FILE_MRU_LAST - ID_FILE_MRU_FILE1) + 1;

// Paths of a case-sensitive file system name one file only when they are equal.
bool SameFile(const CString& a, LPCSTR b) { return a.Compare(b) == 0; }

// A menu reads "&" as the mark of the letter after it; "&&" shows the "&" itself.
std::string WithMenuAmpersands(const std::string& name)
{
    std::string text;
    for (const char c : name)
        text += c == '&' ? std::string("&&") : std::string(1, c);
    return text;
}

}  // namespace

CRecentFileList::CRecentFileList(int size) : m_nSize(std::clamp(size, 0, kMenuLimit)) {}

void CRecentFileList::Add(LPCSTR pathName)
{
    if (pathName == nullptr || *pathName == '\0' || m_nSize == 0)
        return;
    auto it = std::find_if(m_paths.begin(), m_paths.end(), [&](const CString& p) { return SameFile(p, pathName); });
    if (it != m_paths.end())
        m_paths.erase(it);
    m_paths.insert(m_paths.begin(), CString(pathName));
    if (static_cast<int>(m_paths.size()) > m_nSize)
        m_paths.resize(static_cast<std::size_t>(m_nSize));
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < GetCount())
        m_paths.erase(m_paths.begin() + index);
}

void CRecentFileList::RemoveFile(LPCSTR pathName)
{
    std::erase_if(m_paths, [&](const CString& p) { return SameFile(p, pathName); });
}

CString CRecentFileList::GetMenuText(int index) const
{
    if (index < 0 || index >= GetCount())
        return CString();
    std::error_code noFolder;
    const std::string workingFolder = std::filesystem::current_path(noFolder).string();
    std::vector<std::string> paths;
    for (const CString& path : m_paths)
        paths.push_back(path.str());
    const std::vector<std::string> names = RecentFileNames(paths, workingFolder, kMenuNameLimit);
    const CString name(WithMenuAmpersands(names[static_cast<std::size_t>(index)]));
    // The mnemonic is the entry's last digit while there is one: 1 to 9, then 0 for the tenth.
    CString number;
    if (index < kMnemonicDigits)
        number.Format("&%d", index + 1);
    else if (index == kMnemonicDigits)
        number = "1&0";
    else
        number.Format("%d", index + 1);
    return number + " " + name;
}
