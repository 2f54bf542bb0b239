// A file's name is shown as the system gives it, UTF-8, wherever the user sees it: the window
// title, the recent files in the File menu and the messages; the window layer's Latin-1 texts
// beside it keep their characters.
#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "FrameworkTestSupport.h"
#include "QtUiServices.h"

using namespace fw;

namespace {

// "Würfel Ω.tst" as the system names it, and as a user reads it.
constexpr char kName[] = "W\xC3\xBCrfel \xCE\xA9.tst";
const QString kShownName = QString::fromUtf8(kName);

// The text of the message box shown by services while it is open.
QString ShownMessage(QtUiServices& services, const std::string& text)
{
    QString shown;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (auto* label = box != nullptr ? box->findChild<QLabel*>("qt_msgbox_label") : nullptr)
            shown = label->text();
        if (box != nullptr) box->close();
    });
    services.MessageBox(nullptr, text, "", MB_OK | MB_ICONEXCLAMATION);
    return shown;
}

}  // namespace

TEST_F(FrameworkTest, ANonAsciiFileNameShowsInTheTitleAndTheRecentFiles)
{
    const std::string path = WriteDocument(kName, "cube");
    ASSERT_NE(app->OpenDocumentFile(path.c_str()), nullptr);
    EXPECT_EQ(Doc()->GetTitle().str(), kName) << "the document keeps the bytes";
    EXPECT_EQ(Frame()->Widget()->windowTitle(), kShownName + " - Test View");
    Frame()->UpdateMenuItems();
    QAction* recent = Frame()->FindMenuItem(ID_FILE_MRU_FILE1);
    ASSERT_NE(recent, nullptr);
    EXPECT_TRUE(recent->text().endsWith(kShownName)) << recent->text().toStdString();
}

TEST_F(FrameworkTest, AMessageShowsAFileNameAsUtf8AndTheRestAsLatin1)
{
    QtUiServices services;
    const std::string path = folder + "/" + kName;
    // A section name read from a model file is Latin-1: "Würfel" with its one byte for the ü.
    const std::string reason = "Meshing failed in section 1 \"W\xFCrfel\"";
    const QString shown = ShownMessage(services, "Failed to open document.\n" + path + "\n" + reason);
    EXPECT_EQ(shown, "Failed to open document.\n" + QString::fromUtf8(path.c_str()) + "\n" +
                         QString::fromLatin1(reason.c_str()));
}
