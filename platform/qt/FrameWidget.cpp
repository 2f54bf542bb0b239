#include "FrameWidget.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include "AfxResources.h"
#include "CFrameWnd.h"
#include "CWinApp.h"
#include "DevicePixels.h"
#include "FrameOnScreen.h"
#include "NativeBackground.h"
#include "QtKeyMapping.h"
#include "QtWindowBackend.h"

unsigned char AcceleratorModifiers(Qt::KeyboardModifiers modifiers)
{
    BYTE bits = 0;
    if (modifiers & Qt::ShiftModifier) bits |= FSHIFT;
    if (modifiers & Qt::ControlModifier) bits |= FCONTROL;
    if (modifiers & Qt::AltModifier) bits |= FALT;
    return bits;
}

void FrameWidget::closeEvent(QCloseEvent* event)
{
    // The frame decides, and destroys itself (and this widget, later) when it agrees.
    event->ignore();
    m_frame.SendMessage(WM_CLOSE);
}

void FrameWidget::keyPressEvent(QKeyEvent* event)
{
    if (!m_frame.TranslateKey(VirtualKeyOf(event->key()), AcceleratorModifiers(event->modifiers())))
        QMainWindow::keyPressEvent(event);
}

void FrameWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void FrameWidget::dropEvent(QDropEvent* event)
{
    // Each dropped file is opened in turn; a single-document program ends with the last one.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            if (CWinApp* app = AfxGetApp())
                app->OpenDocumentFile(url.toLocalFile().toLocal8Bit().constData());
    event->acceptProposedAction();
}

void FrameWidget::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (const QWindow* native = windowHandle())
        SetNativeBackground(*native, palette().color(QPalette::Window));
    FitDecoratedFrameOnScreenOnce();
}

// A window manager decorates a window after it is shown and then moves it: the margins are
// known from then on.
void FrameWidget::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    FitDecoratedFrameOnScreenOnce();
}

void FrameWidget::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FitDecoratedFrameOnScreenOnce();
}

// The first size fits the client area on the screen; the decorations may still push the frame
// over the edge. Without a window manager there are none, and the client area is the frame.
void FrameWidget::FitDecoratedFrameOnScreenOnce()
{
    if (m_fittedOnScreen || !isVisible() || windowHandle() == nullptr || screen() == nullptr)
        return;
    const QMargins decorations = windowHandle()->frameMargins();
    if (decorations.isNull())
        return;
    m_fittedOnScreen = true;
    if (isMaximized() || isFullScreen())
        return;
    const QRect fitted = ClientGeometryInside(geometry(), decorations, screen()->availableGeometry());
    if (fitted != geometry())
        setGeometry(fitted);
}

ViewHost::ViewHost(HWND view, QWidget* content) : m_view(view)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (content != nullptr)
        layout->addWidget(content);
}

void ViewHost::resizeEvent(QResizeEvent*) { FitView(); }

// The view's native window is made when the frame is first shown, after the first resize.
void ViewHost::showEvent(QShowEvent*)
{
    if (QWindow* frame = window()->windowHandle())
        frame->installEventFilter(this);
    FitView();
}

bool ViewHost::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Expose)
        FitView();
    return false;
}

void ViewHost::FitView()
{
    if (!IsWindow(m_view))
        return;
    const QSize size = DeviceSizeOf(*this);
    MoveWindow(m_view, 0, 0, size.width(), size.height(), TRUE);
    // The table may have had the size already while Qt sized the native window from logical
    // pixels.
    QWindow* native = TheQtWindowBackend().NativeWindow(m_view);
    if (native != nullptr && DeviceSizeOf(*native) != size)
        ResizeToDevice(*native, size);
}
