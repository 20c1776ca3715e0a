// GROMACS trajectories of any size: the .xtc decoder alone and the opening road (every
// frame a step with its cell and bonds), beside MDAnalysis reading the same file, and
// the frame count of a 1 GB .trr, which reads the frame headers only.
//
// The files come from make_gromacs_bench_files.sh (gmx trjcat -cat of the shared ethanol
// run, 658 atoms): big.xtc (about 100 MB, 42,420 frames), big.trr (about 1 GB, 44,000
// frames with x, v and f) and nvt.gro in $QM_GROMACS_BENCH_DIR (default
// $TMPDIR/quillomar_gromacs_bench).
//
//   BM_XtcDecoder       every frame decoded (TXtcReader), in this process;
//   BM_XtcOpenAll       the window's road, every frame a step (child process);
//   BM_XtcOpenEach100   the same taking every 100th frame: the memory follows the frames
//                       taken (child process);
//   BM_XtcMDAnalysis    gromacs_trajectories_mdanalysis.py: a Universe iterating every
//                       frame, and MDAnalysis's bare XDR reader (child process);
//   BM_TrrFrameCount    TGmxTrrReader::GetFrameCount on big.trr, with the bytes it read.
//
// Counters: frames, frames_per_s, file_MB, peak_MB (child runs: the child's own peak),
// read_MB (bytes read by the process while counting).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_quiet.h"
#include "molecule/chemdata_isotopes.h"
#include "molecule/chemdata_possiblebonds.h"
#include "results/resultdata_store.h"
#include "structfiles/Gromacs_TrrReader_ed.h"
#include "structfiles/gromacs_road.h"
#include "structfiles/xtcReaderPorted_u.h"

namespace {

namespace fs = std::filesystem;

fs::path BenchDir() {
    if (const char* dir = std::getenv("QM_GROMACS_BENCH_DIR")) return dir;
    return fs::temp_directory_path() / "quillomar_gromacs_bench";
}

// The file, or the benchmark is skipped with the way to make it.
bool Have(benchmark::State& state, const fs::path& file) {
    if (fs::exists(file)) return true;
    state.SkipWithError((file.string() + " is missing: run bench/make_gromacs_bench_files.sh").c_str());
    return false;
}

double FileMB(const fs::path& file) { return static_cast<double>(fs::file_size(file)) / 1e6; }

struct TChildRun {
    double seconds = 0;
    double peakmb = 0;
    std::int64_t frames = 0;
};

// Runs `work` in a child process that writes its frame count into a pipe.
template <class Work>
TChildRun InChild(Work work) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::int64_t frames = work();
        if (write(fds[1], &frames, sizeof frames) != sizeof frames) _exit(1);
        _exit(0);
    }
    close(fds[1]);
    TChildRun run;
    if (read(fds[0], &run.frames, sizeof run.frames) != sizeof run.frames) run.frames = -1;
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakmb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return run;
}

void Report(benchmark::State& state, const TChildRun& run, const fs::path& file) {
    state.SetIterationTime(run.seconds);
    state.counters["frames"] = static_cast<double>(run.frames);
    state.counters["frames_per_s"] = static_cast<double>(run.frames) / run.seconds;
    state.counters["peak_MB"] = run.peakmb;
    state.counters["file_MB"] = FileMB(file);
}

// The window's road over big.xtc; the steps read.
std::int64_t OpenXtc(const qm::TReadByParts& parts) {
    const qm::ScopedUiServices quiet(std::make_unique<bench_quiet::QuietUi>());
    qm::ReadNistIsotopesData();
    qm::LoadAndPrepareBondsData();
    qm::TResultData store;
    qm::AddGromacsTrajectory(store, BenchDir() / "big.xtc", qm::jftGromacsxtc, BenchDir() / "nvt.gro", parts);
    return store.JobsCount() == 1 ? store.Job(0).GeometriesCount() : 0;
}

void BM_XtcDecoder(benchmark::State& state) {
    const fs::path xtc = BenchDir() / "big.xtc";
    if (!Have(state, xtc)) return;
    std::int64_t frames = 0;
    for (auto _ : state) {
        qm::TXtcReader reader;
        if (!reader.Open(xtc, BenchDir() / "nvt.gro")) {
            state.SkipWithError("big.xtc does not open with nvt.gro");
            return;
        }
        frames = 0;
        while (reader.Next() >= 0) ++frames;
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(frames) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["file_MB"] = FileMB(xtc);
    state.SetBytesProcessed(static_cast<std::int64_t>(fs::file_size(xtc)) * state.iterations());
}

void BM_XtcOpenAll(benchmark::State& state) {
    if (!Have(state, BenchDir() / "big.xtc")) return;
    for (auto _ : state) Report(state, InChild([] { return OpenXtc(qm::TReadByParts::All()); }), BenchDir() / "big.xtc");
}

void BM_XtcOpenEach100(benchmark::State& state) {
    if (!Have(state, BenchDir() / "big.xtc")) return;
    for (auto _ : state)
        Report(state, InChild([] { return OpenXtc(qm::TReadByParts::Each(100, 0)); }), BenchDir() / "big.xtc");
}

void BM_XtcMDAnalysis(benchmark::State& state) {
    const fs::path xtc = BenchDir() / "big.xtc";
    if (!Have(state, xtc)) return;
    const fs::path script = fs::path(__FILE__).parent_path() / "gromacs_trajectories_mdanalysis.py";
    for (auto _ : state) {
        const std::string command = "/usr/bin/python3 -W ignore " + script.string() + " " +
                                    (BenchDir() / "nvt.gro").string() + " " + xtc.string();
        const auto start = std::chrono::steady_clock::now();
        std::FILE* out = popen(command.c_str(), "r");
        long long frames = 0;
        double iteration = 0;
        double bare = 0;
        const bool ok = out != nullptr && std::fscanf(out, "%lld %lf %lf", &frames, &iteration, &bare) == 3;
        if (out != nullptr) pclose(out);
        if (!ok) {
            state.SkipWithError("MDAnalysis did not run");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["frames_per_s"] = static_cast<double>(frames) / iteration;
        state.counters["bare_frames_per_s"] = static_cast<double>(frames) / bare;
        state.counters["file_MB"] = FileMB(xtc);
    }
}

// Bytes the process has read through read(2) so far.
double ReadBytes() {
    std::ifstream io("/proc/self/io");
    std::string key;
    double value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return 0;
}

void BM_TrrFrameCount(benchmark::State& state) {
    const fs::path trr = BenchDir() / "big.trr";
    if (!Have(state, trr)) return;
    std::int32_t frames = 0;
    double readmb = 0;
    for (auto _ : state) {
        const double before = ReadBytes();
        qm::TGmxTrrReader reader(trr);
        frames = reader.GetFrameCount();
        readmb = (ReadBytes() - before) / 1e6;
    }
    state.counters["frames"] = frames;
    state.counters["read_MB"] = readmb;
    state.counters["file_MB"] = FileMB(trr);
}

BENCHMARK(BM_XtcDecoder)->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK(BM_XtcOpenAll)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_XtcOpenEach100)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_XtcMDAnalysis)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_TrrFrameCount)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
