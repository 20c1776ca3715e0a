// The xtb commands of the computation menu on the shown molecule, against the real xtb
// (Debian xtb 6.5.1) on water, neon and butane, compared with xtb run by hand
// (tests/data/xtb_driver, tests/data/xtb_jobs); the 72-value butane scan is replayed
// from xtb's own scan log (tests/data/xtb_jobs/make_butane_scan.sh made it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "app/optionsdata.h"
#include "compute/ComputPrefs_u.h"
#include "compute/compute_test_support.h"
#include "compute/progcomputation_u.h"
#include "compute/xtbcommands.h"
#include "current/MoleculeText.h"
#include "current/Molecules.h"
#include "current/Selection.h"
#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"
#include "foundation/withtextsimple.h"
#include "foundation/OutProcNoPercent_u.h"
#include "foundation/outproc_u.h"
#include "molecule/chemdata_isotopes.h"
#include "molecule/NucSE_u_hessian.h"
#include "molecule/chemdata_possiblebonds.h"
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

// Runs the xtb commands of the computation menu on the shown molecule and checks the jobs they add
// to ResultData, the hooks they call and the messages they leave. The fixture resets the shared
// state, Show sets the molecule, and Last reads the newest job. Most tests run the real xtb;
// ReplayXtb puts a script in its place that returns stored files. Stops are pressed from inside
// the MoleculeMoved hook, which fixes the step at which a run ends. The two XtbCommandTexts tests
// need neither xtb nor the fixture.
TMolData MoleculeOfXyz(const fs::path& file) {
    const Lines lines = FileLines(file);
    TMolData mol;
    // The first two lines of an xyz file are the atom count and the title; shorter lines after
    // them, such as a blank end, are passed over.
    for (std::size_t i = 2; i < lines.size(); ++i) {
        if (StringsCountInString(lines[i]) < 4) continue;
        mol.AddAtom(static_cast<TAtomType>(AtomTypeNum(GetSubStringByNumInString(lines[i], 0))),
                    {StrToFloat(GetSubStringByNumInString(lines[i], 1)),
                     StrToFloat(GetSubStringByNumInString(lines[i], 2)),
                     StrToFloat(GetSubStringByNumInString(lines[i], 3))});
    }
    return mol;
}

