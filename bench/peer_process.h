#pragma once
// Measures of this process, and running a peer program (obabel, cclib through python3,
// wc) beside a benchmark: its
// output thrown away, its wall time and its peak resident memory taken from its status
// file, watched every millisecond until it ends (the peak that wait4 reports for a child
// also counts the memory of the process that started it).
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace bench_peer {

// A value of a process's status file (/proc/PID/status) in MiB; 0 when unknown.
inline double StatusMiB(const std::string& field, const std::string& process = "self") {
    std::ifstream status("/proc/" + process + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) != 0) continue;
        std::istringstream in(line.substr(field.size() + 1));
        double kib = 0;
        in >> kib;
        return kib / 1024.0;
    }
    return 0;
}

// Resets the peak resident memory of this process (VmHWM) to its present size.
inline void ResetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

// User and system time of all this process's threads so far, in milliseconds.
inline double ProcessCpuMs() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

struct TPeerRun {
    bool ok = false;        // started and ended with status 0
    double seconds = 0;     // wall time from the start to the end
    double peakMiB = 0;     // the high-water mark of its resident memory
};

// Runs `argv` (the program looked up in PATH), standard output and error to /dev/null.
inline TPeerRun RunPeer(const std::vector<std::string>& argv) {
    TPeerRun run;
    if (argv.empty()) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> words = argv;
    std::vector<char*> args;
    for (std::string& w : words) args.push_back(w.data());
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return run;
    const std::string process = std::to_string(pid);
    int status = 0;
    for (;;) {
        run.peakMiB = std::max(run.peakMiB, StatusMiB("VmHWM", process));
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0) return run;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// Runs `argv` once in each iteration of `state`, its wall time the iteration's manual
// time, and sets the counter peak_MiB to its largest peak. False, with the benchmark
// skipped, when it did not run or failed.
inline bool TimePeerRuns(benchmark::State& state, const std::vector<std::string>& argv) {
    double peak = 0;
    for (auto _ : state) {
        const TPeerRun run = RunPeer(argv);
        if (!run.ok) {
            state.SkipWithError(((argv.empty() ? std::string("the program") : argv[0]) + " did not run").c_str());
            return false;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakMiB);
    }
    state.counters["peak_MiB"] = peak;
    return true;
}

}  // namespace bench_peer
