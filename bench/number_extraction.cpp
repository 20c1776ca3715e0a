// Number extraction per line, as the readers do it for every coordinate line of an output.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "foundation/withtext.h"

namespace {

// A line of a Gaussian "Standard orientation" table.
constexpr std::string_view kCoordLine =
    "     1          6           0        0.000000    1.400000    0.000000";
// A line of an energy summary.
constexpr std::string_view kEnergyLine = " SCF Done:  E(RB3LYP) =  -76.4089273512     A.U. after   10 cycles";

void SetLineCounters(benchmark::State& state, std::string_view line) {
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(line.size()));
}

// The values around every decimal point, into an array that is reused line after line.
void BM_ExtractByPoint(benchmark::State& state) {
    qm::TDoubleArray values;
    for (auto _ : state) {
        qm::ExtractFloatDigitsFromStringByPoint(kCoordLine, values);
        benchmark::DoNotOptimize(values.data());
    }
    SetLineCounters(state, kCoordLine);
}
BENCHMARK(BM_ExtractByPoint);

// The same with a new array per line.
void BM_ExtractByPointNewArray(benchmark::State& state) {
    for (auto _ : state) {
        qm::TDoubleArray values = qm::ExtractFloatDigitsFromStringByPoint(kCoordLine);
        benchmark::DoNotOptimize(values.data());
    }
    SetLineCounters(state, kCoordLine);
}
BENCHMARK(BM_ExtractByPointNewArray);

// Every word of the line as a number.
void BM_SeekDigits(benchmark::State& state) {
    qm::TDoubleArray values;
    for (auto _ : state) {
        qm::SeekDigits(kCoordLine, values);
        benchmark::DoNotOptimize(values.data());
    }
    SetLineCounters(state, kCoordLine);
}
BENCHMARK(BM_SeekDigits);

// The centre number, element and coordinates as a reader takes them word by word.
void BM_WordsOneByOne(benchmark::State& state) {
    for (auto _ : state) {
        qm::WordCursor words(kCoordLine);
        std::string_view w;
        std::int32_t ints[3] = {0, 0, 0};
        double xyz[3] = {0, 0, 0};
        for (int i = 0; i < 3 && words.Next(w); ++i) qm::TryStandardStrToInt(w, ints[i]);
        for (int i = 0; i < 3 && words.Next(w); ++i) qm::TryStandardStrToFloat(w, xyz[i]);
        benchmark::DoNotOptimize(ints);
        benchmark::DoNotOptimize(xyz);
    }
    SetLineCounters(state, kCoordLine);
}
BENCHMARK(BM_WordsOneByOne);

// The words as a list of texts, then each converted (the plain way).
void BM_SeekStringsThenConvert(benchmark::State& state) {
    for (auto _ : state) {
        const std::vector<std::string> words = qm::SeekStrings(kCoordLine);
        double sum = 0;
        for (const std::string& w : words) sum += qm::SafeStrToFloat(w, 0);
        benchmark::DoNotOptimize(sum);
    }
    SetLineCounters(state, kCoordLine);
}
BENCHMARK(BM_SeekStringsThenConvert);

// The most plausible number of a free text.
void BM_FreeTextValue(benchmark::State& state) {
    for (auto _ : state) {
        double v = 0;
        benchmark::DoNotOptimize(qm::TryExtractFValueFromString(kEnergyLine, true, v));
        benchmark::DoNotOptimize(v);
    }
    SetLineCounters(state, kEnergyLine);
}
BENCHMARK(BM_FreeTextValue);

}  // namespace
