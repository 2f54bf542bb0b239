#pragma once
// The viewer's command line: the framework's (the model to open) and the viewer's own options,
// --help and --screenshot FILE (draw the model, save a picture of the window, quit). Anything
// else, an unknown option or a second model, is refused rather than passed over.
#include "CWinApp.h"

class CVistrelCommandLineInfo : public CCommandLineInfo {
public:
    static constexpr const char* kUsage =
        "Usage: Vistrel [--screenshot PICTURE.png] [--] [MODEL.glm]\n"
        "Shows a model file (.glm) in a window.\n"
        "\n"
        "  --screenshot PICTURE.png  open the model, save a picture of the window as PNG, and quit\n"
        "  --help                    show this text and quit\n"
        "  --                        end of the options: a MODEL whose name starts with - follows\n"
        "\n"
        "Vistrel needs a display. Without one, run it under a virtual display, e.g.\n"
        "  xvfb-run -a -s '-screen 0 1280x1024x24' Vistrel --screenshot cube.png model.glm\n";

    void ParseParam(LPCSTR param, BOOL flag, BOOL last) override;

    BOOL m_bShowHelp = FALSE;
    // The picture to save, empty for an interactive run.
    CString m_strScreenshot;
    // Why the command line cannot be followed (an unknown option, an option without its value,
    // a second model); the first such reason, empty when it can be followed.
    CString m_strError;

private:
    void Refuse(const CString& reason);

    bool m_expectScreenshot = false;
};
