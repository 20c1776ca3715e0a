// Loading big outputs of Q-Chem, Molcas, Psi4, CFOUR, Priroda and ORCA as the program
// opens them (kind detected, the line list loaded, every job read), and Open Babel's
// Q-Chem and ORCA readers (`obabel -iqcout FILE -oxyz`, `obabel -iorca FILE -oxyz`) on
// the same Q-Chem and ORCA files in the same run.
//
// Each output is made at start-up in a temporary folder (removed at exit) by repeating
// the steps of a sample until it holds QM_BENCH_OUTPUT_MB MiB (default 100):
// - Q-Chem: the step of the water single point of tests/data/qchem (coordinates, SCF,
//   energies, charges, multipoles), each followed by the optimiser's block in Q-Chem's
//   layout (coordinates, "Energy is", the convergence table): one optimisation of many
//   steps, whose every coordinate table Open Babel reads too;
// - Molcas, Psi4, CFOUR: the optimisation steps of dvb_gopt.out, dvb_gopt_rhf.out and
//   dvb_gopt.c4 of the shared sample collection (QM_SAMPLES_DIR, by default
//   /work/shared/samples); without it those benchmarks are skipped;
// - Priroda: the steps of tests/data/priroda/water_opt.out (seven lines each);
// - ORCA: the optimisation cycles of tests/data/orca/dvb_gopt.out (the first two cycles
//   repeated, then the third and the final evaluation).
// The head of the sample, then its steps over and over, then its tail: a consistent file
// that the readers and Open Babel read to the end.
//
// Counters: MB/s (bytes_per_second), the steps read, the peak resident memory of the
// process during a load (peak_MiB: the high-water mark is reset before each load) and
// what the load added to the process (load_peak_MiB), the processor time of all its
// threads per load (cpu_ms); BM_QChemLinesOnly is the line list
// alone, what every reader pays before it reads; for obabel, its own peak resident
// memory. For medians of the two Q-Chem (or ORCA) readers side by side:
//   bench_other_readers --benchmark_filter=QChem --benchmark_repetitions=7
//       --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "peer_process.h"
#include "readers/register_readers.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"

namespace {

namespace fs = std::filesystem;
using bench_peer::ProcessCpuMs;
using bench_peer::ResetPeak;
using bench_peer::StatusMiB;

using Lines = std::vector<std::string>;

Lines ReadLines(const fs::path& path) {
    Lines lines;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string Join(const Lines& lines, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to && i < lines.size(); ++i) text += lines[i] + '\n';
    return text;
}

// The lines of `lines` that contain `marker`.
std::vector<std::size_t> Markers(const Lines& lines, const std::string& marker) {
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(marker) != std::string::npos) at.push_back(i);
    return at;
}

// An output cut into its head, the steps that are repeated and its tail.
struct Pieces {
    std::string head, steps, tail;
};

// Head up to the first marker line, the steps from there to the last marker line, the
// tail from the last marker line on.
Pieces CutAtMarkers(const Lines& lines, const std::string& marker) {
    const std::vector<std::size_t> at = Markers(lines, marker);
    if (at.size() < 2) return {};
    return {Join(lines, 0, at.front()), Join(lines, at.front(), at.back()), Join(lines, at.back(), lines.size())};
}

fs::path SamplesRoot() {
    const char* env = std::getenv("QM_SAMPLES_DIR");
    return env && *env ? fs::path(env) : fs::path("/work/shared/samples");
}

fs::path TestData(const std::string& relative) { return fs::path(QM_TEST_DATA_DIR) / relative; }

