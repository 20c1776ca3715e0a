// Fractional/Cartesian recounts, overlapping atoms and atom lookup by position.
#include <cmath>
#include <vector>

#include "molecule/MolData_crystal_grid.h"
#include "molecule/MolData_u.h"
#include "molecule/chemdata_crystal.h"

namespace qm {

namespace {

// Within `mindist` of each other in every axis and in distance.
bool WithinBox(const TVect& p, const TVect& q, double mindist) noexcept {
    return std::fabs(p.x - q.x) <= mindist && std::fabs(p.y - q.y) <= mindist && std::fabs(p.z - q.z) <= mindist &&
           CoordsDist2(p, q) <= mindist * mindist;
}

}  // namespace

void TMolData::RecountFractionalToCartesianByRotMatrix(const TRotMatrix& matrix) {
    RotateCoords(matrix);
    ClearBonds();
}

void TMolData::RecountCartesianToFractionalByRotMatrix(const TRotMatrix& matrix) {
    RotateCoords(matrix);
    ClearBonds();
}

void TMolData::RecountFractionalToCartesianByLatVects(const TLatticeVects& latvects) {
    RecountFractionalToCartesianByRotMatrix(GetFracToCartRotMatrixFromLatVects(latvects));
}

void TMolData::RecountCartesianToFractionalByLatVects(const TLatticeVects& latvects) {
    // The inverse is computed (and a singular cell rejected) before anything changes.
    const TRotMatrix cart2frac = UnderAnyMatrix(GetFracToCartRotMatrixFromLatVects(latvects));
    RecountCartesianToFractionalByRotMatrix(cart2frac);
}

void TMolData::RecountFractionalToCartesian(const TCrystABCParams& cellabc) {
    RecountFractionalToCartesianByRotMatrix(cellabc.ComputeFracToCartMatrix());
}

void TMolData::RecountCartesianToFractional(const TCrystABCParams& cellabc) {
    RecountCartesianToFractionalByRotMatrix(cellabc.ComputeCartToFracMatrix());
}

void TMolData::CutOverlappingAtoms(double mindist) {
    const double mindist2 = mindist * mindist;
    detail::TAtomCellGrid kept = detail::TAtomCellGrid::Spatial(mindist);
    TBoolArray removed;
    removed.SetCount(FAtomsCount);
    for (std::int32_t i = 0; i < FAtomsCount; ++i) {
        const TAtomInfo& atom = FAtoms[static_cast<std::size_t>(i)];
        detail::TAtomCellGrid::Cell cell;
        removed[i] = false;
        // A position that is not finite is near nothing: it is kept and never compared.
        if (!kept.CellOf(atom.Pos, cell)) continue;
        bool overlaps = false;
        kept.ForNeighbours(atom.AtomType, cell, [&](std::int32_t k) {
            if (CoordsDist2(FAtoms[static_cast<std::size_t>(k)].Pos, atom.Pos) <= mindist2) overlaps = true;
            return !overlaps;
        });
        if (overlaps)
            removed[i] = true;
        else
            kept.Insert(atom.AtomType, cell, i);
    }
    ClearBonds();
    RemoveAtoms(removed);
}

std::int32_t TMolData::FindAtomByCoord(std::int32_t atomtype, const TVect& coord, double mindist) const {
    for (std::int32_t i = 0; i < FAtomsCount; ++i) {
        const TAtomInfo& atom = FAtoms[static_cast<std::size_t>(i)];
        if (atom.AtomType == atomtype && WithinBox(atom.Pos, coord, mindist)) return i;
    }
    return -1;
}

std::int32_t TMolData::FindAtomByCoord(std::int32_t atomtype, const TVect& coord, double mindist,
                                       const TMolSectionsOptimizer& optimizer) const {
    const TIntArray candidates = optimizer.GetSecAtomsAndAllNear(coord, mindist);
    for (const std::int32_t i : candidates) {
        // An optimizer built before atoms were removed may name atoms that are gone.
        if (i < 0 || i >= FAtomsCount) continue;
        const TAtomInfo& atom = FAtoms[static_cast<std::size_t>(i)];
        if (atom.AtomType == atomtype && WithinBox(atom.Pos, coord, mindist)) return i;
    }
    return -1;
}

}  // namespace qm
