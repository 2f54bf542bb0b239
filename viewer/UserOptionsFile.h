#pragma once
// The per-user options of a program, kept between runs in "<maker folder>/<name>/<name>.opt": a
// raw little-endian record of 30 bytes with no header (version 5, option 1, a flag word, then
// options 4, 3, 7, 6 and 5).
#include "CFile.h"
#include "CString.h"
#include "MakeFolder.h"

class UserOptionsFile : public CFile {
public:
    static constexpr DWORD kVersion = 5;
    static constexpr ULONGLONG kRecordSize = 30;
    // The default view background (0.8, 1.0, 0.8) as a COLORREF, red in the low byte.
    static constexpr DWORD kDefaultBackground = 0x00CCFFCC;
    static constexpr const char* kExtension = ".opt";

    void SetName(const CString& name) { m_strName = name; }
    const CString& GetName() const { return m_strName; }
    // Identifiers 1 and 3 to 7; any other is ignored (set) or reads 0 (get).
    void SetOption(int id, DWORD value);
    DWORD GetOption(int id) const;
    WORD GetFlag() const { return m_wFlag; }

    // A failed load keeps every option as it was, except option 1, which is back at the default;
    // a missing or unreadable file is no news to the user, who has the defaults. Only a regular
    // file is read: a named pipe or a device in its place is refused at once, unread. A failed save
    // loses the settings, and GetSaveFailure tells why: the file's path, then who refused and
    // the system's reason, on a line of their own.
    bool Load();
    bool Save();
    const CString& GetSaveFailure() const { return m_strSaveFailure; }
    // The file's path, with its folders created; empty when a folder cannot be made, and
    // refusal (when given) then names the folder that refused and why.
    CString GetOptionsPath(FolderRefusal* refusal = nullptr) const;

private:
    // The file's path as a load reads it: a run that only reads the options, such as a picture
    // taken for a script, leaves the user's configuration folder as it found it.
    CString StoredOptionsPath() const;
    struct Record;
    DWORD* Field(int id);

    DWORD m_dwOption1 = kDefaultBackground;
    WORD m_wFlag = 1;
    DWORD m_dwOption4 = 0;
    DWORD m_dwOption3 = 0;
    DWORD m_dwOption7 = 0;
    DWORD m_dwOption6 = 0;
    DWORD m_dwOption5 = 0;
    CString m_strName;
    CString m_strSaveFailure;
};
