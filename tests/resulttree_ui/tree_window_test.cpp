// The Data Explorer on opened outputs: the tree, the focus of its nodes and what they
// show in the main window, deleting, docking, and the animations.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <cmath>

#include "app/ui/SourceView.h"
#include "platform/tick_source.h"
#include "explorer_fixture.h"
#include "resulttree/ResultTreePlan.h"

namespace qm::test {
namespace {

// Opens output files through the main window and checks that the tree, the global selectednode,
// the molecule in atoms and the undo log in MolLog still agree after each action. A test first
// calls Open, which fills ResultData and builds the tree, then reaches items by their place in it
// and acts through clicks, buttons, combo boxes or direct calls. Expected values come largely from
// ResultData itself, so the tree is measured against the store it was built from. A rebuild
// replaces items and nodes, so tests that cause one fetch them again or compare captions and
// counts.
std::int32_t UndoCount() { return MolLog.FCoordsCount; }
// The log is indexed from zero: with three entries the newest is number 2. An empty log would ask
// for number -1, so the tests call this after a click that applies a geometry.
std::string LastUndoName() { return MolLog.ModificationName(MolLog.FCoordsCount - 1); }

// The current molecule holds the positions of the geometry.
void ExpectMoleculeIs(const TGeometry& geometry) {
    // A failed ASSERT leaves this helper but not the test that called it. Here it keeps the loop
    // from reading past the end of the geometry when the counts differ.
    ASSERT_EQ(AtomsCount, geometry.Count());
    for (std::int32_t i = 0; i < AtomsCount; ++i) {
        const TVect& p = atoms[static_cast<std::size_t>(i)]->pos;
        // Atoms are compared by index, so the right places in another order fail too. The
        // tolerance covers rounding; the same geometry in another orientation does not pass.
        EXPECT_NEAR(p.x, geometry[i].x, 1e-9) << i;
        EXPECT_NEAR(p.y, geometry[i].y, 1e-9) << i;
        EXPECT_NEAR(p.z, geometry[i].z, 1e-9) << i;
    }
}

TEST_F(DataExplorerTest, OptimisationOpensAsAnExpandedJobWithItsFirstNodeFocused) {
    ASSERT_TRUE(Open("gaussian/steps_dvb_gopt.out"));
    EXPECT_FALSE(tree->isHidden());
    EXPECT_TRUE(tree->IsDocked());
    EXPECT_EQ(tree->windowTitle().toStdString(), "steps_dvb_gopt.out");
    ASSERT_EQ(Tree().topLevelItemCount(), 1);
    QTreeWidgetItem* job = Tree().topLevelItem(0);
    EXPECT_TRUE(job->isExpanded());
    EXPECT_EQ(job->text(0).toStdString(), ResultData.Job(0).fname);
    // The two children are the single scan, with its steps below it, and the final geometry.
    // Several tests below reach them as child 0 and child 1 of this file.
    ASSERT_EQ(job->childCount(), 2);
    EXPECT_EQ(job->child(0)->text(0).toStdString(), ResultData.Job(0).ScanBorder(0).name);
    EXPECT_EQ(job->child(1)->text(0), "Optimized geometry");
    EXPECT_EQ(job->child(0)->childCount(), ResultData.Job(0).GeometriesCount());
    // The job node has the focus and shows the final geometry, the abstract and the job
    // panel.
    EXPECT_EQ(selectednode, Node(job));
    EXPECT_EQ(Tree().currentItem(), job);
    EXPECT_EQ(AtomsCount, 20);
    // Twenty atoms joined in one piece without a ring need 19 bonds, so a higher number shows that
    // bonds were found for the shown geometry, rings included.
    EXPECT_GT(BondsCount, 19);
    EXPECT_FALSE(form->ConspectMemo()->toPlainText().isEmpty());
    // isVisibleTo asks whether the panel would show if the tree window did, so the answer does not
    // depend on the window being on a screen.
    EXPECT_TRUE(tree->JobPanel()->isVisibleTo(tree));
    EXPECT_FALSE(tree->chargespanel()->isVisibleTo(tree));
    EXPECT_EQ(form->FCurFile, TestData("gaussian/steps_dvb_gopt.out").string());
    EXPECT_TRUE(form->ModePossible(1));
}

TEST_F(DataExplorerTest, DockedWindowTakesItsWidthAtTheLeftOfThePicture) {
    ASSERT_TRUE(Open("gaussian/dvb_sp.out"));
    ASSERT_TRUE(tree->IsDocked());
    EXPECT_EQ(form->dockWidgetArea(tree), Qt::LeftDockWidgetArea);
    // The width is settled by the layout of the main window, hence the margin of 12 pixels; on
    // failure both widths are printed.
    EXPECT_NEAR(tree->DockPanelWidth(), Tresultdataform::DockedWidth, 12) << tree->width() << " " << form->width();
    // x() alone is relative to the parent of each widget. Both corners are mapped to the main
    // window to make them comparable.
    EXPECT_LT(tree->mapTo(form.get(), QPoint(0, 0)).x(), form->Image1()->mapTo(form.get(), QPoint(0, 0)).x());
    tree->hide();
    // A hidden window must report no width, even though it is still docked, or room would be kept
    // for a panel that is not there.
    EXPECT_EQ(tree->DockPanelWidth(), 0);
}

TEST_F(DataExplorerTest, ClosedWindowComesBackFromTheViewMenu) {
    ASSERT_TRUE(Open("gaussian/dvb_sp.out"));
    QAction* action = form->findChild<QAction*>("DataExplorerAction");
    ASSERT_NE(action, nullptr);
    // Closing may do no more than hide the window: the same object is shown again below and must
    // still have its nodes.
    tree->close();
    QApplication::processEvents();
    ASSERT_TRUE(tree->isHidden());
    action->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(tree->isHidden());
    EXPECT_TRUE(tree->IsDocked());
    EXPECT_NEAR(tree->DockPanelWidth(), Tresultdataform::DockedWidth, 12);
    // The tree still shows the opened file.
    EXPECT_NE(Item("Single point geometry"), nullptr);
}

TEST_F(DataExplorerTest, ClickOnAStepAppliesItsGeometryWithOneUndoStep) {
    ASSERT_TRUE(Open("gaussian/steps_dvb_gopt.out"));
    QTreeWidgetItem* scan = Tree().topLevelItem(0)->child(0);
    // Inside a collapsed branch a step has no place on the screen, so the branch is opened and the
    // events are run before the click.
    scan->setExpanded(true);
    QApplication::processEvents();
    QTreeWidgetItem* step = scan->child(2);
    // The cast gives null for a node of another kind, so it also checks that the children of a
    // scan are step nodes.
    auto* node = dynamic_cast<TStepNodeData*>(Node(step));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->fstepnum, 2);
    // Opening the file may have left entries of its own. Taking the count just before the click
    // makes the difference belong to the click alone.
    const std::int32_t before = UndoCount();
    Click(step);
    EXPECT_EQ(selectednode, node);
    EXPECT_EQ(UndoCount(), before + 1);
    EXPECT_EQ(LastUndoName(), "Apply geometry from file");
    ExpectMoleculeIs(*node->FGeom);
    EXPECT_TRUE(tree->chargespanel()->isVisibleTo(tree));
    EXPECT_FALSE(tree->JobPanel()->isVisibleTo(tree));
    // Addresses are compared, not contents: the source view points at the list inside the step's
    // geometry, so the pointer holds only as long as that geometry lives.
    EXPECT_EQ(form->FSourceLines, &node->FGeom->sourcelines);
    EXPECT_EQ(form->ConspectMemo()->toPlainText(), node->FGeom->Description.GetStringList().join('\n'));
    // The orientation list offers what the step has, and the one in force is chosen.
    EXPECT_TRUE(tree->OrientsCombo()->isEnabled());
    EXPECT_GE(tree->OrientsCombo()->count(), 1);
    // The item data carries the orientation code. The position in the list is no substitute, since
    // the list depends on what the step offers.
    EXPECT_EQ(tree->OrientsCombo()->currentData().toInt(), tree->CurOrient());
}

TEST_F(DataExplorerTest, LightFocusOfTheStepsAnimationRecordsNoUndoStep) {
    ASSERT_TRUE(Open("gaussian/steps_dvb_gopt.out"));
    QTreeWidgetItem* scan = Tree().topLevelItem(0)->child(0);
    auto* step = dynamic_cast<TStepNodeData*>(Node(scan->child(3)));
    ASSERT_NE(step, nullptr);
    const std::int32_t before = UndoCount();
    // SafeGotFocus shows the step and makes its item current as a click does, but leaves the log
    // alone. Otherwise a running animation would add an entry with each step it passes.
    step->SafeGotFocus();
    EXPECT_EQ(UndoCount(), before);
    EXPECT_EQ(selectednode, step);
    EXPECT_EQ(Tree().currentItem(), scan->child(3));
    ExpectMoleculeIs(*step->FGeom);
}

TEST_F(DataExplorerTest, StepsOfAScanFormARing) {
    ASSERT_TRUE(Open("gaussian/steps_dvb_gopt.out"));
    QTreeWidgetItem* scanitem = Tree().topLevelItem(0)->child(0);
    auto* scan = dynamic_cast<TStepsCommonNodeData*>(Node(scanitem));
    ASSERT_NE(scan, nullptr);
    ASSERT_NE(scan->ffirststep, nullptr);
    const int n = scanitem->childCount();
    TStepNodeData* step = scan->ffirststep;
    // Following fnextstep must meet the children in tree order, with the mark first on step 0
    // alone. With five steps, k runs from 0 to 4 and the fifth move leads back to the start.
    for (int k = 0; k < n; ++k) {
        EXPECT_EQ(step->fnode, scanitem->child(k));
        EXPECT_EQ(step->first, k == 0);
        step = step->fnextstep;
    }
    EXPECT_EQ(step, scan->ffirststep);
    // flastgeometry is an index that belongs to the range, not one past its end: with five
    // geometries it is 4.
    EXPECT_EQ(scan->flastgeometry, ResultData.Job(0).GeometriesCount() - 1);
}

TEST_F(DataExplorerTest, ScanNodeShowsItsLastStepAndTheScanPanel) {
    ASSERT_TRUE(Open("gaussian/scan_dvb_relaxed.log"));
    const TJobData& job = ResultData.Job(0);
    // The scans come before the final geometry among the children. With a single scan, child 1
    // would be the final geometry and the cast below would give null.
    ASSERT_GT(job.ScanCount(), 1);
    QTreeWidgetItem* scanitem = Tree().topLevelItem(0)->child(1);
    auto* scan = dynamic_cast<TStepsCommonNodeData*>(Node(scanitem));
    ASSERT_NE(scan, nullptr);
    EXPECT_EQ(scan->fscannum, 1);
    Click(scanitem);
    EXPECT_EQ(selectednode, scan);
    // lastgeometry counts through all geometries of the job, not from the start of its scan, so it
    // goes into Geometry() as it is.
    ExpectMoleculeIs(job.Geometry(job.ScanBorder(1).lastgeometry));
    EXPECT_TRUE(tree->OptPanel()->isVisibleTo(tree));
    EXPECT_EQ(LastUndoName(), "Apply geometry from file");
}

TEST_F(DataExplorerTest, StepsAnimationWalksTheRingWithoutUndoSteps) {
    ASSERT_TRUE(Open("gaussian/steps_dvb_gopt.out"));
    QTreeWidgetItem* scanitem = Tree().topLevelItem(0)->child(0);
    Click(scanitem);
    tree->steptimecombo()->setCurrentText("0.05");
    const std::int32_t before = UndoCount();
    // click() takes the path of the user and emits clicked(), which setChecked() does not do.
    tree->animatecheck()->click();
    EXPECT_TRUE(tree->FGoingStepsAnimation);
    // fSpecProc is the main window's flag for a running animation. The vibration of a frequency
    // node sets the same flag, so the two share one state.
    ASSERT_TRUE(form->fSpecProc);
    auto* first = dynamic_cast<TStepNodeData*>(selectednode);
    ASSERT_NE(first, nullptr);  // the animation runs on the steps
    EXPECT_TRUE(first->first);
    // The ring has five steps: wait for the first change rather than a fixed time, which
    // under load may bring the walk round to the first step again.
    for (int waited = 0; waited < 3000 && selectednode == first; waited += 10) Run(10);
    auto* later = dynamic_cast<TStepNodeData*>(selectednode);
    ASSERT_NE(later, nullptr);
    EXPECT_NE(later, first);
    // The animation moves the current item along with the focus, so the highlighted row names the
    // step in the picture.
    EXPECT_EQ(Tree().currentItem(), later->fnode);
    EXPECT_EQ(UndoCount(), before);
    // A click elsewhere in the tree ends it.
    Click(Tree().topLevelItem(0)->child(1));
    // Ending must reset three things together: the tree's own flag, the check box and the main
    // window's flag. One left behind would show an animation that no longer runs.
    EXPECT_FALSE(tree->FGoingStepsAnimation);
    EXPECT_FALSE(tree->animatecheck()->isChecked());
    EXPECT_FALSE(form->fSpecProc);
}

TEST_F(DataExplorerTest, FrequencyNodeVibratesTheMoleculeWhileItHasTheFocus) {
    ASSERT_TRUE(Open("gaussian/freq_dvb_raman.out"));
    const TJobData& job = ResultData.Job(0);
    ASSERT_GT(job.FrequenciesCount(), 0);
    // The scale list keeps the largest displacement below half an angstrom.
    const std::int32_t scale = ChooseFreqScaleIndex(ResultData.MaxFreqDispl());
    // The text in the list and the number in FFreqScale must come from the same entry. The text is
    // what the user sees, and the number is what scales the motion.
    EXPECT_EQ(tree->FreqScaleCombo()->currentText().toStdString(), FreqScaleItems[static_cast<std::size_t>(scale)]);
    EXPECT_DOUBLE_EQ(tree->FFreqScale, std::stod(std::string(FreqScaleItems[static_cast<std::size_t>(scale)])));
    EXPECT_EQ(tree->FreqThresholdCombo()->itemText(0).toStdString(), FreqThresholdText(ResultData.MaxFreqDispl(), 0));

    QTreeWidgetItem* mainitem = Item("Single point geometry");
    // The caption of the final geometry depends on the job, so the name stored with the geometry
    // is tried when the usual one is not found.
    if (mainitem == nullptr) mainitem = Item(ResultData.Job(0).MainGeometry().Name);
    ASSERT_NE(mainitem, nullptr);
    // itemBelow goes by visible rows, whatever the nesting. The cast and ffreqnum then confirm
    // that the row under the final geometry is mode 0.
    QTreeWidgetItem* modeitem = Tree().itemBelow(mainitem);
    auto* mode = dynamic_cast<TFreqNodeData*>(Node(modeitem));
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->ffreqnum, 0);
    Click(mainitem);
    // The count is taken after the click on the geometry, so that an entry made by that click is
    // not put down to the vibration.
    const std::int32_t undo = UndoCount();
    Click(modeitem);
    EXPECT_EQ(selectednode, mode);
    EXPECT_TRUE(tree->FreqPanel()->isVisibleTo(tree));
    EXPECT_EQ(form->ConspectMemo()->toPlainText(), job.Frequency(0).Description.GetStringList().join('\n'));
    EXPECT_EQ(form->FSourceLines, &job.Frequency(0).sourcelines);
    ASSERT_TRUE(form->fSpecProc);
    Run(300);
    double moved = 0;
    const TStepGeometry& rest = job.GetMainGeometry();
    // The vibration writes straight into the positions in atoms, so they are held against the
    // unmoved geometry in the store. The limits on both counts keep the indexing valid.
    for (std::int32_t i = 0; i < AtomsCount && i < rest.Count(); ++i) {
        const TVect& p = atoms[static_cast<std::size_t>(i)]->pos;
        // The measure is the largest sum of absolute shifts over the atoms: a shift of (0.01,
        // -0.02, 0) counts as 0.03. One moving atom is enough, since in some modes others hardly
        // move.
        moved = std::max(moved, std::abs(p.x - rest[i].x) + std::abs(p.y - rest[i].y) + std::abs(p.z - rest[i].z));
    }
    EXPECT_GT(moved, 1e-4);
    EXPECT_EQ(UndoCount(), undo);  // the vibration records nothing
    // "Freeze" stops it, "Restore" goes on.
    tree->StopFreqButton()->click();
    EXPECT_FALSE(form->fSpecProc);
    // The caption names what the next click will do, not the present state.
    EXPECT_EQ(tree->StopFreqButton()->text(), "Restore");
    tree->StopFreqButton()->click();
    EXPECT_TRUE(form->fSpecProc);
    EXPECT_EQ(tree->StopFreqButton()->text(), "Freeze");
    Click(mainitem);
    // Leaving the mode must stop the motion, or the next frames would write over the geometry just
    // chosen.
    EXPECT_FALSE(form->fSpecProc);
    EXPECT_FALSE(tree->FreqPanel()->isVisibleTo(tree));
}

