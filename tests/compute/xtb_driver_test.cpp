// The xtb driver against the real xtb (Debian xtb 6.5.1) on water, compared with xtb
// run by hand (tests/data/xtb_driver, made by make_water_runs.sh): single point,
// gradient, charges, optimisation, frequencies, a relaxed scan and fixed atoms; its
// argument lists; run folders; refusals, failures and a stop that leaves nothing behind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/optionsdata.h"
#include "compute/ComputPrefs_u.h"
#include "compute/compute_test_support.h"
#include "compute/progcomputation_u.h"
#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"
#include "molecule/chemdata_isotopes.h"
#include "platform/recording_ui_services.h"
#include "readers/register_readers.h"
#include "results/parserlist_u.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"
#include "support/test_env.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using test::FileLines;
using test::LogEnergies;
using test::NumbersOf;

fs::path Fixture(const std::string& name) { return test::TestData("xtb_driver/" + name); }

// The vibrational frequencies above 1 cm-1 of xtb's vibspectrum.
std::vector<double> VibspectrumFrequencies(const fs::path& file) {
    // The words of a line are counted from its end because the symmetry column may be absent. With
    // it a line has 6 words and the wave number is word 2 counted from 0; without it there are 5
    // and it is word 1, so n - 4 fits both.
    std::vector<double> freqs;
    for (const std::string& line : FileLines(file)) {
        if (line.empty() || line[0] == '$' || line[0] == '#') continue;
        const std::int32_t n = StringsCountInString(line);
        // mode, [symmetry], wave number, intensity, two YES/NO or "-" columns
        const double wavenumber = StrToFloat(GetSubStringByNumInString(line, n - 4));
        // Drops the near-zero translations and rotations that xtb lists among the modes. Water has
        // 9 modes, of which 3 pass. A negative wave number, that is an imaginary mode, is dropped
        // too.
        if (wavenumber > 1) freqs.push_back(wavenumber);
    }
    return freqs;
}

// Processes that are children of this test program.
std::vector<std::string> ChildProcesses() {
    // Linux only: walks the numeric folders of /proc and reads each stat line, "pid (name) state
    // ppid ...". A process that ends between the listing and the read gives an empty text and is
    // passed over.
    std::vector<std::string> children;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // The name in parentheses may itself hold spaces or parentheses, so only the last ")"
        // surely ends it.
        const std::size_t close = text.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(text.substr(close + 2));
        std::string state;
        long ppid = 0;
        rest >> state >> ppid;
        // A zombie has already ended and only waits to be reaped, so it does not count as running.
        // The text kept is "pid (name)", which shows in a failed comparison what was left behind.
        if (ppid == ::getpid() && state != "Z") children.push_back(text.substr(0, close + 1));
    }
    return children;
}

// Gives each test a recording user interface, default calculator options and its own scratch
// folder for the driver's runs. The driver, its preferences and Options are global, so they are
// set anew before each test.
class XtbDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseOneXtbThread();
        // Owned by scoped_ from the next line on; ui_ only looks at it and must not be deleted
        // here.
        ui_ = new RecordingUiServices;
        scoped_ = std::make_unique<ScopedUiServices>(std::unique_ptr<UiServices>(ui_));
        CompInitAll();
        // Set after CompInitAll, so that the test's own folder is the one in force when a run
        // starts.
        MainComputPrefs().FIntegrScratchPath = scratch_.path();
        // Fresh defaults keep a change made by one test, such as CheckElMultPossible = false, from
        // reaching the next.
        Options.FMMCalculatorPrefs = TMMCalculatorPrefs{};
        Options.FMMCalculatorCalcParams = TMMCalculatorCalcParams{};
    }
    // Runs while the temporary folders and the recording services still exist, since the fixture's
    // members are destroyed after TearDown.
    void TearDown() override { CompInitAll(); }

    void NeedXtb() {
        if (!test::XtbAtHand()) GTEST_SKIP() << "xtb is not installed (Debian package xtb)";
    }
    // A stand-in for xtb: a shell script with the given body.
    void FakeXtb(const std::string& body) {
        // The script lies outside scratch_, so checks on the scratch folder's contents see only
        // what the driver or the test put there.
        const fs::path script = fakes_ / "xtb";
        test::WriteFile(script, "#!/bin/sh\n" + body + "\n");
        // Without the execute permission the script could not be started as a program.
        fs::permissions(script, fs::perms::owner_all);
        XTBBatGenPrefs().fXTBExeFilePos = script.string();
    }
    // Looks at the top level of the scratch folder only. The order of the result is unspecified,
    // so compare it directly only when at most one folder is expected.
    std::vector<fs::path> RunFolders() const {
        std::vector<fs::path> folders;
        for (const auto& e : fs::directory_iterator(scratch_.path()))
            if (e.path().filename().string().rfind("run-", 0) == 0) folders.push_back(e.path());
        return folders;
    }

    RecordingUiServices* ui_ = nullptr;
    std::unique_ptr<ScopedUiServices> scoped_;
    test::TempDir scratch_;
    test::TempDir fakes_;
};

