// Rigid rotation of a part of a molecule about an axis.
#include "current/GeometryRotator_u.h"

#include <cmath>
#include <vector>

#include "molecule/AdvMolData_u.h"
#include "platform/ui_services.h"

namespace qm {

void TGeometryRotator::Clear() {
    SetCount(0);
    FSelAtoms.Clear();
}

void TGeometryRotator::SetCount(std::int32_t count) {
    const std::int32_t old = FCount;
    FCount = count;
    FOldCoords.SetCount(count);
    FNewCoords.SetCount(count);
    // Only entries beyond the old count are set to zero; the earlier ones keep their coordinates.
    // When the count shrinks, the loop does not run.
    for (std::int32_t i = old; i < count; ++i) {
        FOldCoords[i] = NilVect();
        FNewCoords[i] = NilVect();
    }
    if (FSelAtoms.Capacity() < count) FSelAtoms.SetCapacity(count);
}

void TGeometryRotator::PrepareSourceCoords(std::int32_t count) {
    SetCount(count);
    // The selection must start empty because the preparing methods append to it. The coordinates
    // are not reset here; the caller overwrites FOldCoords.
    FSelAtoms.SetCount(0);
    FSelAtoms.SetCapacity(count);
}

void TGeometryRotator::SetRotPositions(const TVect& pos1, const TVect& pos2) {
    FRotPos1 = pos1;
    FRotPos2 = pos2;
    // A frame with its origin at pos1 and its z axis along pos2 - pos1, so that turning about the
    // axis becomes a turn about local z. FUnderPosition leads back from it.
    FPosition = {pos1, UnderMatrixToVect(SubstrVects(pos2, pos1))};
    FUnderPosition = UnderPosition(FPosition);
}

void TGeometryRotator::RotateFromOrigin(double angle) {
    // Each call starts from FOldCoords, so the angle is a total and rounding does not build up: a
    // call with 0.2 and then one with 0.5 leaves the part turned by 0.5, not 0.7. Atoms outside
    // FSelAtoms are not written; RestoreOrigin gives them their source coordinates.
    for (const std::int32_t a : FSelAtoms) {
        const TVect local = RotateVectByz(MoveRotateVect(FOldCoords[a], FPosition), angle);
        FNewCoords[a] = MoveRotateVect(local, FUnderPosition);
    }
}

void TGeometryRotator::RestoreOrigin() {
    for (std::int32_t i = 0; i < FCount; ++i) FNewCoords[i] = FOldCoords[i];
}

void TGeometryRotator::UpdateSelectedByBonds(const TIntArray& firstatoms, std::int32_t excludedatom,
                                             const TIntArray& bonds1, const TIntArray& bonds2) {
    if (firstatoms.Count() == 0) return;
    const std::int32_t start = firstatoms[0];
    const auto n = static_cast<std::size_t>(FCount);
    std::vector<std::vector<std::int32_t>> neighbours(n);
    for (std::int32_t b = 0; b < bonds1.Count(); ++b) {
        const std::int32_t a1 = bonds1[b];
        const std::int32_t a2 = bonds2[b];
        // Leaving out the axis bond keeps the walk on the side of start. In a chain 0-1-2-3 with
        // start 2 and excluded atom 1, atoms 2 and 3 are marked. In a ring the excluded atom is
        // still reached the other way round.
        if ((a1 == start && a2 == excludedatom) || (a1 == excludedatom && a2 == start)) continue;
        neighbours[static_cast<std::size_t>(a1)].push_back(a2);
        neighbours[static_cast<std::size_t>(a2)].push_back(a1);
    }
    std::vector<char> marked(n);
    std::vector<std::int32_t> stack{start};
    marked[static_cast<std::size_t>(start)] = 1;
    while (!stack.empty()) {
        const std::int32_t a = stack.back();
        stack.pop_back();
        for (const std::int32_t b : neighbours[static_cast<std::size_t>(a)])
            if (!marked[static_cast<std::size_t>(b)]) {
                // Marked when pushed, so that an atom enters the stack once and rings do not loop
                // forever.
                marked[static_cast<std::size_t>(b)] = 1;
                stack.push_back(b);
            }
    }
    if (FSelAtoms.Capacity() < FCount) FSelAtoms.SetCapacity(FCount);
    for (std::size_t i = 0; i < n; ++i)
        if (marked[i]) FSelAtoms.Add(static_cast<std::int32_t>(i));
}

void TGeometryRotator::PrepareAllForSimpleRotation(const TIntArray& atomlist, const TVectsArray& coords,
                                                   const TIntArray& bonds1, const TIntArray& bonds2,
                                                   std::int32_t rotatom1, std::int32_t rotatom2) {
    // Only the length of atomlist is used; coords must hold at least as many entries.
    PrepareSourceCoords(atomlist.Count());
    for (std::int32_t i = 0; i < atomlist.Count(); ++i) FOldCoords[i] = coords[i];
    SetRotPositions(FOldCoords[rotatom1], FOldCoords[rotatom2]);
    TIntArray first;
    // The part on the side of rotatom2 moves. This atom itself lies on the axis and so keeps its
    // place.
    first.Add(rotatom2);
    UpdateSelectedByBonds(first, rotatom1, bonds1, bonds2);
}

void TGeometryRotator::PrepareAllForSimpleRotationByMolData(const TAdvMolData& mol) {
    if (mol.Selected().Count() < 2) {
        Ui().Beep();
        return;
    }
    TIntArray atomlist;
    TVectsArray coords;
    TIntArray bonds1;
    TIntArray bonds2;
    for (std::int32_t i = 0; i < mol.AtomsCount(); ++i) {
        atomlist.Add(mol.Atom(i).AtomType);
        coords.Add(mol.Atom(i).Pos);
    }
    for (const TBondInfo& b : mol.Bonds()) {
        bonds1.Add(b.atom1);
        bonds2.Add(b.atom2);
    }
    // The order of selection matters: the first atom is on the fixed side, the second leads the
    // moving part.
    PrepareAllForSimpleRotation(atomlist, coords, bonds1, bonds2, mol.Selected()[0], mol.Selected()[1]);
}

void TGeometryRotator::PrepareForRotationByMolData(const TMolData& mol, const TIntArray& movingatoms) {
    // No axis is set here, so SetRotPositions or MoveRotateFromOrigin must supply one before any
    // turning.
    PrepareSourceCoords(mol.AtomsCount());
    for (std::int32_t i = 0; i < mol.AtomsCount(); ++i) FOldCoords[i] = mol.Atom(i).Pos;
    for (const std::int32_t a : movingatoms) FSelAtoms.Add(a);
}

void TGeometryRotator::MoveRotateFromOrigin(const TVect& centre, const TVect& pos1, const TVect& pos2,
                                            double angle) {
    // The part first turns by angle about the line from centre to pos1. It is then swung from that
    // direction to the one towards pos2.
    SetRotPositions(centre, pos1);
    RotateFromOrigin(angle);
    const auto unit = [](const TVect& v) {
        const double r = v.VectRad();
        // A point that coincides with centre gives no direction; z is taken instead of dividing by
        // zero.
        return r < 1e-300 ? TVect{0, 0, 1} : MultVect(v, 1 / r);
    };
    const TRotMatrix r = MatrixToRotateVect(unit(SubstrVects(pos1, centre)), unit(SubstrVects(pos2, centre)));
    // Works on the result of RotateFromOrigin above. Turning about pos1 and then adding pos2
    // carries an atom at pos1 exactly to pos2, and the rest follows rigidly.
    for (const std::int32_t a : FSelAtoms)
        FNewCoords[a] = SumVects(RotateVect(SubstrVects(FNewCoords[a], pos1), r), pos2);
}

}  // namespace qm
