// Candidate point-group searches: one named group on fullerene C60 (Ih) and on a
// 100-atom molecule (C2v), in the quick and standard modes, every group ("auto") on
// the 100-atom molecule, and the quick identification. Each run also reports the
// longest stretch between two progress reports ("max_gap_ms"), the bound on how long a
// cancel waits to be answered.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "molecule/MolData_axes.h"
#include "molecule/PointGroupSupplyInfo_u.h"
#include "molecule/chemdata_isotopes.h"
#include "platform/random_source.h"

namespace {

using Clock = std::chrono::steady_clock;

void UseBuiltInIsotopes() {
    static const bool done = [] {
        auto table = std::make_unique<qm::TIsotopesTable>();
        std::vector<std::string> lines(1);
        for (const char c : qm::BuiltInIsotopesDataText()) {
            if (c == '\n')
                lines.emplace_back();
            else
                lines.back() += c;
        }
        qm::ParseNistIsotopesData(lines, *table);
        qm::IsotopesData = *table;
        return true;
    }();
    (void)done;
}

// The truncated icosahedron with 1.4 A edges: the even permutations of (0, +-1, +-3f),
// (+-1, +-(2 + f), +-2f) and (+-f, +-2, +-f^3), f the golden ratio, for edge 2.
qm::TMoldataWithA Fullerene(double distortion) {
    const double f = (1.0 + std::sqrt(5.0)) / 2.0;
    const std::array<std::array<double, 3>, 3> base = {
        {{0.0, 1.0, 3.0 * f}, {1.0, 2.0 + f, 2.0 * f}, {f, 2.0, f * f * f}}};
    std::set<std::array<long long, 3>> seen;
    std::mt19937 gen(3);
    std::uniform_real_distribution<double> d(-distortion, distortion);
    qm::TMoldataWithA mol;
    for (const auto& b : base)
        for (int r = 0; r < 3; ++r) {
            const std::array<double, 3> p = {b[static_cast<std::size_t>(r)], b[static_cast<std::size_t>((r + 1) % 3)],
                                             b[static_cast<std::size_t>((r + 2) % 3)]};
            for (int s = 0; s < 8; ++s) {
                const std::array<double, 3> q = {(s & 1) ? -p[0] : p[0], (s & 2) ? -p[1] : p[1], (s & 4) ? -p[2] : p[2]};
                const std::array<long long, 3> key = {std::llround(q[0] * 1e6), std::llround(q[1] * 1e6),
                                                      std::llround(q[2] * 1e6)};
                if (!seen.insert(key).second) continue;
                mol.AddAtom(6, {q[0] * 0.7 + d(gen), q[1] * 0.7 + d(gen), q[2] * 0.7 + d(gen)});
            }
        }
    return mol;
}

// 100 atoms with C2v symmetry: 25 atoms in one quadrant (at least 1.1 A apart and from
// the mirror planes) and their images in the planes x = 0 and y = 0, slightly distorted.
qm::TMoldataWithA HundredAtoms(double distortion) {
    std::mt19937 gen(17);
    std::uniform_real_distribution<double> u(0.55, 6.5);
    std::uniform_real_distribution<double> z(-4.0, 4.0);
    std::uniform_real_distribution<double> d(-distortion, distortion);
    const int types[] = {6, 6, 1, 1, 7, 8};
    std::vector<qm::TVect> all;
    qm::TMoldataWithA mol;
    int placed = 0;
    while (placed < 25) {
        const qm::TVect p{u(gen), u(gen), z(gen)};
        const std::array<qm::TVect, 4> images = {
            {p, {-p.x, p.y, p.z}, {p.x, -p.y, p.z}, {-p.x, -p.y, p.z}}};
        bool ok = true;
        for (const qm::TVect& q : all)
            for (const qm::TVect& im : images) ok = ok && qm::CoordsDist(q, im) >= 1.1;
        if (!ok) continue;
        for (const qm::TVect& im : images) {
            all.push_back(im);
            mol.AddAtom(static_cast<qm::TAtomType>(types[placed % 6]), {im.x + d(gen), im.y + d(gen), im.z + d(gen)});
        }
        ++placed;
    }
    return mol;
}

// Runs one search and records the longest stretch between progress reports.
void RunSearch(benchmark::State& state, qm::TMoldataWithA source, const char* group, qm::TSearchMode mode) {
    UseBuiltInIsotopes();
    const qm::TVect moments = source.SetPrincipalAxes();
    double maxgap = 0.0;
    std::int32_t found = 0;
    for (auto _ : state) {
        qm::SetRandomSeed(5);
        qm::TPointGroupApplInformation info(source);
        Clock::time_point last = Clock::now();
        const auto progress = [&](double) {
            const Clock::time_point now = Clock::now();
            maxgap = std::max(maxgap, std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
            return false;
        };
        const bool ok = info.GetGroupsListFromNameAndTest(group, moments, true, true, mode, progress);
        benchmark::DoNotOptimize(ok);
        found = info.Count();
    }
    state.counters["candidates"] = found;
    state.counters["max_gap_ms"] = maxgap;
}

void BM_C60_Ih_Quick(benchmark::State& state) { RunSearch(state, Fullerene(0.001), "Ih", qm::smquick); }
void BM_C60_Ih_Standard(benchmark::State& state) { RunSearch(state, Fullerene(0.001), "Ih", qm::smstan); }
void BM_Hundred_C2v_Quick(benchmark::State& state) { RunSearch(state, HundredAtoms(0.005), "C2v", qm::smquick); }
void BM_Hundred_C2v_Standard(benchmark::State& state) { RunSearch(state, HundredAtoms(0.005), "C2v", qm::smstan); }
void BM_Hundred_D3d_Standard(benchmark::State& state) { RunSearch(state, HundredAtoms(0.005), "D3d", qm::smstan); }
void BM_Hundred_Auto(benchmark::State& state) { RunSearch(state, HundredAtoms(0.005), "auto", qm::smstan); }
void BM_C60_Auto(benchmark::State& state) { RunSearch(state, Fullerene(0.001), "auto", qm::smstan); }

// The time from the cancel (the first report after `after` ms) to the return.
void BM_CancelLatency(benchmark::State& state) {
    UseBuiltInIsotopes();
    qm::TMoldataWithA source = HundredAtoms(0.005);
    const qm::TVect moments = source.SetPrincipalAxes();
    double worst = 0.0;
    for (auto _ : state) {
        for (const double after : {20.0, 80.0, 150.0}) {
            qm::TPointGroupApplInformation info(source);
            const Clock::time_point start = Clock::now();
            const auto progress = [&](double) {
                return std::chrono::duration<double, std::milli>(Clock::now() - start).count() >= after;
            };
            info.GetGroupsListFromNameAndTest("auto", moments, true, true, qm::smstan, progress);
            const double total = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            worst = std::max(worst, total - after);
        }
    }
    state.counters["cancel_answer_ms"] = worst;
}

// The exhaustive mode (perturbed copies, loose tolerances) for its first two seconds:
// nearly every trial yields a candidate, the costliest case between two reports.
void BM_Hundred_C2v_Exhaustive(benchmark::State& state) {
    UseBuiltInIsotopes();
    qm::TMoldataWithA source = HundredAtoms(0.005);
    const qm::TVect moments = source.SetPrincipalAxes();
    double maxgap = 0.0;
    double trials = 0.0;
    for (auto _ : state) {
        qm::SetRandomSeed(5);
        qm::TPointGroupApplInformation info(source);
        const Clock::time_point start = Clock::now();
        Clock::time_point last = start;
        const auto progress = [&](double) {
            const Clock::time_point now = Clock::now();
            maxgap = std::max(maxgap, std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
            trials += 10;
            return std::chrono::duration<double>(now - start).count() > 2.0;
        };
        info.GetGroupsListFromNameAndTest("C2v", moments, true, true, qm::smironman, progress);
    }
    state.counters["trials"] = trials;
    state.counters["max_gap_ms"] = maxgap;
}

void BM_QuickIdentification(benchmark::State& state) {
    UseBuiltInIsotopes();
    const qm::TMoldataWithA mol = Fullerene(0.0);
    for (auto _ : state) {
        qm::TPointGroupApplInformation info(mol);
        benchmark::DoNotOptimize(info.GetGroupsListQuick());
    }
}

BENCHMARK(BM_C60_Ih_Quick)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_C60_Ih_Standard)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Hundred_C2v_Quick)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Hundred_C2v_Standard)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Hundred_D3d_Standard)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Hundred_Auto)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_C60_Auto)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Hundred_C2v_Exhaustive)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_CancelLatency)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_QuickIdentification)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
