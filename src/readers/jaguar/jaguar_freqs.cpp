// The vibrational modes of a Jaguar frequency calculation.
#include <string>

#include "foundation/simplefuncs_text.h"
#include "readers/gaussian_gamess/gaussian_text.h"
#include "readers/jaguar/jaguar_job.h"
#include "readers/reader_support.h"
#include "results/resultdata_maingeom.h"

namespace qm {

using namespace gausstext;

namespace {

// The columns of the frequency blocks, taken from the first "frequencies" line.
struct TJaguarFreqLayout {
    std::int32_t start = 14;   // the column of mode 0's field
    std::int32_t width = 9;    // the width of a mode's field
    std::int32_t rowdot = 17;  // the column of the "." that marks a displacement row
};

TJaguarFreqLayout LayoutOf(std::string_view line) noexcept {
    TJaguarFreqLayout layout;
    layout.start = CharAt(line, 24) == '.' ? 18 : 14;
    layout.rowdot = layout.start + 3;
    if (CharAt(line, layout.start + 16) == '.') {
        layout.width = 10;
        layout.start -= 1;
    }
    return layout;
}

// One block: F the "frequencies" line, Q the first displacement row, last its last row.
void ReadBlock(TJobData& job, const TParserList& list, const TJaguarFreqLayout& layout, std::int32_t F,
               std::int32_t Q, std::int32_t last) {
    const std::int32_t n = job.SourceAtoms(cStandardOrient).atoms.Count();
    const std::int32_t modes = CharsCountInString(list.AnsiLine(F), '.');
    const std::int32_t ir = list.FindCopyFromTo("intensities", 3, F, F + 12);
    const std::int32_t raman = list.FindCopyFromTo("Raman Int.", 3, F, F + 12);
    for (std::int32_t i = 0; i < modes; ++i) {
        const std::int32_t col = layout.start + i * layout.width;
        auto field = [&](std::int32_t line) { return Field(list.AnsiLine(line), col, layout.width); };
        TFreqGeometry& mode = job.GrowFrequencies();
        mode.SetCapacity(n);
        for (std::int32_t j = 0; j < n; ++j) {
            const std::int32_t row = Q + 3 * j;
            mode.Add(TVect{StrToFloat(field(row)), StrToFloat(field(row + 1)), StrToFloat(field(row + 2))});
        }
        for (std::int32_t line = F; line < Q; ++line)
            mode.Description.Add(std::string(Chars(list.AnsiLine(line), 1, layout.start - 1)) + std::string(field(line)));
        mode.FFreq = StrToFloat(field(F));
        if (ir >= 0) {
            mode.FHasIRInten = true;
            mode.FIRInten = StrToFloat(field(ir));
        }
        if (raman >= 0) {
            mode.FHasRamAct = true;
            mode.FRamAct = StrToFloat(field(raman));
        }
        mode.Name = "Frequency " + FloatToStr(mode.FFreq);
        mode.AddSourceSection(list, F, last, col, col + layout.width);
    }
}

}  // namespace

void ReadJaguarFrequencies(TJobData& job, const TParserList& list, std::int32_t from, std::int32_t lastline) {
    const std::int32_t harmonic = list.FindCopyFromTo("harmonic frequencies in", 3, from, lastline);
    if (harmonic < 0) return;
    const std::int32_t F0 = list.FindCopyFromTo("frequencies", 3, harmonic, harmonic + 10);
    if (F0 < 0) return;
    const TJaguarFreqLayout layout = LayoutOf(list.AnsiLine(F0));
    const std::int32_t n = job.SourceAtoms(cStandardOrient).atoms.Count();
    std::int32_t W = F0 - 1;
    while (true) {
        const std::int32_t F = list.FindCopyFromTo("frequencies", 3, W, lastline);
        if (F < 0) break;
        const std::int32_t Q = FindPointAtColumn(list, layout.rowdot, F, F + 10);
        if (Q < 0) break;
        const std::int32_t blank = list.FindFreeString(Q + 1, lastline);
        if (blank < 0) break;
        W = blank - 1;
        if (blank - Q != 3 * n) break;
        ReadBlock(job, list, layout, F, Q, W);
    }
}

}  // namespace qm
