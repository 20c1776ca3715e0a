// Bond perception on large generated structures: a box of about 100,000 water atoms, the
// 100,000-atom carbon slab of the conversion benchmark and a protein-like chain of 20,000
// atoms, with the shipped possible-bonds table.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

#include "molecule/MolData_bonds.h"
#include "molecule/chemdata_possiblebonds.h"

namespace {

using qm::TMolData;
using qm::TVect;

constexpr int H = 1, C = 6, N = 7, O = 8;

// A unit vector of uniformly random direction.
TVect RandomDirection(std::mt19937& gen) {
    std::normal_distribution<double> g;
    for (;;) {
        const TVect v{g(gen), g(gen), g(gen)};
        const double r = v.VectRad();
        if (r > 1e-6) return v.GetMultVect(1 / r);
    }
}

// Any unit vector perpendicular to `v`.
TVect Perpendicular(const TVect& v, std::mt19937& gen) {
    for (;;) {
        const TVect p = qm::VectMult(v, RandomDirection(gen));
        const double r = p.VectRad();
        if (r > 1e-3) return p.GetMultVect(1 / r);
    }
}

// Liquid-water density (one molecule per 29.9 A^3) on a jittered cubic lattice, every
// molecule randomly turned.
TMolData WaterBox(int atoms) {
    std::mt19937 gen(20240501);
    std::uniform_real_distribution<double> jitter(-0.1, 0.1);
    const int molecules = (atoms + 2) / 3;
    const int side = static_cast<int>(std::ceil(std::cbrt(static_cast<double>(molecules))));
    const double a = 3.104;
    const double half = 104.5 * 3.141592653589793 / 360;
    TMolData mol;
    mol.SetAtomsCapacity(3 * molecules);
    for (int m = 0; m < molecules; ++m) {
        const TVect o{a * (m % side) + jitter(gen), a * ((m / side) % side) + jitter(gen),
                      a * (m / (side * side)) + jitter(gen)};
        const TVect axis = RandomDirection(gen);
        const TVect perp = Perpendicular(axis, gen);
        const TVect h1 = qm::SumVects(axis.GetMultVect(std::cos(half)), perp.GetMultVect(std::sin(half)));
        const TVect h2 = qm::SumVects(axis.GetMultVect(std::cos(half)), perp.GetMultVect(-std::sin(half)));
        mol.AddAtom(O, o);
        mol.AddAtom(H, qm::SumVects(o, h1.GetMultVect(0.96)));
        mol.AddAtom(H, qm::SumVects(o, h2.GetMultVect(0.96)));
    }
    return mol;
}

// A compact self-avoiding chain of N, C, C(=O) repeats with hydrogens on N and the first
// carbon, folded into a ball (0.06 atoms per A^3, somewhat looser than a real protein,
// which has side chains to fill the room).
TMolData ProteinLike(int atoms) {
    std::mt19937 gen(7);
    TMolData mol;
    mol.SetAtomsCapacity(atoms + 8);
    std::unordered_map<std::int64_t, std::vector<TVect>> cells;  // 3 A cells of placed atoms
    const auto key = [](const TVect& p) {
        const auto c = [](double v) { return static_cast<std::int64_t>(std::floor(v / 3.0)) + 100000; };
        return (c(p.x) * 200003 + c(p.y)) * 200003 + c(p.z);
    };
    const auto place = [&](int type, const TVect& p) {
        mol.AddAtom(static_cast<qm::TAtomType>(type), p);
        cells[key(p)].push_back(p);
    };
    // The closest placed atom, looked up in the 27 cells around the point.
    const auto nearest = [&](const TVect& p) {
        double best = 1e9;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dz = -1; dz <= 1; ++dz) {
                    const auto it = cells.find(key({p.x + 3.0 * dx, p.y + 3.0 * dy, p.z + 3.0 * dz}));
                    if (it == cells.end()) continue;
                    for (const TVect& q : it->second) best = std::min(best, qm::CoordsDist(p, q));
                }
        return best;
    };
    const double radius = std::cbrt(atoms / 0.06 * 3 / (4 * 3.141592653589793));
    TVect pos{0, 0, 0}, dir{1, 0, 0};
    place(N, pos);
    int residueatom = 0;  // 0 N, 1 C-alpha, 2 carbonyl C
    while (mol.AtomsCount() < atoms) {
        // The next backbone atom: 1.5 A on, about 110 degrees from the last bond, kept
        // inside the ball and away from the atoms placed so far.
        TVect best = pos, bestdir = dir;
        double bestscore = -1e9;
        for (int attempt = 0; attempt < 24; ++attempt) {
            const TVect side = Perpendicular(dir, gen);
            const double turn = 70 * 3.141592653589793 / 180;
            const TVect d = qm::SumVects(dir.GetMultVect(std::cos(turn)), side.GetMultVect(std::sin(turn)));
            const TVect p = qm::SumVects(pos, d.GetMultVect(1.5));
            const double clearance = std::min(nearest(p), 3.0);
            const double score = clearance - std::max(0.0, p.VectRad() - radius);
            if (score > bestscore) {
                bestscore = score;
                best = p;
                bestdir = d;
            }
        }
        const TVect prev = pos;
        pos = best;
        dir = bestdir;
        residueatom = (residueatom + 1) % 3;
        place(residueatom == 0 ? N : C, pos);
        // A substituent on the atom before: O on the carbonyl carbon, H on N and C-alpha,
        // on the side with the most room.
        const int prevrole = (residueatom + 2) % 3;
        TVect out = Perpendicular(dir, gen);
        double room = -1;
        for (int attempt = 0; attempt < 8; ++attempt) {
            const TVect o = Perpendicular(dir, gen);
            const double r = nearest(qm::SumVects(prev, o.GetMultVect(1.1)));
            if (r > room) {
                room = r;
                out = o;
            }
        }
        if (prevrole == 2)
            place(O, qm::SumVects(prev, out.GetMultVect(1.23)));
        else
            place(H, qm::SumVects(prev, out.GetMultVect(prevrole == 0 ? 1.01 : 1.09)));
    }
    return mol;
}

