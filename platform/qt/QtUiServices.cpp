/*
 * Answers the program's requests for message boxes, file and colour choices and modal dialogs with
 * Qt's own dialogs. Each request translates the platform's flags, text and colours into Qt's,
 * blocks in a modal dialog, and translates the outcome back. The HWND owner is not used: the
 * dialogs belong to whichever window Qt reports as active.
 */
#include "QtUiServices.h"

#include <QApplication>
#include <QCursor>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

#include "AfxRes.h"
#include "AfxResources.h"
#include "PlainText.h"
#include "QtModalDialog.h"
#include "Utf8Text.h"
#include "WinDraw.h"

namespace {

// Null while no window of the program is active; the dialog then opens without a parent.
QWidget* OwnerWidget() { return QApplication::activeWindow(); }

// Boxes without a caption of their own carry the program's title.
QString Caption(const std::string& caption)
{
    if (!caption.empty())
        return QString::fromLatin1(caption.c_str());
    // The title comes from the string resources, and Qt's application name stands in when loading
    // it fails.
    CString title;
    return AfxLoadString(AFX_IDS_APP_TITLE, title) ? QString::fromLatin1(title.GetString())
                                                   : QApplication::applicationName();
}

QMessageBox::StandardButtons ButtonsOf(UINT type)
{
    // The type packs buttons and icon into one number, so each is masked out before it is
    // compared. A button set not listed here gets a lone OK.
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return QMessageBox::Ok | QMessageBox::Cancel;
    case MB_YESNOCANCEL: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MB_YESNO: return QMessageBox::Yes | QMessageBox::No;
    default: return QMessageBox::Ok;
    }
}

QMessageBox::Icon IconOf(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

int AnswerOf(int button, UINT type)
{
    switch (button) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Cancel: return IDCANCEL;
    // A result that is none of these four buttons is settled by the type of the box.
    default: return CancelAnswer(type);
    }
}

// A message box over busy work (a failed read reports while the meshing scope is still open)
// waits for the user: it shows the normal cursor until it closes.
class NormalCursorWhileShown {
public:
    // Qt stacks override cursors. Remembering whether one was pushed here keeps the destructor
    // from popping a cursor that belongs to someone else.
    NormalCursorWhileShown() : m_overridden(QApplication::overrideCursor() != nullptr)
    {
        if (m_overridden)
            QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    }
    ~NormalCursorWhileShown()
    {
        if (m_overridden)
            QApplication::restoreOverrideCursor();
    }
    // A copy would restore the cursor a second time.
    NormalCursorWhileShown(const NormalCursorWhileShown&) = delete;
    NormalCursorWhileShown& operator=(const NormalCursorWhileShown&) = delete;

private:
    bool m_overridden;
};

}  // namespace

std::string QtFileFilter(const std::string& platformFilter)
{
    // Skipping empty parts drops the closing "||": "Pictures|*.a;*.b||" leaves two parts and
    // becomes "Pictures (*.a *.b)".
    const QStringList parts = QString::fromLatin1(platformFilter.c_str()).split('|', Qt::SkipEmptyParts);
    QStringList filters;
    // Parts go in pairs of name and patterns; a last name without patterns is left out.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = QString(parts[i + 1]).replace(';', ' ');
        // Qt reads the patterns from the parentheses, so a name that already has some is passed on
        // as it stands.
        filters << (parts[i].contains('(') ? parts[i] : parts[i] + " (" + patterns + ")");
    }
    return filters.join(";;").toStdString();
}

int QtUiServices::MessageBox(HWND, const std::string& text, const std::string& caption, UINT type)
{
    QMessageBox box(IconOf(type), Caption(caption), QString(), ButtonsOf(type), OwnerWidget());
    // A message may name a file.
    ShowPlainText(box).setText(Utf8Text(text));
    // Must be in place before exec, which returns only once the user has answered.
    const NormalCursorWhileShown normal;
    return AnswerOf(box.exec(), type);
}

std::optional<std::string> QtUiServices::ChooseFile(HWND, const FileDialogRequest& request)
{
    const QString title = QString::fromLatin1(request.title.c_str());
    // Paths travel in the local 8-bit encoding, both here and in the result, unlike the Latin-1
    // title and suffix.
    const QString start = QString::fromLocal8Bit(request.initialPath.c_str());
    const QString filter = QString::fromStdString(QtFileFilter(request.filter));
    QFileDialog dialog(OwnerWidget(), title, start, filter);
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(request.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Qt appends this to a typed name that has no suffix.
    dialog.setDefaultSuffix(QString::fromLatin1(request.defaultExt.c_str()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front().toLocal8Bit().toStdString();
}

std::optional<COLORREF> QtUiServices::ChooseColor(HWND, COLORREF initial)
{
    const QColor start(GetRValue(initial), GetGValue(initial), GetBValue(initial));
    const QColor chosen = QColorDialog::getColor(start, OwnerWidget());
    // Cancelling yields an invalid colour, which keeps it distinct from choosing black.
    if (!chosen.isValid())
        return std::nullopt;
    return RGB(static_cast<BYTE>(chosen.red()), static_cast<BYTE>(chosen.green()), static_cast<BYTE>(chosen.blue()));
}

int QtUiServices::RunModal(HWND, IModalDialog& dialog)
{
    // The Qt window lives only for this call; what the user entered is read back into the dialog's
    // own control table.
    QtModalDialog shown(dialog, OwnerWidget());
    return shown.Run();
}
