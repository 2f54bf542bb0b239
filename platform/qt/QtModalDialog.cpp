#include "QtModalDialog.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "Latin1Text.h"
#include "PlainText.h"
#include "UiServices.h"

namespace {

// The Up and Down keys in an edit that an up-down control steps: one step up or down, as the
// control's arrows give.
class StepKeys : public QObject {
public:
    StepKeys(QObject* edit, std::function<void(int)> step) : QObject(edit), m_step(std::move(step)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                m_step(key == Qt::Key_Up ? 1 : -1);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(int)> m_step;
};

// Title bars draw the title in bold, beside an icon and the window's buttons (close, and often
// minimise and maximise), each about two lines high and as wide.
constexpr int kTitleBarButtons = 4;
constexpr int kTitleBarButtonLines = 2;

// As wide as the window manager needs to show the whole title: a dialog with little in it is
// otherwise so narrow that its buttons leave no room for the title.
int TitleWidth(const QWidget& window, const QString& title)
{
    QFont bold = window.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    return metrics.horizontalAdvance(title) + kTitleBarButtons * kTitleBarButtonLines * metrics.height();
}

}  // namespace

QtModalDialog::QtModalDialog(IModalDialog& dialog, QWidget* owner) : m_dialog(dialog), m_window(owner)
{
    const QString title = Latin1Text(dialog.Controls().title);
    m_window.setWindowTitle(title);
    Build();
    m_window.setMinimumWidth(TitleWidth(m_window, title));
}

void QtModalDialog::Build()
{
    auto* grid = new QGridLayout;
    auto* buttons = new QHBoxLayout;
    int row = 0;
    int lastEdit = 0;
    // A label waits on its row for the edit it names; anything else but that edit starts a row.
    bool labelWaiting = false;
    for (const DialogControl& c : m_dialog.Controls().controls) {
        if (labelWaiting && c.kind != DialogControlKind::Edit) {
            ++row;
            labelWaiting = false;
        }
        switch (c.kind) {
        case DialogControlKind::Label:
            m_widgets[c.id] = NewPlainLabel(c.text);
            grid->addWidget(m_widgets[c.id], row, 0);
            labelWaiting = true;
            break;
        case DialogControlKind::Edit:
            m_widgets[c.id] = new QLineEdit;
            grid->addWidget(m_widgets[c.id], row++, 1);
            labelWaiting = false;
            lastEdit = c.id;
            break;
        case DialogControlKind::UpDown: {
            auto* box = new QWidget;
            auto* steps = new QHBoxLayout(box);
            steps->setContentsMargins(0, 0, 0, 0);
            auto* up = new QToolButton;
            auto* down = new QToolButton;
            up->setArrowType(Qt::UpArrow);
            down->setArrowType(Qt::DownArrow);
            steps->addWidget(up);
            steps->addWidget(down);
            const int id = c.id;
            QObject::connect(up, &QToolButton::clicked, &m_window, [this, id] { Step(id, 1); });
            QObject::connect(down, &QToolButton::clicked, &m_window, [this, id] { Step(id, -1); });
            m_widgets[id] = box;
            m_buddies[id] = lastEdit;
            if (lastEdit != 0)
                m_widgets[lastEdit]->installEventFilter(
                    new StepKeys(m_widgets[lastEdit], [this, id](int direction) { Step(id, direction); }));
            grid->addWidget(box, row - 1, 2);
            break;
        }
        case DialogControlKind::CheckBox: {
            auto* check = new QCheckBox(Latin1Text(c.text));
            // The platform's check box is a button: a click is its command, as a press is.
            const int id = c.id;
            QObject::connect(check, &QCheckBox::clicked, &m_window, [this, id] { Press(id); });
            m_widgets[id] = check;
            grid->addWidget(check, row++, 0, 1, 3);
            break;
        }
        case DialogControlKind::PushButton: {
            auto* button = new QPushButton(Latin1Text(c.text));
            button->setDefault(c.id == IDOK);
            const int id = c.id;
            QObject::connect(button, &QPushButton::clicked, &m_window, [this, id] { Press(id); });
            m_widgets[id] = button;
            buttons->addWidget(button);
            break;
        }
        }
    }
    auto* layout = new QVBoxLayout(&m_window);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

QWidget* QtModalDialog::ControlWidget(int id) const
{
    const auto it = m_widgets.find(id);
    return it != m_widgets.end() ? it->second : nullptr;
}

void QtModalDialog::Show()
{
    for (const DialogControl& c : m_dialog.Controls().controls) {
        QWidget* widget = m_widgets[c.id];
        widget->setEnabled(c.enabled);
        if (auto* edit = qobject_cast<QLineEdit*>(widget); edit != nullptr && edit->text() != Latin1Text(c.text))
            edit->setText(Latin1Text(c.text));
        if (auto* check = qobject_cast<QCheckBox*>(widget))
            check->setChecked(c.checked == BST_CHECKED);
    }
}

// The widgets show the controls' states after every step, so a widget that differs now was
// changed by the user.
void QtModalDialog::ReadBack()
{
    for (DialogControl& c : m_dialog.Controls().controls) {
        QWidget* widget = m_widgets[c.id];
        const DialogControl before = c;
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            c.text = edit->text().toLatin1().toStdString();
        if (auto* check = qobject_cast<QCheckBox*>(widget))
            c.checked = check->isChecked() ? BST_CHECKED : BST_UNCHECKED;
        if (c.text != before.text || c.checked != before.checked)
            m_dialog.ControlEdited(c.id);
    }
}

void QtModalDialog::Step(int upDownId, int direction)
{
    ReadBack();
    DialogTemplate& controls = m_dialog.Controls();
    DialogControl* upDown = controls.Find(upDownId);
    DialogControl* edit = controls.Find(m_buddies[upDownId]);
    if (upDown == nullptr || edit == nullptr)
        return;
    bool ok = false;
    const int current = QString::fromStdString(edit->text).toInt(&ok);
    const int next = std::clamp((ok ? current : upDown->position) + direction, upDown->lower, upDown->upper);
    upDown->position = next;
    edit->text = std::to_string(next);
    m_dialog.ControlEdited(edit->id);
    Show();
}

void QtModalDialog::Press(int id)
{
    ReadBack();
    m_dialog.ButtonPressed(id);
    if (m_dialog.HasEnded())
        m_window.done(m_dialog.Result());
    else
        Show();
}

int QtModalDialog::Run()
{
    m_dialog.InitDialog();
    Show();
    m_window.exec();
    // Escape or the window's close box: the Cancel button's handling.
    if (!m_dialog.HasEnded())
        m_dialog.ButtonPressed(IDCANCEL);
    return m_dialog.HasEnded() ? m_dialog.Result() : IDCANCEL;
}
