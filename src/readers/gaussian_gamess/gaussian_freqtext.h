#pragma once
// The Gaussian frequency text: a coordinate table headed "Center     Atomic
// Coordinates" (centre number, atomic number, x, y, z in angstrom) followed by the
// "Frequencies --" blocks of an output. It is read as one job: the geometry and its
// vibrational modes.
#include "results/parserlist_u.h"
#include "results/resultdata_job.h"

namespace qm {

// Reads the whole list into the job: atoms and final geometry from the table (rows from
// the first line holding "." after the header up to the line before the next line
// without "."), the modes from the blocks after the table (a block whose rows do not
// read ends only its own columns), then the finishing steps; the job is named "Gaussian
// formchk file" and its geometry "Geometry from file". Without the header or without a
// row the job stays empty. A row whose atomic number or coordinates do not convert
// raises EConvertError (the rows before stay).
void ReadGaussFreqChk(TJobData& job, const TParserList& list);

}  // namespace qm
