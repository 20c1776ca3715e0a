// Jacobi diagonalisation of random symmetric matrices of Hessian sizes (3N x 3N for
// molecules of 100, 200 and 300 atoms).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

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

void BM_JacDiagonalize(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const qm::TSqMatrix source = RandomSymmetric(n);
    for (auto _ : state) {
        state.PauseTiming();
        qm::TSqMatrix m = source;
        std::unique_ptr<qm::TSqMatrix> rotations;
        state.ResumeTiming();
        const bool ok = m.JacDiagonalize(rotations, true, true);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(rotations);
    }
}

BENCHMARK(BM_JacDiagonalize)->Arg(300)->Arg(600)->Arg(900)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
