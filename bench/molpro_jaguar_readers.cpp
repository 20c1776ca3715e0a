// Opening big Molpro, Jaguar, Dalton and Turbomole outputs as the program opens them
// (kind detection, loading the text, the reader, the finishing steps).
//
// Each output is made once in a temporary folder (removed at exit) by repeating the
// steps of a test fixture up to QM_BENCH_READERS_MB MiB (default 100): the optimisation
// points of a Molpro optimisation (a pre-2018 layout that holds its points), the
// optimisation steps of a Jaguar run, the SCF iterations of a Dalton run and the SCF
// runs of a Turbomole optimisation cycle. The counters give the throughput (bytes per
// second), the peak heap of one load (`peak_heap_MB`, counted by the allocator of this
// program) and what was read. The Molpro and Jaguar outputs are also read by Open
// Babel (`obabel -impo` / `-ijout` to XYZ), when it is installed, once each:
// `obabel_s` is its wall time and `speedup` its ratio to one load here. `peak_rss_MB` is
// the process's peak resident memory during one load (the loaded text included).
// QM_BENCH_SERIAL_STEPS=1 reads every step on the calling thread.
#include <benchmark/benchmark.h>

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "heap_counter.h"
#include "peak_rss.h"
#include "molecule/chemdata_isotopes.h"
#include "readers/register_readers.h"
#include "results/readingworkers.h"
#include "results/parserlist_u.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"

namespace {

namespace fs = std::filesystem;

using bench_rss::PeakRssMB;
using bench_rss::ResetPeakRss;

std::int64_t TargetBytes() {
    const char* mb = std::getenv("QM_BENCH_READERS_MB");
    const std::int64_t value = mb != nullptr ? std::atoll(mb) : 100;
    return (value > 0 ? value : 100) * 1024 * 1024;
}

std::vector<std::string> FixtureLines(const std::string& name) {
    qm::TParserList list;
    list.LoadFromFile(fs::path(QM_TESTS_DATA_DIR) / name);
    std::vector<std::string> lines;
    for (std::int32_t i = 0; i < list.Count(); ++i) lines.emplace_back(list.AnsiLine(i));
    return lines;
}

// The index of the first line that contains `text` at or after `from`; the line count
// when there is none.
std::size_t Find(const std::vector<std::string>& lines, std::string_view text, std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i].find(text) != std::string::npos) return i;
    return lines.size();
}

// Writes head, then body again and again up to the target size, then tail.
void WriteRepeated(const fs::path& path, const std::vector<std::string>& lines, std::size_t bodybeg,
                   std::size_t bodyend, std::size_t tailbeg) {
    std::ofstream out(path, std::ios::binary);
    std::string head;
    std::string body;
    std::string tail;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string& part = i < bodybeg ? head : i < bodyend ? body : i >= tailbeg ? tail : body;
        if (i >= bodyend && i < tailbeg) continue;
        part += lines[i];
        part += '\n';
    }
    out << head;
    std::int64_t written = static_cast<std::int64_t>(head.size() + tail.size());
    const std::int64_t target = TargetBytes();
    do {
        out << body;
        written += static_cast<std::int64_t>(body.size());
    } while (written < target);
    out << tail;
}

struct TBigOutput {
    fs::path path;
    qm::TJobFileType kind = qm::jftUnknown;
    std::string obabelformat;  // empty: no Open Babel reader to compare with
};

class TBigOutputs {
public:
    TBigOutputs() : FDir(fs::temp_directory_path() / ("quillomar_bench_readers_" + std::to_string(getpid()))) {
        fs::create_directories(FDir);
    }
    ~TBigOutputs() {
        std::error_code ec;
        fs::remove_all(FDir, ec);
    }
    TBigOutputs(const TBigOutputs&) = delete;
    TBigOutputs& operator=(const TBigOutputs&) = delete;

