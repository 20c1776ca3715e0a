#pragma once
// Superposition of structures of the same molecule: TComparer fits one structure onto
// another by a rotation about their weighted centres and reports the root-mean-square
// deviation (RMSD), the per-atom squared displacements and the motion that superimposes
// them; TMultyComparer superimposes any number of structures on the first one by a set
// of selected atoms.
//
// The fit finds the optimal rotation in closed form (the quaternion method: the largest
// eigenvector of a 4 x 4 symmetric matrix built from the weighted cross products), so
// it does not depend on how the structures lie at the start; a short coordinate descent
// then polishes the rotation. The descent stops after 500 ms (read from the program's
// tick source), the result reached by then being the result.
//
// A motion is a TTranslation: a point p becomes rotmatrix * (p + pos).
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "foundation/arrays.h"
#include "foundation/geometry.h"
#include "molecule/MolData_u.h"

namespace qm {

// Slots of a comparer (indices 0 .. 5000).
inline constexpr std::int32_t ComparerMaxStructures = 5001;
// Soft time limit of the polishing descent of a superposition, ms.
inline constexpr std::uint32_t SuperpositionTimeLimitMs = 500;

// ---------------------------------------------------------------------------------------
// Rotations that superimpose point sets. `target`, `moving` and `weights` have one entry
// per point (the shortest of the three counts is used); both sets should be centred on
// their weighted centres.

// Sum of w_i |target_i - R * moving_i|^2 divided by the sum of the weights (Safe): the
// weighted mean square deviation of rotation R. 0 for no points.
double GetWeightedDeviation2(std::span<const TVect> target, std::span<const TVect> moving,
                             std::span<const double> weights, const TRotMatrix& rotation);

// The proper rotation R that makes the weighted mean square deviation smallest, in
// closed form. Identity for no points or when every weight is 0.
TRotMatrix GetBestFitRotation(std::span<const TVect> target, std::span<const TVect> moving,
                              std::span<const double> weights);

// The optimal rotation, polished by a coordinate descent about x, y and z (step 0.1 rad,
// times 0.3 whenever a pass over the three axes improves nothing, until the step is
// below 1e-17 or 500 ms have passed). The identity is kept when the closed form is not
// clearly better than it, so identical sets give exactly the identity. `deviation`
// receives the weighted mean square deviation of the result.
TRotMatrix FindSuperpositionRotation(std::span<const TVect> target, std::span<const TVect> moving,
                                     std::span<const double> weights, double& deviation);

// ---------------------------------------------------------------------------------------

class TComparer {
public:
    // Creates the molecules of slots 0 and 1.
    TComparer();
    TComparer(const TComparer&) = delete;
    TComparer& operator=(const TComparer&) = delete;
    virtual ~TComparer() = default;

    // With fewer than two structures held, copies the molecule (atoms and bonds) into the
    // next slot and returns true; otherwise false and nothing changes.
    bool AddStructure(const TMolDataSource& mol);
    // No structures; the molecules of slots 0 and 1 are emptied.
    void Clear();
    // The atom count of slot 0 when a structure is held, else 0.
    std::int32_t GetAtomsCount() const noexcept;
    // With exactly two structures of equal atom count, one weight 1 per atom and true;
    // otherwise false and the weights stay as they are.
    bool InitWeights();

    // Fits structure `struct2` onto structure `struct1` (slot numbers). False, with
    // nothing written, for a slot that holds no structure, for unequal atom counts or
    // when the weights are not one per atom. Otherwise: `translation` takes the points
    // of struct2 onto struct1 with struct1's weighted centre at the origin (pos is minus
    // struct2's weighted centre, rotmatrix the fitted rotation), `rmsd` is the weighted
    // root-mean-square deviation of the fit and `displ2` receives, per atom, the squared
    // distance between the atom of struct1 and the moved atom of struct2.
    bool CompareStructures(std::int32_t struct1, std::int32_t struct2, TDoubleArray& displ2, double& rmsd,
                           TTranslation& translation) const;
    // Slot 1 onto slot 0; false with fewer than two structures.
    bool CompareStructures(TDoubleArray& displ2, double& rmsd) const;
    bool CompareStructures(std::int32_t struct1, std::int32_t struct2, double& rmsd, TTranslation& translation) const;

    std::int32_t StructuresCount() const noexcept { return FStructuresCount; }
    // The molecule of a slot holding a structure; raises for any other slot.
    TMolData& Structure(std::int32_t index);
    const TMolData& Structure(std::int32_t index) const;
    // One weight per atom; the caller may set its own before a comparison.
    std::vector<double>& Weights() noexcept { return FWeights; }
    const std::vector<double>& Weights() const noexcept { return FWeights; }

protected:
    // For descendants that create the slot molecules themselves.
    explicit TComparer(bool createslots);
    bool HoldsStructure(std::int32_t index) const noexcept;

    std::int32_t FStructuresCount = 0;
    std::vector<std::unique_ptr<TMolData>> FStructures;  // ComparerMaxStructures slots
    std::vector<double> FWeights;
};

// Superimposes many structures on the first one by selected atoms.
class TMultyComparer : public TComparer {
public:
    TMultyComparer();

    // A copy of the molecule in the next slot; false when all 5001 slots are taken.
    bool AddStructure(const TMolDataSource& mol);
    // True with fewer than two structures, or when every structure has the atom types of
    // the first in the same order.
    bool AllStructuresAreEqual() const;
    // The selected atoms become a copy of `atoms`.
    void SetSelectedAtoms(const TIntArray& atoms);
    const TIntArray& SelectedAtoms() const noexcept { return FSelected; }
    // Moves every further structure so that its selected atoms lie best on those of
    // structure 0: the structure is shifted by minus the mean position of its selected
    // atoms, turned by the fitted rotation and shifted by the mean position of the
    // reference atoms. A structure whose selected atoms do not pair with the reference
    // (another count, atoms missing) is left where it is; so are all of them when no
    // selected atom exists in structure 0.
    void MergeStructures();
    // No structures (their molecules are freed) and no selected atoms.
    void Clear();

private:
    TIntArray FSelected;
};

}  // namespace qm
