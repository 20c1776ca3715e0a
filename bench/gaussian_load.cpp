// Loading a big Gaussian output as the program opens it, beside `wc -l`, Open Babel
// (`obabel -ig16 FILE -oxyz`) and cclib (`cclib.io.ccread`, python3-cclib) on the same
// files in the same run.
//
// Two outputs of the same size are made at start-up in a temporary folder (removed at
// exit) from dvb_gopt.out of the shared sample collection (QM_SAMPLES_DIR, by default
// /work/shared/samples):
// - Jobs: the whole output QM_BENCH_GAUSS_JOBS times (default 1000, about 210 MB), one
//   linked job after another;
// - OneJob: one optimisation of as many bytes: the head of the output, its first two
//   step geometries over and over, then the rest.
//
// Counters: MB/s (bytes_per_second); for the load the jobs and steps read, the peak
// resident memory of a load in a fresh process (peak_MiB: this program run again with
// --load-once FILE, which loads the file once as the program opens it and reports its
// memory) and that peak over the file's size (peak_per_file), the resident memory of that
// process before the load (base_MiB: the program itself) and after it (held_MiB: with the
// store read), the peak of the timed loads run again and again in this process
// (peak_again_MiB: glibc keeps the free tops of the reading threads' heaps from one load
// to the next, which malloc_trim does not give back), the processor
// time of all threads (cpu_ms); for the peers their own peak resident memory. After
// the runs a table gives each peer's time over the load's on the same file
// ("load is N x faster than ...") and the load's time over wc's.
//
// For medians side by side on a busy machine:
//   bench_gaussian_load --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
// (the cclib runs take about half a minute each; --benchmark_filter='-Cclib' leaves them out).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

fs::path SamplesRoot() {
    const char* env = std::getenv("QM_SAMPLES_DIR");
    return env && *env ? fs::path(env) : fs::path("/work/shared/samples");
}

std::vector<std::string> ReadLines(const fs::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The two outputs, made on first use.
class Outputs {
public:
    Outputs() {
        const std::vector<std::string> lines = ReadLines(SamplesRoot() / "Gaussian/basicGaussian16/dvb_gopt.out");
        // The step geometries begin at "Input orientation:"; the first two are repeated.
        std::vector<std::size_t> steps;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find("Input orientation:") != std::string::npos) steps.push_back(i);
        if (steps.size() < 3) {
            error_ = "no dvb_gopt.out with steps below " + SamplesRoot().string();
            return;
        }
        long copies = 1000;
        if (const char* env = std::getenv("QM_BENCH_GAUSS_JOBS")) copies = std::max(1L, std::atol(env));
        folder_ = fs::temp_directory_path() / ("qm_bench_gaussload_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        const auto join = [&lines](std::size_t from, std::size_t to) {
            std::string text;
            for (std::size_t i = from; i < to; ++i) text += lines[i] + '\n';
            return text;
        };
        const std::string whole = join(0, lines.size());
        jobs_ = folder_ / "jobs.out";
        {
            std::ofstream out(jobs_, std::ios::binary);
            for (long k = 0; k < copies; ++k) out << whole;
        }
        const std::uint64_t size = fs::file_size(jobs_);
        const std::string head = join(0, steps[0]);
        const std::string repeated = join(steps[0], steps[2]);
        const std::string tail = join(steps[2], lines.size());
        onejob_ = folder_ / "onejob.out";
        std::ofstream out(onejob_, std::ios::binary);
        out << head;
        std::uint64_t written = head.size() + tail.size();
        while (written + repeated.size() <= size) {
            out << repeated;
            written += repeated.size();
        }
        out << tail;
    }
    ~Outputs() {
        std::error_code ec;
        if (!folder_.empty()) fs::remove_all(folder_, ec);
    }
    Outputs(const Outputs&) = delete;
    Outputs& operator=(const Outputs&) = delete;

    const std::string& Error() const { return error_; }
    const fs::path& Path(bool onejob) const { return onejob ? onejob_ : jobs_; }

private:
    std::string error_;
    fs::path folder_;
    fs::path jobs_;
    fs::path onejob_;
};

