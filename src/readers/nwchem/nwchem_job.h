#pragma once
// The NWChem task reader: one task of an NWChem output (lines begline .. lastline of the
// loaded text) turned into a filled job: the title and timing line of its abstract, its
// atom list, the start, final and step geometries of a single point or an optimisation
// (QM/MM runs with their Bq-charge geometry as a second orientation), the normal modes
// with IR intensities (atomic units, as printed), the TDDFT spectrum of a single point,
// the job type and name, and the finishing steps every reader runs.
//
// The loading dispatch cuts an output after every "Task  times  cpu:" line and calls the
// reader once per task on a fresh job of the store. A task that prints no geometry shows
// the final geometry of the job stored before it.
#include <cstdint>

#include "results/parserlist_u.h"
#include "results/resultdata_job.h"

namespace qm {

// Reads one task. The job is cleared first. Nothing leaves the reader as an exception: a
// strictly read field that does not convert (a coordinate or an atomic number) ends the
// reading of this task with " (can't read properly)" on its name, keeping what was read,
// so that the other tasks of the file still load. An element symbol that names no
// element gives a dummy atom and " (possible reading problems)".
void ReadFromNWChemList(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline);

}  // namespace qm
