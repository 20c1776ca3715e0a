// Ten orbitals of divinylbenzene (the STO-3G checkpoint of the test data) rendered into
// cube jobs on a 100 x 100 x 100 grid around the molecule, as the render command does;
// and the cancel latency: the time from the progress callback's first "stop" (asked
// half-way through the third orbital) to the return of the rendering.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "molecule/chemdata_isotopes.h"
#include "orbitals/cubebox.h"
#include "orbitals/grids/render_orbitals.h"
#include "orbitals/orbital_selection.h"
#include "readers/register_readers.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"

namespace {

using Clock = std::chrono::steady_clock;

struct TFixture {
    TFixture() {
        qm::RegisterAllReaders();
        qm::ReadNistIsotopesData();
        qm::SetDoNotShowSpecHints(true);
        std::string error;
        if (!qm::LoadFileIntoStore(store, std::string(QM_TESTS_DATA_DIR) + "/orbital_readers/dvb_sp.fchk",
                                   qm::jftUnknown, error))
            return;
        list = &store.Job(0).MainGeometry().Orbitals();
        const auto around = qm::CubeBoxAroundAtoms(list->FAtoms, list->FCenters, 1.2, 0.2);
        if (!around) return;
        box = *around;
        // 100 points on every axis over the same extent.
        box.xstep = box.xstep * box.xcount / 100;
        box.ystep = box.ystep * box.ycount / 100;
        box.zstep = box.zstep * box.zcount / 100;
        box.xcount = box.ycount = box.zcount = 100;
        for (std::int32_t mo = 26; mo < 36; ++mo) codes.push_back(qm::OrbitalSelectionCode(0, mo));
    }
    qm::TResultData store;
    const qm::TOrbitalsMatrixList* list = nullptr;
    qm::TCubeBox box;
    std::vector<std::int32_t> codes;
};

TFixture& Fixture() {
    static TFixture f;
    return f;
}

void BM_TenOrbitals100Cubed(benchmark::State& state) {
    TFixture& f = Fixture();
    if (f.list == nullptr) {
        state.SkipWithError("the checkpoint could not be read");
        return;
    }
    for (auto _ : state) {
        const qm::TRenderOrbitalsOutcome out = qm::RenderOrbitals(f.store, *f.list, f.codes, f.box, true);
        benchmark::DoNotOptimize(out.rendered);
    }
    state.counters["points_per_cube"] = 1e6;
    state.counters["cubes"] = static_cast<double>(f.codes.size());
}
BENCHMARK(BM_TenOrbitals100Cubed)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CancelLatency(benchmark::State& state) {
    TFixture& f = Fixture();
    if (f.list == nullptr) {
        state.SkipWithError("the checkpoint could not be read");
        return;
    }
    double worst = 0;
    double kept = 0;
    for (auto _ : state) {
        Clock::time_point asked{};
        const qm::TRenderOrbitalsOutcome out =
            qm::RenderOrbitals(f.store, *f.list, f.codes, f.box, true, [&](std::int32_t item, double fraction) {
                if (item < 2 || fraction < 0.5) return false;
                if (asked == Clock::time_point{}) asked = Clock::now();
                return true;
            });
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - asked).count();
        worst = std::max(worst, ms);
        kept = out.rendered;
    }
    state.counters["cancel_latency_ms"] = worst;
    state.counters["cubes_kept"] = kept;
}
BENCHMARK(BM_CancelLatency)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
