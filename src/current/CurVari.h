#pragma once
// Geometric parameters of the current molecule: the current parameter that the
// selection defines (shown and edited in the main window's geometry editor bar), the two
// branches of atoms that move when a parameter is changed, setting parameter values
// through the working copy of the coordinates (AtomsPosArray), the standard bond lengths
// and angles, and the parameters shown while an atom is dragged.
//
// The current parameter: with 2, 3 or 4 selected atoms, the distance, angle (the second
// selected atom at the vertex) or dihedral over them in selection order; with any other
// count there is none (hascurvari false). Every change of the selection recomputes it
// (WatchCurVari), which also refills AtomsPosArray.
//
// Branches: growing from the two end atoms along the visible bonds (hydrogen bonds
// included), each side takes every atom it reaches without passing the parameter's own
// atoms of the other side (a distance: the other end; an angle: the vertex and the other
// end; a dihedral: the two atoms of the far half). Atoms reached from both sides (the
// parameter lies in a ring: "cycled") move with neither.
//
// None of these operations runs the change protocol; the commands that call them end
// with AtomsChanged (current/Molecules.h), GenerateScene and a redraw.
#include <cstdint>
#include <vector>

#include "foundation/arrays.h"
#include "molecule/varigeometry.h"

namespace qm {

struct TVisVariInfo;  // current/ShownVaries.h

// The working copy of the atom positions for parameter edits.
extern TVariVectsArray AtomsPosArray;
// The current parameter, its atoms (0-based) and value (angstrom or radians).
extern bool hascurvari;
extern TFullVari curvari;
extern double curvalue;

// Same kind and atoms of the same types: a distance's ends in either order, an angle's
// ends in either order around the same vertex type, a dihedral's ends and, apart from
// them, its middle pair each in either order.
bool VariesSimilar(const TVariInfo& vari1, const TVariInfo& vari2);

// Recomputes the current parameter from the selection (the selection's bookkeeping
// entries firstvari..lastvari), its branches of explicit grey atoms and its value.
void WatchCurVari();
// Fills each list given (emptied first): the leading grey entries, the entries that
// define the parameter, the trailing grey entries of the selection.
void CurSelectedArray(TIntArray* branch1, TIntArray* midbranch, TIntArray* branch2);

// The current parameter with its branches (those of the bonds when it has no explicit
// ones) and the target newvalue.
TValuedVari GetFullCurVari(double newvalue, bool symmetric);
// A distance or angle over the given atoms with the target and the branches of the
// bonds; cycled tells whether it lies in a ring.
TValuedVari GetRangeFullVari(std::int32_t atom1, std::int32_t atom2, double newvalue, bool symmetric,
                             bool& cycled);
TValuedVari GetAngleFullVari(std::int32_t atom1, std::int32_t atom2, std::int32_t atom3, double newvalue,
                             bool symmetric, bool& cycled);
// Fills vari.branch1 and vari.branch2 (ascending) by following the visible bonds of the
// current molecule; cycled := some atom is reached from both ends. `symmetric` does not
// change the branches.
void GetBranchesWithBonds(TFullVari& vari, bool symmetric, bool& cycled);

// The atom positions into AtomsPosArray (TotalMove2 reset), and back into the atoms.
void WatchAtomsPosArray();
void ApplyArrayToAtoms();
// Sets the current parameter to newvalue (moving both sides with `symmetric`, else the
// side of its last atom); nothing without a current parameter.
void SetCurVariValue(double newvalue, bool symmetric);
// Sets every parameter of the list at once (TVariVectsArray::SetVaries); nothing for an
// empty list.
void SetVariesValue(const std::vector<TValuedVari>& varies, bool symmetric);

// Appends every distance between the selected atoms in selection order (all atoms in
// atom order without a selection), with its current value and branches.
void GetAllLengthVaries(std::vector<TValuedVari>& arr);
// Appends the lengths of the bonds with both atoms selected (all bonds without a
// selection), in bond order: target the standard length for the atom and bond types
// (the current length with `oldonly` or when there is none); bonds in a ring only with
// `addcycled`.
void GetLengthVaries(std::vector<TValuedVari>& arr, bool addcycled, bool oldonly);
// Appends the angles between each pair of neighbours (visible bonds, no hydrogen bonds)
// of every selected atom (every atom without a selection) with 2 to 4 neighbours (any
// number with `oldonly`): target 180, 120 or 109.4712 degrees for 2, 3 or 4 electron
// domains (CountElPairs; the neighbour count next to a transition metal), the target of
// the atom before for another count; the current angle with `oldonly`. Angles in a ring
// only with `addcycled`.
void GetAngleVaries(std::vector<TValuedVari>& arr, bool addcycled, bool oldonly);
// Standard bond lengths (rings left out); standard angles keeping the bond lengths; both.
// Each sets its parameters at once and shows what it set as instant parameters.
void SetStandardLengths();
void SetStandardAngles();
void SetLengthsAndAngles();

// A new shown-parameter entry for the parameter: no overlay objects, no caption.
TVisVariInfo NewVisVariInfo(const TVariInfo& vari);

// While an atom is dragged the shown parameters are those of the atom: the user's list
// is parked and a new one shows the distances to the atom's neighbours and the angles
// around it (or, with a base atom, the distance to it and the angles at it).
// atomnum -1 shows nothing. ResetVariesForMovingAtom brings the user's list back.
void SetVariesForMovingAtom(std::int32_t atomnum, std::int32_t baseatom);
void ResetVariesForMovingAtom();
// The user's list is parked.
bool VariesForMovingAtomShown();

}  // namespace qm
