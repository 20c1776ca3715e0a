// Captions in the scene at 1024 x 768: a screen frame (DrawImageScene, the labels placed
// again as on every redraw during rotation) of a block of 512 ball-and-stick atoms, 50 or
// 500 of them with a caption placed beside the atom with a leader line, against the same
// frame without captions; and the scene generation of 500 spheres carrying captions
// wrapped on them (a caption map made once per figure and shared by later generations)
// against plain spheres, with the frame that draws them.
//
// Medians on the shared 16-core machine (RelWithDebInfo, the render library at -O3; 3 to
// 5 repetitions), ms:
//   frame without captions                                   5.3 to 6.5
//   frame with 50 figure labels                              13.3 to 14.5  (17.2 to 18.6)
//   frame with 500 figure labels                             200 to 221    (815 to 904)
//   500 plain spheres generated                              0.15
//   500 spheres with wrapped captions generated, new texts   258 (a map made per figure)
//   the same captions generated again                        0.54 (the maps shared)
//   frame of 500 plain / captioned spheres                   2.5 / 2.3
// In brackets the free-place search done pixel by pixel, before it worked on column bit
// masks (the same places, tests/render/find_best_rect_test.cpp). With 500 labels most of
// them find no free place near their atom in a picture the block fills, and search it
// all: the search is four fifths of that frame.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstdlib>
#include <deque>

#include "render/bitmapfuncs32b3d.h"
#include "render/drawmol.h"
#include "render/picsandcaptions.h"
#include "support/block_scene.h"

namespace {

using namespace qm;

constexpr int Width = 1024;
constexpr int Height = 768;
constexpr int Labels = 500;

// The captions the labels edit; they must outlive the scene.
std::deque<TCaptionData> Captions;

TCaptionData Caption(int i, bool beside, const std::string& suffix = {}) {
    TCaptionData c;
    c.ftext = (i % 2 == 0 ? "C" : "H") + std::to_string(i / 2 + 1) + suffix;
    c.fOnAtom = !beside;
    c.fstyle3d = !beside;
    return c;
}

void PrepareScene(int labels, const test::TBlockStyle& carbon, const test::TBlockStyle& hydrogen) {
    ImageWidth = Width;
    ImageHeight = Height;
    test::BuildBlockScene(Labels, carbon, hydrogen, Height);
    Captions.clear();
    {
        int n = 0;
        for (std::int32_t i = 0; i < numberoffigures && n < labels; ++i) {
            T3dfigure* f = scene[static_cast<std::size_t>(i)].get();
            if (f->Kind() != TFigureKind::Sphere) continue;
            Captions.push_back(Caption(n++, true));
            GeneratePutingCaption(f, Captions.back());
        }
    }
    UnitePuting();
    SetSceneOverlapping();
    WatchObjectsInScene();
    DrawImageScene(true);
}

void BM_FrameWithFigureLabels(benchmark::State& state) {
    const test::TBlockStyle carbon(0x909090, 0.3);
    const test::TBlockStyle hydrogen(0xE0E0E0, 0.2);
    PrepareScene(static_cast<int>(state.range(0)), carbon, hydrogen);
    for (auto _ : state) DrawImageScene(true);
    state.counters["labels"] = static_cast<double>(Captions.size());
    ClearScene();
}
BENCHMARK(BM_FrameWithFigureLabels)->Arg(0)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

// Spheres with captions wrapped on them (kind 1, the captions of the last generation
// again; kind 2, new texts every time, so that every map is made), or plain (kind 0).
void AddSpheres(int kind, const test::TBlockStyle& style, const std::string& suffix = {}) {
    ClearScene();
    Captions.clear();
    for (int i = 0; i < Labels; ++i) {
        const TVect pos{(i % 25 - 12) * 1.0, (i / 25 - 10) * 1.0, 0.0};
        if (kind != 0) {
            Captions.push_back(Caption(i, false, suffix));
            AddLabeledSphereToFigures(pos, 0.45, static_cast<Ident>(i + 1), style.surf, Captions.back(), false, true,
                                      false, style.map.get(), style.shmap.get());
        } else {
            AddSphereToFigures(pos.x, pos.y, pos.z, 0.45, static_cast<Ident>(i + 1), style.surf, false,
                               style.map.get(), style.shmap.get(), true, false);
        }
    }
    UnitePuting();
    SetSceneOverlapping();
    WatchObjectsInScene();
}

void SetCamera() {
    ImageWidth = Width;
    ImageHeight = Height;
    kamzx = kamzy = 900.0;
    RotationPoint = NilVect();
    Kamera = TPosition{{0.0, 0.0, -40.0}, BlankMatrix()};
}

void BM_GenerateCaptionedSpheres(benchmark::State& state) {
    const test::TBlockStyle carbon(0x909090, 0.3);
    SetCamera();
    int round = 0;
    for (auto _ : state)
        AddSpheres(static_cast<int>(state.range(0)), carbon, state.range(0) == 2 ? std::to_string(++round) : "");
    ClearScene();
}
BENCHMARK(BM_GenerateCaptionedSpheres)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FrameOfCaptionedSpheres(benchmark::State& state) {
    const test::TBlockStyle carbon(0x909090, 0.3);
    SetCamera();
    AddSpheres(static_cast<int>(state.range(0)), carbon);
    DrawImageScene(true);
    for (auto _ : state) DrawImageScene(true);
    ClearScene();
}
BENCHMARK(BM_FrameOfCaptionedSpheres)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
