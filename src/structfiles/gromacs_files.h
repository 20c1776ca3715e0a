#pragma once
// GROMACS .gro structure files, and the jobs of .xtc and .trr trajectories opened with
// their .gro companion.
//
// A .gro frame: a title line, the atom count, one line per atom (residue number in
// characters 1-5, residue name 6-10, atom name 11-15, atom number 16-20, then x, y, z in
// nm written with a decimal point, optionally followed by velocities) and a box line.
// Of an atom line the reader takes the element from the second blank-separated word
// (DecodeAtType) and the coordinates from the first three numbers written with a decimal
// point (so numbers that run together still read); lengths become angstrom (x 10). An
// atom count larger than the lines left gives dummy atoms at the origin for the missing
// lines (a count beyond the whole text reads only the lines there are and marks the job).
#include <filesystem>
#include <string_view>

#include "molecule/chemdata_u.h"
#include "molecule/readbyparts.h"
#include "results/parserlist_u.h"

namespace qm {

class TJobData;
class TResultData;

// The names these readers give.
inline constexpr const char* cGroStoreName = "Multiple XYZ files";
inline constexpr const char* cXtcJobName = "xtc trajectory";
inline constexpr const char* cTrrJobName = "trr trajectory";
inline constexpr const char* cGroStartGeometryName = ".gro file";
inline constexpr const char* cTrajectoryStepsName = "Trajectory steps";
inline constexpr const char* cInconsistentAtomsMessage = "Inconsistent numbers of atoms in two files.";

// The element of a GROMACS atom name: its first character, with the second when that is
// a lower-case letter, as an element symbol or atomic number ("OW", "HW1", "CA" and "NA"
// give O, H, C and N; "Cl" chlorine; "1H" hydrogen); 0 (a dummy atom) for an empty name
// or one that names no element.
TAtomType DecodeAtType(std::string_view name);

// The first frame of a .gro text as the job's name, atoms and final geometry (with bonds).
// A count line that is not an integer raises EConvertError.
void ReadFromGromacsGroList(TJobData& job, const TParserList& list);

// A .gro file opened by itself: one job per frame, named by its title, with a cell from
// a box line of three non-zero numbers (a triclinic box of nine gives none); the store
// is named "Multiple XYZ files" and shown as an upper node for more than one frame. A
// count line that is not an integer (or is negative) ends the reading with EConvertError,
// the jobs before staying.
void AddMultXYZFromGromacsList(TResultData& store, const TParserList& list);

// The .xtc trajectory `filename` with its .gro `grofilename` into `job`: the .gro as the
// start geometry ".gro file", the frames `parts` keeps as the steps of the scan step
// "Trajectory steps", the job "xtc trajectory". False when the reading was stopped from
// the busy window. A .gro count line that is not an integer raises EConvertError.
bool ReadFromGromacsxtcfile(TJobData& job, const std::filesystem::path& filename,
                            const std::filesystem::path& grofilename, const TReadByParts& parts);

// The .trr trajectory with an optional .gro (empty path: none): as above, the job "trr
// trajectory", the steps with velocities and forces. Without a .gro, or with one whose
// atom count differs from the first frame's (the message "Inconsistent numbers of atoms
// in two files." is shown), the atoms are carbon atoms. A file cut inside its last frame
// gives the complete frames, a warning and the mark " (possible reading problems)". The
// trr reader's errors raise (no step is added then).
void ReadFromGromacstrrfile(TJobData& job, const std::filesystem::path& filename,
                            const std::filesystem::path& grofilename, const TReadByParts& parts);

}  // namespace qm
