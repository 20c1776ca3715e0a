// The node objects of the result tree: what each kind of node shows when it gets the
// focus.
#include "resulttree/ui/nodedata_u.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidgetItem>

#include "app/ui/Form.h"
#include "current/CurShownVectors.h"
#include "current/JobGeometry.h"
#include "current/Molecules.h"
#include "current/SceneGeneration.h"
#include "current/Selection.h"
#include "platform/tick_source.h"
#include "resulttree/ui/withresultdata_u.h"
#include "results/resultdata_store.h"

namespace qm {

// Does not own the node. Set by TNodeData::GotFocus and also by TStepNodeData::SafeGotFocus during
// the steps animation.
TNodeData* selectednode = nullptr;

namespace {

// Both helpers dereference resultdataform without a test, so the node methods that use them may
// run only while the result tree window exists.
Tresultdataform& Window() { return *resultdataform; }
TMainForm& Main() { return resultdataform->MainForm(); }

// The end of every focus: the scene, the geometry texts and the picture.
void ShowChangedMolecule() {
    // The scene is rebuilt before the drawing is ordered, so that the picture shows the new
    // geometry.
    GenerateScene();
    Main().GeometryChanged();
    Main().OrderDrawing(true);
}

// The tool button is enabled when one of its menu's items is.
void WatchToolsButton(QToolButton& button, const QMenu& menu) {
    bool any = false;
    // Separators do not count, and an empty menu leaves the button disabled.
    for (const QAction* action : menu.actions()) any = any || (action->isEnabled() && !action->isSeparator());
    button.setEnabled(any);
}

// The single item of an orientation list of a job without orientations.
void SetStandardOrientOnly(QComboBox& combo) {
    // Clearing and refilling a combo box changes its index; the blocker keeps its handlers from
    // taking that for a choice by the user.
    const QSignalBlocker blocker(&combo);
    combo.clear();
    combo.addItem("Standard orientation", 0);
    combo.setCurrentIndex(0);
}

}  // namespace

// ---------------------------------------------------------------------------------
// TNodeData

TNodeData::TNodeData(QTreeWidgetItem* node) : fnode(node) {
    // The stored address is that of the TNodeData part. Since TMainNodeData has a second base
    // class, the number must be cast back to TNodeData* first and only then, by dynamic_cast, to a
    // derived kind.
    if (fnode != nullptr) fnode->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(this)));
}

void TNodeData::GotFocus() {
    selectednode = this;
    Window().SelectQuietly(fnode);
}

TJobData* TNodeData::Job() const { return ResultData.JobPtr(fjobnum); }

// ---------------------------------------------------------------------------------
// TResultNodeData

void TResultNodeData::ApplyGeom() {
    // Without jobs there is no last one, and the current molecule stays as it is. With three jobs
    // the geometry comes from index 2.
    if (ResultData.JobsCount() == 0) return;
    ApplyMainGeometry(ResultData.Job(ResultData.JobsCount() - 1), Window().CurOrient());
    AtomsChanged(true, ApplyGeometryModificationName);
}

void TResultNodeData::GotFocus() {
    TNodeData::GotFocus();
    // The whole store has no source range of its own, so the source lines of the node focused
    // before are dropped.
    Main().AssignSourceLines(0, 0, nullptr);
    ApplyGeom();
    ShowChangedMolecule();
}

// ---------------------------------------------------------------------------------
// TJobNodeData

void TJobNodeData::ApplyGeom() {
    TJobData* job = Job();
    if (job == nullptr) return;
    ApplyMainGeometry(*job, Window().CurOrient());
    AtomsChanged(true, ApplyGeometryModificationName);
}

