// Multi-structure trajectories: the list operations, the multi-structure XYZ text
// written and read (names, source lines, filters, malformed and cut files), numbered XYZ
// and MFJ files, the clipboard, and the comparison of two trajectories.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "moldata_test_helpers.h"
#include "molecule/MolMechAdv_u.h"
#include "molecule/chemdata_isotopes.h"
#include "molecule/chemdata_possiblebonds.h"
#include "platform/recording_ui_services.h"
#include "support/test_env.h"

namespace qm {
namespace {

using test::Types;

std::unique_ptr<TMolData> Water(double shift = 0) {
    auto mol = std::make_unique<TMolData>(test::MakeMol(
        {{8, {shift, 0, 0.117}}, {1, {shift, 0.757, -0.469}}, {1, {shift, -0.757, -0.469}}}, {{0, 1}, {0, 2}}));
    return mol;
}

std::vector<std::string> Names(const TMXYZTrajectory& t) {
    std::vector<std::string> v;
    for (const TMXYZMol& item : t) v.push_back(item.str);
    return v;
}

class Trajectory : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const ScopedUiServices quiet(std::make_unique<RecordingUiServices>());
        LoadAndPrepareBondsData();
        ReadNistIsotopesData();
    }
    RecordingUiServices& Recorded() { return static_cast<RecordingUiServices&>(Ui()); }
    ScopedUiServices ui_{std::make_unique<RecordingUiServices>()};
    test::TempDir dir_;
};

TEST_F(Trajectory, EmptyTrajectoryWritesAndCopiesNothing) {
    const TMXYZTrajectory t;
    t.SaveToMultXYZFile(dir_ / "none.xyz", false);
    t.SaveToManyXYZFiles(dir_ / "f.xyz");
    t.SaveToManyMFJFiles(dir_ / "f.mfj", false);
    EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
    Recorded().clipboard = "kept";
    t.CopyToClipboardAsMultXYZ();
    EXPECT_EQ(Recorded().clipboard, "kept");
    EXPECT_EQ(t.GetStandName(), "");
    EXPECT_FALSE(t.HasTotalJobsCPUTime());
    EXPECT_EQ(t.GetTotalJobsCPUTimeSecs(), 0);
    EXPECT_TRUE(t.CheckAtomsEqual());
}

