#pragma once
// Helpers shared by the pieces of the Gaussian job reader.
#include <cstdint>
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

// Reading state of one job.
struct TGaussJobState {
    TGaussRouteState route;
    TGaussOrientState orient;
    bool optimized = true;
    bool stationary = false;
    bool g09ircformat = false;
};

// The IRC start geometry, the step markers, the scan steps and their step geometries.
// Afterwards route.curline is the last line of the last step geometry (begline - 1
// without any).
void ReadGaussSteps(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline,
                    TGaussJobState& state);
// The optimisation-parameter table ("Name  Definition ...") into FOptParams.
void ReadOptParams(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline);
// With numerically estimated gradients: keeps only the optimisation points (a geometry
// without convergence table right after one with it) and rereads their convergence data.
void CheckDeleteJobHasNumOptGeoms(TJobData& job, const TParserList& list, std::int32_t begline,
                                  std::int32_t lastline);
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