void TJobNodeData::GotFocus() {
    TNodeData::GotFocus();
    TJobData* job = Job();
    // A missing job ends the focus change after the selection itself: the panel stays hidden and
    // the main window keeps its contents.
    if (job == nullptr) return;
    Main().FCurFile = job->FFileName;
    Main().AssignSourceLines(job->fsourcebeg, job->fsourcelast, &job->fSourceLines);
    Main().AssignConspect(job->fdescription);
    ApplyGeom();
    Window().JobPanel()->show();
    // Must come before WatchToolsButton, which derives the button's state from the enabled state
    // of the menu's actions.
    Window().Clearallbondsreadfromthefile1()->setEnabled(job->JobHasExtractedBonds());
    WatchToolsButton(*Window().JobToolsButton(), *Window().JobToolsMenu());
    if (job->FShowLabels) {
        // Done after ApplyGeom, because the captions are written into the atoms of the current
        // molecule. Numbers shown to the user start at 1: atom index 0 gets "1".
        SetDefaultAtomsCapInfo();
        for (std::int32_t i = 0; i < AtomsCount; ++i)
            atoms[static_cast<std::size_t>(i)]->caption.ftext = std::to_string(i + 1);
        GenerateScene();
        Main().OrderDrawing(true);
        return;
    }
    ShowChangedMolecule();
}

void TJobNodeData::LostFocus() { Window().JobPanel()->hide(); }

// ---------------------------------------------------------------------------------
// TMainNodeData

void TMainNodeData::ApplyGeom() {
    TJobData* job = Job();
    // Either pointer may be null: the job when its index is outside the store, FGeom when the node
    // was made without a geometry.
    if (job == nullptr || FGeom == nullptr) return;
    ApplyGeometry(*job, *FGeom, Window().CurOrient());
    AtomsChanged(true, ApplyGeometryModificationName);
}

// ---------------------------------------------------------------------------------
// TStepNodeData

void TStepNodeData::LostFocus() {
    // Undoes the panels of a full focus. SafeLostFocus is empty instead, so the panels stay up
    // while the animation passes from step to step.
    TMainNodeData::LostFocus();
    Window().OptPanel()->hide();
    Window().chargespanel()->hide();
}

void TStepNodeData::SafeGotFocus() {
    // Repeats the base focus by hand, since calling GotFocus would run the full focus change of a
    // geometry node.
    selectednode = this;
    Window().SelectQuietly(fnode);
    TJobData* job = Job();
    if (job == nullptr || FGeom == nullptr) return;
    Main().AssignConspect(FGeom->Description);
    // Applied without the AtomsChanged call that ApplyGeom makes with the undo name, so the frames
    // of an animation do not fill the undo list.
    ApplyGeometry(*job, *FGeom, Window().CurOrient());
    Main().FCurFile = job->FFileName;
    Main().AssignSourceLines(FGeom->sourcebeg, FGeom->sourcelast, &FGeom->sourcelines);
    ShowChangedMolecule();
}

// ---------------------------------------------------------------------------------
// TStepsCommonNodeData

void TStepsCommonNodeData::ApplyGeom() {
    TJobData* job = Job();
    if (job == nullptr) return;
    ApplyGeometry(*job, flastgeometry, Window().CurOrient());
    AtomsChanged(true, ApplyGeometryModificationName);
}

void TStepsCommonNodeData::GotFocus() {
    TNodeData::GotFocus();
    TJobData* job = Job();
    if (job == nullptr) return;
    Window().OptPanel()->show();
    Main().FCurFile = job->FFileName;
    TStepGeometry* last = job->GeometryPtr(flastgeometry);
    if (last != nullptr) {
        Main().AssignSourceLines(last->sourcebeg, last->sourcelast, &last->sourcelines);
        Main().AssignConspect(last->Description);
    }
    if (fscannum >= 0 && fscannum < job->ScanCount()) {
        const TScanBorderData& scan = job->ScanBorder(fscannum);
        // Comes after the last geometry's abstract on purpose: a scan step with its own
        // description replaces it, one without keeps it.
        if (scan.Description) Main().AssignConspect(*scan.Description);
    }
    QComboBox& orients = *Window().OrientsCombo1();
    orients.setEnabled(job->FHasOrients);
    if (job->FHasOrients && last != nullptr) {
        // SetPossibleOrients brings the window's main list up to date; this panel's list is then
        // copied from it with texts, data and index. All of it precedes ApplyGeom, which reads
        // CurOrient.
        Window().SetPossibleOrients(*last);
        const QSignalBlocker blocker(&orients);
        orients.clear();
        const QComboBox& master = *Window().OrientsCombo();
        for (int i = 0; i < master.count(); ++i) orients.addItem(master.itemText(i), master.itemData(i));
        orients.setCurrentIndex(master.currentIndex());
    } else {
        SetStandardOrientOnly(orients);
    }
    ApplyGeom();
    ShowChangedMolecule();
}

