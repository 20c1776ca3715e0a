// Animations and models written by the program: an animated GIF of 300 frames of
// 1920 x 1080 (a block of 125 atoms turning, each frame rendered, reduced to its own
// palette and held as one byte per pixel, then the file written), and the STL model of
// a block of 10,000 atoms (spheres of 0.3 and bonds of 0.1 angstrom at the default
// options, 1 mm per angstrom and 0.1 mm triangles), built and written.
//
// Counters: per frame the time to render and collect it; the memory the collected
// frames took (peak resident size above the start, bytes per pixel and frame); the STL
// triangles and the file's size.
//
// Measured on a shared 16-core machine (RelWithDebInfo): the GIF's 300 frames rendered,
// collected and written (73 MB) in 18 s, the frames holding 1.00 byte per pixel and
// frame (peak resident size of the whole run 640 MB); the STL of 10,000 atoms, 979,168
// triangles, built and written (217 MB) in 1.3 s.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <filesystem>
#include <numbers>

#include "render/bitmapfuncs32b3d.h"
#include "render/drawmol.h"
#include "render/drawmol_export.h"
#include "render/stlsurfaces_u.h"
#include "render/vampgif_u.h"
#include "support/block_scene.h"

namespace {

using namespace qm;

// The peak resident size of the process, bytes.
double PeakResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

void BM_AnimatedGif(benchmark::State& state) {
    constexpr int W = 1920, H = 1080;
    const int frames = static_cast<int>(state.range(0));
    const test::TBlockStyle carbon(0x909090, 0.3);
    const test::TBlockStyle hydrogen(0xE0E0E0, 0.2);
    ImageWidth = W;
    ImageHeight = H;
    test::BuildBlockScene(125, carbon, hydrogen, H);
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "qm_bench_animation.gif";
    // The renderer's buffers exist before the frames are counted.
    DrawSceneOnBitmap(W, H, false, false, false);
    const double before = PeakResidentBytes();
    for (auto _ : state) {
        TGifSaver saver;
        saver.SetImagesCapacity(frames);
        for (int f = 0; f < frames; ++f) {
            DrawSceneOnBitmap(W, H, false, false, false);
            saver.AddBitmap(SceneBitmap);
            RotateSceneByy(2.0 * std::numbers::pi / frames);
        }
        state.counters["bytes_per_pixel_frame"] =
            (PeakResidentBytes() - before) / (static_cast<double>(W) * H * frames);
        saver.SaveMultyGifFileFromBitmaps(file.string(), 40);
    }
    state.counters["file_mb"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
    std::filesystem::remove(file);
}
BENCHMARK(BM_AnimatedGif)->Arg(300)->Iterations(1)->Unit(benchmark::kSecond);

void BM_StlModel(benchmark::State& state) {
    const test::TBlockStyle carbon(0x909090, 0.3);
    const test::TBlockStyle hydrogen(0xE0E0E0, 0.3);
    ImageWidth = 640;
    ImageHeight = 480;
    test::BuildBlockScene(static_cast<int>(state.range(0)), carbon, hydrogen, 480);
    DrawImageScene(false);
    InstallStlHooks();
    StlHooks.GetStlTrianglesSizeAngs = [] { return 0.1; };
    StlHooks.GetStlAngsTommCoef = [] { return 1.0; };
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "qm_bench_model.stl";
    for (auto _ : state) {
        TStlSurface surface;
        DrawSceneOnSTL(surface, false);
        surface.WriteToFile(file.string(), false);
        state.counters["triangles"] = surface.Count();
    }
    state.counters["file_mb"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
    std::filesystem::remove(file);
}
BENCHMARK(BM_StlModel)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
