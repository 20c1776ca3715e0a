#pragma once
// What the result data asks of the current-molecule layer above it. That layer installs
// the functions at start-up (InitCurrentMolecule); while one is empty the operation that
// needs it does nothing (and says so where its description tells).
#include <functional>
#include <span>
#include <string>

#include "foundation/arrays.h"
#include "foundation/geometry.h"
#include "molecule/MolData_u.h"
#include "results/shownvectors_data.h"

namespace qm {

struct TResultDataHooks {
    // Free coordinate text into element numbers and positions as written, without bonds
    // or labels (stringstomolarray); true when an atom was read.
    std::function<bool(std::span<const std::string> lines, TIntArray& atoms, TVectsArray& coords)> ReadCoordText;
    // Free coordinate text into a molecule with its bonds (read from the text or
    // perceived): StringsToMoldata(lines, false, false, false, true, false).
    std::function<TMolData(std::span<const std::string> lines)> CoordTextToMolecule;

    // The constructions on a molecule that append to a list of shown vectors and planes
    // (the vectors-from-selected-atoms unit of the current molecule installs them).
    // A vector or a plane through the selected atoms.
    std::function<void(const TMolData& mol, const TIntArray& selatoms, TShownVectors& vectors)> AddVectorBySelected;
    std::function<void(const TMolData& mol, const TIntArray& selatoms, TShownVectors& vectors)> AddPlaneBySelected;
    // A vector through an atom perpendicular to the list's last plane; a plane through an
    // atom perpendicular to the list's last vector.
    std::function<void(const TMolData& mol, std::int32_t selatom, TShownVectors& vectors)> AddVectPerpToPlanePass;
    std::function<void(const TMolData& mol, std::int32_t selatom, TShownVectors& vectors)> AddPlanePerpToVectPass;
    // The projection of an atom onto the line of the list's last vector or onto its
    // last plane.
    std::function<TVect(const TMolData& mol, std::int32_t selatom, const TShownVectors& vectors)>
        AtomProjectedOnVector;
    std::function<TVect(const TMolData& mol, std::int32_t selatom, const TShownVectors& vectors)>
        AtomProjectedOnPlane;
};

extern TResultDataHooks ResultDataHooks;

}  // namespace qm
