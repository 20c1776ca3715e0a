// The current molecule handed to the result data, and the coordinate-text readers the
// current-molecule layer lends it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "current/CurrentMolJobs.h"
#include "current/current_fixture.h"
#include "foundation/MyStreams_u.h"
#include "molecule/chemdata_possiblebonds.h"
#include "results/resultdata_store.h"

namespace qm::test {
namespace {

class CurrentJobs : public CurrentMoleculeTest {};

TEST_F(CurrentJobs, StoreBecomesOneJobOfTheShownMoleculeWithItsBonds) {
    // Only one of the two O-H bonds is given, so copied bonds can be told from perceived ones:
    // perception would find the second as well.
    Build({{8, {0, 0, 0.117}}, {1, {0, 0.757, -0.467}}, {1, {0, -0.757, -0.467}}}, {{0, 1}});
    TResultData store;
    // An earlier job and file name, to show that the update replaces the store's contents instead
    // of adding to them.
    store.AddNewJob().fname = "old";
    store.fName = "old file";
    UpdateFromCurrentMol(store);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fname, "Molecule");
    EXPECT_EQ(store.fName, "");
    ASSERT_EQ(job.fatoms.Count(), 3);
    EXPECT_DOUBLE_EQ(job.MainGeometry()[1].y, 0.757);
    EXPECT_EQ(job.MainGeometry().BondsCount(), 1);  // the shown bond, none perceived
}

TEST_F(CurrentJobs, ShownMoleculeAsAOneStructureTrajectory) {
    Build({{8, {0, 0, 0.117}}, {1, {0, 0.757, -0.467}}, {1, {0, -0.757, -0.467}}});
    // The flag true leaves the formula out of the title; false appends it, here as "(H2O)".
    EXPECT_EQ(GetSingleStepTrajectoryFromCurrentMol(true).Item(0).str, "Structure 1");
    const TMXYZTrajectory traj = GetSingleStepTrajectoryFromCurrentMol(false);
    ASSERT_EQ(traj.Count(), 1);
    EXPECT_EQ(traj.Item(0).str, "Structure 1 (H2O)");
    EXPECT_EQ(traj.Item(0).MolData->AtomsCount(), 3);
}

TEST_F(CurrentJobs, CoordinateTextJobsReadThroughTheCurrentMoleculesReaders) {
    TParserList list;
    // Turbomole coordinates are in bohr with the element symbol last, so y = 1.4305 is stored as
    // 1.4305 * 0.529177249, about 0.757 angstrom.
    for (const char* line : {"$coord", "0.0 0.0 0.2214 o", "0.0 1.4305 -0.8857 h", "0.0 -1.4305 -0.8857 h",
                             "$end"})
        list.Add(line);
    TResultData store;
    // Indexes 0 and 4 are the $coord and $end lines; the three lines between them become the
    // atoms.
    const TJobData& job = store.AddSimpleCoordsJobFromList(list, 0, 4, "Turbomole coordinates", true, true);
    ASSERT_EQ(job.fatoms.Count(), 3);
    EXPECT_EQ(job.fatoms[0], 8);
    EXPECT_DOUBLE_EQ(job.MainGeometry()[1].y, 1.4305 * 0.529177249);
    EXPECT_EQ(job.MainGeometry().Name, "Turbomole coordinates");
}

TEST_F(CurrentJobs, DeferredStructureReadsWithItsPerceivedBonds) {
    // The text holds no bonds, so they must be perceived from distances, and the bond data is
    // loaded before the job is read.
    ASSERT_TRUE(LoadAndPrepareBondsData());
    std::string bytes;
    // A zero byte after each ASCII character makes the text UTF-16 little-endian, two bytes per
    // character.
    for (const char c : std::string("skipped line\r\nO 0 0 0.117\r\nH 0 0.757 -0.467\r\nH 0 -0.757 -0.467\r\n")) {
        bytes.push_back(c);
        bytes.push_back('\0');
    }
    TResultData store;
    auto stream = std::make_unique<TMemoryStream>();
    stream->Write(bytes.data(), bytes.size());
    // The store takes over the stream because the job reads from it only later, in FinishLoad.
    store.FReadStream = std::move(stream);
    // The offset is in bytes: "skipped line" and its line break are 14 characters, so the first
    // atom line starts at byte 28. The 3 is the number of atoms to read.
    TJobData& job = store.AddNotYetReadXYZJob("water", 2 * 14, 3);
    job.FinishLoad();
    ASSERT_EQ(job.fatoms.Count(), 3);
    // Each O-H distance is about 0.96 angstrom and H-H about 1.51, so just the two O-H pairs are
    // bonded.
    EXPECT_EQ(job.MainGeometry().BondsCount(), 2);
    EXPECT_EQ(job.fname, "water");
}

}  // namespace
}  // namespace qm::test