TEST_F(Trajectory, StandardNameCpuTimesAndCopies) {
    TMXYZTrajectory t;
    t.AddSimpleMolData(Water(), "first");
    EXPECT_TRUE(t.CheckAtomsEqual());
    EXPECT_EQ(t.GetStandName(), "H2O");
    t.AddSimpleMolData(Water(1), "second");
    EXPECT_EQ(t.GetStandName(), "H2O");
    t.Item(0).HasJobCPUTime = true;
    t.Item(0).JobCPUTimeSecs = 1.5;
    EXPECT_FALSE(t.HasTotalJobsCPUTime());
    t.Item(1).HasJobCPUTime = true;
    t.Item(1).JobCPUTimeSecs = 2;
    EXPECT_TRUE(t.HasTotalJobsCPUTime());
    EXPECT_EQ(t.GetTotalJobsCPUTimeSecs(), 3.5);

    TMXYZTrajectory copy;
    copy.AddSimpleMolData(Water(), "old");
    copy.Assign(t);
    t.AppendOtherTrajectory(t);
    EXPECT_EQ(Names(copy), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(Names(t), (std::vector<std::string>{"first", "second", "first", "second"}));
    t.Item(0).MolData->Atom(1).AtomType = 9;
    EXPECT_EQ(copy.Item(0).MolData->Atom(1).AtomType, 1);  // deep copies
    EXPECT_FALSE(t.CheckAtomsEqual());
    EXPECT_EQ(t.GetStandName(), "Molecules");
}

TEST_F(Trajectory, WrittenTextAndItsReadingBack) {
    TMXYZTrajectory t;
    t.AddSimpleMolData(Water(), "not written");
    t.AddSimpleMolData(Water(2), "");
    t.Item(1).HasEnergy = true;
    t.Item(1).Energy = -40.5;
    const std::vector<std::string> text = t.CreateMultXYZFileText();
    ASSERT_EQ(text.size(), 10u);
    EXPECT_EQ(text[0], "     3");
    EXPECT_EQ(text[1], "Step 1");
    EXPECT_EQ(text[6], "Step 2: E=-40.5");
    EXPECT_EQ(text[2], "  O       0.000000000000        0.000000000000          0.117000000000");
    EXPECT_EQ(text[2].find('.'), 11u);
    EXPECT_EQ(text[3].rfind('.'), 57u);
    EXPECT_EQ(text[8], "  H       2.000000000000        0.757000000000         -0.469000000000");

    TMXYZTrajectory back;
    back.AddSimpleMolData(Water(), "kept");
    ASSERT_TRUE(back.UpdateFromMultXYZText(text));
    ASSERT_EQ(back.Count(), 3);
    EXPECT_EQ(Names(back), (std::vector<std::string>{"kept", "Step 1", "Step 2: E=-40.5"}));
    for (std::int32_t i = 1; i < 3; ++i) {
        EXPECT_EQ(Types(*back.Item(i).MolData), (std::vector<int>{8, 1, 1}));
        EXPECT_EQ(back.Item(i).MolData->BondsCount(), 2);  // perceived
        EXPECT_FALSE(back.Item(i).HasEnergy);
    }
    EXPECT_EQ(back.Item(1).sourcestripbeg, 2);
    EXPECT_EQ(back.Item(1).sourcestriplast, 4);
    EXPECT_EQ(back.Item(2).sourcestripbeg, 7);
    EXPECT_EQ(back.Item(2).sourcestriplast, 9);
    EXPECT_NEAR(back.Item(2).MolData->Atom(1).Pos.y, 0.757, 1e-12);
}

TEST_F(Trajectory, BlankCommentsTakeTheNameBefore) {
    TMXYZTrajectory t;
    t.UpdateFromMultXYZText(test::SplitLines("3\n\nO 0 0 0\nH 0 0 1\nH 0 1 0\n3\n   \nO 5 0 0\nH 5 0 1\nH 5 1 0\n"));
    EXPECT_EQ(Names(t), (std::vector<std::string>{"3", "3"}));
    TMXYZTrajectory named;
    named.UpdateFromMultXYZText(test::SplitLines("2\nfirst\nH 0 0 0\nH 0 0 0.74\n2\n\nH 0 0 0\nH 0 0 0.75\n"));
    EXPECT_EQ(Names(named), (std::vector<std::string>{"first", "first"}));
}

TEST_F(Trajectory, StepAndRangeFilters) {
    std::string text;
    for (int k = 0; k < 25; ++k) text += "1\nframe " + std::to_string(k) + "\nHe 0 0 " + std::to_string(k) + "\n";
    struct Case {
        TMXYZReadOptions options;
        std::vector<std::string> names;
    };
    TMXYZReadOptions each10;
    each10.useconstraints = each10.readindividsteps = true;
    each10.indivstepseach = 10;
    TMXYZReadOptions each7from3 = each10;
    each7from3.indivstepseach = 7;
    each7from3.indivstepsstart = 3;
    TMXYZReadOptions part;
    part.useconstraints = part.readpart = true;
    part.partbeg = 5;
    part.partlast = 7;
    for (const Case& c : {Case{each10, {"frame 0", "frame 10", "frame 20"}},
                          Case{each7from3, {"frame 3", "frame 10", "frame 17", "frame 24"}},
                          Case{part, {"frame 5", "frame 6", "frame 7"}}}) {
        TMXYZTrajectory t;
        const std::vector<std::string> lines = test::SplitLines(text);
        std::int64_t asked = 0;
        t.UpdateFromLines(
            [&](std::int64_t i, std::string& line) {
                asked = std::max(asked, i);
                if (i >= static_cast<std::int64_t>(lines.size())) return false;
                line = lines[static_cast<std::size_t>(i)];
                return true;
            },
            c.options);
        EXPECT_EQ(Names(t), c.names);
        // Structures count over the whole text: every line is read, and past the end; a
        // range stops the reading at the line that closes its last structure (frame 8's
        // count line).
        EXPECT_EQ(asked, c.options.readpart ? 24 : 76);
    }
    TMXYZTrajectory all;
    all.UpdateFromMultXYZText(test::SplitLines(text));
    EXPECT_EQ(all.Count(), 25);
}

TEST_F(Trajectory, OddLinesInsideAndAroundStructures) {
    TMXYZTrajectory t;
    // A line of four numbers is a dummy atom; five words end the structure.
    t.UpdateFromMultXYZText(
        test::SplitLines("2\nodd\nC 0 0 0\n6 0.0 0.0 1.2\nX 1 1 1\nC 0 0 0 extra\nC 9 9 9\nXx 1.0 2.0 3.0\n"));
    ASSERT_EQ(t.Count(), 2);
    EXPECT_EQ(Types(*t.Item(0).MolData), (std::vector<int>{6, 0, 0}));
    EXPECT_EQ(t.Item(0).MolData->Atom(1).Pos.z, 1.2);
    EXPECT_EQ(t.Item(1).str, "odd");  // the closing line is never a name
    EXPECT_EQ(Types(*t.Item(1).MolData), (std::vector<int>{6, 0}));

    // A count line that looks like an atom, followed by a blank line, is skipped.
    TMXYZTrajectory head;
    head.UpdateFromMultXYZText(test::SplitLines("1 2.0 3.0 4.0\n\nNe 0 0 0\n"));
    ASSERT_EQ(head.Count(), 1);
    EXPECT_EQ(head.Item(0).MolData->AtomsCount(), 1);
    EXPECT_EQ(head.Item(0).str, "");

    // A coordinate that looks like a number but is none raises; what came before stays.
    TMXYZTrajectory bad;
    EXPECT_THROW(bad.UpdateFromMultXYZText(test::SplitLines("1\na\nHe 0 0 0\n1\nb\nHe 0 0 1.0.0\n")), EConvertError);
    ASSERT_EQ(bad.Count(), 1);
    EXPECT_EQ(bad.Item(0).str, "a");

    TMXYZTrajectory nothing;
    EXPECT_TRUE(nothing.UpdateFromMultXYZText({}));
    EXPECT_TRUE(nothing.UpdateFromMultXYZText(test::SplitLines("just a title\n\n")));
    EXPECT_EQ(nothing.Count(), 0);
}

TEST_F(Trajectory, RealFilesReadWithTheirFrames) {
    struct Case {
        const char* file;
        std::int32_t structures;
        std::int32_t firstatoms;
        const char* firstname;
    };
    for (const Case& c :
         {Case{"trajectories/caffeine_xtbopt.log", 7, 24, " energy: -42.147429446864 gnorm: 0.075673445993 xtb: 6.5.1 (unknown)"},
          Case{"trajectories/orca_mep_trj.xyz", 10, 14, "Coordinates from ORCA-job example_MEP E -344.387777144914"},
          Case{"trajectories/small_molecules.xyz", 7, 9, "ethanol"}}) {
        TMXYZTrajectory t;
        t.UpdateFromMultXYZText(test::SplitLines(test::ReadFile(test::TestData(c.file))));
        ASSERT_EQ(t.Count(), c.structures) << c.file;
        EXPECT_EQ(t.Item(0).MolData->AtomsCount(), c.firstatoms) << c.file;
        EXPECT_EQ(t.Item(0).str, c.firstname) << c.file;
        for (const TMXYZMol& item : t) EXPECT_GT(item.MolData->BondsCount(), 0) << c.file;
    }
}

// Every cut of a real file reads the structures before the cut as the whole file does,
// or stops with the conversion error of a number cut in the middle.
TEST_F(Trajectory, CutFilesKeepTheStructuresBeforeTheCut) {
    const std::string whole = test::ReadFile(test::TestData("trajectories/orca_mep_trj.xyz"));
    TMXYZTrajectory full;
    full.UpdateFromMultXYZText(test::SplitLines(whole));
    for (std::size_t cut = 0; cut < whole.size(); cut += 7) {
        TMXYZTrajectory t;
        try {
            t.UpdateFromMultXYZText(test::SplitLines(whole.substr(0, cut)));
        } catch (const EConvertError&) {
        }
        ASSERT_LE(t.Count(), full.Count());
        for (std::int32_t i = 0; i + 1 < t.Count(); ++i) {
            EXPECT_EQ(t.Item(i).str, full.Item(i).str) << cut;
            EXPECT_TRUE(t.Item(i).MolData->AtomsEqual(*full.Item(i).MolData)) << cut;
        }
    }
}

TEST_F(Trajectory, NumberedXyzAndMfjFiles) {
    TMXYZTrajectory t;
    t.AddSimpleMolData(Water(), "/some/where/water_a.log");
    t.AddSimpleMolData(Water(1), "");
    t.AddSimpleMolData(Water(2), "third");
    t.SaveToManyXYZFiles(dir_ / "frame.xyz");
    EXPECT_EQ(test::ReadFile(dir_ / "frame_02.xyz"),
              "     3\n\n"
              "  O       1.0000000      0.0000000      0.1170000\n"
              "  H       1.0000000      0.7570000     -0.4690000\n"
              "  H       1.0000000     -0.7570000     -0.4690000\n");
    EXPECT_TRUE(std::filesystem::exists(dir_ / "frame_03.xyz"));

    t.SaveToManyMFJFiles(dir_ / "job.mfj", false);
    const std::vector<std::string> mfj = test::SplitLines(test::ReadFile(dir_ / "job_01.mfj"));
    ASSERT_EQ(mfj.size(), 10u);
    EXPECT_EQ(std::vector<std::string>(mfj.begin(), mfj.begin() + 6),
              (std::vector<std::string>{"H2O", "1", "3", "ang", "none", "1.0000"}));
    EXPECT_EQ(mfj[6], "      0.0000000    0.0000000    0.1170000          16");
    EXPECT_EQ(mfj[7].size(), 53u);
    EXPECT_EQ(mfj[7].substr(51), " 1");
    EXPECT_EQ(mfj[9], "3");

    t.SaveToManyMFJFiles(dir_ / "sub" / "any.mfj", true);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "sub" / "water_a.mfj"));
    EXPECT_TRUE(std::filesystem::exists(dir_ / "sub" / "third.mfj"));
}

