#pragma once
// The molecule that can be turned into its principal axes of inertia and back, and the
// atom-matching tolerances of the symmetry code, which works on such molecules.
#include <cstdint>

#include "foundation/arrays.h"
#include "foundation/geometry.h"
#include "molecule/MolData_u.h"

namespace qm {

class TMoldataWithA : public TMolData {
public:
    TMoldataWithA() = default;
    TMoldataWithA(const TMoldataWithA&) = default;
    TMoldataWithA(TMoldataWithA&&) noexcept = default;
    TMoldataWithA& operator=(const TMoldataWithA&) = default;
    TMoldataWithA& operator=(TMoldataWithA&&) noexcept = default;
    ~TMoldataWithA() override = default;

    // Moves the mass centre (one mass per atom) to the origin and turns the molecule so
    // that its inertia tensor is diagonal, the moments ascending along x, y, z; the
    // rotation is proper (determinant +1). Returns the three principal moments (amu A^2)
    // and records the motion in PrincipalAxesTrans. A molecule without atoms returns
    // (0, 0, 0) and keeps the previous motion. Raises "Error" when the number of masses
    // differs from the atom count, and "UNABLE TO GENERATE PRINCIPAL AXES" when the
    // turned tensor is still not diagonal (the molecule then stays moved and turned).
    TVect SetPrincipalAxesWithCustomMasses(const TDoubleArray& masses);
    // The same with the mass of each element's most abundant isotope.
    TVect SetPrincipalAxes();
    // The same, also giving the motion applied.
    TVect SetPrincipalAxes(TTranslation& translation);
    // Undoes the last principal-axes motion (a no-op before the first one).
    void RestoreOldAxes() noexcept;
    // True when the smallest principal moment is 0 within 1e-10; the molecule is turned
    // back afterwards. The exceptions of SetPrincipalAxes pass through.
    bool IsLinear();
    // The principal axes with every atom weighted alike (all atoms taken as carbon for
    // the computation; the atom types are put back). The molecule stays in the
    // principal-axes frame. When the computation raises, the atom types are NOT put
    // back, so callers work on a copy.
    TVect SetPrincipalAxes_NoWeights();

    // The motion p -> rotmatrix * (p + pos) that the last principal-axes operation
    // applied; the identity until then.
    const TTranslation& PrincipalAxesTrans() const noexcept { return FPrincipalAxesTrans; }
    void SetPrincipalAxesTrans(const TTranslation& translation) noexcept { FPrincipalAxesTrans = translation; }

protected:
    TTranslation FPrincipalAxesTrans{NilVect(), BlankMatrix()};
};

// ---------------------------------------------------------------------------------------
// Atom-matching tolerances of the symmetry code (angstrom, and their squares). The
// program starts with SetMaxPossibleDistances(1, 2): 1, 1, 2 and 4.

extern double MaxPossibleDist;
extern double MaxPossibleDist2;
extern double BaseMaxPossibleDist;
extern double BaseMaxPossibleDist2;

// Stores both distances and their squares.
void SetMaxPossibleDistances(double maxdist, double basemaxdist) noexcept;

}  // namespace qm
