// Editing the current molecule at size: "Set" of the middle distance of a 100,000-atom
// carbon chain (the selection's parameter and branches found along the bonds, both sides
// moved, the undo snapshot taken); merging 2,000 carbons that all lie within 0.2 A of
// each other into one; and a selection click (AddSelected, the current parameter
// recomputed) on a 1,000,000-atom chain with one atom already selected.
//
// Medians on the shared 16-core machine (RelWithDebInfo), ms: see the note of the change
// that brought the benchmark; run with --benchmark_repetitions=3.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "current/CurVari.h"
#include "current/MolEditing.h"
#include "current/Molecules.h"
#include "current/Selection.h"
#include "molecule/chemdata_possiblebonds.h"
#include "platform/random_source.h"
#include "render/SchemeProps_u.h"

namespace {

using namespace qm;

void Prepare() {
    static const bool ready = [] {
        InitCurrentMolecule();
        ReadSchemes();
        LoadAndPrepareBondsData();
        return true;
    }();
    (void)ready;
    ClearMolecule();
    MolLog.Clear();
    MolLog.FCurCoord = 0;
    selected.DeselectAll();
}

// A zigzag chain of n carbons, 1.54 A bonds.
void BuildChain(std::int32_t n) {
    Prepare();
    for (std::int32_t i = 0; i < n; ++i) AddAtom(1.26 * i, (i % 2) * 0.89, 0, 6);
    for (std::int32_t i = 0; i + 1 < n; ++i) AddBond(i, i + 1, btSingle);
    AtomsChanged(true, "Open file");
}

void BM_SetDistanceInChain(benchmark::State& state) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    BuildChain(n);
    double value = 1.6;
    for (auto _ : state) {
        selected.DeselectAll();
        AddSelected(n / 2, true, true);
        AddSelected(n / 2 + 1, true, true);
        SetCurVariValue(value, true);
        AtomsChanged(false, "Set parameter");
        value = value == 1.6 ? 1.5 : 1.6;
    }
    state.counters["atoms"] = n;
}
BENCHMARK(BM_SetDistanceInChain)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MergeAllSuperimposed(benchmark::State& state) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    std::int32_t left = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Prepare();
        SetRandomSeed(1);
        // All within a cube of 0.1 A: every pair is closer than 0.2 A.
        for (std::int32_t i = 0; i < n; ++i) AddAtom(Random() * 0.1, Random() * 0.1, Random() * 0.1, 6);
        state.ResumeTiming();
        CleanSuperimposedAtoms();
        left = AtomsCount;
    }
    state.counters["atoms"] = n;
    state.counters["left"] = left;
}
BENCHMARK(BM_MergeAllSuperimposed)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SelectionClick(benchmark::State& state) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    BuildChain(n);
    AddSelected(n / 2, true, true);
    for (auto _ : state) {
        AddSelected(n / 2 + 1, true, true);  // selects: a distance
        AddSelected(n / 2 + 1, true, true);  // deselects again
    }
    state.counters["atoms"] = n;
}
BENCHMARK(BM_SelectionClick)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
