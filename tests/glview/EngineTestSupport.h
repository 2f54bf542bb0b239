#pragma once
// A headless window with an engine attached, and the models the engine tests draw.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "GLViewEngine.h"

namespace engine_test {

using Rgba = std::array<BYTE, 4>;

// Every message that reaches the window's own procedure, behind the engine's hook.
inline std::vector<UINT>& Received()
{
    static std::vector<UINT> received;
    return received;
}

inline LRESULT TestWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Received().push_back(msg);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

inline constexpr const char* kWindowClass = "EngineTestWindow";

inline HWND MakeWindow(int width, int height)
{
    WNDCLASS wc{};
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = &TestWindowProc;
    wc.lpszClassName = kWindowClass;
    RegisterClass(&wc);  // refused harmlessly after the first time
    return CreateWindowEx(0, kWindowClass, "engine", 0, 0, 0, width, height, nullptr, nullptr, nullptr, nullptr);
}

// A model whose bounding box the test chooses.
class BoxModel : public CBaseModel {
public:
    BoxModel(double x0, double x1, double y0, double y1, double z0, double z1)
    {
        const double r[6] = {x0, x1, y0, y1, z0, z1};
        box.SetRanges(r);
    }
    void GetBoundingBox(CViewVolume& out) override { out.Assign(box); }
    CViewVolume box;
};

inline void Ranges(const CViewVolume& v, double r[6]) { v.GetRanges(r); }

class EngineTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (IsWindow(m_hwnd)) DestroyWindow(m_hwnd);
        wglMakeCurrent(nullptr, nullptr);
    }

    // A window of the given client size showing model through the engine.
    void Attach(CBaseModel& model, int width = 400, int height = 200, int renderType = 3)
    {
        m_hwnd = MakeWindow(width, height);
        ASSERT_NE(m_hwnd, nullptr);
        ASSERT_NE(m_engine.AttachWindow(renderType, m_hwnd, &model), nullptr);
        Received().clear();
    }

    void Repaint()
    {
        InvalidateRect(m_hwnd, nullptr, FALSE);
        UpdateWindow(m_hwnd);
    }

    DrawableImage Presented()
    {
        DrawableImage image;
        GetPresentedImage(GetDC(m_hwnd), &image);
        return image;
    }

    void ViewRanges(double r[6])
    {
        CViewVolume v;
        m_engine.GetViewVolume(v);
        v.GetRanges(r);
    }

    // The engine's modelview, column-major as OpenGL keeps it.
    std::array<double, 16> Modelview()
    {
        std::array<double, 16> m{};
        EXPECT_TRUE(m_engine.MakeCurrent(true));
        glGetDoublev(GL_MODELVIEW_MATRIX, m.data());
        m_engine.MakeCurrent(false);
        return m;
    }

    LRESULT Mouse(UINT msg, UINT flags, int x, int y)
    {
        return SendMessage(m_hwnd, msg, flags, MAKELPARAM(x, y));
    }

    int CountReceived(UINT msg) const
    {
        int n = 0;
        for (UINT m : Received()) n += m == msg ? 1 : 0;
        return n;
    }

    HWND m_hwnd = nullptr;
    CGLViewEngine m_engine;
};

}  // namespace engine_test
