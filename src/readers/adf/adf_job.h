#pragma once
// The ADF run reader: one run of an ADF output (lines begline .. lastline of the loaded
// text, starting at its "R U N   T Y P E" header) turned into a filled job. It reads the
// classic layout, the layout of the newer engine (an "ADF 202x" banner and a task line)
// and the periodic BAND layout: the run type, the abstract (model parameters, run time,
// total time), the atom list with the order of the atoms in the fragment list, the
// initial or single-point geometry, every optimisation cycle with its energy and
// convergence table, the final geometry, lattice vectors, linear-transit and IRC points
// as scan steps, the normal modes with IR intensities (km/mol) and the input orientation
// of a frequency part. Per-geometry properties come from the property reader
// (adf_props.h).
//
// Besides its window the reader looks up to 100 lines above the header for the model
// parameters and the run time, since a run's window starts at its header.
#include <cstdint>

#include "results/parserlist_u.h"
#include "results/resultdata_job.h"

namespace qm {

// Reads one run. The job is cleared first. Nothing leaves the reader as an exception: a
// strictly read field that does not convert (a coordinate, a nuclear charge, an element
// name, a displacement, an IRC point number) ends the reading of this run with
// " (can't read properly)" on its name, keeping what was read, so that the other runs
// of the file still load.
void ReadFromADFList(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline);

}  // namespace qm
