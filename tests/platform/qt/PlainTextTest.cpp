// Texts the Qt back end shows (a message box, a status bar pane, a dialog's static text) are
// plain: a section name read from a model file that looks like markup is shown as the characters
// it is, never as rich text with a live link.
#include <gtest/gtest.h>

#include <string>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>
#include <QTimer>

#include "FrameworkTestSupport.h"
#include "QtModalDialog.h"
#include "QtUiServices.h"

using namespace fw;

namespace {

constexpr char kMarkup[] = "Meshing failed in section 1 \"<a href=\"https://example.invalid\">Click to repair</a>\"";

// What a label shows of its text, read back while it is shown.
struct Shown {
    Qt::TextFormat format = Qt::AutoText;
    // The characters the label lays out: those of its text document when it has one (a label
    // whose text can be selected, as a message box's), else those of its text when the label
    // asks for the room of the whole text on one line, tags included; empty otherwise.
    QString laidOut;
};

Shown ShownBy(const QLabel& label)
{
    Shown shown{label.textFormat(), {}};
    if (const auto* document = label.findChild<QTextDocument*>()) {
        shown.laidOut = document->toPlainText();
    } else if (!label.wordWrap() && label.sizeHint().width() >= label.fontMetrics().horizontalAdvance(label.text())) {
        shown.laidOut = label.text();
    }
    return shown;
}

void ExpectPlain(const Shown& shown)
{
    EXPECT_EQ(shown.format, Qt::PlainText);
    EXPECT_EQ(shown.laidOut.toStdString(), kMarkup) << "every character of the markup is shown";
}

}  // namespace

TEST_F(FrameworkTest, AMessageBoxShowsMarkupAsPlainText)
{
    QtUiServices services;
    Shown shown;
    bool found = false;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        auto* label = box != nullptr ? box->findChild<QLabel*>("qt_msgbox_label") : nullptr;
        found = label != nullptr && label->text() == QString::fromLatin1(kMarkup);
        if (label != nullptr) shown = ShownBy(*label);
        if (box != nullptr) box->close();
    });
    services.MessageBox(nullptr, kMarkup, "", MB_OK | MB_ICONERROR);
    ASSERT_TRUE(found);
    ExpectPlain(shown);
}

TEST_F(FrameworkTest, EveryStatusBarPaneShowsMarkupAsPlainText)
{
    CStatusBar* bar = Frame()->GetStatusBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->SetPaneText(0, kMarkup));
    EXPECT_EQ(bar->GetPaneText(0).str(), kMarkup);
    const QList<QLabel*> panes = bar->Widget()->findChildren<QLabel*>();
    ASSERT_EQ(panes.size(), bar->GetCount());
    for (QLabel* pane : panes) {
        SCOPED_TRACE(pane->text().toStdString());
        ASSERT_EQ(pane->textFormat(), Qt::PlainText);
    }
    for (QLabel* pane : panes)
        if (pane->text() == QString::fromLatin1(kMarkup)) ExpectPlain(ShownBy(*pane));
}

TEST_F(FrameworkTest, ADialogsStaticTextShowsMarkupAsPlainText)
{
    ControlsOnlyDialog controls({{10, DialogControlKind::Label, kMarkup}, {IDOK, DialogControlKind::PushButton, "OK"}});
    QtModalDialog dialog(controls, nullptr);
    auto* label = qobject_cast<QLabel*>(dialog.ControlWidget(10));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QString::fromLatin1(kMarkup));
    ExpectPlain(ShownBy(*label));
}
