// The busy cursor of long work: shown by the first of nested scopes, back with the last, and
// back when the work throws.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "CWaitCursor.h"
#include "WinBackend.h"

namespace {

// Keeps the busy flags in the order they arrive, so a test can check both how many changes there
// were and their direction.
class CursorRecorder : public win::IWindowBackend {
public:
    void WaitCursorChanged(bool busy) override { changes.push_back(busy); }
    std::vector<bool> changes;
};

class WaitCursor : public ::testing::Test {
protected:
    // The backend is a member of the fixture, so TearDown must uninstall it before the fixture is
    // destroyed.
    void SetUp() override { m_previous = win::SetWindowBackend(&m_backend); }
    void TearDown() override { win::SetWindowBackend(m_previous); }

    CursorRecorder m_backend;
    win::IWindowBackend* m_previous = nullptr;
};

TEST_F(WaitCursor, NestedScopesShowItOnceAndTheLastOneEndsIt)
{
    EXPECT_FALSE(win::IsWaitCursorShown());
    {
        CWaitCursor outer;
        EXPECT_TRUE(win::IsWaitCursorShown());
        {
            CWaitCursor inner;
            EXPECT_TRUE(win::IsWaitCursorShown());
        }
        EXPECT_TRUE(win::IsWaitCursorShown()) << "the outer work goes on";
        // A single true means the inner scope reported neither its start nor its end.
        EXPECT_EQ(m_backend.changes, std::vector<bool>{true});
    }
    EXPECT_FALSE(win::IsWaitCursorShown());
    EXPECT_EQ(m_backend.changes, (std::vector<bool>{true, false}));
}

TEST_F(WaitCursor, WorkThatThrowsStillGivesTheCursorBack)
{
    try {
        CWaitCursor wait;
        throw std::runtime_error("meshing failed");
    } catch (const std::runtime_error&) {
        // Unwinding destroys the CWaitCursor before the handler's body runs, so the cursor is
        // already back here.
        EXPECT_FALSE(win::IsWaitCursorShown()) << "gone before the failure is reported";
    }
    EXPECT_EQ(m_backend.changes, (std::vector<bool>{true, false}));
}

}  // namespace
