// A job's steps read out as trajectories and written as multi-structure XYZ files.
#include <algorithm>
#include <memory>

#include "results/resultdata_geomstraj.h"
#include "results/resultdata_job.h"
#include "results/resultdata_stepconv.h"

namespace qm {

namespace {

// The step as a structure without bonds with its energy (no name).
void AddStepWithoutBonds(TMXYZTrajectory& traj, TStepGeometry& step) {
    traj.AddSimpleMolData(std::make_unique<TMolData>(GetAdvMolData_WithoutBonds(step)), "");
    TMXYZMol& item = traj.Item(traj.Count() - 1);
    item.HasEnergy = step.FHasEnergy;
    item.Energy = step.FEnergy;
}

}  // namespace

TGeomsTrajectory TJobData::GetScanStepsAsGeomsTrajectory(std::int32_t scannum) {
    TGeomsTrajectory traj;
    if (scannum < 0 || scannum >= ScanCount()) return traj;
    const TScanBorderData& scan = ScanBorder(scannum);
    for (std::int32_t g = std::max(scan.firstgeometry, 0); g <= scan.lastgeometry && g < GeometriesCount(); ++g)
        traj.Add(&Geometry(g));
    return traj;
}

TMXYZTrajectory TJobData::GetSimpleMXYZTrajectoryByGeometries(std::int32_t beggeom, std::int32_t lastgeom) {
    TMXYZTrajectory traj;
    for (std::int32_t g = std::max(beggeom, 0); g <= lastgeom && g < GeometriesCount(); ++g) {
        const TStepGeometry& step = Geometry(g);
        traj.AddSimpleMolData(std::make_unique<TMolData>(GetMolData(step)), step.Name);
        TMXYZMol& item = traj.Item(traj.Count() - 1);
        item.HasEnergy = step.FHasEnergy;
        item.Energy = step.FEnergy;
    }
    return traj;
}

void TJobData::SaveAllScanStepsToMultXYZFormat(const std::filesystem::path& filename) {
    if (ScanCount() == 0) return;
    TMXYZTrajectory traj;
    for (std::int32_t s = 0; s < ScanCount(); ++s) {
        const TScanBorderData& scan = ScanBorder(s);
        TStepGeometry* last = scan.GeomsCount() > 0 ? GeometryPtr(scan.lastgeometry) : nullptr;
        if (last != nullptr) AddStepWithoutBonds(traj, *last);
    }
    traj.SaveToMultXYZFile(filename, true);
}

void TJobData::SaveAllOptimizationStepsToMultXYZFormat(std::int32_t scannum, const std::filesystem::path& filename) {
    const TGeomsTrajectory steps = GetScanStepsAsGeomsTrajectory(scannum);
    if (steps.Count() == 0) return;
    TMXYZTrajectory traj;
    for (TStepGeometry* step : steps) AddStepWithoutBonds(traj, *step);
    traj.SaveToMultXYZFile(filename, true);
}

}  // namespace qm
