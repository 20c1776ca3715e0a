// The main window's "Compute" menu on the offscreen platform: the xtb commands on water
// through the menu (with Debian's xtb), and the three settings dialogs.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/optionsdata.h"
#include "compute/ComputPrefs_u.h"
#include "compute/compute_test_support.h"
#include "compute/ui/xtbcomputemenu.h"
#include "compute/ui/xtbsettingsforms.h"
#include "compute/xtbcommands.h"
#include "current/MoleculeText.h"
#include "foundation/OutProcNoPercent_u.h"
#include "platform/progress_view.h"
#include "current/MolQueries.h"
#include "current/Molecules.h"
#include "current/Selection.h"
#include "render/SchemeProps_u.h"
#include "results/resultdata_stepconv.h"
#include "results/resultdata_store.h"
#include "resulttree/ui/withresultdata_u.h"
#include "support/main_window_fixture.h"
#include "support/modal_dialogs.h"
#include "support/screenshot.h"
#include "support/test_env.h"

namespace qm::test {
namespace {

// Separators are left out, so the expected lists below hold captions alone, in menu order. A
// submenu counts as one entry, through the action that stands for it in its parent.
QStringList ActionTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator()) texts << action->text();
    return texts;
}

// Each test gets a started main window with the data form and the Compute menu attached, and then
// drives the commands through their menu actions. Results are read from process-wide state:
// ResultData for jobs, atoms for the shown molecule, MolLog for undo, Options for settings and
// ui->entries for messages. SetUp() and TearDown() therefore have to bring that state back to a
// known start, or one test's job or charge would show up in the next.
class ComputeMenuTest : public StartedMainWindowTest {
protected:
    void SetUp() override {
        UseOneXtbThread();
        StartWindow([this](TMainForm& f) {
            tree = CreateResultDataForm(f);
            menu = &CreateComputeMenu(f);
        });
        MainComputPrefs().FIntegrScratchPath = scratch.path();
        // The tests compare JobsCount() with absolute numbers such as 0 and 1, so the global job
        // store has to be empty before the first command runs.
        ResultData.Clear();
    }
    void TearDown() override {
        ResultData.Clear();
        StopWindow();
        CompInitAll();
        ::unsetenv("QM_XTB_REPLAY");
        // Charge, multiplicity and the electron check live in the global Options. Tests here leave
        // values such as charge -1 with multiplicity 2, or the check switched off, and a later run
        // would be refused or computed differently if they stayed.
        Options.FMMCalculatorCalcParams = {};
        Options.FMMCalculatorPrefs.CheckElMultPossible = true;
    }
    void ShowWater() {
        MolDataToMolecule(Water());
        form->OrderDrawing(true);
    }
    // Water as opening its file shows it: the one snapshot of a fresh undo log.
    void OpenWater() {
        // The log is emptied before the snapshot is taken, so that one undo after a command leads
        // back to the opened molecule and PrevCoordAvailable() is false there.
        // OwnScanIsOneUndoStepAndTheIntrinsicOneIsUndoneToo opens water twice in one test and
        // relies on this.
        MolLog.Clear();
        ShowWater();
        AtomsChanged(true, "Open file");
    }
    // The stand-in for xtb that gives back the files of a by-hand xtb run on water
    // (tests/data/xtb_driver/<run>), for every run.
    void ReplayWaterRun(const char* run) {
        ::setenv("QM_XTB_REPLAY", TestData(std::string("xtb_driver/") + run).c_str(), 1);
        // The program path now points to a script, and the variable set above names the directory
        // it takes its files from. Tests that call this helper need no installed xtb and so have
        // no skip. The path must be set before the menu item is triggered.
        XTBBatGenPrefs().fXTBExeFilePos = TestData("xtb_jobs/replay_xtb.sh").string();
    }
    // The shown molecule's atoms are at `mol`'s places.
    static void ExpectAtomsAt(const TMolDataSource& mol) {
        // The count is checked first because the loop indexes `mol` with the shown molecule's
        // count. A mismatch ends this helper, not the calling test, which goes on to its next
        // line.
        ASSERT_EQ(AtomsCount, mol.AtomsCount());
        for (std::int32_t i = 0; i < AtomsCount; ++i) {
            EXPECT_NEAR(atoms[static_cast<std::size_t>(i)]->pos.x, mol.Atom(i).Pos.x, 1e-9) << i;
            EXPECT_NEAR(atoms[static_cast<std::size_t>(i)]->pos.y, mol.Atom(i).Pos.y, 1e-9) << i;
            EXPECT_NEAR(atoms[static_cast<std::size_t>(i)]->pos.z, mol.Atom(i).Pos.z, 1e-9) << i;
        }
    }
    // Selects water's angle H2-O1-H3, runs the scan item with `text` typed into the
    // dialog (after `check` looked at the dialog as it opened).
    void RunScanOfWaterAngle(const char* item, const char* text,
                             const std::function<void(TChooseScanParamsForm&)>& check = {}) const {
        // The order of selection defines the angle, so the middle atom goes in second. Indexes
        // here start at 0 while the dialog's text starts at 1: picking 1, 0, 2 opens the dialog
        // with "2  1  3  s".
        AddSelected(1, true, false);
        AddSelected(0, true, false);
        AddSelected(2, true, false);
        TChooseScanParamsForm& dialog = ChooseScanParamsForm();
        // The action is registered before trigger(), because the command opens the dialog and
        // waits for it; code placed after trigger() would come too late to press OK. `check` runs
        // before the memo is overwritten, so it sees the text the command proposed.
        WhenShown(dialog, [&dialog, &check, text] {
            if (check) check(dialog);
            dialog.ParamsMemo->setPlainText(text);
            dialog.OkButton->click();
        });
        Item(item)->trigger();
    }
    // Some atom of the shown molecule stands away from its place in Water().
    static bool MovedFromWater() {
        // The limit of 1e-6 is looser than the 1e-9 of ExpectAtomsAt(), so the two are not exact
        // opposites. A shift of 1e-5 counts as moved, while one of 1e-8 is not a move here but
        // still fails the comparison there.
        const TMolData water = Water();
        for (std::int32_t i = 0; i < AtomsCount && i < water.AtomsCount(); ++i)
            if (SubstrVects(atoms[static_cast<std::size_t>(i)]->pos, water.Atom(i).Pos).VectRad() > 1e-6) return true;
        return false;
    }
    void TriggerEdit(const char* name) const {
        auto* action = form->findChild<QAction*>(name);
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
    // Finds an action by its object name, not its caption, first from the popup and then from its
    // submenus, where the scan items are. A missing name is reported with EXPECT because the
    // ASSERT macros can't be used in a function that returns a value.
    QAction* Item(const char* name) const {
        auto* action = menu->ComputePopup()->findChild<QAction*>(name);
        if (action == nullptr)
            for (QMenu* sub : menu->ComputePopup()->findChildren<QMenu*>())
                if ((action = sub->findChild<QAction*>(name)) != nullptr) break;
        EXPECT_NE(action, nullptr) << name;
        return action;
    }
    // Returns true when xtb can be run, so callers skip on the negated result.
    bool NeedXtb() const { return XtbAtHand(); }

    // Both pointers are filled by the callback given to StartWindow(), so they are null until
    // SetUp() has started the window.
    Tresultdataform* tree = nullptr;
    TXtbComputeMenu* menu = nullptr;
    // As a member of the fixture the directory lives until after TearDown(), so the scratch path
    // handed to the preferences stays valid for every run within the test.
    TempDir scratch;
};

TEST_F(ComputeMenuTest, MenuStandsBeforeHelpWithTheCommandsCaptions) {
    const QList<QAction*> bar = form->menuBar()->actions();
    const auto compute = std::find(bar.begin(), bar.end(), menu->ComputePopup()->menuAction());
    ASSERT_NE(compute, bar.end());
    // The next entry is read below, so the position after Compute has to be checked as well: if
    // Compute were the last menu, compute + 1 would be end() and could not be dereferenced.
    ASSERT_NE(compute + 1, bar.end());
    EXPECT_EQ(*(compute + 1), form->HelpMenu()->menuAction());
    EXPECT_EQ(menu->ComputePopup()->title(), "Compute");
    EXPECT_EQ(ActionTexts(*menu->ComputePopup()),
              (QStringList{"Single point energy", "Mulliken charges on atoms",
                           "Perform computation using Quillomar optimizer (slow)",
                           "Perform intrinsic xtb optimization (fast and reliable, but can't be stopped)",
                           "Compute frequencies without optimizing", "Geometry optimization + frequencies job (xtb)",
                           "Relaxed PES scan by selected parameter", "Computation settings",
                           "Set charge and multiplicity"}));
    auto* scan = menu->ComputePopup()->findChild<QMenu*>("RelaxedPESScan1");
    ASSERT_NE(scan, nullptr);
    EXPECT_EQ(ActionTexts(*scan), (QStringList{"Perform scan in Quillomar (slow)",
                                               "Perform intrinsic xtb scan (fast but less data will be shown)"}));
}

TEST_F(ComputeMenuTest, SinglePointShowsTheEnergyAndTheNewJob) {
    if (!NeedXtb()) GTEST_SKIP() << "xtb is not installed";
    ShowWater();
    Item("Computeenergy1")->trigger();
    ASSERT_EQ(ResultData.JobsCount(), 1);
    EXPECT_EQ(ResultData.Job(0).fname, "Quillomar/xtb SP computation");
    // The status line is compared by its beginning, so more text may follow the energy. The
    // clipboard must hold the bare number, without "E=".
    EXPECT_TRUE(form->StatusText().starts_with("E=-5.07025334293")) << form->StatusText();
    EXPECT_EQ(ui->ClipboardText(), "-5.07025334293");
    EXPECT_TRUE(tree->isVisible());
    EXPECT_FALSE(form->ModePossible(2));  // no source view for a computed job
    EXPECT_TRUE(form->ModePossible(1));
    EXPECT_TRUE(menu->ComputePopup()->isEnabled());
}

TEST_F(ComputeMenuTest, IntrinsicOptimisationAppearsInTheDataExplorerAndIsShown) {
    if (!NeedXtb()) GTEST_SKIP() << "xtb is not installed";
    ShowWater();
    Item("Performintrinsicxtboptimizationmorefastandreliablebutcantbestopped1")->trigger();
    ASSERT_EQ(ResultData.JobsCount(), 1);
    const TJobData& job = ResultData.Job(0);
    EXPECT_EQ(job.fname, "xtb optimization");
    // The exact count also guards Geometry(3) below, the last of the four steps. The shown
    // molecule is compared with that one, since the command has to leave the final geometry on
    // screen, not the starting one.
    ASSERT_EQ(job.GeometriesCount(), 4);
    QTreeWidget* explorer = tree->findChild<QTreeWidget*>();
    ASSERT_NE(explorer, nullptr);
    ASSERT_EQ(explorer->topLevelItemCount(), 1);
    EXPECT_TRUE(explorer->topLevelItem(0)->text(0).contains("xtb optimization"));
    // The focused job's geometry is the shown molecule: xtb's optimised water.
    EXPECT_NEAR(atoms[1]->pos.x, job.Geometry(3)[1].x, 1e-6);
    QApplication::processEvents();
    Screenshot(*form, "xtb_optimization.png");
}

TEST_F(ComputeMenuTest, OwnOptimiserRunsFromTheMenuUntilStopped) {
    if (!NeedXtb()) GTEST_SKIP() << "xtb is not installed";
    ShowWater();
    // Stop as soon as the first step is shown.
    XtbCommandHooks().MoleculeMoved = [] {
        // Pressing the button of the progress view is how a user stops the loop. The cast yields
        // null for a view of another type, and then nothing is pressed.
        if (auto* view = dynamic_cast<MemoryProgressView*>(&OutProcNoPercentForm().View())) view->PressButton();
    };
    Item("PerformcomputationusingQuillomaroptimizerslow1")->trigger();
    ASSERT_EQ(ResultData.JobsCount(), 1);
    // A run stopped at its first shown step still leaves a job behind, with the one geometry
    // computed so far, and its name says that it is not a minimum.
    EXPECT_EQ(ResultData.Job(0).GeometriesCount(), 1);
    EXPECT_EQ(ResultData.Job(0).MainGeometry().Name, "Non-optimized geometry");
}

TEST_F(ComputeMenuTest, OwnOptimiserIsOneUndoStep) {
    // Every xtb call is answered with the same single-point files. The test therefore doesn't
    // depend on convergence, just on some step that moves the atoms.
    ReplayWaterRun("sp");
    OpenWater();
    // Stop at the first step that moved the atoms (the optimiser's first steps may only
    // compute; its moves are partly random); the window's own services run as well.
    int steps = 0;
    // The window's own handler is copied before the hook is replaced and is called first in the
    // new one. Without that call the window would miss the moves while the test watches them.
    const auto moved = XtbCommandHooks().MoleculeMoved;
    XtbCommandHooks().MoleculeMoved = [&steps, moved] {
        moved();
        // Steps are counted only while the atoms are still in place, because || stops at a true
        // left side. If nothing has moved by the 20th call, the button is pressed anyway so that
        // the run ends, and the later ASSERT_TRUE(MovedFromWater()) reports the failure.
        if (MovedFromWater() || ++steps == 20)
            if (auto* view = dynamic_cast<MemoryProgressView*>(&OutProcNoPercentForm().View())) view->PressButton();
    };
    Item("PerformcomputationusingQuillomaroptimizerslow1")->trigger();
    ASSERT_EQ(ResultData.JobsCount(), 1);
    const TJobData& job = ResultData.Job(0);
    ASSERT_GT(job.GeometriesCount(), 0);
    // The final geometry is copied before the undo, since the shown molecule is about to change
    // and redo has to bring back exactly this state.
    const TMolData optimised = GetCurMolData();
    ExpectAtomsAt(GetAdvMolDataConst_WithoutBonds(job.Geometry(job.GeometriesCount() - 1)));
    ASSERT_TRUE(MovedFromWater());

    TriggerEdit("UndoAction");
    EXPECT_EQ(form->StatusText(), "Modification undone: Quillomar/xtb optimization");
    ExpectAtomsAt(Water());
    EXPECT_FALSE(MolLog.PrevCoordAvailable());  // the molecule opened is the one before
    TriggerEdit("RedoAction");
    ExpectAtomsAt(optimised);
    EXPECT_FALSE(MolLog.NextCoordAvailable());
}

TEST_F(ComputeMenuTest, OwnScanIsOneUndoStepAndTheIntrinsicOneIsUndoneToo) {
    for (const bool intrinsic : {false, true}) {
        SCOPED_TRACE(intrinsic ? "intrinsic" : "own");
        // The own loop: each value replays xtb's optimisation of water (four steps ending
        // at its minimum); xtb's scan: its scan log of water's angle.
        ReplayWaterRun(intrinsic ? "scan" : "opt");
        // SetUp() runs once for both passes, so the job of the first pass has to go before the
        // count can be 1 again.
        ResultData.Clear();
        OpenWater();
        RunScanOfWaterAngle(intrinsic ? "PerformPESScanIntrinsic" : "PerformPESScanOwn", "2 1 3 s 100 2 5");
        ASSERT_EQ(ResultData.JobsCount(), 1);
        ASSERT_EQ(ResultData.Job(0).fname, "Quillomar/xtb PES scan");
        ASSERT_TRUE(MovedFromWater());

        TriggerEdit("UndoAction");
        // The two engines reach the undo log by different routes: the own scan is recorded under
        // its job name, the intrinsic one as a geometry applied from a file. In both cases a
        // single undo must lead back to water.
        EXPECT_EQ(form->StatusText(), intrinsic ? "Modification undone: Apply geometry from file"
                                                : "Modification undone: Quillomar/xtb PES scan");
        ExpectAtomsAt(Water());
        EXPECT_FALSE(MolLog.PrevCoordAvailable());
    }
}

TEST_F(ComputeMenuTest, MullikenChargesMakeTheCaptionsSmallBeforeTheRun) {
    // The run is refused (a doublet of water's ten electrons) after the captions were
    // made small: nothing else touches them.
    ReplayWaterRun("sp");
    // Charge 0 leaves ten electrons, so the number of unpaired ones is even and the multiplicity,
    // one more than that, is odd. A multiplicity of 2 is impossible, and the check enabled on the
    // next line is what refuses it.
    Options.FMMCalculatorCalcParams = {0, 2};
    Options.FMMCalculatorPrefs.CheckElMultPossible = true;
    ShowWater();
    ASSERT_GT(info->AtomPropLabelsSizeCoef, 0);
    // If the scheme's normal caption size equalled the property label size, captions merely reset
    // to the scheme's style would pass the final comparison too.
    ASSERT_NE(info->captionstyle.fSizeKoef, info->AtomPropLabelsSizeCoef);
    // Each caption gets a size of its own beforehand, so the final comparison depends on the
    // command having written to every atom.
    for (std::int32_t i = 0; i < AtomsCount; ++i) atoms[static_cast<std::size_t>(i)]->caption.fSizeKoef = 1.5;
    Item("ComputeMullikenchargesonatoms1")->trigger();
    EXPECT_EQ(ResultData.JobsCount(), 0);
    for (std::int32_t i = 0; i < AtomsCount; ++i)
        EXPECT_EQ(atoms[static_cast<std::size_t>(i)]->caption.fSizeKoef, info->AtomPropLabelsSizeCoef) << i;
}

TEST_F(ComputeMenuTest, MullikenChargesShowAsAtomCaptions) {
    ReplayWaterRun("sp");
    ShowWater();
    Item("ComputeMullikenchargesonatoms1")->trigger();
    ASSERT_EQ(ResultData.JobsCount(), 1);
    // The command also has to set up the data form: without the ticked box and the chosen
    // property, the form's controls would disagree with the captions on the atoms.
    EXPECT_TRUE(tree->ShowPropsCheck()->isChecked());
    EXPECT_TRUE(tree->PropsCombo()->isEnabled());
    EXPECT_EQ(tree->PropsCombo()->currentText(), "Mulliken charges");
    // xtb's charges file: -0.56161485, 0.28080743, 0.28080743.
    const std::vector<std::string> expected{"-0.562", "0.281", "0.281"};
    // The charges are shown with three decimals, so -0.56161485 becomes "-0.562" and 0.28080743
    // becomes "0.281". The atom count is asserted first because the loop indexes the three
    // expected texts.
    ASSERT_EQ(AtomsCount, 3);
    for (std::int32_t i = 0; i < AtomsCount; ++i) {
        const TAtom& atom = *atoms[static_cast<std::size_t>(i)];
        EXPECT_EQ(atom.caption.ftext, expected[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(atom.caption.fSizeKoef, info->AtomPropLabelsSizeCoef) << i;
    }
    QApplication::processEvents();
    Screenshot(*form, "xtb_mulliken_charges.png");
}

TEST_F(ComputeMenuTest, ScanItemRunsTheEditedTextWithTheChosenEngine) {
    if (!NeedXtb()) GTEST_SKIP() << "xtb is not installed";
    ShowWater();
    RunScanOfWaterAngle("PerformPESScanIntrinsic", "2 1 3 s 100 3 5", [](TChooseScanParamsForm& dialog) {
        // Only the two ends of the proposed line are compared: the selected atoms in order, and
        // the defaults 20 and 5.0. The start value between them is left unchecked.
        EXPECT_TRUE(dialog.ParamsMemo->toPlainText().startsWith("2  1  3  s  "));
        EXPECT_TRUE(dialog.ParamsMemo->toPlainText().endsWith("  20  5.0"));
        EXPECT_TRUE(dialog.CleanButton->isEnabled());
    });
    ASSERT_EQ(ResultData.JobsCount(), 1);
    EXPECT_EQ(ResultData.Job(0).fname, "Quillomar/xtb PES scan");
    // The 3 typed before the last number is the count of scan points. It replaces the proposed 20,
    // which shows that the edited text was run and not the one the dialog opened with.
    EXPECT_EQ(ResultData.Job(0).ScanCount(), 3);
}

TEST_F(ComputeMenuTest, ScanNeedsTwoToFourSelectedAtoms) {
    ShowWater();
    AddSelected(0, true, false);
    // One selected atom is too few, and the command must refuse before it opens the dialog. That
    // is why no action for the dialog is registered here.
    Item("PerformPESScanOwn")->trigger();
    ASSERT_FALSE(ui->entries.empty());
    EXPECT_EQ(ui->entries.back().text, "2, or 3 or 4 atoms must be selected.");
    EXPECT_EQ(ResultData.JobsCount(), 0);
}

TEST_F(ComputeMenuTest, TwoScanLinesAreReportedAsAnError) {
    ShowWater();
    AddSelected(0, true, false);
    AddSelected(1, true, false);
    TChooseScanParamsForm& dialog = ChooseScanParamsForm();
    WhenShown(dialog, [&dialog] {
        dialog.ParamsMemo->setPlainText("1 2 f\n1 3 s 1.0 3 0.1");
        dialog.OkButton->click();
    });
    Item("PerformPESScanIntrinsic")->trigger();
    // back() on an empty vector is undefined, so a missing message has to end the test here.
    ASSERT_FALSE(ui->entries.empty());
    EXPECT_EQ(ui->entries.back().text, "Error!");
    EXPECT_EQ(ResultData.JobsCount(), 0);
}

TEST_F(ComputeMenuTest, ComputationSettingsStartFromDefaultsAndKeepOk) {
    TComputModulePropsForm& dialog = ComputModulePropsForm();
    WhenShown(dialog, [&dialog] {
        EXPECT_EQ(dialog.windowTitle(), "Computation settings");
        EXPECT_EQ(dialog.gfnMethNumList->currentItem()->text(), "GFN-2");
        EXPECT_EQ(dialog.optconvlist->currentItem()->text(), "Standard");
        EXPECT_TRUE(dialog.ElsMultPossibleCheck->isChecked());
        Screenshot(dialog, "computation_settings.png");
        dialog.gfnMethNumList->setCurrentRow(0);
        dialog.optconvlist->setCurrentRow(0);
        ClickBox(dialog.ElsMultPossibleCheck);
        dialog.OkButton->click();
    });
    Item("Computationsettings1")->trigger();
    // The method list starts at GFN-1, so row 0 is stored as gfnNum 1. The convergence is stored
    // as the row itself, so row 0 stays 0.
    EXPECT_EQ(Options.FMMCalculatorPrefs.gfnNum, 1);
    EXPECT_EQ(Options.FMMCalculatorPrefs.MMOptConvergence, 0);
    EXPECT_FALSE(Options.FMMCalculatorPrefs.CheckElMultPossible);

    // Cancel keeps what there is.
    WhenShown(dialog, [&dialog] {
        EXPECT_EQ(dialog.gfnMethNumList->currentRow(), 0);
        dialog.gfnMethNumList->setCurrentRow(1);
        dialog.CancelButton->click();
    });
    // The dialog is opened directly this time, because the menu item would hide the returned
    // value. Row 1 would have been stored as 2, so the 1 found afterwards proves that Cancel
    // dropped the choice.
    EXPECT_FALSE(dialog.EditProps());
    EXPECT_EQ(Options.FMMCalculatorPrefs.gfnNum, 1);
    // A new start begins from the defaults again (the fields are not saved).
    Options.Save();
    // Loading also puts the method and the convergence back for the tests that follow; TearDown()
    // doesn't reset these two.
    Options.Load();
    EXPECT_EQ(Options.FMMCalculatorPrefs.gfnNum, 2);
    EXPECT_EQ(Options.FMMCalculatorPrefs.MMOptConvergence, 1);
}

TEST_F(ComputeMenuTest, ChargeAndMultiplicityButtonsAndChecks) {
    TChooseChargeSpinForm& dialog = ChooseChargeSpinForm();
    WhenShown(dialog, [this, &dialog] {
        EXPECT_EQ(dialog.ChargeEdit->text(), "0");
        EXPECT_EQ(dialog.MultEdit->text(), "1");
        dialog.SpeedButton4->click();  // "-" on multiplicity 1
        EXPECT_EQ(dialog.MultEdit->text(), "1");
        dialog.DecChargeButton->click();
        // The charge may go below zero, whereas the "-" button for the multiplicity stops at 1.
        EXPECT_EQ(dialog.ChargeEdit->text(), "-1");
        dialog.SpeedButton3->click();
        EXPECT_EQ(dialog.MultEdit->text(), "2");
        Screenshot(dialog, "charge_and_spin.png");
        // A multiplicity of 0 is refused and nothing is stored; the dialog stays.
        dialog.MultEdit->setText("0");
        dialog.OkButton->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(ui->entries.back().text, "The multiplicity must be a whole number of at least 1.");
        // The edit already shows -1 but the stored charge is still 0: both values are written
        // together once both are valid, so a refused multiplicity must not let the charge through.
        EXPECT_EQ(Options.FMMCalculatorCalcParams.Charge, 0);
        // Spaces around the number are accepted, and " 2 " is stored as 2.
        dialog.MultEdit->setText(" 2 ");
        dialog.OkButton->click();
    });
    Item("Setchargeandmultiplicity1")->trigger();
    EXPECT_EQ(Options.FMMCalculatorCalcParams.Charge, -1);
    EXPECT_EQ(Options.FMMCalculatorCalcParams.Multiplicity, 2);

    WhenShown(dialog, [&dialog] {
        dialog.ChargeEdit->setText("5");
        dialog.CancelButton->click();
    });
    Item("Setchargeandmultiplicity1")->trigger();
    EXPECT_EQ(Options.FMMCalculatorCalcParams.Charge, -1);
}

TEST_F(ComputeMenuTest, ScanDialogCleansAnglesAndKeepsTheForceConstant) {
    TChooseScanParamsForm& dialog = ChooseScanParamsForm();
    std::vector<std::string> lines{"1 2 3 4 s 243.3 72 5.0", "1 2 s 1.5 20 0.1"};
    double fconst = 0;
    WhenShown(dialog, [&dialog] {
        EXPECT_EQ(dialog.windowTitle(), "Choose parameters for relaxed PES scan");
        EXPECT_EQ(dialog.CancelButton->text(), "Calcel");
        EXPECT_EQ(dialog.ForceConstantCombo->currentText(), "1.0");
        dialog.CleanButton->click();
        // The dihedral is brought into the range around zero, 243.3 - 360 = -116.7, and its line
        // is written anew with double spaces and 5 for 5.0. The two-atom line holds a distance, so
        // it must come back character for character.
        EXPECT_EQ(dialog.ParamsMemo->toPlainText(), "1  2  3  4  s  -116.7  72  5\n1 2 s 1.5 20 0.1");
        dialog.ForceConstantCombo->setEditText("7.5");
        Screenshot(dialog, "scan_parameters.png");
        dialog.OkButton->click();
    });
    // `lines` and `fconst` carry values both ways: the proposed lines go in, and the edited lines
    // and the typed force constant come out on OK. True is passed here and Clean works; the later
    // opening passes false and finds the button disabled.
    ASSERT_TRUE(dialog.GetScanParametersAsText(lines, true, fconst));
    EXPECT_EQ(lines, (std::vector<std::string>{"1  2  3  4  s  -116.7  72  5", "1 2 s 1.5 20 0.1"}));
    EXPECT_EQ(fconst, 7.5);

    // The next opening keeps the force constant typed; Cancel returns nothing.
    WhenShown(dialog, [&dialog] {
        EXPECT_EQ(dialog.ForceConstantCombo->currentText(), "7.5");
        EXPECT_FALSE(dialog.CleanButton->isEnabled());
        dialog.ParamsMemo->setPlainText("1 2 f");
        dialog.CancelButton->click();
    });
    EXPECT_FALSE(dialog.GetScanParametersAsText(lines, false, fconst));
    // The cancelled text was a single line, so a size of 2 shows that the caller's lines were not
    // replaced.
    EXPECT_EQ(lines.size(), 2U);
    EXPECT_EQ(fconst, 7.5);
}

}  // namespace
}  // namespace qm::test
