#pragma once
// The QMainWindow of a frame. Closing it asks the frame (WM_CLOSE); keys that no child took go
// through the frame's accelerators. Once the window manager has decorated it, the frame is
// brought inside its screen's available area, decorations and all.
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
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitDecoratedFrameOnScreenOnce();

    CFrameWnd& m_frame;
    bool m_fittedOnScreen = false;
};

// The view's place in the frame: holds the view's native window, when it has one, and keeps the
// view's window as large as itself in device pixels, up to the frame's own native edges: a window
// manager may give the frame a native size that no logical size tells, seen only in its exposes.
class ViewHost final : public QWidget {
public:
    ViewHost(HWND view, QWidget* content);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitView();

    HWND m_view;
};

// FSHIFT, FCONTROL and FALT of Qt modifiers.
unsigned char AcceleratorModifiers(Qt::KeyboardModifiers modifiers);
