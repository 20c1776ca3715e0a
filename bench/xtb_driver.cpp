// The xtb driver's overhead per single point of water: ComputeEnergy (a fresh run
// folder, geom.xyz, xtb started and waited for, energy read back) against xtb started
// by hand on the same file in one folder (without a restart file). Both on one thread (OMP_NUM_THREADS=1).
#include <benchmark/benchmark.h>

#include <QProcess>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "compute/ComputPrefs_u.h"
#include "compute/progcomputation_u.h"
#include "compute/simplefuncsadv_u.h"
#include "platform/ui_services.h"

namespace {

namespace fs = std::filesystem;

qm::TMolData Water() {
    qm::TMolData water;
    water.AddAtom(8, {0.0, -0.066706, 0.0});
    water.AddAtom(1, {0.759337, 0.529337, 0.0});
    water.AddAtom(1, {-0.759337, 0.529337, 0.0});
    return water;
}

bool Prepare(benchmark::State& state) {
    ::setenv("OMP_NUM_THREADS", "1", 1);
    if (qm::FindExecutableProgram("xtb").empty()) {
        state.SkipWithError("xtb is not installed");
        return false;
    }
    return true;
}

void BM_XtbByHand(benchmark::State& state) {
    if (!Prepare(state)) return;
    const fs::path dir = fs::temp_directory_path() / ("qm-bench-xtb-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "geom.xyz") << "3\nwater\nO 0 -0.066706 0\nH 0.759337 0.529337 0\nH -0.759337 0.529337 0\n";
    for (auto _ : state) {
        fs::remove(dir / "xtbrestart");  // no restart from the last run's wave function
        QProcess xtb;
        xtb.setWorkingDirectory(QString::fromStdString(dir.string()));
        xtb.setStandardOutputFile(QString::fromStdString((dir / "res.out").string()));
        xtb.setStandardErrorFile(QProcess::nullDevice());
        xtb.start("xtb", {"geom.xyz", "--sp", "--grad", "--chrg", "0", "--uhf", "0", "--gfn", "2"});
        xtb.waitForFinished(-1);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_XtbByHand)->Unit(benchmark::kMillisecond);

void BM_DriverSinglePoint(benchmark::State& state) {
    if (!Prepare(state)) return;
    qm::CompInitAll();
    const qm::TMolData water = Water();
    double energy = 0;
    for (auto _ : state) {
        if (!qm::ProgComputator().ComputeEnergy(water, 0, 1, energy)) state.SkipWithError("no energy");
        benchmark::DoNotOptimize(energy);
    }
}
BENCHMARK(BM_DriverSinglePoint)->Unit(benchmark::kMillisecond);

}  // namespace
