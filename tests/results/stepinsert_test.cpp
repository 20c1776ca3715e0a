// Adding structures and trajectories to a job's scan steps, and writing steps as
// multi-structure XYZ files.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "platform/recording_ui_services.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_geomstraj.h"
#include "results/resultdata_store.h"
#include "support/test_env.h"

namespace qm::test {
namespace {

// Two-atom molecules; `tag` goes into the second atom's z so that structures can be told apart.
std::unique_ptr<TMolData> Pair(double tag, TAtomType second = 1) {
    auto mol = std::make_unique<TMolData>();
    mol->AddAtom(8, {0, 0, 0});
    mol->AddAtom(second, {0, 0, tag});
    mol->AddBond(btSingle, 0, 1);
    return mol;
}

TMXYZTrajectory Trajectory(std::int32_t count) {
    TMXYZTrajectory traj;
    for (std::int32_t i = 0; i < count; ++i) traj.AddSimpleMolData(Pair(10 + i), "t" + std::to_string(i));
    return traj;
}

// A job of OH with scan steps of the given sizes; step g has z = g.
TJobData& MakeScans(TResultData& store, std::initializer_list<std::int32_t> sizes) {
    TJobData& job = store.AddNewJob();
    job.ftype = jtscan;
    job.fatoms.Add(8);
    job.fatoms.Add(1);
    std::int32_t first = 0;
    for (const std::int32_t size : sizes) {
        TScanBorderData& scan = job.GrowScanSteps();
        scan.firstgeometry = first;
        scan.lastgeometry = first + size - 1;
        for (std::int32_t i = 0; i < size; ++i) {
            TStepGeometry& step = job.GrowGeometries();
            step.Add({0, 0, 0});
            step.Add({0, 0, static_cast<double>(first + i)});
            step.Name = "g" + std::to_string(first + i);
        }
        first += size;
    }
    return job;
}

TEST(StepInsert, LongerTrajectoryReplacesAScanStepAndMovesTheLaterOnesUp) {
    TResultData store;
    TJobData& job = MakeScans(store, {2, 3, 2});
    job.ScanBorder(1).scandata.HasEnergy = true;
    job.InsertMXYZTrajectoryToScanStep(Trajectory(5), 1);
    ASSERT_EQ(job.GeometriesCount(), 9);
    EXPECT_EQ(job.ScanBorder(1).firstgeometry, 2);
    EXPECT_EQ(job.ScanBorder(1).lastgeometry, 6);
    EXPECT_EQ(job.ScanBorder(2).firstgeometry, 7);
    EXPECT_EQ(job.ScanBorder(2).lastgeometry, 8);
    EXPECT_FALSE(job.ScanBorder(1).scandata.HasEnergy);
    for (std::int32_t q = 0; q < 5; ++q) {
        const TStepGeometry& step = job.Geometry(2 + q);
        EXPECT_EQ(step.Name, "Structure " + std::to_string(q + 1));
        EXPECT_DOUBLE_EQ(step[1].z, 10 + q);
        EXPECT_TRUE(step.HasOrient(0));
        EXPECT_EQ(step.BondsCount(), 1);
        EXPECT_EQ(step.BriefBondsCount(), 1);
        EXPECT_FALSE(step.FHasEnergy);
    }
    EXPECT_EQ(job.Geometry(7).Name, "g5");
    EXPECT_EQ(job.Geometry(1).Name, "g1");
}

TEST(StepInsert, TrajectoryNotLongerThanTheScanStepIsRefused) {
    TResultData store;
    TJobData& job = MakeScans(store, {2, 3});
    EXPECT_THROW(job.InsertMXYZTrajectoryToScanStep(Trajectory(3), 1), Exception);
    EXPECT_THROW(job.InsertMXYZTrajectoryToScanStep(Trajectory(6), 2), Exception);
    EXPECT_EQ(job.GeometriesCount(), 5);
    EXPECT_EQ(job.ScanBorder(1).lastgeometry, 4);
    EXPECT_EQ(job.Geometry(2).Name, "g2");
}

TEST(StepInsert, StructureFillsAnEmptyScanStep) {
    ScopedUiServices ui{std::make_unique<RecordingUiServices>()};
    TResultData store;
    TJobData& job = store.AddNewJob();
    job.fatoms.Add(8);
    job.fatoms.Add(1);
    EXPECT_FALSE(job.AddStructureToTrajectoryOptStepsCheck(*Pair(1), 0, false));
    EXPECT_EQ(static_cast<RecordingUiServices&>(Ui()).entries.at(0).text,
              "The job must contain one trajectory (maybe blank), shown as a sequence of geometries, for adding "
              "new structure.");
    job.SetStandScanBorders();  // one empty scan step: first 0, last -1
    EXPECT_FALSE(job.AddStructureToTrajectoryOptStepsCheck(*Pair(1), 0, true));  // no step to compare with
    ASSERT_TRUE(job.AddStructureToTrajectoryOptStepsCheck(*Pair(1), 0, false));
    ASSERT_EQ(job.GeometriesCount(), 1);
    EXPECT_EQ(job.Geometry(0).Name, "Structure 1");
    EXPECT_EQ(job.ScanBorder(0).lastgeometry, 0);
    ASSERT_TRUE(job.AddStructureToTrajectoryOptStepsCheck(*Pair(2), 0, true));
    EXPECT_EQ(job.Geometry(1).Name, "Structure 2");
    EXPECT_FALSE(job.AddStructureToTrajectoryOptStepsCheck(*Pair(3, 6), 0, true));
    EXPECT_EQ(static_cast<RecordingUiServices&>(Ui()).entries.back().text,
              "Atoms in added structure are different from atoms in trajectory.");
    EXPECT_EQ(job.GeometriesCount(), 2);
}

TEST(StepInsert, DuplicatedTrajectoryIsANewScanStep) {
    TResultData store;
    TJobData& job = MakeScans(store, {2});
    job.AddMXYZTrajectoryAsNewScanSteps(Trajectory(3));
    ASSERT_EQ(job.ScanCount(), 2);
    EXPECT_EQ(job.ScanBorder(1).name, "Dublicated trajectory");
    EXPECT_EQ(job.ScanBorder(1).firstgeometry, 2);
    EXPECT_EQ(job.ScanBorder(1).lastgeometry, 4);
    EXPECT_EQ(job.Geometry(4).Name, "t2");
    job.AddMXYZTrajectoryAsNewScanSteps(TMXYZTrajectory{});
    ASSERT_EQ(job.ScanCount(), 3);
    EXPECT_EQ(job.ScanBorder(2).GeomsCount(), 0);
}

TEST(StepInsert, StepsReadOutAsTrajectories) {
    TResultData store;
    TJobData& job = MakeScans(store, {2, 3});
    job.Geometry(3).FHasEnergy = true;
    job.Geometry(3).FEnergy = -7.5;
    job.Geometry(3).AddBond(0, 1, btSingle);
    const TGeomsTrajectory steps = job.GetScanStepsAsGeomsTrajectory(1);
    ASSERT_EQ(steps.Count(), 3);
    EXPECT_EQ(steps[0], &job.Geometry(2));
    EXPECT_EQ(job.GetScanStepsAsGeomsTrajectory(2).Count(), 0);
    UnderAssignCoords(job);  // orientation 0, which the read-out takes
    const TMXYZTrajectory traj = job.GetSimpleMXYZTrajectoryByGeometries(3, 10);
    ASSERT_EQ(traj.Count(), 2);
    EXPECT_EQ(traj.Item(0).str, "g3");
    EXPECT_TRUE(traj.Item(0).HasEnergy);
    EXPECT_EQ(traj.Item(0).MolData->BondsCount(), 1);
    EXPECT_DOUBLE_EQ(traj.Item(1).MolData->Atom(1).Pos.z, 4);
}

// The z of the second atom of every structure of a multi-structure XYZ file.
std::vector<double> SecondAtomZ(const std::filesystem::path& file) {
    TMXYZTrajectory traj;
    std::vector<std::string> lines;
    std::string text = ReadFile(file);
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t nl = text.find('\n', from);
        lines.push_back(text.substr(from, nl - from));
        from = nl == std::string::npos ? text.size() : nl + 1;
    }
    traj.UpdateFromMultXYZText(lines);
    std::vector<double> z;
    for (std::int32_t i = 0; i < traj.Count(); ++i) z.push_back(traj.Item(i).MolData->Atom(1).Pos.z);
    return z;
}

TEST(StepInsert, ScanStepsWrittenAsMultiStructureFiles) {
    ScopedUiServices ui{std::make_unique<RecordingUiServices>()};
    TResultData store;
    TJobData& job = MakeScans(store, {2, 3, 1});
    TempDir dir;
    job.SaveAllScanStepsToMultXYZFormat(dir / "last.xyz");
    EXPECT_EQ(SecondAtomZ(dir / "last.xyz"), (std::vector<double>{1, 4, 5}));
    job.SaveAllOptimizationStepsToMultXYZFormat(1, dir / "scan1.xyz");
    EXPECT_EQ(SecondAtomZ(dir / "scan1.xyz"), (std::vector<double>{2, 3, 4}));
    job.SaveAllOptimizationStepsToMultXYZFormat(7, dir / "none.xyz");
    EXPECT_FALSE(std::filesystem::exists(dir / "none.xyz"));
    TResultData empty;
    empty.AddNewJob().SaveAllScanStepsToMultXYZFormat(dir / "empty.xyz");
    EXPECT_FALSE(std::filesystem::exists(dir / "empty.xyz"));
}

}  // namespace
}  // namespace qm::test
