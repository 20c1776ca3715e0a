// Step trajectories across jobs: expansion to whole jobs, the checks before an analysis,
// dummy atoms, superposition, and velocities and forces from consecutive steps.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "foundation/qm_exception.h"
#include "platform/recording_ui_services.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_geomstraj.h"
#include "results/resultdata_hooks.h"
#include "results/resultdata_store.h"

namespace qm::test {
namespace {

// A job of water with `steps` steps (step i moves the oxygen by 0.01 i along z) and a
// final geometry, finished as readers finish their jobs.
TJobData& AddWater(TResultData& store, std::int32_t steps, bool withstart = false) {
    TJobData& job = store.AddNewJob();
    job.ftype = steps > 0 ? jtopt : jtsingle;
    for (const std::int32_t t : {8, 1, 1}) job.fatoms.Add(t);
    const auto fill = [](TStepGeometry& g, double dz) {
        g.Add({0, 0, 0.117 + dz});
        g.Add({0, 0.757, -0.467});
        g.Add({0, -0.757, -0.467});
    };
    for (std::int32_t i = 0; i < steps; ++i) fill(job.GrowGeometries(), 0.01 * i);
    fill(job.MainGeometry(), 0.5);
    job.MainGeometry().existing = true;
    if (withstart) {
        fill(job.StartGeometry(), -0.5);
        job.StartGeometry().existing = true;
    }
    job.SetStandScanBorders();
    UnderAssignCoords(job);
    return job;
}

TEST(GeomsTrajectory, ChosenFinalGeometriesExpandToTheirJobsGeometries) {
    TResultData store;
    for (std::int32_t j = 0; j < 6; ++j) AddWater(store, j == 2 || j == 5 ? 10 : 0, j == 5);
    TGeomsTrajectory traj;
    traj.Add(&store.Job(5).MainGeometry());
    traj.Add(&store.Job(2).MainGeometry());
    traj.Add(&store.Job(2).Geometry(3));
    const TIntArray nums = traj.GetUniqueJobDataNums();
    ASSERT_EQ(nums.Count(), 2);
    EXPECT_EQ(nums[0], 2);
    EXPECT_EQ(nums[1], 5);
    traj.ExpandForAllGeomsInJobs();
    ASSERT_EQ(traj.Count(), 1 + 10 + 2 + 10);
    EXPECT_EQ(traj[0], &store.Job(2).MainGeometry());
    EXPECT_EQ(traj[1], &store.Job(2).Geometry(0));
    EXPECT_EQ(traj[11], &store.Job(5).StartGeometry());
    EXPECT_EQ(traj[12], &store.Job(5).MainGeometry());
    EXPECT_EQ(traj[22], &store.Job(5).Geometry(9));

    TGeomsTrajectory finals;
    finals.Add(&store.Job(3).MainGeometry());
    finals.Add(&store.Job(0).MainGeometry());
    finals.ExpandForAllGeomsInJobs();
    ASSERT_EQ(finals.Count(), 2);
    EXPECT_EQ(finals[0], &store.Job(3).MainGeometry());
}

TEST(GeomsTrajectory, VelocitiesAndForcesFromConsecutiveSteps) {
    TResultData store;
    TJobData& job = store.AddNewJob();
    job.fatoms.Add(1);
    TGeomsTrajectory traj;
    for (const double x : {0.0, 1.0, 3.0}) {
        TStepGeometry& step = job.GrowGeometries();
        step.Add({x, 0, 0});
        traj.Add(&step);
    }
    traj.ComputeVelocitiesAndForcesByCoords();
    const double velocities[] = {1, 2, 0};
    const double forces[] = {1, -2, 0};
    for (std::int32_t i = 0; i < 3; ++i) {
        const TGradientsData& g = job.Geometry(i).Gradients();
        ASSERT_EQ(g.GradsCount, 2);
        EXPECT_EQ(g.GradNames[0], "Computed velocity");
        EXPECT_EQ(g.GradNames[1], "Computed force");
        EXPECT_DOUBLE_EQ(g.Grads[0][0].x, velocities[i]) << i;
        EXPECT_DOUBLE_EQ(g.Grads[1][0].x, forces[i]) << i;
        EXPECT_TRUE(g.ShowGradsAsVectsByDef);
    }
    job.Geometry(0).EditGradients().GradsCount = 4;
    try {
        traj.ComputeVelocitiesAndForcesByCoords();
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()), "Error, array exceeded.");
    }
    job.Geometry(2).Add({0, 0, 0});
    job.Geometry(0).EditGradients().GradsCount = 0;
    EXPECT_THROW(traj.ComputeVelocitiesAndForcesByCoords(), Exception);
}

TEST(GeomsTrajectory, ChecksBeforeAnAnalysis) {
    ScopedUiServices ui{std::make_unique<RecordingUiServices>()};
    auto& recorded = static_cast<RecordingUiServices&>(Ui());
    TResultData store;
    TGeomsTrajectory traj;
    EXPECT_FALSE(traj.StandardCheckForTrajAnalysis(false));
    EXPECT_EQ(recorded.entries.back().text, "No trajectory found");
    TJobData& water = AddWater(store, 2);
    TJobData& other = AddWater(store, 0);
    other.fatoms[0] = 16;
    UnderAssignCoords(other);
    traj.Add(&water.Geometry(0));
    traj.Add(&other.MainGeometry());
    EXPECT_FALSE(traj.IsConsistent());
    EXPECT_TRUE(traj.StandardCheckForTrajAnalysis(false));
    EXPECT_FALSE(traj.StandardCheckForTrajAnalysis(true));
    EXPECT_EQ(recorded.entries.back().text, "The set of geometries does not contain equal types of atoms");
    water.SourceAtoms(0).orientname = "Standard orientation";
    water.FCurOrient = 1;
    EXPECT_FALSE(traj.StandardCheckForTrajAnalysis(false));
    EXPECT_EQ(recorded.entries.back().text, "For trajectory analysis, the Standard orientation must be set.");
}

