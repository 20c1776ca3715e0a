#pragma once
// The GAMESS and Firefly step readers: one line window of an output turned into one step
// geometry (coordinates in each orientation slot of the job, the energy, SCF cycles,
// the energy gradient with its convergence summary, per-atom properties, bond orders,
// the dipole moment, excited states, the MM or EFP sites of a QM/MM or EFP run).
//
// They are free functions taking the step first. The step must belong to a job (its
// ParentJob) whose orientation slots were filled by WatchGamessAtoms: the slots tell how
// many rows each coordinate table has. A step without a job reads nothing that needs
// atoms.
//
// Nothing leaves these readers as an exception: a table whose numbers do not read, or
// that the text cuts short, keeps what was read before it and marks the job's
// FSignificantReadError (the job then carries " (can't read properly)"); values that do
// not parse elsewhere keep the fallback each function names.
//
// Lines are 0-based, columns 1-based, windows begline..lastline include both ends.
#include <cstdint>

#include "foundation/arrays.h"
#include "results/parserlist_u.h"
#include "results/resultdata_maingeom.h"
#include "results/resultdata_step.h"

namespace qm {

// ---------------------------------------------------------------------------------------
// Coordinates, energy and gradient.

// The step formats of FindReadFromGamessListAngs.
inline constexpr std::int32_t cGamessStepPlain = 0;         // optimisation or scan step, final geometry
inline constexpr std::int32_t cGamessStepIrcOld = 1;        // IRC point, older layout
inline constexpr std::int32_t cGamessStepIrcSegmentEnd = 2; // point after an IRC segment's constrained optimisation
inline constexpr std::int32_t cGamessStepIrcNew = 3;        // IRC point, newer layout

// A step whose coordinates are printed in angstrom ("COORDINATES OF ALL ATOMS ARE
// (ANGS)" for slot 0, "COORDINATES OF SYMMETRY UNIQUE ATOMS (ANGS)" for slot 1), with its
// summary blocks, SCF cycles, populations, gradient, final energy and excited states.
// Formats 0 and 3 stop after an all-atoms table, 1 and 2 after a unique-atoms table. An
// IRC point in the newer layout (format 3) or after a segment (2) takes its energy and its
// path distance (Tag 1, TempVal) from the "AT PATH DISTANCE STOTAL" block.
void FindReadFromGamessListAngs(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                                std::int32_t lastline, std::int32_t format);
// A geometry printed in bohr (the input table "CHARGE  X  Y  Z"): the starting geometry
// of a job and the single geometry of a job without steps, with its SCF cycles, excited
// states, populations and gradient. When none of these gives an energy, the final SCF
// energy after the first SCF table is taken.
void FindReadFromGamessListBohr(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                                std::int32_t lastline);
// The same for a job's start or final geometry, followed by WatchExisting.
void FindReadFromGamessListAngs(TMainGeometry& geometry, const TParserList& list, std::int32_t begline,
                                std::int32_t lastline);
void FindReadFromGamessListBohr(TMainGeometry& geometry, const TParserList& list, std::int32_t begline,
                                std::int32_t lastline);

// The energy gradient (the negative of the printed DE/DX values, one vector per slot-0
// atom, as the step's one vector set "Energy gradient"), the "ENERGY=" line when the step
// has no energy yet, and the maximum and RMS gradient of the summary. Always false; the
// window arguments are not changed.
bool FindReadGradFromGamessList(TStepGeometry& step, const TParserList& list, std::int32_t& begline,
                                std::int32_t& lastline);

// ---------------------------------------------------------------------------------------
// SCF cycles.

// The energies of the iterations of the first SCF table of the window (eight header
// layouts of GAMESS and Firefly) as the step's SCF cycles. True when a table header was
// found: begline := its line, lastline := the table's end (the blank line after it, or
// the window's last line). False, with nothing changed, when there is none.
bool FindReadSCFCyclesFromGamessList(TStepGeometry& step, const TParserList& list, std::int32_t& begline,
                                     std::int32_t& lastline);

// ---------------------------------------------------------------------------------------
// Populations and other step properties.

// Everything printed after the SCF about the electronic structure: the orbitals (through
// the installed hand-off, when the job has a basis), the energy from the energy
// components or the QM/MM energy, per-atom properties (Mulliken and Lowdin populations,
// spin populations, valences, spin densities, net and MOPAC charges, GIAO shieldings),
// bond orders (when the program option asks for them), the NBO analysis, lambdas and the
// dipole moment. Always false; the window arguments are not changed.
bool FindReadPopFromGamessList(TStepGeometry& step, const TParserList& list, std::int32_t& begline,
                               std::int32_t& lastline);
// The column charbeg..charbeg + charscount - 1 of the table whose first row is `beg` and
// whose rows carry "." at column `pointpos`, one value per slot-0 atom: either exactly N
// such rows in a row, or within the block up to the first blank line exactly N such
// lines, or exactly 2N (then every second one, from the second). Empty when neither
// holds, when the first two lines have no "." at pointpos, when no line without "."
// follows up to lastline, or (dense case) when a value does not read. With
// `addsourcelines` the rows used become source lines of the step.
TDoubleArray ExtractDoubleColumnCheckingNumbers(TStepGeometry& step, const TParserList& list, std::int32_t beg,
                                                std::int32_t lastline, std::int32_t pointpos,
                                                std::int32_t charbeg, std::int32_t charscount,
                                                bool addsourcelines);
// The dipole moment from the line after "DX  DY  DZ  /D/  (DEBYE)" in the step's
// abstract: x, y, z and the length, each read in turn until one does not convert;
// FHasDipole only when all four read.
void UpdateDataFromConspectGamess(TStepGeometry& step);

// ---------------------------------------------------------------------------------------
// Excited states.

// The MCQDPT2 states with their transition dipoles, and (when the job's abstract names
// TDDFT, CIS, TDHF or MCSCF) the CIS/TDHF/CI excitation table or the TDDFT summary with
// the orbital excitations of each state, as spectra of the step. True when an excitation
// table was read; the window arguments are not changed.
bool FindReadTDDFTFromGamessList(TStepGeometry& step, const TParserList& list, std::int32_t& begline,
                                 std::int32_t& lastline);

// ---------------------------------------------------------------------------------------
// QM/MM and EFP.

// The MM or EFP sites of a step of a QM/MM or EFP job (their table of the kind the job's
// atoms were read from), and the combined slot: the step's slot-0 coordinates followed by
// the sites. A table whose row count differs from the job's MM or EFP atoms leaves both
// slots absent in this step. Always false.
bool FindReadQMMMCoordsFromGamessList(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                                      std::int32_t lastline);

}  // namespace qm
