#pragma once
// NBO orbital files (the numbered files 32 to 44 the NBO program writes, and an NBO
// output) read on top of a job already in the store (the base job), whose atoms,
// geometry and basis set they need: TResultData::AddNBOCubeFromFile / FromList add one
// hidden job holding the orbitals (or, for an NBO output, the natural populations and
// bonds).
//
// An orbital file: a header (title, a line, a dashed line whose characters 2 to 6 are
// "-----", and in an open-shell file one more line naming the alpha block), then the
// orbitals one after the other, each orbital's coefficients over all basis functions of
// the base job's basis, five numbers a line, each orbital starting on a new line; with
// occupancies (kinds 6, 8, 12, 13) one value per orbital after the last orbital, five a
// line. An open-shell file repeats the block after a line with "BETA  SPIN" (or "beta
// spin") at column 2.
//
// The NBO output and the binding of the orbitals to the basis belong to libraries above
// the result data; they install their readers here at start-up.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

#include "foundation/arrays.h"
#include "results/parserlist_u.h"
#include "results/resultdata_step.h"

namespace qm {

struct TNBOFileHandOffs {
    // The NBO analysis of a whole NBO output into the step (populations, bonds, bond
    // orders); true when its population summary was found.
    std::function<bool(TStepGeometry& step, const TParserList& list)> ReadNBOOutput;
    // The sets read from an orbital file bound to the geometry's positions, `atoms` and
    // the job's basis, and finished with the basis's component lists.
    std::function<void(TStepGeometry& geometry, const TIntArray& atoms)> FinishOrbitals;
};

// Installs the hand-offs (empty members remove them) and returns the ones installed
// before.
TNBOFileHandOffs SetNBOFileHandOffs(TNBOFileHandOffs handoffs);
const TNBOFileHandOffs& NBOFileHandOffs() noexcept;

// The kind of an NBO file from its extension (compared in lower case): ".nbo" -1, ".32"
// .. ".41" 1 .. 10, ".43" 12, ".44" 13, any other 0. (Kind 11, FILE42, is never chosen.)
std::int32_t NBOFileKindOfExtension(const std::filesystem::path& filename);
// The name of the new job's geometry ("FILE37 (NBOs)") and the orbital name ("NBO") of
// a kind -1 .. 13; empty outside.
std::string_view StandardNBOFileName(std::int32_t kind) noexcept;
std::string_view StandardNBOOrbName(std::int32_t kind) noexcept;
// Kinds whose files carry orbital occupancies: 6, 8, 12 and 13.
bool NBOKindHasOccupancies(std::int32_t kind) noexcept;

}  // namespace qm