void TStepsCommonNodeData::LostFocus() { Window().OptPanel()->hide(); }

// ---------------------------------------------------------------------------------
// TFreqNodeData

void TFreqNodeData::GotFocus() {
    TNodeData::GotFocus();
    TJobData* job = Job();
    // An index outside the job's modes leaves the node selected but shows no panel and starts no
    // vibration.
    if (job == nullptr || ffreqnum < 0 || ffreqnum >= job->FrequenciesCount()) return;
    Tresultdataform& window = Window();
    // This enabled state also steers the code below: it decides whether the orientation list is
    // mirrored or the orientation goes back to 0.
    window.OrientsCombo2()->setEnabled(job->FHasOrients && job->FSeveralOrientsForFrequencies);
    window.StopFreqButton()->setText("Freeze");
    window.FFreqFrozen = false;
    window.FreqPanel()->show();
    TFreqGeometry& mode = job->Frequency(ffreqnum);
    Main().AssignConspect(mode.Description);
    window.freqtimecomboChange();
    // The time origin of the vibration, taken anew with every focus.
    window.FFirstFreqTime = GetTickCount();
    Main().FCurFile = job->FFileName;
    Main().AssignSourceLines(mode.sourcebeg, mode.sourcelast, &mode.sourcelines);
    // Without a main geometry the abstract and source lines are still shown, but there are neither
    // arrows nor motion.
    if (!job->HasMainGeometry()) return;
    if (window.OrientsCombo2()->isEnabled()) {
        window.SetPossibleOrients(job->GetMainGeometry());
        QComboBox& mirror = *window.OrientsCombo2();
        const QSignalBlocker blocker(&mirror);
        mirror.clear();
        const QComboBox& master = *window.OrientsCombo();
        for (int i = 0; i < master.count(); ++i) mirror.addItem(master.itemText(i), master.itemData(i));
        mirror.setCurrentIndex(master.currentIndex());
    } else if (window.CurOrient() != 0) {
        // The list is disabled, so the user could not leave an orientation chosen at another node;
        // it is set back to 0 here.
        window.SetPossibleOrients(job->GetMainGeometry());
        window.SetOrient(0);
    }
    ShowVectors(window.showdisplcheck()->isChecked(), window.ScaledVectorsCheck()->isChecked());
    // Captures nothing and tests the window on each call, so the callback holds no pointer to this
    // node, which a rebuild of the tree may free.
    Main().fSpecProc = [] {
        if (resultdataform != nullptr) resultdataform->ExecFreqTimer();
    };
    Main().EnableMoving();
}

void TFreqNodeData::ShowVectors(bool show, bool scalevectors) {
    // Cleared before any test, so a call with show false, or without a job, removes the old
    // arrows.
    ShownVectors.Clear();
    TJobData* job = Job();
    if (!show || job == nullptr) return;
    // The bound is tested first, so that AtomIsVisible is not asked about an index past the end of
    // the current molecule.
    const auto visible = [](std::int32_t i) { return i < AtomsCount && AtomIsVisible(i); };
    for (const TGradArrow& a : DisplacementArrows(*job, ffreqnum, scalevectors, Window().FFreqThreshold, visible))
        ShownVectors.AddVector(a.pos, a.vect, vtDispl);
}

void TFreqNodeData::LostFocus() {
    ShowVectors(false, false);
    // The callback is removed before WatchMovingEnabled runs, so the main window settles its
    // moving state without the vibration.
    Main().fSpecProc = nullptr;
    Main().WatchMovingEnabled();
    Window().FreqPanel()->hide();
}

}  // namespace qm
