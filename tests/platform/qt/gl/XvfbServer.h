#pragma once
// An X server of the test program's own: Xvfb on a free display number, started once and
// stopped when the program ends. GL windows need a display with GLX; the offscreen platform
// has none without one.
#include <string>

class XvfbServer {
public:
    // Starts Xvfb (if it can) and points DISPLAY at it; an already running server named by
    // DISPLAY is used when Xvfb cannot be started. Empty when there is no display either way.
    static const std::string& Display();

    ~XvfbServer();

private:
    XvfbServer();
    int m_pid = -1;
    std::string m_display;
};
