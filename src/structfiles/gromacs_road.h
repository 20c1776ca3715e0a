#pragma once
// The opening road's reading of GROMACS trajectories (.xtc, .trr): the companion .gro
// file proposed for a trajectory, and one new job of the store read from the
// trajectory with it. The main window and qmprobe's "load" share this road; the
// trajectory is never loaded as a text, so the source view is not offered.
#include <filesystem>

#include "molecule/readbyparts.h"
#include "results/filetypes_u.h"
#include "results/resultdata_store.h"

namespace qm {

// The message of an .xtc file opened without a .gro companion.
inline constexpr const char* cXtcWithoutGroMessage = "The .xtc file can't be opened without a corresponding .gro file.";

// jftGromacsxtc and jftGromacstrr.
bool IsGromacsTrajectoryKind(TJobFileType kind) noexcept;

// The .gro file proposed as the companion of a trajectory: the same path with the
// extension ".gro" when that file exists, else the first file (by name) of the same
// folder, not its subfolders, whose extension is ".gro" in any case; empty when there
// is none.
std::filesystem::path ProposedGroCompanion(const std::filesystem::path& trajectory);

// Reads the trajectory `filename` of kind `kind` with the companion `grofilename` (may be
// empty for a .trr) into one new job of `store`, the frames `parts` keeps, and does the
// bookkeeping of a loaded file (NoteLoadedFile); FDoNotShowSource := true. A job that
// holds nothing (no step and no .gro structure) is freed again. An .xtc without a
// companion raises qm::Exception with cXtcWithoutGroMessage; the readers' errors (a
// .gro count that is no integer, an unusable .trr frame, a file that cannot be opened)
// raise, the new job freed first when it holds nothing. False when the reading was
// stopped from the busy window (the steps read so far stay).
bool AddGromacsTrajectory(TResultData& store, const std::filesystem::path& filename, TJobFileType kind,
                          const std::filesystem::path& grofilename, const TReadByParts& parts);

}  // namespace qm
