#include "VistrelCommandLineInfo.h"

#include <cstring>

namespace {

// The framework hands flags over without their first dash: "--help" arrives as "-help".
bool IsHelp(LPCSTR flag)
{
    return std::strcmp(flag, "-help") == 0 || std::strcmp(flag, "h") == 0 || std::strcmp(flag, "?") == 0;
}

constexpr char kScreenshotFlag[] = "-screenshot";

}  // namespace

void CVistrelCommandLineInfo::ParseParam(LPCSTR param, BOOL flag, BOOL last)
{
    if (m_expectScreenshot) {
        m_expectScreenshot = false;
        m_strScreenshot = flag ? CString("-") + param : CString(param);
        return;
    }
    if (flag && IsHelp(param)) {
        m_bShowHelp = TRUE;
    } else if (flag && std::strcmp(param, kScreenshotFlag) == 0) {
        m_expectScreenshot = true;
        if (last)
            Refuse("--screenshot needs the name of the picture to write");
    } else if (flag) {
        Refuse(CString("unknown option -") + param);
    } else if (m_nShellCommand == FileOpen) {
        Refuse(CString("only one model can be shown at a time; also named: ") + param);
    } else {
        CCommandLineInfo::ParseParam(param, flag, last);
    }
}

void CVistrelCommandLineInfo::Refuse(const CString& reason)
{
    if (m_strError.IsEmpty())
        m_strError = reason;
}
