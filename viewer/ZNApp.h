#pragma once
// An application that keeps per-user options: it loads them before the framework starts and
// saves them at exit. The derived application names the options file.
#include "CWinApp.h"
#include "UserOptionsFile.h"

class ZNApp : public CWinApp {
    DECLARE_DYNCREATE(ZNApp)
public:
    ZNApp() = default;

    BOOL InitInstance() override;
    int ExitInstance() override;
    void SetOption(int id, DWORD value) { m_optionsFile.SetOption(id, value); }
    DWORD GetOption(int id) const { return m_optionsFile.GetOption(id); }
    UserOptionsFile& GetOptionsFile() { return m_optionsFile; }

    UserOptionsFile m_optionsFile;
    CString m_strOptionsName;
    DWORD m_bNoSaveOptions = 0;
};
