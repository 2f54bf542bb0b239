#pragma once
// The viewer's command line: the framework's (the model to open) and the viewer's own options,
// --help and --screenshot FILE (draw the model, save a picture of the window, quit).
#include "CWinApp.h"

class CVistrelCommandLineInfo : public CCommandLineInfo {
public:
    static constexpr const char* kUsage =
        "Usage: Vistrel [--screenshot PICTURE.png] [MODEL.glm]\n"
        "Shows a model file (.glm) in a window.\n"
        "\n"
        "  --screenshot PICTURE.png  open the model, save a picture of the window as PNG, and quit\n"
        "  --help                    show this text and quit\n"
        "\n"
        "Vistrel needs a display. Without one, run it under a virtual display, e.g.\n"
        "  xvfb-run -a -s '-screen 0 1280x1024x24' Vistrel --screenshot cube.png model.glm\n";

    void ParseParam(LPCSTR param, BOOL flag, BOOL last) override;

    BOOL m_bShowHelp = FALSE;
    // The picture to save, empty for an interactive run.
    CString m_strScreenshot;
    // Why the command line cannot be followed (an option without its value); empty when it can.
    CString m_strError;

private:
    bool m_expectScreenshot = false;
};
