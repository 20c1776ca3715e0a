// Diagonalisation of random symmetric matrices of Hessian sizes (3N x 3N for molecules
// of 100, 200 and 300 atoms), and beside it numpy.linalg.eigh (LAPACK, one thread:
// OPENBLAS_NUM_THREADS=1 and the like) on a matrix of the same size in the same run:
// counter numpy_s (the best of three of its runs, timed inside python3) and ratio (this
// diagonalisation's time over numpy's). Debian's python3 with python3-numpy
// (QM_BENCH_PYTHON names another python); without it the counters stay 0.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "foundation/matrices_u.h"

namespace {

qm::TSqMatrix RandomSymmetric(int n) {
    std::mt19937_64 engine(static_cast<std::uint64_t>(n));
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    qm::TSqMatrix m(n);
    for (int r = 0; r < n; ++r)
        for (int c = r; c < n; ++c) {
            const double v = dist(engine);
            m.At(r, c) = v;
            m.At(c, r) = v;
        }
    return m;
}

std::string Python() {
    if (const char* env = std::getenv("QM_BENCH_PYTHON"); env && *env) return env;
    return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
}

// Seconds of numpy.linalg.eigh on one thread for a random symmetric n x n matrix (the
// best of three); 0 when python3 or numpy is not at hand.
double NumpyEighSeconds(int n) {
    const std::string command =
        "OPENBLAS_NUM_THREADS=1 OMP_NUM_THREADS=1 MKL_NUM_THREADS=1 " + Python() +
        " -c 'import sys, time, numpy as np\n"
        "n = int(sys.argv[1]); a = np.random.default_rng(n).uniform(-1, 1, (n, n)); a = (a + a.T) / 2\n"
        "best = 1e9\n"
        "for _ in range(3):\n"
        "    t = time.perf_counter(); np.linalg.eigh(a); best = min(best, time.perf_counter() - t)\n"
        "print(best)' " +
        std::to_string(n) + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return 0;
    double seconds = 0;
    if (std::fscanf(pipe, "%lf", &seconds) != 1) seconds = 0;
    ::pclose(pipe);
    return seconds;
}

void BM_JacDiagonalize(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const qm::TSqMatrix source = RandomSymmetric(n);
    double ours = 0;
    for (auto _ : state) {
        state.PauseTiming();
        qm::TSqMatrix m = source;
        std::unique_ptr<qm::TSqMatrix> rotations;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const bool ok = m.JacDiagonalize(rotations, true, true);
        ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(rotations);
    }
    const double numpy = NumpyEighSeconds(n);
    state.counters["numpy_s"] = numpy;
    state.counters["ratio"] = numpy > 0 ? ours / numpy : 0;
}

BENCHMARK(BM_JacDiagonalize)->Arg(300)->Arg(600)->Arg(900)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
