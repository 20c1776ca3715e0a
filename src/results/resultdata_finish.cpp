// Finishing a read job: correctness, slot 0 coordinates, bonds of every geometry, the
// best step, the standard-orientation maps and the read-error suffixes.
#include "results/resultdata_finish.h"

#include <string>

#include "foundation/outproc_u.h"
#include "results/resultdata_maingeom.h"

namespace qm {

void WatchCorrect(TJobData& job) {
    if (job.FSignificantReadError) {
        job.fCorrect = false;
        return;
    }
    const bool hasopt = job.JobTypeHasOpt();
    const std::int32_t steps = job.GeometriesCount();
    const TMainGeometry& main = job.MainGeometry();
    bool correct = true;
    if (hasopt && steps == 0 && !job.StartGeometry().existing) correct = false;
    if (!main.existing && !hasopt) correct = false;
    if (main.existing && main.Count() != job.fatoms.Count()) correct = false;
    if (correct && hasopt && steps >= 3) {
        // The last step may lack an energy (a run cut short); the ones between may not
        // differ from the first.
        const bool firsthas = job.Geometry(0).FHasEnergy;
        for (std::int32_t i = 1; i < steps - 1; ++i)
            if (job.Geometry(i).FHasEnergy != firsthas) {
                correct = false;
                break;
            }
    }
    job.fCorrect = correct;
}

void UnderAssignCoords(TJobData& job) {
    TOrientSlot& slot = job.SourceAtoms(0);
    slot.atoms = job.fatoms;
    slot.existing = true;
    if (job.StartGeometry().existing) job.StartGeometry().SetSourceCoords(0, job.StartGeometry());
    if (job.MainGeometry().existing) job.MainGeometry().SetSourceCoords(0, job.MainGeometry());
    if (job.JobTypeHasOpt())
        for (std::int32_t i = 0; i < job.GeometriesCount(); ++i) {
            TStepGeometry& step = job.Geometry(i);
            step.SetSourceCoords(0, step);
        }
}

void SupplyBonds(TJobData& job, bool showpercent) {
    TOutProcForm* progress = showpercent ? &OutProcForm() : nullptr;
    if (progress != nullptr) progress->Prepare(cSupplyBondsCaption);

    const bool hasopt = job.JobTypeHasOpt();
    const std::int32_t steps = job.GeometriesCount();
    TMainGeometry& start = job.StartGeometry();
    TMainGeometry& main = job.MainGeometry();
    const bool first = hasopt && steps > 0 && job.Geometry(0).HasBonds();

    if (hasopt) {
        for (std::int32_t i = 0; i < steps; ++i) {
            TStepGeometry& step = job.Geometry(i);
            if (step.HasBonds()) continue;
            if (main.existing && main.HasBonds()) {
                step.AssignBonds(main, false);
            } else if (start.existing && start.HasBonds()) {
                step.AssignBonds(start, false);
            } else if (first) {
                if (i > 0) step.AssignBonds(job.Geometry(0), false);
            } else {
                step.CountBonds();
                if (progress != nullptr && progress->OutProc(static_cast<double>(i) / steps)) break;
            }
        }
    }
    if (progress != nullptr) progress->Finish();

    for (TMainGeometry* geometry : {&start, &main}) {
        if (!geometry->existing || geometry->HasBonds()) continue;
        if (first)
            geometry->AssignBonds(job.Geometry(0), false);
        else
            geometry->CountBonds();
    }

    if (hasopt)
        for (std::int32_t i = 1; i < steps; ++i) {
            TStepGeometry& step = job.Geometry(i);
            if (!step.HasBonds() && !step.HasOrient(0)) step.AssignBonds(job.Geometry(i - 1), false);
        }

    for (TMainGeometry* geometry : {&start, &main})
        if (!geometry->existing && geometry->Count() > 0 && !geometry->HasBonds()) geometry->CountBonds();
}

void UpdateBestGeometry(TJobData& job) {
    job.FBestGeometry = -1;
    if (job.ftype != jtopt && job.ftype != jtscan) return;
    job.FBestGeometry = job.GeometriesCount() - 1;
    double best = 99999999.0;
    for (std::int32_t i = 0; i < job.GeometriesCount(); ++i) {
        const TStepGeometry& step = job.Geometry(i);
        if (step.FHasEnergy && step.FEnergy <= best) {
            best = step.FEnergy;
            job.FBestGeometry = i;
        }
    }
}

void UpdateStandOrientNumsCount(TJobData& job) {
    const std::int32_t n = job.SourceAtoms(0).atoms.Count();
    for (TOrient s = 1; s < cMaxOrientsCount; ++s) {
        TIntArray& nums = job.StandOrientAtomNums(s);
        nums.Clear();
        nums.SetCount(n);
        for (std::int32_t i = 0; i < n; ++i) nums[i] = 0;
    }
}

void SetCorrespondingStandOrientNums(TJobData& job) {
    const std::int32_t n = job.SourceAtoms(0).atoms.Count();
    for (TOrient s = 1; s < cMaxOrientsCount; ++s) {
        TIntArray& nums = job.StandOrientAtomNums(s);
        nums.SetCount(n);
        for (std::int32_t i = 0; i < n; ++i) nums[i] = i;
    }
}

namespace {

std::string_view ReadErrorSuffix(const TJobData& job) noexcept {
    if (!job.fCorrect) return cCantReadProperlySuffix;
    if (job.FNonSignificantReadError) return cPossibleReadingProblemsSuffix;
    return {};
}

}  // namespace

void AddReadErrorStringToName(TJobData& job) { job.fname += ReadErrorSuffix(job); }

void AddReadErrorStringToMainGeometryName(TJobData& job) { job.MainGeometry().Name += ReadErrorSuffix(job); }

}  // namespace qm
