// One full render pass of a model with its global axes through the view engine, on a window of
// the headless back end.
#include <benchmark/benchmark.h>

#include "GLViewEngine.h"

namespace {

LRESULT BenchWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

HWND MakeBenchWindow(int width, int height)
{
    WNDCLASS wc{};
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = &BenchWindowProc;
    wc.lpszClassName = "RenderBenchWindow";
    RegisterClass(&wc);
    return CreateWindowEx(0, wc.lpszClassName, "bench", 0, 0, 0, width, height, nullptr, nullptr, nullptr, nullptr);
}

void BM_RenderPass(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    HWND hwnd = MakeBenchWindow(side, side);
    CBaseModel model;
    CGLViewEngine engine;
    if (hwnd == nullptr || engine.AttachWindow(CGLViewEngine::kRenderType3D, hwnd, &model) == nullptr) {
        state.SkipWithError("no GL context on the headless back end");
        if (hwnd != nullptr) DestroyWindow(hwnd);
        return;
    }
    CDC* dc = engine.GetWindow()->GetDC();
    for (auto _ : state) engine.Paint(dc);
    engine.GetWindow()->ReleaseDC(dc);
    DestroyWindow(hwnd);
}

}  // namespace

BENCHMARK(BM_RenderPass)->Arg(64)->Arg(256)->Arg(512);

BENCHMARK_MAIN();
