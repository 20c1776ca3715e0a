// Step geometry: energies from the abstract and the name, orbital-energy summary.
#include <gtest/gtest.h>

#include "results/resultdata_step.h"

namespace qm {
namespace {

TEST(StepGeometryEnergy, ConspectTakesTheLastMatchingLine) {
    TStepGeometry step(nullptr);
    step.Description.Add(" SCF Done:  E(RHF) =  -76.0107465");
    step.Description.Add(" other line");
    step.Description.Add(" SCF Done:  E(RHF) =  -76.0200000");
    step.Description.Add(" trailing");
    ASSERT_TRUE(step.ExtractEnergyFromConspect("SCF Done", 2, 22, 15));
    EXPECT_TRUE(step.FHasEnergy);
    EXPECT_DOUBLE_EQ(step.FEnergy, -76.02);
}

struct TConspectCase {
    const char* line;
    const char* str;
    std::int32_t strbeg;
    std::int32_t enpos;
    std::int32_t count;
    bool expected;
    double energy;
};

void PrintTo(const TConspectCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(std::string(c.line)) << " at " << c.strbeg << " from " << c.enpos << " count "
        << c.count;
}

class StepGeometryConspect : public ::testing::TestWithParam<TConspectCase> {};

TEST_P(StepGeometryConspect, Table) {
    const TConspectCase c = GetParam();
    TStepGeometry step(nullptr);
    step.Description.Add(c.line);
    step.FEnergy = 7;
    EXPECT_EQ(step.ExtractEnergyFromConspect(c.str, c.strbeg, c.enpos, c.count), c.expected);
    EXPECT_EQ(step.FHasEnergy, c.expected);
    EXPECT_DOUBLE_EQ(step.FEnergy, c.energy);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StepGeometryConspect,
    ::testing::Values(TConspectCase{"E= -1.25", "E=", 1, 3, 10, true, -1.25},      // field cut at the line's end
                      TConspectCase{"  E= -1.25", "E=", 1, 5, 6, false, 7},        // string not at its column
                      TConspectCase{"E= abc", "E=", 1, 3, 4, false, 7},            // not a number
                      TConspectCase{"E= 1,25", "E=", 1, 3, 5, false, 7},           // comma is no decimal point
                      TConspectCase{"E= -1.25", "E=", 0, 3, 6, false, 7},          // no column 0
                      TConspectCase{"E=", "E=", 1, 3, 10, false, 7},               // empty field
                      TConspectCase{"xE= 2.5", "E=", 2, 4, 4, true, 2.5},
                      TConspectCase{"short", "longer text", 1, 1, 3, false, 7}));

TEST(StepGeometryEnergy, ConspectWithoutAbstractChangesNothing) {
    TStepGeometry step(nullptr);
    EXPECT_FALSE(step.ExtractEnergyFromConspect("E=", 1, 3, 5));
    EXPECT_FALSE(step.FHasEnergy);
}

TEST(StepGeometryEnergy, NameGivesTheNumberAroundItsLastPointOnce) {
    TStepGeometry step(nullptr);
    step.Name = "Step 3 energy -40.123456";
    EXPECT_FALSE(step.TryExtractEnergyFromName());
    EXPECT_TRUE(step.FHasEnergy);
    EXPECT_DOUBLE_EQ(step.FEnergy, -40.123456);
    EXPECT_TRUE(step.TryExtractEnergyFromName());
    EXPECT_DOUBLE_EQ(step.FEnergy, -40.123456);
}

TEST(StepGeometryEnergy, NameWithoutNumberLeavesNoEnergy) {
    TStepGeometry step(nullptr);
    step.Name = "no number here";
    step.FEnergy = 3;
    EXPECT_FALSE(step.TryExtractEnergyFromName());
    EXPECT_FALSE(step.FHasEnergy);
    EXPECT_EQ(step.FEnergy, 3);
}

// ---------------------------------------------------------------------------------------

void FillSet(TOrbitalsMatrix& set, bool beta, std::initializer_list<double> energies, std::int32_t firstnum,
             std::initializer_list<double> occupations = {}) {
    set.SetCount(static_cast<std::int32_t>(energies.size()), 2);
    set.FIsNormal = true;
    set.FIsBeta = beta;
    std::int32_t i = 0;
    for (double e : energies) {
        TMolOrbitalData& mo = set.FMolOrbitalsData[static_cast<std::size_t>(i)];
        mo.HasEnergy = true;
        mo.Energy = e;
        mo.orbnum = firstnum + i;
        mo.sym = "A" + std::to_string(i);
        ++i;
    }
    i = 0;
    for (double o : occupations) set.FMolOrbitalsData[static_cast<std::size_t>(i++)].OccupiedVal = o;
}

TEST(StepGeometryMO, UnrestrictedSetsFillBothSpins) {
    TStepGeometry step(nullptr);
    TOrbitalsMatrixList& list = step.EditOrbitals();
    list.SetCount(2);
    FillSet(list.GetMatrix(0), false, {-20.5, -1.3, 0.2}, 4, {1, 1, 0});
    FillSet(list.GetMatrix(1), true, {-20.4, 0.3}, 4, {1, 0});
    list.FSourceBeg = 10;
    list.FSourceLast = 30;
    list.FName = "Orbitals";
    step.UpdateMOEnergiesByOrbitals();
    const TMOEnergies& mo = step.MOEnergies();
    EXPECT_TRUE(step.FHasMOEnergies);
    ASSERT_EQ(mo.AlphaMOsCount, 3);
    ASSERT_EQ(mo.BetaMOsCount, 2);
    EXPECT_DOUBLE_EQ(mo.AlphaMOs[1], -1.3);
    EXPECT_DOUBLE_EQ(mo.BetaMOs[1], 0.3);
    EXPECT_EQ(mo.AlphaOccMOsCount, 2);
    EXPECT_EQ(mo.SourceBetaOccMOsCount, 1);
    EXPECT_TRUE(mo.HasSyms);
    EXPECT_EQ(mo.AlphaSyms[2], "A2");
    EXPECT_EQ(mo.FirstAlphaMONum, 4);
    EXPECT_EQ(mo.FirstBetaMONum, 4);
    EXPECT_FALSE(mo.IsROHF);
    EXPECT_EQ(mo.SourceBeg, 10);
    EXPECT_EQ(mo.SourceLast, 30);
    EXPECT_EQ(mo.Name, "Orbitals");
}

TEST(StepGeometryMO, SinglyOccupiedOrbitalsMakeARestrictedOpenShell) {
    TStepGeometry step(nullptr);
    TOrbitalsMatrixList& list = step.EditOrbitals();
    list.SetCount(1);
    FillSet(list.GetMatrix(0), false, {-2, -1, -0.5, 0.1}, 0, {2.0, 2.0, 1.0, 0.0});
    step.UpdateMOEnergiesByOrbitals();
    const TMOEnergies& mo = step.MOEnergies();
    EXPECT_EQ(mo.AlphaOccMOsCount, 3);
    EXPECT_EQ(mo.SourceBetaOccMOsCount, 2);
    EXPECT_TRUE(mo.IsROHF);
    EXPECT_TRUE(mo.IsUOrROHF());
}

TEST(StepGeometryMO, ASetWithoutEnergiesCountsNoOrbitals) {
    TStepGeometry step(nullptr);
    TOrbitalsMatrixList& list = step.EditOrbitals();
    list.SetCount(1);
    FillSet(list.GetMatrix(0), false, {-2, -1}, 7, {2, 0});
    list.GetMatrix(0).FMolOrbitalsData[0].HasEnergy = false;
    step.UpdateMOEnergiesByOrbitals();
    EXPECT_FALSE(step.FHasMOEnergies);
    EXPECT_EQ(step.MOEnergies().AlphaMOsCount, 0);
    EXPECT_EQ(step.MOEnergies().FirstAlphaMONum, 0);
}

TEST(StepGeometryMO, WithoutOrdinarySetsNothingChanges) {
    TStepGeometry step(nullptr);
    step.UpdateMOEnergiesByOrbitals();
    EXPECT_FALSE(step.FHasMOEnergies);
    TOrbitalsMatrixList& list = step.EditOrbitals();
    list.SetCount(1);
    FillSet(list.GetMatrix(0), false, {-2}, 0);
    list.GetMatrix(0).FIsNormal = false;  // natural orbitals only
    step.SetMOEnergiesCount(3, 0);
    step.UpdateMOEnergiesByOrbitals();
    EXPECT_EQ(step.MOEnergies().AlphaMOsCount, 3);
    // Only a beta set is ordinary: no alpha energies to take.
    list.GetMatrix(0).FIsNormal = true;
    list.GetMatrix(0).FIsBeta = true;
    step.UpdateMOEnergiesByOrbitals();
    EXPECT_EQ(step.MOEnergies().AlphaMOsCount, 3);
}

TEST(StepGeometryMO, TheLastOrdinarySetOfEachSpinWins) {
    TStepGeometry step(nullptr);
    TOrbitalsMatrixList& list = step.EditOrbitals();
    list.SetCount(3);
    FillSet(list.GetMatrix(0), false, {-9}, 0);
    FillSet(list.GetMatrix(1), false, {-8, -7}, 0);
    FillSet(list.GetMatrix(2), false, {-6}, 0);
    list.GetMatrix(2).FIsNormal = false;
    step.UpdateMOEnergiesByOrbitals();
    ASSERT_EQ(step.MOEnergies().AlphaMOsCount, 2);
    EXPECT_DOUBLE_EQ(step.MOEnergies().AlphaMOs[0], -8);
}

}  // namespace
}  // namespace qm