Outputs& TheOutputs() {
    static Outputs outputs;
    return outputs;
}

// The output, or none when the sample is missing (the benchmark is then skipped).
const fs::path* OutputOrSkip(benchmark::State& state, bool onejob) {
    if (TheOutputs().Error().empty()) return &TheOutputs().Path(onejob);
    state.SkipWithError(TheOutputs().Error().c_str());
    return nullptr;
}

std::int64_t Bytes(const fs::path& path) { return static_cast<std::int64_t>(fs::file_size(path)); }



constexpr const char* kLoadOnce = "--load-once";

// The resident memory of one load in a process of its own: before it, its peak, after it.
struct TLoadMemory {
    bool ok = false;
    double base = 0;
    double peak = 0;
    double held = 0;
};

// In the process run by LoadInFreshProcess: loads `file` once and prints its memory.
int LoadOnce(const char* file) {
    qm::SetDoNotShowSpecHints(true);
    qm::RegisterAllReaders();
    bench_peer::ResetPeak();
    const double base = bench_peer::StatusMiB("VmRSS");
    qm::TResultData store;
    std::string error;
    if (!qm::LoadFileIntoStore(store, file, qm::jftUnknown, error)) return 1;
    std::printf("%f %f %f\n", base, bench_peer::StatusMiB("VmHWM"), bench_peer::StatusMiB("VmRSS"));
    return 0;
}

// Runs this program again with --load-once `path` and reads what it reports.
TLoadMemory LoadInFreshProcess(const fs::path& path) {
    TLoadMemory memory;
    std::array<char, PATH_MAX> self{};
    if (::readlink("/proc/self/exe", self.data(), self.size() - 1) <= 0) return memory;
    int fds[2];
    if (::pipe(fds) != 0) return memory;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::string exe = self.data(), flag = kLoadOnce, file = path.string();
    std::array<char*, 4> args{exe.data(), flag.data(), file.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    std::string out;
    if (rc == 0) {
        char buffer[256];
        for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
        int status = 0;
        ::waitpid(pid, &status, 0);
        memory.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
                    std::sscanf(out.c_str(), "%lf %lf %lf", &memory.base, &memory.peak, &memory.held) == 3;
    }
    ::close(fds[0]);
    return memory;
}

void Load(benchmark::State& state, bool onejob) {
    const fs::path* path = OutputOrSkip(state, onejob);
    if (path == nullptr) return;
    const TLoadMemory fresh = LoadInFreshProcess(*path);
    if (!fresh.ok) {
        state.SkipWithError("the load in a fresh process failed");
        return;
    }
    qm::SetDoNotShowSpecHints(true);
    qm::RegisterAllReaders();
    std::int32_t jobs = 0, steps = 0;
    double peak = 0, cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<qm::TResultData>();
        ::malloc_trim(0);  // each load starts from a process of its own size
        bench_peer::ResetPeak();
        const double cpubefore = bench_peer::ProcessCpuMs();
        state.ResumeTiming();
        std::string error;
        if (!qm::LoadFileIntoStore(*store, *path, qm::jftUnknown, error)) state.SkipWithError(error.c_str());
        state.PauseTiming();
        cpu += bench_peer::ProcessCpuMs() - cpubefore;
        peak = std::max(peak, bench_peer::StatusMiB("VmHWM"));
        jobs = store->JobsCount();
        steps = 0;
        for (std::int32_t j = 0; j < jobs; ++j) steps += store->Job(j).GeometriesCount();
        store.reset();
        state.ResumeTiming();
    }
    const double fileMiB = static_cast<double>(Bytes(*path)) / (1 << 20);
    state.counters["jobs"] = jobs;
    state.counters["steps"] = steps;
    state.counters["file_MiB"] = fileMiB;
    state.counters["peak_MiB"] = fresh.peak;
    state.counters["peak_per_file"] = fresh.peak / fileMiB;
    state.counters["base_MiB"] = fresh.base;
    state.counters["held_MiB"] = fresh.held;
    state.counters["peak_again_MiB"] = peak;
    state.counters["cpu_ms"] = cpu / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.SetBytesProcessed(state.iterations() * Bytes(*path));
}

