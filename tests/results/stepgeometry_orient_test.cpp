// Step geometry: life cycle, optional records, orientations and SCF cycles.
#include <gtest/gtest.h>

#include "results/resultdata_step.h"

namespace qm {
namespace {

TVectsArray Coords(std::initializer_list<TVect> v) { return TVectsArray(v); }

TEST(StepGeometryLifeCycle, NewStepIsEmptyAndAllocatesNoOptionalRecord) {
    const TStepGeometry step(nullptr);
    EXPECT_EQ(step.Count(), 0);
    EXPECT_FALSE(step.FHasEnergy);
    EXPECT_FALSE(step.FOrientNotApplied);
    EXPECT_EQ(step.FCurOrient, 0);
    EXPECT_EQ(step.PropsCount(), 0);
    EXPECT_EQ(step.BondsCount(), 0);
    EXPECT_FALSE(step.HasGrad());
    EXPECT_EQ(step.Gradients().GradsCount, 0);
    EXPECT_FALSE(step.Spectrum().HasSpectrum());
    EXPECT_EQ(step.Orbitals().Count(), 0);
    EXPECT_FALSE(step.Orbitals().OrbExisting);
    EXPECT_TRUE(step.ShownVectors().IsEmpty());
    EXPECT_EQ(step.OffData().FFacesCount, 0);
    EXPECT_EQ(step.SpheresData().SpheresCount, 0);
    EXPECT_FALSE(step.CrystalData().fhasabc);
    EXPECT_FALSE(step.AddCrystalData().CIFUniqueatoms);
    for (int o = -1; o <= 3; ++o) EXPECT_FALSE(step.HasOrient(o));
}

TEST(StepGeometryLifeCycle, EditCreatesOnceAndReadsTheSameRecord) {
    TStepGeometry step(nullptr);
    TSpectrumData& s1 = step.EditSpectrum();
    s1.AddSpectrum("A");
    TSpectrumData& s2 = step.EditSpectrum();
    EXPECT_EQ(&s1, &s2);
    EXPECT_EQ(&step.Spectrum(), &s1);
    EXPECT_EQ(step.EditOrbitals().FParentGeometry, &step);
}

TEST(StepGeometryLifeCycle, UsualGradient) {
    TStepGeometry step(nullptr);
    step.SetUsualGradient();
    EXPECT_TRUE(step.HasGrad());
    EXPECT_EQ(step.Gradients().GradsCount, 1);
    EXPECT_EQ(step.Gradients().CurGrad, 0);
    EXPECT_EQ(step.Gradients().GradNames[0], "Energy gradient");
}

TEST(StepGeometryLifeCycle, ClearEmptiesWhatReadersFillAndKeepsTheRest) {
    TStepGeometry step(nullptr);
    step.Name = "Step 1";
    step.Add({1, 2, 3});
    step.SetSourceCoords(0, Coords({{1, 2, 3}}));
    step.SetSourceCoords(1, Coords({{4, 5, 6}}));
    step.FHasEnergy = true;
    step.FEnergy = -1.5;
    step.FHasDipole = true;
    step.FHasMaxRMSGradient = true;
    step.FMaxGradient = 0.01;
    step.FHasBOMDTimeFS = true;
    step.SetUsualGradient();
    step.EditGradients().Grads[0].Add({0.1, 0, 0});
    step.EditGradients().Grads[1].Add({0.2, 0, 0});  // beyond GradsCount: kept
    step.SetBondsCount(2);
    step.DublicateBriefBonds();
    step.AddBondProp("Order");
    step.AddProp("Charge");
    step.EditSpectrum().AddSpectrum("S");
    step.EditSpectrum().SetBandsCount(3);
    TDoubleArray cycles{-1.0, -1.1};
    step.SetSCFCycles(&cycles);
    step.SetMOEnergiesCount(4, 4);
    step.EditMOEnergies().FirstAlphaMONum = 3;
    step.EditMOEnergies().IsMCSCF = true;
    step.FSpinSpinCoupConstants = std::make_unique<TConnectionDataArray>();
    step.FPDBData = std::make_unique<TPDBData>();
    step.EditAddCrystalData().AddSymop(TSymOpRec{});
    step.FHasCrystalData = true;
    step.EditCrystalData().flatticevectscount = 3;
    step.EditShownVectors().AddLabel({0, 0, 0}, 1, "x");
    step.sourcebeg = 12;
    step.Tag = 5;

    step.Clear();

    EXPECT_EQ(step.Count(), 0);
    EXPECT_TRUE(step.Name.empty());
    EXPECT_EQ(step.Tag, 0);
    EXPECT_EQ(step.sourcebeg, 12);
    for (int o = 0; o <= 3; ++o) EXPECT_FALSE(step.HasOrient(o));
    EXPECT_TRUE(step.FOrientNotApplied);
    EXPECT_FALSE(step.FHasEnergy);
    EXPECT_FALSE(step.FHasDipole);
    EXPECT_EQ(step.Gradients().GradsCount, 1);
    EXPECT_EQ(step.Gradients().Grads[0].Count(), 0);
    EXPECT_EQ(step.Gradients().Grads[1].Count(), 1);
    EXPECT_EQ(step.BondsCount(), 0);
    EXPECT_EQ(step.BriefBondsCount(), 0);
    EXPECT_EQ(step.BondPropsCount(), 0);
    EXPECT_EQ(step.PropsCount(), 0);
    EXPECT_FALSE(step.Spectrum().HasSpectrum());
    EXPECT_EQ(step.Spectrum().FSpectrums[0].Name, "S");
    EXPECT_FALSE(step.FHasSCFCycles);
    EXPECT_EQ(step.FSCFCycles.CyclesCount, 0);
    EXPECT_FALSE(step.FHasMOEnergies);
    EXPECT_EQ(step.MOEnergies().AlphaMOsCount, 0);
    EXPECT_EQ(step.MOEnergies().FirstAlphaMONum, 0);
    EXPECT_FALSE(step.MOEnergies().IsMCSCF);
    EXPECT_FALSE(step.FSpinSpinCoupConstants);
    EXPECT_FALSE(step.FPDBData);
    EXPECT_EQ(step.AddCrystalData().symopscount, 0);
    // Not cleared by Clear.
    EXPECT_TRUE(step.FHasMaxRMSGradient);
    EXPECT_EQ(step.FMaxGradient, 0.01);
    EXPECT_TRUE(step.FHasBOMDTimeFS);
    EXPECT_TRUE(step.FHasCrystalData);
    EXPECT_EQ(step.CrystalData().flatticevectscount, 3);
    EXPECT_EQ(step.ShownVectors().LabelsCount(), 1);
}

TEST(StepGeometryOrient, SourceCoordsExistenceRules) {
    TStepGeometry step(nullptr);
    step.SetSourceCoords(1, TVectsArray{});
    EXPECT_TRUE(step.HasOrient(1));
    EXPECT_EQ(step.SourceCoords(1).Coords.Count(), 0);
    step.SetSourceCoordsCount(1, 0);
    EXPECT_FALSE(step.HasOrient(1));
    step.SetSourceCoordsCount(2, 3);
    EXPECT_TRUE(step.HasOrient(2));
    EXPECT_EQ(step.SourceCoords(2).Coords[2], (TVect{0, 0, 0}));
    EXPECT_EQ(step.FirstOrient(), 1);
    step.SetSourceCoordsCount(0, 1);
    EXPECT_EQ(step.FirstOrient(), 0);
}

TEST(StepGeometryOrient, OrientationsOutsideTheSlotsAreRefused) {
    TStepGeometry step(nullptr);
    EXPECT_THROW(step.SetSourceCoordsCount(4, 1), Exception);
    EXPECT_THROW(step.SetSourceCoordsCount(-2, 1), Exception);
    EXPECT_THROW(step.SetSourceCoords(7, TVectsArray{}), Exception);
    EXPECT_THROW(step.SetSourceCoordsCount(0, -1), Exception);
    EXPECT_FALSE(step.HasOrient(100));
    EXPECT_FALSE(step.HasOrient(-100));
    EXPECT_FALSE(step.ApplyOrient(9));
    EXPECT_EQ(step.SourceCoords(-5).Coords.Count(), 0);
}

TEST(StepGeometryOrient, ApplyOrientCopiesOnceUntilCoordinatesChange) {
    TStepGeometry step(nullptr);
    step.SetSourceCoords(0, Coords({{1, 0, 0}, {2, 0, 0}}));
    step.SetSourceCoords(1, Coords({{0, 1, 0}, {0, 2, 0}}));
    EXPECT_TRUE(step.ApplyOrient(0));
    EXPECT_FALSE(step.ApplyOrient(0));
    ASSERT_EQ(step.Count(), 2);
    EXPECT_EQ(step[1], (TVect{2, 0, 0}));
    EXPECT_TRUE(step.ApplyOrient(1));
    EXPECT_EQ(step.FCurOrient, 1);
    EXPECT_EQ(step[1], (TVect{0, 2, 0}));
    EXPECT_TRUE(step.ApplyOrient(0));
    step.SetSourceCoords(0, Coords({{3, 0, 0}}));
    EXPECT_TRUE(step.FOrientNotApplied);
    EXPECT_TRUE(step.ApplyOrient(0));
    ASSERT_EQ(step.Count(), 1);
    EXPECT_EQ(step[0], (TVect{3, 0, 0}));
}

TEST(StepGeometryOrient, ApplyingAMissingOrientationKeepsThePositions) {
    TStepGeometry step(nullptr);
    step.SetSourceCoords(0, Coords({{1, 0, 0}}));
    ASSERT_TRUE(step.ApplyOrient(0));
    EXPECT_FALSE(step.ApplyOrient(2));
    EXPECT_EQ(step.FCurOrient, 0);
    ASSERT_EQ(step.Count(), 1);
    EXPECT_EQ(step[0], (TVect{1, 0, 0}));
}

TEST(StepGeometryOrient, AppendedCoordinateMakesTheSlotExist) {
    TStepGeometry step(nullptr);
    step.AddSourceCoord(3, {1, 1, 1});
    step.AddSourceCoord(3, {2, 2, 2});
    EXPECT_TRUE(step.HasOrient(3));
    EXPECT_EQ(step.SourceCoords(3).Coords.Count(), 2);
    EXPECT_EQ(step.SourceCoords(3).Coords[1], (TVect{2, 2, 2}));
}

TEST(StepGeometryScf, CyclesAreSetAndAppended) {
    TStepGeometry step(nullptr);
    step.SetSCFCycles(nullptr);
    EXPECT_FALSE(step.FHasSCFCycles);
    TDoubleArray first{-76.1, -76.2};
    step.SetSCFCycles(&first);
    TDoubleArray more{-76.3};
    step.AddSCFCycles(&more);
    step.AddSCFCycles(nullptr);
    step.AddSCFCycle(false, 0);
    EXPECT_TRUE(step.FHasSCFCycles);
    ASSERT_EQ(step.FSCFCycles.CyclesCount, 4);
    ASSERT_EQ(step.FSCFCycles.Cycles.size(), 4u);
    EXPECT_EQ(step.FSCFCycles.Cycles[2], (TSCFCycleRec{true, -76.3}));
    EXPECT_FALSE(step.FSCFCycles.Cycles[3].hasval);
    step.SetScfCyclesCount(0);
    EXPECT_FALSE(step.FHasSCFCycles);
    EXPECT_THROW(step.SetScfCyclesCount(-3), Exception);
}

TEST(StepGeometryMO, SetMOEnergiesCountSizesEverything) {
    TStepGeometry step(nullptr);
    step.SetMOEnergiesCount(5, 0);
    EXPECT_TRUE(step.FHasMOEnergies);
    EXPECT_EQ(step.MOEnergies().AlphaMOs.Count(), 5);
    EXPECT_EQ(step.MOEnergies().AlphaSyms.size(), 5u);
    EXPECT_EQ(step.MOEnergies().BetaMOs.Count(), 0);
    step.EditMOEnergies().HasSyms = true;
    step.SetMOEnergiesCount(2, 3);
    EXPECT_EQ(step.MOEnergies().AlphaMOs.Count(), 2);
    EXPECT_EQ(step.MOEnergies().BetaSyms.size(), 3u);
    EXPECT_FALSE(step.MOEnergies().HasSyms);
    step.SetMOEnergiesCount(0, 0);
    EXPECT_FALSE(step.FHasMOEnergies);
    EXPECT_THROW(step.SetMOEnergiesCount(-1, 0), Exception);
}

}  // namespace
}  // namespace qm
