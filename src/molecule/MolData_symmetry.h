#pragma once
// Coordinate-level work shared by the symmetry methods of TMolData: the atom
// correspondence search, the averaging over one operation and the imposing of a group
// on a set of positions. The methods of TMolData wrap these over the atom positions.
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/arrays.h"
#include "foundation/geometry.h"

namespace qm {

class TPointGroup;
class TNumsGroup;

namespace symmetry {

// The result of one correspondence search.
struct TCorrespondence {
    bool found = false;
    TIntArray nums;        // entry i: the atom whose image lies on atom i
    double avedispl = 0.0; // root of the mean squared displacement
    double maxdispl = 0.0; // largest displacement
};

// How the candidate pairs are found: through a grid of cells over the atoms (kept from
// one search to the next while the atoms stay the same), or every pair measured. Both
// give the same correspondence.
enum class TPairSearch { automatic, everypair };

// The correspondence between the positions `atoms` and their images `images` (as many
// as atoms) within one class of `idents` and the matching tolerances (squared:
// `maxdist2` for candidates, `basemaxdist2` for the nearest partner of an atom or
// image that has none), checked for the order `transorder` (0: not checked).
TCorrespondence FindCorrespondence(std::span<const TVect> atoms, std::span<const TVect> images,
                                   std::span<const std::int32_t> idents, std::int32_t transorder,
                                   double maxdist2, double basemaxdist2,
                                   TPairSearch how = TPairSearch::automatic);
// The same for the images matrix * atoms[i] (RotateVect), each made only when the
// search reaches it.
TCorrespondence FindCorrespondenceOfOperation(std::span<const TVect> atoms, const TRotMatrix& operation,
                                              std::span<const std::int32_t> idents, std::int32_t transorder,
                                              double maxdist2, double basemaxdist2,
                                              TPairSearch how = TPairSearch::automatic);

// The correspondences of the operations `generators` (matrices in the frame of `atoms`),
// one list per generator in `nums`, with the mean over the generators of their mean
// displacements and the largest displacement; false (nums untouched) when one has none.
bool GeneratorsCorrespondence(std::span<const TVect> atoms, std::span<const std::int32_t> idents,
                              std::span<const TRotMatrix> generators, double maxdist2, double basemaxdist2,
                              TNumsGroup& nums, double& maxdispl, double& avedispl);

// The largest distance between atoms[i] and matrix * atoms[nums[i]].
double MaxDisplForRotation(std::span<const TVect> atoms, const TRotMatrix& matrix, const TIntArray& nums);
// The root of the mean of the squared distances between atoms[i] and
// matrix * atoms[nums[i]], with the largest squared distance in `max2`.
double MeanDisplForRotation(std::span<const TVect> atoms, const TRotMatrix& matrix, const TIntArray& nums,
                            double& max2);

// Makes the positions exactly symmetric under one operation of order `transorder`:
// every orbit a0, a1 = nums[a0], ... of `transorder` entries gets the mean m of
// matrix^w * p(a_w), a_w := (matrix^T)^w * m. Nothing for an order below 1.
void AverageOverOperation(std::span<TVect> atoms, const TRotMatrix& matrix, const TIntArray& nums,
                          std::int32_t transorder);

// Turns the positions into the group's standard frame (FSpecMatrix^T) and averages over
// the generators until none moves an atom by more than `threshold` or `limitms`
// milliseconds have passed since the first pass began.
void ImposeGroup(std::span<TVect> atoms, const TPointGroup& group, const TNumsGroup& nums, double threshold,
                 std::uint32_t limitms);

// True when two real atoms (type not 0) lie closer than 0.3 A, or closer than 0.4 A
// unless both are hydrogen.
bool HasCollidingAtoms(std::span<const TVect> atoms, std::span<const std::int32_t> types);

}  // namespace symmetry
}  // namespace qm
