// The normal modes of a Molpro frequency calculation.
#include <string>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "readers/gaussian_gamess/gaussian_text.h"
#include "readers/molpro/molpro_job.h"
#include "readers/reader_support.h"
#include "results/resultdata_maingeom.h"

namespace qm {

using namespace gausstext;

namespace {

// Columns count from 1 and a mode owns 12 characters from column 24 on, so mode i = 1 takes
// columns 36 to 47.
constexpr std::int32_t cFirstModeColumn = 24;
constexpr std::int32_t cModeWidth = 12;

// Mode i's field of a line.
std::string_view ModeField(const TParserList& list, std::int32_t line, std::int32_t i) {
    return Field(list.AnsiLine(line), cFirstModeColumn + cModeWidth * i, cModeWidth);
}

// One block of modes: W the "Wavenumbers" line, D the first displacement row.
void ReadBlock(TJobData& job, const TParserList& list, std::int32_t W, std::int32_t D, bool imaginary) {
    const std::int32_t n = job.fatoms.Count();
    // One decimal point per value in the first displacement row gives the number of modes, so a
    // block that is not full needs no special case.
    const std::int32_t modes = CharsCountInString(list.AnsiLine(D), '.');
    const std::int32_t intens = list.FindCopyFromTo("Intensities", 2, W, W + 5);
    const bool relative = intens >= 0 && Field(list.AnsiLine(intens + 1), 15, 8) == "relative";
    for (std::int32_t i = 0; i < modes; ++i) {
        TFreqGeometry& mode = job.GrowFrequencies();
        for (std::int32_t j = 0; j < n; ++j) {
            // An atom takes three rows (x, y, z), so atom j = 2 starts at D + 6.
            const std::int32_t row = D + 3 * j;
            mode.Add(TVect{SafeStrToFloat(ModeField(list, row, i), 0), SafeStrToFloat(ModeField(list, row + 1, i), 0),
                           SafeStrToFloat(ModeField(list, row + 2, i), 0)});
        }
        mode.FFreq = SafeStrToFloat(ModeField(list, W, i), 0);
        // An imaginary mode is stored as a negative wavenumber, 120.5 as -120.5, while its
        // description keeps the printed text.
        if (imaginary) mode.FFreq = -mode.FFreq;
        const std::string_view symfield = ModeField(list, W - 1, i);
        const std::vector<std::string_view> symwords = Words(symfield);
        // A lone word here is taken as the mode's number, and FSym is then left as it was.
        if (symwords.size() > 1) mode.FSym = std::string(symwords.back());

        // The 23 spaces match the width of the captions below, so the values line up.
        mode.Description.Add(std::string(23, ' ') + std::string(symfield));
        mode.Description.Add(" Wavenumber  [cm-1]    " + std::string(ModeField(list, W, i)));
        if (intens >= 0) {
            double value = 0;
            mode.FHasIRInten = TryNumber(ModeField(list, intens, i), value);
            if (mode.FHasIRInten) mode.FIRInten = value;
            mode.Description.Add(" Intensity   [km/mol]  " + std::string(ModeField(list, intens, i)));
            if (relative)
                mode.Description.Add(" Intensity   [relative]" + std::string(ModeField(list, intens + 1, i)));
        }
        const std::int32_t col = cFirstModeColumn + cModeWidth * i;
        mode.AddSourceSection(list, W - 1, D + 3 * n - 1, col, col + cModeWidth - 1);
    }
}

}  // namespace

void ReadMolproNormalModes(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t header) {
    // The caller must have set jtopt before this call, or an optimisation with frequencies ends up
    // as plain jtfreq.
    job.ftype = job.ftype == jtopt ? jtoptfreq : jtfreq;
    bool imaginary = false;
    std::int32_t P = header;
    while (true) {
        const std::int32_t W = list.FindCopyFromTo("Wavenumbers", 2, P + 1, P + 10);
        if (W < 0) break;
        const std::int32_t D = FindPointAtColumn(list, 30, W + 1, W + 10);
        if (D < 0) break;
        const std::int32_t blockheader = list.FindCopyFromTo("Normal Modes", 2, W - 5, W - 1);
        // A block without its own "Normal Modes" line keeps the sign rule of the block before it.
        if (blockheader >= 0) imaginary = Field(list.AnsiLine(blockheader), 18, 9) == "imaginary";
        ReadBlock(job, list, W, D, imaginary);
        job.UpdateFreqsNames();
        // P moves to the line after the last displacement row, so the next search can't find the
        // same block again.
        P = D + 3 * job.fatoms.Count();
    }
    if (job.SearchConspect(list, {"Hessian"}, {22}, {-1}, 1, begline, begline + 30)) job.fdescription.Add("");
    if (job.SearchConspect(list, {"Computing"}, {2}, {-1}, 1, begline, begline + 30)) job.fdescription.Add("");
}

}  // namespace qm