TEST_F(Trajectory, SavingAsksBeforeOverwritingAndMakesFolders) {
    TMXYZTrajectory t;
    t.AddSimpleMolData(Water(), "w");
    const auto file = dir_ / "new" / "folder" / "t.xyz";
    t.SaveToMultXYZFile(file, true);
    EXPECT_EQ(Recorded().Count("question"), 0u);
    EXPECT_EQ(test::SplitLines(test::ReadFile(file)).size(), 5u);

    test::WriteFile(file, "old\n");
    Recorded().answers.push_back(Answer::No);
    t.SaveToMultXYZFile(file, true);
    EXPECT_EQ(test::ReadFile(file), "old\n");
    ASSERT_EQ(Recorded().Count("question"), 1u);
    EXPECT_EQ(Recorded().entries.back().text, "File " + file.string() + " exists.Overwrite?");
    Recorded().answers.push_back(Answer::Yes);
    t.SaveToMultXYZFile(file, true);
    EXPECT_NE(test::ReadFile(file), "old\n");
    t.SaveToMultXYZFile(file, false);  // without the check nothing is asked
    EXPECT_EQ(Recorded().Count("question"), 2u);
}

TEST_F(Trajectory, ClipboardRoundTrip) {
    TMXYZTrajectory t;
    t.AddSimpleMolData(Water(), "a");
    t.AddSimpleMolData(Water(3), "b");
    t.CopyToClipboardAsMultXYZ();
    const TMXYZTrajectory pasted = GetMXYZTrajectoryFromClipboard();
    ASSERT_EQ(pasted.Count(), 2);
    EXPECT_EQ(Names(pasted), (std::vector<std::string>{"Step 1", "Step 2"}));
    EXPECT_NEAR(pasted.Item(1).MolData->Atom(0).Pos.x, 3, 1e-12);
    Recorded().clipboard = "no structures here";
    EXPECT_EQ(GetMXYZTrajectoryFromClipboard().Count(), 0);
}

