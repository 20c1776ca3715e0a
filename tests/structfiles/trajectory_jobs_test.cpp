// Trajectories into jobs, and multi-structure XYZ files of any size through the big-file
// road with the frame filter.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/OutProcNoPercent_u.h"
#include "molecule/MolMechAdv_u.h"
#include "platform/tick_source.h"
#include "results/bigfilesparser_u.h"
#include "structfiles/bigfile_road.h"
#include "structfiles/trajectory_jobs.h"
#include "structfiles_support.h"

namespace qm {
namespace {

// The tests depend on the bond table that the base fixture reads, because several of them count
// the bonds of the loaded steps.
class TrajectoryJobs : public test::StructFilesTest {};

std::vector<std::string> StepNames(const TJobData& job) {
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < job.GeometriesCount(); ++i) names.push_back(job.Geometry(i).Name);
    return names;
}

// A structure of `atoms` (element numbers) on the x axis, named `name`.
void AddStructure(TMXYZTrajectory& traj, const std::vector<TAtomType>& atoms, const std::string& name,
                  double shift = 0) {
    // Neighbours are 1.1 angstrom apart, close enough for bonds in the hydrogen and oxygen chains
    // used here. The shift moves the whole structure, so steps differ in position while their
    // bonds stay the same.
    auto mol = std::make_unique<TMolData>();
    for (std::size_t i = 0; i < atoms.size(); ++i) mol->AddAtom(atoms[i], {1.1 * static_cast<double>(i) + shift, 0, 0});
    traj.AddSimpleMolData(std::move(mol), name);
}

// Reads with the kind fixed to multi-structure XYZ, so nothing is detected from the content.
// `showsource` is an output that tells whether the file's text can be shown with the result.
TResultData ReadBig(const std::filesystem::path& file, const TReadByParts& filter, bool& showsource) {
    TResultData store;
    store.FSourceFileSize = static_cast<std::int64_t>(std::filesystem::file_size(file));
    AddFromBigFile(store, file, jftMultyStructXYZ, filter, showsource);
    return store;
}

TEST_F(TrajectoryJobs, XtbOptimisationLogGivesItsStepsWithTheCaptionEnergies) {
    bool showsource = false;
    const TResultData store = ReadBig(test::StructFixture("dvb_xtbopt.log"), TReadByParts::All(), showsource);
    EXPECT_TRUE(showsource);
    EXPECT_FALSE(store.FDoNotShowSource);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    ASSERT_EQ(job.GeometriesCount(), 6);
    const TParserList text = test::LoadFixture("structfiles/dvb_xtbopt.log");
    const std::vector<std::int32_t> captions = test::LinesWith(text, " energy:");
    // The captions are indexed below, so their number is checked first with a fatal assertion.
    ASSERT_EQ(captions.size(), 6u);
    for (std::int32_t i = 0; i < 6; ++i) {
        const std::string_view caption = text.AnsiLine(captions[static_cast<std::size_t>(i)]);
        EXPECT_EQ(job.Geometry(i).Name, caption);
        // The first number of an xtb caption, not the gradient norm after it.
        EXPECT_DOUBLE_EQ(job.Geometry(i).FEnergy, test::NumberWord(caption, 1)) << i;
        // C10H10 has 20 atoms: a step keeps its atom rows as source lines, without the count and
        // the caption.
        EXPECT_EQ(job.Geometry(i).sourcelines.Count(), 20);
        EXPECT_GT(job.Geometry(i).BondsCount(), 0);
    }
    EXPECT_EQ(job.fname, "Multiple files for structure C10H10");
    ASSERT_EQ(job.ScanCount(), 1);
    EXPECT_EQ(job.ScanBorder(0).name, "ZYZ geometries");
    EXPECT_EQ(store.fName, "Multiple XYZ files");
    EXPECT_TRUE(job.fCorrect);
}

TEST_F(TrajectoryJobs, OrcaTrajectoryTakesTheLastNumberOfItsCaptions) {
    bool showsource = false;
    const TResultData store = ReadBig(test::StructFixture("example_MEP_trj.xyz"), TReadByParts::All(), showsource);
    ASSERT_EQ(store.JobsCount(), 1);
    ASSERT_EQ(store.Job(0).GeometriesCount(), 10);
    EXPECT_NEAR(store.Job(0).Geometry(0).FEnergy, -344.38777, 1e-5);
    // The energy must keep the digits of the caption; this comparison allows only a few units in
    // the last place.
    EXPECT_DOUBLE_EQ(store.Job(0).Geometry(0).FEnergy, -344.387777144914);
}

TEST_F(TrajectoryJobs, FiltersOfSmallFiles) {
    bool showsource = false;
    // Frames count from 0, and the arguments are the stride and the first frame. Each(3, 1) on ten
    // frames takes 1, 4 and 7; the next would be 10, past the end.
    const TResultData each = ReadBig(test::StructFixture("example_MEP_trj.xyz"), TReadByParts::Each(3, 1), showsource);
    const TResultData all = ReadBig(test::StructFixture("example_MEP_trj.xyz"), TReadByParts::All(), showsource);
    ASSERT_EQ(each.Job(0).GeometriesCount(), 3);
    for (std::int32_t k = 0; k < 3; ++k) EXPECT_EQ(each.Job(0).Geometry(k).Name, all.Job(0).Geometry(1 + 3 * k).Name);
    // Both borders are included and the upper one may lie beyond the file: of 8 to 20 only frames
    // 8 and 9 exist.
    const TResultData part = ReadBig(test::StructFixture("example_MEP_trj.xyz"), TReadByParts::Part(8, 20), showsource);
    EXPECT_EQ(StepNames(part.Job(0)), (std::vector<std::string>{all.Job(0).Geometry(8).Name, all.Job(0).Geometry(9).Name}));
}

// A file above 100,000,000 bytes of one-atom frames "frame K", each padded by a blank line
// of 10,000 characters, streams through the line window with the filter.
TEST_F(TrajectoryJobs, AFileAboveTheWholeFileLimitStreamsWithTheFrameFilter) {
    const test::TempDir dir;
    const std::filesystem::path file = dir / "big.xyz";
    constexpr int kFrames = 10100;
    {
        // The inner block closes the stream, which flushes it, before the size is taken. Binary
        // mode keeps each line end at one byte on every platform.
        std::ofstream out(file, std::ios::binary);
        const std::string pad(10000, ' ');
        for (int k = 0; k < kFrames; ++k) out << "1\nframe " << k << "\n" << pad << "\nHe 0.0 0.0 " << k << ".0\n";
    }
    // Guards the purpose of the test. 10,100 frames of more than 10,000 bytes give over
    // 101,000,000 bytes; a file under the limit would not be streamed.
    ASSERT_GT(std::filesystem::file_size(file), static_cast<std::uintmax_t>(TBigFilesParser::kWholeFileLimit));
    // Starts as true, so the check below proves that the reading cleared it.
    bool showsource = true;
    const TResultData each = ReadBig(file, TReadByParts::Each(5, 2), showsource);
    EXPECT_FALSE(showsource);
    EXPECT_TRUE(each.FDoNotShowSource);
    ASSERT_EQ(each.JobsCount(), 1);
    const TJobData& job = each.Job(0);
    // The division rounds up: (10100 - 2 + 4) / 5 = 2020 frames, from frame 2 to frame 10097. The
    // z coordinate repeats the frame number, so a caption paired with the wrong atoms would show.
    ASSERT_EQ(job.GeometriesCount(), (kFrames - 2 + 4) / 5);
    for (std::int32_t i = 0; i < job.GeometriesCount(); ++i) {
        ASSERT_EQ(job.Geometry(i).Name, "frame " + std::to_string(2 + 5 * i));
        EXPECT_DOUBLE_EQ(job.Geometry(i)[0].z, 2 + 5 * i);
    }
    EXPECT_EQ(job.Geometry(0).sourcelines.Count(), 0);  // no source lines for a streamed file

    // Eleven frames, as both 10 and 20 are included.
    const TResultData part = ReadBig(file, TReadByParts::Part(10, 20), showsource);
    std::vector<std::string> expected;
    for (int k = 10; k <= 20; ++k) expected.push_back("frame " + std::to_string(k));
    EXPECT_EQ(StepNames(part.Job(0)), expected);
}

TEST_F(TrajectoryJobs, StoppingTheReadingKeepsTheFramesReadSoFar) {
    const test::TempDir dir;
    std::string text;
    for (int k = 0; k < 100; ++k) text += "1\nframe " + std::to_string(k) + "\nHe 0 0 " + std::to_string(k) + "\n";
    test::WriteFile(dir / "frames.xyz", text);
    // The busy window is polled every 100 lines; its Cancel is pressed at the third poll.
    int polls = 0;
    // The lambda refers to the local counter, so it must not stay installed after this test.
    // Comparing with exactly 3 presses the button once, however often the ticks are read
    // afterwards.
    SetTickSource([&polls] {
        if (++polls == 3) OutProcNoPercentForm().View().onButton();
        return static_cast<std::uint32_t>(polls);
    });
    bool showsource = false;
    const TResultData store = ReadBig(dir / "frames.xyz", TReadByParts::All(), showsource);
    // Restored before the first fatal assertion, which would leave the function early and keep a
    // tick source pointing at a dead variable.
    SetTickSource({});
    ASSERT_EQ(store.JobsCount(), 1);
    const std::vector<std::string> names = StepNames(store.Job(0));
    ASSERT_GT(names.size(), 0u);
    ASSERT_LT(names.size(), 100u);
    // Where the reading stops is not fixed by the test, only that it is neither at the start nor
    // at the end. The frames kept must be an unbroken run from frame 0.
    for (std::size_t k = 0; k < names.size(); ++k) EXPECT_EQ(names[k], "frame " + std::to_string(k));
}

TEST_F(TrajectoryJobs, StructuresWithoutCaptionsAreNumbered) {
    const test::TempDir dir;
    // No count lines and no captions: blank lines alone separate the structures, and the generated
    // names count from 1.
    test::WriteFile(dir / "plain.xyz", "He 0 0 0\nHe 0 0 1\n\nHe 0 0 0\nHe 0 0 1.1\n\nHe 0 0 0\nHe 0 0 1.2\n");
    bool showsource = false;
    const TResultData store = ReadBig(dir / "plain.xyz", TReadByParts::All(), showsource);
    ASSERT_EQ(store.JobsCount(), 1);
    EXPECT_EQ(StepNames(store.Job(0)), (std::vector<std::string>{"Geometry 1", "Geometry 2", "Geometry 3"}));
}

TEST_F(TrajectoryJobs, StructuresOfDifferentAtomsBecomeJobsOfTheirOwn) {
    const test::TempDir dir;
    // Two atoms against three cannot share a job. Each structure becomes the main geometry of its
    // own job, named by its caption, with the caption's number as the energy.
    test::WriteFile(dir / "mixed.xyz",
                    "2\nhydrogen -1.17\nH 0 0 0\nH 0 0 0.74\n3\nwater -76.4\nO 0 0 0\nH 0.96 0 0\nH -0.24 0.93 0\n");
    bool showsource = false;
    const TResultData store = ReadBig(dir / "mixed.xyz", TReadByParts::All(), showsource);
    ASSERT_EQ(store.JobsCount(), 2);
    EXPECT_EQ(store.fName, "Multiple XYZ files (different atoms)");
    EXPECT_TRUE(store.FShowAsUpNode);
    EXPECT_EQ(store.Job(1).fname, "water -76.4");
    EXPECT_TRUE(store.Job(1).FHideJobNode);
    EXPECT_DOUBLE_EQ(store.Job(1).MainGeometry().FEnergy, -76.4);
    EXPECT_EQ(store.Job(1).MainGeometry().BondsCount(), 2);
    EXPECT_EQ(store.Job(1).MainGeometry().Description.AnsiLine(0), "water -76.4");
    EXPECT_EQ(store.Job(1).MainGeometry().sourcelines.Count(), 3);
}

TEST_F(TrajectoryJobs, ASecondTrajectoryIsAppendedAsAScanStepOnlyWhenItFits) {
    TMXYZTrajectory first, second, other;
    AddStructure(first, {8, 1, 1}, "a energy: -5.1 gnorm: 0.2 xtb: 6.6.1");
    AddStructure(first, {8, 1, 1}, "b energy: -5.2 gnorm: 0.1 xtb: 6.6.1", 0.01);
    AddStructure(second, {8, 1, 1}, "c 1.5 and 2.5");
    AddStructure(second, {8, 1, 1}, "no number", 0.02);
    AddStructure(other, {1, 1}, "h2");
    // Only the first trajectory carries times. Two structures of 6.25 seconds give the 12.5
    // seconds expected in the description of the first scan step.
    for (TMXYZMol& item : first) item.HasJobCPUTime = true, item.JobCPUTimeSecs = 6.25;

    TResultData store;
    DoAddMultXYZFromTrajectory(store, first, false, true, false, false, nullptr);
    // The second trajectory has the same elements in the same order, so it extends the job: its
    // structures become geometries 2 and 3 and get a scan step of their own.
    DoAddMultXYZFromTrajectory(store, second, true, false, true, false, nullptr);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    ASSERT_EQ(job.GeometriesCount(), 4);
    ASSERT_EQ(job.ScanCount(), 2);
    EXPECT_EQ(job.ScanBorder(1).firstgeometry, 2);
    EXPECT_EQ(job.ScanBorder(1).lastgeometry, 3);
    EXPECT_EQ(job.ScanBorder(1).name, "ZYZ geometries");
    EXPECT_EQ(job.fname, "Multiple files for structure H2O");
    ASSERT_NE(job.ScanBorder(0).Description, nullptr);
    EXPECT_EQ(job.ScanBorder(0).Description->AnsiLine(0), "Total jobs CPU time: 12.5 seconds");
    // xtb captions give their first number; the first step's caption decides for the job.
    EXPECT_DOUBLE_EQ(job.Geometry(0).FEnergy, -5.1);
    EXPECT_DOUBLE_EQ(job.Geometry(1).FEnergy, -5.2);
    // The caption "c 1.5 and 2.5" is not from xtb and would give 2.5 by itself. The job's first
    // step has an xtb caption, so the first number is taken for the appended steps too.
    EXPECT_DOUBLE_EQ(job.Geometry(2).FEnergy, 1.5);
    // A caption without a number leaves the energy unset instead of storing a zero.
    EXPECT_FALSE(job.Geometry(3).FHasEnergy);
    EXPECT_EQ(job.Geometry(1).BondsCount(), 2);

    // Other atoms, or no scan step to append to: a new job.
    DoAddMultXYZFromTrajectory(store, other, true, false, true, false, nullptr);
    EXPECT_EQ(store.JobsCount(), 2);
    TResultData plain;
    // A job with one atom and no scan step, so there is nothing the trajectory could be appended
    // to.
    plain.AddNewJob().fatoms.Add(8);
    DoAddMultXYZFromTrajectory(plain, other, true, false, true, false, nullptr);
    EXPECT_EQ(plain.JobsCount(), 2);
    // Without the check the caller's choice stands; an empty trajectory adds nothing.
    TResultData empty;
    DoAddMultXYZFromTrajectory(empty, TMXYZTrajectory{}, false, true, true, false, nullptr);
    EXPECT_EQ(empty.JobsCount(), 0);
}

TEST_F(TrajectoryJobs, OtherCaptionsGiveTheirLastNumber) {
    TMXYZTrajectory traj;
    // The rule goes by position, not meaning: the last number here is the 1.5 in the brackets, not
    // the value after "E=". In the next caption the last number is -1.18, found although it is
    // joined to "E=".
    AddStructure(traj, {1, 1}, "step 1 E=-1.17 (1.5 s)");
    AddStructure(traj, {1, 1}, "step 2 E=-1.18", 0.01);
    TResultData store;
    DoAddMultXYZFromTrajectory(store, traj, false, true, false, false, nullptr);
    EXPECT_DOUBLE_EQ(store.Job(0).Geometry(0).FEnergy, 1.5);
    EXPECT_DOUBLE_EQ(store.Job(0).Geometry(1).FEnergy, -1.18);
}

}  // namespace
}  // namespace qm
