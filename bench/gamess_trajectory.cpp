// Streaming a big GAMESS BOMD trajectory: a synthetic file of about 2 GB (the frames of
// tests/data/gamess_traj/water_bomd.irc repeated, a separator line after each table;
// QM_BENCH_BOMD_MB sets its size in MiB) read through the large-file line window, keeping
// every 1000th frame, beside `wc -l` on the same file.
//
// Counters: MB_per_s (the file's MiB over the wall time), the steps kept, the file's size,
// the line window's bytes and the process's peak resident size; memory stays at the
// window plus the kept steps whatever the file's length. The file is written once into
// the temporary folder (TMPDIR) and removed at exit; both readers read it from the page
// cache.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "molecule/chemdata_possiblebonds.h"
#include "bench_quiet.h"
#include "platform/ui_services.h"
#include "readers/gaussian_gamess/gamess_bigtraj.h"
#include "results/resultdata_job.h"
#include "support/gamess_trajectory_files.h"

namespace {

namespace fs = std::filesystem;

using bench_quiet::PeakRssMB;
using bench_quiet::QuietUi;

class BomdFile {
public:
    BomdFile() {
        long mb = 2048;
        if (const char* env = std::getenv("QM_BENCH_BOMD_MB")) mb = std::max(1L, std::atol(env));
        folder_ = fs::temp_directory_path() / ("qm_bench_bomd_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        path_ = folder_ / "big.irc";
        const auto lines = qm::test::ReadTextLines(fs::path(QM_TESTS_DATA_DIR) / "gamess_traj/water_bomd.irc");
        const auto onecopy = static_cast<std::int64_t>(fs::file_size(fs::path(QM_TESTS_DATA_DIR) / "gamess_traj/water_bomd.irc"));
        const std::int64_t repeats = (std::int64_t{mb} << 20) / (onecopy + 25 * 77) + 1;
        frames_ = qm::test::WritePaddedBomdFile(path_, lines, 3, repeats, 0);
        size_ = static_cast<std::int64_t>(fs::file_size(path_));
    }
    ~BomdFile() {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    const fs::path& path() const { return path_; }
    std::int64_t size() const { return size_; }
    std::int64_t frames() const { return frames_; }

private:
    fs::path folder_;
    fs::path path_;
    std::int64_t size_ = 0;
    std::int64_t frames_ = 0;
};

BomdFile& File() {
    static BomdFile file;
    return file;
}

void Rate(benchmark::State& state, double seconds) {
    state.counters["MB_per_s"] = static_cast<double>(File().size()) / (1 << 20) / seconds;
    state.counters["file_MB"] = static_cast<double>(File().size()) / (1 << 20);
}

void BM_BomdEvery1000th(benchmark::State& state) {
    const qm::ScopedUiServices quiet(std::make_unique<QuietUi>());
    qm::LoadAndPrepareBondsData();
    const BomdFile& file = File();
    qm::TReadByParts parts;
    parts.useconstraints = parts.readindividsteps = true;
    parts.indivstepseach = 1000;
    std::int32_t kept = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        qm::TJobData job;
        qm::TBigFilesParser parser(file.path(), file.size());
        qm::ReadGamessBomdIRCTrajectory(job, parser, parts);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        kept = job.GeometriesCount();
        state.counters["window_MB"] = static_cast<double>(parser.HeldBytes()) / (1 << 20);
    }
    Rate(state, seconds);
    state.counters["frames"] = static_cast<double>(file.frames());
    state.counters["steps_kept"] = kept;
    state.counters["peak_rss_MB"] = PeakRssMB();
}
BENCHMARK(BM_BomdEvery1000th)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Runs `wc -l FILE` (its output to /dev/null) as a program with an argument list.
bool RunWcL(const fs::path& path) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = "wc";
    std::string option = "-l";
    std::string name = path.string();
    char* argv[] = {program.data(), option.data(), name.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "wc", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_WcL(benchmark::State& state) {
    const BomdFile& file = File();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!RunWcL(file.path())) state.SkipWithError("wc -l failed");
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    Rate(state, seconds);
}
BENCHMARK(BM_WcL)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
