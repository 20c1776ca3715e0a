#pragma once
// The Molpro output reader: one job window of a Molpro output (lines begline .. lastline
// of the loaded text, cut by the loading dispatch at the "FILE   NREC   LENGTH" tables)
// turned into a job: the atoms of the first coordinate table, the geometry, the points
// of a geometry optimisation with their energies, the normal modes, and per geometry the
// SCF iterations, the state energies, the dipole moment and the Mulliken populations.
//
// Molpro 2018 writes an optimisation's points only into its .log; its .out holds the
// start geometry, the table of optimisation energies and, after "END OF GEOMETRY
// OPTIMIZATION", the final geometry ("Current geometry (xyz ..."). Such an output
// becomes an optimisation with that start and final geometry.
#include <array>
#include <cstdint>
#include <string_view>

#include "results/parserlist_u.h"
#include "results/resultdata_job.h"

namespace qm {

// The markers of a coordinate table, each at column 2, in the order of their index (the
// table's coordinate type): bohr, bohr, angstrom.
inline constexpr std::array<std::string_view, 3> cMolproCoordMarkers{"ATOMIC COORDINATES", "Atomic Coordinates",
                                                                    "Current geometry (xyz"};
inline constexpr std::int32_t cMolproXyzCoords = 2;  // the table in angstrom
inline constexpr double cMolproBohr = 0.529177249;

// Reads one job window into the job. Nothing raises: a label that names no element, a
// nuclear charge or a coordinate that does not convert ends the reading of the job with
// " (can't read properly)" on its name, keeping what was read.
void ReadFromMolproList(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline);

// Reads one geometry and its results from a window: the coordinates of the first
// coordinate table (the job's atom count of rows at most, ending at the table's end; a
// shorter table marks the job as misread), the SCF iterations, the state energy blocks
// with the ground-state energy and dipole, and the Mulliken populations. A coordinate
// that does not convert raises EConvertError.
void FindReadFromMolproList(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                            std::int32_t lastline);

// What a step reading leaves for its job to note: a value that did not parse (the job
// reads with possible problems) and a coordinate table shorter than the atom list (the
// job cannot be read properly).
struct TMolproStepMarks {
    bool problem = false;
    bool significant = false;
};
// The step reader that touches only its step (it may run on a worker thread): the
// marks for the job go to `marks`, also when it raises.
void ReadMolproStep(TStepGeometry& step, const TParserList& list, std::int32_t begline, std::int32_t lastline,
                    TMolproStepMarks& marks);
void ApplyMolproStepMarks(TJobData& job, const TMolproStepMarks& marks) noexcept;

// ---- Pieces of the reader, open for tests.

// The first row of the coordinate table whose head line is `head`: the first line of
// head .. head + 10 with "." at column 13, 14, 15 or 16 or "1" at column 3; -1 for none.
std::int32_t MolproTableFirstRow(const TParserList& list, std::int32_t head);
// The atoms of the coordinate table of type `sectype` whose head line is `secbeg` into
// fatoms and FTmpAtomNames (FTmpAtomNamesNeeded when a label holds a digit). Raises for
// a label that names no element or a nuclear charge that does not convert.
void ReadMolproAtoms(TJobData& job, const TParserList& list, std::int32_t secbeg, std::int32_t sectype,
                     std::int32_t lastline);
// The normal-mode blocks from the "Normal Modes" line `header` on; the job type becomes
// jtfreq or jtoptfreq.
void ReadMolproNormalModes(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t header);
// True when the line's first "." stands at a position p >= 3 before its last two
// characters and the characters p-2 .. p+2 read " 1.1 " (a ground-state line).
bool MolproGroundStateLine(std::string_view line) noexcept;

}  // namespace qm
