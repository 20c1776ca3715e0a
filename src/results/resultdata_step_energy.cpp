// Step geometry: SCF cycles, orbital energies, the step energy and the vector sets.
#include <algorithm>
#include <cctype>
#include <string>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"
#include "results/resultdata_step.h"
#include "results/resultdata_step_jobaccess.h"

namespace qm {

namespace {

void CheckCount(std::int32_t n) {
    if (n < 0) throw Exception("NewCount=" + std::to_string(n));
}

std::string LowerCase(std::string_view s) {
    std::string res(s);
    std::transform(res.begin(), res.end(), res.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return res;
}

// Characters first .. first + count - 1 (1-based) of a line, cut to the line.
std::string_view Columns(std::string_view line, std::int32_t first, std::int32_t count) {
    if (count <= 0) return {};
    std::int64_t beg = first;
    std::int64_t end = std::int64_t{first} + count - 1;
    beg = std::max<std::int64_t>(beg, 1);
    end = std::min<std::int64_t>(end, static_cast<std::int64_t>(line.size()));
    if (end < beg) return {};
    return line.substr(static_cast<std::size_t>(beg - 1), static_cast<std::size_t>(end - beg + 1));
}

}  // namespace

// ---------------------------------------------------------------------------------------
// SCF cycles

void TStepGeometry::SetScfCyclesCount(std::int32_t n) {
    CheckCount(n);
    FSCFCycles.CyclesCount = n;
    FSCFCycles.Cycles.resize(static_cast<std::size_t>(n));
    if (n == 0) FSCFCycles.Cycles.shrink_to_fit();
    FHasSCFCycles = n > 0;
}

void TStepGeometry::SetSCFCycles(const TDoubleArray* values) {
    if (values == nullptr) return;
    SetScfCyclesCount(values->Count());
    for (std::int32_t i = 0; i < values->Count(); ++i)
        FSCFCycles.Cycles[static_cast<std::size_t>(i)] = {true, (*values)[i]};
}

void TStepGeometry::AddSCFCycles(const TDoubleArray* values) {
    if (values == nullptr) return;
    const std::int32_t old = FSCFCycles.CyclesCount;
    SetScfCyclesCount(old + values->Count());
    for (std::int32_t i = 0; i < values->Count(); ++i)
        FSCFCycles.Cycles[static_cast<std::size_t>(old + i)] = {true, (*values)[i]};
}

void TStepGeometry::AddSCFCycle(bool hasval, double val) {
    const std::int32_t old = FSCFCycles.CyclesCount;
    SetScfCyclesCount(old + 1);
    FSCFCycles.Cycles[static_cast<std::size_t>(old)] = {hasval, val};
}

// ---------------------------------------------------------------------------------------
// Orbital energies

void TStepGeometry::SetMOEnergiesCount(std::int32_t alphacount, std::int32_t betacount) {
    CheckCount(alphacount);
    CheckCount(betacount);
    TMOEnergies& mo = EditMOEnergies();
    mo.AlphaMOsCount = alphacount;
    mo.BetaMOsCount = betacount;
    mo.AlphaMOs.Clear();
    mo.AlphaMOs.SetZeroValues(alphacount);
    mo.BetaMOs.Clear();
    mo.BetaMOs.SetZeroValues(betacount);
    mo.AlphaSyms.assign(static_cast<std::size_t>(alphacount), std::string());
    mo.BetaSyms.assign(static_cast<std::size_t>(betacount), std::string());
    FHasMOEnergies = alphacount > 0 || betacount > 0;
    mo.HasSyms = false;
}

void TStepGeometry::UpdateMOEnergiesByOrbitals() {
    if (!forbitals) return;
    std::int32_t alphanum = -1;
    std::int32_t betanum = -1;
    // A list whose only ordinary sets are beta sets has no alpha energies to show.
    if (!forbitals->GetNormalAplhaBetaOrbSectionNums(alphanum, betanum) || alphanum < 0) return;

    const TOrbitalsMatrix& alphaset = forbitals->GetMatrix(alphanum);
    const TOrbitalsMatrix* betaset = betanum >= 0 ? &forbitals->GetMatrix(betanum) : nullptr;
    const auto firsthasenergy = [](const TOrbitalsMatrix& set) {
        return !set.FMolOrbitalsData.empty() && set.FMolOrbitalsData.front().HasEnergy;
    };
    std::int32_t alphacount = alphaset.FXCount;
    const std::int32_t alphaocc = alphaset.GetOccupiedCount();
    std::int32_t betacount = betaset != nullptr ? betaset->FXCount : 0;
    const std::int32_t betaocc = betaset != nullptr ? betaset->GetOccupiedCount() : 0;
    if (!firsthasenergy(alphaset)) alphacount = 0;
    if (betaset != nullptr && !firsthasenergy(*betaset)) betacount = 0;

    SetMOEnergiesCount(alphacount, betacount);
    TMOEnergies& mo = *FMOEnergies;
    mo.AlphaOccMOsCount = alphaocc;
    mo.SourceBetaOccMOsCount = betaocc;
    const auto fill = [](const TOrbitalsMatrix& set, std::int32_t count, TDoubleArray& energies,
                         std::vector<std::string>& syms) {
        for (std::int32_t i = 0; i < count; ++i) {
            const TMolOrbitalData& orb = set.FMolOrbitalsData[static_cast<std::size_t>(i)];
            energies[i] = orb.HasEnergy ? orb.Energy : 0.0;
            syms[static_cast<std::size_t>(i)] = orb.sym;
        }
    };
    fill(alphaset, alphacount, mo.AlphaMOs, mo.AlphaSyms);
    if (betaset != nullptr) fill(*betaset, betacount, mo.BetaMOs, mo.BetaSyms);

    mo.HasSyms = forbitals->HasSymmetries();
    mo.FirstAlphaMONum = alphacount > 0 ? alphaset.FMolOrbitalsData.front().orbnum : 0;
    mo.FirstBetaMONum = betacount > 0 ? betaset->FMolOrbitalsData.front().orbnum : 0;

    mo.IsROHF = false;
    if (betacount == 0) {
        std::int32_t alphaelectrons = 0;
        std::int32_t betaelectrons = 0;
        if (stepjob::ElectronsCount(ParentJob(), alphaelectrons, betaelectrons) && alphaelectrons != betaelectrons) {
            mo.AlphaOccMOsCount = alphaelectrons;
            mo.SourceBetaOccMOsCount = betaelectrons;
            mo.IsROHF = true;
        }
        const TOrbitalsMatrix& firstset = forbitals->GetMatrix(0);
        const std::int32_t rohfbeta = firstset.GetBetaOccupiedCountForROHF();
        if (rohfbeta != firstset.GetOccupiedCount()) {
            mo.SourceBetaOccMOsCount = rohfbeta;
            mo.IsROHF = true;
        }
    }

    mo.SourceBeg = forbitals->FSourceBeg;
    mo.SourceLast = forbitals->FSourceLast;
    mo.Name = forbitals->FName;
}

// ---------------------------------------------------------------------------------------
// Energy

bool TStepGeometry::ExtractEnergyFromConspect(std::string_view str, std::int32_t strbeg, std::int32_t enpos,
                                              std::int32_t encharscount) {
    if (strbeg < 1) return false;
    for (int i = Description.Count() - 1; i >= 0; --i) {
        const std::string_view line = Description.AnsiLine(i);
        const std::size_t from = static_cast<std::size_t>(strbeg - 1);
        if (from > line.size() || line.substr(from, str.size()) != str) continue;
        double value = 0;
        if (!TryStrToFloat(Columns(line, enpos, encharscount), value)) return false;
        FHasEnergy = true;
        FEnergy = value;
        return true;
    }
    return false;
}

bool TStepGeometry::TryExtractEnergyFromName() {
    if (!existing && stepjob::IsMainGeometry(*this)) return false;
    if (FHasEnergy) return true;
    bool xtbnames = false;
    if (const TStepGeometry* first = stepjob::FirstStep(ParentJob()); first != nullptr) {
        const std::string firstname = LowerCase(first->Name);
        xtbnames = firstname.find("energy") != std::string::npos && firstname.find("xtb") != std::string::npos;
    }
    double value = 0;
    FHasEnergy = TryExtractFValueFromString(Name, xtbnames, value);
    if (FHasEnergy) FEnergy = value;
    return false;
}

// ---------------------------------------------------------------------------------------
// Vector sets

void TStepGeometry::SetUsualGradient() {
    TGradientsData& grads = EditGradients();
    grads.GradsCount = 1;
    grads.CurGrad = 0;
    grads.GradNames[0] = "Energy gradient";
}

}  // namespace qm