// The Q-Chem single point's step (from the coordinate table to the end of the
// multipoles) and after it the optimiser's block, as Q-Chem prints it between steps.
Pieces QChemPieces() {
    const Lines lines = ReadLines(TestData("qchem/water_hf_solvent_smd.out"));
    const std::vector<std::size_t> orient = Markers(lines, "Standard Nuclear Orientation");
    const std::vector<std::size_t> end = Markers(lines, "Total job time");
    if (orient.empty() || orient.front() == 0 || end.empty()) return {};
    const std::size_t first = orient.front() - 1;  // the dashes above the heading
    std::string optimiser =
        " Geometry Optimization Parameters\n"
        "   NAtoms,    NIC,     NZ,  NCons,   NDum,   NFix, NCnnct, MaxDiis\n"
        "        3       3       0       0       0       0       0       0\n"
        "\n"
        "\n"
        "** GEOMETRY OPTIMIZATION IN DELOCALIZED INTERNAL COORDINATES **\n"
        "   Searching for a Minimum\n"
        "\n"
        "   Optimization Cycle:   1\n"
        "\n"
        "                       Coordinates (Angstroms)\n"
        "     ATOM                X               Y               Z\n"
        "      1  O         0.0000000000    0.0000000000    0.0000000000\n"
        "      2  H         0.0000000000    0.0000000000    0.9900000000\n"
        "      3  H         0.9516490790    0.0000000000   -0.2728809823\n"
        "   Point Group: cs    Number of degrees of freedom:     3\n"
        "\n"
        "\n"
        "   Energy is    -74.967298807\n"
        "\n"
        " Minimum search - taking simple RFO step\n"
        " Searching for Lamda that Minimizes Along All modes\n"
        " Value Taken    Lamda =  -0.00061522\n"
        " Step Taken.  Stepsize is  0.026218\n"
        "\n"
        "                             Maximum     Tolerance    Cnvgd?\n"
        "         Gradient           0.011660      0.000300      NO\n"
        "         Displacement       0.024495      0.001200      NO\n"
        "         Energy change     *********      0.000001      NO\n"
        "\n"
        "\n"
        " New Cartesian Coordinates Obtained by Inverse Iteration\n"
        "\n"
        " Displacement from previous Coordinates is:  0.026201\n";
    return {Join(lines, 0, first), Join(lines, first, end.front()) + optimiser, Join(lines, end.front(), lines.size())};
}

Pieces MolcasPieces() {
    return CutAtMarkers(ReadLines(SamplesRoot() / "Molcas/basicOpenMolcas18.0/dvb_gopt.out"),
                        "Convergence not reached yet");
}
Pieces PsiPieces() {
    return CutAtMarkers(ReadLines(SamplesRoot() / "Psi4/basicPsi4-1.7/dvb_gopt_rhf.out"), "OPTKING");
}
Pieces CfourPieces() {
    return CutAtMarkers(ReadLines(SamplesRoot() / "CFOUR/basicCFOUR2.1/dvb_gopt.c4"), "optimization cycle #");
}
Pieces PrirodaPieces() {
    return CutAtMarkers(ReadLines(TestData("priroda/water_opt.out")), "Geometry Optimization Step");
}
Pieces OrcaPieces() {
    return CutAtMarkers(ReadLines(TestData("orca/dvb_gopt.out")), "GEOMETRY OPTIMIZATION CYCLE");
}

// One generated output.
struct Output {
    fs::path path;
    std::uint64_t size = 0;
    std::string error;
};

class Outputs {
public:
    Outputs() {
        long mb = 100;
        if (const char* env = std::getenv("QM_BENCH_OUTPUT_MB")) mb = std::max(1L, std::atol(env));
        want_ = static_cast<std::uint64_t>(mb) << 20;
        folder_ = fs::temp_directory_path() / ("qm_bench_otherreaders_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    ~Outputs() {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    const Output& Get(const std::string& name, const std::function<Pieces()>& make) {
        auto it = made_.find(name);
        if (it != made_.end()) return it->second;
        Output& out = made_[name];
        const Pieces p = make();
        if (p.steps.empty()) {
            out.error = "no sample steps for " + name;
            return out;
        }
        out.path = folder_ / name;
        std::ofstream file(out.path, std::ios::binary);
        file << p.head;
        std::uint64_t size = p.head.size() + p.tail.size();
        do {
            file << p.steps;
            size += p.steps.size();
        } while (size + p.steps.size() <= want_);
        file << p.tail;
        out.size = size;
        return out;
    }

private:
    std::uint64_t want_ = 0;
    fs::path folder_;
    std::map<std::string, Output> made_;
};

Outputs& TheOutputs() {
    static Outputs outputs;
    return outputs;
}

// The output `name` (made on first use), or none when it cannot be made: the benchmark
// is then skipped.
const Output* OutputOrSkip(benchmark::State& state, const std::string& name, const std::function<Pieces()>& make) {
    const Output& out = TheOutputs().Get(name, make);
    if (out.error.empty()) return &out;
    state.SkipWithError(out.error.c_str());
    return nullptr;
}



void LoadOutput(benchmark::State& state, const std::string& name, const std::function<Pieces()>& make) {
    const Output* found = OutputOrSkip(state, name, make);
    if (found == nullptr) return;
    const Output& out = *found;
    qm::SetDoNotShowSpecHints(true);
    qm::RegisterAllReaders();
    std::int32_t steps = 0;
    double peak = 0, added = 0, cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<qm::TResultData>();
        ResetPeak();
        const double before = StatusMiB("VmRSS");
        const double cpubefore = ProcessCpuMs();
        state.ResumeTiming();
        std::string error;
        if (!qm::LoadFileIntoStore(*store, out.path, qm::jftUnknown, error)) state.SkipWithError(error.c_str());
        state.PauseTiming();
        cpu += ProcessCpuMs() - cpubefore;
        peak = StatusMiB("VmHWM");
        added = peak - before;
        steps = 0;
        for (std::int32_t j = 0; j < store->JobsCount(); ++j) steps += store->Job(j).GeometriesCount();
        store.reset();
        ::malloc_trim(0);  // each load starts from a process of its own size
        state.ResumeTiming();
    }
    state.counters["steps"] = steps;
    state.counters["file_MiB"] = static_cast<double>(out.size) / (1 << 20);
    state.counters["peak_MiB"] = peak;
    state.counters["load_peak_MiB"] = added;
    state.counters["cpu_ms"] = cpu / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * out.size));
}

