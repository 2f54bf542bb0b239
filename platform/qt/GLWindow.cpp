#include "GLWindow.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "DevicePixels.h"
#include "QtKeyMapping.h"
#include "QtWindowBackend.h"
#include "WinBackend.h"
#include "WindowTable.h"

namespace {

struct ButtonMessages {
    UINT down;
    UINT up;
    UINT doubleClick;
};

bool MessagesOf(Qt::MouseButton button, ButtonMessages& out)
{
    switch (button) {
    case Qt::LeftButton: out = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK}; return true;
    case Qt::RightButton: out = {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK}; return true;
    case Qt::MiddleButton: out = {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK}; return true;
    default: return false;
    }
}

LPARAM PointParam(QPoint p) { return MAKELPARAM(p.x(), p.y()); }

}  // namespace

GLWindow::GLWindow(HWND hwnd, QWindow* parent) : QWindow(parent), m_hwnd(hwnd)
{
    setSurfaceType(QSurface::OpenGLSurface);
}

void GLWindow::Deliver(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!IsWindow(m_hwnd))
        return;
    const MSG m{m_hwnd, msg, wParam, lParam, 0, {0, 0}};
    if (TheQtWindowBackend().PreTranslate(m))
        return;
    win::DeliverNativeMessage(m_hwnd, msg, wParam, lParam);
}

bool GLWindow::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::UpdateRequest:
        win::PaintWindow(m_hwnd);
        return true;
    case QEvent::Close:
        // The window procedure decides; DefWindowProc destroys the window, which takes this
        // object with it.
        event->ignore();
        Deliver(WM_CLOSE, 0, 0);
        return true;
    default:
        return QWindow::event(event);
    }
}

void GLWindow::exposeEvent(QExposeEvent*)
{
    if (!isExposed() || !IsWindow(m_hwnd))
        return;
    ReportDeviceSize();
    // A newly exposed native window holds nothing worth keeping.
    InvalidateRect(m_hwnd, nullptr, TRUE);
    win::PaintWindow(m_hwnd);
}

void GLWindow::resizeEvent(QResizeEvent*) { ReportDeviceSize(); }

// A native size that rounds to the same logical size brings no resize event, only an expose
// (of the new area, or of all of a smaller window): both come here.
void GLWindow::ReportDeviceSize()
{
    if (!IsWindow(m_hwnd))
        return;
    const QSize size = DeviceSizeOf(*this);
    win::NativeResized(m_hwnd, size.width(), size.height());
}

bool GLWindow::WantsDoubleClicks() const
{
    const win::WindowRecord* w = win::FindRecord(m_hwnd);
    return w != nullptr && w->windowClass != nullptr && (w->windowClass->wc.style & CS_DBLCLKS) != 0;
}

void GLWindow::DeliverMouse(UINT msg, const QMouseEvent& event)
{
    const QPoint point = DevicePointOf(*this, event.position());
    Deliver(msg, MouseKeyState(event.buttons(), event.modifiers()), PointParam(point));
}

void GLWindow::mousePressEvent(QMouseEvent* event)
{
    ButtonMessages m{};
    if (MessagesOf(event->button(), m))
        DeliverMouse(m.down, *event);
}

void GLWindow::mouseReleaseEvent(QMouseEvent* event)
{
    ButtonMessages m{};
    if (MessagesOf(event->button(), m))
        DeliverMouse(m.up, *event);
}

void GLWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Without CS_DBLCLKS the second press is an ordinary press, as on the platform.
    ButtonMessages m{};
    if (MessagesOf(event->button(), m))
        DeliverMouse(WantsDoubleClicks() ? m.doubleClick : m.down, *event);
}

void GLWindow::mouseMoveEvent(QMouseEvent* event) { DeliverMouse(WM_MOUSEMOVE, *event); }

void GLWindow::wheelEvent(QWheelEvent* event)
{
    // Qt counts eighths of a degree, 120 to a notch, as WHEEL_DELTA does; the position is in
    // screen coordinates, as the platform's wheel message has it.
    const int delta = event->angleDelta().y();
    const WPARAM keys = MouseKeyState(event->buttons(), event->modifiers());
    const QPoint screenPoint = DeviceScreenPointOf(*this, event->globalPosition());
    Deliver(WM_MOUSEWHEEL, MAKEWPARAM(static_cast<int>(keys), delta), PointParam(screenPoint));
}

void GLWindow::DeliverKey(QKeyEvent& event, bool release)
{
    const UINT vk = VirtualKeyOf(event.key());
    if (vk == 0)
        return;
    TheQtWindowBackend().SetKeyModifiers(event.modifiers());
    const bool alt = (event.modifiers() & Qt::AltModifier) != 0;
    const UINT msg = release ? (alt ? WM_SYSKEYUP : WM_KEYUP) : (alt ? WM_SYSKEYDOWN : WM_KEYDOWN);
    Deliver(msg, vk, KeyMessageLParam(release, event.isAutoRepeat()));
    // The character that the platform's message loop would translate the key into.
    if (!release && !alt && !event.text().isEmpty()) {
        const QByteArray text = event.text().toLatin1();
        for (char c : text)
            Deliver(WM_CHAR, static_cast<BYTE>(c), KeyMessageLParam(false, event.isAutoRepeat()));
    }
}

void GLWindow::keyPressEvent(QKeyEvent* event) { DeliverKey(*event, false); }

void GLWindow::keyReleaseEvent(QKeyEvent* event) { DeliverKey(*event, true); }

void GLWindow::focusInEvent(QFocusEvent*) { Deliver(WM_SETFOCUS, 0, 0); }

void GLWindow::focusOutEvent(QFocusEvent*) { Deliver(WM_KILLFOCUS, 0, 0); }
