// GAMESS BOMD and TRJ trajectories read frame by frame: steps, energies, times and
// velocities, the frame filters, the file held whole or walked through the window, damaged
// and cut files, and a file above 100,000,000 bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "molecule/chemdata_possiblebonds.h"
#include "platform/recording_ui_services.h"
#include "readers/gaussian_gamess/gamess_bigtraj.h"
#include "readers/gaussian_gamess/register_gamess.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"
#include "support/gamess_trajectory_files.h"
#include "support/test_env.h"

namespace qm {
namespace {

constexpr double cBohr = 0.529177249;

std::vector<std::string> FixtureLines(const std::string& name) {
    return test::ReadTextLines(test::TestData("gamess_traj/" + name));
}

std::vector<std::int32_t> Atoms(const TJobData& job) {
    return std::vector<std::int32_t>(job.fatoms.Items().begin(), job.fatoms.Items().end());
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

using test::MarkerLines;

class BigTrajectory : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGamessReaders();
        LoadAndPrepareBondsData();
    }
    // Reads a trajectory text as the opening road does (a job that gets no step goes).
    TResultData& Read(const std::string& name, const std::string& text, const TReadByParts& parts = {}) {
        test::WriteFile(dir / name, text);
        const TJobFileType kind = WatchFileType(dir / name);
        EXPECT_EQ(AddFromBigTrajectoryFile(store, dir / name, kind, parts, showsource), TLoadOutcome::Read);
        return store;
    }
    TReadByParts Every(std::int32_t each, std::int32_t start) {
        TReadByParts p;
        p.useconstraints = p.readindividsteps = true;
        p.indivstepseach = each;
        p.indivstepsstart = start;
        return p;
    }
    std::unique_ptr<RecordingUiServices> owned = std::make_unique<RecordingUiServices>();
    RecordingUiServices& ui = *owned;
    ScopedUiServices scoped{std::move(owned)};
    test::TempDir dir;
    TResultData store;
    bool showsource = false;
};

TEST_F(BigTrajectory, BomdFramesAreStepsWithEnergiesTimesAndVelocities) {
    const std::vector<std::string> lines = FixtureLines("water_bomd.irc");
    Read("water.irc", Joined(lines));
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fname, "Gamess BOMD file");
    EXPECT_EQ(job.ftype, jtBOMD);
    EXPECT_TRUE(job.fCorrect);
    EXPECT_EQ(Atoms(job), (std::vector<std::int32_t>{8, 1, 1}));
    ASSERT_EQ(job.GeometriesCount(), 25);
    ASSERT_EQ(job.ScanCount(), 1);
    EXPECT_EQ(job.ScanBorder(0).name, "BOMD steps");
    EXPECT_EQ(job.ScanBorder(0).lastgeometry, 24);
    EXPECT_TRUE(showsource);
    EXPECT_FALSE(store.FDoNotShowSource);

    // Frame 2 (0-based), as printed: its value line and table.
    const std::size_t table = MarkerLines(lines, "CARTESIAN COORDINATES")[2] + 1;
    const TStepGeometry& step = job.Geometry(2);
    EXPECT_TRUE(step.FHasBOMDTimeFS);
    EXPECT_DOUBLE_EQ(step.FBOMDTimeFS, std::stod(lines[table - 2].substr(0, 10)));
    ASSERT_TRUE(step.FHasBOMDKinPotEnergy);
    EXPECT_DOUBLE_EQ(step.FBOMDKinEnergy, std::stod(lines[table - 2].substr(10, 13)));
    EXPECT_DOUBLE_EQ(step.FBOMDPotEnergy, std::stod(lines[table - 2].substr(23, 13)));
    EXPECT_DOUBLE_EQ(step.FBOMDTotEnergy, std::stod(lines[table - 2].substr(38, 13)));
    EXPECT_TRUE(step.FHasEnergy);
    EXPECT_DOUBLE_EQ(step.FEnergy, step.FBOMDPotEnergy);
    EXPECT_EQ(step.Name, "3: Energy = " + FloatToStr(step.FEnergy));
    EXPECT_NEAR(step[1].y, std::stod(lines[table + 1].substr(17, 11)) * cBohr, 1e-12);
    // The velocities in angstrom/fs, named so.
    ASSERT_TRUE(step.HasGrad());
    EXPECT_EQ(step.Gradients().GradNames[0], "VELOCITY (ANGS/FS)");
    EXPECT_TRUE(step.Gradients().NameGradsAsVects);
    EXPECT_TRUE(step.Gradients().ShowGradsAsVectsByDef);
    EXPECT_NEAR(step.Gradients().Grads[0][1].z, std::stod(lines[table + 1].substr(64, 11)) * cBohr, 1e-12);
    // The energy block in the abstract; the table lines as source lines.
    EXPECT_EQ(step.Description.Count(), 4);
    EXPECT_NE(std::string(step.Description.AnsiLine(0)).find("KINETIC       POTENTIAL       TOTAL"),
              std::string::npos);
    EXPECT_GT(step.sourcelines.Count(), 3);
    EXPECT_EQ(step.Bonds().size(), 2u);
}

