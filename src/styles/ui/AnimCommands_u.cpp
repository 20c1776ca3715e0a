// The animation commands: dialogs, then the frames.
#include "styles/ui/AnimCommands_u.h"

#include "current/SceneGeneration.h"
#include "platform/ui_services.h"
#include "render/bitmapfuncs32b3d.h"
#include "results/resultdata_store.h"
#include "styles/AnimPrepare.h"
#include "styles/ui/AnimParams_u.h"

namespace qm {

namespace {

// The form writes through these references only after Ok, so a cancelled dialog leaves p at its
// defaults.
bool AskScanParams(TScanAnimParams& p) {
    return ScanAnimationStepsForm().GetScanParams(p.direction, p.skipsteps, p.skippingstepscount, p.smoothing,
                                                  p.smoothstepscount);
}

// The hook is optional; without one the finished frames simply stay in CurAnimation().
void HandOver() {
    if (AnimationHooks.Proceed != nullptr) AnimationHooks.Proceed();
}

// The orientation chosen in the result tree, 0 without one or beyond the job's
// orientations.
TOrient ChosenOrient(const TJobData& job) {
    // A missing hook counts as -1, which the range test below turns into cStandardOrient. The test
    // comes before the cast: with two orientations index 1 is kept and 2 falls back.
    const std::int32_t i = AnimationHooks.ChosenOrientIndex != nullptr ? AnimationHooks.ChosenOrientIndex() : -1;
    return i >= 0 && i < job.FOrientsCount ? static_cast<TOrient>(i) : cStandardOrient;
}

}  // namespace

bool PrepareFrequencyAnimation(std::int32_t jobnum, std::int32_t freqnum, double defaultscale) {
    TJobData* job = ResultData.JobPtr(jobnum);
    // The null test has to stand first, as the count is read through job. freqnum is 0-based, so
    // with 6 frequencies 5 is the last one accepted.
    if (job == nullptr || freqnum < 0 || freqnum >= job->FrequenciesCount()) return false;
    std::int32_t n = 0;
    // scale goes into the dialog as the proposed value and comes back as the one the user left
    // there.
    double first = 0, last = 0, scale = defaultscale;
    bool rebond = false;
    if (!FreqAnimForm().GetAnimParams(n, first, last, scale, rebond)) return false;
    // The frames are handed over only when the preparer succeeded.
    if (!PrepareFrequencyFrames(CurAnimation(), *job, freqnum, n, first, last, scale, rebond)) return false;
    HandOver();
    return true;
}

bool PrepareOptAnimation(std::int32_t jobnum, std::int32_t scannum) {
    TJobData* job = ResultData.JobPtr(jobnum);
    if (job == nullptr || scannum < 0 || scannum >= job->ScanCount()) return false;
    TScanAnimParams p;
    if (!AskScanParams(p)) return false;
    // Unlike PrepareScanAnimation, this passes one scan index to the preparer; that index was
    // checked against ScanCount above.
    if (!PrepareOptFrames(CurAnimation(), *job, scannum, p, ChosenOrient(*job))) return false;
    HandOver();
    return true;
}

bool PrepareScanAnimation(std::int32_t jobnum) {
    TJobData* job = ResultData.JobPtr(jobnum);
    if (job == nullptr || job->ScanCount() == 0) return false;
    TScanAnimParams p;
    if (!AskScanParams(p)) return false;
    if (!PrepareScanFrames(CurAnimation(), *job, p, ChosenOrient(*job))) return false;
    HandOver();
    return true;
}

bool PrepareTrajAnimation() {
    TScanAnimParams p;
    if (!AskScanParams(p)) return false;
    // The trajectory is fetched only after the dialog was accepted, so cancelling does not cost
    // that work.
    const TMXYZTrajectory traj = ResultData.GetDataAsMXYZTrajectory();
    if (!PrepareTrajFrames(CurAnimation(), traj, p)) return false;
    HandOver();
    return true;
}

void Moleculerotation1Click() {
    std::int32_t n = 0;
    double first = 0, last = 0;
    // A copy: what the user types in the dialog does not change RotationPoint. The y axis below is
    // likewise just the dialog's proposal.
    TVect point = RotationPoint;
    TVect axis{0, 1, 0};
    bool natural = false;
    if (!RotAnimForm().GetAnimParams(n, first, last, point, axis, natural)) return;
    PrepareRotationFrames(CurAnimation(), n, first, last, point, axis, natural);
    HandOver();
}

void Frequenciesanimation1Click() {
    bool any = false;
    // The || stops asking further jobs once one has frequencies.
    for (std::int32_t j = 0; j < ResultData.JobsCount(); ++j) any = any || ResultData.Job(j).JobHasFreq();
    if (!any) {
        Ui().ShowMessage("No file with frequencies opened.");
        return;
    }
    std::int32_t job = 0, mode = 0;
    // The third argument is the displacement scale first shown in the dialog. The result is
    // dropped, since a cancelled dialog needs no further action.
    if (GetFreqNumForm().GetFreq(job, mode)) PrepareFrequencyAnimation(job, mode, 0.5);
}

void Scananimation1Click() {
    bool any = false;
    for (std::int32_t j = 0; j < ResultData.JobsCount(); ++j) any = any || ResultData.Job(j).JobTypeHasScan();
    if (!any) {
        Ui().ShowMessage("No file with scan steps opened.");
        return;
    }
    std::int32_t job = 0;
    // With exactly one scan job GetScanJob answers without showing its list, so the user goes
    // straight to the scan parameters.
    if (GetFreqNumForm().GetScanJob(job)) PrepareScanAnimation(job);
}

}  // namespace qm