TEST_F(DataExplorerTest, ChangingTheCycleTimeKeepsThePhase) {
    ASSERT_TRUE(Open("gaussian/freq_dvb_raman.out"));
    // The clock is replaced by one that stands at 50000, which makes the differences below exact.
    ManualTicks ticks(50000);
    tree->freqtimecombo()->setCurrentText("2");
    tree->FFirstFreqTime = ticks.Now() - 500;  // a quarter of the cycle
    tree->freqtimecombo()->setCurrentText("4");
    EXPECT_EQ(tree->fFreqTime, 4000u);
    // A quarter of 4000 is 1000, so the start has to move from 49500 to 49000. Left where it was,
    // the phase would jump from a quarter to an eighth of the cycle.
    EXPECT_EQ(ticks.Now() - tree->FFirstFreqTime, 1000u);
    tree->freqtimecombo()->setCurrentText("x");  // not a number: nothing changes
    EXPECT_EQ(tree->fFreqTime, 4000u);
}

TEST_F(DataExplorerTest, OneJobIsExpandedSeveralAreNot) {
    // The second argument is the job to focus, counted from zero, so 1 is the middle one of the
    // three.
    ASSERT_TRUE(Open("gaussian_multi/water_three_jobs.log", 1));
    ASSERT_EQ(Tree().topLevelItemCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Tree().topLevelItem(i)->isExpanded()) << i;
    // The job asked for has the focus.
    EXPECT_EQ(selectednode, Node(Tree().topLevelItem(1)));
    EXPECT_EQ(selectednode->fjobnum, 1);
}

