// The frequency part of an ADF run: its geometry, the normal modes and the IR
// intensities (km/mol) of the list of all frequencies.
#include <array>
#include <string>
#include <string_view>

#include "foundation/simplefuncs_text.h"
#include "readers/adf/adf_job_detail.h"
#include "readers/reader_columns.h"

namespace qm::adfjob {

namespace {

using namespace readercols;

// A new mode named by its frequency field; true when the field converted.
TFreqGeometry& NewMode(TJobData& job, std::string_view field, bool& converted) {
    TFreqGeometry& mode = job.GrowFrequencies();
    double freq = 0;
    converted = TryStrToFloat(field, freq);
    mode.FFreq = converted ? freq : 0;
    mode.Name = converted ? "Frequency " + FloatToStr(freq) : "Frequency ???";
    return mode;
}

}  // namespace

void TADFReader::ReadFrequencies() {
    static constexpr std::array<std::string_view, 4> markers{"F R E Q U E N C I E S",
                                                             "F R E Q U E N C Y    A N A L Y S I S",
                                                             "Mobile Block Hessian Modes", "Normal Mode Frequencies"};
    static constexpr std::array<std::int32_t, 4> cols{48, 41, 2, 2};
    std::int32_t kind = -1;
    const std::int32_t f = list.FindCopiesFromTo(markers, cols, static_cast<std::int32_t>(markers.size()), p, lastline, kind);
    if (f < 0) return;
    if (job.ftype == jtopt) job.ftype = jtoptfreq;
    if (job.ftype == jtsingle) job.ftype = jtfreq;
    job.fname = std::string(JobTypeName(job.ftype));
    FindReadOptGeom_Prop(job.MainGeometry(), f + 1, lastline, false, true, true);

    const bool tablelayout = kind >= 2;
    const std::int32_t start = tablelayout ? f : list.FindCopyFromTo("Vibrations and Normal Modes", 2, f, lastline);
    if (start < 0) return;
    std::int32_t end = list.FindCopyFromTo("=============", 2, start + 5, lastline);
    if (end < 0) end = lastline;
    const std::int32_t n = job.SourceAtoms(0).atoms.Count();

    if (!tablelayout) {
        for (const std::int32_t d : list.FindAllCopiesFromTo("------------------------", 15, start, end)) {
            const std::string_view head = list.AnsiLine(d - 1);
            const std::size_t modes = Words(head).size();
            for (std::size_t w = 0; w < modes; ++w) {
                const std::int32_t shift = 30 * static_cast<std::int32_t>(w);
                bool converted = false;
                TFreqGeometry& mode = NewMode(job, Chars(head, 21 + shift, 30 + shift), converted);
                if (converted) mode.AddSourceLine(d - 1, 21 + shift, 30 + shift);
                mode.Assign(StrictCoords(list, d + 1, n, {15 + shift, 8, 23 + shift, 8, 31 + shift, 8}));
                mode.AddSourceSection(list, d + 1, d + n, 15 + shift, 38 + shift);
            }
        }
    } else {
        TIntArray kinds;
        const TIntArray lines =
            list.FindAllCopiesFromTo({"Frequency (cm-1):", "Frequency (cm-1):"}, {17, 19}, 2, start, end, kinds);
        const bool newer = lines.Count() > 0 && At(list.AnsiLine(lines[0]), "Frequency (cm-1):", 19);
        const std::int32_t a = newer ? 2 : 0;
        for (const std::int32_t line : lines) {
            const std::string_view text = list.AnsiLine(line);
            bool converted = false;
            TFreqGeometry& mode = NewMode(job, Chars(text, 34 + a, 48 + a), converted);
            if (converted) mode.AddSourceLine(line, list);
            ReadIRIntensity(mode, text, 74, 14);
            const std::int32_t rows = newer ? line + 2 : line + 1;
            mode.Assign(newer ? StrictCoords(list, rows, n, {13, 15, 28, 11, 39, 11})
                              : StrictCoords(list, rows, n, {11, 12, 23, 12, 35, 12}));
            mode.AddSourceLineStrip(list, rows, rows + n - 1);
        }
    }

    // The intensities of the list of all frequencies, one row per mode.
    const std::int32_t listhead = list.FindCopyFromTo("List of All Frequencies:", 2, p, lastline);
    const std::int32_t first = listhead >= 0 ? PointRow(list, 18, listhead, listhead + 15) : -1;
    if (first < 0 || RowsEnd(list, 18, first, lastline) - first != job.FrequenciesCount() ||
        CharAt(list.AnsiLine(first), 58) != '.')
        return;
    for (std::int32_t q = 0; q < job.FrequenciesCount(); ++q) {
        TFreqGeometry& mode = job.Frequency(q);
        if (ReadIRIntensity(mode, list.AnsiLine(first + q), 48, 17)) mode.AddSourceLine(first + q, list);
    }
}

}  // namespace qm::adfjob
