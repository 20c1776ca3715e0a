#pragma once
// Trajectories into jobs, and multi-structure XYZ files of any size.
//
// DoAddMultXYZFromTrajectory is the one place where a list of structures becomes result
// data: one job whose step geometries are the structures when they share their atoms,
// else one job per structure. Its callers: AddMultXYZFromBigFile (the main window's
// opening of multi-structure XYZ files), the job-list reader (the input files' structures,
// then the output files' ones appended as a second scan step), and the main window's
// opening of a trajectory built elsewhere.
#include <cstdint>
#include <filesystem>

#include "molecule/MolMechAdv_u.h"
#include "results/parserlist_u.h"
#include "results/resultdata_store.h"
#include "molecule/readbyparts.h"

namespace qm {

// Adds the structures of `geomstraj` to `store` (nothing for an empty trajectory; the
// trajectory stays the caller's).
// - With `autocheckatomsequal`, `atomsequal` is replaced by CheckAtomsEqual.
// - Equal atoms: the structures become step geometries (positions, caption as name,
//   description lines, the strip of source lines in `parserlist` when `showsourcelines`,
//   a copy of the job-list record) of a new job with the first structure's atoms, in one
//   scan step; or, with `canappendsecondscanstep` when the store's last job has as many
//   atoms and a scan step, of that last job in a further scan step. The last scan step is
//   named "ZYZ geometries", the job "Multiple files for structure " and the formula; every
//   step without an energy takes the number of its caption.
// - Differing atoms: one job per structure (bonds perceived, job node hidden, caption and
//   description lines as the final geometry's abstract); the store is named "Multiple
//   structures (different types of atoms)" and shown as an upper node.
// `parserlist` may be null unless `showsourcelines` is set.
void DoAddMultXYZFromTrajectory(TResultData& store, const TMXYZTrajectory& geomstraj, bool canappendsecondscanstep,
                                bool autocheckatomsequal, bool atomsequal, bool showsourcelines,
                                const TParserList* parserlist);

// Reads a multi-structure XYZ file into `store` through the big-file parser: a file of up
// to 99,999,999 bytes is held whole (its steps keep their source lines), a bigger one is
// streamed through the line window and never held whole. The frames the filter takes are
// read (the busy window "Reading the trajectory from .xyz file" can stop the reading; the
// frames read so far stay); structures without any caption are named "Geometry 1", ...;
// the store is named "Multiple XYZ files", or "Multiple XYZ files (different atoms)".
// `showsource` tells whether the file was small enough for its text to be shown (the
// store's FDoNotShowSource is its opposite). The store's FSourceFileSize is the size hint
// (0: the file is measured). A file that cannot be opened raises EFOpenError; a
// coordinate that does not convert raises EConvertError (nothing is added then).
void AddMultXYZFromBigFile(TResultData& store, const std::filesystem::path& filename, bool& showsource,
                           const TReadByParts& filter);

}  // namespace qm
