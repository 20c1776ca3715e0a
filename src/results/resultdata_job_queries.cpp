// Job record: what kind of data a job holds, its geometries, orientations and energies.
#include <algorithm>
#include <string>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "foundation/withtextsimple.h"
#include "platform/ui_services.h"
#include "results/resultdata_job.h"

namespace qm {

bool TJobData::JobTypeHasOpt() const noexcept {
    switch (ftype) {
        case jtopt:
        case jtscan:
        case jtirc:
        case jtoptfreq:
        case jtnonrelscan:
        case jtBOMD:
            return true;
        default:
            return !fGeometries.empty();
    }
}

bool TJobData::JobTypeHasScan() const noexcept { return JobTypeHasOpt() && ScanCount() > 1; }

bool TJobData::JobScanHas2d() const noexcept { return JobTypeHasScan() && FScanParams.FParamsCount > 1; }

bool TJobData::JobHasFreq() const noexcept {
    return (ftype == jtfreq || ftype == jtoptfreq) && (!FFrequencies.empty() || fatoms.Count() <= 1);
}

bool TJobData::JobHasExtractedBonds() const noexcept {
    if (fStartGeometry->existing && fStartGeometry->BondPropsCount() > 0) return true;
    if (fMainGeometry->existing && fMainGeometry->BondPropsCount() > 0) return true;
    for (const auto& geometry : fGeometries)
        if (geometry->BondPropsCount() > 0) return true;
    return false;
}

bool TJobData::JobHasAnything() const noexcept {
    return !fGeometries.empty() || fMainGeometry->existing || fStartGeometry->existing;
}

bool TJobData::HasMainGeometry() const noexcept {
    return fMainGeometry->existing || fStartGeometry->existing || (JobTypeHasOpt() && !fGeometries.empty());
}

TStepGeometry& TJobData::GetMainGeometry() noexcept {
    const TStepGeometry& geometry = static_cast<const TJobData&>(*this).GetMainGeometry();
    return const_cast<TStepGeometry&>(geometry);
}

const TStepGeometry& TJobData::GetMainGeometry() const noexcept {
    if (fMainGeometry->existing) return *fMainGeometry;
    if (!JobTypeHasOpt()) return fStartGeometry->existing ? static_cast<const TStepGeometry&>(*fStartGeometry)
                                                          : static_cast<const TStepGeometry&>(*fMainGeometry);
    if (!fGeometries.empty()) return *fGeometries.back();
    return *fStartGeometry;
}

std::int32_t TJobData::GetOrientsCount() const noexcept {
    std::int32_t count = 0;
    for (TOrient o = 0; o < FOrientsCount && o < cMaxOrientsCount; ++o)
        if (FSourceAtoms[static_cast<std::size_t>(o + 1)].existing) ++count;
    return count;
}

TOrient TJobData::GetFirstOrient() const noexcept { return FSourceAtoms[1].existing ? 0 : 1; }

TOrient TJobData::GetMostCommonOrient() const noexcept {
    if (ftype == jtBOMD && FParentData != nullptr && FParentData->IsGaussianStore() && FSourceAtoms[2].existing)
        return 1;
    return GetFirstOrient();
}

std::int32_t TJobData::ActualAtomsCount() const noexcept {
    std::int32_t count = 0;
    for (const std::int32_t atom : fatoms)
        if (atom > 0) ++count;
    return count;
}

namespace {

// The number an archive fragment ends with once every "=" is a blank.
bool ArchiveFragmentValue(std::string_view fragment, double& value) {
    std::string text(fragment);
    for (char& c : text)
        if (c == '=') c = ' ';
    std::vector<std::string_view> words;
    SplitWords(text, words);
    return !words.empty() && TryStrToFloat(words.back(), value);
}

// The archive entries from which the job's energy is taken, the highest method first.
constexpr std::size_t kArchiveEnergyEntries = 7;
// Fragments before this one hold the job's header, never its results.
constexpr std::int32_t kFirstResultFragment = 15;

}  // namespace

bool TJobData::GetEnergy(double& res) const {
    if (HasArc() && ftype != jtscan) {
        const std::int32_t count = FArcLines.Count();
        const std::int32_t lowest = count <= kFirstResultFragment + 1 ? count - 1 : kFirstResultFragment;
        for (std::size_t e = kArchiveEnergyEntries; e-- > 0;) {
            const std::string_view prefix = GaussEnChars[e];
            for (std::int32_t i = count - 1; i >= lowest; --i) {
                const std::string_view fragment = FArcLines.AnsiLine(i);
                if (fragment.substr(0, prefix.size()) != prefix) continue;
                double value = 0;
                if (ArchiveFragmentValue(fragment, value)) {
                    res = value;
                    return true;
                }
                break;  // an unreadable value: the next method
            }
        }
    }
    const TStepGeometry& geometry = GetMainGeometry();
    if (!geometry.FHasEnergy) return false;
    res = geometry.FEnergy;
    return true;
}

bool TJobData::GetMinOptEnergy(double& res, std::int32_t& optmingeomnum) const {
    if (!JobTypeHasOpt()) {
        const TStepGeometry& geometry = GetMainGeometry();
        if (!geometry.FHasEnergy) return false;
        res = geometry.FEnergy;
        return true;
    }
    double best = 1e19;
    std::int32_t bestnum = -1;
    for (std::int32_t i = 0; i < GeometriesCount(); ++i) {
        const TStepGeometry& geometry = *fGeometries[static_cast<std::size_t>(i)];
        if (geometry.FHasEnergy && geometry.FEnergy < best) {
            best = geometry.FEnergy;
            bestnum = i;
        }
    }
    if (bestnum < 0) return false;
    res = best;
    optmingeomnum = bestnum;
    return true;
}

bool TJobData::FindOptGeomNum(const TGeometry* geometry, std::int32_t& scannum, std::int32_t& geomnum) const {
    if (!JobTypeHasOpt()) {
        Ui().ShowMessage("This job do not contain optimization steps or trajectory");
        return false;
    }
    if (geometry == nullptr) return false;
    for (std::int32_t s = 0; s < ScanCount(); ++s) {
        const TScanBorderData& scan = fScanBorders[static_cast<std::size_t>(s)];
        for (std::int32_t g = std::max(scan.firstgeometry, 0); g <= scan.lastgeometry && g < GeometriesCount(); ++g) {
            if (fGeometries[static_cast<std::size_t>(g)].get() == geometry) {
                scannum = s;
                geomnum = g;
                return true;
            }
        }
    }
    return false;
}

std::int32_t TJobData::FindScanNumByGeom(const TGeometry* geometry) const noexcept {
    if (fScanBorders.empty()) return -1;
    if (fScanBorders.size() == 1) return 0;
    if (geometry == nullptr) return -1;
    for (std::int32_t s = 0; s < ScanCount(); ++s) {
        const TScanBorderData& scan = fScanBorders[static_cast<std::size_t>(s)];
        for (std::int32_t g = std::max(scan.firstgeometry, 0); g <= scan.lastgeometry && g < GeometriesCount(); ++g)
            if (fGeometries[static_cast<std::size_t>(g)].get() == geometry) return s;
    }
    return -1;
}

bool TJobData::HasScanEnergy(std::int32_t scannum, double& res) const noexcept {
    if (scannum < 0 || scannum >= ScanCount()) return false;
    const TScanStepData& data = fScanBorders[static_cast<std::size_t>(scannum)].scandata;
    if (!data.HasEnergy) return false;
    res = data.Energy;
    return true;
}

namespace {

// The step geometry `index` of a scan step when the step holds geometries and the index
// names a step of the job.
const TStepGeometry* ScanStepGeometry(const TJobData& job, const TScanBorderData& scan, std::int32_t index) noexcept {
    if (scan.lastgeometry < scan.firstgeometry) return nullptr;
    return job.GeometryPtr(index);
}

}  // namespace

bool TJobData::HasScanRMSForce(std::int32_t scannum, double& res) const noexcept {
    if (scannum < 0 || scannum >= ScanCount()) return false;
    const TScanBorderData& scan = fScanBorders[static_cast<std::size_t>(scannum)];
    const TStepGeometry* geometry = ScanStepGeometry(*this, scan, scan.lastgeometry);
    if (geometry == nullptr || !geometry->FHasMaxRMSGradient) return false;
    res = geometry->FRMSGradient;
    return true;
}

bool TJobData::HasScanMaxForce(std::int32_t scannum, double& res) const noexcept {
    if (scannum < 0 || scannum >= ScanCount()) return false;
    const TScanBorderData& scan = fScanBorders[static_cast<std::size_t>(scannum)];
    const TStepGeometry* geometry = ScanStepGeometry(*this, scan, scan.lastgeometry);
    if (geometry == nullptr || !geometry->FHasMaxRMSGradient) return false;
    res = geometry->FMaxGradient;
    return true;
}

bool TJobData::HasBomdData(std::int32_t scannum) const noexcept {
    if (scannum < 0 || scannum >= ScanCount()) return false;
    const TScanBorderData& scan = fScanBorders[static_cast<std::size_t>(scannum)];
    const TStepGeometry* geometry = ScanStepGeometry(*this, scan, scan.firstgeometry);
    return geometry != nullptr && geometry->FHasBOMDKinPotEnergy;
}

double TJobData::GetMaxFreqDisp2() {
    if (!FHasComputedMaxFreqDisp2) {
        double maxdisp = 0;
        for (const auto& mode : FFrequencies) maxdisp = std::max(maxdisp, mode->GetSumBondsDisplacement2());
        FComputedMaxFreqDisp2 = maxdisp;
        FHasComputedMaxFreqDisp2 = true;
    }
    return FComputedMaxFreqDisp2;
}

}  // namespace qm