void BM_QChem(benchmark::State& state) { LoadOutput(state, "qchem_opt.out", QChemPieces); }
// The line list alone on the Q-Chem file: what every reader pays before it reads.
void BM_QChemLinesOnly(benchmark::State& state) {
    const Output* found = OutputOrSkip(state, "qchem_opt.out", QChemPieces);
    if (found == nullptr) return;
    const Output& out = *found;
    double cpu = 0;
    for (auto _ : state) {
        const double cpubefore = ProcessCpuMs();
        qm::TParserList list;
        if (list.LoadFromFile(out.path) != qm::TLoadStatus::Complete) state.SkipWithError("load did not complete");
        benchmark::DoNotOptimize(list.Count());
        cpu += ProcessCpuMs() - cpubefore;
    }
    state.counters["cpu_ms"] = cpu / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * out.size));
}
void BM_Molcas(benchmark::State& state) { LoadOutput(state, "molcas_gopt.out", MolcasPieces); }
void BM_Psi4(benchmark::State& state) { LoadOutput(state, "psi4_gopt.out", PsiPieces); }
void BM_Cfour(benchmark::State& state) { LoadOutput(state, "cfour_gopt.c4", CfourPieces); }
void BM_Priroda(benchmark::State& state) { LoadOutput(state, "priroda_opt.out", PrirodaPieces); }
void BM_Orca(benchmark::State& state) { LoadOutput(state, "orca_gopt.out", OrcaPieces); }

// obabel -iFORMAT FILE -oxyz, its output thrown away; false when it could not run. Its
// peak resident memory in MiB goes to `peak`.
bool RunObabel(const fs::path& file, const std::string& format, double& peak) {
    const bench_peer::TPeerRun run = bench_peer::RunPeer({"obabel", "-i" + format, file.string(), "-oxyz"});
    peak = run.peakMiB;
    return run.ok;
}

// Open Babel's reader of `format` on the output `name`.
void ObabelOutput(benchmark::State& state, const std::string& name, const std::function<Pieces()>& make,
                  const std::string& format) {
    const Output* found = OutputOrSkip(state, name, make);
    if (found == nullptr) return;
    const Output& out = *found;
    double peak = 0;
    for (auto _ : state)
        if (!RunObabel(out.path, format, peak)) state.SkipWithError(("obabel -i" + format + " did not run").c_str());
    state.counters["file_MiB"] = static_cast<double>(out.size) / (1 << 20);
    state.counters["peak_MiB"] = peak;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * out.size));
}

void BM_QChemObabel(benchmark::State& state) { ObabelOutput(state, "qchem_opt.out", QChemPieces, "qcout"); }
void BM_OrcaObabel(benchmark::State& state) { ObabelOutput(state, "orca_gopt.out", OrcaPieces, "orca"); }

}  // namespace

BENCHMARK(BM_QChem)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_QChemLinesOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_QChemObabel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Molcas)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Psi4)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Cfour)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Priroda)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Orca)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_OrcaObabel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
