// Adding and removing scan steps and step geometries of a job, and the store's queries
// over the modes and dynamics of its jobs.
#include <algorithm>
#include <memory>
#include <string>

#include "foundation/qm_exception.h"
#include "molecule/MolMechAdv_u.h"
#include "platform/ui_services.h"
#include "results/resultdata_job.h"
#include "results/resultdata_stepconv.h"
#include "results/resultdata_store.h"

namespace qm {

namespace {

// The geometry range of a scan step cut to the job's steps (empty: last = first - 1).
void ClampedRange(const TJobData& job, const TScanBorderData& scan, std::int32_t& first, std::int32_t& last) {
    first = std::clamp(scan.firstgeometry, 0, job.GeometriesCount());
    last = std::clamp(scan.lastgeometry, first - 1, job.GeometriesCount() - 1);
}

// The finishing of a step made from a trajectory structure: its name, its positions
// as orientation 0 and every bond in the brief list.
void FinishTrajectoryStep(TStepGeometry& step, std::string name) {
    step.Name = std::move(name);
    step.SetSourceCoords(0, step);
    step.DublicateBriefBonds();
}

}  // namespace

TStepGeometry& TJobData::DoAddOptStepGeometry(const TMolDataSource& moldata, std::int32_t geomnum,
                                              bool dogrowgeoms, bool curhasenergy, double curenergy,
                                              bool addditsbonds) {
    if (dogrowgeoms) GrowGeometries();
    if (geomnum == -1) geomnum = GeometriesCount() - 1;
    if (GeometryPtr(geomnum) == nullptr) throw Exception("Error");
    auto step = std::make_unique<TStepGeometry>(this);
    step->SetCapacity(moldata.AtomsCount());
    for (const TAtomInfo& atom : moldata.Atoms()) step->Add(atom.Pos);
    step->FHasEnergy = curhasenergy;
    step->FEnergy = curenergy;
    if (addditsbonds)
        for (const TBondInfo& bond : moldata.Bonds()) step->AddBond(bond.atom1, bond.atom2, bond.bondtype);
    fGeometries[static_cast<std::size_t>(geomnum)] = std::move(step);
    return *fGeometries[static_cast<std::size_t>(geomnum)];
}

void TJobData::ExpandOneScanStep(std::int32_t scannum, std::int32_t addcount) {
    if (scannum < 0 || scannum >= ScanCount() || addcount < 0) throw Exception("Error");
    TScanBorderData& scan = fScanBorders[static_cast<std::size_t>(scannum)];
    const std::int32_t at = std::clamp(scan.lastgeometry + 1, 0, GeometriesCount());
    for (std::int32_t k = 0; k < addcount; ++k) InsertGeometry(at, std::make_unique<TStepGeometry>(this));
    scan.lastgeometry += addcount;
    for (std::int32_t k = scannum + 1; k < ScanCount(); ++k) {
        TScanBorderData& later = fScanBorders[static_cast<std::size_t>(k)];
        later.firstgeometry += addcount;
        later.lastgeometry += addcount;
        later.lastgeomhavingenergy += addcount;
    }
}

void TJobData::InsertMXYZTrajectoryToScanStep(const TMXYZTrajectory& traj, std::int32_t scannum) {
    if (scannum < 0 || scannum >= ScanCount()) throw Exception("Error");
    for (std::int32_t q = 0; q < traj.Count(); ++q)
        if (!traj.Item(q).MolData) throw Exception("Error");
    std::int32_t first = 0;
    std::int32_t last = 0;
    ClampedRange(*this, fScanBorders[static_cast<std::size_t>(scannum)], first, last);
    const std::int32_t addcount = traj.Count() - (last - first + 1);
    if (addcount <= 0) throw Exception("Error");
    ExpandOneScanStep(scannum, addcount);
    TScanBorderData& scan = fScanBorders[static_cast<std::size_t>(scannum)];
    scan.firstgeometry = first;
    scan.lastgeometry = first + traj.Count() - 1;
    for (std::int32_t q = 0; q < traj.Count(); ++q) {
        const TMXYZMol& item = traj.Item(q);
        TStepGeometry& step = DoAddOptStepGeometry(*item.MolData, first + q, false, false, 0, true);
        if (item.FileDataForQJL) step.FFileDataForQJL = std::make_shared<TFileReadDataForQJL>(*item.FileDataForQJL);
    }
    scan.scandata.HasEnergy = false;
    for (std::int32_t q = 0; q < traj.Count(); ++q)
        FinishTrajectoryStep(Geometry(first + q), "Structure " + std::to_string(q + 1));
}

void TJobData::AddMXYZTrajectoryAsNewScanSteps(const TMXYZTrajectory& traj) {
    for (std::int32_t q = 0; q < traj.Count(); ++q)
        if (!traj.Item(q).MolData) throw Exception("Error");
    const std::int32_t first = GeometriesCount();
    TScanBorderData& added = GrowScanSteps();
    added.firstgeometry = first;
    added.lastgeometry = first - 1;
    added.lastgeomhavingenergy = first - 1;
    const std::int32_t scannum = ScanCount() - 1;
    ExpandOneScanStep(scannum, traj.Count());
    for (std::int32_t q = 0; q < traj.Count(); ++q) {
        const TMXYZMol& item = traj.Item(q);
        TStepGeometry& step = DoAddOptStepGeometry(*item.MolData, first + q, false, false, 0, true);
        FinishTrajectoryStep(step, item.str);
    }
    TScanBorderData& scan = fScanBorders[static_cast<std::size_t>(scannum)];
    scan.lastgeometry = GeometriesCount() - 1;
    scan.name = "Dublicated trajectory";
}

bool TJobData::AddStructureToTrajectoryOptStepsCheck(const TMolDataSource& moldata, std::int32_t scannum,
                                                     bool checkequalwithalreadypresent) {
    if (ScanCount() == 0) {
        Ui().ShowMessage(
            "The job must contain one trajectory (maybe blank), shown as a sequence of geometries, for adding new "
            "structure.");
        return false;
    }
    if (checkequalwithalreadypresent) {
        if (GeometriesCount() == 0) return false;
        if (!GetAdvMolDataConst_WithoutBonds(Geometry(0)).AtomsEqual(moldata)) {
            Ui().ShowMessage("Atoms in added structure are different from atoms in trajectory.");
            return false;
        }
    }
    ExpandOneScanStep(scannum, 1);
    TScanBorderData& scan = fScanBorders[static_cast<std::size_t>(scannum)];
    TStepGeometry& step = DoAddOptStepGeometry(moldata, scan.lastgeometry, false, false, 0, true);
    FinishTrajectoryStep(step, "Structure " + std::to_string(GeometriesCount()));
    scan.scandata.HasEnergy = false;
    return true;
}

void TJobData::DeleteScanStep(std::int32_t scannum) {
    if (scannum < 0 || scannum >= ScanCount()) throw Exception("Error");
    const TScanBorderData& scan = fScanBorders[static_cast<std::size_t>(scannum)];
    const std::int32_t first = std::clamp(scan.firstgeometry, 0, GeometriesCount());
    const std::int32_t last = std::clamp(scan.lastgeometry, first - 1, GeometriesCount() - 1);
    const std::int32_t size = last - first + 1;
    if (size > 0) fGeometries.erase(fGeometries.begin() + first, fGeometries.begin() + last + 1);
    for (std::int32_t k = scannum + 1; k < ScanCount(); ++k) {
        TScanBorderData& later = fScanBorders[static_cast<std::size_t>(k)];
        later.firstgeometry -= size;
        later.lastgeometry -= size;
        later.lastgeomhavingenergy -= size;
    }
    fScanBorders.erase(fScanBorders.begin() + scannum);
    // The geometry count ends with the last scan step.
    const std::int32_t count = fScanBorders.empty() ? 0 : fScanBorders.back().lastgeometry + 1;
    if (count >= 0 && count < GeometriesCount()) fGeometries.resize(static_cast<std::size_t>(count));
}

void TJobData::DeleteGeometry(std::int32_t scannum, std::int32_t geomnum) {
    if (scannum < 0 || scannum >= ScanCount()) throw Exception("Error");
    TScanBorderData& scan = fScanBorders[static_cast<std::size_t>(scannum)];
    if (geomnum < scan.firstgeometry || geomnum > scan.lastgeometry || GeometryPtr(geomnum) == nullptr)
        throw Exception("Error");
    fGeometries.erase(fGeometries.begin() + geomnum);
    --scan.lastgeometry;
    if (scan.lastgeomhavingenergy > scan.lastgeometry) scan.lastgeomhavingenergy = scan.lastgeometry;
    for (std::int32_t k = scannum + 1; k < ScanCount(); ++k) {
        TScanBorderData& later = fScanBorders[static_cast<std::size_t>(k)];
        --later.firstgeometry;
        --later.lastgeometry;
        --later.lastgeomhavingenergy;
    }
    if (scan.lastgeometry < scan.firstgeometry) DeleteScanStep(scannum);
}

bool TResultData::HasFreqJobs() const noexcept {
    return std::any_of(fjobs.begin(), fjobs.end(), [](const auto& job) { return job && job->JobHasFreq(); });
}

double TResultData::MaxFreqDispl() const noexcept {
    double res = 0;
    for (const auto& job : fjobs) {
        if (!job || !job->JobHasFreq()) continue;
        for (std::int32_t i = 0; i < job->FrequenciesCount(); ++i) {
            const TFreqGeometry& mode = job->Frequency(i);
            for (std::int32_t a = 0; a < mode.Count(); ++a) res = std::max(res, mode[a].VectRad());
        }
    }
    return res;
}

bool TResultData::HasBOMDResDataJobs() const noexcept {
    if (fjobs.empty()) return false;
    const std::size_t n = std::min<std::size_t>(fjobs.size(), 11);
    for (std::size_t i = 0; i < n; ++i) {
        const TJobData* job = fjobs[i].get();
        if (job == nullptr || job->GeometriesCount() > 0 || !job->HasMainGeometry()) return false;
        if (!job->MainGeometry().FHasBOMDKinPotEnergy) return false;
    }
    return true;
}

}  // namespace qm