TEST_F(DataExplorerTest, EmptyStoreGivesAnEmptyTreeWithoutFocus) {
    ASSERT_TRUE(Open("gaussian/dvb_sp.out"));
    form->ClearAll();
    // Job 0 is asked for although the store holds none. The rebuild has to cope with a number that
    // no longer exists.
    tree->UpdateWithData(0);
    EXPECT_EQ(Tree().topLevelItemCount(), 0);
    // Clearing the tree takes its nodes away, so a selectednode left as it was would point at a
    // node that is gone.
    EXPECT_EQ(selectednode, nullptr);
    EXPECT_EQ(tree->windowTitle(), QString::fromStdString(ResultData.fName));
}

TEST_F(DataExplorerTest, HiddenFinalGeometryWithoutJobNodeGivesFocusToNothing) {
    ASSERT_TRUE(Open("gaussian/dvb_sp.out"));
    // The two flags together leave this job without a node, its own and that of its geometry both
    // being hidden. The job itself stays in ResultData.
    ResultData.Job(0).FHideJobNode = true;
    ResultData.Job(0).MainGeometry().fhide = true;
    tree->UpdateWithData(0);
    EXPECT_EQ(Tree().topLevelItemCount(), 0);
    EXPECT_EQ(selectednode, nullptr);
}

