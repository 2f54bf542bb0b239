/*
 * Finds another program's windows through Xlib, reads their pixels and sends synthetic pointer and
 * key events. Window ids are looked up afresh and can go stale at any time, so the calls here rely
 * on the constructor's error handler to turn a vanished window into a failed status. Points are
 * given relative to a window and turned into screen positions by Place, and every event sent is
 * followed by Settle. The methods that take a window or send input don't check m_display, so
 * Connected() must be true first.
 */
#include "XTestDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <sstream>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr auto kPollInterval = 50ms;
constexpr auto kEventGap = 5ms;
constexpr int kDragSteps = 12;

// X errors (a window that went away between two calls) are answered by the caller's checks.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// The direct children in the server's stacking order, bottom first; empty when the query fails.
// The ids are copied out because Xlib's list has to be released with XFree.
std::vector<Window> Children(Display* d, Window w)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::vector<Window> out;
    if (XQueryTree(d, w, &root, &parent, &children, &count) == 0)
        return out;
    out.assign(children, children + count);
    if (children != nullptr)
        XFree(children);
    return out;
}

// IsViewable also requires every ancestor to be mapped, so a mapped window inside a hidden parent
// doesn't count. A destroyed window fails the query and gives false.
bool Viewable(Display* d, Window w)
{
    XWindowAttributes a{};
    return XGetWindowAttributes(d, w, &a) != 0 && a.map_state == IsViewable;
}

// Menus and tooltips bypass window management; dialogs and main windows do not.
bool IsPopup(Display* d, Window w)
{
    XWindowAttributes a{};
    return XGetWindowAttributes(d, w, &a) != 0 && a.override_redirect != 0;
}

// The channel of a pixel value under a visual's mask, scaled to 8 bits.
unsigned Channel(unsigned long pixel, unsigned long mask)
{
    // Without this return the loop below would never find a set bit to stop at.
    if (mask == 0)
        return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;
    const unsigned long max = mask >> shift;
    // Multiplying before dividing keeps the precision. With mask 0xF800 the shift is 11 and max is
    // 31, so a field of 16 gives 16 * 255 / 31 = 131 and a field of 31 gives 255.
    return static_cast<unsigned>(((pixel & mask) >> shift) * 255 / max);
}

}  // namespace

XTestDisplay::XTestDisplay(const std::string& display)
{
    // Xlib's default handler ends the process on an error such as BadWindow. The replacement
    // applies to the whole process, not just to this connection.
    XSetErrorHandler(IgnoreErrors);
    m_display = XOpenDisplay(display.c_str());
    if (m_display == nullptr)
        return;
    int event = 0, error = 0, major = 0, minor = 0;
    m_hasXTest = XTestQueryExtension(m_display, &event, &error, &major, &minor) != 0;
}

XTestDisplay::~XTestDisplay()
{
    if (m_display != nullptr)
        XCloseDisplay(m_display);
}

std::string XTestDisplay::Title(XWindowId window) const
{
    Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
    Atom netName = XInternAtom(m_display, "_NET_WM_NAME", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    // The length is counted in 32-bit units, so up to 4096 bytes of title are read. A window
    // without this property leaves data null and falls through to the older WM_NAME below.
    if (XGetWindowProperty(m_display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data != nullptr) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        return title;
    }
    char* name = nullptr;
    if (XFetchName(m_display, window, &name) != 0 && name != nullptr) {
        title = name;
        XFree(name);
    }
    return title;
}

std::vector<std::pair<XWindowId, std::string>> XTestDisplay::TopLevelWindows() const
{
    std::vector<std::pair<XWindowId, std::string>> out;
    for (Window w : Children(m_display, DefaultRootWindow(m_display)))
        if (Viewable(m_display, w) && !IsPopup(m_display, w))
            out.emplace_back(w, Title(w));
    return out;
}

XWindowId XTestDisplay::WaitForWindow(const std::function<bool(const std::string&)>& accept,
                                      std::chrono::milliseconds timeout) const
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    // The windows are scanned at least once, even with a zero timeout. The sleep follows a failed
    // scan, so the call can outlast the timeout by about one poll interval.
    do {
        for (const auto& [window, title] : TopLevelWindows())
            if (accept(title))
                return window;
        std::this_thread::sleep_for(kPollInterval);
    } while (std::chrono::steady_clock::now() < end);
    return 0;
}

// Gone means no longer viewable: unmapping the window or an ancestor is enough, it need not be
// destroyed.
bool XTestDisplay::WaitUntilGone(XWindowId window, std::chrono::milliseconds timeout) const
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    do {
        if (!Viewable(m_display, window))
            return true;
        std::this_thread::sleep_for(kPollInterval);
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

XWindowId XTestDisplay::LargestDescendant(XWindowId window) const
{
    XWindowId best = 0;
    long bestArea = 0;
    // Visits each parent before its children and skips the subtree of a window that isn't
    // viewable.
    std::function<void(Window)> visit = [&](Window w) {
        for (Window child : Children(m_display, w)) {
            XWindowAttributes a{};
            if (XGetWindowAttributes(m_display, child, &a) == 0 || a.map_state != IsViewable)
                continue;
            const long area = static_cast<long>(a.width) * a.height;
            // With >= a later window of equal area wins. If an 800x600 child holds another of
            // 800x600, both are 480000 and the inner one, visited second, is kept.
            if (area >= bestArea) {
                bestArea = area;
                best = child;
            }
            visit(child);
        }
    };
    visit(window);
    return best;
}

WindowPlace XTestDisplay::Place(XWindowId window) const
{
    WindowPlace place;
    XWindowAttributes a{};
    if (XGetWindowAttributes(m_display, window, &a) == 0)
        return place;
    Window child = 0;
    // The attributes give a position relative to the parent, so the window's own origin is
    // translated to the root to get screen coordinates.
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &place.x, &place.y, &child);
    place.width = a.width;
    place.height = a.height;
    return place;
}