// The words of a line, commas counting as blanks.
Lines WordsOf(std::string text) {
    // This lets "1,2,1.5" and "1, 2, 1.5" give the same three words, so spacing does not matter in
    // the comparison.
    std::replace(text.begin(), text.end(), ',', ' ');
    std::istringstream in(text);
    Lines words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The angle difference a - b brought into -180..180 degrees.
double AngleDiff(double a, double b) { return std::remainder(a - b, 360.0); }

// Results, shown molecule, options and hooks are global, so SetUp brings each into a known state
// and TearDown clears what the next test could otherwise inherit.
class XtbCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip here leaves SetUp early and omits the test body, but TearDown still runs; it must
        // therefore not rely on ui_ or scoped_ being set.
        if (!test::XtbAtHand()) GTEST_SKIP() << "xtb is not installed (Debian package xtb)";
        test::UseOneXtbThread();
        ui_ = new RecordingUiServices;
        // scoped_ takes ownership; ui_ remains as a plain pointer for reading what was recorded.
        scoped_ = std::make_unique<ScopedUiServices>(std::unique_ptr<UiServices>(ui_));
        ReadNistIsotopesData();
        LoadAndPrepareBondsData();
        RegisterAllReaders();
        InitCurrentMolecule();
        CompInitAll();
        // Runs write into this test's own folder, so no output file of an earlier test can be read
        // as a result.
        MainComputPrefs().FIntegrScratchPath = scratch_.path();
        Options.FMMCalculatorPrefs = TMMCalculatorPrefs{};
        Options.FMMCalculatorCalcParams = TMMCalculatorCalcParams{};
        ResultData.Clear();
        ClearMolecule();
        hooks_ = TXtbCommandHooks{};
        // The hooks write into members of this fixture, so a test can see which job was shown,
        // which modes were offered and what the status said.
        XtbCommandHooks().ShowJob = [this](std::int32_t job) { shown_.push_back(job); };
        XtbCommandHooks().SetPossibleModes = [this](bool a, bool b, bool c, bool d) { modes_ = {a, b, c, d}; };
        XtbCommandHooks().SetStatusText = [this](const std::string& text) { status_ = text; };
        XtbCommandHooks().ActivateMainNode = [this](std::int32_t job) { activated_ = job; };
    }
    void TearDown() override {
        // The hooks capture the fixture, and some capture locals of the test body by reference;
        // they must be gone before anything can call them again.
        XtbCommandHooks() = TXtbCommandHooks{};
        ResultData.Clear();
        ClearMolecule();
        ::unsetenv("QM_XTB_REPLAY");
        CompInitAll();
    }
    void Show(const TMolData& mol) { MolDataToMolecule(mol); }
    // Runs the stand-in for xtb that gives back xtb's files of `folder`.
    void ReplayXtb(const fs::path& folder) {
        ::setenv("QM_XTB_REPLAY", folder.c_str(), 1);
        // The child inherits the environment variable set above, which tells the script which
        // folder to return. Call this before the command under test.
        XTBBatGenPrefs().fXTBExeFilePos = test::TestData("xtb_jobs/replay_xtb.sh").string();
    }
    // Needs at least one job; with an empty store the index would be -1.
    const TJobData& Last() const { return ResultData.Job(ResultData.JobsCount() - 1); }
    // Gives an empty text when nothing was recorded, so a comparison fails cleanly instead of
    // reading past the list.
    std::string LastMessage() const { return ui_->entries.empty() ? "" : ui_->entries.back().text; }

    RecordingUiServices* ui_ = nullptr;
    std::unique_ptr<ScopedUiServices> scoped_;
    test::TempDir scratch_;
    TXtbCommandHooks hooks_;
    std::vector<std::int32_t> shown_;
    std::vector<bool> modes_;
    std::string status_;
    // Jobs count from 0, so -1 shows that the hook has not been called.
    std::int32_t activated_ = -1;
};

TEST_F(XtbCommandsTest, SinglePointJobCarriesXtbsEnergyAndPutsItOnTheClipboard) {
    Show(test::Water());
    // Charge 0 and multiplicity 1, the closed shell of water's ten electrons.
    Options.FMMCalculatorCalcParams = {0, 1};
    ASSERT_TRUE(DoComputeEnergy());
    ASSERT_EQ(ResultData.JobsCount(), 1);
    const TJobData& job = Last();
    EXPECT_EQ(job.fname, "Quillomar/xtb SP computation");
    EXPECT_EQ(job.ftype, jtsingle);
    EXPECT_TRUE(job.MainGeometry().FHasEnergy);
    EXPECT_NEAR(job.MainGeometry().FEnergy, -5.070253342928, 1e-10);
    EXPECT_TRUE(job.fHasChargeMult);
    EXPECT_EQ(job.fMultiplicity, 1);
    // Exact equality is meant: the clipboard text must carry enough digits to give back the same
    // double.
    EXPECT_EQ(StrToFloat(ui_->ClipboardText()), job.MainGeometry().FEnergy);
    // Only the start is compared; the status may go on after the energy.
    EXPECT_EQ(status_.rfind("E=" + ui_->ClipboardText(), 0), 0U) << status_;
    EXPECT_EQ(shown_, std::vector<std::int32_t>{0});
    EXPECT_EQ(modes_, (std::vector<bool>{true, true, false, true}));
}

TEST_F(XtbCommandsTest, NothingHappensWithoutAtomsOrWithAnImpossibleMultiplicity) {
    // No molecule is shown yet, so these three calls test the refusal for lack of atoms.
    EXPECT_FALSE(DoComputeEnergy());
    EXPECT_FALSE(DoComputeFrequencies());
    EXPECT_FALSE(DoOwnOptimization());
    Show(test::Water());
    Options.FMMCalculatorCalcParams = {0, 2};  // ten electrons cannot make a doublet
    EXPECT_FALSE(DoComputeEnergy());
    EXPECT_FALSE(DoIntrinsicXtbOptimization());
    // The own optimiser's first step is refused: no job of nothing.
    EXPECT_FALSE(DoOwnOptimization());
    // Covers both halves: neither the empty molecule nor the impossible multiplicity may leave a
    // job behind.
    EXPECT_EQ(ResultData.JobsCount(), 0);
    EXPECT_TRUE(shown_.empty());
}

