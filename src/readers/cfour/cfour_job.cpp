// The CFOUR job reader: atoms, optimisation cycles and the normal-coordinate analysis.
#include "readers/cfour/cfour_job.h"

#include <algorithm>
#include <array>
#include <string>

#include "foundation/withtext.h"
#include "readers/gaussian_gamess/gaussian_text.h"
#include "readers/reader_guard.h"
#include "results/resultdata_finish.h"

namespace qm {

using namespace gausstext;

namespace {

constexpr std::string_view cCoordsHead = "Coordinates (in bohr)";

// Each table row, recognised by the point in column 27, gives one atomic number, and a number
// field that does not convert gives 0. ReadNormalCoordinates relies on that 0 to tell which atoms
// have no displacement row.
void ReadAtoms(TJobData& job, const TParserList& list, std::int32_t head) {
    job.fatoms.SetCount(0);
    const std::int32_t first = list.FindCopyFromTo(".", 27, head, head + 10);
    if (first < 0) return;
    const std::int32_t stop = list.FindCharAbsenseSafe('.', 27, first, list.Count() - 1);
    for (std::int32_t i = first; i < stop; ++i) job.fatoms.Add(SafeStrToInt(Field(list.AnsiLine(i), 14, 3), 0));
}

// The field columns of mode i (0..2) of a normal-coordinate block.
struct TModeColumns {
    std::array<std::int32_t, 3> first;
    std::array<std::int32_t, 3> last;
    std::int32_t sourcefirst;
    std::int32_t sourcelast;
};
constexpr std::array<TModeColumns, 3> cModeColumns{{{{7, 14, 21}, {13, 20, 28}, 7, 28},
                                                    {{31, 39, 47}, {38, 46, 54}, 29, 54},
                                                    {{57, 65, 73}, {64, 72, 80}, 55, 80}}};

// Pairs two tables by position: the frequency rows, starting at f, and the displacement blocks
// further down. The t leading frequency rows with dashes in columns 7..10 are passed over, since
// the blocks hold no mode for them. Without a frequency table the modes still get their
// displacements.
void ReadNormalCoordinates(TJobData& job, const TParserList& list, std::int32_t analysis) {
    const std::int32_t last = list.Count() - 1;
    const std::int32_t f = list.FindCopyFromTo(".", 29, analysis, analysis + 20);
    std::int32_t t = 0;
    if (f >= 0)
        while (f + t <= last && CharAt(list.AnsiLine(f + t), 29) == '.' &&
               Chars(list.AnsiLine(f + t), 7, 10) == "----")
            ++t;
    std::int32_t p = list.FindCopyFromTo("Normal Coordinates", 36, analysis, last);
    if (p < 0) return;
    std::int32_t m = 0;
    while (true) {
        const std::int32_t b = list.FindCopyFromTo(".", 10, p + 2, p + 10);
        if (b < 0) break;
        p = list.FindCharAbsenseSafe('.', 10, b, last);
        const std::int32_t modes = StringsCountInString(list.AnsiLine(b - 1));
        for (std::int32_t i = 0; i < modes; ++i) {
            TFreqGeometry& mode = job.GrowFrequencies();
            std::int32_t c = 0;
            for (std::int32_t a = 0; a < job.fatoms.Count(); ++a) {
                TVect v;
                // An atom numbered 0 keeps a zero vector and uses up no row, so c counts printed
                // rows, not atoms. With atoms 8, 0, 1 the third atom is read from b + 1.
                if (job.fatoms[a] != 0) {
                    if (i < 3) {
                        const TModeColumns& col = cModeColumns[static_cast<std::size_t>(i)];
                        const std::string_view row = list.AnsiLine(b + c);
                        v = {SafeStrToFloat(Chars(row, col.first[0], col.last[0]), 0),
                             SafeStrToFloat(Chars(row, col.first[1], col.last[1]), 0),
                             SafeStrToFloat(Chars(row, col.first[2], col.last[2]), 0)};
                        mode.AddSourceLine(b + c, col.sourcefirst, col.sourcelast);
                    }
                    ++c;
                }
                mode.Add(v);
            }
            ++m;
            if (f < 0) continue;
            // m was just advanced, so it is 1 for the first mode: with f = 200 and t = 6 that mode
            // takes row 206.
            const std::int32_t row = f + t + m - 1;
            const std::string_view text = list.AnsiLine(row);
            mode.AddSourceLine(row, list);
            mode.FHasFreq = TryStrToFloat(Chars(text, 19, 33), mode.FFreq);
            mode.FHasIRInten = TryStrToFloat(Chars(text, 34, 48), mode.FIRInten);
            const std::vector<std::string_view> words = Words(text);
            mode.FSym = words.empty() ? std::string() : std::string(words[0]);
            mode.Description.Add(text);
        }
        // Forces progress past the first row of this block, otherwise the loop could find the same
        // block again.
        if (p <= b) p = b + 1;
    }
}

void ReadJob(TJobData& job, const TParserList& list) {
    job.ftype = jtsingle;
    const std::int32_t last = list.Count() - 1;
    const std::int32_t g = list.FindCopyFromTo(cCoordsHead, 31, 0, last);
    if (g < 0) return;
    // The atoms must come first: FindReadFromCfourList takes its row count from the job's atom
    // list.
    ReadAtoms(job, list, g);
    const TIntArray cycles = list.FindAllCopiesFromTo("optimization cycle #", 19, 0, last);
    if (cycles.Count() > 0) job.ftype = jtopt;
    if (job.JobTypeHasOpt()) {
        FindReadFromCfourList(job.StartGeometry(), list, g, cycles[0]);
        job.StartGeometry().Name = "Starting geometry (bohr)";
        // Each window ends on the line before the next heading, so three headings grow two
        // geometries. The stretch after the last heading is searched only for the frequency part.
        for (std::int32_t k = 0; k + 1 < cycles.Count(); ++k)
            FindReadFromCfourList(job.GrowGeometries(), list, cycles[k], cycles[k + 1] - 1);
    } else {
        FindReadFromCfourList(job.MainGeometry(), list, g, last);
        job.MainGeometry().Name = "Single point geometry (bohr)";
    }
    const std::int32_t freqfrom = cycles.Count() > 0 ? cycles[cycles.Count() - 1] : g;
    const std::int32_t analysis = list.FindCopyFromTo("Normal Coordinate Analysis", 22, freqfrom, last);
    if (analysis >= 0) {
        ReadNormalCoordinates(job, list, analysis);
        // Asks for the job type before overwriting it, so an optimisation stays one when
        // frequencies are added.
        job.ftype = job.JobTypeHasOpt() ? jtoptfreq : jtfreq;
        job.UpdateFreqsNames();
    }
    if (job.JobTypeHasOpt()) job.SetStandScanBorders();
    job.UpdateOptGeometriesNames();
    FinishReadJob(job);
}

}  // namespace

void ReadFromCFourList(TJobData& job, const TParserList& list) {
    ReadJobGuarded(job, [&] { ReadJob(job, list); });
}

}  // namespace qm
