// Opening a big multi-structure XYZ file as the main window opens it (the big-file road:
// files above 99,999,999 bytes stream through the line window): about 500 MB of frames of
// 500 atoms (a box of water, every frame moved a little), written once into the temporary
// folder ($TMPDIR; /dev/shm keeps it off the disk).
//
//   BM_OpenEvery10th  takes every 10th frame - the memory follows the frames taken;
//   BM_OpenAll        takes every frame, each a step with its bonds;
//   BM_ObabelNul      `obabel -ixyz FILE -onul` on the same file, for comparison.
//
// Every run happens in a child process of its own, so each one's peak resident size is
// its own: counters "frames" (steps read), "file_MB" and "peak_MB".
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "molecule/chemdata_isotopes.h"
#include "molecule/chemdata_possiblebonds.h"
#include "platform/ui_services.h"
#include "results/resultdata_store.h"
#include "structfiles/bigfile_road.h"

namespace {

constexpr int kAtoms = 500;
constexpr std::int64_t kTargetBytes = 500LL * 1000 * 1000;

class QuietUi : public qm::UiServices {
public:
    void ShowMessage(const std::string&) override {}
    void ShowWarning(const std::string&) override {}
    void ShowError(const std::string&) override {}
};

const std::filesystem::path& TrajectoryFile() {
    static const std::filesystem::path file = [] {
        const std::filesystem::path path = std::filesystem::temp_directory_path() / "quillomar_bench_500atoms.xyz";
        std::error_code ec;
        if (std::filesystem::file_size(path, ec) >= static_cast<std::uintmax_t>(kTargetBytes) && !ec) return path;
        std::vector<std::pair<const char*, qm::TVect>> atoms;
        for (int m = 0; static_cast<int>(atoms.size()) < kAtoms; ++m) {
            const qm::TVect o{3.1 * (m % 6), 3.1 * ((m / 6) % 6), 3.1 * (m / 36)};
            atoms.push_back({"O", o});
            atoms.push_back({"H", {o.x + 0.757, o.y + 0.586, o.z}});
            atoms.push_back({"H", {o.x - 0.757, o.y + 0.586, o.z}});
        }
        atoms.resize(kAtoms);
        std::mt19937 gen(4711);
        std::normal_distribution<double> jitter(0.0, 0.02);
        std::FILE* f = std::fopen(path.c_str(), "w");
        for (int k = 0; std::ftell(f) < kTargetBytes; ++k) {
            std::fprintf(f, "%d\n frame %d energy: %.12f\n", kAtoms, k, -2000.0 - 1e-4 * k);
            for (const auto& [symbol, p] : atoms)
                std::fprintf(f, "%-2s %18.12f %18.12f %18.12f\n", symbol, p.x + jitter(gen), p.y + jitter(gen),
                             p.z + jitter(gen));
        }
        std::fclose(f);
        return path;
    }();
    return file;
}

struct TChildRun {
    double seconds = 0;
    double peakmb = 0;
    int frames = 0;
};

// Runs `work` in a child process; its exit code is the number of frames (capped).
template <class Work>
TChildRun InChild(Work work) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) _exit(work());
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    TChildRun run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakmb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.frames = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Opens the file as the window does and exits with the number of steps / 100.
int OpenInChild(const qm::TReadByParts& filter) {
    const qm::ScopedUiServices quiet(std::make_unique<QuietUi>());
    qm::ReadNistIsotopesData();
    qm::LoadAndPrepareBondsData();
    qm::TResultData store;
    store.FSourceFileSize = static_cast<std::int64_t>(std::filesystem::file_size(TrajectoryFile()));
    bool showsource = false;
    qm::AddFromBigFile(store, TrajectoryFile(), qm::jftMultyStructXYZ, filter, showsource);
    return store.JobsCount() == 1 ? std::min(store.Job(0).GeometriesCount() / 100, 255) : 0;
}

void Report(benchmark::State& state, const TChildRun& run) {
    state.SetIterationTime(run.seconds);
    state.counters["frames_x100"] = run.frames;
    state.counters["peak_MB"] = run.peakmb;
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(TrajectoryFile())) / 1e6;
}

void BM_OpenEvery10th(benchmark::State& state) {
    TrajectoryFile();
    for (auto _ : state) Report(state, InChild([] { return OpenInChild(qm::TReadByParts::Each(10, 0)); }));
}

void BM_OpenAll(benchmark::State& state) {
    TrajectoryFile();
    for (auto _ : state) Report(state, InChild([] { return OpenInChild(qm::TReadByParts::All()); }));
}

void BM_ObabelNul(benchmark::State& state) {
    TrajectoryFile();
    for (auto _ : state)
        Report(state, InChild([] {
                   setenv("OMP_NUM_THREADS", "1", 1);
                   execlp("obabel", "obabel", "-ixyz", TrajectoryFile().c_str(), "-onul", static_cast<char*>(nullptr));
                   return 0;
               }));
}

BENCHMARK(BM_OpenEvery10th)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_OpenAll)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ObabelNul)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
