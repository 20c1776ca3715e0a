// Opening a CIF of 500 sites in general positions of Fm-3m: 192 operations give 96,000
// expanded atoms, which are folded, cut of coincident atoms (the grid over the unit
// cell) and converted. The file is also written to the benchmark folder
// (fm3m_500_sites.cif), so that crystal_expansion_gemmi.py can time gemmi's unit-cell
// expansion of the same file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "results/parserlist_u.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"
#include "structfiles/register_crystal_files.h"

namespace {

// One component of an operation: the signed axis and the centring translation.
std::string Component(char axis, bool minus, const char* shift) {
    std::string s = minus ? "-" : "";
    s += axis;
    if (shift[0] != '0') s += std::string("+") + shift;
    return s;
}

// The 192 operations of Fm-3m: every signed permutation of x, y, z with the four
// centring translations.
std::vector<std::string> Fm3mOperations() {
    const std::array<std::array<const char*, 3>, 4> centrings{
        {{"0", "0", "0"}, {"0", "1/2", "1/2"}, {"1/2", "0", "1/2"}, {"1/2", "1/2", "0"}}};
    std::array<char, 3> axes{'x', 'y', 'z'};
    std::vector<std::array<char, 3>> permutations;
    do permutations.push_back(axes);
    while (std::next_permutation(axes.begin(), axes.end()));
    std::vector<std::string> ops;
    for (const auto& centring : centrings)
        for (const auto& p : permutations)
            for (int signs = 0; signs < 8; ++signs)
                ops.push_back(Component(p[0], (signs & 1) != 0, centring[0]) + "," +
                              Component(p[1], (signs & 2) != 0, centring[1]) + "," +
                              Component(p[2], (signs & 4) != 0, centring[2]));
    return ops;
}

std::vector<std::string> Fm3mCif(std::int32_t sites) {
    std::vector<std::string> lines{"data_fm3m_500_sites",  "_cell_length_a 40.0",  "_cell_length_b 40.0",
                                   "_cell_length_c 40.0",  "_cell_angle_alpha 90", "_cell_angle_beta 90",
                                   "_cell_angle_gamma 90", "_symmetry_space_group_name_H-M 'F m -3 m'", "", "loop_",
                                   "_space_group_symop_operation_xyz"};
    for (const std::string& op : Fm3mOperations()) lines.push_back(op);
    lines.insert(lines.end(), {"", "loop_", "_atom_site_label", "_atom_site_type_symbol", "_atom_site_fract_x",
                               "_atom_site_fract_y", "_atom_site_fract_z", "_atom_site_occupancy"});
    // General positions from a fixed generator, inside the asymmetric region
    // 0 < z < y < x < 1/4, more than 0.8 angstrom from its borders, so that gemmi (which
    // merges the images of a site closer than 0.5 angstrom) and the program keep them all.
    std::uint64_t state = 12345;
    const auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    static constexpr std::array<const char*, 4> elements{"C", "N", "O", "S"};
    for (std::int32_t i = 0; i < sites; ++i) {
        std::array<double, 3> p{};
        do {
            p = {0.02 + 0.21 * next(), 0.02 + 0.21 * next(), 0.02 + 0.21 * next()};
            std::sort(p.begin(), p.end());
        } while (p[1] - p[0] < 0.02 || p[2] - p[1] < 0.02);
        const char* el = elements[static_cast<std::size_t>(i) % elements.size()];
        char row[160];
        std::snprintf(row, sizeof row, "%s%d %s %.6f %.6f %.6f 1.0", el, i + 1, el, p[2], p[1], p[0]);
        lines.emplace_back(row);
    }
    return lines;
}

void BM_OpenCifOf96000ExpandedAtoms(benchmark::State& state) {
    qm::RegisterCrystalFileReaders();
    const std::vector<std::string> lines = Fm3mCif(500);
    {
        std::ofstream out(std::string(QM_BENCH_DIR) + "/fm3m_500_sites.cif");
        for (const std::string& line : lines) out << line << '\n';
    }
    qm::TParserList list;
    for (const std::string& line : lines) list.Add(line);
    std::int32_t atoms = 0;
    for (auto _ : state) {
        qm::TResultData store;
        qm::AddFromList(store, list, qm::jftCIF, 0, list.Count() - 1);
        atoms = store.JobsCount() > 0 ? store.Job(0).fatoms.Count() : 0;
        benchmark::DoNotOptimize(atoms);
    }
    state.counters["atoms"] = atoms;
}
BENCHMARK(BM_OpenCifOf96000ExpandedAtoms)->Unit(benchmark::kMillisecond);

}  // namespace
