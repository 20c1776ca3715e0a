// A drag move in the main window (the atoms moved, the scene brought up to date,
// DrawOnImage) on a 10,000-atom molecule, dragging one atom (type 0) and the whole
// connected molecule (type 2), against the plain frame of the same window (DrawOnImage
// of the unchanged scene, as bench_window_frame measures it).
//
// The molecule is a block of 10,000 carbon atoms, 1.54 angstrom apart, bonded along x
// and joined into one piece at the block's edges; the picture control is 1280 x 960.
//
// A move puts only the moved atoms' spheres and their bonds' cylinders in place
// (GenerateSceneAfterMove) and makes again what follows them in the scene (the shown
// distances and angles of a type-0 drag); the frame then redraws every figure, as the
// plain frame does.
//
// Medians of 7 interleaved runs on a shared 16-core machine loaded 13-15 (RelWithDebInfo),
// ms; "bands 1" draws the frame on one thread, the work of a frame less the scheduling
// of a loaded machine: plain frame 19.1 / 21.8 / 14.8 (bands 1: 47.1-47.4), drag type 0
// 22.2 / 23.0 / 13.4 (48.9-49.3), type 2 36.8 / 26.1 / 14.8 (47.9-51.7); the scene part
// of a move 0.018 (type 0) and 0.65 (type 2), against 5.0-6.0 for GenerateScene.
#include <benchmark/benchmark.h>

#include "app/ui/Form.h"
#include "window_bench_main.h"
#include "current/CameraFitting.h"
#include "current/Molecules.h"
#include "current/SceneGeneration.h"
#include "molecule/chemdata_u.h"
#include "render/drawmol.h"
#include "render/framebands.h"

namespace {

using namespace qm;

constexpr int Width = 1280;
constexpr int Height = 960;
constexpr int Side = 22;  // 22 x 22 x 21 = 10,164 atoms

TMainForm* TheWindow = nullptr;

void BuildMolecule() {
    ClearMolecule();
    const auto index = [](int i, int j, int k) { return (k * Side + j) * Side + i; };
    for (int k = 0; k < Side - 1; ++k)
        for (int j = 0; j < Side; ++j)
            for (int i = 0; i < Side; ++i) AddAtom(i * 1.54, j * 1.54, k * 1.54, 6);
    for (int k = 0; k < Side - 1; ++k)
        for (int j = 0; j < Side; ++j) {
            for (int i = 0; i + 1 < Side; ++i) AddBond(index(i, j, k), index(i + 1, j, k), btSingle);
            if (j + 1 < Side) AddBond(index(0, j, k), index(0, j + 1, k), btSingle);
        }
    for (int k = 0; k + 1 < Side - 1; ++k) AddBond(index(0, 0, k), index(0, 0, k + 1), btSingle);
    AtomsChanged_NoLog(true);
    UpdateShownKoordinates();
    GenerateScene();
}

// Frames drawn in bands on the worker threads (bands 0), or on one thread (bands 1): the
// work of a frame, less sensitive to other load on the machine.
struct TBandsSetting {
    explicit TBandsSetting(std::int64_t bands) { FrameBands = static_cast<int>(bands); }
    ~TBandsSetting() { FrameBands = 0; }
};

void BM_PlainFrame(benchmark::State& state) {
    TMainForm& form = *TheWindow;
    const TBandsSetting bands(state.range(0));
    BuildMolecule();
    form.DrawOnImage(true);
    for (auto _ : state) {
        form.DrawOnImage(false);
        benchmark::ClobberMemory();
    }
    form.CancelDrawFine();
}

void BM_DragMove(benchmark::State& state) {
    TMainForm& form = *TheWindow;
    const TBandsSetting bands(state.range(1));
    BuildMolecule();
    form.DrawOnImage(true);
    const std::int32_t atom = AtomsCount / 2;
    form.flastx = Width / 2;
    form.flasty = Height / 2;
    form.EnableAtomDragging(atom, static_cast<int>(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        TPictureMouseEvent e;
        e.buttons = Qt::LeftButton;
        e.x = Width / 2 + ((step++ & 1) != 0 ? 3 : -3);
        e.y = Height / 2;
        form.AtomMoving(e);
        benchmark::ClobberMemory();
    }
    form.DisableAtomDragging();
    form.CancelDrawFine();
}

// The scene generation alone, the part of a drag move that a plain frame does not do.
void BM_GenerateScene(benchmark::State& state) {
    BuildMolecule();
    for (auto _ : state) {
        GenerateScene();
        benchmark::ClobberMemory();
    }
}

// The scene part of a drag move alone: one atom (type 0) or every atom (type 2) shifted
// and the scene brought up to date by GenerateSceneAfterMove.
void BM_SceneAfterMove(benchmark::State& state) {
    BuildMolecule();
    std::vector<std::int32_t> moved;
    if (state.range(0) == 0)
        moved.push_back(AtomsCount / 2);
    else
        for (std::int32_t i = 0; i < AtomsCount; ++i) moved.push_back(i);
    int step = 0;
    bool inplace = true;
    for (auto _ : state) {
        const double dx = (step++ & 1) != 0 ? 0.1 : -0.1;
        for (const std::int32_t a : moved) atoms[static_cast<std::size_t>(a)]->pos.x += dx;
        inplace = GenerateSceneAfterMove(moved) && inplace;
        benchmark::ClobberMemory();
    }
    if (!inplace) state.SkipWithError("the scene was generated anew");
}

BENCHMARK(BM_PlainFrame)->ArgName("bands")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GenerateScene)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SceneAfterMove)->ArgName("type")->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DragMove)
    ->ArgNames({"type", "bands"})
    ->Args({0, 0})
    ->Args({2, 0})
    ->Args({0, 1})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return qm::bench::RunWindowBenchmarks(argc, argv, Width, Height, TheWindow); }
