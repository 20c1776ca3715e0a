// Principal axes of inertia.
#include "molecule/MolData_axes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "foundation/qm_exception.h"
#include "foundation/tmpmathfuncs_u.h"
#include "molecule/chemdata_isotopes.h"

namespace qm {

namespace {

// The inertia tensor in packed lower-triangle order: Ixx, Ixy, Iyy, Ixz, Iyz, Izz.
std::array<double, 6> InertiaTensor(const TMolDataSource& mol, const TDoubleArray& masses) noexcept {
    std::array<double, 6> t{};
    for (std::int32_t i = 0; i < mol.AtomsCount(); ++i) {
        const TVect& p = mol.Atom(i).Pos;
        const double m = masses[i];
        t[0] += m * (p.y * p.y + p.z * p.z);
        t[1] -= m * p.x * p.y;
        t[2] += m * (p.x * p.x + p.z * p.z);
        t[3] -= m * p.x * p.z;
        t[4] -= m * p.y * p.z;
        t[5] += m * (p.x * p.x + p.y * p.y);
    }
    return t;
}

}  // namespace

TVect TMoldataWithA::SetPrincipalAxesWithCustomMasses(const TDoubleArray& masses) {
    if (masses.Count() != FAtomsCount) throw Exception("Error");
    if (FAtomsCount == 0) return NilVect();

    const TVect centre = MassCenterWithCustomAtMasses(masses);
    FPrincipalAxesTrans.pos = MinVect(centre);
    MoveCoords(FPrincipalAxesTrans.pos);

    const std::array<double, 6> tensor = InertiaTensor(*this, masses);
    TRotMatrix eigenvectors;
    TVect moments;
    GAMJACDIA(tensor, eigenvectors, moments, true);
    // Rows of the rotation: the eigenvectors, so that rotation * p gives the components
    // along the principal axes; a mirror is turned into a proper rotation.
    TRotMatrix rotation = UnderMatrix(eigenvectors);
    if (GetMatrixDet(rotation) < 0) {
        rotation.ax = -rotation.ax;
        rotation.bx = -rotation.bx;
        rotation.cx = -rotation.cx;
    }
    FPrincipalAxesTrans.rotmatrix = rotation;
    RotateCoords(rotation);

    const std::array<double, 6> turned = InertiaTensor(*this, masses);
    // Off-diagonal elements left by the rounding of the sums and by the diagonalisation,
    // which ends at 1e-13 of the largest element, grow with the size of the moments; a
    // failed diagonalisation leaves elements of the order of the moments themselves.
    double largest = 0;
    for (const double v : turned) largest = std::max(largest, std::fabs(v));
    const double limit = std::max(2e-10 * std::sqrt(static_cast<double>(FAtomsCount)), 1e-11 * largest);
    if (std::fabs(turned[1]) > limit || std::fabs(turned[3]) > limit || std::fabs(turned[4]) > limit)
        throw Exception("UNABLE TO GENERATE PRINCIPAL AXES");
    return {turned[0], turned[2], turned[5]};
}

TVect TMoldataWithA::SetPrincipalAxes() {
    TDoubleArray masses;
    masses.SetCount(FAtomsCount);
    for (std::int32_t i = 0; i < FAtomsCount; ++i) {
        const TAtomType type = FAtoms[static_cast<std::size_t>(i)].AtomType;
        masses[i] = type < IsotopesData.size() ? IsotopesData[type].MainIsotopeMass() : 0.0;
    }
    return SetPrincipalAxesWithCustomMasses(masses);
}

TVect TMoldataWithA::SetPrincipalAxes(TTranslation& translation) {
    const TVect moments = SetPrincipalAxes();
    translation = FPrincipalAxesTrans;
    return moments;
}

void TMoldataWithA::RestoreOldAxes() noexcept { MoveRotateCoords(UnderTranslation(FPrincipalAxesTrans)); }

bool TMoldataWithA::IsLinear() {
    const TVect moments = SetPrincipalAxes();
    const bool linear = Equal(moments.x, 0.0);
    RestoreOldAxes();
    return linear;
}

TVect TMoldataWithA::SetPrincipalAxes_NoWeights() {
    std::vector<TAtomType> saved(static_cast<std::size_t>(FAtomsCount));
    for (std::int32_t i = 0; i < FAtomsCount; ++i) {
        saved[static_cast<std::size_t>(i)] = FAtoms[static_cast<std::size_t>(i)].AtomType;
        FAtoms[static_cast<std::size_t>(i)].AtomType = 6;
    }
    const TVect moments = SetPrincipalAxes();
    for (std::int32_t i = 0; i < FAtomsCount; ++i)
        FAtoms[static_cast<std::size_t>(i)].AtomType = saved[static_cast<std::size_t>(i)];
    return moments;
}

}  // namespace qm
