// Line searches of the parser list: the many short window searches a reader makes per
// step, and one search for several markers over a whole large output held in memory.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "results/parserlist_u.h"

namespace {

// Lines that look like a Gaussian output: coordinate rows, SCF lines, separators and
// text, with none of the markers searched for below.
std::string MakeText(std::int64_t lines, std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_real_distribution<double> coord(-9.0, 9.0);
    std::string text;
    text.reserve(static_cast<std::size_t>(lines) * 56);
    char buf[128];
    for (std::int64_t i = 0; i < lines; ++i) {
        switch (kind(rng)) {
            case 0:
                text += " ---------------------------------------------------------------------\n";
                break;
            case 1:
                text += " Cycle   7  Pass 1  IDiag  1:\n";
                break;
            case 2:
                text += " E= -1234.56789012345     Delta-E=       -0.000012345678 Rises=F Damp=F\n";
                break;
            case 3:
                text += "\n";
                break;
            case 4:
                text += " Leave Link  502 at Mon Jun 10 12:00:00 2024, MaxMem= 1342177280 cpu: 1.2\n";
                break;
            default: {
                const int n = std::snprintf(buf, sizeof buf, "%7d%11d%12d    %12.6f%12.6f%12.6f\n",
                                            static_cast<int>(i % 1000) + 1, 6, 0, coord(rng), coord(rng), coord(rng));
                text.append(buf, static_cast<std::size_t>(n));
            }
        }
    }
    return text;
}

const qm::TParserList& SmallList() {
    static const std::unique_ptr<qm::TParserList> list = [] {
        auto l = std::make_unique<qm::TParserList>();
        l->SetText(MakeText(100000, 1));
        return l;
    }();
    return *list;
}

const qm::TParserList& HugeList() {
    static const std::unique_ptr<qm::TParserList> list = [] {
        auto l = std::make_unique<qm::TParserList>();
        l->SetText(MakeText(20000000, 2));
        return l;
    }();
    return *list;
}

constexpr std::array<std::string_view, 6> kMarkers{
    "Standard orientation:", "Input orientation:", "SCF Done:", "Harmonic frequencies", "Optimization completed",
    "Normal termination",
};
constexpr std::array<std::int32_t, 6> kColumns{26, 26, 2, 2, 5, 2};

// 100,000 searches for one marker that is not there, each over a 100-line window.
void BM_FindCopyFromTo_100LineWindows(benchmark::State& state) {
    const qm::TParserList& list = SmallList();
    std::int32_t beg = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(list.FindCopyFromTo("SCF Done:", 2, beg, beg + 99));
        beg = beg + 100 < list.Count() - 100 ? beg + 100 : 0;
    }
    state.counters["per_line"] =
        benchmark::Counter(100, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FindCopyFromTo_100LineWindows)->Iterations(100000);

void BM_FindCopiesFromTo_100LineWindows(benchmark::State& state) {
    const qm::TParserList& list = SmallList();
    std::int32_t beg = 0;
    std::int32_t found = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(list.FindCopiesFromTo(kMarkers, kColumns, 6, beg, beg + 99, found));
        beg = beg + 100 < list.Count() - 100 ? beg + 100 : 0;
    }
    state.counters["per_line"] =
        benchmark::Counter(100, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FindCopiesFromTo_100LineWindows)->Iterations(100000);

// One search of six markers over a 20-million-line text (none of them present).
void BM_FindCopiesFromTo_SixMarkers_20MLines(benchmark::State& state) {
    const qm::TParserList& list = HugeList();
    std::int32_t found = 0;
    for (auto _ : state) benchmark::DoNotOptimize(list.FindCopiesFromTo(kMarkers, kColumns, 6, 0, list.Count() - 1, found));
    state.counters["per_line"] = benchmark::Counter(static_cast<double>(list.Count()),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_FindCopiesFromTo_SixMarkers_20MLines)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FindCopyFromTo_20MLines(benchmark::State& state) {
    const qm::TParserList& list = HugeList();
    for (auto _ : state) benchmark::DoNotOptimize(list.FindCopyFromTo("Normal termination", 2, 0, list.Count() - 1));
    state.counters["per_line"] = benchmark::Counter(static_cast<double>(list.Count()),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_FindCopyFromTo_20MLines)->Unit(benchmark::kMillisecond)->Iterations(5);

// The floor of any line search: one byte of every line read, nothing compared.
void BM_TouchOneBytePerLine_20MLines(benchmark::State& state) {
    const qm::TParserList& list = HugeList();
    for (auto _ : state) {
        unsigned sum = 0;
        for (const std::string_view line : list)
            if (line.size() > 1) sum += static_cast<unsigned char>(line[1]);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["per_line"] = benchmark::Counter(static_cast<double>(list.Count()),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_TouchOneBytePerLine_20MLines)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FindCuttenStrings_20MLines(benchmark::State& state) {
    const qm::TParserList& list = HugeList();
    std::int32_t found = 0;
    for (auto _ : state) benchmark::DoNotOptimize(list.FindCuttenStrings(kMarkers, 6, 0, list.Count() - 1, found));
    state.counters["per_line"] = benchmark::Counter(static_cast<double>(list.Count()),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_FindCuttenStrings_20MLines)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