TEST_F(BigTrajectory, EveryFifthFrameFromTheFirst) {
    Read("water.irc", Joined(FixtureLines("water_bomd.irc")), Every(5, 0));
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    ASSERT_EQ(job.GeometriesCount(), 5);
    const char* numbers[] = {"1: ", "6: ", "11: ", "16: ", "21: "};
    for (std::int32_t i = 0; i < 5; ++i) EXPECT_TRUE(job.Geometry(i).Name.starts_with(numbers[i])) << job.Geometry(i).Name;
    // "Every 0th" reads every frame.
    TResultData all;
    test::WriteFile(dir / "all.irc", Joined(FixtureLines("water_bomd.irc")));
    bool source = false;
    AddFromBigTrajectoryFile(all, dir / "all.irc", jftGamessBomdIRC, Every(0, 0), source);
    EXPECT_EQ(all.Job(0).GeometriesCount(), 25);
}

TEST_F(BigTrajectory, RangeOfFramesTakesTheAtomsOfItsFirstFrame) {
    // Frames 0..9 name their first atom fluorine; the range 10..12 starts after them.
    std::vector<std::string> lines = FixtureLines("water_bomd.irc");
    const std::vector<std::size_t> frames = MarkerLines(lines, "CARTESIAN COORDINATES");
    for (std::size_t f = 0; f < 10; ++f) lines[frames[f] + 1].replace(0, 5, "  9.0");
    TReadByParts parts;
    parts.useconstraints = parts.readpart = true;
    parts.partbeg = 10;
    parts.partlast = 12;
    Read("range.irc", Joined(lines), parts);
    const TJobData& job = store.Job(0);
    ASSERT_EQ(job.GeometriesCount(), 3);
    EXPECT_TRUE(job.Geometry(0).Name.starts_with("11: "));
    EXPECT_TRUE(job.Geometry(2).Name.starts_with("13: "));
    EXPECT_EQ(Atoms(job), (std::vector<std::int32_t>{8, 1, 1}));
}

TEST_F(BigTrajectory, MissingTimesAreCompletedFromTheFirstTwo) {
    std::vector<std::string> lines = FixtureLines("water_bomd.irc");
    const std::vector<std::size_t> frames = MarkerLines(lines, "CARTESIAN COORDINATES");
    for (std::size_t f = 2; f < frames.size(); ++f) lines[frames[f] - 1].replace(0, 10, std::string(10, ' '));
    Read("times.irc", Joined(lines));
    const TJobData& job = store.Job(0);
    ASSERT_EQ(job.GeometriesCount(), 25);
    for (std::int32_t i = 0; i < 25; ++i) {
        ASSERT_TRUE(job.Geometry(i).FHasBOMDTimeFS) << i;
        EXPECT_NEAR(job.Geometry(i).FBOMDTimeFS, 0.5 * i, 1e-12);
    }

    // A step whose own time is not the expected one stops the completion there.
    lines[frames[2] - 1].replace(0, 10, "    2.0000");
    TResultData other;
    test::WriteFile(dir / "stop.irc", Joined(lines));
    bool source = false;
    AddFromBigTrajectoryFile(other, dir / "stop.irc", jftGamessBomdIRC, {}, source);
    const TJobData& stopped = other.Job(0);
    EXPECT_DOUBLE_EQ(stopped.Geometry(2).FBOMDTimeFS, 2.0);
    EXPECT_FALSE(stopped.Geometry(3).FHasBOMDTimeFS);
}

