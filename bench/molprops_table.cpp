// The molecular properties table of a 10,000-atom molecule: two copies of the 5,000-atom
// helix bundle of the test data side by side (bonds perceived once), every bond length
// and bond angle named and measured, and the element-pair means. Aim: under 1 s.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "molecule/MolData_u.h"
#include "molecule/chemdata_possiblebonds.h"
#include "molecule/chemdata_u.h"
#include "resulttree/MolProps.h"

namespace {

qm::TMolData TwoBundles() {
    std::ifstream in(std::string(QM_TESTS_DATA_DIR) + "/helix_bundle_5000.xyz");
    std::string line;
    std::getline(in, line);
    std::getline(in, line);
    qm::TIntArray atoms;
    qm::TVectsArray coords;
    std::vector<std::pair<int, qm::TVect>> read;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string el;
        qm::TVect p;
        if (!(words >> el >> p.x >> p.y >> p.z)) continue;
        read.push_back({qm::AtomTypeNum(el), p});
    }
    for (const double shift : {0.0, 60.0})
        for (const auto& [type, p] : read) {
            atoms.Add(type);
            coords.Add({p.x + shift, p.y, p.z});
        }
    return qm::TMolData::CreateFromAtomsAndCoords(atoms, coords, true);
}

void BM_MolPropsTable(benchmark::State& state) {
    qm::LoadAndPrepareBondsData();
    const qm::TMolData mol = TwoBundles();
    qm::TIntArray identity;
    for (std::int32_t i = 0; i < mol.AtomsCount(); ++i) identity.Add(i);
    std::size_t rows = 0;
    for (auto _ : state) {
        const qm::TMolPropsTable table = qm::MolPropsTable(mol, identity, identity, nullptr, true, {});
        rows = table.rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["atoms"] = mol.AtomsCount();
    state.counters["bonds"] = static_cast<double>(mol.Bonds().size());
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_MolPropsTable)->Unit(benchmark::kMillisecond);

}  // namespace
