#pragma once
// The viewer's command line without the toolkit's own options (set aside before the toolkit
// starts, taken by it after): the framework's (the model to open) and the viewer's own options,
// --help and --screenshot FILE (draw the model, save a picture of the window in the format its
// name's suffix asks for, quit).
// Anything else, an unknown option, one of the toolkit's options without its value, a second model
// or picture, an empty name, a picture in a format that cannot be written or one that would be
// written over the model's own file, is refused rather than passed over.
#include <optional>

#include "CWinApp.h"

class CVistrelCommandLineInfo : public CCommandLineInfo {
public:
    static constexpr const char* kUsage =
        "Usage: Vistrel [--screenshot PICTURE.png] [--] [MODEL.glm]\n"
        "Shows a model file (.glm) in a window.\n"
        "\n"
        "  --screenshot PICTURE.png  open the model, save a picture of the window, and quit; the\n"
        "                            name's suffix gives the format (.png, .jpg, .bmp, ...)\n"
        "  --help                    show this text and quit\n"
        "  --                        end of the options: a MODEL whose name starts with - follows\n"
        "\n"
        "The options of Qt (such as -style NAME, -platform NAME, -reverse, -session ID) come\n"
        "before --, and are taken as in any Qt program.\n"
        "\n"
        "Vistrel needs a display. Without one, run it under a virtual display, e.g.\n"
        "  xvfb-run -a -s '-screen 0 1280x1024x24' Vistrel --screenshot cube.png model.glm\n"
        "or on Qt's offscreen platform, which draws the model without a display:\n"
        "  Vistrel -platform offscreen --screenshot cube.png model.glm\n";

    static constexpr int kUsageError = 2;

    void ParseParam(LPCSTR param, BOOL flag, BOOL last) override;
    // What the command line answers by itself, on the terminal: the usage for --help (status
    // 0); the reason and the usage for one that cannot be followed (status 2); else nothing.
    std::optional<int> AnswerOnTheTerminal() const;

    BOOL m_bShowHelp = FALSE;
    // The picture to save, empty for an interactive run.
    CString m_strScreenshot;
    // Why the command line cannot be followed (an unknown option, an option without its value,
    // a second model or picture); the first such reason, empty when it can be followed.
    CString m_strError;

private:
    void ParseOne(LPCSTR param, BOOL flag, BOOL last);
    void RefuseAnUnwritableFormat();
    void RefuseAPictureOverTheModel();
    void Refuse(const CString& reason);

    bool m_expectScreenshot = false;
    bool m_screenshotNamed = false;
};
