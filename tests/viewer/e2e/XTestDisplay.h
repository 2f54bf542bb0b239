#pragma once
// A client of an X server that looks at the windows of another program and drives it as a user
// would: it finds top-level windows by title, reads a window's pixels, and sends real pointer
// and key events through the XTest extension.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "Screenshot.h"

using XWindowId = unsigned long;

struct WindowPlace {
    int x = 0;  // on the screen
    int y = 0;
    int width = 0;
    int height = 0;
};

class XTestDisplay {
public:
    // Opens the display; Connected() is false when it cannot, or when it has no XTest.
    explicit XTestDisplay(const std::string& display);
    ~XTestDisplay();
    XTestDisplay(const XTestDisplay&) = delete;
    XTestDisplay& operator=(const XTestDisplay&) = delete;

    bool Connected() const { return m_display != nullptr && m_hasXTest; }

    // The mapped top-level windows and their titles, menus and other pop-ups left out.
    std::vector<std::pair<XWindowId, std::string>> TopLevelWindows() const;
    // The first mapped top-level window whose title the test accepts, waiting up to timeout;
    // 0 when none came.
    XWindowId WaitForWindow(const std::function<bool(const std::string&)>& accept,
                            std::chrono::milliseconds timeout) const;
    bool WaitUntilGone(XWindowId window, std::chrono::milliseconds timeout) const;
    std::string Title(XWindowId window) const;
    // The largest window inside a top-level window, the innermost of equal ones: the view.
    XWindowId LargestDescendant(XWindowId window) const;
    WindowPlace Place(XWindowId window) const;
    // The window's pixels; empty when it cannot be read (unmapped, off the screen).
    Screenshot Capture(XWindowId window) const;

    // Gives the window the keyboard focus.
    void Focus(XWindowId window) const;
    // Pointer: moves to a point of the window, then drags with a button held (1 left, 3 right)
    // in small steps, with Shift held when asked.
    void MoveTo(XWindowId window, int x, int y) const;
    void Drag(XWindowId window, int button, int x0, int y0, int x1, int y1, bool shift = false) const;
    // Keys by X key symbol name ("a", "Return", "F10") with modifiers held: "ctrl+a", "alt+f".
    void PressKey(const std::string& chord) const;
    // Types printable ASCII text, with Shift where a character needs it.
    void Type(const std::string& text) const;

private:
    void Settle() const;
    void KeyByCode(unsigned code, bool down) const;

    struct _XDisplay* m_display = nullptr;
    bool m_hasXTest = false;
};
