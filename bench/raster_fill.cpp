// Raw fill rate of the sphere and cylinder rasterisers on a 1920 x 1080 picture with
// the depth and identity buffers on, as a full-HD drawing of a molecule uses them.
// Each iteration draws a batch of figures at the same places; spheres and exact
// cylinders pass the depth test again at equal depth, the fast cylinder's lines (which
// need a nearer depth) get a cleared depth buffer, outside the timing. The "pixels"
// counter is the area the figures cover (pi r^2 for a sphere, 2 r L for a cylinder),
// reported per second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "render/bitmapfuncs32b3d.h"
#include "render/bitmapfuncs32b3d_cylinders.h"
#include "render/bitmapfuncs32b3d_lights.h"
#include "render/bitmapfuncs32b3d_spheres.h"
#include "render/zbuffer_u.h"

namespace {

using namespace qm;

constexpr int Width = 1920;
constexpr int Height = 1080;
constexpr int Batch = 64;

void PrepareScene(bool shadows) {
    PrepareFullBitmap(Width, Height, 0x00FFFFFF, true, true, false, false);
    ClearSceneBitmap();
    kamzx = kamzy = Height / std::tan(40.0 * M_PI / 180.0);
    Fogging = true;
    FoggingBegZ = 5.0;
    ShadowBuffering = shadows;
    AllocShadows();
    if (shadows) {
        SetFirstLightKamera();
        Shadk = 20.0;
        ShadZKoef = 1000.0;
        SetLightVect(light.vect);
    }
}

void FinishScene() {
    ShadowBuffering = false;
    AllocShadows();
}

// Centres spread over the picture, the same for every run.
std::vector<std::pair<double, double>> Centres(double margin) {
    std::vector<std::pair<double, double>> res;
    for (int i = 0; i < Batch; ++i) {
        const double fx = std::fmod(0.618034 * (i + 1), 1.0);
        const double fy = std::fmod(0.754878 * (i + 1), 1.0);
        res.push_back({margin + fx * (Width - 2 * margin), margin + fy * (Height - 2 * margin)});
    }
    return res;
}

void ClearDepth(benchmark::State& state) {
    state.PauseTiming();
    ClearDepthBuffer();
    state.ResumeTiming();
}

// Clears the depth buffer, outside the timing, where the figures need it.
void ClearDepthIf(benchmark::State& state, bool needed) {
    if (needed) ClearDepth(state);
}

void BM_StampedSphere(benchmark::State& state) {
    const double vr = static_cast<double>(state.range(0));
    const bool shadows = state.range(1) != 0;
    PrepareScene(false);
    TSphereMap map{}, shmap{};
    GetSphereMap(RedSurface(), nullptr, map);
    AlwaysInShadow = true;
    GetSphereMap(RedSurface(), nullptr, shmap);
    AlwaysInShadow = false;
    PrepareScene(shadows);
    const auto centres = Centres(vr);
    for (auto _ : state) {
        int id = 1;
        for (const auto& [x, y] : centres) PutSphereMap(x, y, 10.0, vr, 0.5, id++, map, shmap, false);
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = benchmark::Counter(M_PI * vr * vr * Batch * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
    FinishScene();
}

void BM_ShadedSphere(benchmark::State& state) {
    const double vr = static_cast<double>(state.range(0));
    PrepareScene(state.range(1) != 0);
    const tSurface surf = RedSurface();
    const auto centres = Centres(vr);
    for (auto _ : state) {
        int id = 1;
        for (const auto& [x, y] : centres) PutCountedCool3dSphere(x, y, 10.0, vr, 0.5, id++, surf, true);
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = benchmark::Counter(M_PI * vr * vr * Batch * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
    FinishScene();
}

// Cylinders of radius r and length 6 r, slanted, in two colours.
template <bool Fast>
void BM_Cylinder(benchmark::State& state) {
    const double vr = static_cast<double>(state.range(0));
    PrepareScene(state.range(1) != 0);
    const tSurface c1 = RedSurface();
    const tSurface c2 = BlueSurface();
    const double len = 6.0 * vr;
    const double dx = len * 0.8, dy = len * 0.6;
    const auto centres = Centres(len);
    for (auto _ : state) {
        ClearDepthIf(state, Fast);
        int id = 1;
        for (const auto& [x, y] : centres) {
            const double x1 = x - dx / 2, y1 = y - dy / 2, x2 = x + dx / 2, y2 = y + dy / 2;
            if (Fast)
                PutCountedFast3dCylinder(x1, y1, x2, y2, vr, vr * 0.95, 0.3, 10.0, 10.5, 0.2, id++, c1, c2, 0.5,
                                         0.05, false);
            else
                PutCountedCool3dCylinder(x1, y1, x2, y2, vr, vr * 0.95, 0.3, 10.0, 10.5, 0.2, id++, c1, c2, 0.5,
                                         0.05, false);
        }
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = benchmark::Counter(2.0 * vr * len * Batch * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
    FinishScene();
}

void FigureSizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"radius", "shadows"});
    for (int shadows : {0, 1})
        for (int r : {4, 16, 64}) b->Args({r, shadows});
}

BENCHMARK(BM_StampedSphere)->Apply(FigureSizes);
BENCHMARK(BM_ShadedSphere)->Apply(FigureSizes);
BENCHMARK(BM_Cylinder<true>)->Name("BM_FastCylinder")->Apply(FigureSizes);
BENCHMARK(BM_Cylinder<false>)->Name("BM_ExactCylinder")->Apply(FigureSizes);

}  // namespace
