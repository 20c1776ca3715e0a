// The result tree window: orientations of the shown geometry, and the steps and
// vibration animations, which run as the main window's per-frame procedure.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <cmath>

#include "app/ui/Form.h"
#include "current/BondPerception.h"
#include "current/CameraFitting.h"
#include "current/JobGeometry.h"
#include "current/SceneGeneration.h"
#include "foundation/simplefuncs_text.h"
#include "platform/tick_source.h"
#include "resulttree/ui/nodedata_u.h"
#include "resulttree/ui/withresultdata_u.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_store.h"

namespace qm {

namespace {

// Seconds of a time list as milliseconds; none for a text that is not a number.
std::optional<std::uint32_t> TimeMs(const QComboBox& combo) {
    // Writing the test as !(seconds >= 0) also refuses a NaN. The limit of 4e6 seconds keeps the
    // product, at most 4,000,000,000 ms, inside 32 unsigned bits. "0.5" gives 500.
    double seconds = 0;
    if (!TryStrToFloat(combo.currentText().trimmed().toStdString(), seconds) || !(seconds >= 0) || seconds > 4e6)
        return std::nullopt;
    return static_cast<std::uint32_t>(std::nearbyint(seconds * 1000));
}

bool GaussianOptimisationsWithoutModes() {
    if (ResultData.fType != jftGauss || ResultData.HasFreqJobs()) return false;
    for (std::int32_t q = 0; q < ResultData.JobsCount(); ++q)
        if (ResultData.Job(q).JobTypeHasOpt()) return true;
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------------
// Orientations

TOrient Tresultdataform::CurOrient() const {
    // The item's data is the orientation number, which can differ from its row. An emptied list
    // has index -1 and must fall through to the default below, because its missing data would read
    // as 0.
    if (OrientsCombo()->isEnabled() && OrientsCombo()->currentIndex() >= 0)
        return OrientsCombo()->currentData().toInt();
    return GaussianOptimisationsWithoutModes() ? cInputOrient : cStandardOrient;
}

void Tresultdataform::SetPossibleOrients(const TStepGeometry& geometry) {
    const TJobData* job = geometry.ParentJob();
    // Has to be read before the list is cleared, since CurOrient takes its answer from that same
    // list.
    const TOrient noted = CurOrient();
    QComboBox& combo = *OrientsCombo();
    // Clearing and refilling change the current index several times; the blocker keeps the list's
    // handlers from reacting to these passing states.
    const QSignalBlocker blocker(&combo);
    combo.clear();
    if (job == nullptr) return;
    for (TOrient o = 0; o < job->FOrientsCount && o < cMaxOrientsCount; ++o) {
        const TOrientSlot& slot = job->SourceAtoms(o);
        // Skipped orientations leave no gap in the rows: with 0 and 2 present, orientation 2 sits
        // in row 1. That is why the number is stored as item data and looked up with findData.
        if (!slot.existing || !geometry.HasOrient(o)) continue;
        combo.addItem(QString::fromStdString(slot.orientname), o);
    }
    const int index = combo.findData(noted);
    // With no orientation offered, count() - 1 is -1, which leaves the list without a choice.
    combo.setCurrentIndex(index >= 0 ? index : combo.count() - 1);
}

bool Tresultdataform::SetOrient(TOrient neworient) {
    QComboBox& combo = *OrientsCombo();
    const int index = combo.findData(neworient);
    if (index < 0) return false;
    {
        // The row is changed silently so that the explicit OrientsComboClick below does the
        // applying, once, even when the row was already the current one.
        const QSignalBlocker blocker(&combo);
        combo.setCurrentIndex(index);
    }
    OrientsComboClick();
    return true;
}

void Tresultdataform::OrientsComboClick() {
    if (selectednode == nullptr) return;
    const TOrient orient = CurOrient();
    const TJobData* focusedjob = selectednode->Job();
    // The gradient belongs to one orientation of its job, FGradOrient. The box is cleared before
    // ShowGradient is called, so that the call finds it already off; the blocks below follow the
    // same order.
    if (FShowGradCheck->isChecked() && focusedjob != nullptr && focusedjob->FGradOrient != orient) {
        FShowGradCheck->setChecked(false);
        ShowGradient();
    }
    if (FDipoleCheck->isChecked() && orient != 0) {
        FDipoleCheck->setChecked(false);
        ShowDipole();
    }
    // A property of its own orientation may stay on in that orientation.
    bool propsmaystay = false;
    if (const auto* node = dynamic_cast<const TMainNodeData*>(selectednode);
        node != nullptr && node->FGeom != nullptr && FShowPropsCheck->isChecked()) {
        // The list row doubles as the property number and is -1 without a choice, hence the range
        // check before Prop(p). A property with OrientNum 2 may stay on in orientation 2 but not
        // in 1.
        const std::int32_t p = FPropsCombo->currentIndex();
        propsmaystay = p >= 0 && p < node->FGeom->PropsCount() && node->FGeom->Prop(p).ApplyToOtherOrient &&
                       node->FGeom->Prop(p).OrientNum == orient;
    }
    if (!propsmaystay && !CanUseInputOrientForAtProps() && orient != 0 &&
        (FShowPropsCheck->isChecked() || FShowBondPropsCheck->isChecked())) {
        if (FShowPropsCheck->isChecked()) {
            FShowPropsCheck->setChecked(false);
            PropsComboClick();
        }
        if (FShowBondPropsCheck->isChecked()) {
            FShowBondPropsCheck->setChecked(false);
            BondPropsComboClick();
        }
    }
    if (dynamic_cast<TFreqNodeData*>(selectednode) != nullptr) {
        TJobData* job = selectednode->Job();
        if (job == nullptr) return;
        // The qm:: prefix is needed: inside this class the plain name finds the one-argument
        // member, which hides the free function. A mode node gets the job's main geometry in the
        // new orientation instead of going through ApplyGeom.
        qm::SetOrient(*job, CurOrient());
        ApplyMainGeometry(*job, CurOrient());
        UpdateShownKoordinates();
    } else {
        selectednode->ApplyGeom();
        // Bond properties that survived the checks above are shown again after the geometry has
        // been applied.
        if (auto* node = dynamic_cast<TMainNodeData*>(selectednode); node != nullptr && FShowBondPropsCheck->isChecked())
            node->ShowBondProps(FBondPropsCombo->currentIndex());
    }
    GenerateScene();
    FMainForm.GeometryChanged();
    FMainForm.OrderDrawing(true);
}

// A job with just the standard orientation gives false too. That does no harm, as the callers here
// act on false only when the current orientation is not 0.
bool Tresultdataform::CanUseInputOrientForAtProps() const {
    if (ResultData.fType != jftGauss || selectednode == nullptr) return false;
    const TJobData* job = selectednode->Job();
    if (job == nullptr) return false;
    const TOrientSlot& standard = job->SourceAtoms(cStandardOrient);
    const TOrientSlot& input = job->SourceAtoms(cInputOrient);
    if (standard.existing && input.existing) return standard.atoms.Count() == input.atoms.Count();
    return input.existing && !standard.existing;
}

void Tresultdataform::CheckOrientForAtomicProps() {
    // SetOrient refuses an orientation the list does not offer, and the choice then stays as it
    // was.
    if (!CanUseInputOrientForAtProps() && CurOrient() != 0) SetOrient(0);
}

void Tresultdataform::CheckOrientForAtomicProps(std::int32_t propnum) {
    if (ResultData.fType == jftGamess) {
        const auto* node = dynamic_cast<const TMainNodeData*>(selectednode);
        // A property number of -1 is treated as the first property.
        const std::int32_t p = propnum == -1 ? 0 : propnum;
        if (node != nullptr && node->FGeom != nullptr && p >= 0 && p < node->FGeom->PropsCount() &&
            node->FGeom->Prop(p).ApplyToOtherOrient) {
            if (CurOrient() != node->FGeom->Prop(p).OrientNum) SetOrient(static_cast<TOrient>(node->FGeom->Prop(p).OrientNum));
            // Returns even when no switch was needed, because the general rule below would move
            // the property out of its own orientation and back to 0.
            return;
        }
    }
    CheckOrientForAtomicProps();
}

void Tresultdataform::MirrorClicked(const QComboBox& mirror) {
    {
        // The mirror holds the same items in the same rows, so its index can be copied directly.
        // The blocker leaves the applying to the single call below.
        const QSignalBlocker blocker(FOrientsCombo);
        FOrientsCombo->setCurrentIndex(mirror.currentIndex());
    }
    OrientsComboClick();
}

// ---------------------------------------------------------------------------------
// The steps animation

void Tresultdataform::animatecheckClick() {
    if (FAnimateCheck->isChecked())
        StartStepsAnimation();
    else
        CancelStepsAnimation();
}

void Tresultdataform::StartStepsAnimation() {
    const std::optional<std::uint32_t> steptime = TimeMs(*FStepTimeCombo);
    auto* scan = dynamic_cast<TStepsCommonNodeData*>(selectednode);
    auto* step = dynamic_cast<TStepNodeData*>(selectednode);
    // Refused without a readable step time, without a scan or step node in focus, or for a scan
    // with no steps. The box is then cleared silently, so a click on it can end with it off again.
    if (!steptime || (scan == nullptr && step == nullptr) || (scan != nullptr && scan->ffirststep == nullptr)) {
        const QSignalBlocker blocker(FAnimateCheck);
        FAnimateCheck->setChecked(false);
        return;
    }
    {
        const QSignalBlocker blocker(FAnimateCheck);
        FAnimateCheck->setChecked(true);
    }
    fStepTime = *steptime;
    FLastStepTime = GetTickCount();
    FMainForm.fSpecProc = [this] { ExecStepTimer(); };
    FMainForm.EnableMoving();
    // Started from a scan node, the animation hands the focus to the first step at once; from a
    // step node it continues from that step.
    if (scan != nullptr) scan->ffirststep->SafeGotFocus();
    FGoingStepsAnimation = true;
}

void Tresultdataform::CancelStepsAnimation() {
    {
        // Keeps clearing the box from calling its own handler, which would lead back here.
        const QSignalBlocker blocker(FAnimateCheck);
        FAnimateCheck->setChecked(false);
    }
    FMainForm.fSpecProc = nullptr;
    FMainForm.WatchMovingEnabled();
    FGoingStepsAnimation = false;
}

void Tresultdataform::steptimecomboChange() {
    if (const std::optional<std::uint32_t> ms = TimeMs(*FStepTimeCombo)) fStepTime = *ms;
    // The interval restarts even if the text was unreadable and the old step time stays, so the
    // present step is held for a full interval from now.
    FLastStepTime = GetTickCount();
}

void Tresultdataform::ExecStepTimer() {
    auto* step = dynamic_cast<TStepNodeData*>(selectednode);
    auto* scan = dynamic_cast<TStepsCommonNodeData*>(selectednode);
    if (step == nullptr && scan == nullptr) {
        CancelStepsAnimation();
        return;
    }
    const std::uint32_t t = GetTickCount();
    // Unsigned subtraction stays right when the tick counter wraps: from 4294967290 to 10 it gives
    // 16 ms. A step time of 0 makes the test below fail, so the animation advances on every call.
    const std::uint32_t e = t - FLastStepTime;
    if (e < fStepTime) {
        if (!FSmoothCheck->isChecked() || step == nullptr) return;
        const TStepNodeData* next = step->fnextstep;
        TJobData* job = step->Job();
        if (next == nullptr || job == nullptr || next->fstepnum == 0) return;
        // The fraction of the way to the next step: 125 ms of 500 gives 0.25. When the next step
        // is marked first, it stays 0, so the picture holds the present step instead of gliding
        // back to the start.
        const double f = next->first ? 0.0 : static_cast<double>(e) / std::max<std::uint32_t>(fStepTime, 1);
        ApplyMiddleGeometry(*job, step->fstepnum, next->fstepnum, CurOrient(), f);
        GenerateScene();
        FMainForm.GeometryChanged();
        return;
    }
    // Set to the present tick rather than moved on by fStepTime, so a delay is not caught up:
    // after 1700 ms with a 500 ms step the tree moves one step, not three.
    FLastStepTime = t;
    if (step != nullptr) {
        // The old step gives up the focus before the next one takes it.
        step->SafeLostFocus();
        if (step->fnextstep != nullptr) step->fnextstep->SafeGotFocus();
    } else if (scan->ffirststep != nullptr) {
        scan->ffirststep->SafeGotFocus();
    }
    FMainForm.GeometryChanged();
}

// ---------------------------------------------------------------------------------
// The vibration

void Tresultdataform::ExecFreqTimer() {
    auto* node = dynamic_cast<TFreqNodeData*>(selectednode);
    TJobData* job = node != nullptr ? node->Job() : nullptr;
    // Once the focus is no longer on a mode node with a job, the animation removes itself from the
    // main window.
    if (job == nullptr) {
        FMainForm.fSpecProc = nullptr;
        FMainForm.WatchMovingEnabled();
        return;
    }
    const std::uint32_t t = GetTickCount();
    // The phase counts cycles and is not reduced below 1: 5000 ms into a 2000 ms cycle gives 2.5.
    // The maximum guards against division by zero.
    const double p = static_cast<double>(t - FFirstFreqTime) / std::max<std::uint32_t>(fFreqTime, 1);
    ApplyFrequency(*job, node->ffreqnum, p, FFreqScale);
    // Bonds are recounted from the displaced atoms, so this must come after ApplyFrequency and
    // before the scene is generated.
    if (FRebondCheck->isChecked()) CountBonds(false);
    GenerateScene();
    FMainForm.GeometryChanged();
}

void Tresultdataform::freqtimecomboChange() {
    const std::optional<std::uint32_t> ms = TimeMs(*FFreqTimeCombo);
    // Zero is refused along with unreadable text, since the cycle time is used as a divisor; the
    // old cycle then stays.
    if (!ms || *ms == 0) return;
    if (*ms != fFreqTime && fFreqTime > 0) {
        // The phase in force stays: the elapsed time is scaled to the new cycle.
        const std::uint32_t now = GetTickCount();
        // FFirstFreqTime has two meanings: the start tick while the vibration runs, the elapsed
        // time while it is frozen. Running with 500 ms elapsed of 2000, a change to 4000 scales it
        // to 1000, and the phase remains 0.25.
        const std::uint32_t elapsed = FFreqFrozen ? FFirstFreqTime : now - FFirstFreqTime;
        const auto scaled = static_cast<std::uint32_t>(std::nearbyint(static_cast<double>(elapsed) * *ms / fFreqTime));
        FFirstFreqTime = FFreqFrozen ? scaled : now - scaled;
    }
    fFreqTime = *ms;
}

void Tresultdataform::showdisplcheckClick() {
    FScaledVectorsCheck->setEnabled(FShowDisplCheck->isChecked());
    FFreqThresholdCombo->setEnabled(FShowDisplCheck->isChecked());
    if (auto* node = dynamic_cast<TFreqNodeData*>(selectednode))
        node->ShowVectors(FShowDisplCheck->isChecked(), FScaledVectorsCheck->isChecked());
    GenerateScene();
    FMainForm.OrderDrawing(true);
}

void Tresultdataform::FreqThresholdComboChange() {
    double value = 0;
    if (!TryStrToFloat(FFreqThresholdCombo->currentText().trimmed().toStdString(), value)) return;
    // Stored before ShowVectors is called, because the threshold is not among its arguments.
    FFreqThreshold = value;
    if (auto* node = dynamic_cast<TFreqNodeData*>(selectednode)) {
        node->ShowVectors(FShowDisplCheck->isChecked(), FScaledVectorsCheck->isChecked());
        GenerateScene();
        FMainForm.OrderDrawing(true);
    }
}

void Tresultdataform::FreqScaleComboChange() {
    double value = 0;
    // Nothing is redrawn here; ExecFreqTimer passes the scale on with every frame, so a running
    // vibration picks it up by itself.
    if (TryStrToFloat(FFreqScaleCombo->currentText().trimmed().toStdString(), value)) FFreqScale = value;
}

void Tresultdataform::StopFreqButtonClick() {
    const std::uint32_t now = GetTickCount();
    if (!FFreqFrozen) {
        FMainForm.fSpecProc = nullptr;
        FMainForm.WatchMovingEnabled();
        FFirstFreqTime = now - FFirstFreqTime;  // the elapsed time while frozen
        FFreqFrozen = true;
        FStopFreqButton->setText("Restore");
        return;
    }
    // The same subtraction turns the elapsed time back into a start tick. Started at 9500 and
    // frozen at 10000, it holds 500; restored at 60000 it becomes 59500, and the motion resumes at
    // the same phase.
    FFirstFreqTime = now - FFirstFreqTime;
    FFreqFrozen = false;
    FStopFreqButton->setText("Freeze");
    // The flag, time and caption are restored in any case, but the per-frame procedure is
    // installed only if a mode node still has the focus.
    if (dynamic_cast<TFreqNodeData*>(selectednode) == nullptr) return;
    FMainForm.fSpecProc = [this] { ExecFreqTimer(); };
    FMainForm.EnableMoving();
}

}  // namespace qm