// The multiplicity reaches xtb as --uhf, the number of unpaired electrons, which is one less:
// multiplicity 3 gives "--uhf 2".
TEST_F(XtbDriverTest, ArgumentLists) {
    EXPECT_EQ(XtbSPArguments(0, 1, 2, true, true),
              (Lines{"geom.xyz", "--sp", "--grad", "--molden", "--chrg", "0", "--uhf", "0", "--gfn", "2"}));
    EXPECT_EQ(XtbSPArguments(-1, 2, 1, false, false),
              (Lines{"geom.xyz", "--sp", "--chrg", "-1", "--uhf", "1", "--gfn", "1"}));
    EXPECT_EQ(XtbFreqArguments(1, 3, 2), (Lines{"geom.xyz", "--hess", "--chrg", "1", "--uhf", "2", "--gfn", "2"}));
    // Level 2 adds the word "extreme" after --opt. Level 3 adds no word, which leaves the choice
    // to xtb's own default.
    EXPECT_EQ(XtbOptArguments(0, 1, 2, 2),
              (Lines{"geom.xyz", "--opt", "extreme", "--chrg", "0", "--uhf", "0", "--gfn", "2"}));
    EXPECT_EQ(XtbOptArguments(0, 1, 2, 3), (Lines{"geom.xyz", "--opt", "--chrg", "0", "--uhf", "0", "--gfn", "2"}));
    // A scan shows the same pattern with other numbers: 0 gives "crude", -1 gives a bare --opt.
    EXPECT_EQ(XtbScanArguments(0, 1, 2, 0),
              (Lines{"job.inp", "coord", "--opt", "crude", "--chrg", "0", "--uhf", "0", "--gfn", "2"}));
    EXPECT_EQ(XtbScanArguments(0, 1, 2, -1),
              (Lines{"job.inp", "coord", "--opt", "--chrg", "0", "--uhf", "0", "--gfn", "2"}));
}

