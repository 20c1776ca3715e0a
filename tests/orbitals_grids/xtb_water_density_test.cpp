// The density of xtb's water (its Molden file read with the Molden basis and orbital
// readers, as the Molden job reader calls them) counts its eight valence electrons on a
// grid, and its occupied orbitals are normalised there.
#include <gtest/gtest.h>

#include "foundation/simplefuncs_text.h"
#include "foundation/withtextsimple.h"
#include "grid_fixtures.h"
#include "orbitals/grids/orbitals_on_grid.h"
#include "orbitals/grids/surfgeometry_grid.h"
#include "orbitals/readers/orbital_handoffs.h"
#include "support/test_env.h"

namespace qm {
namespace {

constexpr double kAngToBohr = 1.8897259885789233;

// The integral of the values (or their squares) over the grid, bohr^3.
double Integral(const TSurfGeometry& g, bool squared) {
    double s = 0;
    for (const double v : g.fValues) s += squared ? v * v : v;
    return s * g.fxstep * g.fystep * g.fzstep * kAngToBohr * kAngToBohr * kAngToBohr;
}

TEST(XtbWaterGrid, TheDensityHoldsTheEightValenceElectrons) {
    TParserList text;
    text.LoadFromFile(test::TestData("orbital_readers/xtb_water.molden"));
    ASSERT_EQ(text.AnsiLine(2), "[Atoms] AU");
    // The job and its step: the three atoms of the [Atoms] lines (bohr).
    TJobData job;
    TStepGeometry& step = job.GrowGeometries();
    for (std::int32_t l = 3; l < 6; ++l) {
        std::vector<std::string_view> w;
        SplitWords(text.AnsiLine(l), w);
        ASSERT_EQ(w.size(), 6u);
        job.fatoms.Add(StrToInt(w[2]));
        step.Add(TVect{StrToFloat(w[3]) / kAngToBohr, StrToFloat(w[4]) / kAngToBohr, StrToFloat(w[5]) / kAngToBohr});
    }
    const std::int32_t last = text.Count() - 1;
    ReadMoldenBasis(job.FBasisData, text, text.FindCopyFromToInAnyPosition("[GTO]", 0, last), last);
    ReadMoldenOrbitals(step, text, text.FindCopyFromToInAnyPosition("[MO]", 0, last), last);
    FinishMoldenOrbitals(step, job.fatoms);
    const TOrbitalsMatrixList& list = step.Orbitals();
    ASSERT_TRUE(list.OrbExisting);
    TResultData store;
    TSurfGeometry& g = *test::AddGrid(store, {}, 1, 1, 1, 1).grid;
    g.Assign(list.FCenters);
    g.FAtomsPointers = &list.FAtoms;
    SetCubeForAtoms(g, 3, 1.0 / 12);
    ASSERT_TRUE(GetSumDensity(list, g, {}));
    EXPECT_NEAR(Integral(g, false), 8, 8 * 0.005);
    for (std::int32_t mo = 0; mo < list.GetMatrix(0).GetOccupiedCount(); ++mo) {
        ASSERT_TRUE(GetCube(list.GetMatrix(0), mo, g, {}));
        EXPECT_NEAR(Integral(g, true), 1, 0.005) << mo;
    }
}

}  // namespace
}  // namespace qm
