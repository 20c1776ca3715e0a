// The conversion form on a big structure: `quillomar -c IN OUT.xyz` on an XYZ file of
// QM_BENCH_XYZ_ATOMS atoms (default 100000: a slab of carbon atoms 1.5 A apart, made at
// start-up in a temporary folder), timed from outside as a user runs it. Counters: the
// program's peak resident memory (peak_MiB); the run also checks that the written file
// starts with the atom count. (Open Babel perceives bonds over all pairs here and takes
// minutes on such a file: it is left out.)
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "peer_process.h"

#ifndef QM_QUILLOMAR_EXE
#define QM_QUILLOMAR_EXE "quillomar"
#endif

namespace {

namespace fs = std::filesystem;

class Structure {
public:
    Structure() {
        const char* env = std::getenv("QM_BENCH_XYZ_ATOMS");
        const long atoms = env && *env ? std::strtol(env, nullptr, 10) : 100000;
        folder_ = fs::temp_directory_path() / ("qm_bench_xyz_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        input_ = folder_ / "big.xyz";
        std::ofstream out(input_);
        out << atoms << "\nslab\n";
        for (long i = 0; i < atoms; ++i)
            out << "C " << (i % 50) * 1.5 << ' ' << ((i / 50) % 40) * 1.5 << ' ' << (i / 2000) * 1.5 << '\n';
        atoms_ = atoms;
    }
    ~Structure() {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    const fs::path& Input() const { return input_; }
    fs::path Output() const { return folder_ / "out.xyz"; }
    long Atoms() const { return atoms_; }

private:
    fs::path folder_;
    fs::path input_;
    long atoms_ = 0;
};

const Structure& TheStructure() {
    static const Structure structure;
    return structure;
}

void Run(benchmark::State& state, const std::vector<std::string>& argv) {
    if (!bench_peer::TimePeerRuns(state, argv)) return;
    std::ifstream in(TheStructure().Output());
    std::string first;
    std::getline(in, first);
    if (first != std::to_string(TheStructure().Atoms())) state.SkipWithError("the output has no atom-count line");
    state.counters["atoms"] = static_cast<double>(TheStructure().Atoms());
}

void BM_QuillomarToXyz(benchmark::State& state) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Run(state, {QM_QUILLOMAR_EXE, "-c", TheStructure().Input().string(), TheStructure().Output().string()});
}

BENCHMARK(BM_QuillomarToXyz)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