TEST_F(XtbCommandsTest, MullikenChargesBecomeTheMainGeometrysPropertyAndDescription) {
    Show(test::Water());
    ASSERT_TRUE(DoComputeMullikenCharges());
    const TJobData& job = Last();
    EXPECT_EQ(job.fname, "Quillomar/xtb SP computation");
    // The charges are read on the main geometry, and the job's own node is marked hidden.
    EXPECT_TRUE(job.FHideJobNode);
    EXPECT_NEAR(job.MainGeometry().FEnergy, -5.070253342928, 1e-10);
    const Lines byhand = FileLines(test::TestData("xtb_driver/sp/charges"));
    ASSERT_EQ(job.MainGeometry().PropsCount(), 1);
    const TAtomPropRec& prop = job.MainGeometry().Prop(0);
    EXPECT_EQ(prop.name, "Mulliken charges");
    ASSERT_EQ(prop.values.size(), 3U);
    // Line i of xtb's charges file belongs to atom i, so the order is checked along with the
    // values.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(prop.values[i], StrToFloat(byhand[i])) << i;
    const TParserList& d = job.MainGeometry().Description;
    ASSERT_GE(d.Count(), 5);
    // The description ends with a blank line, the heading and one line per atom. With three atoms
    // the heading is therefore fourth from the end and O1 third.
    EXPECT_EQ(d.AnsiLine(d.Count() - 4), "Charges on atoms");
    EXPECT_EQ(d.AnsiLine(d.Count() - 3), "O1:   " + FloatToStr(prop.values[0]));
    EXPECT_EQ(activated_, 0);
}

TEST(XtbCommandTexts, MullikenLinesPutTheChargeInColumnSevenUpToSixCharacterPrefixes) {
    TIntArray types;
    TDoubleArray charges;
    // A hundred atoms take the numbers to three digits, and the two-letter symbol makes the prefix
    // as long as six characters.
    for (std::int32_t i = 0; i < 100; ++i) {
        types.Add(i == 0 ? 6 : 17);
        charges.Add(-0.25);
    }
    const Lines lines = MullikenChargeLines(types, charges);
    ASSERT_EQ(lines.size(), 102U);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "Charges on atoms");
    // The prefix is padded to six characters, so "C1:" gets three blanks and "Cl99:" one. "Cl100:"
    // already fills all six and still gets a blank, which puts its charge one column further
    // right.
    EXPECT_EQ(lines[2], "C1:   -0.25");
    EXPECT_EQ(lines[2 + 8], "Cl9:  -0.25");
    EXPECT_EQ(lines[2 + 98], "Cl99: -0.25");
    EXPECT_EQ(lines[2 + 99], "Cl100: -0.25");
}

TEST(XtbCommandTexts, TotalEnergyComesFromThisRunsOutputOnly) {
    TParserList out;
    out.AddStrings({"          | TOTAL ENERGY               -5.070253342928 Eh   |",
                    "          | GRADIENT NORM               0.020123 Eh/α |"});
    ASSERT_TRUE(XtbTotalEnergyFromOutput(out).has_value());
    // The gradient norm line is built the same way and also holds a number, so the energy must be
    // found by its label.
    EXPECT_DOUBLE_EQ(*XtbTotalEnergyFromOutput(out), -5.070253342928);
    TParserList none;
    none.AddStrings({"normal termination of xtb"});
    // Without an energy line the result is empty, neither 0 nor a value left from another run.
    EXPECT_FALSE(XtbTotalEnergyFromOutput(none).has_value());
}