// A peer program on the output, timed from outside (manual time: its wall time).
void Peer(benchmark::State& state, bool onejob, const std::vector<std::string>& command) {
    const fs::path* path = OutputOrSkip(state, onejob);
    if (path == nullptr) return;
    std::vector<std::string> argv = command;
    for (std::string& w : argv)
        if (w == "FILE") w = path->string();
    if (bench_peer::TimePeerRuns(state, argv)) state.SetBytesProcessed(state.iterations() * Bytes(*path));
}

const std::vector<std::string> kWc{"wc", "-l", "FILE"};
const std::vector<std::string> kObabel{"obabel", "-ig16", "FILE", "-oxyz"};
// Debian's python3, where python3-cclib installs cclib (another python3 may come first in
// PATH); QM_BENCH_PYTHON names another one.
std::string Python() {
    if (const char* env = std::getenv("QM_BENCH_PYTHON"); env && *env) return env;
    return fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
}
const std::vector<std::string> kCclib{Python(), "-c", "import sys, cclib; cclib.io.ccread(sys.argv[1])", "FILE"};

void BM_Load_Jobs(benchmark::State& state) { Load(state, false); }
void BM_Load_OneJob(benchmark::State& state) { Load(state, true); }
void BM_Wc_Jobs(benchmark::State& state) { Peer(state, false, kWc); }
void BM_Wc_OneJob(benchmark::State& state) { Peer(state, true, kWc); }
void BM_Obabel_Jobs(benchmark::State& state) { Peer(state, false, kObabel); }
void BM_Obabel_OneJob(benchmark::State& state) { Peer(state, true, kObabel); }
void BM_Cclib_Jobs(benchmark::State& state) { Peer(state, false, kCclib); }
void BM_Cclib_OneJob(benchmark::State& state) { Peer(state, true, kCclib); }

BENCHMARK(BM_Load_Jobs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Load_OneJob)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Wc_Jobs)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_Wc_OneJob)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_Obabel_Jobs)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_Obabel_OneJob)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_Cclib_Jobs)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_Cclib_OneJob)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// The console report, and after it each peer's time over the load's on the same file:
// medians where there are repetitions, else the runs' mean.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            if (aggregate && run.aggregate_name != "median") continue;
            std::string name = run.run_name.function_name;
            Entry& e = times_[name];
            const double t = run.GetAdjustedRealTime();
            if (aggregate) {
                e.median = t;
            } else {
                e.sum += t;
                ++e.count;
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nSide by side (time of the other over the load's on the same file):\n");
        for (const char* file : {"Jobs", "OneJob"}) {
            const double load = Time(std::string("BM_Load_") + file);
            if (load <= 0) continue;
            for (const char* peer : {"Obabel", "Cclib"}) {
                const double t = Time(std::string("BM_") + peer + "_" + file);
                if (t > 0) std::printf("  %-7s %-7s load is %6.1f x faster\n", file, peer, t / load);
            }
            const double wc = Time(std::string("BM_Wc_") + file);
            if (wc > 0) std::printf("  %-7s wc -l   load takes %5.1f x the time of wc -l\n", file, load / wc);
        }
    }

private:
    struct Entry {
        double median = 0;
        double sum = 0;
        int count = 0;
    };
    double Time(const std::string& name) const {
        const auto it = times_.find(name);
        if (it == times_.end()) return 0;
        if (it->second.median > 0) return it->second.median;
        return it->second.count > 0 ? it->second.sum / it->second.count : 0;
    }
    std::map<std::string, Entry> times_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == kLoadOnce) return LoadOnce(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
