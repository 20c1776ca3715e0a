#pragma once
// The Gaussian output job reader: one job window of a Gaussian output (lines begline ..
// lastline of the loaded text) turned into a filled job: route section and title, job
// type, atoms and orientations, method and basis, archive entry, optimisation steps
// grouped into scan steps, the final geometry, symmetry, charge and multiplicity, the
// end-of-job lines and the CPU time, then the finishing steps every reader runs.
//
// The loading dispatch cuts a multi-job output at its route lines and calls the reader
// once per job on a fresh job of the store.
#include <cstdint>
#include <string>
#include <string_view>

#include "results/parserlist_u.h"
#include "results/resultdata_job.h"

namespace qm {

// The hint shown now and then after a Gaussian job was read (how to make Gaussian print
// orbitals).
extern const std::string_view cGaussOrbitalsHint;
// The chance of that hint per job read.
inline constexpr double cGaussOrbitalsHintChance = 0.2;

// Reads one Gaussian job. The job is cleared first. Values that do not convert mark the
// job as read with problems and never leave the reader: a strictly converted field that
// fails (the atomic number of an orientation row, a number of the "Job cpu time:" line)
// ends the reading of this job with " (can't read properly)" on its name, keeping what
// was read, so the other jobs of the file still load.
void ReadFromGaussList(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline);

// ---- Pieces of the reader, open for tests.

// Reading state of the route and type decision.
struct TGaussRouteState {
    std::int32_t curline = 0;           // where the next search starts
    std::int32_t initparamsbeg = -1;    // first and last row of the "Initial Parameters" table
    std::int32_t initparamslast = -1;
};

// Route section and title into the job (FHasRouteSection, fRouteSection, description,
// source lines) and the job type (ftype) from the route text or, failing that, from the
// content of the window.
void WatchRoute_Type(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline,
                     TGaussRouteState& state);
// The point group of a "Framework group" line: the word before the first "[" after the
// last blank before it, first letter upper case, the rest lower case (C2V -> C2v). False
// with an empty name for no "[", no word, C1 or KH.
bool GetFrameGroup(std::string_view line, std::string& name);
// Charge and multiplicity from the first "Charge =" line (column 2) of the job's
// description: charge from characters 10-12, multiplicity from 28-29; fHasChargeMult only
// when both convert. Without such a line nothing changes.
void UpdateChargeSpinFromConspect(TJobData& job);
// The CPU time of a "Job cpu time:" line: true with the seconds when its last word is
// "seconds." and it holds exactly four numeric words (days, hours, minutes, seconds).
// Raises EConvertError for a numeric word that does not convert.
bool GaussCPUTimeFromLine(std::string_view line, double& seconds);

}  // namespace qm
