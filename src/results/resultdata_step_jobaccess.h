#pragma once
// What a step geometry reads of its job: the orientation atom lists, the atom list, the
// standard-orientation maps, the electron counts and the first step. Every function
// answers safely for a step without a job or an index outside the job's tables.
#include <cstdint>

#include "foundation/arrays.h"

namespace qm {

class TJobData;
class TStepGeometry;

namespace stepjob {

// The atom list of orientation slot o (0..3), or none.
const TIntArray* OrientAtoms(const TJobData* job, std::int32_t o) noexcept;
// The `existing` flag of orientation slot o; false without a job or slot.
bool OrientExists(const TJobData* job, std::int32_t o) noexcept;
// The job's atom list in its current orientation, or none.
const TIntArray* Atoms(const TJobData* job) noexcept;
// TJobData::GetFirstOrient; 0 without a job.
std::int32_t FirstOrient(const TJobData* job) noexcept;
// For slot s (1..3): the number of each standard-orientation atom in slot s; or none.
const TIntArray* StandOrientAtomNums(const TJobData* job, std::int32_t s) noexcept;
// True with the electron counts when the job knows them.
bool ElectronsCount(const TJobData* job, std::int32_t& alpha, std::int32_t& beta) noexcept;
// The job's first step geometry, or none.
const TStepGeometry* FirstStep(const TJobData* job) noexcept;
// The geometry is a job's start or final geometry (a TMainGeometry).
bool IsMainGeometry(const TStepGeometry& geometry) noexcept;

}  // namespace stepjob

}  // namespace qm