TEST_F(XtbDriverTest, SinglePointEnergyGradientAndChargesEqualXtbsOwnFiles) {
    NeedXtb();
    TProgComputator& xtb = ProgComputator();
    const TMolData water = test::Water();

    double energy = 0;
    ASSERT_TRUE(xtb.ComputeEnergy(water, 0, 1, energy));
    // The numbers stand on the second line of the energy file, below its heading; the last one on
    // it is compared.
    EXPECT_NEAR(energy, NumbersOf(FileLines(Fixture("sp/energy"))[1]).back(), 1e-11);
    // Ties the result to a written number as well, so a remade fixture with another energy does
    // not pass unnoticed.
    EXPECT_NEAR(energy, -5.070253342928, 1e-10);
    EXPECT_EQ(xtb.LastRunStatus(), TXtbRunStatus::Done);
    EXPECT_TRUE(fs::is_regular_file(xtb.LastRunFolder() / "res.out"));
    EXPECT_EQ(xtb.LastRunFolder().parent_path(), scratch_.path());
    EXPECT_FALSE(Options.FDoNotShowSpecHints);

    double gradenergy = 0;
    const std::optional<TVectsArray> grads = xtb.ComputeEnergyAndGradients(water, 0, 1, gradenergy);
    ASSERT_TRUE(grads.has_value());
    EXPECT_DOUBLE_EQ(gradenergy, energy);
    const Lines gradient = FileLines(Fixture("sp/gradient"));
    ASSERT_EQ(grads->Count(), 3);
    for (std::int32_t i = 0; i < 3; ++i) {
        // The gradient file has 2 heading lines, then one coordinate line per atom, then one
        // gradient line per atom. For 3 atoms the gradients start at index 3 + 2 = 5.
        const std::vector<double> expected = NumbersOf(gradient[static_cast<std::size_t>(3 + 2 + i)]);
        EXPECT_NEAR((*grads)[i].x, expected[0], 1e-12) << i;
        EXPECT_NEAR((*grads)[i].y, expected[1], 1e-12) << i;
        EXPECT_NEAR((*grads)[i].z, expected[2], 1e-12) << i;
    }

    const std::optional<TDoubleArray> charges = xtb.ComputeMullCharges(water, 0, 1);
    ASSERT_TRUE(charges.has_value());
    const Lines expectedcharges = FileLines(Fixture("sp/charges"));
    ASSERT_EQ(charges->Count(), 3);
    double sum = 0;
    for (std::int32_t i = 0; i < 3; ++i) {
        EXPECT_NEAR((*charges)[i], StrToFloat(expectedcharges[static_cast<std::size_t>(i)]), 1e-9);
        sum += (*charges)[i];
    }
    // The charges of a neutral molecule add up to zero; the tolerance leaves room for the rounding
    // of the printed digits.
    EXPECT_NEAR(sum, 0, 1e-6);
    // The energy the driver remembers must still be there after the charge run and agree with the
    // first run's.
    EXPECT_TRUE(xtb.FHasLastEnergy);
    EXPECT_DOUBLE_EQ(xtb.FLastEnergy, energy);
    // Each run had a fresh folder; only the last one is kept.
    EXPECT_EQ(RunFolders(), std::vector<fs::path>{xtb.LastRunFolder()});
    EXPECT_TRUE(ui_->entries.empty());
}

TEST_F(XtbDriverTest, OptimisationGivesTheStepsOfXtbsLog) {
    NeedXtb();
    const std::optional<TMMGeomsTrajectory> steps = ProgComputator().DoOPtComputation(test::Water(), 0, 1, 1);
    ASSERT_TRUE(steps.has_value());
    const std::vector<double> expected = LogEnergies(Fixture("opt/xtbopt.log"));
    // Both counts are asserted, not just expected, because the loop below indexes the two lists up
    // to 3.
    ASSERT_EQ(expected.size(), 4U);
    ASSERT_EQ(steps->Count(), 4);
    for (std::int32_t i = 0; i < 4; ++i) {
        ASSERT_TRUE((*steps)[i]->FHasEnergy);
        EXPECT_NEAR((*steps)[i]->FEnergy, expected[static_cast<std::size_t>(i)], 1e-9) << i;
        EXPECT_EQ((*steps)[i]->AtomsCount(), 3);
    }
    // The optimisation ends about 0.00029 hartree below the single point energy of the starting
    // structure, -5.070253342928.
    EXPECT_NEAR((*steps)[3]->FEnergy, -5.070544415222, 1e-9);
    // The last structure is xtb's optimised one: as this run's log prints it, and near the
    // recorded run's (xtb's last digits move with the processor's linear algebra kernels).
    const Lines log = FileLines(ProgComputator().LastRunFolder() / "xtbopt.log");
    const Lines recorded = FileLines(Fixture("opt/xtbopt.log"));
    // The index log.size() - 3 + a is unsigned and would wrap round on a shorter log.
    ASSERT_GE(log.size(), 3U);
    for (std::int32_t a = 0; a < 3; ++a) {
        // The last 3 lines are the atoms of the final structure. substr(2) cuts off the one-letter
        // element symbol and the space after it, leaving x, y and z.
        const std::vector<double> xyz = NumbersOf(std::string_view(log[log.size() - 3 + a]).substr(2));
        const std::vector<double> known = NumbersOf(std::string_view(recorded[recorded.size() - 3 + a]).substr(2));
        const TVect& pos = (*steps)[3]->Atom(a).Pos;
        const double got[3] = {pos.x, pos.y, pos.z};
        for (std::size_t c = 0; c < 3; ++c) {
            EXPECT_NEAR(got[c], xyz[c], 1e-12) << a << " " << c;
            EXPECT_NEAR(got[c], known[c], 1e-6) << a << " " << c;
        }
    }
    EXPECT_EQ(ProgComputator().LastRunStatus(), TXtbRunStatus::Done);
}