TEST_F(BigTrajectory, TrjPacketsAreStepsWithKcalEnergiesInHartree) {
    const std::vector<std::string> lines = FixtureLines("water_md.trj");
    Read("water.trj", Joined(lines));
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fname, "Gamess  TRJ file");
    EXPECT_EQ(job.ScanBorder(0).name, "TRJ steps");
    EXPECT_EQ(Atoms(job), (std::vector<std::int32_t>{8, 1, 1}));
    ASSERT_EQ(job.GeometriesCount(), 8);
    const std::size_t start = MarkerLines(lines, "COORDINATES FOR $DATA GROUP")[3];
    const TStepGeometry& step = job.Geometry(3);
    EXPECT_DOUBLE_EQ(step.FBOMDTimeFS, std::stod(lines[start - 3].substr(7, 12)));
    const double pot = std::stod(lines[start - 2].substr(7, 21)) / 627.5095;
    const double kin = std::stod(lines[start - 1].substr(7, 21)) / 627.5095;
    EXPECT_DOUBLE_EQ(step.FBOMDPotEnergy, pot);
    EXPECT_DOUBLE_EQ(step.FBOMDKinEnergy, kin);
    EXPECT_DOUBLE_EQ(step.FBOMDTotEnergy, kin + pot);
    EXPECT_DOUBLE_EQ(step.FEnergy, pot);
    EXPECT_EQ(step.Description.Count(), 3);
    EXPECT_NEAR(step[2].y, std::stod(lines[start + 3].substr(35, 20)), 1e-12);
    ASSERT_TRUE(step.HasGrad());
    EXPECT_EQ(step.Gradients().GradNames[0], "ATOM TRANS. VELOCITIES (BOHR/PS)");
    const std::size_t velocities = MarkerLines(lines, "ATOM TRANS. VELOCITIES")[3];
    EXPECT_DOUBLE_EQ(step.Gradients().Grads[0][1].y, std::stod(lines[velocities + 2].substr(18, 18)));
}

TEST_F(BigTrajectory, TrjPacketWithUnreadableKineticEnergyHasNoEnergy) {
    std::vector<std::string> lines = FixtureLines("water_md.trj");
    const std::size_t start = MarkerLines(lines, "COORDINATES FOR $DATA GROUP")[1];
    lines[start - 1].replace(8, 20, std::string(16, ' ') + "n/a ");
    Read("kin.trj", Joined(lines));
    const TStepGeometry& step = store.Job(0).Geometry(1);
    EXPECT_FALSE(step.FHasBOMDKinPotEnergy);
    EXPECT_FALSE(step.FHasEnergy);
    EXPECT_EQ(step.FBOMDPotEnergy, 0.0);
    EXPECT_TRUE(step.Name.empty());
    EXPECT_TRUE(step.FHasBOMDTimeFS);
    EXPECT_TRUE(store.Job(0).Geometry(2).FHasEnergy);
}

TEST_F(BigTrajectory, WindowModeReadsTheSameStepsWithoutSourceLines) {
    for (const char* name : {"water_bomd.irc", "water_md.trj"}) {
        const std::filesystem::path file = test::TestData(std::string("gamess_traj/") + name);
        const auto size = static_cast<std::int64_t>(std::filesystem::file_size(file));
        TJobData whole;
        TBigFilesParser wholeparser(file, size);
        TJobData windowed;
        // A window of 30 lines in three sections: the file is walked forward.
        TBigFilesParser windowparser(file, size, 30, TBigFilesParser::TLimits{100, 1024});
        const bool isbomd = std::string(name).ends_with(".irc");
        const bool wholesource = isbomd ? ReadGamessBomdIRCTrajectory(whole, wholeparser, {})
                                        : ReadGamessTRJTrajectory(whole, wholeparser, {});
        const bool windowsource = isbomd ? ReadGamessBomdIRCTrajectory(windowed, windowparser, {})
                                         : ReadGamessTRJTrajectory(windowed, windowparser, {});
        EXPECT_TRUE(wholesource) << name;
        EXPECT_FALSE(windowsource) << name;
        ASSERT_EQ(whole.GeometriesCount(), windowed.GeometriesCount()) << name;
        for (std::int32_t i = 0; i < whole.GeometriesCount(); ++i) {
            EXPECT_EQ(whole.Geometry(i).Name, windowed.Geometry(i).Name) << name << " " << i;
            EXPECT_EQ(whole.Geometry(i)[2].z, windowed.Geometry(i)[2].z) << name << " " << i;
            EXPECT_EQ(windowed.Geometry(i).sourcelines.Count(), 0) << name << " " << i;
            EXPECT_GT(whole.Geometry(i).sourcelines.Count(), 0) << name << " " << i;
        }
    }
}

