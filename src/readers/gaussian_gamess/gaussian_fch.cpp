// The formatted-checkpoint job reader.
#include "readers/gaussian_gamess/gaussian_fch.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <string>

#include "foundation/simplefuncs_text.h"
#include "molecule/NucSE_u_hessian.h"
#include "molecule/chemdata_u.h"
#include "results/resultdata_finish.h"

namespace qm {

namespace {

TFCHHandOffs& HandOffs() {
    static TFCHHandOffs handoffs;
    return handoffs;
}

// Value i of a section as an integer (a real section's value rounded); false when the
// section has no such value.
bool IntValue(const TFCHSection& sec, std::int32_t i, std::int32_t& value) {
    if (i < 0) return false;
    const auto k = static_cast<std::size_t>(i);
    if (!sec.IsRational) {
        if (k >= sec.IValues.size()) return false;
        value = sec.IValues[k];
        return true;
    }
    if (k >= sec.RValues.size() || !std::isfinite(sec.RValues[k]) || std::fabs(sec.RValues[k]) > 2e9) return false;
    value = static_cast<std::int32_t>(std::nearbyint(sec.RValues[k]));
    return true;
}

// Value i of a section as a real.
bool RealValue(const TFCHSection& sec, std::int32_t i, double& value) {
    if (i < 0) return false;
    const auto k = static_cast<std::size_t>(i);
    if (sec.IsRational) {
        if (k >= sec.RValues.size()) return false;
        value = sec.RValues[k];
        return true;
    }
    if (k >= sec.IValues.size()) return false;
    value = sec.IValues[k];
    return true;
}

// The section named `name` (its lines recorded as source lines), or none.
const TFCHSection* Find(TFCHReader& reader, std::string_view name) {
    const std::int32_t i = reader.FindSection(name);
    return i >= 0 ? &reader.Section(i) : nullptr;
}

void WatchType_Descr(TJobData& job, const TFCHReader& reader) {
    job.ftype = jtsingle;
    job.fMethodString.clear();
    job.fRouteSection.clear();
    if (reader.FRoute.size() >= 3) {
        if (reader.FRoute[0] != "SP") job.ftype = jtfreq;
        job.fMethodString = reader.FRoute[1] + "/" + reader.FRoute[2];
        job.fRouteSection = reader.FRoute[0] + "      " + reader.FRoute[1] + "      " + reader.FRoute[2];
    }
    for (const std::string& line : reader.FDescription) job.fdescription.Add(line);
    job.fdescription.Add(job.fRouteSection);
}

void WatchAtoms_Coords(TJobData& job, TFCHReader& reader) {
    const TFCHSection* count = Find(reader, "Number of atoms");
    std::int32_t n = 0;
    if (count == nullptr || !IntValue(*count, 0, n)) return;
    const TFCHSection* numbers = Find(reader, "Atomic numbers");
    if (numbers == nullptr) return;
    // An atom count beyond the atoms listed reads the atoms there are.
    n = std::clamp(n, 0, numbers->ItemsCount);
    for (std::int32_t i = 0; i < n; ++i) {
        std::int32_t type = 0;
        if (!IntValue(*numbers, i, type) || type < 0 || type > MaxAtomType) {
            // An atomic number outside the element table gives a dummy atom.
            type = 0;
            job.FNonSignificantReadError = true;
        }
        job.fatoms.Add(type);
    }
    const TFCHSection* coords = Find(reader, "Current cartesian coordinates");
    if (coords == nullptr) return;
    TMainGeometry& main = job.MainGeometry();
    if (!coords->IsRational || static_cast<std::int64_t>(coords->RValues.size()) < 3LL * n) {
        // Coordinates that do not cover the atoms give none (the job does not hold
        // together then).
        job.FSignificantReadError = true;
        return;
    }
    for (std::int32_t i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(3 * i);
        main.Add(TVect{coords->RValues[k] * bohrtoangkoef, coords->RValues[k + 1] * bohrtoangkoef,
                       coords->RValues[k + 2] * bohrtoangkoef});
    }
    main.WatchExisting();
}

void WatchAlBetElectronsCount(TJobData& job, TFCHReader& reader) {
    const TFCHSection* alpha = Find(reader, "Number of alpha electrons");
    const TFCHSection* beta = Find(reader, "Number of beta electrons");
    job.FHasAlphaBetaElectronsCount = alpha != nullptr && beta != nullptr &&
                                      IntValue(*alpha, 0, job.FAlphaElectronsCount) &&
                                      IntValue(*beta, 0, job.FBetaElectronsCount);
}

void WatchEnergy(TJobData& job, TFCHReader& reader) {
    const TFCHSection* charge = Find(reader, "Charge");
    const TFCHSection* mult = Find(reader, "Multiplicity");
    if (charge != nullptr && mult != nullptr && IntValue(*charge, 0, job.fCharge) &&
        IntValue(*mult, 0, job.fMultiplicity)) {
        job.fHasChargeMult = true;
        job.fdescription.Add("Charge        " + charge->DigitString);
        job.fdescription.Add("Multiplicity  " + mult->DigitString);
    }
    if (const TFCHSection* energy = Find(reader, "Total Energy"); energy != nullptr &&
                                                                    RealValue(*energy, 0, job.fEnergy)) {
        job.fHasEnergy = true;
        job.fdescription.Add("Total Energy   " + energy->DigitString);
    }
    TMainGeometry& main = job.MainGeometry();
    main.FHasEnergy = job.fHasEnergy;
    main.FEnergy = job.fEnergy;
    const std::int32_t dipole = reader.FindSection("Dipole Moment");
    if (dipole >= 0 && reader.FSourceList != nullptr) {
        const std::string_view line = reader.FSourceList->AnsiLine(reader.Section(dipole).sourcebeg + 1);
        job.fdescription.Add("Dipole Moment  " + std::string(line));
        auto field = [line](std::size_t first) {
            return first < line.size() ? line.substr(first, 16) : std::string_view();
        };
        TVect d;
        main.FHasDipole =
            TryStrToFloat(field(0), d.x) && TryStrToFloat(field(16), d.y) && TryStrToFloat(field(32), d.z);
        if (main.FHasDipole) main.FDipole = d;
    }
}

void ReadSections(TJobData& job, TFCHReader& reader) {
    WatchType_Descr(job, reader);
    WatchAtoms_Coords(job, reader);
    WatchAlBetElectronsCount(job, reader);
    WatchEnergy(job, reader);

    TMainGeometry& main = job.MainGeometry();
    if (const auto& read = HandOffs().ReadBasis) read(job.FBasisData, reader);
    if (const auto& read = HandOffs().ReadOrbitals) read(main, reader);
    auto hessian = std::make_shared<THessian>(job.fatoms);
    job.FHessian = hessian->ReadFromFCHFile(reader) ? std::move(hessian) : nullptr;
    main.UpdateMOEnergiesByOrbitals();
}

}  // namespace

TFCHHandOffs SetFCHHandOffs(TFCHHandOffs handoffs) {
    TFCHHandOffs old = std::move(HandOffs());
    HandOffs() = std::move(handoffs);
    return old;
}

const TFCHHandOffs& FCHHandOffs() noexcept { return HandOffs(); }

void ReadGaussFCH(TJobData& job, const TParserList& list) {
    TFCHReader reader(list);
    job.Clear();
    if (reader.FCountError) job.FSignificantReadError = true;
    try {
        ReadSections(job, reader);
    } catch (const std::exception&) {
        // Whatever raised (a value the orbital or Hessian readers refused) ends the
        // reading; what was read stays.
        job.FSignificantReadError = true;
    }

    job.fCorrect = !job.FSignificantReadError;
    job.fname = std::string(JobTypeName(job.ftype)) + " (checkpoint)";
    if (!reader.FCorrect) job.FNonSignificantReadError = true;

    TMainGeometry& main = job.MainGeometry();
    job.fSourceLines.Assign(reader.FSourceLines);
    main.sourcelines.Assign(reader.FSourceLines);
    job.fsourcebeg = 0;
    job.fsourcelast = list.Count() - 1;
    main.sourcebeg = 0;
    main.sourcelast = list.Count() - 1;
    main.Description.Clear();
    main.Description.AddStrings(&job.fdescription);

    UnderAssignCoords(job);
    if (const auto& finish = HandOffs().FinishOrbitals) finish(main, job.SourceAtoms(0).atoms);
    SupplyBonds(job);
    // The orbital readers mark the job when its orbitals cannot be used.
    if (job.FSignificantReadError) job.fCorrect = false;
    AddReadErrorStringToName(job);
}

}  // namespace qm
