// The captions of a job's step geometries, scan steps and modes, and the charge,
// multiplicity and energy lines of the geometries' abstracts.
#include <algorithm>
#include <string>

#include "foundation/simplefuncs_text.h"
#include "results/resultdata_job.h"

namespace qm {

namespace {

// The geometry range of a scan step cut to the job's steps.
struct TStepRange {
    std::int32_t first = 0;
    std::int32_t last = -1;
};

TStepRange StepRange(const TJobData& job, const TScanBorderData& scan) noexcept {
    return {std::max(scan.firstgeometry, 0), std::min(scan.lastgeometry, job.GeometriesCount() - 1)};
}

}  // namespace

void TJobData::UpdateOptGeometriesNames() {
    if (!JobTypeHasOpt()) return;
    for (std::int32_t s = 0; s < ScanCount(); ++s) {
        const TScanBorderData& scan = fScanBorders[static_cast<std::size_t>(s)];
        const TStepRange range = StepRange(*this, scan);
        for (std::int32_t g = range.first; g <= range.last; ++g) {
            TStepGeometry& geometry = *fGeometries[static_cast<std::size_t>(g)];
            std::string name = FHideScanSteps ? UniformNumberString(s + 1, GeometriesCount() - 1)
                                              : UniformNumberString(g - scan.firstgeometry + 1, scan.GeomsCount());
            if (geometry.FHasEnergy) {
                name += ": E=" + FormatFixed(geometry.FEnergy, 7);
                if (geometry.FEnergyNotConverged) name = "[" + name + "]";
            }
            geometry.Name = std::move(name);
        }
    }
    // Mark the lowest energies of every scan step, all of them on a tie.
    for (std::int32_t s = 0; s < ScanCount(); ++s) {
        const TStepRange range = StepRange(*this, fScanBorders[static_cast<std::size_t>(s)]);
        std::int32_t withenergy = 0;
        double minenergy = 11111111111.0;
        for (std::int32_t g = range.first; g <= range.last; ++g) {
            const TStepGeometry& geometry = *fGeometries[static_cast<std::size_t>(g)];
            if (!geometry.FHasEnergy) continue;
            ++withenergy;
            minenergy = std::min(minenergy, geometry.FEnergy);
        }
        if (withenergy < 2) continue;
        for (std::int32_t g = range.first; g <= range.last; ++g) {
            TStepGeometry& geometry = *fGeometries[static_cast<std::size_t>(g)];
            if (geometry.FHasEnergy && geometry.FEnergy <= minenergy) geometry.Name += " (min)";
        }
    }
}

void TJobData::UpdateStandScanGeometriesNames() {
    if (!JobTypeHasScan()) return;
    for (std::int32_t g = 0; g < GeometriesCount(); ++g) {
        TStepGeometry& geometry = *fGeometries[static_cast<std::size_t>(g)];
        geometry.Name = geometry.FHasEnergy ? "E=" + FormatFixed(geometry.FEnergy, 8) : "Step " + std::to_string(g + 1);
    }
    for (std::int32_t s = 0; s < ScanCount(); ++s) {
        TScanBorderData& scan = fScanBorders[static_cast<std::size_t>(s)];
        const TStepRange range = StepRange(*this, scan);
        if (range.last - range.first >= 1) {
            // The last of equal minima wins.
            double minenergy = 99999999999.0;
            std::int32_t mingeom = -1;
            for (std::int32_t g = range.first; g <= range.last; ++g) {
                const TStepGeometry& geometry = *fGeometries[static_cast<std::size_t>(g)];
                if (geometry.FHasEnergy && geometry.FEnergy <= minenergy) {
                    minenergy = geometry.FEnergy;
                    mingeom = g;
                }
            }
            if (mingeom >= 0) fGeometries[static_cast<std::size_t>(mingeom)]->Name += " (min)";
        }
        scan.name = "Step " + std::to_string(s + 1);
    }
}

void TJobData::UpdateScanLastGeometriesHavingEnergies() {
    for (TScanBorderData& scan : fScanBorders) {
        const TStepRange range = StepRange(*this, scan);
        std::int32_t found = scan.lastgeometry;
        for (std::int32_t g = range.last; g >= range.first; --g) {
            if (fGeometries[static_cast<std::size_t>(g)]->FHasEnergy) {
                found = g;
                break;
            }
        }
        scan.lastgeomhavingenergy = found;
        const TStepGeometry* geometry = scan.GeomsCount() > 0 ? GeometryPtr(found) : nullptr;
        scan.scandata.HasEnergy = geometry != nullptr && geometry->FHasEnergy;
        if (geometry != nullptr) scan.scandata.Energy = geometry->FEnergy;
    }
}

void TJobData::AddEnergyNamesToGeomDescriptions() {
    const auto describe = [this](TStepGeometry& geometry) {
        if (fHasChargeMult)
            geometry.Description.Add("Charge: " + std::to_string(fCharge) +
                                     ". Multiplicity: " + std::to_string(fMultiplicity));
        if (geometry.FHasEnergy) geometry.Description.Add("Energy: " + FloatToStr(geometry.FEnergy));
    };
    if (fStartGeometry->existing) describe(*fStartGeometry);
    if (fMainGeometry->existing) describe(*fMainGeometry);
    for (const auto& geometry : fGeometries) describe(*geometry);
}

void TJobData::UpdateFreqsNames() {
    for (std::int32_t i = 0; i < FrequenciesCount(); ++i) {
        TFreqGeometry& mode = *FFrequencies[static_cast<std::size_t>(i)];
        std::int32_t n = i + 1;
        // The modes of the second section are numbered from 1 again.
        if (FHasFreqSections && i > FFreqSections[0].last) n = i - FFreqSections[1].first + 1;
        std::string name = std::to_string(n) + ": Frequency " + FloatToStr(mode.FFreq);
        if (!mode.FSym.empty()) name += " (" + mode.FSym + ")";
        if (i < FZeroFrequenciesCount) name += " (non-vibr.)";
        mode.Name = std::move(name);
    }
}

void TJobData::TryExtractEnergiesFromGeomsCaptions() {
    fStartGeometry->TryExtractEnergyFromName();
    fMainGeometry->TryExtractEnergyFromName();
    for (const auto& geometry : fGeometries) geometry->TryExtractEnergyFromName();
}

}  // namespace qm
