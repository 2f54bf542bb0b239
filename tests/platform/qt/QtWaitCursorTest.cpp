// The busy cursor on the Qt back end: the application's override cursor, for every window at
// once, and the normal cursor over a message box shown meanwhile.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTimer>

#include "CWaitCursor.h"
#include "FrameworkTestSupport.h"
#include "QtUiServices.h"
#include "QtWindowBackend.h"

namespace {

// Fixture that runs each test on the Qt window backend and puts the earlier one back afterwards.
// ShowsWaitCursor reads the application-wide override cursor, so the tests check what Qt would
// show and not the state of CWaitCursor.
class QtWaitCursor : public ::testing::Test {
protected:
    void SetUp() override
    {
        fw::EnsureApplication();
        m_previous = win::SetWindowBackend(&TheQtWindowBackend());
    }
    void TearDown() override { win::SetWindowBackend(m_previous); }

    static bool ShowsWaitCursor()
    {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
    }

    win::IWindowBackend* m_previous = nullptr;
};

TEST_F(QtWaitCursor, IsTheOverrideCursorWhileTheScopeLasts)
{
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        CWaitCursor wait;
        EXPECT_TRUE(ShowsWaitCursor());
        {
            CWaitCursor nested;
            EXPECT_TRUE(ShowsWaitCursor());
        }
        // The inner scope has ended but the outer one has not, so the end of a nested wait must
        // not bring the normal cursor back early.
        EXPECT_TRUE(ShowsWaitCursor());
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(QtWaitCursor, AMessageBoxOverBusyWorkShowsTheNormalCursorUntilItCloses)
{
    QtUiServices services;
    CWaitCursor wait;
    // Starts as the wait shape, so the test also fails if the timer's callback never runs or finds
    // no override cursor.
    Qt::CursorShape whileShown = Qt::WaitCursor;
    // MessageBox blocks, so the check is queued first and runs from the event loop while the box
    // is up. Closing the box there lets the call below return.
    QTimer::singleShot(0, [&] {
        if (const QCursor* cursor = QGuiApplication::overrideCursor()) whileShown = cursor->shape();
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    services.MessageBox(nullptr, "Could not read model", "", MB_OK);
    EXPECT_EQ(whileShown, Qt::ArrowCursor);
    EXPECT_TRUE(ShowsWaitCursor()) << "the work goes on after the box";
}

}  // namespace