Screenshot XTestDisplay::Capture(XWindowId window) const
{
    // Waits until the server has processed the requests sent so far, so that they take effect
    // before the pixels are read.
    XSync(m_display, False);
    XWindowAttributes a{};
    if (XGetWindowAttributes(m_display, window, &a) == 0 || a.map_state != IsViewable)
        return {};
    XImage* image = XGetImage(m_display, window, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height),
                              AllPlanes, ZPixmap);
    if (image == nullptr)
        return {};
    Screenshot shot(a.width, a.height);
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            shot.Set(x, y, MakeRgb(Channel(p, image->red_mask), Channel(p, image->green_mask),
                                   Channel(p, image->blue_mask)));
        }
    }
    // Frees the pixel data together with the image structure.
    XDestroyImage(image);
    return shot;
}

// The sync makes the server process the event; the short pause then gives the other program time
// to react before the next one.
void XTestDisplay::Settle() const
{
    XSync(m_display, False);
    std::this_thread::sleep_for(kEventGap);
}

void XTestDisplay::Focus(XWindowId window) const
{
    XRaiseWindow(m_display, window);
    XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
    Settle();
}

void XTestDisplay::MoveTo(XWindowId window, int x, int y) const
{
    // The place is read again on each move, so the target follows a window that has moved in the
    // meantime.
    const WindowPlace place = Place(window);
    XTestFakeMotionEvent(m_display, DefaultScreen(m_display), place.x + x, place.y + y, CurrentTime);
    Settle();
}

void XTestDisplay::Drag(XWindowId window, int button, int x0, int y0, int x1, int y1, bool shift) const
{
    const KeyCode shiftKey = XKeysymToKeycode(m_display, XK_Shift_L);
    // The pointer is in position and Shift is down before the button goes down, so the press
    // already carries both. Shift is let go only after the button, keeping it held for the whole
    // drag.
    MoveTo(window, x0, y0);
    if (shift)
        KeyByCode(shiftKey, true);
    XTestFakeButtonEvent(m_display, static_cast<unsigned>(button), True, CurrentTime);
    Settle();
    // Multiplying before dividing makes the last step land exactly on the end point. From 0 to 100
    // the steps are 8, 16, 25 and so on up to 100, whereas dividing first would stop at 96.
    for (int i = 1; i <= kDragSteps; ++i)
        MoveTo(window, x0 + (x1 - x0) * i / kDragSteps, y0 + (y1 - y0) * i / kDragSteps);
    XTestFakeButtonEvent(m_display, static_cast<unsigned>(button), False, CurrentTime);
    Settle();
    if (shift)
        KeyByCode(shiftKey, false);
}

void XTestDisplay::KeyByCode(unsigned code, bool down) const
{
    XTestFakeKeyEvent(m_display, code, down ? True : False, CurrentTime);
    Settle();
}

void XTestDisplay::PressKey(const std::string& chord) const
{
    std::vector<std::string> parts;
    std::stringstream in(chord);
    for (std::string part; std::getline(in, part, '+');)
        parts.push_back(part);
    if (parts.empty())
        return;
    // All parts but the last are modifiers. For "ctrl+alt+f", Control and Alt go down in that
    // order, f is pressed and released, then Alt and Control come up in reverse.
    std::vector<KeyCode> held;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        const KeySym modifier = parts[i] == "ctrl" ? XK_Control_L : parts[i] == "alt" ? XK_Alt_L : XK_Shift_L;
        held.push_back(XKeysymToKeycode(m_display, modifier));
    }
    const KeyCode key = XKeysymToKeycode(m_display, XStringToKeysym(parts.back().c_str()));
    for (KeyCode m : held)
        KeyByCode(m, true);
    KeyByCode(key, true);
    KeyByCode(key, false);
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        KeyByCode(*it, false);
}

void XTestDisplay::Type(const std::string& text) const
{
    const KeyCode shiftKey = XKeysymToKeycode(m_display, XK_Shift_L);
    for (const char c : text) {
        // Going through unsigned char keeps a char above 127 from being sign-extended into a huge
        // symbol value.
        const KeySym sym = static_cast<KeySym>(static_cast<unsigned char>(c));  // Latin-1 symbols are their codes
        const KeyCode code = XKeysymToKeycode(m_display, sym);
        // No key in the current layout produces this symbol, so the character is skipped.
        if (code == 0)
            continue;
        // Compares with the symbol the key gives unshifted: for 'A' the key gives 'a', so Shift is
        // held; for 'a' they match and it isn't.
        const bool shifted = XkbKeycodeToKeysym(m_display, code, 0, 0) != sym;
        if (shifted)
            KeyByCode(shiftKey, true);
        KeyByCode(code, true);
        KeyByCode(code, false);
        if (shifted)
            KeyByCode(shiftKey, false);
    }
}
