// Queries across the jobs of a store: why orbitals cannot be shown, the lowest-energy
// structure and its description, thermochemistry and dipoles from the last job that has
// them, completeness, the data as a trajectory, SDF export and archive summaries.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/recording_ui_services.h"
#include "results/resultdata_store.h"
#include "support/test_env.h"

namespace qm::test {
namespace {

// A job of one hydrogen molecule with `steps` steps at energies -1 - 0.001 * i.
TJobData& AddOpt(TResultData& store, std::int32_t steps) {
    TJobData& job = store.AddNewJob();
    job.ftype = jtopt;
    job.fatoms.Add(1);
    job.fatoms.Add(1);
    for (std::int32_t i = 0; i < steps; ++i) {
        TStepGeometry& step = job.GrowGeometries();
        step.Add({0, 0, 0});
        step.Add({0, 0, 0.7 + 0.01 * i});
        step.Name = "step " + std::to_string(i);
        step.FHasEnergy = true;
        step.FEnergy = -1.0 - 0.001 * i;
    }
    job.SetStandScanBorders();
    return job;
}

TJobData& AddSinglePoint(TResultData& store) {
    TJobData& job = store.AddNewJob();
    job.fatoms.Add(1);
    job.fatoms.Add(1);
    job.MainGeometry().Add({0, 0, 0});
    job.MainGeometry().Add({0, 0, 0.74});
    job.MainGeometry().existing = true;
    return job;
}

TEST(StoreQueriesAcross, OrbitalsErrorTellsWhatIsMissing) {
    TResultData store;
    std::string error;
    EXPECT_TRUE(store.GetOrbitalsErrorString(error));
    EXPECT_EQ(error, "No computation file loaded.");

    TJobData& job = AddSinglePoint(store);
    EXPECT_TRUE(store.GetOrbitalsErrorString(error));
    EXPECT_EQ(error, "Could not read orbitals from the file.");

    job.MainGeometry().EditOrbitals().OrbExisting = true;
    job.MainGeometry().EditOrbitals().FName = "Orbitals";
    EXPECT_TRUE(store.GetOrbitalsErrorString(error));
    EXPECT_EQ(error, "Could not read orbitals properly (probably the basis set is not printed in the file).");
    EXPECT_TRUE(store.GetAllOrbitals().empty());

    job.FBasisData.Existing = true;
    EXPECT_FALSE(store.GetOrbitalsErrorString(error));
    EXPECT_EQ(error, "");
    const auto orbitals = store.GetAllOrbitals();
    ASSERT_EQ(orbitals.size(), 1u);
    EXPECT_EQ(orbitals[0].first, "Orbitals");
    EXPECT_EQ(orbitals[0].second, &job.MainGeometry().Orbitals());
}

// The description line naming the job and geometry of the lowest energy when step
// `lowest` of a ten-step optimisation has it.
std::string BestLine(std::int32_t lowest) {
    TResultData store;
    store.fFileName = "/w/opt.log";
    TJobData& job = AddOpt(store, 10);
    for (std::int32_t i = 0; i < 10; ++i) job.Geometry(i).FEnergy = i == lowest ? -2.0 : -1.0;
    TMXYZMol mol;
    std::int32_t jobnum = -5;
    std::int32_t geomnum = -5;
    EXPECT_TRUE(store.FindBestMinEnGeomAsMXYZMol(mol, jobnum, geomnum));
    EXPECT_EQ(jobnum, 0);
    EXPECT_EQ(geomnum, lowest);
    EXPECT_TRUE(mol.HasEnergy);
    EXPECT_EQ(mol.MolData->AtomsCount(), 2);
    EXPECT_EQ(mol.FileDataForQJL->filename, "/w/opt.log");
    const std::vector<std::string>& d = *mol.description;
    EXPECT_EQ(d.at(0), "/w/opt.log");
    EXPECT_EQ(d.at(4), "Energy: -2");
    return d.at(2);
}

TEST(StoreQueriesAcross, LowestEnergyGeometryIsDescribedByItsPlace) {
    EXPECT_EQ(BestLine(7), "Job 1, geometry 7 (nearly latest)");
    EXPECT_EQ(BestLine(9), "Job 1, geometry 9 (latest)");
    EXPECT_EQ(BestLine(3), "Job 1, geometry 3");
}

TEST(StoreQueriesAcross, FinalGeometryWinsOverAnEqualLastStep) {
    TResultData store;
    TJobData& job = AddOpt(store, 3);
    job.MainGeometry().Add({0, 0, 0});
    job.MainGeometry().Add({0, 0, 0.8});
    job.MainGeometry().existing = true;
    job.MainGeometry().FHasEnergy = true;
    job.MainGeometry().FEnergy = job.Geometry(2).FEnergy;
    double energy = 0;
    std::int32_t jobnum = 0;
    std::int32_t geomnum = 0;
    ASSERT_TRUE(store.FindBestMinEnergy(energy, jobnum, geomnum));
    EXPECT_EQ(geomnum, -1);
    EXPECT_DOUBLE_EQ(energy, -1.002);
}

TEST(StoreQueriesAcross, WithoutEnergiesTheLastJobsGeometryIsNoLowestEnergy) {
    TResultData store;
    AddSinglePoint(store);
    AddSinglePoint(store).MainGeometry()[1].z = 0.75;
    TMXYZMol mol;
    std::int32_t jobnum = 0;
    std::int32_t geomnum = 0;
    ASSERT_TRUE(store.FindBestMinEnGeomAsMXYZMol(mol, jobnum, geomnum));
    EXPECT_FALSE(mol.HasEnergy);
    EXPECT_EQ(jobnum, 1);
    EXPECT_EQ(geomnum, -1);
    EXPECT_DOUBLE_EQ(mol.MolData->Atom(1).Pos.z, 0.75);
    double energy = 0;
    EXPECT_FALSE(store.FindBestMinEnergy(energy, jobnum, geomnum));
}

TEST(StoreQueriesAcross, DipoleAndThermochemistryComeFromTheLastJobThatHasThem) {
    TResultData store;
    AddSinglePoint(store).MainGeometry().FHasDipole = true;
    store.Job(0).MainGeometry().FDipole = {3, 4, 0};
    store.Job(0).FThermochemData.HasTotalG = true;
    store.Job(0).FThermochemData.TotalG = -1.5;
    AddSinglePoint(store);
    double res = 0;
    std::int32_t jobnum = -1;
    ASSERT_TRUE(store.FindDipole(3, res, jobnum));
    EXPECT_DOUBLE_EQ(res, 5);
    EXPECT_EQ(jobnum, 0);
    ASSERT_TRUE(store.FindDipole(1, res, jobnum));
    EXPECT_DOUBLE_EQ(res, 4);
    res = 99;
    EXPECT_TRUE(store.FindDipole(7, res, jobnum));
    EXPECT_DOUBLE_EQ(res, 99);
    ASSERT_TRUE(store.FindThermDatGibbsEnergy(res, jobnum));
    EXPECT_DOUBLE_EQ(res, -1.5);
    EXPECT_FALSE(store.FindThermDatZPE(res, jobnum));
    // The last job with a geometry decides the final energy, even without one.
    store.Job(0).MainGeometry().FHasEnergy = true;
    EXPECT_FALSE(store.FindOptFinalGeomEnergy(res, jobnum));
    store.Job(1).MainGeometry().FHasEnergy = true;
    store.Job(1).MainGeometry().FEnergy = -1.17;
    ASSERT_TRUE(store.FindOptFinalGeomEnergy(res, jobnum));
    EXPECT_DOUBLE_EQ(res, -1.17);
}

TEST(StoreQueriesAcross, CompletenessNeedsTheCpuTimeOfAGaussianOutputOnly) {
    TResultData store;
    EXPECT_FALSE(store.IsComplete());
    AddSinglePoint(store);
    store.fType = jftOrca;
    EXPECT_TRUE(store.IsComplete());
    store.fType = jftGauss;
    EXPECT_FALSE(store.IsComplete());
    EXPECT_FALSE(store.HasTotalJobCPUTime());
    store.Job(0).FHasJobCPUTime = true;
    store.Job(0).FJobCPUTimeSecs = 69.8;
    EXPECT_TRUE(store.IsComplete());
    EXPECT_TRUE(store.HasTotalJobCPUTime());
    EXPECT_DOUBLE_EQ(store.GetTotalJobCPUTimeSecs(), 69.8);
}

TEST(StoreQueriesAcross, GeometriesWithOrbitalEnergiesUnderTheirCaptions) {
    TResultData store;
    TJobData& job = AddOpt(store, 3);
    for (std::int32_t i = 0; i < 2; ++i) {
        job.Geometry(i).FHasMOEnergies = true;
        job.Geometry(i).EditMOEnergies().Name = "Alpha eigenvalues " + std::to_string(i);
    }
    const auto geoms = store.GetAllGeomsWithEnergies();
    ASSERT_EQ(geoms.size(), 2u);
    EXPECT_EQ(geoms[1].first, "Alpha eigenvalues 1");
    EXPECT_EQ(geoms[1].second, &job.Geometry(1));
}

TEST(StoreQueriesAcross, DataAsTrajectoryIsTheStepsOfOneJobOrOneStructurePerJob) {
    TResultData store;
    AddSinglePoint(store);
    EXPECT_EQ(store.GetTotalTrajectorySize(), 0);
    EXPECT_EQ(store.GetDataAsMXYZTrajectory().Count(), 0);
    TResultData opt;
    AddOpt(opt, 4);
    EXPECT_EQ(opt.GetTotalTrajectorySize(), 4);
    const TMXYZTrajectory steps = opt.GetDataAsMXYZTrajectory();
    ASSERT_EQ(steps.Count(), 4);
    EXPECT_EQ(steps.Item(3).str, "step 3");
    AddSinglePoint(opt).fname = "second";
    EXPECT_EQ(opt.GetTotalTrajectorySize(), 2);
    const TMXYZTrajectory jobs = opt.GetDataAsMXYZTrajectory();
    ASSERT_EQ(jobs.Count(), 2);
    EXPECT_EQ(jobs.Item(1).str, "second");
    EXPECT_DOUBLE_EQ(jobs.Item(0).MolData->Atom(1).Pos.z, 0.73);
}

TEST(StoreQueriesAcross, SdfExportWritesTheJobsGeometryOrNothing) {
    TResultData store;
    AddSinglePoint(store).fname = "hydrogen";
    TempDir dir;
    store.SaveToSDFFormat(dir / "none.sdf", 1, false, 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "none.sdf"));
    store.SaveToSDFFormat(dir / "h2.sdf", 0, false, 0);
    const std::string text = ReadFile(dir / "h2.sdf");
    EXPECT_EQ(text.substr(0, 8), "hydrogen");
    EXPECT_NE(text.find("$$$$"), std::string::npos);
}

TEST(StoreQueriesAcross, ArchiveSummariesOfTheCorrectJobsOfAGaussianOutput) {
    ScopedUiServices ui{std::make_unique<RecordingUiServices>()};
    TResultData store;
    store.fFileName = "/w/run.log";
    for (std::int32_t i = 0; i < 3; ++i) {
        TJobData& job = AddSinglePoint(store);
        job.fCorrect = i > 0;
        job.fdescription.Add("abstract");
        job.ffulldescr.Add("Source file: /w/run.log");
    }
    store.fType = jftOrca;
    EXPECT_FALSE(store.ExportInfos().has_value());
    EXPECT_EQ(static_cast<RecordingUiServices&>(Ui()).Count("beep"), 1u);
    store.fType = jftGauss;
    const auto infos = store.ExportInfos();
    ASSERT_TRUE(infos.has_value());
    ASSERT_EQ(infos->size(), 2u);
    EXPECT_EQ((*infos)[0].JobNum, 1);
    EXPECT_EQ((*infos)[1].JobNum, 2);
    EXPECT_EQ((*infos)[1].Name, "run.log job 3");
    EXPECT_EQ((*infos)[0].SourceFile, "/w/run.log");
    EXPECT_EQ((*infos)[0].Atoms.Count(), 2);
    EXPECT_DOUBLE_EQ((*infos)[0].Coords[1].z, 0.74);
    ASSERT_EQ((*infos)[0].Description.Count(), 3);
    EXPECT_EQ((*infos)[0].Description.AnsiLine(1), "");
    EXPECT_EQ((*infos)[0].Description.AnsiLine(2), "abstract");
}

TEST(StoreQueriesAcross, KindsOfData) {
    TResultData store;
    EXPECT_FALSE(store.HasOptJobs());
    AddSinglePoint(store);
    EXPECT_FALSE(store.HasOptJobs());
    EXPECT_TRUE(store.CheckDataIsSingleGeometry());
    AddOpt(store, 2);
    EXPECT_TRUE(store.HasOptJobs());
    EXPECT_FALSE(store.CheckDataIsSingleGeometry());
    EXPECT_FALSE(store.HasCubes());
    store.Job(0).ftype = jtcube;
    EXPECT_TRUE(store.HasCubes());
    EXPECT_FALSE(store.IsQJL());
    std::int32_t type = 5;
    EXPECT_TRUE(store.GetQJLInpFileType(type));
    EXPECT_EQ(type, 0);
}

}  // namespace
}  // namespace qm::test
