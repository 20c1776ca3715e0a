// The store's data as a trajectory of structures, as numbered XYZ and SDF files, and as
// summaries for the jobs archive.
#include <cmath>
#include <memory>

#include "foundation/arrays.h"
#include "platform/ui_services.h"
#include "results/resultdata_stepconv.h"
#include "results/resultdata_store.h"

namespace qm {

// With exactly one job the list holds that job's geometries under their step names; with several
// it holds one main geometry per job under the job's fname. An empty store gives an empty list.
// The pointers lead into the store's own jobs, so the list must not outlive them.
std::vector<std::pair<TStepGeometry*, std::string>> TResultData::TrajectoryGeometries() {
    std::vector<std::pair<TStepGeometry*, std::string>> res;
    if (JobsCount() == 1) {
        TJobData& job = Job(0);
        res.reserve(static_cast<std::size_t>(job.GeometriesCount()));
        for (std::int32_t i = 0; i < job.GeometriesCount(); ++i) {
            TStepGeometry& step = job.Geometry(i);
            res.emplace_back(&step, step.Name);
        }
    } else if (JobsCount() > 1) {
        res.reserve(static_cast<std::size_t>(JobsCount()));
        // Empty slots are skipped, so a list index is not a job number: with slots A, null, C, job
        // 2 lands at index 1.
        for (const std::unique_ptr<TJobData>& job : fjobs)
            if (job) res.emplace_back(&job->GetMainGeometry(), job->fname);
    }
    return res;
}

TMXYZTrajectory TResultData::GetDataAsMXYZTrajectory() {
    TMXYZTrajectory traj;
    const std::vector<std::pair<TStepGeometry*, std::string>> geometries = TrajectoryGeometries();
    traj.SetCapacity(static_cast<std::int32_t>(geometries.size()));
    for (const auto& [geometry, name] : geometries)
        traj.AddSimpleMolData(std::make_unique<TMolData>(GetAdvMolData(*geometry)), name);
    return traj;
}

// Gets the size without building the list. For several jobs it counts slots, filled or not.
std::int32_t TResultData::GetTotalTrajectorySize() const noexcept {
    if (JobsCount() == 1) return fjobs.front() ? fjobs.front()->GeometriesCount() : 0;
    return JobsCount();
}

void TResultData::SaveAllToMultipleXYZFiles(const std::filesystem::path& filename) {
    GetDataAsMXYZTrajectory().SaveToManyXYZFiles(filename);
}

void TResultData::SaveToSDFFormat(const std::filesystem::path& filename, std::int32_t jobnum, bool saveprops,
                                  std::int32_t propnum) {
    TJobData* job = JobPtr(jobnum);
    if (job == nullptr) return;
    TStepGeometry& geometry = job->GetMainGeometry();
    // The conversion leaves the bonds out, so CountBonds has to run on this molecule before either
    // save call below.
    TMolData mol = GetAdvMolData_WithoutBonds(geometry);
    mol.CountBonds(false, true, false);
    // A propnum outside the range is no error: with 3 properties, -1 or 3 leads to the plain save
    // without values.
    if (saveprops && propnum >= 0 && propnum < geometry.PropsCount()) {
        const TAtomPropRec& prop = geometry.Prop(propnum);
        TDoubleArray values;
        // One value per atom is passed on. With 5 atoms and 3 stored values the last two become 0;
        // surplus values are dropped.
        for (std::int32_t i = 0; i < mol.AtomsCount(); ++i)
            values.Add(static_cast<std::size_t>(i) < prop.values.size() ? prop.values[static_cast<std::size_t>(i)] : 0);
        mol.SaveToSDFFile(filename, job->fname, &values, prop.name);
    } else {
        mol.SaveToSDFFile(filename, job->fname, nullptr, "");
    }
}

// nullopt means the file type is not supported, while an empty vector means that no job qualified.
std::optional<std::vector<TJobInfo>> TResultData::ExportInfos() const {
    if (fType != jftGauss) {
        Ui().Beep();
        return std::nullopt;
    }
    std::vector<TJobInfo> infos;
    for (std::int32_t i = 0; i < JobsCount(); ++i) {
        const TJobData* job = JobPtr(i);
        if (job == nullptr || !job->fCorrect) continue;
        TJobInfo info;
        // JobNum keeps the index in the store, so numbers can have gaps: if job 1 of three is not
        // fCorrect, the entries carry 0 and 2.
        info.JobNum = i;
        info.Name = GetJobName(i);
        info.DateTime = fDateTime;
        info.SourceFile = fFileName;
        info.Zipped = false;
        info.SourceBeg = job->fsourcebeg;
        info.SourceLast = job->fsourcelast;
        info.FileType = fType;
        info.JobType = static_cast<std::uint8_t>(job->ftype);
        // The return value becomes the flag for info.Energy, so readers have to check HasEnergy
        // first.
        info.HasEnergy = job->GetEnergy(info.Energy);
        info.HasChargeSpin = job->fHasChargeMult;
        info.Charge = job->fCharge;
        info.Spin = job->fMultiplicity;
        info.Atoms = job->fatoms;
        // The cast picks out the coordinate array alone; the geometry's energies and orbitals do
        // not go into the summary.
        info.Coords = static_cast<const TVectsArray&>(job->GetMainGeometry());
        info.Description.AddStrings(&job->ffulldescr);
        info.Description.Add("");
        info.Description.AddStrings(&job->fdescription);
        info.RouteSection = job->fRouteSection;
        info.MethodString = job->fMethodString;
        info.Optimized = job->FOptComplete;
        infos.push_back(std::move(info));
    }
    return infos;
}

}  // namespace qm
