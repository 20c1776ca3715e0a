// Orbital eigenvalues and symmetry labels of a Gaussian population analysis.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gaussian/step_testing.h"
#include "readers/gaussian_gamess/gaussian_orbitals.h"
#include "readers/gaussian_gamess/gaussian_populations.h"
#include "results/resultdata_step.h"

namespace qm {
namespace {

std::vector<double> Values(const TDoubleArray& a) { return std::vector<double>(a.begin(), a.end()); }

// The first line holding `text` at column `col`.
std::int32_t LineOf(const TParserList& list, std::string_view text, std::int32_t col = 2) {
    return list.FindCopyFromTo(text, col, 0, list.Count() - 1);
}

TEST(GaussOrbitalEnergies, ClosedShellWaterThroughPopulationReader) {
    const TParserList list = test::LoadGaussSample("props_water_pcm.log");
    test::FakeStore store;
    TJobData job(&store);
    test::SetSlot(job, cStandardOrient, "Standard orientation:", "Standard orientation", {8, 1, 1});
    TStepGeometry step(&job);
    FindReadPopFromGaussList(step, list, 0, list.Count() - 1);

    ASSERT_TRUE(step.FHasMOEnergies);
    const TMOEnergies& mo = step.MOEnergies();
    EXPECT_EQ(mo.AlphaMOsCount, 7);
    EXPECT_EQ(mo.BetaMOsCount, 0);
    EXPECT_EQ(mo.AlphaOccMOsCount, 5);
    EXPECT_EQ(Values(mo.AlphaMOs),
              (std::vector<double>{-20.24, -1.24925, -0.60158, -0.44610, -0.38792, 0.57460, 0.71128}));
    EXPECT_FALSE(mo.IsROHF);
    const std::int32_t eig = LineOf(list, "Alpha  occ. eigenvalues");
    EXPECT_EQ(mo.SourceBeg, eig);
    EXPECT_EQ(mo.SourceLast, eig + 1);
    EXPECT_EQ(mo.Name, "Alpha eigenvalues (lines " + std::to_string(eig + 1) + " - " + std::to_string(eig + 2) + ")");
    EXPECT_EQ(mo.AlphaSyms, (std::vector<std::string>{"A1", "A1", "B2", "A1", "B1", "A1", "B2"}));
    // Two symmetry lines and the line after them: too short a block to count.
    EXPECT_FALSE(mo.HasSyms);
}

TEST(GaussOrbitalEnergies, UnrestrictedWithAlphaAndBetaSymmetryBlocks) {
    const TParserList list = test::LoadGaussSample("props_dvb_un_sp_b.log");
    test::FakeStore store;
    TJobData job(&store);
    test::SetSlot(job, cStandardOrient, "Standard orientation:", "Standard orientation",
                  {6, 6, 6, 6, 6, 1, 1, 1, 6, 6, 1, 1, 1, 6, 1, 6, 1, 1, 6, 1});
    TStepGeometry step(&job);
    FindReadPopFromGaussList(step, list, 0, list.Count() - 1);

    const TMOEnergies& mo = step.MOEnergies();
    ASSERT_TRUE(step.FHasMOEnergies);
    EXPECT_EQ(mo.AlphaMOsCount, 60);
    EXPECT_EQ(mo.BetaMOsCount, 60);
    EXPECT_EQ(mo.AlphaOccMOsCount, 35);
    EXPECT_EQ(mo.SourceBetaOccMOsCount, 34);
    EXPECT_DOUBLE_EQ(mo.AlphaMOs[0], -10.25357);
    EXPECT_DOUBLE_EQ(mo.AlphaMOs[35], -0.17750);
    EXPECT_DOUBLE_EQ(mo.BetaMOs[33], -0.38882);
    EXPECT_DOUBLE_EQ(mo.BetaMOs[59], 0.58519);
    EXPECT_EQ(mo.Name.rfind("Alpha, beta eigenvalues (lines ", 0), 0u);
    EXPECT_TRUE(mo.HasSyms);
    EXPECT_EQ(mo.AlphaSyms[0], "BU");
    EXPECT_EQ(mo.AlphaSyms[34], "BG");
    EXPECT_EQ(mo.AlphaSyms[59], "BU");
    // The beta list differs from the alpha one at orbitals 9 and 10.
    EXPECT_EQ(mo.BetaSyms[8], "AG");
    EXPECT_EQ(mo.BetaSyms[9], "BU");
    EXPECT_EQ(mo.BetaSyms[32], "BG");
    EXPECT_EQ(mo.BetaSyms[33], "AU");
    EXPECT_FALSE(job.FSignificantReadError);
}

TParserList Eigenvalues(const std::vector<std::string>& extra = {}) {
    std::vector<std::string> lines{
        " Alpha  occ. eigenvalues --  -10.02022 -10.02017  -0.80951",
        " Alpha virt. eigenvalues --    0.03742 *********   0.11061",
    };
    lines.insert(lines.end(), extra.begin(), extra.end());
    return test::Lines(lines);
}

TEST(GaussOrbitalEnergies, OverflowedValueReadsAsZero) {
    const TParserList list = Eigenvalues();
    TStepGeometry step;
    ReadOrbEnergiesAndSymmetries(step, list, 0, 1, -1, -1);
    EXPECT_EQ(Values(step.MOEnergies().AlphaMOs),
              (std::vector<double>{-10.02022, -10.02017, -0.80951, 0.03742, 0, 0.11061}));
    EXPECT_EQ(step.MOEnergies().AlphaOccMOsCount, 3);
    EXPECT_EQ(step.MOEnergies().Name, "Alpha eigenvalues (lines 1 - 2)");
}

TEST(GaussOrbitalEnergies, RestrictedOpenShellTakesElectronCounts) {
    const TParserList list = Eigenvalues();
    test::FakeStore store;
    TJobData job(&store);
    job.FHasAlphaBetaElectronsCount = true;
    job.FAlphaElectronsCount = 3;
    job.FBetaElectronsCount = 2;
    TStepGeometry step(&job);
    ReadOrbEnergiesAndSymmetries(step, list, 0, 1, -1, -1);
    const TMOEnergies& mo = step.MOEnergies();
    EXPECT_TRUE(mo.IsROHF);
    EXPECT_EQ(mo.AlphaOccMOsCount, 3);
    EXPECT_EQ(mo.SourceBetaOccMOsCount, 2);
    EXPECT_EQ(mo.GetRealBetaOccCount(), 2);
}

TEST(GaussOrbitalEnergies, MoreLabelsThanOrbitalsAreDroppedAndMarkTheJob) {
    const TParserList list = test::Lines({
        "       Occupied  (A1) (A1) (B2)",
        "       Virtual   (A1) (B2) (B1) (A2)",
        " Alpha  occ. eigenvalues --  -20.24000  -1.24925  -0.60158",
        " Alpha virt. eigenvalues --    0.57460   0.71128",
    });
    test::FakeStore store;
    TJobData job(&store);
    TStepGeometry step(&job);
    ReadOrbEnergiesAndSymmetries(step, list, 2, 3, 0, 2);
    const TMOEnergies& mo = step.MOEnergies();
    EXPECT_EQ(mo.AlphaSyms, (std::vector<std::string>{"A1", "A1", "B2", "A1", "B2"}));
    EXPECT_TRUE(job.FSignificantReadError);
    // symseclast - symsecbeg is 2: the labels are stored but not announced.
    EXPECT_FALSE(mo.HasSyms);
}

TEST(GaussOrbitalEnergies, ReversedWindowReadsNothing) {
    const TParserList list = Eigenvalues();
    TStepGeometry step;
    ReadOrbEnergiesAndSymmetries(step, list, 1, 0, -1, -1);
    EXPECT_FALSE(step.FHasMOEnergies);
}

}  // namespace
}  // namespace qm
