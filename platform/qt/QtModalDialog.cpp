#include "QtModalDialog.h"

#include <algorithm>
#include <string>

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "Latin1Text.h"
#include "PlainText.h"
#include "UiServices.h"

QtModalDialog::QtModalDialog(IModalDialog& dialog, QWidget* owner) : m_dialog(dialog), m_window(owner)
{
    m_window.setWindowTitle(Latin1Text(dialog.Controls().title));
    Build();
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
