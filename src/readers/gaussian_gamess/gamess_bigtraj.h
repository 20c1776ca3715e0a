#pragma once
// GAMESS molecular-dynamics trajectories of any size: the BOMD (DRC, IRC) file (".irc",
// "ircdata", kind jftGamessBomdIRC) and the MD ".trj" file (jftGamessTRJ). Both are
// walked frame by frame through the large-file line window (results/bigfilesparser_u.h),
// so a file of gigabytes costs the memory of the frames kept; every frame with a
// coordinate table counts (0, 1, 2, ...) and the read-by-parts filter decides which
// become steps of the job.
//
// BOMD file, per frame (1-based columns):
//   an energy block headed by "KINETIC       POTENTIAL       TOTAL" at column 16 within
//   the five lines before the frame; its value line (a "." at column 18) gives the time
//   (fs, columns 1-10) and the kinetic, potential and total energies (hartree; columns
//   11-23, 24-36, 39-51);
//   "CARTESIAN COORDINATES" at column 12 starts the frame; the rows of its table have a
//   "." at column 12: atomic number (1-5), x, y, z in bohr (7-17, 18-28, 29-39) and the
//   velocity in bohr/fs (43-53, 54-64, 65-75). Positions and velocities are stored in
//   angstrom and angstrom/fs ("VELOCITY (ANGS/FS)").
// TRJ file, per frame:
//   "TTOTAL=" (time, fs, columns 8-19), "POT. E=" and "KIN. E=" (kcal/mol, columns 8-28)
//   at column 1 within the four lines before the frame;
//   "COORDINATES FOR $DATA GROUP" at column 19 starts the frame; the rows of its table
//   have a "." at column 14: atomic number (11-13), x, y, z in angstrom (16-35, 36-55,
//   56-75);
//   "ATOM TRANS. VELOCITIES (" at column 21 within 16 lines after the table, followed by
//   rows with a "." at column 5: the velocities in bohr/ps (1-18, 19-36, 37-54), stored
//   as printed.
//
// A coordinate that does not convert ends the reading: the frames read stay and the job
// is marked " (possible reading problems)"; so is a frame whose table does not fit the
// atoms of the first one (it is left out) or whose velocities do not convert (the step
// keeps no velocities). The busy window's Cancel ends the reading the same way, without
// the mark. The job is a BOMD job with one scan step over all steps.
#include <filesystem>

#include "results/bigfilesparser_u.h"
#include "molecule/readbyparts.h"
#include "results/resultdata_job.h"

namespace qm {

// Reads the trajectory of `parser` into `job`; true when the parser holds the whole file
// as one line list (the source view may show it, and every step records its table lines).
bool ReadGamessBomdIRCTrajectory(TJobData& job, TBigFilesParser& parser, const TReadByParts& parts);
bool ReadGamessTRJTrajectory(TJobData& job, TBigFilesParser& parser, const TReadByParts& parts);

// The same over a file (opened through the line window; EFOpenError when it cannot be
// opened); `showsource` as the functions above return it.
void ReadMultXYZFromBigGamessBomdIRCFile(TJobData& job, const std::filesystem::path& filename, bool& showsource,
                                         const TReadByParts& parts);
void ReadMultXYZFromBigGamessTRJFile(TJobData& job, const std::filesystem::path& filename, bool& showsource,
                                     const TReadByParts& parts);

// Fills the missing times of a dynamics trajectory with the spacing of its first two
// steps: nothing with fewer than two steps or when step 0 or 1 has no time; from step 2
// on a step without time gets t0 + (t1 - t0) * i, and the first step whose own time
// differs from that by more than 1e-10 ends the completion.
void CompleteTimesMS(TJobData& job);

}  // namespace qm
