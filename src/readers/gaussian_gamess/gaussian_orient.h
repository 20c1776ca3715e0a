#pragma once
// The coordinate tables of a Gaussian job and the atom lists of its orientation slots.
//
// Gaussian prints the atoms of a job in up to three kinds of table: "Standard
// orientation:" (the molecule moved to its symmetry frame), "Input orientation:" and
// "Z-Matrix orientation:" (older outputs of Z-matrix input). The first tables of a job
// decide which slots the job fills: slot 0 always holds the main atom list (the standard
// orientation when Gaussian printed one), slot 1 the input or Z-matrix orientation when
// the job has both kinds. The job reader then starts a step geometry at every table of
// the step-header kind.
#include <array>
#include <cstdint>
#include <string_view>

#include "results/parserlist_u.h"
#include "results/resultdata_job.h"

namespace qm {

enum TGaussOrientType : std::uint8_t {
    otstandard = 0,
    otinput = 1,
    otzmatrix = 2,
};

// Table titles, compared with the trimmed output line.
inline constexpr std::array<std::string_view, 3> GaussOrientStrings{
    "Standard orientation:",
    "Input orientation:",
    "Z-Matrix orientation:",
};

// Slot names shown to the user.
inline constexpr std::array<std::string_view, 3> GaussOrientComments{
    "Standard orientation",
    "Input orientation",
    "Z-matrix orientation",
};

// Reading state the orientation reading shares with the job reader.
struct TGaussOrientState {
    TGaussOrientType StepHeaderKind = otstandard;  // tables of this kind start a step geometry
    bool SwitchToInput = false;                    // after the first header, look for input tables

    // The title of the tables that start a step geometry.
    std::string_view StepHeader() const noexcept { return GaussOrientStrings[StepHeaderKind]; }
    // Called by the job reader once it found a step header: a pending switch makes input
    // orientation the header kind from now on.
    void StepHeaderFound() noexcept;
};

// The first orientation table (any kind, trimmed-line equality) in begline..lastline;
// -1 when none. `kind` receives its kind when one is found.
std::int32_t FindGaussOrientTable(const TParserList& list, std::int32_t begline, std::int32_t lastline,
                                  TGaussOrientType& kind);

// Reads the atom rows of the table whose title is line `orientbeg` into slot `orient`
// (0 or 1) of the job: the atomic number of each row (its second word) is appended to the
// slot's atom list, a translation-vector row (-2) counts one lattice vector of the job
// instead. `lastline` is the job's last line (the end of the search for the closing
// dash line). Without a first row within ten lines or without the closing line the slot
// is left untouched and the result is false. A row whose atomic number is not an integer
// marks the job (FSignificantReadError) and leaves the slot and the lattice-vector count
// untouched (false).
bool CountAtomsInTable(TJobData& job, const TParserList& list, std::int32_t orientbeg, TOrient orient,
                       std::int32_t lastline);

// Finds the first tables of the job in curline..lastline, fills slots 0 and 1 with their
// names and atom lists, FGradOrient, the standard-to-input atom map
// (StandOrientAtomNums(1)) and the reading state. False, with nothing changed but the
// switch flag cleared, when the window holds no orientation table.
bool WatchAtoms_orient(TJobData& job, const TParserList& list, std::int32_t curline, std::int32_t lastline,
                       TGaussOrientState& state);

}  // namespace qm
