#pragma once
// The steps with which every reader ends a job, and the operations that change a job's
// orientation bookkeeping afterwards.
//
// A reader usually ends a job with: TMainGeometry::WatchExisting on the start and final
// geometry, WatchCorrect, UnderAssignCoords (or its own filling of the orientation
// slots and SetCorrespondingStandOrientNums), SupplyBonds, SetOrient(0), the naming of
// the steps and AddReadErrorStringToName.
//
// Orientation slots (TJobData::SourceAtoms): slot 0 holds the atoms in the standard
// orientation, slot 1 in the input orientation, 2 and 3 further frames or atom sets.
// Each geometry keeps per slot the coordinates of that slot; the job's FCurOrient tells
// which slot fatoms and the geometries' positions reflect.
//
// None of these raise for inconsistent data: a job that does not hold together ends
// with fCorrect false, which the read-error suffix shows to the user.
#include <cstdint>
#include <span>
#include <string_view>

#include "foundation/arrays.h"
#include "molecule/MolData_u.h"
#include "results/resultdata_job.h"

namespace qm {

// The suffixes of a job or geometry name that was not read cleanly.
inline constexpr std::string_view cCantReadProperlySuffix = " (can't read properly)";
inline constexpr std::string_view cPossibleReadingProblemsSuffix = " (possible reading problems)";
// Caption of the progress window of SupplyBonds.
inline constexpr const char* cSupplyBondsCaption = "Identifying the bonds in trajectory steps";
// Names given to slot 0 when the program changed its coordinates.
inline constexpr const char* cOrientSetByProgram = "Orientation set by Quillomar";
inline constexpr const char* cOrientModifiedByProgram = "Orientation modified by Quillomar";

// ---- Finishing a read job.

// fCorrect := whether the job holds together (see resultdata_finish.cpp).
void WatchCorrect(TJobData& job);
// Slot 0 := the job's atoms as read (and exists); the current positions of the start and
// final geometry (when they exist) and, for a job with steps, of every step become their
// slot 0 coordinates.
void UnderAssignCoords(TJobData& job);
// Gives every geometry without bonds the bonds of a suitable other geometry or perceives
// them from the distances. With `showpercent` a progress window is shown and its stop
// button ends the perception over the steps.
void SupplyBonds(TJobData& job, bool showpercent = false);
// FBestGeometry := -1; for optimisations and scans the last step with the lowest energy
// (the last step when no step has an energy).
void UpdateBestGeometry(TJobData& job);
// Each standard-orientation number list becomes one 0 per slot 0 atom.
void UpdateStandOrientNumsCount(TJobData& job);
// Each standard-orientation number list becomes 0, 1, ..., n - 1 for the n slot 0 atoms.
void SetCorrespondingStandOrientNums(TJobData& job);
// Appends the read-error suffix to the job's name: cCantReadProperlySuffix when
// fCorrect is false, else cPossibleReadingProblemsSuffix when FNonSignificantReadError
// is set, else nothing.
void AddReadErrorStringToName(TJobData& job);
// The same for the name of the job's final geometry.
void AddReadErrorStringToMainGeometryName(TJobData& job);

// ---- Orientations.

// Switches the job to slot `orient`: FCurOrient, fatoms := the slot's atoms, and the
// start and final geometry (when they exist) and, for a job with steps, every step
// apply that slot. False, with nothing changed, when the slot does not exist.
bool ApplyOrient(TJobData& job, TOrient orient);
// ApplyOrient without the result.
void SetOrient(TJobData& job, TOrient neworient);
// Slot `dist` becomes a copy of slot `source` (flag, names and atom list). Nothing for a
// slot number outside 0..3 or equal slots.
void AssignSourceAtoms(TJobData& job, TOrient source, TOrient dist);
// Makes slot `orient` the standard one: slot 0 and every geometry's slot 0 coordinates
// become copies of slot `orient`'s, then slot 0 is applied. Nothing for slot 0 or for a
// slot that does not exist.
void SetOrientAsStandard(TJobData& job, TOrient orient);
// Superposes every geometry (steps, then start and final geometry) on the first step
// (the final geometry without steps) in slot 0, names slot 0 cOrientSetByProgram and
// returns to the orientation in use before. A geometry that cannot be fitted (other
// atoms) stays as it is.
void SetCommonOrients(TJobData& job);
// The steps as molecules in their principal axes, each fitted onto the last step; empty
// for a job without steps. The job is not changed.
TMolDatasList FindCommonOrientsByLastGeom(const TJobData& job);
// Adds one dummy atom per group of atom indexes to slot 0, placed in every geometry at
// the mean position of the group's atoms (the origin for a group without atoms; indexes
// outside the geometry are passed over); slot 0 is named cOrientModifiedByProgram and
// applied.
void SetCentroidsForAllGeoms(TJobData& job, std::span<const TIntArray> arrs);
// Takes the element numbers from the previous job of the store when the coordinates of
// this job's first step match those of the previous job's final geometry atom by atom
// (squared distance below 9e-14) and the matching uses every atom once.
void TryToIdentifyAtomsByPrevJob(TJobData& job);
// The same against a given previous job (nothing for none).
void TryToIdentifyAtomsByPrevJob(TJobData& job, const TJobData* prevjob);

}  // namespace qm
