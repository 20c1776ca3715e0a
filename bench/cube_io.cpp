// Reading and writing a big cube file: one grid of 200 x 200 x 200 points (about 110 MB
// of text) with the water molecule, written once into a temporary folder (removed at
// exit) by the cube writer of the store.
//
// BM_CubeWrite writes the store's cube job into a cube file (through a temporary file and
// a rename) as the program's "save all cubes" does; BM_CubeRead opens the file as the
// program opens it (every reader installed: the header by the cube reader, the values by
// the grid library's reader once it installs one). The counters give the throughput, the
// peak heap of one pass (`peak_heap_MB`, counted by this program's allocator) and the
// process's peak resident memory (`peak_rss_MB`). Open Babel reads and writes the same
// file once (`obabel -icube big.cube -ocube out.cube`, when it is installed): its wall time
// is `obabel_s`. QM_BENCH_CUBE_POINTS sets the points per axis (default 200).
#include <benchmark/benchmark.h>

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "heap_counter.h"
#include "peak_rss.h"
#include "molecule/chemdata_isotopes.h"
#include "orbitals/resultdata_surfgeometry.h"
#include "readers/register_readers.h"
#include "results/resultdata_cubes.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"

namespace {

namespace fs = std::filesystem;

using bench_rss::PeakRssMB;
using bench_rss::ResetPeakRss;

std::int32_t PointsPerAxis() {
    const char* env = std::getenv("QM_BENCH_CUBE_POINTS");
    const int n = env != nullptr ? std::atoi(env) : 200;
    return n > 1 ? n : 200;
}

// A store holding one cube job: water and a smooth two-signed function on an n^3 grid.
void FillStore(qm::TResultData& store, std::int32_t n) {
    qm::TJobData& job = store.AddNewJob();
    job.ftype = qm::jtcube;
    auto owned = std::make_unique<qm::TSurfGeometry>(&job);
    qm::TSurfGeometry& g = *owned;
    job.SetMainGeometry(std::move(owned));
    const qm::TVect atoms[3] = {{0, 0, 0.1178}, {0, 0.7555, -0.4712}, {0, -0.7555, -0.4712}};
    for (int a = 0; a < 3; ++a) {
        job.fatoms.Add(a == 0 ? 8 : 1);
        g.Add(atoms[a]);
    }
    g.existing = true;
    const double step = 8.0 / n;
    g.SetCubeCoords(-4, -4, -4, step, step, step, n, n, n);
    for (std::int32_t i = 0; i < n; ++i)
        for (std::int32_t j = 0; j < n; ++j)
            for (std::int32_t k = 0; k < n; ++k) {
                const double x = -4 + i * step;
                const double y = -4 + j * step;
                const double z = -4 + k * step;
                g.Value(i, j, k) = (y - 0.3 * z) * std::exp(-(x * x + y * y + z * z));
            }
    store.fName = "benchmark grid";
}

class TBigCube {
public:
    TBigCube() : FDir(fs::temp_directory_path() / ("quillomar_bench_cube_" + std::to_string(getpid()))) {
        fs::create_directories(FDir);
        FillStore(FStore, PointsPerAxis());
        FStore.SaveAllCubesToFile(Path());
        qm::RegisterAllReaders();
        qm::ReadNistIsotopesData();
        qm::SetDoNotShowSpecHints(true);
    }
    ~TBigCube() {
        std::error_code ec;
        fs::remove_all(FDir, ec);
    }
    fs::path Path() const { return FDir / "big.cube"; }
    fs::path Dir() const { return FDir; }
    const qm::TResultData& Store() const { return FStore; }

    // Open Babel's read and write of the file, once; -1 without Open Babel.
    double ObabelSeconds() {
        if (FObabel != 0) return FObabel;
        FObabel = -1;
        if (QStandardPaths::findExecutable("obabel").isEmpty()) return FObabel;
        QProcess p;
        const auto t0 = std::chrono::steady_clock::now();
        p.start("obabel", {"-icube", QString::fromStdString(Path().string()), "-ocube", "-O",
                           QString::fromStdString((FDir / "obabel_out.cube").string())});
        if (p.waitForFinished(600000) && p.exitCode() == 0)
            FObabel = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        return FObabel;
    }

private:
    fs::path FDir;
    qm::TResultData FStore;
    double FObabel = 0;
};

TBigCube& BigCube() {
    static TBigCube cube;
    return cube;
}

void BM_CubeWrite(benchmark::State& state) {
    TBigCube& cube = BigCube();
    const fs::path out = cube.Dir() / "written.cube";
    std::int64_t peak = 0;
    double rss = 0;
    for (auto _ : state) {
        ResetPeakRss();
        bench_heap::ResetPeak();
        const std::int64_t before = bench_heap::live.load();
        benchmark::DoNotOptimize(cube.Store().SaveAllCubesToFile(out));
        peak = bench_heap::peak.load() - before;
        rss = PeakRssMB();
    }
    const auto bytes = static_cast<std::int64_t>(fs::file_size(out));
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["peak_heap_MB"] = static_cast<double>(peak) / 1e6;
    state.counters["peak_rss_MB"] = rss;
    state.counters["obabel_s"] = cube.ObabelSeconds();
}
BENCHMARK(BM_CubeWrite)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CubeRead(benchmark::State& state) {
    TBigCube& cube = BigCube();
    std::int64_t peak = 0;
    double rss = 0;
    std::int64_t points = 0;
    for (auto _ : state) {
        ResetPeakRss();
        bench_heap::ResetPeak();
        const std::int64_t before = bench_heap::live.load();
        qm::TResultData store;
        qm::AddFromFile(store, cube.Path(), qm::jftCube);
        const auto& grid = dynamic_cast<const qm::TSurfGeometry&>(store.Job(0).MainGeometry());
        points = static_cast<std::int64_t>(grid.fValues.size());
        peak = bench_heap::peak.load() - before;
        rss = PeakRssMB();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(cube.Path())));
    state.counters["points"] = static_cast<double>(points);
    state.counters["values_reader"] = qm::CubePointsReader() ? 1 : 0;
    state.counters["peak_heap_MB"] = static_cast<double>(peak) / 1e6;
    state.counters["peak_rss_MB"] = rss;
    state.counters["obabel_s"] = cube.ObabelSeconds();
}
BENCHMARK(BM_CubeRead)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