TEST_F(DataExplorerTest, UpdateWithoutJobBuildsTheSameModes) {
    ASSERT_TRUE(Open("gaussian/freq_dvb_raman.out"));
    // FlatNodes counts items on every level, so a missing mode would show here, while the number
    // of top items would stay the same.
    const int items = static_cast<int>(tree->FlatNodes().size());
    // -1 asks for no job: the tree is built in full, but nothing receives the focus.
    tree->UpdateWithData(-1);
    EXPECT_EQ(static_cast<int>(tree->FlatNodes().size()), items);
    EXPECT_EQ(selectednode, nullptr);
}

TEST_F(DataExplorerTest, DeletingAStepRebuildsAndFocusesTheLastNode) {
    ASSERT_TRUE(Open("gaussian/steps_dvb_gopt.out"));
    const std::int32_t steps = ResultData.Job(0).GeometriesCount();
    Click(Tree().topLevelItem(0)->child(0));
    Tree().topLevelItem(0)->child(0)->setExpanded(true);
    // The item is looked up again from the top rather than kept in a variable, because the
    // deletion below rebuilds the tree.
    Click(Tree().topLevelItem(0)->child(0)->child(1));
    // The handler takes no argument: what it deletes is decided by the focus, so the click before
    // it is part of the command.
    tree->Deletethisitemfromdatatree1Click();
    EXPECT_EQ(ResultData.Job(0).GeometriesCount(), steps - 1);
    // The store and the tree must lose the same one step; either check alone would miss a tree
    // that was not rebuilt.
    EXPECT_EQ(Tree().topLevelItem(0)->child(0)->childCount(), steps - 1);
    EXPECT_EQ(Tree().currentItem(), tree->FLastAddedNode);
    EXPECT_EQ(selectednode, Node(tree->FLastAddedNode));
}

