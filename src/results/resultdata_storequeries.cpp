// Questions that span all jobs of a store: orbitals, lowest energies, thermochemistry,
// dipoles, kinds of data, CPU times.
#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/simplefuncs_text.h"
#include "results/resultdata_stepconv.h"
#include "results/resultdata_store.h"

namespace qm {

namespace {

bool HoldsOrbitals(const TStepGeometry& geometry) noexcept { return geometry.Orbitals().OrbExisting; }

// The job has orbitals in some geometry it shows.
bool JobHasOrbitals(const TJobData& job) {
    // Basis data plays no part here, unlike in GetAllOrbitals, so a job can pass this test and
    // still add nothing to that list.
    if (job.StartGeometry().existing && HoldsOrbitals(job.StartGeometry())) return true;
    if (job.MainGeometry().existing && HoldsOrbitals(job.MainGeometry())) return true;
    // Step geometries count only for jobs with an optimization, the same condition GetAllOrbitals
    // uses; the two must stay in step.
    if (job.JobTypeHasOpt())
        for (std::int32_t i = 0; i < job.GeometriesCount(); ++i)
            if (HoldsOrbitals(job.Geometry(i))) return true;
    return false;
}

// Searches the jobs from the last to the first for the first that `take` accepts.
template <class Take>
bool FromLastJob(const TResultData& store, std::int32_t& jobnum, const Take& take) {
    // Empty slots are passed over, and `take` gets a job that exists. jobnum is written only on
    // acceptance, so it keeps the caller's value when the search fails. `take` may store its
    // result as a side effect, since the search stops at the first true.
    for (std::int32_t i = store.JobsCount() - 1; i >= 0; --i) {
        const TJobData* job = store.JobPtr(i);
        if (job != nullptr && take(*job)) {
            jobnum = i;
            return true;
        }
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Orbitals

std::vector<std::pair<std::string, const TOrbitalsMatrixList*>> TResultData::GetAllOrbitals() const {
    // The entries run job by job, and within a job from start geometry through the steps to the
    // main geometry. The matrix pointers lead into the store's jobs and are valid only while those
    // geometries exist.
    std::vector<std::pair<std::string, const TOrbitalsMatrixList*>> res;
    const auto add = [&res](const TStepGeometry& geometry) {
        if (HoldsOrbitals(geometry)) res.emplace_back(geometry.Orbitals().FName, &geometry.Orbitals());
    };
    for (const std::unique_ptr<TJobData>& job : fjobs) {
        // Orbitals without basis data are left out, even if the job has them.
        // GetOrbitalsErrorString relies on this for its last check.
        if (!job || !job->FBasisData.Existing) continue;
        if (job->StartGeometry().existing) add(job->StartGeometry());
        if (job->JobTypeHasOpt())
            for (std::int32_t i = 0; i < job->GeometriesCount(); ++i) add(job->Geometry(i));
        if (job->MainGeometry().existing) add(job->MainGeometry());
    }
    return res;
}

bool TResultData::GetInternalOrbsErrorString(std::string& errstr) const {
    errstr.clear();
    for (const std::unique_ptr<TJobData>& job : fjobs)
        if (job && job->FBasisData.GetInternalFuncError(errstr)) return true;
    // A check that found no error may still have touched the text, so it is cleared again: false
    // comes with an empty string.
    errstr.clear();
    return false;
}

bool TResultData::GetOrbitalsErrorString(std::string& errstr) const {
    // True means there is an error. The checks run from the broadest cause to the narrowest, so
    // the message names the first one that applies; reordering them would change which text the
    // user sees.
    errstr.clear();
    if (fjobs.empty()) {
        errstr = "No computation file loaded.";
        return true;
    }
    if (GetInternalOrbsErrorString(errstr)) return true;
    const bool hasorbitals = std::any_of(fjobs.begin(), fjobs.end(),
                                         [](const auto& job) { return job && JobHasOrbitals(*job); });
    if (!hasorbitals) {
        errstr = "Could not read orbitals from the file.";
        return true;
    }
    const bool hasbasis =
        std::any_of(fjobs.begin(), fjobs.end(), [](const auto& job) { return job && job->FBasisData.Existing; });
    if (!hasbasis) {
        errstr = "Could not read orbitals properly (probably the basis set is not printed in the file).";
        return true;
    }
    // The two checks above may be met by different jobs. If job 0 has orbitals but no basis and
    // job 1 a basis but no orbitals, both pass, yet no single job has both and the list is empty.
    if (GetAllOrbitals().empty()) {
        errstr = "Could not find orbitals in the file.";
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------
// Energies and properties

bool TResultData::FindOptFinalGeomEnergy(double& res, std::int32_t& /*jobnum*/) const {
    for (std::int32_t i = JobsCount() - 1; i >= 0; --i) {
        const TJobData* job = JobPtr(i);
        // Only jobs without a main geometry are passed over. The last one that has it decides the
        // result: if it lacks an energy the answer is false, even when an earlier job has one.
        if (job == nullptr || !job->HasMainGeometry()) continue;
        const TStepGeometry& geometry = job->GetMainGeometry();
        if (geometry.FHasEnergy) res = geometry.FEnergy;
        return geometry.FHasEnergy;
    }
    return false;
}

namespace {

// The value of the last job whose thermochemistry has it.
bool FindThermValue(const TResultData& store, bool TThermochemData::*has, double TThermochemData::*value,
                    double& res, std::int32_t& jobnum) {
    // The member pointers choose which flag and value to read, so one search serves several
    // quantities. res is set only when the flag is, so res and jobnum come from the same job and
    // both stay unchanged on failure.
    return FromLastJob(store, jobnum, [&](const TJobData& job) {
        if (!(job.FThermochemData.*has)) return false;
        res = job.FThermochemData.*value;
        return true;
    });
}

}  // namespace

// This search and the two below run independently, so their values can come from different jobs:
// if job 2 has only a ZPE and job 1 has all three, ZPE is from job 2 and the others from job 1.
// Compare jobnum before combining them.
bool TResultData::FindThermDatGibbsEnergy(double& res, std::int32_t& jobnum) const {
    return FindThermValue(*this, &TThermochemData::HasTotalG, &TThermochemData::TotalG, res, jobnum);
}

bool TResultData::FindThermDatEntropyCal(double& res, std::int32_t& jobnum) const {
    return FindThermValue(*this, &TThermochemData::HasTotalSCal, &TThermochemData::TotalSCal, res, jobnum);
}

bool TResultData::FindThermDatZPE(double& res, std::int32_t& jobnum) const {
    return FindThermValue(*this, &TThermochemData::HasZPE, &TThermochemData::ZPE, res, jobnum);
}

bool TResultData::FindDipole(std::int32_t dipvectind, double& res, std::int32_t& jobnum) const {
    return FromLastJob(*this, jobnum, [&](const TJobData& job) {
        if (!job.HasMainGeometry()) return false;
        const TStepGeometry& geometry = job.GetMainGeometry();
        if (!geometry.FHasDipole) return false;
        const TVect& d = geometry.FDipole;
        // 0 to 2 pick a component and 3 the length: a dipole of (3, 4, 0) gives 5 for index 3.
        switch (dipvectind) {
            case 0: res = d.x; break;
            case 1: res = d.y; break;
            case 2: res = d.z; break;
            case 3: res = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z); break;
            default: break;
        }
        return true;
    });
}

// Takes the geometry of lowest energy over all jobs. If none has an energy, the last job's main
// geometry is used with HasEnergy false, and the result is still true. On false, res has been
// cleared but jobnum and geomnum are untouched.
bool TResultData::FindBestMinEnGeomAsMXYZMol(TMXYZMol& res, std::int32_t& jobnum, std::int32_t& geomnum) {
    res.Clear();
    if (fjobs.empty()) return false;
    double best = 1e50;
    std::int32_t bestjob = -1;
    std::int32_t bestgeom = -1;
    TStepGeometry* bestgeometry = nullptr;
    const auto test = [&](TStepGeometry& geometry, std::int32_t job, std::int32_t num) {
        // The strict comparison keeps the first of equal energies. As the main geometry is tested
        // before the steps, a main geometry with the same energy as the last step is reported as
        // -1, not by the step's index.
        if (geometry.FHasEnergy && geometry.FEnergy < best) {
            best = geometry.FEnergy;
            bestjob = job;
            bestgeom = num;
            bestgeometry = &geometry;
        }
    };
    for (std::int32_t j = 0; j < JobsCount(); ++j) {
        TJobData* job = JobPtr(j);
        if (job == nullptr) continue;
        // geomnum is -2 for the start geometry, -1 for the main one, and from 0 up for a step.
        if (job->StartGeometry().existing) test(job->StartGeometry(), j, -2);
        if (job->MainGeometry().existing) test(job->MainGeometry(), j, -1);
        for (std::int32_t i = 0; i < job->GeometriesCount(); ++i) test(job->Geometry(i), j, i);
    }
    const bool found = bestgeometry != nullptr;
    TStepGeometry* chosen = bestgeometry;
    if (found) {
        res.HasEnergy = true;
        res.Energy = best;
    } else {
        bestjob = JobsCount() - 1;
        bestgeom = -1;
        TJobData* last = JobPtr(bestjob);
        if (last == nullptr) return false;
        chosen = &last->GetMainGeometry();
        res.HasEnergy = false;
    }
    // bestjob refers to an existing job on both paths: the search tested only jobs it could reach,
    // and the fallback has just checked the last one.
    const TJobData& job = *JobPtr(bestjob);
    res.MolData = std::make_unique<TMolData>(GetAdvMolData_WithoutBonds(*chosen));
    res.sourcestripbeg = chosen->sourcebeg;
    res.sourcestriplast = chosen->sourcelast;

    auto description = std::make_unique<std::vector<std::string>>();
    description->push_back(fFileName);
    description->push_back("");
    if (CheckDataIsSingleGeometry()) {
        description->push_back("Single file with one structure");
    } else {
        // The job number is shown counting from 1, while the geometry number keeps the internal
        // count from 0.
        std::string line = "Job " + std::to_string(bestjob + 1);
        if (found) {
            line += ", geometry " + std::to_string(bestgeom);
            const std::int32_t count = job.GeometriesCount();
            // r is the number of steps after the chosen one. Of 200 steps, index 198 gives r = 1
            // and is nearly latest; index 196 gives r = 3 and 0.015, so no mark. Of 500, index 496
            // also has r = 3, but 0.006 is under the limit. With no steps r is at most 1, so the
            // division by count is not reached.
            const std::int32_t r = count - bestgeom - 1;
            if (bestgeom == count - 1)
                line += " (latest)";
            else if (r <= 2 || static_cast<double>(r) / count < 0.01)
                line += " (nearly latest)";
        }
        description->push_back(line);
    }
    if (res.HasEnergy) {
        description->push_back("");
        description->push_back("Energy: " + FloatToStr(res.Energy));
    }
    // The time is that of the whole job, not of the chosen geometry.
    if (job.FHasJobCPUTime) {
        description->push_back("");
        description->push_back("Job CPU time: " + FloatToStr(job.FJobCPUTimeSecs) + " secs");
    }
    res.description = std::move(description);
    res.HasJobCPUTime = job.FHasJobCPUTime;
    res.JobCPUTimeSecs = job.FJobCPUTimeSecs;
    res.FileDataForQJL = std::make_unique<TFileReadDataForQJL>();
    res.FileDataForQJL->filename = fFileName;
    res.FileDataForQJL->IsComplete = IsComplete();
    jobnum = bestjob;
    geomnum = bestgeom;
    return true;
}

bool TResultData::FindBestMinEnergy(double& energy, std::int32_t& jobnum, std::int32_t& geomnum) {
    TMXYZMol mol;
    std::int32_t j = 0;
    std::int32_t g = 0;
    // The search also succeeds with a geometry that has no energy, so HasEnergy is checked too.
    // The local numbers keep the caller's variables unchanged in that case. The structure is
    // converted as well, which makes this dearer than a plain scan.
    if (!FindBestMinEnGeomAsMXYZMol(mol, j, g) || !mol.HasEnergy) return false;
    energy = mol.Energy;
    jobnum = j;
    geomnum = g;
    return true;
}

// ---------------------------------------------------------------------------------------
// Kinds of data

bool TResultData::HasOptJobs() const noexcept {
    return std::any_of(fjobs.begin(), fjobs.end(), [](const auto& job) { return job && job->JobTypeHasOpt(); });
}

bool TResultData::HasCubes() const noexcept {
    return std::any_of(fjobs.begin(), fjobs.end(), [](const auto& job) { return job && job->ftype == jtcube; });
}

bool TResultData::IsQJL() const noexcept { return JobsCount() == 1 && fjobs.front() && fjobs.front()->JobIsQJL(); }

bool TResultData::GetQJLInpFileType(std::int32_t& res) const noexcept {
    res = 0;
    return true;
}

bool TResultData::HasTotalJobCPUTime() const noexcept {
    // all_of is true for an empty range, hence the first test. An empty slot or one job without a
    // time makes the answer false.
    return !fjobs.empty() &&
           std::all_of(fjobs.begin(), fjobs.end(), [](const auto& job) { return job && job->FHasJobCPUTime; });
}

// Jobs without a time add nothing, so the sum may be partial: 120, none and 30 give 150.
// HasTotalJobCPUTime tells whether the sum covers all jobs.
double TResultData::GetTotalJobCPUTimeSecs() const noexcept {
    double sum = 0;
    for (const std::unique_ptr<TJobData>& job : fjobs)
        if (job && job->FHasJobCPUTime) sum += job->FJobCPUTimeSecs;
    return sum;
}

bool TResultData::IsComplete() const noexcept {
    if (fjobs.empty()) return false;
    // For jftGauss the last job must have its CPU time, and earlier jobs are not looked at. For
    // other types having a job is enough.
    return fType != jftGauss || (fjobs.back() && fjobs.back()->FHasJobCPUTime);
}

bool TResultData::CheckDataIsSingleGeometry() const noexcept {
    if (JobsCount() != 1 || !fjobs.front()) return false;
    const TJobData& job = *fjobs.front();
    // A start geometry, a step or a frequency is enough to rule this out, so one optimization job
    // with steps does not count as a single structure.
    return job.MainGeometry().existing && !job.StartGeometry().existing && job.GeometriesCount() == 0 &&
           job.FrequenciesCount() == 0;
}

// Two passes set the order: first start and step geometries of the optimization jobs, then the
// main geometries of all jobs. If job 0 has a start, two steps and a main geometry, and job 1 only
// a main one, the list is start, step 0, step 1, main 0, main 1.
std::vector<std::pair<std::string, TStepGeometry*>> TResultData::GetAllGeomsWithEnergies() {
    std::vector<std::pair<std::string, TStepGeometry*>> res;
    const auto add = [&res](TStepGeometry& geometry) {
        // The filter is on orbital energies, not on the total energy in FHasEnergy.
        if (geometry.FHasMOEnergies) res.emplace_back(geometry.MOEnergies().Name, &geometry);
    };
    for (const std::unique_ptr<TJobData>& job : fjobs) {
        if (!job || !job->JobTypeHasOpt()) continue;
        if (job->StartGeometry().existing) add(job->StartGeometry());
        for (std::int32_t i = 0; i < job->GeometriesCount(); ++i) add(job->Geometry(i));
    }
    for (const std::unique_ptr<TJobData>& job : fjobs)
        if (job && job->MainGeometry().existing) add(job->MainGeometry());
    return res;
}

}  // namespace qm
