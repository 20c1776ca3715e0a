#pragma once
// One-call comparisons of two structures of the same molecule: by the RMSD of their
// best superposition, or by the differences of their bond lengths, bond angles or
// dihedral angles. Each takes the molecule compared (`self`) as its first argument.
#include <cstdint>

#include "foundation/UniversalArrays_u.h"
#include "molecule/MolData_u.h"
#include "molecule/varigeometry.h"

namespace qm {

enum TMoldatasComparisonOpt : std::uint8_t { mcoSimpleRMSD, mcoBondLengthDiffs, mcoAngleDiffs, mcoDihedralsDiff };

struct TMoldatasComparisonOptions {
    TMoldatasComparisonOpt Opts = mcoSimpleRMSD;
    bool CompareMaxInsteadOfMean = false;
};
static_assert(sizeof(TMoldatasComparisonOptions) == 2);

// For every parameter of `list` the difference between its value in `self` and in
// `other` (angles the shorter way round the circle, in radians; distances in angstrom);
// `resdiff` receives their mean, or the largest with `findmaxinsteadofmean`. An empty
// list gives true and 0, or, with `errorifzerovals`, the message "Error - no parameters
// for comparison" and false.
bool hfCompareByVariesWithMolData(const TMolData& self, const TMolData& other, const TAnyStandardArray<TVariInfo>& list,
                                  bool errorifzerovals, bool findmaxinsteadofmean, double& resdiff);
// The difference the options choose: the RMSD of the best fit, or the mean (largest)
// difference of all bond lengths, bond angles or dihedrals along the bonds of `self`.
// Raises Exception("Error Message") unless both molecules have the same atom types in
// the same order.
bool hfCompareWithMolData(const TMolData& self, const TMolData& other, const TMoldatasComparisonOptions& options,
                          bool errorifzerovals, double& resdiff);
// The RMSD of the best fit of `other` onto `self` (equal weights); 0 for an empty
// molecule or unequal atom counts.
double hfSafeCompareRMSDWithMolData(const TMolData& self, const TMolData& other);
// hfCompareWithMolData without the message; 0 when it gives false. The exception for
// unequal atom types passes through.
double hfSafeCompareWithMolData(const TMolData& self, const TMolData& other, const TMoldatasComparisonOptions& options);

}  // namespace qm
