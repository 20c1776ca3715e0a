// Loading ~100 MB optimisation outputs of NWChem and ADF as the program opens them. The
// files are built once per run from the optimisation fixtures of the tests: the header,
// the step windows repeated until the size is reached, and the tail. Counters: MB/s of
// the load and the peak resident memory of the process (MB). Open Babel's NWChem reader
// (`obabel -inwo big.out -oxyz`) runs on the same file beside it, when obabel is
// installed; it has no peer for these ADF 2013 outputs.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QProcess>
#include <QStringList>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "readers/register_readers.h"
#include "results/parserlist_u.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kTargetBytes = 100'000'000;

double PeakResidentMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A big output in the temporary folder, removed at the end of the run: lines
// 0 .. repeatbeg - 1 once, repeatbeg .. repeatend - 1 until the target size, the rest
// once.
class TBigOutput {
public:
    TBigOutput(const std::string& fixture, const std::string& name, std::string_view repeatmarker,
               std::int32_t markercol, std::string_view tailmarker, std::int32_t tailcol) {
        qm::TParserList list;
        list.LoadFromFile(fs::path(QM_TESTS_DATA_DIR) / fixture);
        const std::int32_t repeatbeg = list.FindCopyFromTo(repeatmarker, markercol, 0, list.Count() - 1);
        std::int32_t repeatend = list.FindCopyFromTo(tailmarker, tailcol, repeatbeg, list.Count() - 1);
        if (repeatbeg < 0 || repeatend < 0) return;
        folder_ = fs::temp_directory_path() / ("qm_bench_readers_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        path_ = folder_ / name;
        std::ofstream out(path_, std::ios::binary);
        const auto write = [&out](const qm::TParserList& l, std::int32_t from, std::int32_t to) {
            for (std::int32_t i = from; i < to; ++i) {
                const std::string_view line = l.AnsiLine(i);
                out.write(line.data(), static_cast<std::streamsize>(line.size()));
                out.put('\n');
            }
        };
        write(list, 0, repeatbeg);
        while (out.tellp() < kTargetBytes) write(list, repeatbeg, repeatend);
        write(list, repeatend, list.Count());
        out.close();
        bytes_ = static_cast<std::int64_t>(fs::file_size(path_));
    }
    ~TBigOutput() {
        std::error_code ec;
        if (!folder_.empty()) fs::remove_all(folder_, ec);
    }
    TBigOutput(const TBigOutput&) = delete;
    TBigOutput& operator=(const TBigOutput&) = delete;

    const fs::path& path() const { return path_; }
    std::int64_t bytes() const { return bytes_; }

private:
    fs::path folder_;
    fs::path path_;
    std::int64_t bytes_ = 0;
};

// The NWChem optimisation: the step windows run from the first "Step" line to the line
// that says the optimisation converged.
const TBigOutput& BigNWChem() {
    static const TBigOutput file("nwchem/dvb_gopt_ks.out", "big.out", "Step ", 11, "Optimization converged", 7);
    return file;
}

// The ADF optimisation: the cycles run from the first "Coordinates (Cartesian)" update to
// the end of the last one, before the bonding-energy summary of the run.
const TBigOutput& BigADF() {
    static const TBigOutput file("adf/dvb_gopt.adfout", "big.adfout", "Coordinates (Cartesian)", 2,
                                 "Summary of Bonding Energy (", 1);
    return file;
}

void LoadBig(benchmark::State& state, const TBigOutput& file, qm::TJobFileType kind) {
    if (file.bytes() == 0) {
        state.SkipWithError("the fixture could not be read");
        return;
    }
    qm::SetDoNotShowSpecHints(true);
    qm::RegisterAllReaders();
    std::int32_t steps = 0;
    for (auto _ : state) {
        qm::TResultData store;
        std::string error;
        if (!qm::LoadFileIntoStore(store, file.path(), kind, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        steps = store.JobsCount() > 0 ? store.Job(0).GeometriesCount() : 0;
        benchmark::DoNotOptimize(steps);
    }
    state.SetBytesProcessed(file.bytes() * state.iterations());
    state.counters["MB"] = static_cast<double>(file.bytes()) / 1e6;
    state.counters["steps"] = steps;
    state.counters["peak_MB"] = PeakResidentMB();
}

void BM_NWChemOptimisation100MB(benchmark::State& state) { LoadBig(state, BigNWChem(), qm::jftNWChem); }
void BM_ADFOptimisation100MB(benchmark::State& state) { LoadBig(state, BigADF(), qm::jftADF); }

// Open Babel on the same NWChem file, writing every structure it reads as XYZ.
void BM_ObabelNWChemOptimisation100MB(benchmark::State& state) {
    const TBigOutput& file = BigNWChem();
    for (auto _ : state) {
        QProcess obabel;
        obabel.setStandardOutputFile(QProcess::nullDevice());
        obabel.setStandardErrorFile(QProcess::nullDevice());
        obabel.start("obabel", {"-inwo", QString::fromStdString(file.path().string()), "-oxyz"});
        if (!obabel.waitForStarted() || !obabel.waitForFinished(-1) || obabel.exitCode() != 0) {
            state.SkipWithError("obabel did not run");
            return;
        }
    }
    state.SetBytesProcessed(file.bytes() * state.iterations());
}

BENCHMARK(BM_NWChemOptimisation100MB)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ObabelNWChemOptimisation100MB)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ADFOptimisation100MB)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
