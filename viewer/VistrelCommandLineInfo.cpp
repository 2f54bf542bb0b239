#include "VistrelCommandLineInfo.h"

#include <cstdio>
#include <cstring>

#include "FileIdentity.h"
#include "ToolkitOptions.h"
#include "VistrelVersion.h"
#include "WindowPicture.h"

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
    ParseOne(param, flag, last);
    if (last)
        RefuseAPictureOverTheModel();
}

void CVistrelCommandLineInfo::ParseOne(LPCSTR param, BOOL flag, BOOL last)
{
    if (m_expectScreenshot) {
        m_expectScreenshot = false;
        const CString name = flag ? CString("-") + param : CString(param);
        if (m_screenshotNamed) {
            Refuse("only one picture can be saved at a time; also named: " + name);
            return;
        }
        m_screenshotNamed = true;
        m_strScreenshot = name;
        // An empty name, from a script's unset variable, would make the run an interactive one.
        if (m_strScreenshot.IsEmpty())
            Refuse("the name of the picture after --screenshot is empty");
        else
            RefuseAnUnwritableFormat();
        return;
    }
    if (flag && IsHelp(param)) {
        m_bShowHelp = TRUE;
    } else if (flag && std::strcmp(param, kScreenshotFlag) == 0) {
        m_expectScreenshot = true;
        if (last)
            Refuse("--screenshot needs the name of the picture to write");
    } else if (flag && IsToolkitOptionWithValue((CString("-") + param).GetString())) {
        // Of Qt's options only one whose value is missing is left here. Qt would drop it and
        // run without what it asked for: a command line cut short is told instead.
        Refuse(CString("Qt's option -") + param + " needs a value after it");
    } else if (flag) {
        Refuse(CString("unknown option -") + param);
    } else if (*param == '\0') {
        Refuse("the name of the model is empty");
    } else if (m_nShellCommand == FileOpen) {
        Refuse(CString("only one model can be shown at a time; also named: ") + param);
    } else {
        CCommandLineInfo::ParseParam(param, flag, last);
    }
}

std::optional<int> CVistrelCommandLineInfo::AnswerOnTheTerminal() const
{
    if (m_bShowHelp) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (m_strError.IsEmpty())
        return std::nullopt;
    std::fprintf(stderr, "%s: %s\n%s", kVistrelProgramName, m_strError.GetString(), kUsage);
    return kUsageError;
}

// The name's suffix tells the format; a picture written in another one would be misread by
// whatever reads it next.
void CVistrelCommandLineInfo::RefuseAnUnwritableFormat()
{
    const CString format = PictureFormatAskedBy(m_strScreenshot);
    if (format.IsEmpty()) {
        Refuse(CString("the name of the picture, ") + m_strScreenshot +
               ", has no suffix to tell its format (such as .png)");
    } else if (!CanWritePictureFormat(format)) {
        Refuse(CString("a picture cannot be written as \"") + format + "\" (" + m_strScreenshot +
               "); the formats are: " + WritablePictureFormats());
    }
}

// The picture is written over whatever file its name leads to: named after the model itself, under
// any spelling or link, it would replace the model it shows.
void CVistrelCommandLineInfo::RefuseAPictureOverTheModel()
{
    if (m_nShellCommand == FileOpen && IsSameFile(m_strScreenshot, m_strFileName))
        Refuse(CString("the picture ") + m_strScreenshot + " would replace the model " + m_strFileName +
               ": both name the same file");
}

void CVistrelCommandLineInfo::Refuse(const CString& reason)
{
    if (m_strError.IsEmpty())
        m_strError = reason;
}
