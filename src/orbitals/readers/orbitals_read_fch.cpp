// The orbital sets of a formatted checkpoint: alpha (and beta) energies and coefficients,
// MO by MO.
#include <cstddef>
#include <string_view>

#include "orbitals/readers/orbital_readers.h"
#include "orbitals/readers/orbital_readers_detail.h"
#include "results/fchreader_u.h"

namespace qm {

namespace {

// Fills one or two orbital sets from the named sections of a formatted checkpoint. The AO count
// and the alpha energies are required before the list is touched; the length of an energy section
// then gives the MO count of its spin. ReadSpin reports whether a set came out whole, and the beta
// set is tried after a whole alpha set.
const TFCHSection* Find(TFCHReader& reader, std::string_view name) {
    const std::int32_t i = reader.FindSection(name);
    return i >= 0 ? &reader.Section(i) : nullptr;
}

// The scalar of an integer section, or -1.
std::int32_t Scalar(const TFCHSection* sec) {
    return sec && !sec->IsRational && !sec->IValues.empty() ? sec->IValues.front() : -1;
}

struct TFCHSpin {
    std::string_view energies;
    std::string_view coefs;
    std::string_view electrons;
};
constexpr TFCHSpin kAlpha{"Alpha Orbital Energies", "Alpha MO coefficients", "Number of alpha electrons"};
constexpr TFCHSpin kBeta{"Beta Orbital Energies", "Beta MO coefficients", "Number of beta electrons"};

// Reads one set; false when the reading stops (no coefficients, or fewer than the counts
// promise: the job is then marked).
bool ReadSpin(TOrbitalsMatrix& set, TFCHReader& reader, const TFCHSpin& spin, const TFCHSection& energies,
              std::int32_t aos) {
    set.FSecName = std::string(spin.coefs);
    const std::int32_t mos = static_cast<std::int32_t>(energies.RValues.size());
    const TFCHSection* coefs = Find(reader, spin.coefs);
    if (!coefs || !coefs->IsRational) return false;
    // Tested before SetCount so that the copy below cannot run past the section: 3 MOs over 7 AOs
    // need 21 values. The product is formed in size_t to keep it out of 32-bit arithmetic, and
    // ReadFCH has already turned away a negative AO count.
    if (static_cast<std::size_t>(mos) * static_cast<std::size_t>(aos) > coefs->RValues.size()) {
        orbreaders::MarkJobReadError(set.FParentGeometry);
        return false;
    }
    set.SetCount(mos, aos);
    for (std::int32_t j = 0; j < mos; ++j) {
        TMolOrbitalData& mo = set.FMolOrbitalsData[static_cast<std::size_t>(j)];
        mo.HasEnergy = true;
        mo.Energy = energies.RValues[static_cast<std::size_t>(j)];
        mo.orbnum = j;
        // The coefficients lie MO after MO: with 7 AOs, MO 2 starts at value 14.
        const double* column = coefs->RValues.data() + static_cast<std::size_t>(j) * static_cast<std::size_t>(aos);
        for (std::int32_t k = 0; k < aos; ++k) set.Coef(k, j) = column[k];
    }
    const std::int32_t electrons = Scalar(Find(reader, spin.electrons));
    // A missing electron count comes back as -1 and leaves the occupation untouched, while 0 is a
    // valid count.
    if (electrons >= 0) set.SetOccupied(electrons);
    set.MatExisting = true;
    set.FOutputType = TOrbsOutputType::ootGauss;
    return true;
}

}  // namespace

void ReadFCH(TOrbitalsMatrixList& orbitals, TFCHReader& reader) {
    const std::int32_t aos = Scalar(Find(reader, "Number of basis functions"));
    if (aos < 0) return;
    const TFCHSection* alpha = Find(reader, kAlpha.energies);
    if (!alpha || !alpha->IsRational) return;
    const TFCHSection* beta = Find(reader, kBeta.energies);
    // A beta energy section of integers counts as absent, and the list then gets one set.
    if (beta && !beta->IsRational) beta = nullptr;
    orbitals.SetCount(beta ? 2 : 1);
    bool complete = ReadSpin(orbitals.GetMatrix(0), reader, kAlpha, *alpha, aos);
    if (complete && beta) {
        orbitals.GetMatrix(1).FIsBeta = true;
        complete = ReadSpin(orbitals.GetMatrix(1), reader, kBeta, *beta, aos);
    }
    // When the beta part stops early, the alpha set keeps its coefficients but is not marked
    // normal here, and the list is not flagged as a checkpoint's.
    if (complete) {
        for (std::int32_t i = 0; i < orbitals.Count(); ++i) orbitals.GetMatrix(i).FIsNormal = true;
        orbitals.FIsMCSCF = false;
    }
    orbitals.UpdateExisting();
    orbitals.FIsGaussFCH = complete;
}

}  // namespace qm