    const TBigOutput& Get(const std::string& program) {
        auto it = FMade.find(program);
        if (it != FMade.end()) return it->second;
        TBigOutput made = Make(program);
        return FMade.emplace(program, made).first->second;
    }

private:
    TBigOutput Make(const std::string& program) {
        TBigOutput o;
        if (program == "molpro") {
            // The head of the .out up to its "PROGRAM * OPT" line, then the points of the
            // .log: the optimisation is one job whose points each print their coordinates.
            const std::vector<std::string> out = FixtureLines("molpro/dvb_gopt.out");
            std::vector<std::string> lines(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(
                                                                           Find(out, " PROGRAM * OPT") + 1));
            const std::vector<std::string> log = FixtureLines("molpro/dvb_gopt_log_3points.log");
            const std::size_t logbeg = lines.size();
            lines.insert(lines.end(), log.begin(), log.end());
            const std::size_t point2 = Find(lines, " Optimization point 2", logbeg);
            o.path = FDir / "big_molpro.out";
            WriteRepeated(o.path, lines, point2, lines.size(), lines.size());
            o.kind = qm::jftMolpro;
            o.obabelformat = "mpo";
        } else if (program == "jaguar") {
            const std::vector<std::string> lines = FixtureLines("jaguar/dvb_gopt_hf.out");
            const std::size_t step1 = Find(lines, "  geometry optimization step  1");
            const std::size_t step4 = Find(lines, "  geometry optimization step  4");
            o.path = FDir / "big_jaguar.out";
            WriteRepeated(o.path, lines, step1, step4, step4);
            o.kind = qm::jftJaguar;
            o.obabelformat = "jout";
        } else if (program == "dalton") {
            const std::vector<std::string> lines = FixtureLines("dalton/dvb_dispersion_bp86_d3zero.out");
            const std::size_t first = Find(lines, "@  2  ");
            const std::size_t last = Find(lines, "@ 14  ");
            o.path = FDir / "big_dalton.out";
            WriteRepeated(o.path, lines, first, last, last);
            o.kind = qm::jftDalton;
        } else {
            const std::vector<std::string> lines = FixtureLines("turbomole/dvb_gopt_job.last");
            const std::size_t stationary = Find(lines, "Stationary point");
            const std::size_t dscf = Find(lines, " dscf (", stationary);
            const std::size_t done = Find(lines, "****  dscf : all done  ****", dscf) + 1;
            o.path = FDir / "big_turbomole.out";
            WriteRepeated(o.path, lines, dscf, done, done);
            o.kind = qm::jftTurbomole;
        }
        return o;
    }

    fs::path FDir;
    std::map<std::string, TBigOutput> FMade;
};

TBigOutputs& Outputs() {
    static TBigOutputs outputs;
    return outputs;
}

// Open Babel's wall time on a file, once per file; a negative value when it is not
// installed or fails.
double ObabelSeconds(const TBigOutput& o) {
    static std::map<std::string, double> cache;
    const auto it = cache.find(o.path.string());
    if (it != cache.end()) return it->second;
    double seconds = -1;
    const QString obabel = QStandardPaths::findExecutable("obabel");
    if (!obabel.isEmpty() && !o.obabelformat.empty()) {
        QProcess proc;
        const auto start = std::chrono::steady_clock::now();
        proc.start(obabel, {"-i" + QString::fromStdString(o.obabelformat), QString::fromStdString(o.path.string()),
                            "-oxyz", "-O", "/dev/null"});
        if (proc.waitForFinished(3600 * 1000) && proc.exitStatus() == QProcess::NormalExit && proc.exitCode() == 0)
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    cache.emplace(o.path.string(), seconds);
    return seconds;
}

void BM_OpenBigOutput(benchmark::State& state, const std::string& program) {
    qm::ReadNistIsotopesData();
    qm::RegisterAllReaders();
    qm::SetDoNotShowSpecHints(true);
    qm::SetReadingWorkersUse(std::getenv("QM_BENCH_SERIAL_STEPS") == nullptr ? qm::TReadingWorkersUse::Auto
                                                                           : qm::TReadingWorkersUse::Never);
    const TBigOutput& o = Outputs().Get(program);
    const auto bytes = static_cast<std::int64_t>(fs::file_size(o.path));
    std::int64_t peak = 0;
    std::int32_t jobs = 0;
    std::int32_t steps = 0;
    std::int32_t cycles = 0;
    double seconds = 0;
    double rss = 0;
    for (auto _ : state) {
        ResetPeakRss();
        const std::int64_t before = bench_heap::live.load();
        bench_heap::ResetPeak();
        const auto start = std::chrono::steady_clock::now();
        {
            qm::TResultData store;
            std::string error;
            if (!qm::LoadFileIntoStore(store, o.path, qm::jftUnknown, error)) state.SkipWithError(error.c_str());
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            jobs = store.JobsCount();
            steps = 0;
            cycles = 0;
            for (std::int32_t j = 0; j < jobs; ++j) {
                const qm::TJobData& job = store.Job(j);
                steps += job.GeometriesCount();
                cycles += job.GetMainGeometry().FSCFCycles.CyclesCount;
            }
            benchmark::DoNotOptimize(store);
        }
        peak = std::max(peak, bench_heap::peak.load() - before);
        rss = std::max(rss, PeakRssMB());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["file_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["peak_heap_MB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
    state.counters["peak_rss_MB"] = rss;
    state.counters["jobs"] = jobs;
    state.counters["steps"] = steps;
    state.counters["scf_cycles"] = cycles;
    const double obabel = ObabelSeconds(o);
    if (obabel > 0) {
        state.counters["obabel_s"] = obabel;
        state.counters["speedup"] = obabel / seconds;
    }
}

BENCHMARK_CAPTURE(BM_OpenBigOutput, molpro, std::string("molpro"))->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_OpenBigOutput, jaguar, std::string("jaguar"))->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_OpenBigOutput, dalton, std::string("dalton"))->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_OpenBigOutput, turbomole, std::string("turbomole"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
