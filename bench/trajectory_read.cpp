// Reading a big multi-structure XYZ file: 10,000 structures of 1,000 atoms (a box of
// water with a chloride ion, every structure moved a little; about 600 MB of text),
// written once into the temporary folder. The reader walks the big-file line window
// (files above 100 MB are never held whole), so what it holds is the line window plus
// the structures it keeps:
//
//   BM_ReadEvery100th  takes every 100th structure (100 of them) - memory stays at the
//                      window's size whatever the length of the file;
//   BM_ReadAll         takes all 10,000 with their bonds.
//
// Counters: the structures taken, the file's size and the process's peak resident size
// (MB) after the run; the runs go in this order, so the first peak is the filtered one.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "molecule/MolMechAdv_u.h"
#include "molecule/chemdata_possiblebonds.h"
#include "bench_quiet.h"
#include "platform/ui_services.h"
#include "results/bigfilesparser_u.h"

namespace {

constexpr int kStructures = 10000;
constexpr int kAtoms = 1000;

using bench_quiet::PeakRssMB;
using bench_quiet::QuietUi;

// 333 water molecules on a cubic lattice of 3.1 A and one chloride ion.
std::vector<std::pair<const char*, qm::TVect>> Box() {
    std::vector<std::pair<const char*, qm::TVect>> atoms;
    for (int m = 0; static_cast<int>(atoms.size()) < kAtoms - 1; ++m) {
        const qm::TVect o{3.1 * (m % 7), 3.1 * ((m / 7) % 7), 3.1 * (m / 49)};
        atoms.push_back({"O", o});
        atoms.push_back({"H", {o.x + 0.757, o.y + 0.586, o.z}});
        atoms.push_back({"H", {o.x - 0.757, o.y + 0.586, o.z}});
    }
    atoms.resize(kAtoms - 1);
    atoms.push_back({"Cl", {-4.0, -4.0, -4.0}});
    return atoms;
}

const std::filesystem::path& TrajectoryFile() {
    static const std::filesystem::path file = [] {
        const std::filesystem::path path = std::filesystem::temp_directory_path() / "quillomar_bench_trajectory.xyz";
        std::error_code ec;
        if (std::filesystem::file_size(path, ec) > 0 && !ec) return path;
        const auto atoms = Box();
        std::mt19937 gen(4711);
        std::normal_distribution<double> jitter(0.0, 0.02);
        std::FILE* f = std::fopen(path.c_str(), "w");
        for (int k = 0; k < kStructures; ++k) {
            std::fprintf(f, "%d\n energy: %.12f gnorm: 0.001\n", kAtoms, -5000.0 - 1e-4 * k);
            for (const auto& [symbol, p] : atoms)
                std::fprintf(f, "%-2s %18.12f %18.12f %18.12f\n", symbol, p.x + jitter(gen), p.y + jitter(gen),
                             p.z + jitter(gen));
        }
        std::fclose(f);
        return path;
    }();
    return file;
}

void Read(benchmark::State& state, const qm::TMXYZReadOptions& options) {
    const qm::ScopedUiServices quiet(std::make_unique<QuietUi>());
    qm::LoadAndPrepareBondsData();
    const std::filesystem::path& file = TrajectoryFile();
    const auto size = static_cast<std::int64_t>(std::filesystem::file_size(file));
    std::int32_t taken = 0;
    for (auto _ : state) {
        qm::TBigFilesParser parser(file, size);
        qm::TMXYZTrajectory trajectory;
        trajectory.UpdateFromTextWithBigPList(parser, options);
        taken = trajectory.Count();
        state.counters["window_MB"] = static_cast<double>(parser.HeldBytes()) / (1 << 20);
    }
    state.counters["structures"] = taken;
    state.counters["file_MB"] = static_cast<double>(size) / (1 << 20);
    state.counters["peak_rss_MB"] = PeakRssMB();
}

void BM_ReadEvery100th(benchmark::State& state) {
    qm::TMXYZReadOptions options;
    options.useconstraints = options.readindividsteps = true;
    options.indivstepseach = 100;
    Read(state, options);
}
BENCHMARK(BM_ReadEvery100th)->Iterations(1)->Unit(benchmark::kSecond);

void BM_ReadAll(benchmark::State& state) { Read(state, qm::TMXYZReadOptions{}); }
BENCHMARK(BM_ReadAll)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
