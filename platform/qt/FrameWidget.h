#pragma once
// The QMainWindow of a frame. Closing it asks the frame (WM_CLOSE); keys that no child took go
// through the frame's accelerators.
#include <QMainWindow>

#include "WinTypes.h"

class CFrameWnd;

class FrameWidget final : public QMainWindow {
public:
    explicit FrameWidget(CFrameWnd& frame) : m_frame(frame) {}

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    CFrameWnd& m_frame;
};

// The view's place in the frame: holds the view's native window, when it has one, and keeps the
// view's window as large as itself.
class ViewHost final : public QWidget {
public:
    ViewHost(HWND view, QWidget* content);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    HWND m_view;
};

// FSHIFT, FCONTROL and FALT of Qt modifiers.
unsigned char AcceleratorModifiers(Qt::KeyboardModifiers modifiers);
