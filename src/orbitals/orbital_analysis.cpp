// The composition of chosen MOs and the MOs involving selected atoms.
#include "orbitals/orbital_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "orbitals/orbital_selection.h"
#include "orbitals/resultdata_orbitals.h"

namespace qm {

std::vector<std::string> OrbitalsCompositionText(const TOrbitalsMatrixList& orbitals,
                                                 const std::vector<std::int32_t>& codes) {
    std::vector<std::vector<std::int32_t>> chosen(static_cast<std::size_t>(std::max(orbitals.Count(), 0)));
    for (const std::int32_t code : codes) {
        const TOrbitalSelection s = DecodeOrbitalSelectionCode(code);
        if (s.IsDensity() || s.matrix < 0 || s.matrix >= orbitals.Count()) continue;
        chosen[static_cast<std::size_t>(s.matrix)].push_back(s.index);
    }
    std::vector<std::string> lines;
    for (std::int32_t m = 0; m < orbitals.Count(); ++m) orbitals.GetMatrix(m).Analyze(chosen[static_cast<std::size_t>(m)], lines);
    return lines;
}

bool SpinFilterApplies(const TOrbitalsMatrixList& orbitals) {
    return orbitals.HasOnlyNormalOrbitals() && orbitals.Count() > 1;
}

std::vector<TMoWeight> MoWeightsOnAtoms(const TOrbitalsMatrixList& orbitals, const TIntArray& selatoms,
                                        const TSelAtomsListingOptions& options) {
    std::vector<TMoWeight> weights;
    for (std::int32_t m = 0; m < orbitals.Count(); ++m) {
        const TOrbitalsMatrix& set = orbitals.GetMatrix(m);
        std::vector<bool> onatoms(static_cast<std::size_t>(set.FYCount));
        for (std::int32_t ao = 0; ao < set.FYCount && ao < static_cast<std::int32_t>(set.FAtomOrbitalsData.size()); ++ao)
            onatoms[static_cast<std::size_t>(ao)] =
                selatoms.Find(set.FAtomOrbitalsData[static_cast<std::size_t>(ao)].atomnum) >= 0;
        const bool spinpasses = !options.spinenabled || options.spin == TEnumSpinFilter::All ||
                                (options.spin == TEnumSpinFilter::Beta) == set.FIsBeta;
        for (std::int32_t mo = 0; mo < set.FXCount && mo < static_cast<std::int32_t>(set.FMolOrbitalsData.size()); ++mo) {
            const TMolOrbitalData& data = set.FMolOrbitalsData[static_cast<std::size_t>(mo)];
            double sum = 0;
            for (std::int32_t ao = 0; ao < set.FYCount; ++ao)
                if (onatoms[static_cast<std::size_t>(ao)]) sum += set.Coef(ao, mo) * set.Coef(ao, mo);
            const bool occpasses = options.fulllist || options.occ == TEnumOccFilter::All ||
                                   (options.occ == TEnumOccFilter::Occupied) == data.occupied;
            weights.push_back({data.name, std::sqrt(sum), m, mo, data.occupied, occpasses && spinpasses});
        }
    }
    return weights;
}

std::vector<std::string> SelectedAtomsListing(const TOrbitalsMatrixList& orbitals, const TIntArray& selatoms,
                                              const std::vector<std::int32_t>& headeratoms,
                                              const TSelAtomsListingOptions& options) {
    std::vector<TMoWeight> weights = MoWeightsOnAtoms(orbitals, selatoms, options);
    double divisor = 0;
    for (const TMoWeight& w : weights)
        if (w.occupied) divisor += w.weight;
    std::string header = "Molecular orbitals involving selected atoms (";
    for (std::size_t i = 0; i < headeratoms.size(); ++i)
        header += (i > 0 ? ", " : "") + std::to_string(headeratoms[i]);
    std::vector<std::string> lines{header + "):"};
    if (divisor > 0)
        for (TMoWeight& w : weights) w.weight /= divisor;
    else
        lines.emplace_back(cUndividedWeightsNote);
    if (!options.fulllist) {
        std::erase_if(weights, [](const TMoWeight& w) { return !w.passes || !(w.weight > 0.01); });
        std::stable_sort(weights.begin(), weights.end(),
                         [](const TMoWeight& a, const TMoWeight& b) { return a.weight > b.weight; });
    }
    for (const TMoWeight& w : weights) {
        char num[64];
        std::snprintf(num, sizeof num, "%.4f", w.weight);
        lines.push_back(w.name + " (" + num + ")");
    }
    return lines;
}

}  // namespace qm
