#pragma once
// The excited states of a Gaussian TD-DFT, TDA, CIS or ZINDO step: energies, wavelengths,
// oscillator strengths, orbital transitions and the tables of transition moments and
// rotatory strengths, read into the step's spectrum record.
#include <cstdint>
#include <string_view>

#include "results/parserlist_u.h"
#include "results/resultdata_step.h"

namespace qm {

// Reads the excited states of lines begline..lastline into step.EditSpectrum(). True when
// "Excited State" lines were read; begline and lastline are then the first and the last
// of them. False otherwise, with both unchanged. Spectrum 0 is named by the calculation
// kind of the job's route section ("td", "tda", "cis", "zindo"); a step without a job or
// whose route names none of these reads nothing. Never throws on bad text: values that do
// not convert give 0, a moment table that lacks a vector component marks the job's
// FSignificantReadError.
bool FindReadTDDFTFromGaussList(TStepGeometry& step, const TParserList& list, std::int32_t& begline,
                                std::int32_t& lastline);

// One orbital label of a transition row: "10A" gives 10 (alpha), "11B" gives 11 with
// isbeta true, "25" gives 25 (alpha). A blank or unconvertible label gives 0.
void SafeStrToOrbNumAndAB(std::string_view str, std::int32_t& orbnum, bool& isbeta);

}  // namespace qm
