// The aromatic-ring search on large fused systems: C60 and hexagonal graphene flakes of
// 7, 37, 271 and 1,801 rings (coronene, C96, C600 and C3750 carbon sheets), every C-C
// bond aromatic. The search works on a copy each time (it reduces the bonds).
#include <benchmark/benchmark.h>

#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#include "molecule/MolData_u.h"

namespace {

using qm::TMolData;
using qm::TVect;

// Aromatic bonds between the carbon pairs closer than 1.5 A (a cell grid keeps it linear).
void BondNeighbours(TMolData& mol) {
    const qm::TMolSectionsOptimizer grid = mol.GetMolSectionsOptimizer(1.5);
    for (std::int32_t i = 0; i < mol.AtomsCount(); ++i)
        for (const std::int32_t j : grid.GetSecAtomsAndAllNear(mol.Atom(i).Pos, 1.5))
            if (j > i && qm::CoordsDist(mol.Atom(i).Pos, mol.Atom(j).Pos) < 1.5) mol.AddBond(qm::btAromatic, i, j);
}

// The carbons of the hexagons whose centres lie within `shells` - 1 lattice steps.
TMolData GrapheneFlake(int shells) {
    constexpr double cc = 1.40;
    const double ax = std::sqrt(3.0) * cc;
    std::set<std::tuple<long, long>> seen;
    TMolData mol;
    const int n = shells - 1;
    for (int i = -n; i <= n; ++i)
        for (int j = -n; j <= n; ++j) {
            if (std::abs(i + j) > n) continue;
            const double cx = i * ax + j * ax / 2, cy = j * 1.5 * cc;
            for (int k = 0; k < 6; ++k) {
                const double a = (30 + 60 * k) * 3.141592653589793 / 180;
                const TVect p{cx + cc * std::cos(a), cy + cc * std::sin(a), 0};
                if (seen.insert({std::lround(p.x * 1000), std::lround(p.y * 1000)}).second) mol.AddAtom(6, p);
            }
        }
    BondNeighbours(mol);
    return mol;
}

TMolData Fullerene() {
    const double f = (1 + std::sqrt(5.0)) / 2;
    const double base[3][3] = {{0, 1, 3 * f}, {1, 2 + f, 2 * f}, {f, 2, f * f * f}};
    std::set<std::tuple<long, long, long>> seen;
    TMolData mol;
    for (const auto& v : base)
        for (int s = 0; s < 8; ++s)
            for (int r = 0; r < 3; ++r) {
                double w[3];
                for (int k = 0; k < 3; ++k) w[k] = ((s >> k) & 1 ? -1 : 1) * v[k];
                const TVect p{w[r % 3] * 0.71, w[(r + 1) % 3] * 0.71, w[(r + 2) % 3] * 0.71};
                if (seen.insert({std::lround(p.x * 1000), std::lround(p.y * 1000), std::lround(p.z * 1000)}).second)
                    mol.AddAtom(6, p);
            }
    BondNeighbours(mol);
    return mol;
}

void Rings(benchmark::State& state, const TMolData& mol) {
    std::size_t rings = 0;
    for (auto _ : state) {
        TMolData copy = mol;
        rings = copy.GetArCycledGroups().size();
        benchmark::DoNotOptimize(rings);
    }
    state.counters["atoms"] = mol.AtomsCount();
    state.counters["rings"] = static_cast<double>(rings);
}

void BM_C60(benchmark::State& state) { Rings(state, Fullerene()); }
BENCHMARK(BM_C60)->Unit(benchmark::kMicrosecond);

void BM_GrapheneFlake(benchmark::State& state) { Rings(state, GrapheneFlake(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_GrapheneFlake)->Arg(2)->Arg(4)->Arg(10)->Arg(25)->Unit(benchmark::kMicrosecond);

}  // namespace