TEST_F(DataExplorerTest, DeletingTheOnlyScanDeletesTheJob) {
    ASSERT_TRUE(Open("gaussian/steps_dvb_gopt.out"));
    Click(Tree().topLevelItem(0)->child(0));
    tree->Deletethisitemfromdatatree1Click();
    // The final geometry goes too: a job whose last scan is deleted is removed as a whole.
    EXPECT_EQ(ResultData.JobsCount(), 0);
    EXPECT_EQ(Tree().topLevelItemCount(), 0);
}

TEST_F(DataExplorerTest, DeletingAScanOfSeveral) {
    ASSERT_TRUE(Open("gaussian/scan_dvb_relaxed.log"));
    const std::int32_t scans = ResultData.Job(0).ScanCount();
    Click(Tree().topLevelItem(0)->child(0));
    tree->Deletethisitemfromdatatree1Click();
    EXPECT_EQ(ResultData.Job(0).ScanCount(), scans - 1);
    // With three scans the job had four children. Two scans and the final geometry make three,
    // which is the old number of scans.
    EXPECT_EQ(Tree().topLevelItem(0)->childCount(), scans);  // the scans left and the final geometry
}

TEST_F(DataExplorerTest, ClearingTheFilesBondsPerceivesThemAgain) {
    ASSERT_TRUE(Open("gaussian/steps_dvb_gopt.out"));
    TJobData& job = ResultData.Job(0);
    // Bonds read from the file are marked by their values.
    job.MainGeometry().SetBondsCount(1);
    job.MainGeometry().AddBondProp("order");
    ASSERT_TRUE(job.JobHasExtractedBonds());
    // The store was changed behind the tree's back, so the rebuild is needed before the menu item
    // and the button follow it.
    tree->UpdateWithData(0);
    EXPECT_TRUE(tree->Clearallbondsreadfromthefile1()->isEnabled());
    EXPECT_TRUE(tree->JobToolsButton()->isEnabled());
    tree->Clearallbondsreadfromthefile1()->trigger();
    // The bond properties are what marks bonds as read from the file. Once they are gone the
    // command has nothing left to clear and switches itself off.
    EXPECT_EQ(job.MainGeometry().BondPropsCount(), 0);
    EXPECT_FALSE(job.JobHasExtractedBonds());
    EXPECT_FALSE(tree->Clearallbondsreadfromthefile1()->isEnabled());
    EXPECT_EQ(selectednode, Node(Tree().topLevelItem(0)));
}

