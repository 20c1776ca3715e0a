#pragma once
// The Jaguar output reader: the whole text of a Jaguar output turned into one job. The
// output prints the input geometry and, with "Symmetrized geometry:", the same atoms in
// the frame Jaguar works in; the job keeps both as orientation slots (0 the symmetrized
// frame, 1 the input frame) and every geometry its coordinates per slot. Read are the
// input geometry, the optimisation steps and final geometry, per geometry the SCF
// iterations, the energy, the forces, the dipole moment and the atomic charges and spin
// densities, and the vibrational modes with IR and Raman intensities.
//
// The step list of an optimisation starts with the input geometry: Jaguar heads each
// optimisation step with the energy of the geometry it has just computed, the first one
// being the input geometry, so the steps are the geometries with the energies printed
// under the step headers.
#include <cstdint>
#include <string_view>

#include "results/parserlist_u.h"
#include "results/resultdata_job.h"

namespace qm {

// Reads the text (lines begline .. lastline) into the job. Nothing raises: an element
// label, coordinate, force, displacement, frequency or intensity that does not convert
// ends the reading with " (can't read properly)" on the name, keeping what was read.
void ReadFromJaguarList(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline);

// Reads one geometry with its results: up to two coordinate tables (orientations 0 and
// 1 as the job's slots decide), SCF iterations, energy, forces, dipole and atomic
// charges. A coordinate or force that does not convert raises EConvertError.
void FindReadFromJaguarList(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                            std::int32_t lastline);

// ---- Pieces of the reader, open for tests.

// The number that holds the last "." of s (from the blank before it to the blank after
// it); false when there is no "." or the text does not convert.
bool ExtractSCFEnergy(std::string_view s, double& value) noexcept;
// The elements of the input-geometry table under the line `geombeg` into slot 0. Raises
// for a label that names no element.
void ReadJaguarAtoms(TJobData& job, const TParserList& list, std::int32_t geombeg, std::int32_t lastline);
// The frequency blocks from the first "harmonic frequencies in" line of from .. lastline.
void ReadJaguarFrequencies(TJobData& job, const TParserList& list, std::int32_t from, std::int32_t lastline);

}  // namespace qm
