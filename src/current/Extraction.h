#pragma once
// The extraction mode: a fragment is cut out of a large structure (a crystal, a
// biomolecule) and grown step by step, while the whole structure is held apart
// (ExtractModeData.FSavedBigMol). Every growth opens a new step that holds the atoms of
// the fragment as numbers of the whole structure; going back drops the last step; the
// extraction window shows the current (last) step as the current molecule.
//
// Blocked atom types (HasNonExtractedAtomTypes, NonExtractedAtomTypes) do not grow the
// fragment; at its border they stay in the step drawn as dummy atoms when
// ShowBlockedAtomsAsDummies is on.
//
// Growth by bonds and by contact spheres walks per-atom bond lists and a cell grid of the
// whole structure made once per growth, passing only over the atoms added last.
#include <cstdint>

#include "current/Selection.h"
#include "foundation/arrays.h"
#include "molecule/MolData_u.h"

namespace qm {

// Starts extraction from the selected atoms (nothing without a selection): the whole
// structure is saved, step 0 holds the selected atoms in selection order, the selection
// is emptied.
void EnableExtractionMode();
// Ends extraction: the steps and the saved structure go.
void DisableExtractionMode();

// Opens a new step and returns its index; the selection is emptied (without
// recomputation). Raises Exception("Too big number of extractions!") when 1001 steps
// exist, changing nothing.
std::int32_t GrowSelectionsCount();
// Over the whole structure: the atoms of the current step (true); each atom's position in
// the step (-1 when absent).
TBoolArray GetExtrAtomsBigList();
TIntArray GetExtrAtomsBigListAsIntArray();
// The current step's atoms in step order; the same without those drawn as dummies.
TIntArray GetExtrAtomsAsIntArray();
TIntArray GetExtrAndNotDummyAtomsAsIntArray();
// The current step as a molecule: its atoms in step order with their types and
// positions in the whole structure, and every bond of the whole structure between two
// of them, renumbered. Empty without a step.
TMolData GetCurExtrMoldata();
// A new step with every atom of the whole structure that the current step lacks.
void AddReverseExtraction();
// Drops the last step when there are at least two.
void RestoreExtraction();
// Releases every step.
void ClearExtractions();
// Drops the last step when it equals the one before (atoms and dummy flags).
void CheckLastExtractionFilled();
// One growth step by bonds (hydrogen bonds with withhbonds), or up to expandcount passes
// in one new step (the busy window "Computing" can stop them); each pass also takes the
// atoms within 0.1 angstrom of the fragment.
void ExpandExtraction(bool withhbonds);
void ExpandExtraction(bool withhbonds, std::int32_t expandcount);
// One growth step by the atoms within radii of the fragment.
void ExpandExtractionBySpheres(double radii);
// The current molecule becomes the current step (its vectors kept, the camera not
// refitted).
void ApplyExtractedMolecule();

}  // namespace qm
