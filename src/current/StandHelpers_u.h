#pragma once
// Vectors and planes built from atoms of a molecule and appended to a list of shown
// vectors: the best plane or line through chosen atoms, a plane through an atom across
// the list's last vector, a vector through an atom across the list's last plane, a plane
// through a vector across a plane, and the projections of an atom onto the last plane or
// vector. They work on any molecule (the main window passes a copy of the current one,
// the result data a geometry's molecule with its own list) and keep no state.
//
// Planes are appended in the scheme's symmetry-plane colour (AddCustomNonStPlane),
// vectors as own-style custom vectors (AddStandCustomVector). The operations on the
// last plane or vector expect the list to hold one.
#include <cstdint>

#include "foundation/arrays.h"
#include "foundation/geometry.h"
#include "molecule/MolData_axes.h"
#include "molecule/MolData_u.h"
#include "results/shownvectors_data.h"

namespace qm {

// The best plane through the listed atoms as a rectangle in their principal-axes frame;
// fewer than 3 atoms: the message "At least 3 atoms must be selected." and nothing.
void hfObtainAddPlaneBySelected(const TMolData& mol, const TIntArray& selatoms, TShownVectors& vectors);
// The line from the first to the second of two atoms (drawn in front of the bonds when a
// bond at either atom runs along or across it), or the best line through more atoms;
// fewer than 2: the message "At least 2 atoms must be selected." and nothing.
void hfObtainAddVectorBySelected(const TMolData& mol, const TIntArray& selatoms, TShownVectors& vectors);
// A square centred on the atom across the last vector, of half side 1.2 x the atom's
// distance from the vector's line and at least half the vector's length.
void hfObtainAddPlanePerpToVectPass(const TMolData& mol, std::int32_t selatom, TShownVectors& vectors);
// A vector across the last plane through the atom's foot point, from the far side to
// the atom's side, twice the corners' mean distance from their centre long.
void hfObtainAddVectPerpToPlanePass(const TMolData& mol, std::int32_t selatom, TShownVectors& vectors);
// The atom's orthogonal projection onto the last plane / onto the line of the last vector.
TVect hfObtainAddAtomProjectedOnPlane(const TMolData& mol, std::int32_t selatom, const TShownVectors& vectors);
TVect hfObtainAddAtomProjectedOnVector(const TMolData& mol, std::int32_t selatom, const TShownVectors& vectors);
// The 2L x L rectangle that holds the line (vectpos1, vectvect) and stands across the
// plane of normal planenorm; nothing when the normal runs along the line.
void hfObtainAddPlanePassThrVectPerpToPlane(const TVect& vectpos1, const TVect& vectvect, const TVect& planenorm,
                                            TShownVectors& vectors);
// The number of the point group the quick search finds for the molecule.
std::int32_t hfQuickIdentifyPointGroupNum(const TMoldataWithA& mol);

// Installs the operations above into the result data's hooks.
void InstallStandHelpersHooks();

}  // namespace qm
