#pragma once
// Helpers of the crystal and VASP reader tests: the fixtures of tests/data/crystal_files,
// the values other programs read from them (crystal_reference.json, written by
// make_crystal_fixtures.py with ASE, gemmi and Open Babel), comparisons of atom sets in
// a cell, and the loading of truncated copies.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/geometry.h"
#include "molecule/chemdata_u.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"
#include "structfiles/register_crystal_files.h"
#include "support/reader_cuts.h"
#include "support/reader_fixtures.h"
#include "support/test_env.h"

namespace qm::test {

using Json = nlohmann::json;

class CrystalFilesTest : public ReaderTest<&RegisterCrystalFileReaders> {};

inline std::string CrystalFile(const std::string& name) { return "crystal_files/" + name; }


// The reference values of one fixture.
inline const Json& Reference(const std::string& name) {
    static const Json all = [] {
        std::ifstream in(TestData(CrystalFile("crystal_reference.json")));
        return Json::parse(in);
    }();
    return all.at(name);
}

inline TVect VectOf(const Json& row) { return {row.at(0).get<double>(), row.at(1).get<double>(), row.at(2).get<double>()}; }

inline std::vector<TVect> VectsOf(const Json& rows) {
    std::vector<TVect> out;
    for (const Json& row : rows) out.push_back(VectOf(row));
    return out;
}

inline TLatticeVects LatticeOf(const Json& rows) {
    TLatticeVects lattice;
    for (std::size_t k = 0; k < 3; ++k) lattice.vects[k] = VectOf(rows.at(k));
    return lattice;
}

// The fixture read by the loading dispatch as `kind`.
inline TResultData LoadCrystalFile(const std::string& name, TJobFileType kind) {
    return ReadAs(LoadFixture(CrystalFile(name)), kind);
}

// The job's atom symbols, with "X" for dummy atoms.
inline std::vector<std::string> SymbolsOf(const TJobData& job) {
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < job.fatoms.Count(); ++i)
        out.push_back(job.fatoms[i] > 0 && job.fatoms[i] <= MaxAtomType ? AtomTypeName(job.fatoms[i]) : "X");
    return out;
}

// The geometry holds the expected atoms in the order given, within `tolerance` angstrom.
inline void ExpectAtoms(const TJobData& job, const TGeometry& geometry, const Json& symbols, const Json& positions,
                        double tolerance) {
    EXPECT_EQ(SymbolsOf(job), symbols.get<std::vector<std::string>>());
    ExpectVectors(geometry, VectsOf(positions), tolerance);
}

// The geometry holds the expected atoms as a set (any order, one match each), every
// atom folded into the cell: its fractional coordinates within [0, 1).
inline void ExpectSameSitesInCell(const TJobData& job, const TGeometry& geometry, const TLatticeVects& lattice,
                                  const Json& symbols, const Json& positions, double tolerance) {
    const std::vector<TVect> expected = VectsOf(positions);
    const std::vector<std::string> names = symbols.get<std::vector<std::string>>();
    ASSERT_EQ(geometry.Count(), static_cast<std::int32_t>(expected.size()));
    const TRotMatrix tofrac = GetCartToFracRotMatrixFromLatVects(lattice);
    const std::vector<std::string> ours = SymbolsOf(job);
    std::vector<bool> used(expected.size(), false);
    for (std::int32_t i = 0; i < geometry.Count(); ++i) {
        const TVect f = RotateVect(geometry[i], tofrac);
        for (const double c : {f.x, f.y, f.z}) {
            EXPECT_GE(c, -1e-9) << "atom " << i << " outside the cell";
            EXPECT_LT(c, 1.0 + 1e-9) << "atom " << i << " outside the cell";
        }
        bool found = false;
        for (std::size_t k = 0; k < expected.size() && !found; ++k) {
            if (used[k] || names[k] != ours[static_cast<std::size_t>(i)]) continue;
            // The nearest image of the difference.
            TVect d = RotateVect(SubstrVects(geometry[i], expected[k]), tofrac);
            d = {d.x - std::nearbyint(d.x), d.y - std::nearbyint(d.y), d.z - std::nearbyint(d.z)};
            const auto& v = lattice.vects;
            const TVect cart = SumVects(SumVects(MultVect(v[0], d.x), MultVect(v[1], d.y)), MultVect(v[2], d.z));
            if (cart.VectRad() < tolerance) found = used[k] = true;
        }
        EXPECT_TRUE(found) << "atom " << i << " (" << ours[static_cast<std::size_t>(i)] << " " << geometry[i].x
                           << " " << geometry[i].y << " " << geometry[i].z << ") is no expected site";
    }
}

// The cell lengths (angstrom) and angles (degrees) of three lattice vectors.
inline std::vector<double> CellOf(const TLatticeVects& lattice) {
    const auto& v = lattice.vects;
    return {v[0].VectRad(), v[1].VectRad(), v[2].VectRad(), VectsAngle(v[1], v[2]) * DegreesPerRad,
            VectsAngle(v[0], v[2]) * DegreesPerRad, VectsAngle(v[0], v[1]) * DegreesPerRad};
}

inline void ExpectLattice(const TStepGeometry& geometry, const TLatticeVects& expected, double tolerance) {
    ASSERT_TRUE(geometry.FHasCrystalData);
    ASSERT_EQ(geometry.CrystalData().flatticevectscount, 3);
    for (std::size_t k = 0; k < 3; ++k) {
        const TVect& a = geometry.CrystalData().flatticevects.vects[k];
        const TVect& e = expected.vects[k];
        EXPECT_NEAR(a.x, e.x, tolerance) << "vector " << k;
        EXPECT_NEAR(a.y, e.y, tolerance) << "vector " << k;
        EXPECT_NEAR(a.z, e.z, tolerance) << "vector " << k;
    }
}

// Loads `cuts` truncated copies of a fixture as `kind`: each load either succeeds or ends
// with the program's error (an exception with a message), never a crash, and leaves only
// consistent jobs.
inline void LoadCutCrystalCopies(const std::string& name, TJobFileType kind, std::int32_t cuts = 10) {
    const TParserList full = LoadFixture(CrystalFile(name));
    for (std::int32_t k = 1; k <= cuts; ++k) {
        const std::int32_t lines = static_cast<std::int32_t>(std::int64_t{full.Count()} * k / (cuts + 1)) + 1;
        const TParserList cut = CutText(full, lines);
        TResultData store;
        const std::string what = name + " cut after " + std::to_string(lines) + " lines";
        try {
            AddFromList(store, cut, kind, 0, cut.Count() - 1);
        } catch (const std::exception& e) {
            EXPECT_STRNE(e.what(), "") << what;
        }
        ExpectConsistentJobs(store, what);
    }
}

}  // namespace qm::test