TEST_F(XtbDriverTest, FrequencyRunLeavesG98OutWithXtbsWavenumbers) {
    NeedXtb();
    ASSERT_TRUE(ProgComputator().DoFreqComputation(test::Water(), 0, 1));
    const fs::path folder = ProgComputator().LastRunFolder();
    EXPECT_TRUE(fs::is_regular_file(folder / "hessian"));
    // The isotope data and the readers are put in place before the load, which is given jftUnknown
    // and so no file type to go by.
    ReadNistIsotopesData();
    RegisterAllReaders();
    SetDoNotShowSpecHints(true);
    TResultData store;
    std::string error;
    ASSERT_TRUE(LoadFileIntoStore(store, folder / "g98.out", jftUnknown, error)) << error;
    SetDoNotShowSpecHints(false);
    ASSERT_GE(store.JobsCount(), 1);
    // The job loaded last is the one looked at, whatever number of jobs the file gives.
    const TJobData& job = store.Job(store.JobsCount() - 1);
    const std::vector<double> expected = VibspectrumFrequencies(Fixture("hess/vibspectrum"));
    // Checks the fixture and its parsing first, so that a wrong expectation is not blamed on the
    // driver. Three is right for water: 3 * 3 - 6 vibrations.
    ASSERT_EQ(expected, (std::vector<double>{1582.58, 3566.23, 3574.05}));
    ASSERT_EQ(job.FrequenciesCount(), 3);
    for (std::int32_t i = 0; i < 3; ++i)
        EXPECT_NEAR(job.Frequency(i).FFreq, expected[static_cast<std::size_t>(i)], 0.01) << i;
}

TEST_F(XtbDriverTest, RelaxedScanWritesJobInpAndGivesTheScanLogsPoints) {
    NeedXtb();
    TPESScanParamsList params;
    // Atoms 1 and 2, starting at 0.9, 5 points 0.05 apart. The last point is 0.9 + 4 * 0.05 = 1.1,
    // hence the line " 1: 0.9,1.1,5" looked for below.
    ASSERT_TRUE(params.UpdateFromStringList({"1 2 s 0.9 5 0.05"}));
    const std::optional<TMMGeomsTrajectory> points =
        ProgComputator().DoScanComputation(test::Water(), 0, 1, 1, 0.5, params, false, false);
    ASSERT_TRUE(points.has_value());
    // job.inp holds the numbers of the one xtb was run with by hand.
    const Lines written = FileLines(ProgComputator().LastRunFolder() / "job.inp");
    const Lines byhand = FileLines(Fixture("job.inp"));
    ASSERT_EQ(written.size(), byhand.size());
    for (std::size_t i = 0; i < written.size(); ++i)
        EXPECT_EQ(GetStringListFromString(written[i], true), GetStringListFromString(byhand[i], true)) << i;
    EXPECT_NE(std::find(written.begin(), written.end(), " distance: 1,2,0.9"), written.end());
    EXPECT_NE(std::find(written.begin(), written.end(), " 1: 0.9,1.1,5"), written.end());

    const std::vector<double> expected = LogEnergies(Fixture("scan/xtbscan.log"));
    ASSERT_EQ(expected.size(), 5U);
    ASSERT_EQ(points->Count(), 5);
    // Starts at 0, so the first point passes with any positive distance and each later one must
    // exceed its predecessor.
    double last = 0;
    for (std::int32_t i = 0; i < 5; ++i) {
        EXPECT_NEAR((*points)[i]->FEnergy, expected[static_cast<std::size_t>(i)], 1e-8) << i;
        // The restraint is soft: the O-H distance follows the targets from below.
        const double distance = CoordsDist((*points)[i]->Atom(0).Pos, (*points)[i]->Atom(1).Pos);
        EXPECT_GT(distance, last) << i;
        last = distance;
    }
}

