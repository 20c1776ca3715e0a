// The two-parameter scan map's redraw and the graph window's dynamics distance graph.
//
// The map: a 41 x 37 grid of a smooth surface with a saddle, rasterised at 1920 x 1080
// with the default isolines (every twentieth of the value span) and without them. The
// graph: a 10,000-step dynamics run of a 20-atom molecule, every step applied to the
// current molecule in turn and the distance of two atoms read there, as "Selected
// geometrical parameter vs time in femtoseconds" does.
//
// Medians of 5 runs on a shared 16-core machine with a load average of 13 to 21 from
// other builds (RelWithDebInfo), wall time: the map with isolines 15 to 30 ms on up to 4
// worker threads (65 to 72 ms on one thread), without isolines 9 to 14 ms (35 to 39 on
// one); while other builds took every core, up to 66 ms with isolines. The dynamics
// distance graph of 10,000 steps 2.7 to 3.6 ms (0.3 microseconds a step).
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "charts/scan2dgraph_data.h"
#include "charts/scangraph_data.h"
#include "current/Molecules.h"
#include "molecule/chemdata_possiblebonds.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_job.h"

namespace {

using namespace qm;

TScan2dGraphData& Map() {
    static TScan2dGraphData map = [] {
        std::vector<TSource3dValsElement> points;
        for (int j = 0; j <= 36; ++j)
            for (int i = 0; i <= 40; ++i) {
                const double a = 1.0 + 0.02 * i, d = 10.0 * j;
                const double e = -40 + 0.3 * (a - 1.4) * (a - 1.4) + 0.005 * std::cos(d * std::numbers::pi / 90) +
                                 0.003 * std::sin(d * std::numbers::pi / 180) * (a - 1.0);
                points.push_back({true, true, true, a, d, e});
            }
        TScan2dGraphData m;
        m.ViewCustomGraph(points, "R(1-2)", "D(1-2-3-4)", "Energy", 2, 1920, 1080);
        return m;
    }();
    return map;
}

void BM_ScanMapRedraw(benchmark::State& state) {
    TScan2dGraphData& m = Map();
    m.FDrawIsoLines = state.range(0) != 0;
    for (auto _ : state) {
        m.Redraw(1920, 1080);
        benchmark::DoNotOptimize(m.FBitmap.Pixel(960, 540));
    }
}
BENCHMARK(BM_ScanMapRedraw)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// A dynamics run: 20 atoms (a ring of 10 carbons with a hydrogen each) breathing, with
// times 0.5 fs apart.
std::unique_ptr<TJobData> DynamicsJob(int steps) {
    auto job = std::make_unique<TJobData>();
    job->ftype = jtBOMD;
    for (int k = 0; k < 20; ++k) job->fatoms.Add(k < 10 ? 6 : 1);
    job->SourceAtoms(0).existing = true;
    job->SourceAtoms(0).atoms = job->fatoms;
    for (int s = 0; s < steps; ++s) {
        const double scale = 1 + 0.02 * std::sin(s * 0.05);
        TVectsArray coords;
        for (int k = 0; k < 20; ++k) {
            const double r = (k < 10 ? 1.4 : 2.48) * scale, phi = 2 * std::numbers::pi * (k % 10) / 10;
            coords.Add(Vector(r * std::cos(phi), r * std::sin(phi), 0));
        }
        TStepGeometry& g = job->GrowGeometries();
        g.SetSourceCoords(0, coords);
        g.FHasBOMDTimeFS = true;
        g.FBOMDTimeFS = 0.5 * s;
    }
    job->SetStandScanBorders();
    ApplyOrient(*job, 0);
    return job;
}

void BM_DynamicsDistanceGraph(benchmark::State& state) {
    static const bool ready = [] {
        InitCurrentMolecule();
        return LoadAndPrepareBondsData();
    }();
    if (!ready) {
        state.SkipWithError("no bond data");
        return;
    }
    const auto job = DynamicsJob(static_cast<int>(state.range(0)));
    double spread = 0;
    for (auto _ : state) {
        const auto e = BOMD1GeomParamGraphEntry(*job, 0, TVariInfo{vtRange, 0, 5});
        // Carbons 1 and 6 face each other: 2.8 angstrom, breathing by 2 %.
        spread = 0;
        for (const TScanGraphPoint& p : e->points) spread = std::max(spread, std::fabs(p.yval - 2.8));
        benchmark::DoNotOptimize(spread);
    }
    state.counters["points"] = static_cast<double>(state.range(0));
    state.counters["max_deviation"] = spread;
}
BENCHMARK(BM_DynamicsDistanceGraph)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