TEST_F(XtbCommandsTest, IntrinsicOptimisationIsXtbsLog) {
    Show(test::Water());
    ASSERT_TRUE(DoIntrinsicXtbOptimization());
    const TJobData& job = Last();
    EXPECT_EQ(job.fname, "xtb optimization");
    EXPECT_EQ(job.ftype, jtopt);
    const std::vector<double> expected = LogEnergies(test::TestData("xtb_driver/opt/xtbopt.log"));
    ASSERT_EQ(job.GeometriesCount(), 4);
    for (std::int32_t i = 0; i < 4; ++i)
        EXPECT_NEAR(job.Geometry(i).FEnergy, expected[static_cast<std::size_t>(i)], 1e-9) << i;
    // The last step lies below the single-point energy of -5.070253 at the start structure, as an
    // optimisation should end.
    EXPECT_NEAR(job.Geometry(3).FEnergy, -5.070544415222, 1e-9);
}

TEST_F(XtbCommandsTest, AnEmptyXtbLogAddsNoJob) {
    // The file exists but holds no structure, which differs from a missing log; the command must
    // return false and not add a job without geometries.
    test::TempDir empty;
    test::WriteFile(empty.path() / "xtbopt.log", "");
    ReplayXtb(empty.path());
    Show(test::Water());
    EXPECT_FALSE(DoIntrinsicXtbOptimization());
    EXPECT_EQ(ResultData.JobsCount(), 0);
}

TEST_F(XtbCommandsTest, OwnOptimiserStoppedAfterThreeStepsKeepsThemAsNonOptimized) {
    Show(test::Water());
    std::int32_t moves = 0;
    // Stop is pressed while the third step is shown.
    XtbCommandHooks().MoleculeMoved = [&moves] {
        // Acts on the third call only, so the button is pressed once and the first two steps pass
        // undisturbed.
        if (++moves != 3) return;
        // The cast gives null for any other kind of view, and then nothing is pressed.
        if (auto* view = dynamic_cast<MemoryProgressView*>(&OutProcNoPercentForm().View())) view->PressButton();
    };
    // A stop by the user still counts as success, because the steps already done make a usable
    // job.
    ASSERT_TRUE(DoOwnOptimization());
    const TJobData& job = Last();
    EXPECT_EQ(job.fname, "Quillomar/xtb optimization");
    EXPECT_EQ(job.ftype, jtopt);
    ASSERT_EQ(job.GeometriesCount(), 3);
    // The name tells the user that the optimisation did not converge; the geometry itself is the
    // last step done.
    EXPECT_EQ(job.MainGeometry().Name, "Non-optimized geometry");
    EXPECT_EQ(job.StartGeometry().Name, "Initial geometry");
    EXPECT_DOUBLE_EQ(job.MainGeometry().FEnergy, job.Geometry(2).FEnergy);
    for (std::int32_t a = 0; a < 3; ++a) {
        EXPECT_DOUBLE_EQ(job.MainGeometry()[a].x, job.Geometry(2)[a].x);
        EXPECT_DOUBLE_EQ(job.MainGeometry()[a].y, job.Geometry(2)[a].y);
        // The shown molecule followed the steps.
        EXPECT_DOUBLE_EQ(atoms[static_cast<std::size_t>(a)]->pos.y, job.Geometry(2)[a].y);
    }
    // An optimisation without a scan still has one scan section.
    EXPECT_EQ(job.ScanCount(), 1);
    EXPECT_EQ(shown_, std::vector<std::int32_t>{0});
}

TEST_F(XtbCommandsTest, FrequenciesAreXtbsWithHessianThermochemistryAndThisRunsEnergy) {
    Show(test::Water());
    // An earlier charges run of another molecule must not lend its energy.
    ProgComputator().FHasLastEnergy = true;
    // Water's energy is about -5.07, so a leftover -1 would be caught by the energy check below.
    ProgComputator().FLastEnergy = -1;
    ASSERT_TRUE(DoComputeFrequencies());
    const TJobData& job = Last();
    EXPECT_EQ(job.fname, "XTB frequencies");
    // Three atoms have 3 * 3 - 6 = 3 vibrations; translations and rotations must not be listed.
    ASSERT_EQ(job.FrequenciesCount(), 3);
    const double expected[] = {1582.58, 3566.23, 3574.05};  // vibspectrum of xtb_driver/hess
    for (std::int32_t i = 0; i < 3; ++i) EXPECT_NEAR(job.Frequency(i).FFreq, expected[i], 0.01) << i;
    ASSERT_NE(job.FHessian, nullptr);
    // Three coordinates for each of the three atoms.
    EXPECT_EQ(job.FHessian->CoordsCount(), 9);
    EXPECT_NEAR(job.MainGeometry().FEnergy, -5.070253342928, 1e-12);
    EXPECT_GT(job.fdescription.Count(), 10);
    EXPECT_TRUE(job.fHasChargeMult);
    // The option belongs to the whole program; if it were still on after the command, it would go
    // on acting beyond this run.
    EXPECT_FALSE(Options.FDoNotShowSpecHints);
}