TEST_F(XtbDriverTest, FixedAtomsStayWhereTheyAre) {
    NeedXtb();
    TMolData water = test::Water();
    water.Atom(1).Pos.x = 0.9;  // stretched: the free hydrogen moves, the fixed ones do not
    // Counted from 0 here, while job.inp counts from 1: {0, 2} must be written as "atoms: 1,3".
    const TIntArray fixed{0, 2};
    // With an empty scan list there is nothing to step through, so this is an optimisation under
    // constraints that still goes through job.inp.
    const std::optional<TMMGeomsTrajectory> steps =
        ProgComputator().DoScanComputation(water, 0, 1, 1, 0.5, TPESScanParamsList(), &fixed, true, false);
    ASSERT_TRUE(steps.has_value());
    ASSERT_GT(steps->Count(), 1);
    const Lines written = FileLines(ProgComputator().LastRunFolder() / "job.inp");
    EXPECT_EQ(Lines(written.end() - 3, written.end()), (Lines{"$fix", "atoms: 1,3", "$end"}));
    const TMMGeom& last = *(*steps)[steps->Count() - 1];
    for (std::int32_t a : {0, 2}) EXPECT_NEAR(CoordsDist(last.Atom(a).Pos, water.Atom(a).Pos), 0, 1e-6) << a;
    // Shows that the optimisation really moved something; otherwise the check of the fixed atoms
    // would pass on an unchanged structure.
    EXPECT_GT(CoordsDist(last.Atom(1).Pos, water.Atom(1).Pos), 0.01);
}

TEST_F(XtbDriverTest, ImpossibleChargeAndMultiplicityAreRefusedBeforeAnyFile) {
    double energy = 0;
    // Water has 10 electrons, and an even number cannot give multiplicity 2, which needs an odd
    // number of unpaired electrons.
    EXPECT_FALSE(ProgComputator().ComputeEnergy(test::Water(), 0, 2, energy));
    EXPECT_EQ(ProgComputator().LastRunStatus(), TXtbRunStatus::Refused);
    // The refusal must be told exactly once; which of the three kinds of notice is used is left
    // open.
    EXPECT_EQ(ui_->Count("message") + ui_->Count("error") + ui_->Count("warning"), 1U);
    EXPECT_TRUE(RunFolders().empty());

    // Without the check xtb is started with whatever it is given.
    Options.FMMCalculatorPrefs.CheckElMultPossible = false;
    // printf repeats its format for each argument, so every one is followed by a space, also the
    // last. The relative name puts the file into the run folder, the script's working folder.
    FakeXtb("printf '%s ' \"$@\" > args");
    ProgComputator().DoSPComputation(test::Water(), 0, 2, false, false);
    EXPECT_EQ(test::ReadFile(ProgComputator().LastRunFolder() / "args"), "geom.xyz --sp --chrg 0 --uhf 1 --gfn 2 ");
}

TEST_F(XtbDriverTest, AMissingResultFileIsReportedAtOnce) {
    // The script ends without writing any file, so the driver finds no energy to read.
    FakeXtb("exit 1");
    const auto start = std::chrono::steady_clock::now();
    double energy = 0;
    EXPECT_FALSE(ProgComputator().ComputeEnergy(test::Water(), 0, 1, energy));
    // The bound shows that the driver does not go on waiting for a file once the program has
    // ended.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ(ProgComputator().LastRunStatus(), TXtbRunStatus::Failed);
    ASSERT_EQ(ui_->Count("message"), 1U);
    EXPECT_EQ(ui_->entries.back().text, "xtb computation error: can't read the file \"" +
                                            (ProgComputator().LastRunFolder() / "energy").string() +
                                            "\" which must be computed by xtb.");
    // Optimisation reports the same failure through an empty optional instead of false.
    EXPECT_FALSE(ProgComputator().DoOPtComputation(test::Water(), 0, 1, 1).has_value());
    EXPECT_EQ(ProgComputator().LastRunStatus(), TXtbRunStatus::Failed);
}

