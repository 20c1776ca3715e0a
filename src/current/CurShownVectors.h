#pragma once
// The vectors, planes and labels shown with the current geometry (the model of
// results/shownvectors_data.h). The shown dihedral angles put their two planes here on
// every scene generation (current/ShownVaries.h); the shown-vectors unit draws them.
#include "results/shownvectors_data.h"

namespace qm {

extern TShownVectors ShownVectors;
// The vectors, planes and labels that survive geometry changes (parked with the
// molecule by SaveMolecule).
extern TShownVectors ConstantShownVectors;

}  // namespace qm