TEST_F(XtbCommandsTest, OptimisationThenFrequenciesOfTheLastStructure) {
    Show(test::Water());
    ASSERT_TRUE(DoOptimizationAndFrequencies());
    ASSERT_EQ(ResultData.JobsCount(), 2);
    EXPECT_EQ(ResultData.Job(0).fname, "XTB Geometry optimization");
    const TJobData& freq = ResultData.Job(1);
    EXPECT_EQ(freq.fname, "XTB frequencies");
    // This is the energy of the optimised structure. The start structure would give -5.070253, so
    // the value shows which one the frequencies were computed for.
    EXPECT_NEAR(freq.MainGeometry().FEnergy, -5.070544415222, 1e-9);
    ASSERT_EQ(freq.FrequenciesCount(), 3);
    EXPECT_NE(freq.FHessian, nullptr);
    // The optimised structure is shown (the frequencies were computed for it).
    EXPECT_NEAR(atoms[1]->pos.x, ResultData.Job(0).Geometry(3)[1].x, 1e-9);
    EXPECT_FALSE(Options.FDoNotShowSpecHints);
}

TEST_F(XtbCommandsTest, OneAtomGivesAFrequencyTypeSinglePointWithThermochemistry) {
    TMolData neon;
    neon.AddAtom(10, {0, 0, 0});
    // One atom has nothing to optimise and no vibrations, so all three commands must end in the
    // same kind of job: named a single point but typed as frequencies.
    for (const auto command : {&DoOwnOptimization, &DoComputeFrequencies, &DoOptimizationAndFrequencies}) {
        // Cleared in each round, so the count of 1 below holds for every command.
        ResultData.Clear();
        Show(neon);
        ASSERT_TRUE(command());
        ASSERT_EQ(ResultData.JobsCount(), 1);
        const TJobData& job = Last();
        EXPECT_EQ(job.fname, "Quillomar/xtb SP computation");
        EXPECT_EQ(job.ftype, jtfreq);
        EXPECT_FALSE(job.FHideJobNode);
        EXPECT_TRUE(job.MainGeometry().FHasEnergy);
        EXPECT_GT(job.fdescription.Count(), 5);
    }
}

// ---- Scans.

