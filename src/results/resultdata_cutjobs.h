#pragma once
// Cutting the text of an output that holds several computations one after another
// (linked Gaussian jobs, GAMESS runs appended to one file, ORCA compound jobs, NWChem
// tasks, the records of an SDF file ...) into line windows, one per job, at the lines
// each program prints at the start or the end of a computation.
//
// These functions only find the windows; the store (TResultData::Add...JobsFromList)
// creates one job per window and runs the job reader of the kind on it.
//
// Conventions: lines are 0-based; a window (first, last) includes both ends; n is the
// line count of the list; `beg` and `last` bound the marker searches (the loading road
// passes the whole text). A marker stands at column c when the line holds its text from
// the 1-based character c on, compared exactly (case-sensitive). An empty list gives no
// window.
//
// Two window rules recur. With marker lines m1 < m2 < ... < mk:
//   rule A: (m1, m2 - 1), (m2, m3 - 1), ..., (mk, n - 1);
//   rule B: (m1, m2), (m2, m3), ..., (mk, n - 1): each window holds the next job's first
//           line as well.
// Lines before m1 belong to no job under both rules.
#include <cstdint>
#include <string_view>
#include <vector>

#include "foundation/arrays.h"
#include "results/parserlist_u.h"

namespace qm {

// One job's lines: first..last, both included.
struct TJobWindow {
    std::int32_t first = 0;
    std::int32_t last = 0;

    friend bool operator==(const TJobWindow&, const TJobWindow&) = default;
};
using TJobWindows = std::vector<TJobWindow>;

// ---------------------------------------------------------------------------------------
// Marker texts and their columns.

inline constexpr std::string_view cGamessJobMarker = "EXECUTION OF GAMESS BEGUN";  // column 2
inline constexpr std::string_view cGamessUKJobMarker = "===  G A M E S S - U K    ===";  // column 52
inline constexpr std::string_view cADFJobMarker = "R U N   T Y P E";  // column 44, 39, 42 or 43
inline constexpr std::string_view cCIFJobMarker = "data_";  // column 1
inline constexpr std::string_view cQChemJobMarker = "Q-chem begins on Mon";  // column 2
inline constexpr std::string_view cNWChemTaskEnd = "Task  times  cpu:";  // column 2
inline constexpr std::string_view cMolproSectionEnd = "FILE   NREC   LENGTH";  // column 14
inline constexpr std::string_view cSDFRecordEnd = "$$$$";  // column 1
inline constexpr std::string_view cPunchCubeBegin = "$CUBE";  // column 2
inline constexpr std::string_view cPunchCubeEnd = "$END";  // column 2

// ---------------------------------------------------------------------------------------
// The two window rules over ascending marker lines, for a list of `linescount` lines.

TJobWindows WindowsByStartMarkers(const TIntArray& markers, std::int32_t linescount);        // rule A
TJobWindows WindowsBySharedStartMarkers(const TIntArray& markers, std::int32_t linescount);  // rule B

// ---------------------------------------------------------------------------------------
// Gaussian outputs, cut at route sections.

// A route line begins with " #" and follows a line of at least two characters made of
// one blank and then only "-" (the frame of the route section); on line 0 the " #" is
// enough.
bool IsGaussRouteLine(const TParserList& list, std::int32_t line) noexcept;
// The route lines of beg..last (clamped to the list), ascending.
TIntArray FindGaussRouteLines(const TParserList& list, std::int32_t beg, std::int32_t last);
// One window per route section: from its route line to the line before the next route
// line, the last one to `last`. A route line on `last` itself only ends the window
// before it. Empty when there is no route line (the caller then reads beg..last as one
// job).
TJobWindows GetGaussJobWindows(const TParserList& list, std::int32_t beg, std::int32_t last);

// ---------------------------------------------------------------------------------------
// Programs cut at the start of each run.

// "EXECUTION OF GAMESS BEGUN" at column 2 in beg..last, rule A; (0, n - 1) without one.
TJobWindows GetGamessJobWindows(const TParserList& list, std::int32_t beg, std::int32_t last);
// The GAMESS-UK banner at column 52 in beg..last, rule A; no window without one.
TJobWindows GetGamessUKJobWindows(const TParserList& list, std::int32_t beg, std::int32_t last);
// "R U N   T Y P E" at column 44, 39, 42 or 43 in beg..last, rule A; (0, n - 1) without
// one.
TJobWindows GetADFJobWindows(const TParserList& list, std::int32_t beg, std::int32_t last);
// "data_" at column 1 in beg..last, rule A; (0, n - 1) without one.
TJobWindows GetCIFJobWindows(const TParserList& list, std::int32_t beg, std::int32_t last);
// The four ORCA job headers ("JOB NUMBER" at 36, "TS OPTIMIZATION" at 34, "COMPOUND JOB"
// at 33, "Relaxed Surface Scan" at 29) over the whole list, rule B. A "COMPOUND JOB"
// line starts a job only when its characters 45 to 47 form an integer; otherwise its
// window is left out (the window before it still ends on its line). (0, n - 1) when the
// text has no header at all.
TJobWindows GetOrcaJobWindows(const TParserList& list);
// "Q-chem begins on Mon" at column 2 over the whole list, rule B; (0, n - 1) without one.
TJobWindows GetQChemJobWindows(const TParserList& list);

// ---------------------------------------------------------------------------------------
// Programs cut at the end of each task, and grouped sections.

// NWChem: a task ends on "Task  times  cpu:" at column 2 (lines beg..last). A task after
// the last such line that printed coordinates or results ends at `last`; without any
// end line `last` is the only end. Windows (0, e1), (e1 + 1, e2), ...
TJobWindows GetNWChemJobWindows(const TParserList& list, std::int32_t beg, std::int32_t last);

// Molpro: sections end on "FILE   NREC   LENGTH" at column 14 (whole list; a tail of
// 50 lines or more after the last end is a section of its own); consecutive sections
// share their boundary line. A section whose first heading is "PROGRAM * OPT" starts an
// optimisation, which "END OF GEOMETRY OPTIMIZATION" ends; coordinate sections inside it
// and sections without a heading join the current job; any other section with a
// heading starts a new job.
TJobWindows GetMolproJobWindows(const TParserList& list);

// SDF: records end on "$$$$" at column 1 (lines beg..last); windows (0, t1), (t1, t2),
// ... with t the line after each terminator, clamped to n - 1. Without a terminator one
// window (0, last). A final record without terminator gets no window of its own.
TJobWindows GetSDFJobWindows(const TParserList& list, std::int32_t beg, std::int32_t last);

// GAMESS punch files: the grid blocks, each from the line after "$CUBE" (column 2) to
// the first "$END" (column 2) before the next "$CUBE" (or up to `last`); `last` is -1
// when the block has no "$END".
TJobWindows GetPunchCubeBlocks(const TParserList& list, std::int32_t beg, std::int32_t last);

}  // namespace qm
