// The simple force field on hydrogen-capped diamond clusters of about 300 and 1,000
// atoms: building
// the pair terms, one energy and gradient, one descent step, one sweep of the
// coordinate search, and a whole optimisation. Counters: pair terms, the heap peak of
// the step (MB, the pair list included), descent steps and search sweeps.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "heap_counter.h"
#include "current/Molecules.h"
#include "molecule/MolMech_u.h"
#include "molecule/chemdata_possiblebonds.h"
#include "platform/random_source.h"
#include "render/SchemeProps_u.h"

namespace {

// A hydrogen-capped diamond cluster: the carbons of the diamond lattice within radius
// of the origin, each dangling bond capped by a hydrogen at 1.09 A, every atom nudged
// by up to 0.1 A. Radius 6.3 A gives about 300 atoms, 9.85 A about 1,000.
void BuildCluster(double radius) {
    static bool ready = false;
    if (!ready) {
        qm::InitCurrentMolecule();
        qm::ReadSchemes();
        qm::LoadAndPrepareBondsData();
        ready = true;
    }
    qm::ClearMolecule();
    qm::SetRandomSeed(1);
    auto nudge = [] { return qm::TVect{(qm::Random() - 0.5) * 0.2, (qm::Random() - 0.5) * 0.2, (qm::Random() - 0.5) * 0.2}; };
    constexpr double a = 3.567;
    const qm::TVect fcc[4] = {{0, 0, 0}, {0, 0.5, 0.5}, {0.5, 0, 0.5}, {0.5, 0.5, 0}};
    const qm::TVect tetra[4] = {{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}};
    struct Carbon {
        qm::TVect pos;
        double sign;  // +1 on one sublattice, -1 on the other: the directions of its bonds
    };
    std::vector<Carbon> carbons;
    const int n = static_cast<int>(radius / a) + 2;
    for (int i = -n; i <= n; ++i)
        for (int j = -n; j <= n; ++j)
            for (int k = -n; k <= n; ++k)
                for (const qm::TVect& b : fcc)
                    for (const double shift : {0.0, 0.25}) {
                        const qm::TVect p{(i + b.x + shift) * a, (j + b.y + shift) * a, (k + b.z + shift) * a};
                        if (p.VectRad() <= radius) carbons.push_back({p, shift == 0.0 ? 1.0 : -1.0});
                    }
    auto find = [&](const qm::TVect& p) {
        for (std::size_t c = 0; c < carbons.size(); ++c)
            if (qm::CoordsDist(carbons[c].pos, p) < 0.01) return static_cast<int>(c);
        return -1;
    };
    // Carbons with at least one carbon neighbour, numbered as they are added.
    std::vector<int> number(carbons.size(), -1);
    for (std::size_t c = 0; c < carbons.size(); ++c) {
        bool bonded = false;
        for (const qm::TVect& d : tetra)
            bonded = bonded || find(qm::SumVects(carbons[c].pos, qm::MultVect(d, carbons[c].sign * a / 4))) >= 0;
        if (!bonded) continue;
        number[c] = qm::AtomsCount;
        qm::AddAtom(qm::SumVects(carbons[c].pos, nudge()), 6);
    }
    for (std::size_t c = 0; c < carbons.size(); ++c) {
        if (number[c] < 0) continue;
        for (const qm::TVect& d : tetra) {
            const qm::TVect dir = qm::MultVect(d, carbons[c].sign);
            const int other = find(qm::SumVects(carbons[c].pos, qm::MultVect(dir, a / 4)));
            if (other >= 0 && number[other] >= 0) {
                if (number[other] > number[c]) qm::AddBond(number[c], number[other], qm::btSingle);
                continue;
            }
            const qm::TVect h = qm::SumVects(carbons[c].pos, qm::SetVectRad(dir, 1.09));
            qm::AddAtom(qm::SumVects(h, nudge()), 1);
            qm::AddBond(number[c], qm::AtomsCount - 1, qm::btSingle);
        }
    }
}

// The argument is the radius in hundredths of an angstrom.
double Radius(const benchmark::State& state) { return static_cast<double>(state.range(0)) / 100.0; }

void Prepare(qm::TMolMech& mm) {
    bench_heap::ResetPeak();
    mm.AssignAtoms();
    mm.SetSimpleParams();
    mm.CalculateEnergy();
    mm.CalculateGradient();
}

void SetCounters(benchmark::State& state, const qm::TMolMech& mm) {
    state.counters["atoms"] = mm.FAtomsCount;
    state.counters["pair_terms"] = mm.FBondsCount;
    state.counters["heap_peak_MB"] = static_cast<double>(bench_heap::peak.load()) / 1048576.0;
}

void BM_BuildTerms(benchmark::State& state) {
    BuildCluster(Radius(state));
    qm::TMolMech mm;
    bench_heap::ResetPeak();
    for (auto _ : state) {
        mm.Clear();
        mm.AssignAtoms();
        mm.SetSimpleParams();
        benchmark::DoNotOptimize(mm.FBonds.data());
    }
    SetCounters(state, mm);
}
BENCHMARK(BM_BuildTerms)->Arg(630)->Arg(985)->Unit(benchmark::kMillisecond);

void BM_EnergyAndGradient(benchmark::State& state) {
    BuildCluster(Radius(state));
    qm::TMolMech mm;
    Prepare(mm);
    for (auto _ : state) {
        benchmark::DoNotOptimize(mm.CalculateEnergy());
        mm.CalculateGradient();
    }
    SetCounters(state, mm);
}
BENCHMARK(BM_EnergyAndGradient)->Arg(630)->Arg(985)->Unit(benchmark::kMillisecond);

void BM_DescentStep(benchmark::State& state) {
    BuildCluster(Radius(state));
    qm::TMolMech mm;
    Prepare(mm);
    mm.FindBestScons();
    for (auto _ : state) benchmark::DoNotOptimize(mm.IterateGauss());
    SetCounters(state, mm);
}
BENCHMARK(BM_DescentStep)->Arg(630)->Arg(985)->Unit(benchmark::kMillisecond);

void BM_SearchSweep(benchmark::State& state) {
    BuildCluster(Radius(state));
    qm::TMolMech mm;
    Prepare(mm);
    mm.FMinSimpleStep = 2e-8;
    for (auto _ : state) {
        mm.FCurSimpleStep = 6.3e-5;
        benchmark::DoNotOptimize(mm.IterateSimple());
    }
    SetCounters(state, mm);
}
BENCHMARK(BM_SearchSweep)->Arg(630)->Arg(985)->Unit(benchmark::kMillisecond);

// The whole optimisation as the program runs it, stopped after maxcalls call-backs
// (descent steps and successful search sweeps) when it has not ended by then.
void BM_Optimize(benchmark::State& state) {
    const auto maxcalls = state.range(1);
    std::int64_t calls = 0;
    bool finished = false;
    qm::TMolMech mm;
    for (auto _ : state) {
        state.PauseTiming();
        BuildCluster(Radius(state));
        mm = qm::TMolMech{};
        bench_heap::ResetPeak();
        calls = 0;
        state.ResumeTiming();
        mm.AssignAtoms();
        mm.SetSimpleParams();
        finished = mm.Optimize(2e-8, 0.2, [&] { return ++calls >= maxcalls; });
    }
    SetCounters(state, mm);
    state.counters["callbacks"] = static_cast<double>(calls);
    state.counters["finished"] = finished ? 1 : 0;
    state.counters["energy"] = mm.CalculateEnergy();
}
BENCHMARK(BM_Optimize)->Args({630, 2000000})->Args({985, 2000000})->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
