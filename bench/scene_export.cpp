// Pictures of the scene at export sizes: the conversion mode's 400 x 300 anti-aliased
// JPEG, a 1920 x 1440 anti-aliased picture (in 26 strips), and the same without
// anti-aliasing. The scene is a block of 1,000 atoms 1.5 angstrom apart with a bond to
// each neighbour along x, seen obliquely and filling most of the 640 x 480 screen
// picture.
//
// Measured on a shared 16-core machine (RelWithDebInfo), ms per picture: the
// conversion-mode JPEG 24 to 33; 1920 x 1440 anti-aliased 280; 1920 x 1440 plain 275,
// as every sphere is then shaded per pixel instead of stamped.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "platform/jpeg_image.h"
#include "render/SchemeProps_u.h"
#include "render/bitmapfuncs32b3d.h"
#include "render/drawmol.h"
#include "render/drawmol_export.h"

namespace {

using namespace qm;

struct TBlockScene {
    tSurface surf = SurfaceFromColor(0x909090, true);
    std::unique_ptr<TSphereMap> map = std::make_unique<TSphereMap>();
    std::unique_ptr<TSphereMap> shmap = std::make_unique<TSphereMap>();

    TBlockScene() {
        GetSphereMapWithScheme(surf, nullptr, false, false, *map);
        GetSphereMapWithScheme(surf, nullptr, true, false, *shmap);
        ClearScene();
        constexpr int n = 10;
        constexpr double step = 1.5;
        constexpr double half = (n - 1) * step / 2.0;
        Ident id = 1;
        for (int k = 0; k < n; ++k)
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) {
                    const TVect p{i * step - half, j * step - half, k * step - half};
                    AddSphereToFigures(p.x, p.y, p.z, 0.3, id++, surf, false, map.get(), shmap.get(), true, false);
                    if (i + 1 < n)
                        AddCylinderToFigures(p, {p.x + step, p.y, p.z}, 0.28, 0.28, 0.1, id++, surf, surf, 0.5, 0.1,
                                             false, false, true);
                }
        UnitePuting();
        SetSceneOverlapping();
        WatchObjectsInScene();
        ImageWidth = 640;
        ImageHeight = 480;
        kamzx = ImageHeight / std::tan(40.0 * std::numbers::pi / 180.0);
        kamzy = kamzx;
        const double side = 2.0 * half + 1.0;
        RotationPoint = NilVect();
        Kamera = TPosition{{0.0, 0.0, -(side / 2.0 + side * kamzx / (0.85 * ImageHeight))}, BlankMatrix()};
        RotateSceneByy(0.35);
        RotateSceneByx(0.25);
    }
};

void BM_ExportPicture(benchmark::State& state) {
    const TBlockScene block;
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const bool softing = state.range(2) != 0;
    for (auto _ : state) {
        DrawSceneOnBitmap(width, height, softing, false, false);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ExportPicture)
    ->Args({400, 300, 1})
    ->Args({1920, 1440, 1})
    ->Args({1920, 1440, 0})
    ->Unit(benchmark::kMillisecond);

void BM_ConversionJpeg(benchmark::State& state) {
    const TBlockScene block;
    for (auto _ : state) {
        auto jpeg = DrawSceneOnJPEG(400, 300, true, false, false);
        benchmark::DoNotOptimize(jpeg);
    }
}
BENCHMARK(BM_ConversionJpeg)->Unit(benchmark::kMillisecond);

}  // namespace
