#pragma once
// The GAMESS and Firefly output job reader: one job window of an output (lines begline ..
// lastline of the loaded text) turned into a filled job: the kind of computation, the
// abstract with point group and electron counts, the basis set, the starting and final
// geometries, the steps of optimisations, scans and IRC runs, the vibrational modes, the
// electrostatic-potential grids and the marking of QM/MM and EFP atoms, then the finishing
// steps every reader runs.
//
// The loading dispatch cuts an output at each "EXECUTION OF GAMESS BEGUN" line (one job
// over the whole text when there is none; Firefly prints no such line) and calls the
// reader once per job on a fresh job of the store.
#include <cstdint>
#include <string_view>

#include "results/parserlist_u.h"
#include "results/resultdata_job.h"

namespace qm {

// Reads one GAMESS or Firefly job. The job is cleared first. Nothing leaves the reader as
// an exception: tables that do not read mark the job " (can't read properly)" and keep
// what was read, so the other jobs of the file still load.
void ReadFromGamessList(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline);

// ---- Pieces of the reader, open for tests.

// The kind of computation from the run type of the "$CONTRL OPTIONS" block (RUNTYP= at
// column 26 or 22, compared without regard to case), or, failing that, from the content:
// two all-atoms coordinate tables make an optimisation, a frequency header a frequency
// job. Returns the trudge flag (RUNTYP=TRUDGE).
bool WatchGamessType(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline);

// The abstract: the echoed input cards up to the first blank card after one with text,
// then the summary blocks (run title, basis-set counts, $CONTRL options, the MCP
// summary), the point group and the alpha and beta electron counts.
void ReadGamessDescription(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline);
// The point group of the abstract's "THE POINT GROUP" line and the axis order after it
// (CNH with order 2 gives "C2h"; C1 is never stored).
void GetSymFromDescription(TJobData& job);
// The alpha and beta electron counts of the abstract (the kept-orbital lines of an MCP run).
void GetABElCountFromDescription(TJobData& job);

// The vibrational modes of the job window (frequency blocks, their sections when the
// output holds more than one analysis, the VSCF anharmonic tables).
void ReadGamessFreqs(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline);

// The IRC layout of an output: the newer layout ("ON THE REACTION PATH" segments) when the
// first 21 lines of the whole text (up to lastline) name GAMESS for Microsoft Windows or a
// Firefly (PC GAMESS) version above 6.
bool GamessIrcNewLayout(const TParserList& list, std::int32_t lastline);

// The steps of an optimisation, scan or IRC job with their scan steps and the starting and
// final geometries; `curend` becomes the last line of the last step.
void ReadGamessTrudge(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline,
                      std::int32_t& curend);
void ReadGamessOptSteps(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline,
                        std::int32_t& curend);
void ReadGamessIrcSteps(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline,
                        std::int32_t& curend);

}  // namespace qm