TEST(GeomsTrajectory, DummyAtomAtTheCentreOfTheSelectedAtomsOfEveryStep) {
    TResultData store;
    TJobData& job = AddWater(store, 3);
    TGeomsTrajectory traj = job.GetScanStepsAsGeomsTrajectory(0);
    traj.Add(&job.MainGeometry());
    TIntArray hydrogens;
    hydrogens.Add(1);
    hydrogens.Add(2);
    ASSERT_TRUE(traj.AddDummyAtomsIntoCentersOfSelected(hydrogens));
    ASSERT_EQ(job.fatoms.Count(), 4);
    EXPECT_EQ(job.fatoms[3], 0);
    EXPECT_EQ(job.SourceAtoms(0).orientname, cGeometryModifiedByProgram);
    EXPECT_TRUE(job.FCustomOrientSet);
    for (const TStepGeometry* step : traj) {
        ASSERT_EQ(step->Count(), 4);
        EXPECT_NEAR((*step)[3].z, -0.467, 1e-12);
        EXPECT_NEAR((*step)[3].y, 0, 1e-12);
    }
}

TEST(GeomsTrajectory, DummyAtomsOfVectorsNeedAVectorInEveryStep) {
    TResultData store;
    TJobData& job = AddWater(store, 2);
    TGeomsTrajectory traj = job.GetScanStepsAsGeomsTrajectory(0);
    job.Geometry(0).EditShownVectors().AddVector({1, 2, 3}, {0, 0, 1}, vtDispl);
    EXPECT_FALSE(traj.Add2DummyAtomsToEachByVect());
    EXPECT_EQ(job.fatoms.Count(), 3);
    EXPECT_EQ(job.Geometry(0).Count(), 3);
    job.Geometry(1).EditShownVectors().AddVector({1, 2, 3}, {0, 0, 2}, vtDispl);
    ASSERT_TRUE(traj.Add2DummyAtomsToEachByVect());
    EXPECT_EQ(job.fatoms.Count(), 5);
    EXPECT_DOUBLE_EQ(job.Geometry(1)[4].z, 5);
    // Without the current molecule's constructions nothing is added.
    EXPECT_FALSE(traj.AddVectorToEachBySelected(TIntArray{}));
    traj.ClearVectorsAndPlanes();
    EXPECT_EQ(job.Geometry(1).ShownVectors().VectorsCount(), 0);
}

TEST(GeomsTrajectory, StepsSuperimposedOnTheFirstByAllAtoms) {
    TResultData store;
    TJobData& job = AddWater(store, 0);
    job.ftype = jtopt;
    for (std::int32_t i = 0; i < 2; ++i) {
        TStepGeometry& step = job.GrowGeometries();
        // The second step is the first turned by 90 degrees about x and shifted.
        step.Add(i == 0 ? TVect{0, 0, 0.117} : TVect{1, -0.117, 0});
        step.Add(i == 0 ? TVect{0, 0.757, -0.467} : TVect{1, 0.467, 0.757});
        step.Add(i == 0 ? TVect{0, -0.757, -0.467} : TVect{1, 0.467, -0.757});
    }
    job.SetStandScanBorders();
    UnderAssignCoords(job);
    TGeomsTrajectory traj = job.GetScanStepsAsGeomsTrajectory(0);
    TIntArray selected;
    selected.Add(0);
    selected.Add(1);
    traj.SetCommonOrientForAllGeoms(selected);
    EXPECT_EQ(selected.Count(), 3);
    for (std::int32_t a = 0; a < 3; ++a) {
        EXPECT_NEAR(job.Geometry(1)[a].x, job.Geometry(0)[a].x, 1e-9) << a;
        EXPECT_NEAR(job.Geometry(1)[a].y, job.Geometry(0)[a].y, 1e-9) << a;
        EXPECT_NEAR(job.Geometry(1)[a].z, job.Geometry(0)[a].z, 1e-9) << a;
    }
    // The first step is centred on its atoms.
    const TVect centre = job.Geometry(0).CentCoord();
    EXPECT_NEAR(centre.z, 0, 1e-9);
    EXPECT_EQ(job.SourceAtoms(0).orientname, cGeometryModifiedByProgram);
}

TEST(GeomsTrajectory, StepsAsAMultiStructureTrajectory) {
    TResultData store;
    TJobData& job = AddWater(store, 2);
    job.Geometry(1).Name = "second";
    job.Geometry(1).FHasEnergy = true;
    job.Geometry(1).FEnergy = -76.1;
    job.Geometry(1).AddBond(0, 1, btSingle);
    job.Geometry(1).AddBond(0, 7, btSingle);  // names no atom of the molecule
    const TMXYZTrajectory traj = job.GetScanStepsAsGeomsTrajectory(0).ConvertToMXYZTrajectory();
    ASSERT_EQ(traj.Count(), 2);
    EXPECT_EQ(traj.Item(1).str, "second");
    EXPECT_TRUE(traj.Item(1).HasEnergy);
    EXPECT_EQ(traj.Item(1).MolData->BondsCount(), 1);
    EXPECT_EQ(traj.Item(1).MolData->AtomsCount(), 3);
}

}  // namespace
}  // namespace qm::test
