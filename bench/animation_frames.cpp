// Preparing animation frames and one vibration frame through the current molecule.
//
// BM_PrepareVibration / BM_PrepareTrajectory: 1,000 frames of a 1,000-atom vibration
// (phases 0..1) and of a 1,000-structure, 1,000-atom trajectory (forward, no thinning);
// the counter peak_mb is the growth of the process's peak resident memory while the
// frames are made, frame_kb that growth per frame (one molecule copy, 1,000 atoms of
// position and type, is about 32 KiB).
// BM_VibrationFrame: one frame of a 2,000-atom vibration as the result tree plays it
// (positions, optionally the bonds recounted, the scene generated and drawn at
// 800 x 600).
//
// On a shared 16-core machine (RelWithDebInfo): the vibration 45 ms wall (23 ms CPU) and
// the trajectory 185 ms for 1,000 frames, both growing the peak memory by 30.4 MiB, 31.1
// KiB a frame: the molecule copy and nothing more. A 2,000-atom vibration frame 11 ms wall
// (2.7 ms CPU) without "Recount bonds", 29 ms (10 ms CPU) with it.
#include <benchmark/benchmark.h>

#include <cmath>

#include "current/BondPerception.h"
#include "current/CameraFitting.h"
#include "current/JobGeometry.h"
#include "current/Molecules.h"
#include "current/SceneGeneration.h"
#include "molecule/MolData_mxyz.h"
#include "molecule/chemdata_possiblebonds.h"
#include "peak_rss.h"
#include "render/SchemeProps_u.h"
#include "render/bitmapfuncs32b3d.h"
#include "render/drawmol.h"
#include "results/resultdata_store.h"
#include "styles/AnimPrepare.h"

namespace {

using namespace qm;

// A chain of carbon atoms 1.5 angstrom apart on a helix, and one mode moving each atom
// along its own direction.
TJobData& MakeJob(TResultData& store, std::int32_t n) {
    TJobData& job = store.AddNewJob();
    TOrientSlot& slot = job.SourceAtoms(0);
    slot.existing = true;
    slot.orientname = "Standard orientation";
    TVectsArray coords;
    for (std::int32_t i = 0; i < n; ++i) {
        slot.atoms.Add(6);
        job.fatoms.Add(6);
        coords.Add({2.0 * std::cos(i * 0.7), 2.0 * std::sin(i * 0.7), 0.4 * i});
    }
    TMainGeometry& main = job.MainGeometry();
    main.existing = true;
    main.SetSourceCoords(0, coords);
    for (std::int32_t i = 0; i < n; ++i) main.Add(coords[i]);
    TFreqGeometry& mode = job.GrowFrequencies();
    for (std::int32_t i = 0; i < n; ++i) mode.Add({0.1 * std::cos(i), 0.1 * std::sin(i), 0.05});
    return job;
}

void Prepare() {
    static const bool ready = [] {
        InitCurrentMolecule();
        LoadAndPrepareBondsData();
        ReadSchemes();
        return true;
    }();
    (void)ready;
}

void BM_PrepareVibration(benchmark::State& state) {
    Prepare();
    TResultData store;
    TJobData& job = MakeJob(store, 1000);
    ApplyMainGeometry(job, cStandardOrient);
    double grown = 0;
    for (auto _ : state) {
        TAnimation anim;
        bench_rss::ResetPeakRss();
        const double before = bench_rss::PeakRssMB();
        PrepareFrequencyFrames(anim, job, 0, 1000, 0, 1, 0.5, false);
        grown = bench_rss::PeakRssMB() - before;
        benchmark::DoNotOptimize(anim.ShotsCount());
    }
    state.counters["peak_mb"] = grown;
    state.counters["frame_kb"] = grown * 1024 / 1000;
}
BENCHMARK(BM_PrepareVibration)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PrepareTrajectory(benchmark::State& state) {
    Prepare();
    TMXYZTrajectory traj;
    for (std::int32_t t = 0; t < 1000; ++t) {
        auto mol = std::make_unique<TMolData>();
        for (std::int32_t i = 0; i < 1000; ++i)
            mol->AddAtom(6, {2.0 * std::cos(i * 0.7 + t * 0.01), 2.0 * std::sin(i * 0.7), 0.4 * i});
        traj.AddSimpleMolData(std::move(mol), "Structure " + std::to_string(t + 1));
    }
    TScanAnimParams params;
    double grown = 0;
    for (auto _ : state) {
        TAnimation anim;
        bench_rss::ResetPeakRss();
        const double before = bench_rss::PeakRssMB();
        PrepareTrajFrames(anim, traj, params);
        grown = bench_rss::PeakRssMB() - before;
        benchmark::DoNotOptimize(anim.ShotsCount());
    }
    state.counters["peak_mb"] = grown;
    state.counters["frame_kb"] = grown * 1024 / 1000;
}
BENCHMARK(BM_PrepareTrajectory)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_VibrationFrame(benchmark::State& state) {
    Prepare();
    const bool rebond = state.range(0) != 0;
    TResultData store;
    TJobData& job = MakeJob(store, 2000);
    ImageWidth = 800;
    ImageHeight = 600;
    PrepareFormalBitmap(800, 600);
    InitShowPutingArrays();
    ApplyMainGeometry(job, cStandardOrient);
    InitKamera();
    double phase = 0;
    for (auto _ : state) {
        phase += 0.01;
        ApplyFrequency(job, 0, phase, 0.5);
        if (rebond) CountBonds(false);
        GenerateScene();
        DrawImageScene(false);
        benchmark::ClobberMemory();
    }
    ClearMolecule();
}
BENCHMARK(BM_VibrationFrame)->ArgName("rebond")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
