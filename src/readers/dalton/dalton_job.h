#pragma once
// The Dalton output reader: the whole text of a Dalton output turned into one job: the
// atoms (from the coordinate table, the basis-set table or the echoed molecule input),
// the start or single-point geometry, the geometries of an optimisation, the vibrational
// modes and frequencies, and per geometry the SCF iterations, the final energy, the
// dipole moment, coupled-cluster summaries, chemical shieldings and the molecular
// gradient.
#include <cstdint>
#include <string_view>
#include <vector>

#include "results/parserlist_u.h"
#include "results/resultdata_job.h"

namespace qm {

// Reads the text (lines begline .. lastline) into the job. Nothing raises: a coordinate,
// displacement, mode number, frequency or "Charge=" field that does not convert ends the
// reading with " (can't read properly)" on the name, keeping what was read.
void ReadFromDaltonList(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline);

// Reads one geometry (with `optgeom` the print of an optimisation cycle) and then the
// results that follow it. A coordinate that does not convert raises EConvertError.
void FindReadFromDaltonList(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                            std::int32_t lastline, bool optgeom);
// The results that follow a geometry: SCF iterations, final energy, dipole,
// coupled-cluster summaries, shieldings and gradient; ends with the energy taken from
// the abstract.
void FindReadPropFromDaltonList(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                                std::int32_t lastline);
// The step energy from the lines already collected in the step's abstract.
void UpdateDataFromConspectDalton(TStepGeometry& step);

// ---- Pieces of the reader, open for tests.

// The element of a coordinate-table label: trimmed, cut before its first "#", by
// SafeGetAtomCharge; 0 when that is negative.
std::int32_t DaltonAtomFromLabel(std::string_view s);
// The groups of the echoed molecule input whose "Atomtypes=" line is `A`: for each atom
// line its element (the integer between "=" and "." of its group's "Charge=" line) and
// its line. Raises EConvertError for a charge that does not convert.
struct TDaltonInputAtom {
    std::int32_t element = 0;
    std::int32_t line = 0;
};
std::vector<TDaltonInputAtom> DaltonInputAtoms(const TParserList& list, std::int32_t A, std::int32_t lastline);

}  // namespace qm