// The shipped table, loaded once.
void LoadTable() {
    static const bool loaded = [] {
        qm::LoadAndPrepareBondsData();
        return true;
    }();
    (void)loaded;
}

void BM_CountBonds_WaterBox100k(benchmark::State& state) {
    LoadTable();
    TMolData mol = WaterBox(100000);
    for (auto _ : state) {
        mol.CountBonds(true, false, false);
        benchmark::DoNotOptimize(mol.BondsCount());
    }
    state.counters["atoms"] = mol.AtomsCount();
    state.counters["bonds"] = mol.BondsCount();
}
BENCHMARK(BM_CountBonds_WaterBox100k)->Unit(benchmark::kMillisecond);

// The slab of the conversion benchmark: 100,000 carbon atoms on a cubic lattice of
// 1.5 A (50 x 40 x 50), about 290,000 bonds.
void BM_CountBonds_CarbonSlab100k(benchmark::State& state) {
    LoadTable();
    TMolData mol;
    mol.SetAtomsCapacity(100000);
    for (int i = 0; i < 100000; ++i) mol.AddAtom(C, {(i % 50) * 1.5, ((i / 50) % 40) * 1.5, (i / 2000) * 1.5});
    for (auto _ : state) {
        mol.CountBonds(true, true, false);
        benchmark::DoNotOptimize(mol.BondsCount());
    }
    state.counters["atoms"] = mol.AtomsCount();
    state.counters["bonds"] = mol.BondsCount();
}
BENCHMARK(BM_CountBonds_CarbonSlab100k)->Unit(benchmark::kMillisecond);

// The same box in slow mode with the hydrogen-bond search kept for big structures.
void BM_CountBonds_WaterBox100kHBonds(benchmark::State& state) {
    LoadTable();
    const auto saved = std::make_unique<qm::TPossibleBondsDataList>(qm::PossibleBondsData);
    qm::PossibleBondsData.DoNotComputeHBondsForBigMols = false;
    qm::PossibleBondsData.CountHBonds = true;
    TMolData mol = WaterBox(100000);
    for (auto _ : state) {
        mol.CountBonds(true, true, false);
        benchmark::DoNotOptimize(mol.BondsCount());
    }
    state.counters["atoms"] = mol.AtomsCount();
    state.counters["bonds"] = mol.BondsCount();
    qm::PossibleBondsData = *saved;
}
BENCHMARK(BM_CountBonds_WaterBox100kHBonds)->Unit(benchmark::kMillisecond);

void BM_CountBonds_ProteinLike20k(benchmark::State& state) {
    LoadTable();
    TMolData mol = ProteinLike(20000);
    for (auto _ : state) {
        mol.CountBonds(true, true, false);
        benchmark::DoNotOptimize(mol.BondsCount());
    }
    state.counters["atoms"] = mol.AtomsCount();
    state.counters["bonds"] = mol.BondsCount();
}
BENCHMARK(BM_CountBonds_ProteinLike20k)->Unit(benchmark::kMillisecond);

// Bond orders from valences on the protein-like chain (the perception itself runs them
// only on small molecules).
void BM_AdjustBondsByAtomValences_ProteinLike20k(benchmark::State& state) {
    LoadTable();
    TMolData mol = ProteinLike(20000);
    mol.CountBonds(true, false, false);
    const TMolData perceived = mol;
    for (auto _ : state) {
        state.PauseTiming();
        mol = perceived;
        state.ResumeTiming();
        mol.AdjustBondsByAtomValences(false);
    }
    state.counters["bonds"] = mol.BondsCount();
}
BENCHMARK(BM_AdjustBondsByAtomValences_ProteinLike20k)->Unit(benchmark::kMillisecond);

}  // namespace