TEST_F(XtbDriverTest, AnXtbThatCannotRunIsNamed) {
    XTBBatGenPrefs().fXTBExeFilePos = (fakes_ / "no-xtb-here").string();
    EXPECT_FALSE(ProgComputator().CheckCorrectChars());
    ASSERT_EQ(ui_->Count("message"), 1U);
    EXPECT_NE(ui_->entries.back().text.find("no-xtb-here"), std::string::npos);
    double energy = 0;
    // A program that cannot be started is thrown as an Exception, unlike one that runs and leaves
    // no result, which gives false.
    EXPECT_THROW(ProgComputator().ComputeEnergy(test::Water(), 0, 1, energy), Exception);
    EXPECT_EQ(ProgComputator().LastRunStatus(), TXtbRunStatus::Failed);
    // The exception must not leave the driver marked as busy, or later runs would be refused.
    EXPECT_FALSE(ProgComputator().Running());
}

TEST_F(XtbDriverTest, OnlyTheDriversOwnRunFoldersAreRemoved) {
    FakeXtb("echo -5.0 > energy");
    // Neither name starts with "run-". The file results/energy even bears the name of an xtb
    // result file, so the clean-up must go by folder and not by file name.
    test::WriteFile(scratch_ / "notes.txt", "the user's");
    fs::create_directories(scratch_ / "results");
    test::WriteFile(scratch_ / "results" / "energy", "kept");
    ProgComputator().DoSPComputation(test::Water(), 0, 1, false, false);
    const fs::path first = ProgComputator().LastRunFolder();
    ProgComputator().DoSPComputation(test::Water(), 0, 1, false, false);
    const fs::path second = ProgComputator().LastRunFolder();
    EXPECT_NE(first, second);
    // The first folder is gone once the second run is over, while the second stays readable until
    // a later run.
    EXPECT_FALSE(fs::exists(first));
    EXPECT_TRUE(fs::is_regular_file(second / "energy"));
    EXPECT_EQ(test::ReadFile(scratch_ / "notes.txt"), "the user's");
    EXPECT_EQ(test::ReadFile(scratch_ / "results" / "energy"), "kept");
}

TEST_F(XtbDriverTest, ASecondRunWhileOneIsWaitedForIsRefused) {
    // exec puts sleep in the place of the shell, so stopping the started process stops the sleep
    // itself and no child of the shell lives on.
    FakeXtb("exec sleep 30");
    // Starts as true, so the test also fails if the timer's function never runs.
    bool secondresult = true;
    std::size_t messagesduring = 0;
    // Fires inside the event loop that the driver keeps turning while it waits for xtb. The
    // captured locals outlive it, because the outer call returns only after the button press
    // arranged in it.
    QTimer::singleShot(200, [&] {
        double energy = 0;
        secondresult = ProgComputator().ComputeEnergy(test::Water(), 0, 1, energy);
        // Counted here, before the stop, so that only the refusal's message is included.
        messagesduring = ui_->Count("message");
        test::PressBusyButtonLater(100);
    });
    EXPECT_FALSE(ProgComputator().DoFreqComputation(test::Water(), 0, 1));
    EXPECT_FALSE(secondresult);
    EXPECT_EQ(messagesduring, 1U);
    EXPECT_EQ(ui_->entries.front().text, "An xtb computation is running already. Wait for its end or stop it first.");
    // The refused second call does not decide the status; the outer run ends later and leaves
    // Stopped.
    EXPECT_EQ(ProgComputator().LastRunStatus(), TXtbRunStatus::Stopped);
}

TEST_F(XtbDriverTest, StopDuringALongRunLeavesNoXtbAndNoFile) {
    NeedXtb();
    TMolData caffeine;
    caffeine.LoadFromFile(test::TestData("caffeine.xyz"));
    ASSERT_EQ(caffeine.AtomsCount(), 24);
    // Has to be arranged before the run, since DoFreqComputation returns only when the run is over
    // or stopped.
    test::PressBusyButtonLater(300);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(ProgComputator().DoFreqComputation(caffeine, 0, 1));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(ProgComputator().LastRunStatus(), TXtbRunStatus::Stopped);
    // A stopped run keeps no folder, whereas a failed one does, as the path in the missing-file
    // message shows.
    EXPECT_TRUE(ProgComputator().LastRunFolder().empty());
    EXPECT_EQ(ChildProcesses(), std::vector<std::string>{});
    // Gives an xtb that survived the stop time to write something, which the next check would then
    // find.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(fs::is_empty(scratch_.path()));
}

}  // namespace
}  // namespace qm
