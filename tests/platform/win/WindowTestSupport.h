/*
 * Lets window tests observe and steer the messages a real window receives. Each message is logged
 * first, then offered to a replaceable callback, then passed to DefWindowProc if the callback
 * declines it. The log and the callback are function-local statics, one instance for the whole
 * program, so the fixture resets both before a test starts.
 */
#pragma once
// A window class whose procedure records every message and lets a test add behaviour.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "WinWindow.h"

struct RecordedMessage {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

inline std::vector<RecordedMessage>& Recorded()
{
    static std::vector<RecordedMessage> log;
    return log;
}

// Returns a result to take over the message, nothing to fall through to DefWindowProc.
using Behaviour = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

inline Behaviour& CurrentBehaviour()
{
    static Behaviour behaviour;
    return behaviour;
}

inline LRESULT RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Logging comes first, so messages sent from inside the behaviour appear after the one that
    // caused them.
    Recorded().push_back({hwnd, msg, wParam, lParam});
    if (CurrentBehaviour()) {
        if (auto result = CurrentBehaviour()(hwnd, msg, wParam, lParam)) return *result;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

inline std::vector<UINT> RecordedMessagesOf(HWND hwnd)
{
    std::vector<UINT> msgs;
    for (const auto& m : Recorded()) {
        if (m.hwnd == hwnd) msgs.push_back(m.msg);
    }
    return msgs;
}

constexpr const char* kTestClass = "RecordingWindow";

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASS wc{};
        wc.style = CS_OWNDC;
        wc.lpfnWndProc = &RecordingProc;
        wc.lpszClassName = kTestClass;
        RegisterClass(&wc);  // the first test registers it, later ones are refused harmlessly
        Recorded().clear();
        CurrentBehaviour() = nullptr;
    }

    void TearDown() override
    {
        // The behaviour goes before the windows do: destroying them sends messages, and a lambda
        // may refer to locals of the finished test.
        CurrentBehaviour() = nullptr;
        for (HWND hwnd : m_windows) DestroyWindow(hwnd);
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {}
    }

    HWND Make(int cx = 200, int cy = 100, HWND parent = nullptr)
    {
        HWND hwnd = CreateWindowEx(0, kTestClass, "test", parent ? WS_CHILD : 0, 0, 0, cx, cy, parent, nullptr,
                                   nullptr, nullptr);
        // Children are left out because destroying a parent destroys them too.
        if (parent == nullptr) m_windows.push_back(hwnd);
        return hwnd;
    }

    std::vector<HWND> m_windows;
};
