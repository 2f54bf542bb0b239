#pragma once
// Shows the windows of the window table as Qt windows. Every window gets a GLWindow (a native
// window that GL can draw into), except windows of classes that a widget shows instead (frames,
// status bars: see HostInWidget). Needs a QGuiApplication.
#include <functional>
#include <map>
#include <set>
#include <string>

#include <QPointer>

#include "GLWindow.h"
#include "WinBackend.h"

class QtWindowBackend final : public win::IWindowBackend {
public:
    void WindowCreated(HWND hwnd) override;
    void WindowDestroyed(HWND hwnd) override;
    void WindowResized(HWND hwnd, int cx, int cy) override;
    void UpdateRequested(HWND hwnd) override;
    void CaptureChanged(HWND newCapture) override;
    bool WaitForMessage() override;
    void WaitCursorChanged(bool busy) override;
    void MessagePosted() override;
    double DevicePixelRatio(HWND hwnd) override;

    // Without native windows (a headless run inside Qt's event loop) every window stays in the
    // table only; posted messages and paints are still dispatched from Qt's loop.
    void SetNativeWindows(bool on) { m_nativeWindows = on; }
    // Dispatches what the window queue holds: posted messages in order, then paints; WM_QUIT
    // ends Qt's running loop with its code.
    void DispatchQueued();

    // Null for a window without a native window of its own.
    QWindow* NativeWindow(HWND hwnd) const;
    // Windows of this class get no native window: a widget of the framework shows them.
    void HostInWidget(const std::string& className);

    // Sees key messages before the window does, as a message loop's accelerator translation
    // would; true consumes the message.
    using PreTranslateHook = std::function<bool(const MSG&)>;
    void SetPreTranslateHook(PreTranslateHook hook) { m_preTranslate = std::move(hook); }
    bool PreTranslate(const MSG& msg) const;
    // The modifiers of the key event being turned into messages, as GetKeyState would see them.
    Qt::KeyboardModifiers KeyModifiers() const { return m_keyModifiers; }
    void SetKeyModifiers(Qt::KeyboardModifiers modifiers) { m_keyModifiers = modifiers; }

private:
    void ScheduleDispatch();

    std::map<HWND, QPointer<GLWindow>> m_windows;
    bool m_nativeWindows = true;
    bool m_dispatchScheduled = false;
    std::set<std::string> m_widgetClasses;
    PreTranslateHook m_preTranslate;
    HWND m_grabbing = nullptr;
    Qt::KeyboardModifiers m_keyModifiers;
};

QtWindowBackend& TheQtWindowBackend();
