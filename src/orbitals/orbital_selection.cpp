// The entries and codes of the orbital choice.
#include "orbitals/orbital_selection.h"

#include <algorithm>

#include "orbitals/resultdata_orbitals.h"

namespace qm {

std::vector<TOrbitalChoiceEntry> OrbitalChoiceEntries(const TOrbitalsMatrixList& orbitals, bool cangettotaldensity) {
    std::vector<TOrbitalChoiceEntry> entries;
    for (std::int32_t m = 0; m < orbitals.Count(); ++m) {
        const TOrbitalsMatrix& set = orbitals.GetMatrix(m);
        for (std::int32_t mo = 0; mo < static_cast<std::int32_t>(set.FMolOrbitalsData.size()); ++mo)
            entries.push_back({set.FMolOrbitalsData[static_cast<std::size_t>(mo)].name, OrbitalSelectionCode(m, mo)});
    }
    if (cangettotaldensity && orbitals.CanComputeSumSCFDensity()) {
        entries.push_back({"Total SCF density", DensitySelectionCode(DensityTotalSCF)});
        if (orbitals.GetUsualMatrixesCount() == 2) {
            entries.push_back({"Total spin density (Alpha - Beta)", DensitySelectionCode(DensityTotalSpin)});
            entries.push_back({"Alpha - Beta density of selected MOs", DensitySelectionCode(DensityAlphaBetaOfChosen)});
        }
    }
    return entries;
}

std::vector<std::int32_t> CheckedOrbitalCodes(const std::vector<TOrbitalChoiceEntry>& entries,
                                              const std::vector<bool>& checked) {
    std::vector<std::int32_t> codes;
    for (std::size_t i = 0; i < entries.size() && i < checked.size(); ++i)
        if (checked[i]) codes.push_back(entries[i].code);
    return codes;
}

}  // namespace qm
