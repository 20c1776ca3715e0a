// What a step geometry reads of its job.
#include "results/resultdata_step_jobaccess.h"

#include "results/resultdata_job.h"
#include "results/resultdata_maingeom.h"

namespace qm::stepjob {

namespace {

bool SlotInJob(std::int32_t o) noexcept { return o >= 0 && o < cMaxOrientsCount; }

}  // namespace

const TIntArray* OrientAtoms(const TJobData* job, std::int32_t o) noexcept {
    if (job == nullptr || !SlotInJob(o)) return nullptr;
    return &job->SourceAtoms(o).atoms;
}

bool OrientExists(const TJobData* job, std::int32_t o) noexcept {
    return job != nullptr && SlotInJob(o) && job->SourceAtoms(o).existing;
}

const TIntArray* Atoms(const TJobData* job) noexcept { return job != nullptr ? &job->fatoms : nullptr; }

std::int32_t FirstOrient(const TJobData* job) noexcept { return job != nullptr ? job->GetFirstOrient() : 0; }

const TIntArray* StandOrientAtomNums(const TJobData* job, std::int32_t s) noexcept {
    if (job == nullptr || s < 1 || s >= cMaxOrientsCount) return nullptr;
    return &job->StandOrientAtomNums(s);
}

bool ElectronsCount(const TJobData* job, std::int32_t& alpha, std::int32_t& beta) noexcept {
    if (job == nullptr || !job->FHasAlphaBetaElectronsCount) return false;
    alpha = job->FAlphaElectronsCount;
    beta = job->FBetaElectronsCount;
    return true;
}

const TStepGeometry* FirstStep(const TJobData* job) noexcept { return job != nullptr ? job->GeometryPtr(0) : nullptr; }

bool IsMainGeometry(const TStepGeometry& geometry) noexcept {
    return dynamic_cast<const TMainGeometry*>(&geometry) != nullptr;
}

}  // namespace qm::stepjob