TEST_F(BigTrajectory, CoordinateThatDoesNotConvertEndsTheReadingKeepingTheFramesRead) {
    std::vector<std::string> lines = FixtureLines("water_bomd.irc");
    const std::vector<std::size_t> frames = MarkerLines(lines, "CARTESIAN COORDINATES");
    lines[frames[7] + 2].replace(17, 11, "    1.2.3  ");
    Read("bad.irc", Joined(lines));
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.GeometriesCount(), 7);
    EXPECT_EQ(job.fname, "Gamess BOMD file" + std::string(cPossibleReadingProblemsSuffix));

    // A frame with a row too few is left out, the reading goes on.
    std::vector<std::string> shortframe = FixtureLines("water_bomd.irc");
    const std::vector<std::size_t> f2 = MarkerLines(shortframe, "CARTESIAN COORDINATES");
    shortframe.erase(shortframe.begin() + static_cast<std::ptrdiff_t>(f2[4] + 3));
    TResultData other;
    test::WriteFile(dir / "short.irc", Joined(shortframe));
    bool source = false;
    AddFromBigTrajectoryFile(other, dir / "short.irc", jftGamessBomdIRC, {}, source);
    EXPECT_EQ(other.Job(0).GeometriesCount(), 24);
    EXPECT_TRUE(other.Job(0).FNonSignificantReadError);
}

TEST_F(BigTrajectory, FileWithoutFramesLeavesNoJob) {
    for (const auto& [name, kind] : {std::pair{"empty.irc", jftGamessBomdIRC}, std::pair{"empty.trj", jftGamessTRJ}}) {
        test::WriteFile(dir / name, "===== MD DATA PACKET =====\nnothing of a trajectory here\n");
        EXPECT_EQ(AddFromBigTrajectoryFile(store, dir / name, kind, {}, showsource), TLoadOutcome::Read);
        EXPECT_EQ(store.JobsCount(), 0) << name;
    }
    EXPECT_THROW(AddFromBigTrajectoryFile(store, dir / "missing.irc", jftGamessBomdIRC, {}, showsource), EFOpenError);
    EXPECT_EQ(store.JobsCount(), 0);
}

TEST_F(BigTrajectory, EveryTrajectoryCutAtTenPlacesLoads) {
    for (const char* name : {"water_bomd.irc", "water_md.trj"}) {
        const std::string whole = test::ReadFile(test::TestData(std::string("gamess_traj/") + name));
        for (int k = 1; k <= 10; ++k) {
            TResultData one;
            const std::string cutname = std::string("cut") + std::to_string(k) + std::filesystem::path(name).extension().string();
            test::WriteFile(dir / cutname, whole.substr(0, whole.size() * k / 11));
            bool source = false;
            AddFromBigTrajectoryFile(one, dir / cutname, WatchFileType(dir / cutname), {}, source);
            for (std::int32_t j = 0; j < one.JobsCount(); ++j)
                for (std::int32_t i = 0; i < one.Job(j).GeometriesCount(); ++i)
                    EXPECT_EQ(one.Job(j).Geometry(i).Count(), one.Job(j).fatoms.Count()) << name << " " << k;
        }
    }
}

// 25 frames padded to more than 100,000,000 bytes: the file is walked through the
// window, never held whole.
TEST_F(BigTrajectory, FileAboveOneHundredMillionBytesWithTheFilterFiveFromTheFirst) {
    ASSERT_EQ(test::WritePaddedBomdFile(dir / "big.irc", FixtureLines("water_bomd.irc"), 3, 1, 100000000), 25);
    ASSERT_GT(std::filesystem::file_size(dir / "big.irc"), 100000000u);
    TResultData big;
    bool source = true;
    ASSERT_EQ(AddFromBigTrajectoryFile(big, dir / "big.irc", jftGamessBomdIRC, Every(5, 0), source),
              TLoadOutcome::Read);
    EXPECT_FALSE(source);
    EXPECT_TRUE(big.FDoNotShowSource);
    ASSERT_EQ(big.JobsCount(), 1);
    ASSERT_EQ(big.Job(0).GeometriesCount(), 5);
    const char* numbers[] = {"1: ", "6: ", "11: ", "16: ", "21: "};
    for (std::int32_t i = 0; i < 5; ++i)
        EXPECT_TRUE(big.Job(0).Geometry(i).Name.starts_with(numbers[i])) << big.Job(0).Geometry(i).Name;
    std::filesystem::remove(dir / "big.irc");
}

}  // namespace
}  // namespace qm