TEST_F(XtbCommandsTest, ButaneDihedralScanProposalGivesSeventyTwoStepsOfXtbsScanLog) {
    Show(MoleculeOfXyz(test::TestData("xtb_jobs/butane.xyz")));
    // Selecting atoms 0 to 3 in this order defines the dihedral 1-2-3-4 that the step names show
    // later.
    for (std::int32_t a = 0; a < 4; ++a) AddSelected(a, true, false);
    const std::optional<Lines> text = ScanTextOfSelection();
    ASSERT_TRUE(text.has_value());
    ASSERT_EQ(text->size(), 1U);
    // The numbers after the "s" are the current angle, the number of points and the step; 72
    // points of 5 degrees make a full turn.
    const std::vector<double> proposal = NumbersOf(std::string_view((*text)[0]).substr((*text)[0].find('s') + 1));
    EXPECT_EQ(proposal[1], 72);
    EXPECT_EQ(proposal[2], 5);

    const fs::path fixture = test::TestData("xtb_jobs/butane_scan");
    ReplayXtb(fixture);
    // The last argument chooses the engine: true gives the whole scan to xtb, false lets the
    // program step through the values itself.
    ASSERT_TRUE(DoPeformPESScan(*text, 1.0, true));
    // The program asked xtb what xtb was asked by hand.
    const Lines written = FileLines(ProgComputator().LastRunFolder() / "job.inp");
    const Lines byhand = FileLines(fixture / "job.inp");
    // Equal line counts are required first, because the loop uses one index for both files.
    ASSERT_EQ(written.size(), byhand.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        const Lines w = WordsOf(written[i]);
        const Lines h = WordsOf(byhand[i]);
        ASSERT_EQ(w.size(), h.size()) << i;
        for (std::size_t k = 0; k < w.size(); ++k) {
            double x = 0;
            double y = 0;
            // Numbers are compared by value, since the same value can be written with different
            // digits; everything else as words, ignoring case.
            if (TryStrToFloat(w[k], x) && TryStrToFloat(h[k], y))
                EXPECT_NEAR(x, y, 1e-9) << written[i];
            else
                EXPECT_EQ(LowerCaseAscii(w[k]), LowerCaseAscii(h[k])) << i;
        }
    }

    const TJobData& job = Last();
    EXPECT_EQ(job.fname, "Quillomar/xtb PES scan");
    EXPECT_EQ(job.ftype, jtscan);
    ASSERT_EQ(job.ScanCount(), 72);
    ASSERT_EQ(job.GeometriesCount(), 72);
    const std::vector<double> energies = LogEnergies(fixture / "xtbscan.log");
    double previous = 0;
    for (std::int32_t s = 0; s < 72; ++s) {
        const TScanBorderData& step = job.ScanBorder(s);
        // xtb's scan log holds one structure per value, so each step begins and ends at its own
        // geometry.
        EXPECT_EQ(step.firstgeometry, s);
        EXPECT_EQ(step.lastgeometry, s);
        // The values are held by pointer, so this has to stop the test before the next line
        // follows a null.
        ASSERT_TRUE(step.scandata.paramsvalues);
        const double value = (*step.scandata.paramsvalues)[0];
        // 5 degrees apart from the start, wrapped into -180..180; the restraint is soft,
        // so each value lies near its target, the steps between them nearer still.
        const double expectedstep = s == 0 ? 0.0 : 5.0;
        const double from = s == 0 ? proposal[0] : previous;
        // AngleDiff makes the wrap harmless: from 178 to -177 the plain difference is -355, which
        // it brings back to 5.
        EXPECT_LT(std::fabs(AngleDiff(value, from) - expectedstep), 0.5) << s;
        // Measured from the start each time, so small errors that pass the step check cannot add
        // up over 72 steps.
        EXPECT_LT(std::fabs(AngleDiff(value, proposal[0] + 5.0 * s)), 1.0) << s;
        EXPECT_LE(std::fabs(value), 180.0);
        previous = value;
        EXPECT_EQ(step.name, "D(1-2-3-4)=" + FloatToStr(value));
        // Both sides come from the same stored log, so the energies must agree without a tolerance
        // for a new computation.
        EXPECT_DOUBLE_EQ(job.Geometry(s).FEnergy, energies[static_cast<std::size_t>(s)]) << s;
    }
    EXPECT_EQ(job.FScanParams.FParams[0].ParamName, "D(1-2-3-4)");
}

TEST_F(XtbCommandsTest, AFixedDihedralIsAConstrainedOptimisation) {
    Show(MoleculeOfXyz(test::TestData("xtb_jobs/butane.xyz")));
    // "f" fixes the dihedral and names no points, so there is nothing to scan and the job is typed
    // as an optimisation.
    ASSERT_TRUE(DoPeformPESScan(Lines{"1 2 3 4 f"}, 1.0, true));
    const TJobData& job = Last();
    EXPECT_EQ(job.fname, "Quillomar/xtb constrained optimization");
    EXPECT_EQ(job.ftype, jtopt);
    EXPECT_GT(job.GeometriesCount(), 1);
}

