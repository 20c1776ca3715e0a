#pragma once
// Building blocks on the current molecule: removing atoms, parking the whole molecule
// while another structure is shown, moving and turning groups of atoms, recomputing
// bonds with the overlapping atoms cut. None of them regenerates the scene or takes an
// undo snapshot unless said; callers end with AtomsChanged, GenerateScene and a redraw.
// (Emptying the molecule is in current/Molecules.h, the small geometric queries in
// current/MolQueries.h.)
#include <cstdint>
#include <vector>

#include "foundation/arrays.h"
#include "foundation/geometry.h"

namespace qm {

class TAtom;

// Removes the selected atoms at once (RemoveAtomsNoCheckSel), empties the selection and
// recomputes the current parameter.
void RemoveSelectedAtoms();
// Removes the atom objects one by one (RemoveAtom: deselected, bonds and selection
// renumbered); objects no longer in the molecule are skipped.
void RemoveAtoms(const std::vector<TAtom*>& atomslist);
// The same for atom numbers, turned into the objects first so that later numbers stay
// right while earlier atoms go.
void RemoveAtoms(const TIntArray& atomnums);

// Parks the molecule (atoms, bonds, overlay objects, camera, rotation point, selection,
// constant vectors) and starts an empty one; the shown parameters are cleared. False,
// with nothing changed, while a molecule or an overlay list is parked already: the
// parking place is never overwritten.
bool SaveMolecule();
// Drops the molecule shown and brings the parked one back (kamzy := kamzx x
// optionsvycoef). False, with nothing changed, when none is parked.
bool RestoreMolecule();
// A molecule is parked.
bool MoleculeSaved();

// Adds addvect to the position of every listed atom (numbers outside the molecule are
// skipped), as the moves below.
void MoveGroup(const TIntArray& group, const TVect& addvect);
// Turns the listed atoms by value (radians) about the axis through centpos parallel to
// the camera's x, y or z axis.
void RotateGroupByx(const TVect& centpos, const TIntArray& group, double value);
void RotateGroupByy(const TVect& centpos, const TIntArray& group, double value);
void RotateGroupByz(const TVect& centpos, const TIntArray& group, double value);
// Adds (u - 0.5) x 1e-7 to every coordinate, u a new uniform number in [0, 1) each.
void AddSomeRandom();

// The bonds perceived for any number of atoms (slow mode, the progress window with
// showprogress) replace the current ones; AtomsChanged_NoLog(false).
void CountBondsForAnyNumberOfAtoms(bool showprogress);
// Removes every atom that has a later atom of the same element within mindist (a copy
// of the molecule is cut and applied when atoms went), then AtomsChanged(true, "Cut
// overlapping atoms"); the _NoLog form ends with AtomsChanged_NoLog(false).
void CutOverlappingAtoms(double mindist, bool showprogress);
void CutOverlappingAtoms_NoLog(double mindist, bool showprogress);

}  // namespace qm
