// Removing scan steps and step geometries from a job, and the store's queries over the
// modes and dynamics of its jobs.
#include <algorithm>

#include "foundation/qm_exception.h"
#include "results/resultdata_job.h"
#include "results/resultdata_store.h"

namespace qm {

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
