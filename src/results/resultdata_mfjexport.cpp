// All jobs of the store as one MFJ file, as one MFJ file per structure, and as one
// multi-structure XYZ file.
#include <string>
#include <vector>

#include "foundation/BasicHelpers_u.h"
#include "molecule/MFJText.h"
#include "platform/ui_services.h"
#include "results/resultdata_stepconv.h"
#include "results/resultdata_store.h"

namespace qm {

namespace {

// One job's structure as the MFJ writer takes it: element numbers, positions and the
// chosen property values.
struct TJobStructure {
    std::vector<std::int32_t> types;
    std::vector<TVect> positions;
    std::vector<double> props;

    TMFJStructure View() const { return {types, positions, props}; }
};

TJobStructure StructureOf(const TStepGeometry& geometry) {
    const TMoldataWithA mol = GetAdvMolDataConst_WithoutBonds(geometry);
    TJobStructure s;
    s.types.reserve(static_cast<std::size_t>(mol.AtomsCount()));
    s.positions.reserve(static_cast<std::size_t>(mol.AtomsCount()));
    for (const TAtomInfo& a : mol.Atoms()) {
        s.types.push_back(a.AtomType);
        s.positions.push_back(a.Pos);
    }
    return s;
}

bool HasProp(const TStepGeometry& geometry, std::int32_t propnum) {
    return propnum >= 0 && propnum < geometry.PropsCount();
}

}  // namespace

std::optional<std::vector<std::string>> TResultData::MFJFileLines(bool saveprops, std::int32_t propnum,
                                                                  std::string& error) const {
    error.clear();
    if (fjobs.empty()) {
        error = "There are no structures to write.";
        return std::nullopt;
    }
    const auto geometryof = [this](std::int32_t j) -> const TStepGeometry& { return Job(j).GetMainGeometry(); };
    if (saveprops && !HasProp(geometryof(0), propnum)) saveprops = false;

    std::vector<TJobStructure> structures;
    structures.reserve(fjobs.size());
    for (std::int32_t j = 0; j < JobsCount(); ++j) {
        const TStepGeometry& geometry = geometryof(j);
        TJobStructure s = StructureOf(geometry);
        if (j > 0 && s.types != structures.front().types) {
            error = "The atoms in all structures must be identical";
            return std::nullopt;
        }
        if (saveprops) {
            if (!HasProp(geometry, propnum)) {
                error = "Job " + std::to_string(j + 1) + " has no atomic property number " +
                        std::to_string(propnum + 1) + ", which the first job has.";
                return std::nullopt;
            }
            s.props = geometry.Prop(propnum).values;
            s.props.resize(s.types.size(), 0.0);
        }
        structures.push_back(std::move(s));
    }
    std::vector<TMFJStructure> views;
    views.reserve(structures.size());
    for (const TJobStructure& s : structures) views.push_back(s.View());
    return qm::MFJFileLines(views);
}

bool TResultData::SaveAllToMFJFormat(const std::filesystem::path& filename, bool saveprops, std::int32_t propnum) {
    if (fjobs.empty()) return false;
    std::string error;
    const std::optional<std::vector<std::string>> lines = MFJFileLines(saveprops, propnum, error);
    if (!lines) {
        Ui().ShowMessage(error);
        return false;
    }
    SaveLinesToFile(*lines, filename);
    return true;
}

void TResultData::SaveAllToMultipleMFJFiles(const std::filesystem::path& filename, bool useorignames, bool saveprops,
                                            std::int32_t propnum) {
    if (fjobs.empty()) return;
    std::vector<std::vector<double>> props;
    if (saveprops) {
        for (const auto& [geometry, name] : TrajectoryGeometries()) {
            std::vector<double>& values = props.emplace_back();
            if (!HasProp(*geometry, propnum)) continue;
            values = geometry->Prop(propnum).values;
            values.resize(StructureOf(*geometry).types.size(), 0.0);
        }
    }
    GetDataAsMXYZTrajectory().SaveToManyMFJFiles(filename, useorignames, props);
}

void TResultData::SaveAllToMultXYZFormat(const std::filesystem::path& filename) {
    if (fjobs.empty()) return;
    if (JobsCount() == 1 && Job(0).ScanCount() > 1) {
        Job(0).SaveAllScanStepsToMultXYZFormat(filename);
        return;
    }
    TMXYZTrajectory traj;
    traj.SetCapacity(JobsCount());
    for (const std::unique_ptr<TJobData>& job : fjobs) {
        if (!job) continue;
        TStepGeometry& geometry = job->GetMainGeometry();
        traj.AddSimpleMolData(std::make_unique<TMolData>(GetAdvMolData_WithoutBonds(geometry)), "");
        TMXYZMol& item = traj.Item(traj.Count() - 1);
        item.HasEnergy = geometry.FHasEnergy;
        item.Energy = geometry.FEnergy;
    }
    traj.SaveToMultXYZFile(filename, true);
}

}  // namespace qm
