#pragma once
// What the orbital analysis windows write, without the windows: the composition of
// chosen MOs, and the MOs in which selected atoms take part with their weights.
//
// The weight of an MO on a set of atoms is the square root of the sum of the squares of
// its coefficients over the AOs of those atoms; the listing divides every weight by the
// sum of the weights of all occupied MOs of all sets.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/arrays.h"

namespace qm {

class TOrbitalsMatrixList;

// The composition text of the MOs named by orbital selection codes: per set of the list,
// in list order, what TOrbitalsMatrix::Analyze writes for the set's chosen MOs (in the
// order of the codes). Density codes and codes of sets the list does not have are left
// out.
std::vector<std::string> OrbitalsCompositionText(const TOrbitalsMatrixList& orbitals,
                                                 const std::vector<std::int32_t>& codes);

// The two filters of the listing (the items of its two lists, in order).
enum class TEnumOccFilter : std::int32_t { Occupied = 0, Unoccupied = 1, All = 2 };
enum class TEnumSpinFilter : std::int32_t { Alpha = 0, Beta = 1, All = 2 };

struct TSelAtomsListingOptions {
    bool fulllist = false;  // "Show full list of orbitals (unsorted)"
    TEnumOccFilter occ = TEnumOccFilter::Occupied;
    bool spinenabled = false;  // the spin list applies (SpinFilterApplies)
    TEnumSpinFilter spin = TEnumSpinFilter::All;
};

// Whether the spin list is offered: only ordinary sets, and more than one.
bool SpinFilterApplies(const TOrbitalsMatrixList& orbitals);

// One MO of the listing.
struct TMoWeight {
    std::string name;
    double weight = 0;
    std::int32_t matrix = 0;
    std::int32_t mo = 0;
    bool occupied = false;
    bool passes = false;  // the filters let it be listed
};

// The weight of every MO of every set (set order, MO order) on the atoms `selatoms`
// (0-based), undivided, with the filters applied to `passes`.
std::vector<TMoWeight> MoWeightsOnAtoms(const TOrbitalsMatrixList& orbitals, const TIntArray& selatoms,
                                        const TSelAtomsListingOptions& options);

// The note under the header when the weights cannot be divided (no occupied MO, or the
// atoms carry no coefficient in any occupied MO).
inline constexpr const char* cUndividedWeightsNote =
    "The selected atoms take no part in any occupied orbital: the weights are not divided.";

// The listing: the header "Molecular orbitals involving selected atoms (1, 3):" naming
// `headeratoms` (1-based numbers), then one line per listed MO, "name (0.1234)". With
// the full list every MO in set order; otherwise the MOs the filters pass whose divided
// weight is above 0.01, heaviest first. A divisor of 0 lists the undivided weights
// under cUndividedWeightsNote.
std::vector<std::string> SelectedAtomsListing(const TOrbitalsMatrixList& orbitals, const TIntArray& selatoms,
                                              const std::vector<std::int32_t>& headeratoms,
                                              const TSelAtomsListingOptions& options);

}  // namespace qm
