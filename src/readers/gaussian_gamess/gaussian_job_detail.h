#pragma once
// Helpers shared by the pieces of the Gaussian job reader.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "readers/gaussian_gamess/gaussian_job.h"
#include "readers/gaussian_gamess/gaussian_orient.h"
#include "readers/gaussian_gamess/gaussian_text.h"
#include "results/parserlist_u.h"
#include "results/resultdata_job.h"

namespace qm::gaussjob {

using gausstext::Chars;
// `s` stands at the 1-based column `col` of `line`.
constexpr auto AtColumn = gausstext::At;

// The lower-cased copy (A-Z only).
std::string Lower(std::string_view s);
// Adds line `line` to the job's abstract and records it whole.
void AddDescriptionLine(TJobData& job, const TParserList& list, std::int32_t line);

// The matches of the searches over the whole window made after the steps, found before
// them when the text of the steps is given back as they are read.
struct TGaussWindowHits {
    TIntArray multiplicity;  // the "Multiplicity" lines (ReadChargeAndSymmetry) ...
    TIntArray multiplicitypairs;  // ... and their pairs
    std::int32_t frame = -1;      // the first "Framework group" line
    std::int32_t numerical = -1;  // the first "NUMERICALLY ESTIMATING GRADIENTS" line
};

// The step markers, the markers of the searches made after the steps and the orientation
// titles of a job's window, found in one pass over lines from..to
// (TParserList::FindMarkersFromTo) for the searches of the steps.
struct TGaussStepMarkers {
    std::int32_t from = 0;
    std::int32_t to = -1;
    std::vector<TParserList::TMarkerHit> hits;
};

// Giving back the text of the steps as they are read (results/text_release.h).
struct TGaussStepsRelease {
    TParserList* list = nullptr;     // null: nothing is given back
    std::int64_t cap = 0;            // the lines from here on are read after the steps
    std::vector<std::int32_t> pins;  // lines below the cap read after the steps (sorted)
    std::int32_t releasedto = 0;     // the text below this line was given back
    std::int32_t lastheader = -1;    // the last step header of the scan steps read so far
};

// Reading state of one job.
struct TGaussJobState {
    TGaussRouteState route;
    TGaussOrientState orient;
    bool optimized = true;
    bool stationary = false;
    bool g09ircformat = false;
    std::optional<TGaussWindowHits> hits;
    std::optional<TGaussStepMarkers> markers;
    TGaussStepsRelease release;
};

// A plain optimisation that ends a big text read once by the loading road (ReadOnceText)
// gives the text of its steps back as they are read: this finds the matches of the
// searches over the whole window made after the steps (state.hits) and sets
// state.release. Nothing for another job (or when a step may be read again: numerically
// estimated gradients).
void PrepareStepsTextRelease(const TJobData& job, const TParserList& list, std::int32_t begline,
                             std::int32_t lastline, TGaussJobState& state);

// The IRC start geometry, the step markers, the scan steps and their step geometries.
// Afterwards route.curline is the last line of the last step geometry (begline - 1
// without any).
void ReadGaussSteps(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline,
                    TGaussJobState& state);
// The optimisation-parameter table ("Name  Definition ...") into FOptParams.
void ReadOptParams(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline);
// With numerically estimated gradients: keeps only the optimisation points (a geometry
// without convergence table right after one with it) and rereads their convergence data.
// (The gradients' note is taken from state.hits when they were found.)
void CheckDeleteJobHasNumOptGeoms(TJobData& job, const TParserList& list, std::int32_t begline,
                                  std::int32_t lastline, const TGaussJobState& state);
// Parameter values and names of the scan steps of a scan or IRC job.
void ReadScanData(TJobData& job, const TParserList& list, std::int32_t lastline, const TGaussJobState& state);
// An optimisation whose steps registered rigid-scan parameters becomes a non-relaxed
// scan with one scan step per geometry.
void ConvertRigidScan(TJobData& job);
// Every normal mode of the frequency blocks after route.curline.
void ReadGaussFrequencies(TJobData& job, const TParserList& list, std::int32_t lastline, TGaussJobState& state);
// The anharmonic tables after the frequency blocks (lines beg..last): the first
// "Anharmonic Infrared Spectroscopy" section with its fundamental bands, overtones and
// combination bands becomes the job's five anharmonic spectra, its rows the job's source
// lines. False, with nothing stored, when a title or the first row of a table is missing.
bool ReadAnharmFreqData(TJobData& job, const TParserList& list, std::int32_t beg, std::int32_t last);
// The numbers of an anharmonic table row, one per word holding a "." (0 for such a
// word that is not a number), in row order.
std::vector<double> AnharmRowNumbers(std::string_view row);
// The thermochemistry summary into the abstract and FThermochemData.
void ReadGaussThermochemistry(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline);

}  // namespace qm::gaussjob