TEST_F(Trajectory, ComparingTwoTrajectories) {
    TMXYZTrajectory a, b;
    for (int i = 0; i < 3; ++i) a.AddSimpleMolData(Water(), "");
    for (int i = 0; i < 4; ++i) b.AddSimpleMolData(Water(), "");
    EXPECT_FALSE(a.CompareRMSDsWithOtherTraj(b, {}).has_value());
    EXPECT_EQ(Recorded().entries.back().text, "Two trajectories do not contain equal numbers of elements.");

    b.Item(3).MolData.reset();
    b.DeleteItem(3);
    b.Item(1).MolData->Atom(1).Pos = {0, 0.857, -0.469};  // one hydrogen further out
    const std::optional<TDoubleArray> rmsd = a.CompareRMSDsWithOtherTraj(b, {mcoSimpleRMSD, false});
    ASSERT_TRUE(rmsd.has_value());
    ASSERT_EQ(rmsd->Count(), 3);
    EXPECT_EQ((*rmsd)[0], 0);
    EXPECT_GT((*rmsd)[1], 0);
    const std::optional<TDoubleArray> angles = a.CompareRMSDsWithOtherTraj(b, {mcoAngleDiffs, false});
    ASSERT_TRUE(angles.has_value());
    EXPECT_NEAR((*angles)[1],
                hfSafeCompareWithMolData(*a.Item(1).MolData, *b.Item(1).MolData, {mcoAngleDiffs, false}) *
                    57.29577951308232,
                1e-12);
    EXPECT_GT((*angles)[1], 1);  // degrees, not radians
}

}  // namespace
}  // namespace qm