TEST_F(XtbCommandsTest, TextsWithoutExactlyOneParameterStopWithErrorAndAddNothing) {
    Show(MoleculeOfXyz(test::TestData("xtb_jobs/butane.xyz")));
    // The inner try checks the message and throws on, so the outer check still sees the exception
    // and its type.
    EXPECT_THROW(
        {
            try {
                // Each line is valid alone; it is the second parameter that makes the list
                // unacceptable.
                DoPeformPESScan(Lines{"1 2 3 4 f", "1 2 s 1.5 3 0.1"}, 1.0, true);
            } catch (const Exception& e) {
                EXPECT_STREQ(e.what(), "Error!");
                throw;
            }
        },
        Exception);
    // An empty list is refused in the same way by the other engine.
    EXPECT_THROW(DoPeformPESScan(Lines{}, 1.0, false), Exception);
    // A text the parser refuses: its message and nothing else.
    EXPECT_FALSE(DoPeformPESScan(Lines{"1 2 q"}, 1.0, true));
    EXPECT_EQ(LastMessage(), "Incorrect scan parameters text");
    // An atom the molecule does not have is refused before anything is measured.
    EXPECT_FALSE(DoPeformPESScan(Lines{"1 2 99 s 100 3 5"}, 1.0, true));
    // None of the four refused texts above may leave a job.
    EXPECT_EQ(ResultData.JobsCount(), 0);
}

TEST_F(XtbCommandsTest, SelectionOfOneAtomCannotBeScanned) {
    Show(test::Water());
    AddSelected(0, true, false);
    EXPECT_FALSE(ScanTextOfSelection().has_value());
    EXPECT_EQ(LastMessage(), "2, or 3 or 4 atoms must be selected.");
}

TEST_F(XtbCommandsTest, OwnScanEngineReflectsAnglesBeyondTheStraightLine) {
    Show(test::Water());
    std::int32_t moves = 0;
    XtbCommandHooks().MoleculeMoved = [&moves] { ++moves; };
    // Atoms 2, 1 and 3 are H-O-H, and four points of 5 degrees from 172 pass the straight line.
    ASSERT_TRUE(DoPeformPESScan(Lines{"2 1 3 s 172 4 5"}, 1.0, false));
    const TJobData& job = Last();
    EXPECT_EQ(job.fname, "Quillomar/xtb PES scan");
    ASSERT_EQ(job.ScanCount(), 4);
    // A bent angle measures 180 at most, so the shapes for 182 and 187 would read as 178 and 173.
    // The job must give the values beyond 180, or the scan would seem to turn back.
    const double targets[] = {172, 177, 182, 187};
    std::int32_t next = 0;
    for (std::int32_t s = 0; s < 4; ++s) {
        const TScanBorderData& step = job.ScanBorder(s);
        // Each value may take several geometries; the sections must follow one another without a
        // gap or overlap.
        EXPECT_EQ(step.firstgeometry, next) << s;
        EXPECT_GE(step.lastgeometry, step.firstgeometry) << s;
        next = step.lastgeometry + 1;
        EXPECT_NEAR((*step.scandata.paramsvalues)[0], targets[s], 1.5) << s;
    }
    // The last section ends at the last geometry, so no structure is left outside the scan.
    EXPECT_EQ(next, job.GeometriesCount());
    EXPECT_EQ(moves, 4);  // the shown molecule followed each value
}

TEST_F(XtbCommandsTest, OwnScanEngineCancelledKeepsAndFinishesTheValuesDone) {
    Show(test::Water());
    XtbCommandHooks().MoleculeMoved = [] {
        // This engine shows its progress in OutProcForm, not in the dialog that the own optimiser
        // uses. The button is pressed at the first value shown.
        if (auto* view = dynamic_cast<MemoryProgressView*>(&OutProcForm().View())) view->PressButton();
    };
    ASSERT_TRUE(DoPeformPESScan(Lines{"2 1 3 s 100 5 5"}, 1.0, false));
    const TJobData& job = Last();
    EXPECT_EQ(job.fname, "Quillomar/xtb PES scan");
    // Five values were asked for; the one finished before the cancel is kept and the command still
    // returns true.
    ASSERT_EQ(job.ScanCount(), 1);
    EXPECT_NEAR((*job.ScanBorder(0).scandata.paramsvalues)[0], 100, 1.5);
    // The finishing steps ran: the steps are named with their energies.
    ASSERT_GT(job.GeometriesCount(), 0);
    EXPECT_NE(job.Geometry(0).Name.find("E="), std::string::npos) << job.Geometry(0).Name;
    EXPECT_TRUE(job.ScanBorder(0).scandata.HasEnergy);
    EXPECT_EQ(shown_, std::vector<std::int32_t>{0});
}

}  // namespace
}  // namespace qm