TEST_F(DataExplorerTest, UndockingEmptiesTheTreeUntilActivatedAndDockingRestoresTheFocus) {
    ASSERT_TRUE(Open("gaussian/steps_dvb_gopt.out"));
    QTreeWidgetItem* main = Tree().topLevelItem(0)->child(1);
    Click(main);
    const int count = static_cast<int>(tree->FlatNodes().size());
    // Undocking empties the tree at once. FTempCleared records that this is a passing state, so
    // that the next activation knows it has to fill the tree again.
    tree->setFloating(true);
    EXPECT_FALSE(tree->IsDocked());
    EXPECT_TRUE(tree->FTempCleared);
    EXPECT_EQ(Tree().topLevelItemCount(), 0);
    EXPECT_EQ(selectednode, nullptr);
    tree->FormActivate();
    EXPECT_FALSE(tree->FTempCleared);
    ASSERT_EQ(static_cast<int>(tree->FlatNodes().size()), count);
    // The item kept in main went with the old tree, so the restored focus is recognised by its
    // caption.
    EXPECT_EQ(Tree().currentItem()->text(0), "Optimized geometry");
    EXPECT_EQ(selectednode, Node(Tree().currentItem()));

    // Docking builds the tree once more, and the focus has to survive this second round as well.
    tree->setFloating(false);
    QApplication::processEvents();
    EXPECT_TRUE(tree->IsDocked());
    EXPECT_EQ(Tree().currentItem()->text(0), "Optimized geometry");
    EXPECT_EQ(selectednode, Node(Tree().currentItem()));
}

