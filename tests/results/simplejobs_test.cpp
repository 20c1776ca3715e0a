// Jobs made from atoms and coordinates, molecules, coordinate text and force-field
// trajectories; deferred jobs; the lowest-energy structures of many files.
#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "foundation/MyStreams_u.h"
#include "molecule/chemdata_possiblebonds.h"
#include "results/resultdata_hooks.h"
#include "results/resultdata_load.h"
#include "results/resultdata_simplejobs.h"
#include "results/resultdata_store.h"
#include "support/test_env.h"

namespace qm::test {
namespace {

TMolData Water() {
    TMolData mol;
    mol.AddAtom(8, {0, 0, 0.117});
    mol.AddAtom(1, {0, 0.757, -0.467});
    mol.AddAtom(1, {0, -0.757, -0.467});
    mol.AddBond(btSingle, 0, 1);
    return mol;
}

TEST(SimpleJobs, BohrCoordinatesAreConvertedAndTheJobNodeHidden) {
    TResultData store;
    TIntArray atoms;
    atoms.Add(1);
    TVectsArray coords;
    coords.Add({1, 0, 0});
    TJobData& job = store.AddSimpleGeomJob(atoms, coords, "H atom", true);
    EXPECT_DOUBLE_EQ(job.MainGeometry()[0].x, 0.529177249);
    EXPECT_TRUE(job.MainGeometry().existing);
    EXPECT_TRUE(job.FHideJobNode);
    EXPECT_TRUE(job.fCorrect);
    EXPECT_EQ(job.fname, "H atom");
    EXPECT_EQ(job.MainGeometry().Name, "H atom");
    EXPECT_EQ(job.SourceAtoms(0).atoms.Count(), 1);
}

TEST(SimpleJobs, MoleculeJobsKeepPerceiveOrLeaveOutBonds) {
    ASSERT_TRUE(LoadAndPrepareBondsData());
    TResultData store;
    const TMolData water = Water();  // one O-H bond of two
    store.AddSimpleGeomJob(water, "own", true, false);
    store.AddSimpleGeomJob(water, "perceived", false, true);
    store.AddSimpleGeomJob(water, "none", false, false);
    ASSERT_EQ(store.JobsCount(), 3);
    EXPECT_EQ(store.Job(0).MainGeometry().BondsCount(), 1);
    EXPECT_EQ(store.Job(0).MainGeometry().BriefBondsCount(), 1);
    EXPECT_EQ(store.Job(1).MainGeometry().BondsCount(), 2);
    EXPECT_EQ(store.Job(2).MainGeometry().BondsCount(), 0);
    for (std::int32_t j = 0; j < 3; ++j) {
        EXPECT_EQ(store.Job(j).fatoms.Count(), 3);
        EXPECT_TRUE(store.Job(j).FHideJobNode);
    }
}

TEST(SimpleJobs, EmptyJobNameClearsOrSetsTheNames) {
    TResultData store;
    TJobData& job = store.AddNewJob();
    job.fname = "old";
    job.AssignMolDataJob(Water(), "");
    EXPECT_EQ(job.fname, "");
    TJobData& other = store.AddNewJob();
    other.fname = "old";
    other.MainGeometry().Name = "old";
    other.AssignMolDataJobWithoutBonds(Water(), "");
    EXPECT_EQ(other.fname, "");
    EXPECT_EQ(other.MainGeometry().Name, "");
}

// Coordinate text read as "element x y z" lines, in place of the current-molecule
// layer's reader.
class CoordTextHooks {
public:
    CoordTextHooks() {
        ResultDataHooks.ReadCoordText = [](std::span<const std::string> lines, TIntArray& atoms, TVectsArray& coords) {
            for (const std::string& line : lines) {
                char symbol[8]{};
                double x = 0, y = 0, z = 0;
                if (std::sscanf(line.c_str(), "%7s %lf %lf %lf", symbol, &x, &y, &z) != 4) continue;
                atoms.Add(std::string(symbol) == "O" ? 8 : 1);
                coords.Add({x, y, z});
            }
            return atoms.Count() > 0;
        };
        ResultDataHooks.CoordTextToMolecule = [](std::span<const std::string> lines) {
            TIntArray atoms;
            TVectsArray coords;
            TMolData mol;
            ResultDataHooks.ReadCoordText(lines, atoms, coords);
            for (std::int32_t i = 0; i < atoms.Count(); ++i) mol.AddAtom(static_cast<TAtomType>(atoms[i]), coords[i]);
            if (mol.AtomsCount() > 1) mol.AddBond(btSingle, 0, 1);
            return mol;
        };
    }
    ~CoordTextHooks() { ResultDataHooks = TResultDataHooks{}; }
    CoordTextHooks(const CoordTextHooks&) = delete;
    CoordTextHooks& operator=(const CoordTextHooks&) = delete;
};

TEST(SimpleJobs, CoordinateTextJobRecordsItsLinesAndSaysWhenItHasNoAtoms) {
    const CoordTextHooks hooks;
    TParserList list;
    for (const char* line : {"title", "O 0 0 0.1", "H 0 0.7 -0.4", "H 0 -0.7 -0.4", "end"}) list.Add(line);
    TResultData store;
    const TJobData& job = store.AddSimpleCoordsJobFromList(list, 1, 3, "Input", true, false);
    EXPECT_EQ(job.fatoms.Count(), 3);
    EXPECT_EQ(job.MainGeometry().Name, "Input");
    EXPECT_EQ(job.MainGeometry().sourcelines.Count(), 3);
    const TJobData& empty = store.AddSimpleCoordsJobFromList(list, 0, 0, "Input", true, false);
    EXPECT_EQ(empty.fatoms.Count(), 0);
    EXPECT_TRUE(empty.MainGeometry().existing);
    EXPECT_EQ(empty.MainGeometry().Name, "Input (no Cartesian coordinates printed)");
    const TJobData& absent = store.AddSimpleCoordsJobFromList(list, 0, 0, "Input", false, false);
    EXPECT_FALSE(absent.MainGeometry().existing);
}

// UTF-16LE bytes of the lines, each ended by CR LF.
std::string Utf16Text(const std::vector<std::string>& lines) {
    QString text;
    for (const std::string& line : lines) text += QString::fromStdString(line) + "\r\n";
    std::string bytes;
    for (const QChar c : text) {
        bytes.push_back(static_cast<char>(c.unicode() & 0xff));
        bytes.push_back(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

TEST(SimpleJobs, DeferredJobReadsItsLinesFromTheStreamOnce) {
    const CoordTextHooks hooks;
    const std::vector<std::string> head{"2", "first structure, whose lines are long enough to need chunks"};
    const std::vector<std::string> body{"O 0 0 0.1", "H 0 0.7 -0.4", "H 0 -0.7 -0.4"};
    const std::string headbytes = Utf16Text(head);
    const std::string bytes = headbytes + Utf16Text(body);
    TResultData store;
    auto stream = std::make_unique<TMemoryStream>();
    stream->Write(bytes.data(), bytes.size());
    store.FReadStream = std::move(stream);
    TJobData& job = store.AddNotYetReadXYZJob("Structure 7", static_cast<std::int32_t>(headbytes.size()), 3);
    EXPECT_TRUE(store.FDoNotShowSource);
    EXPECT_TRUE(job.fCorrect);
    EXPECT_TRUE(job.MainGeometry().existing);
    EXPECT_EQ(job.fatoms.Count(), 0);
    job.FinishLoad();
    EXPECT_FALSE(job.FNotReadYet);
    ASSERT_EQ(job.fatoms.Count(), 3);
    EXPECT_EQ(job.fatoms[0], 8);
    EXPECT_DOUBLE_EQ(job.MainGeometry()[1].y, 0.7);
    EXPECT_EQ(job.MainGeometry().BondsCount(), 1);
    EXPECT_EQ(job.fname, "Structure 7");
    job.FinishLoad();
    EXPECT_EQ(job.fatoms.Count(), 3);
}

TEST(SimpleJobs, ForceFieldTrajectoryIsAnOptimisationWithItsEnergies) {
    TMMGeomsTrajectory geoms;
    for (std::int32_t i = 0; i < 3; ++i) {
        auto g = std::make_unique<TMMGeom>();
        g->AddAtom(8, {0, 0, 0.1 * i});
        g->AddAtom(1, {0, 0.7, -0.4});
        g->FHasEnergy = true;
        g->FEnergy = -5.0 - 0.01 * i;
        geoms.Add(std::move(g));
    }
    TResultData store;
    const TJobData& job = store.AddMMTrajAsOpt(geoms, 0, 2);
    EXPECT_EQ(job.fname, "Trajectory data");
    EXPECT_EQ(job.ftype, jtopt);
    EXPECT_TRUE(job.fHasChargeMult);
    EXPECT_EQ(job.fMultiplicity, 2);
    ASSERT_EQ(job.GeometriesCount(), 3);
    EXPECT_DOUBLE_EQ(job.Geometry(2).FEnergy, -5.02);
    EXPECT_DOUBLE_EQ(job.Geometry(2)[0].z, 0.2);
    ASSERT_EQ(job.ScanCount(), 1);
    EXPECT_EQ(job.ScanBorder(0).lastgeometry, 2);
    EXPECT_EQ(job.Geometry(0).Name, "1: E=-5.0000000");
    EXPECT_TRUE(job.fCorrect);
}

TEST(SimpleJobs, LowestEnergyStructureOfEveryFile) {
    RegisterResultDataReaders();
    TempDir dir;
    WriteFile(dir / "a.xyz", "3\n energy: -5.07\nO 0 0 0.1\nH 0 0.7 -0.4\nH 0 -0.7 -0.4\n"
                             "3\n energy: -5.09\nO 0 0 0.2\nH 0 0.7 -0.4\nH 0 -0.7 -0.4\n");
    WriteFile(dir / "empty.txt", "nothing to read here\n");
    WriteFile(dir / "b.xyz", "3\n energy: -5.08\nO 0 0 0.3\nH 0 0.7 -0.4\nH 0 -0.7 -0.4\n"
                             "3\n energy: -5.01\nO 0 0 0.4\nH 0 0.7 -0.4\nH 0 -0.7 -0.4\n");
    bool foundempty = false;
    const TMXYZTrajectory traj =
        ReadMXYZTrajectoryFromManyFiles({dir / "a.xyz", dir / "empty.txt", dir / "b.xyz"}, foundempty);
    EXPECT_TRUE(foundempty);
    ASSERT_EQ(traj.Count(), 2);
    EXPECT_EQ(traj.Item(0).str, "Structure 1 E=-5.09");
    EXPECT_EQ(traj.Item(1).str, "Structure 2 E=-5.08");
    EXPECT_DOUBLE_EQ(traj.Item(1).MolData->Atom(0).Pos.z, 0.3);
}

}  // namespace
}  // namespace qm::test
