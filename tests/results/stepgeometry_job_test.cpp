// Step geometry inside a job: property columns sized by the job's atoms, energies from
// names, restricted open-shell orbital energies.
#include <gtest/gtest.h>

#include "results/resultdata_job.h"

namespace qm {
namespace {

TEST(StepGeometryJob, ColumnsTakeTheAtomCountOfTheJobsFirstOrientation) {
    TJobData job;
    job.SourceAtoms(0).existing = true;
    job.SourceAtoms(0).atoms.Assign(TIntArray{6, 1, 1, 1, 1});
    job.SourceAtoms(1).existing = true;
    job.SourceAtoms(1).atoms.Assign(TIntArray{6, 1});
    job.fatoms.Assign(TIntArray{6, 1, 1});
    TStepGeometry& step = job.GrowGeometries();
    ASSERT_EQ(step.AddProp("Charges"), 0);
    EXPECT_EQ(step.Prop(0).values.size(), 5u);
    ASSERT_EQ(step.AddProp("Layer", 1, true), 1);
    EXPECT_EQ(step.Prop(1).values.size(), 2u);
    ASSERT_EQ(step.AddProp("Other", 3, false), 2);  // empty slot: the job's atom list
    EXPECT_EQ(step.Prop(2).values.size(), 3u);
    EXPECT_FALSE(step.Prop(2).IsOniom);
}

TEST(StepGeometryJob, ColumnsFallBackToTheAtomListWhenTheFirstOrientationIsEmpty) {
    TJobData job;
    job.fatoms.Assign(TIntArray{8, 1, 1});
    TStepGeometry& step = job.GrowGeometries();
    ASSERT_EQ(step.AddProp("Charges"), 0);
    EXPECT_EQ(step.Prop(0).values.size(), 3u);
}

TEST(StepGeometryJob, XtbNamesTakeTheNumberAtTheFirstPoint) {
    TJobData job;
    TStepGeometry& first = job.GrowGeometries();
    first.Name = "Energy -5.0701 (xtb) 1.2";
    TStepGeometry& second = job.GrowGeometries();
    second.Name = " energy: -5.123456 gnorm: 0.000512 xtb: 6.6.0";
    EXPECT_FALSE(second.TryExtractEnergyFromName());
    EXPECT_TRUE(second.FHasEnergy);
    EXPECT_DOUBLE_EQ(second.FEnergy, -5.123456);
    EXPECT_FALSE(first.TryExtractEnergyFromName());
    EXPECT_DOUBLE_EQ(first.FEnergy, -5.0701);
}

TEST(StepGeometryJob, OtherNamesTakeTheNumberAtTheLastPoint) {
    TJobData job;
    TStepGeometry& step = job.GrowGeometries();
    step.Name = "Step 1 E=-76.1 dE=0.25";
    EXPECT_FALSE(step.TryExtractEnergyFromName());
    EXPECT_DOUBLE_EQ(step.FEnergy, 0.25);
}

TEST(StepGeometryJob, EmptyMainGeometryGetsNoEnergyFromItsName) {
    TJobData job;
    TMainGeometry& main = job.MainGeometry();
    main.Name = "Final -12.5";
    EXPECT_FALSE(main.TryExtractEnergyFromName());
    EXPECT_FALSE(main.FHasEnergy);
    main.existing = true;
    EXPECT_FALSE(main.TryExtractEnergyFromName());
    EXPECT_TRUE(main.FHasEnergy);
    EXPECT_DOUBLE_EQ(main.FEnergy, -12.5);
}

TEST(StepGeometryJob, UnequalElectronCountsMakeARestrictedOpenShell) {
    TJobData job;
    job.FHasAlphaBetaElectronsCount = true;
    job.FAlphaElectronsCount = 5;
    job.FBetaElectronsCount = 4;
    TStepGeometry& step = job.GrowGeometries();
    TOrbitalsMatrixList& list = step.EditOrbitals();
    list.SetCount(1);
    TOrbitalsMatrix& set = list.GetMatrix(0);
    set.SetCount(6, 6);
    set.FIsNormal = true;
    for (int i = 0; i < 6; ++i) {
        set.FMolOrbitalsData[static_cast<std::size_t>(i)].HasEnergy = true;
        set.FMolOrbitalsData[static_cast<std::size_t>(i)].Energy = -1.0 + 0.2 * i;
    }
    set.SetOccupied(4);
    step.UpdateMOEnergiesByOrbitals();
    const TMOEnergies& mo = step.MOEnergies();
    EXPECT_TRUE(mo.IsROHF);
    EXPECT_EQ(mo.AlphaOccMOsCount, 5);
    EXPECT_EQ(mo.SourceBetaOccMOsCount, 4);
    EXPECT_EQ(mo.GetRealBetaOccCount(), 4);
}

TEST(StepGeometryJob, EqualElectronCountsStayClosedShell) {
    TJobData job;
    job.FHasAlphaBetaElectronsCount = true;
    job.FAlphaElectronsCount = 5;
    job.FBetaElectronsCount = 5;
    TStepGeometry& step = job.GrowGeometries();
    TOrbitalsMatrixList& list = step.EditOrbitals();
    list.SetCount(1);
    list.GetMatrix(0).SetCount(6, 6);
    list.GetMatrix(0).FIsNormal = true;
    list.GetMatrix(0).FMolOrbitalsData[0].HasEnergy = true;
    list.GetMatrix(0).SetOccupied(5);
    step.UpdateMOEnergiesByOrbitals();
    EXPECT_FALSE(step.MOEnergies().IsROHF);
    EXPECT_EQ(step.MOEnergies().AlphaOccMOsCount, 5);
    EXPECT_FALSE(step.MOEnergies().IsUOrROHF());
}

// The orbital sets of a step reach its job through the step: the job's occupation data
// shows in the MO names and a set's read error, or a 201st set, marks the job.
TEST(StepGeometryJob, OrbitalSetsReachTheJobThroughTheStep) {
    TJobData job;
    job.FHasOccupiedData = true;
    TStepGeometry& step = job.GrowGeometries();
    TOrbitalsMatrixList& list = step.EditOrbitals();
    EXPECT_EQ(list.JobLink(), &step);
    TBasisShell& s = job.FBasisData.AddFunc(1);
    s.prims[0] = {1, 1, 1};
    list.SetSourceData(&step, step, job.fatoms, &job.FBasisData, &step);
    list.SetCount(1);
    TOrbitalsMatrix& set = list.GetMatrix(0);
    set.SetCount(1, 1);
    set.MatExisting = true;
    set.FMolOrbitalsData[0].name = "1";
    set.FMolOrbitalsData[0].occupied = true;
    list.OrbExisting = true;
    list.AssignBasisData();
    EXPECT_EQ(set.FMolOrbitalsData[0].name, "1 (Occ.)");
    EXPECT_TRUE(list.OrbExisting);
    EXPECT_FALSE(job.FSignificantReadError);

    list.SetCount(MaxOrbMatrixesCount);
    EXPECT_FALSE(list.AddCount(1));
    EXPECT_TRUE(job.FSignificantReadError);

    // A step without a job asks nothing and marks nothing.
    TStepGeometry lone;
    EXPECT_FALSE(lone.JobHasOccupiedData());
    lone.MarkJobSignificantReadError();
}

}  // namespace
}  // namespace qm