TEST_F(DataExplorerTest, RestoringFallsBackToTheFirstJobWhenTheTreeChanged) {
    ASSERT_TRUE(Open("gaussian_multi/water_three_jobs.log", 2));
    const std::vector<QTreeWidgetItem*> flat = tree->FlatNodes();
    const auto focused = std::find(flat.begin(), flat.end(), tree->fJobsNodes[2]);
    ASSERT_NE(focused, flat.end());
    tree->ClearAllSavingSelection();
    // The selection is saved as a place in the flat list with the length of that list, not as a
    // pointer, since the items do not outlive the clearing.
    EXPECT_EQ(tree->FLastSelectedNodeNum, focused - flat.begin());
    EXPECT_EQ(tree->FLastSelectedNodesCount, static_cast<std::int32_t>(flat.size()));
    // Without job 0 the list is shorter than the saved length, and the saved place would name
    // another node or none. The length exposes this, and the first job is taken instead.
    ResultData.DeleteJob(0);
    tree->UpdateWithDataRestoringSelection();
    EXPECT_EQ(selectednode, Node(tree->fJobsNodes[0]));
}

TEST_F(DataExplorerTest, JobThatAsksForLabelsNumbersItsAtoms) {
    ASSERT_TRUE(Open("gaussian/dvb_sp.out"));
    // The flag is read while the tree is updated and its job shown, so it has to be set before
    // that. The captions count from 1, the atoms from 0.
    ResultData.Job(0).FShowLabels = true;
    tree->UpdateWithData(0);
    ASSERT_EQ(AtomsCount, 20);
    for (std::int32_t i = 0; i < AtomsCount; ++i)
        EXPECT_EQ(atoms[static_cast<std::size_t>(i)]->caption.ftext, std::to_string(i + 1)) << i;
}

TEST_F(DataExplorerTest, ChosenOrientationIsAppliedAndKeptFromNodeToNode) {
    ASSERT_TRUE(Open("gaussian/steps_dvb_gopt.out"));
    QTreeWidgetItem* main = Tree().topLevelItem(0)->child(1);
    Click(main);
    QComboBox& orients = *tree->OrientsCombo();
    // findData gives -1 for an orientation that is not in the list, which is why the checks below
    // ask for zero or more.
    const int standard = orients.findData(cStandardOrient);
    const int input = orients.findData(cInputOrient);
    ASSERT_GE(standard, 0);
    ASSERT_GE(input, 0);
    // A Gaussian optimisation without modes starts in the input orientation.
    EXPECT_EQ(tree->CurOrient(), cInputOrient);
    const TStepGeometry& geometry = ResultData.Job(0).MainGeometry();
    // SetOrient answers whether the orientation is offered, and moves the atoms at once, without a
    // new click in the tree.
    ASSERT_TRUE(tree->SetOrient(cStandardOrient));
    EXPECT_EQ(tree->CurOrient(), cStandardOrient);
    const auto& coords = geometry.SourceCoords(cStandardOrient).Coords;
    ASSERT_EQ(AtomsCount, coords.Count());
    for (std::int32_t i = 0; i < AtomsCount; ++i)
        EXPECT_NEAR(atoms[static_cast<std::size_t>(i)]->pos.x, coords[i].x, 1e-9) << i;
    // A refused orientation leaves the one in force untouched, as the last check of this test
    // confirms.
    EXPECT_FALSE(tree->SetOrient(3));  // not offered
    // The next geometry keeps the orientation in force.
    QTreeWidgetItem* scan = Tree().topLevelItem(0)->child(0);
    scan->setExpanded(true);
    Click(scan->child(0));
    EXPECT_EQ(tree->CurOrient(), cStandardOrient);
}

