#pragma once
// TGeometryRotator turns a subset of a molecule's atoms rigidly about an axis while the
// rest stays. It keeps the source coordinates, which never change while it is prepared,
// and the result coordinates, which every rotation recomputes from them: rotations are
// absolute (30 degrees after 20 degrees gives the 30-degree picture), so a caller can
// sweep an angle back and forth without drift.
//
// Calling order: a preparation (PrepareAllForSimpleRotation, its molecule form, or
// PrepareForRotationByMolData), then any number of RotateFromOrigin, MoveRotateFromOrigin
// and RestoreOrigin, each followed by reading GetNewCoord for the atoms GetSelAtom lists.
// The rotator checks no index: callers pass atoms below the prepared count.
#include <cstdint>

#include "foundation/arrays.h"
#include "foundation/geometry.h"
#include "molecule/MolData_u.h"

namespace qm {

class TAdvMolData;

class TGeometryRotator {
public:
    TGeometryRotator() = default;

    // No atoms and no moving atoms.
    void Clear();
    // Both coordinate arrays resized to count (new entries zero).
    void SetCount(std::int32_t count);
    // SetCount(count) and no moving atoms.
    void PrepareSourceCoords(std::int32_t count);
    void setoldcoord(std::int32_t index, const TVect& vector) { FOldCoords[index] = vector; }
    // The axis from pos1 towards pos2 and its frame.
    void SetRotPositions(const TVect& pos1, const TVect& pos2);
    // The moving atoms' result coordinates: their source coordinates turned right-handedly
    // by angle (radians) about the axis.
    void RotateFromOrigin(double angle);
    // Every result coordinate := its source coordinate.
    void RestoreOrigin();
    // Appends every atom connected to firstatoms[0] without crossing a bond between it
    // and excludedatom, in ascending order.
    void UpdateSelectedByBonds(const TIntArray& firstatoms, std::int32_t excludedatom, const TIntArray& bonds1,
                               const TIntArray& bonds2);
    // A rotation about the bond rotatom1-rotatom2 that moves the side of rotatom2.
    void PrepareAllForSimpleRotation(const TIntArray& atomlist, const TVectsArray& coords, const TIntArray& bonds1,
                                     const TIntArray& bonds2, std::int32_t rotatom1, std::int32_t rotatom2);
    // The same with a molecule's coordinates and bonds and the first two atoms of its
    // selection (a beep and nothing more with fewer than two).
    void PrepareAllForSimpleRotationByMolData(const TAdvMolData& mol);
    // The molecule's coordinates as source, a copy of movingatoms as the moving set.
    void PrepareForRotationByMolData(const TMolData& mol, const TIntArray& movingatoms);
    // Turns the moving atoms by angle about the axis from centre through pos1, then
    // carries them rigidly so that pos1 lands on pos2, their direction from centre
    // turned with it.
    void MoveRotateFromOrigin(const TVect& centre, const TVect& pos1, const TVect& pos2, double angle);

    std::int32_t GetSelAtomsCount() const { return FSelAtoms.Count(); }
    std::int32_t GetSelAtom(std::int32_t index) const { return FSelAtoms[index]; }
    const TVect& GetNewCoord(std::int32_t atom) const { return FNewCoords[atom]; }
    std::int32_t Count() const { return FCount; }

private:
    std::int32_t FCount = 0;
    TVectsArray FOldCoords;
    TVectsArray FNewCoords;
    TIntArray FSelAtoms;
    TPosition FPosition{NilVect(), BlankMatrix()};
    TPosition FUnderPosition{NilVect(), BlankMatrix()};
    TVect FRotPos1;
    TVect FRotPos2;
};

}  // namespace qm
