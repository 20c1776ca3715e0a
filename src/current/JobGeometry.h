#pragma once
// Writing a job's geometry into the current molecule: a step, the final geometry, a
// point between two steps, a phase of a vibrational mode, part of the atoms, or only the
// stored bonds. The result tree, the animations and the other windows change the current
// molecule from a job only through these operations.
//
// They are free functions of the current molecule taking the job, not members of
// TJobData: the job record belongs to the result data, which sits below the current
// molecule and must not reach up into it, while these operations are made of the current
// molecule's primitives (atoms, bonds, undo log, camera) and only read the job and
// switch its orientation.
//
// The current molecule keeps its atoms (and with them selection, labels and styles)
// while the job's atoms are already there (AtomsAlreadySet); otherwise it is rebuilt
// with one atom per job atom. Bonds are stored in the job in the standard-orientation
// numbering and mapped through the job's StandOrientAtomNums for the other slots; a
// bond whose atom has no counterpart in the shown slot is left out. Positions and bonds
// are written only for atoms that exist in the geometry and in the molecule.
//
// The shown vectors of the geometry go through CurrentHooks.ClearShownVectors and
// CurrentHooks.AssignShownVectors (current/Molecules.h), which the shown-vectors unit
// installs; while they are empty the current molecule has no such vectors.
//
// None of them builds the scene or redraws: the caller does.
#include <cstdint>

#include "results/resultdata_job.h"

namespace qm {

// The undo name ApplyGeometry gives the newest snapshot.
inline constexpr const char* ApplyGeometryModificationName = "Apply geometry from file";

// The current molecule has the job's atom count and, at every index, the job's element
// (a job element outside the element tables, negative ones included, matches a dummy).
bool AtomsAlreadySet(const TJobData& job);
// Empties the current molecule and adds one atom at the origin per job atom with its
// element (a negative element becomes a dummy), then AtomsChanged_NoLog(true).
void SetNewAtoms(const TJobData& job);

// Writes `geometry` (a geometry of `job`) in slot `orient` (the geometry's first slot
// when it has no data for `orient`): switches the job and the geometry to that slot,
// keeps or renews the atoms, copies the positions, rebuilds the bonds (perceived when the
// slot asks for it, else the stored visible bonds), fits the camera when a Gaussian job
// changed its orientation or the camera was never fitted to a molecule, centres the
// camera on the grid of a cube job without atoms, takes the geometry's vectors for slot
// 0, announces the change without a snapshot (AtomsChanged_NoLog(false)) and names the
// newest undo snapshot "Apply geometry from file"; then the point group of the job
// becomes the last applied one. A slot without coordinates empties the molecule.
void ApplyGeometry(TJobData& job, TStepGeometry& geometry, TOrient orient);
// The same for step geometry geomnum; nothing for a number outside the steps.
void ApplyGeometry(TJobData& job, std::int32_t geomnum, TOrient orient);
// The same for the job's main geometry (TJobData::GetMainGeometry).
void ApplyMainGeometry(TJobData& job, TOrient orient);
// The point kgeomnum2 (0..1, the weight of the second) between step geometries geomnum1
// and geomnum2 in slot orient (tested on the first): positions interpolated, bonds of the
// second geometry (perceived when its slot asks for it, else all its stored bonds,
// hidden ones too, with the duplicate test). Nothing announced, no undo name. Nothing for
// a number outside the steps.
void ApplyMiddleGeometry(TJobData& job, std::int32_t geomnum1, std::int32_t geomnum2, TOrient orient,
                         double kgeomnum2);
// Phase kpast (a fraction of a period) of mode freqnum with amplitude factor kscale:
// atom i := reference position i + sin(2 pi kpast) kscale displacement i. The reference
// is the job's main geometry, or the mode's parent geometry when the job has mode
// sections. Unless the job prints modes for several orientations, the job and the
// reference are switched to slot 0 first (nothing happens when the job cannot be).
// New atoms get perceived bonds; a changed orientation refits the camera. No undo name.
// Nothing for a number outside the modes.
void ApplyFrequency(TJobData& job, std::int32_t freqnum, double kpast, double kscale);
// A new molecule of atoms begatom..lastatom of the geometry (job elements, geometry
// positions; indexes outside both are left out), bonds perceived, then
// AtomsChanged_NoLog(true).
void ApplyGeometryWithAtomsInterval(const TJobData& job, const TStepGeometry& geometry, std::int32_t begatom,
                                    std::int32_t lastatom);
// Replaces the current bonds by all stored bonds of the geometry in the job's current
// slot, hidden ones with their hide flag set, with the duplicate test. Nothing announced.
void ApplyBondsDataWithHiddenBonds(const TJobData& job, const TStepGeometry& geometry);

}  // namespace qm
