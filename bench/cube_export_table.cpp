// The export of a grid as a table: a 100 x 100 x 100 grid (a million nodes) put into the
// table grid as the export window puts it, the grid shown and its first screen painted;
// the peak resident memory of the process is reported (the aim: under 1 s and 200 MB).
//
//   BM_CubeExportTableOpen   the table made over the grid's values, shown and painted
//   BM_CubeExportTableCopy   "Copy last column" of the shown table (a million values)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <memory>
#include <vector>

#include "charts/ui/OriginGrid_u.h"
#include "orbitals/ui/orbital_tables.h"
#include "peak_rss.h"

namespace {

constexpr int kCount = 100;

QApplication& App() {
    static int argc = 1;
    static char name[] = "bench_cube_export_table";
    static char* argv[] = {name, nullptr};
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication app(argc, argv);
    return app;
}

std::vector<double> Values() {
    std::vector<double> values(static_cast<std::size_t>(kCount) * kCount * kCount);
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<double>(i % 977) * 1.25e-3 - 0.5;
    return values;
}

// The export window's table over the grid, shown and painted once.
std::unique_ptr<qm::TOriginGrid> OpenTable() {
    auto grid = std::make_unique<qm::TOriginGrid>();
    grid->resize(640, 480);
    auto table = std::make_shared<qm::TCubeNodesTable>(kCount, kCount, kCount, 0, 0, 0, 0.1, 0.1, 0.1, Values());
    const auto rows = static_cast<std::int32_t>(table->NodesCount() + 1);
    grid->SetFixedCols(0);
    grid->SetCellSource(std::move(table), 5, rows);
    grid->SetFixedRows(1);
    grid->show();
    grid->grab();
    return grid;
}

void BM_CubeExportTableOpen(benchmark::State& state) {
    App();
    bench_rss::ResetPeakRss();
    for (auto _ : state) {
        auto grid = OpenTable();
        benchmark::DoNotOptimize(grid.get());
    }
    state.counters["nodes"] = static_cast<double>(kCount) * kCount * kCount;
    state.counters["peak_rss_MB"] = bench_rss::PeakRssMB();
}

void BM_CubeExportTableCopy(benchmark::State& state) {
    App();
    auto grid = OpenTable();
    for (auto _ : state) {
        const std::string text = grid->RectText(4, 4, 1, grid->RowCount() - 1);
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["peak_rss_MB"] = bench_rss::PeakRssMB();
}

}  // namespace

BENCHMARK(BM_CubeExportTableOpen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CubeExportTableCopy)->Unit(benchmark::kMillisecond)->Iterations(3);
