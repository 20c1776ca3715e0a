#pragma once
// Editing operations on the current molecule that the main window's commands call:
// the selected fragment as a library fragment, inserting a fragment, merging atoms that
// lie on top of each other and the Z-matrix orientation. None runs the change protocol
// unless said; the command ends with AtomsChanged, GenerateScene and a redraw.
#include <cstdint>

#include "molecule/MolData_fragments.h"

namespace qm {

// Atoms of one element closer than this merge (angstrom).
inline constexpr double SuperimposedAtomsDistance = 0.2;

// The selected atoms as a library fragment (TAdvMolData::GetFragmentFromSelected on the
// molecule with its selection).
TFragment GetFragmentFromSelected();
// Inserts the fragment: attached to atom atomnum, or with atomnum -1 free at the space
// point under the picture pixel (vx, vy); the molecule is replaced through ApplyMolData
// (which fits the camera to a molecule that was empty).
void AddFragmentToAtomOrScreen(const TFragment& fragment, std::int32_t atomnum, int vx, int vy);
// Merges atoms of one element closer than 0.2 angstrom, one pair at a time: of the first
// pair in atom order (i < j), atom i moves to the midpoint and atom j goes; the search
// starts again, so that an atom that moved near an earlier one merges with it too. The
// selection is empty afterwards. The number of atoms removed.
std::int32_t CleanSuperimposedAtoms();
// The Z-matrix orientation on three atoms: atom1 at the origin, atom2 on the positive z
// axis, atom3 in the xz plane with x >= 0. Nothing when an atom is missing or atom2
// lies on atom1.
void SetZmatOrient(std::int32_t atom1, std::int32_t atom2, std::int32_t atom3);

}  // namespace qm
