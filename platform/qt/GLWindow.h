#pragma once
// The native window behind one HWND: a QWindow of OpenGL surface type whose events become the
// window's messages, numbered and packed as the window procedures expect them.
#include <QWindow>

#include "WinWindow.h"

class GLWindow final : public QWindow {
public:
    GLWindow(HWND hwnd, QWindow* parent);
    HWND Handle() const { return m_hwnd; }

protected:
    bool event(QEvent* event) override;
    void exposeEvent(QExposeEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Deliver(UINT msg, WPARAM wParam, LPARAM lParam);
    void DeliverMouse(UINT msg, const QMouseEvent& event);
    void DeliverKey(QKeyEvent& event, bool release);
    bool WantsDoubleClicks() const;
    // Tells the window table the size the native surface has.
    void ReportDeviceSize();

    HWND m_hwnd;
};
