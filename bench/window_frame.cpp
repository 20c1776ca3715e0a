// Frames through the main window (DrawOnImage: the frame into the scene bitmap, then the
// repaint of the changed part of the picture control on Qt's offscreen platform) against
// the bare frame (DrawImageScene) of the same scene at the same size.
//
// The scene is the block of ball-and-stick atoms of scene_frame.cpp, 1,000 and 10,000
// atoms, seen obliquely; the picture control is 1280 x 960. Every frame draws the
// unchanged scene again, as a redraw during rotation does, so each frame repaints the
// sectors the molecule covers.
//
// Medians of 9 runs on a shared 16-core machine (RelWithDebInfo), ms per frame, bare /
// through the window: 1,000 atoms 26.0 / 27.0; 10,000 atoms 99.1 / 95.7. The bare frame
// of bench_scene_frame measured right after: 24.4 and 97.7. The window adds the copy of
// the changed sectors to the window's backing store (2 to 3 % of the time in a profile,
// about 1 ms at 1280 x 960): within a tenth of the bare frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "app/ui/Form.h"
#include "window_bench_main.h"
#include "render/bitmapfuncs32b3d.h"
#include "render/bitmapfuncs32b3d_lights.h"
#include "render/drawmol.h"
#include "render/withshadows.h"
#include "support/block_scene.h"

namespace {

using namespace qm;

constexpr int Width = 1280;
constexpr int Height = 960;

using TStyle = test::TBlockStyle;

// The window, started by main on the offscreen platform, its picture control 1280 x 960.
TMainForm* TheWindow = nullptr;

// The block of about atomscount atoms in a Width x Height picture.
void BuildScene(int atomscount, const TStyle& carbon, const TStyle& hydrogen) {
    ImageWidth = Width;
    ImageHeight = Height;
    test::BuildBlockScene(atomscount, carbon, hydrogen, Height);
}

void BM_WindowFrame(benchmark::State& state) {
    TMainForm& form = *TheWindow;
    if (form.Image1()->width() != Width || form.Image1()->height() != Height) {
        state.SkipWithError("the picture control did not get its size");
        return;
    }
    const bool throughwindow = state.range(1) != 0;
    SceneScheme = TSceneScheme{};
    const TStyle carbon(0x909090, 0.35);
    const TStyle hydrogen(0xE8E8E8, 0.25);
    BuildScene(static_cast<int>(state.range(0)), carbon, hydrogen);
    form.DrawOnImage(false);  // first frame: buffers allocated, the whole picture shown
    for (auto _ : state) {
        if (throughwindow)
            form.DrawOnImage(false);
        else
            DrawImageScene(false);
        benchmark::ClobberMemory();
    }
    form.CancelDrawFine();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    ClearScene();
    ShadowBuffering = false;
    AllocShadows();
}

BENCHMARK(BM_WindowFrame)
    ->ArgNames({"atoms", "window"})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return qm::bench::RunWindowBenchmarks(argc, argv, Width, Height, TheWindow); }