TEST_F(DataExplorerTest, MainNodeMarkAndJobOfTheFocusedNode) {
    ASSERT_TRUE(Open("gaussian_multi/water_three_jobs.log", 0));
    EXPECT_EQ(tree->GetCurJobNum(), 0);
    TNodeData* focused = selectednode;
    // ActivateMainNode moves the current item of the tree and nothing else. Afterwards the current
    // item and selectednode differ on purpose, while a click keeps them together.
    tree->ActivateMainNode(2);
    QTreeWidgetItem* current = Tree().currentItem();
    ASSERT_NE(current, nullptr);
    auto* node = dynamic_cast<TMainNodeData*>(Node(current));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->fjobnum, 2);
    EXPECT_EQ(selectednode, focused);  // no node was told
    tree->ActivateMainNode(7);         // no such job: nothing moves
    EXPECT_EQ(Tree().currentItem(), current);
}

TEST_F(DataExplorerTest, RebuildAfterACommandShowsTheWindowAndTheLastJob) {
    ASSERT_TRUE(Open("gaussian_multi/water_three_jobs.log", 0));
    tree->hide();
    form->fResFormShown = true;
    form->UpdateResDataFormByResData(true, 0);
    EXPECT_FALSE(tree->isHidden());
    // The rebuild goes to job 2, the last of the three, although job 0 had the focus before it.
    EXPECT_EQ(tree->GetCurJobNum(), 2);
    EXPECT_TRUE(form->ModePossible(1));
    EXPECT_FALSE(form->ModePossible(2));
    EXPECT_TRUE(form->ModePossible(3));
    tree->hide();
    // This call shows the hidden window as well, but focuses the job it is given.
    tree->UpdateWithDataCheckingWindows(1);
    EXPECT_FALSE(tree->isHidden());
    EXPECT_EQ(tree->GetCurJobNum(), 1);
}

TEST_F(DataExplorerTest, XyzFileHidesTheTreeAndOffersNoAbstract) {
    // An output is opened first to make the tree visible; otherwise the later check that it is
    // hidden would prove nothing.
    ASSERT_TRUE(Open("gaussian/dvb_sp.out"));
    ASSERT_FALSE(tree->isHidden());
    ASSERT_TRUE(Open("caffeine.xyz"));
    EXPECT_TRUE(tree->isHidden());
    EXPECT_EQ(AtomsCount, 24);
    EXPECT_FALSE(form->ModePossible(1));
    EXPECT_FALSE(form->ViewButton(1)->isEnabled());
    EXPECT_FALSE(form->ViewButton(4)->isEnabled());
    EXPECT_TRUE(form->ViewButton(2)->isEnabled());
    EXPECT_TRUE(form->ViewButton(3)->isEnabled());
    // The abstract action still switches: actions do not look at the buttons.
    form->ViewModeAction(1)->trigger();
    EXPECT_EQ(form->GetViewMode(), 1);
}

TEST_F(DataExplorerTest, MissingFileChangesNothing) {
    ASSERT_TRUE(Open("gaussian/steps_dvb_gopt.out"));
    const int items = static_cast<int>(tree->FlatNodes().size());
    // Comparing the pointer at the end shows more than equal content: the node is still the same
    // object, so the tree was not even rebuilt.
    TNodeData* focused = selectednode;
    const std::string missing = (TestDataDir() / "none" / "missing.log").string();
    // Earlier entries are dropped so that the count below covers this one call.
    ui->entries.clear();
    EXPECT_FALSE(form->OpenFile(missing, jftUnknown));
    ASSERT_EQ(ui->Count("message"), 1u);
    EXPECT_EQ(ui->entries.back().text, "File " + missing + " does not exist.");
    EXPECT_EQ(static_cast<int>(tree->FlatNodes().size()), items);
    EXPECT_EQ(selectednode, focused);
    EXPECT_EQ(AtomsCount, 20);
    EXPECT_EQ(ResultData.JobsCount(), 1);
}

}  // namespace
}  // namespace qm::test
