// The Q-Chem job reader: kind of job, atoms, geometries and vibrational modes.
#include "readers/qchem/qchem_job.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "molecule/chemdata_u.h"
#include "readers/gaussian_gamess/gaussian_text.h"
#include "readers/reader_guard.h"
#include "readers/step_workers.h"
#include "results/resultdata_finish.h"

namespace qm {

using namespace gausstext;

namespace {

// The table headings come in two spacings each, so searches pass both texts with one start column
// per text. The atom headings both start at column 11, the convergence headings at 30 and 29.
constexpr std::string_view cAtomHead1 = "Atom         X            Y            Z";
constexpr std::string_view cAtomHead2 = "Atom           X                Y                Z";
constexpr std::string_view cConvTable1 = "Maximum     Tolerance    Cnvgd?";
constexpr std::string_view cConvTable2 = "Maximum         Tolerance       Converged?";

// The atom list from the first coordinate table; false when the table is missing.
bool FindReadAtoms(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    std::int32_t found = -1;
    const std::int32_t head = list.FindCopiesFromTo({cAtomHead1, cAtomHead2}, {11, 11}, 2, begline, lastline, found);
    if (head < 0) return false;
    // The rows lie between two dashed lines: the first within five lines of the heading, the
    // second anywhere up to the window's end. Without either one the table counts as missing.
    const std::int32_t dash1 = list.FindCopyFromTo("----", 2, head, head + 5);
    if (dash1 < 0) return false;
    const std::int32_t dash2 = list.FindCopyFromTo("----", 2, dash1 + 1, lastline);
    if (dash2 < 0) return false;
    job.fatoms.SetCount(0);
    // The element label is taken from characters 10..13 of the row. The number of rows added here
    // is the atom count that the later tables are read by.
    for (std::int32_t i = dash1 + 1; i < dash2; ++i)
        job.fatoms.Add(GetAtomCharge(std::string(TrimmedView(Field(list.AnsiLine(i), 10, 4)))));
    return true;
}

// The last word of a line as a number.
bool LastWordNumber(std::string_view line, double& value) {
    const std::vector<std::string_view> words = Words(line);
    return !words.empty() && TryStrToFloat(words.back(), value);
}

// The values of the mode's description lines.
void ReadModeValues(TFreqGeometry& mode) {
    const TParserList& d = mode.Description;
    for (std::int32_t i = 0; i < d.Count(); ++i) {
        const std::string_view line = d.AnsiLine(i);
        // The flag in each condition makes the first value that converts win. A line that does not
        // convert leaves its flag false, so a later line with the same label can still supply the
        // value.
        if (At(line, "Frequency:", 2) && !mode.FHasFreq) {
            mode.FHasFreq = LastWordNumber(line, mode.FFreq);
        } else if (At(line, "IR Intens:", 2) && !mode.FHasIRInten) {
            mode.FHasIRInten = LastWordNumber(line, mode.FIRInten);
        } else if (At(line, "Raman Intens:", 2) && !mode.FHasRamAct) {
            mode.FHasRamAct = LastWordNumber(line, mode.FRamAct);
        }
    }
}

// The blocks of the frequency section that starts at `vibline`.
void ReadFrequencies(TJobData& job, const TParserList& list, std::int32_t vibline, std::int32_t lastline) {
    // Modes are printed side by side in blocks. Each pass finds one block by its frequency line,
    // its X Y Z heading and the first row with a point at column 14, and the loop ends when one of
    // them is not near enough.
    const std::int32_t n = job.fatoms.Count();
    std::int32_t cursor = vibline - 1;
    while (true) {
        const std::int32_t fl = list.FindCopyFromTo("Frequency:", 2, cursor, std::min(cursor + 10, lastline));
        if (fl < 0) break;
        const std::int32_t hdr = list.FindCopyFromTo("X      Y      Z", 16, fl, std::min(fl + 20, lastline));
        if (hdr < 0) break;
        const std::int32_t first = list.FindCopyFromTo(".", 14, hdr, std::min(hdr + 3, lastline));
        if (first < 0) break;
        // Each frequency has one decimal point, so the points count the modes of the block:
        // "1600.12  3650.45  3750.33" gives 3.
        const std::int32_t modes = CharsCountInString(list.AnsiLine(fl), '.');
        for (std::int32_t i = 0; i < modes; ++i) {
            TFreqGeometry& mode = job.GrowFrequencies();
            // ReadModeValues skips a frequency whose flag is already set, so the flag must start
            // as false.
            mode.FHasFreq = false;
            // Modes stand 23 characters apart. The x field of mode 0 is 11..17, of mode 1 34..40
            // and of mode 2 57..63.
            const std::int32_t col = 23 * i;
            for (std::int32_t j = 0; j < n; ++j) {
                const std::string_view row = list.AnsiLine(first + j);
                mode.Add({SafeStrToFloat(Field(row, col + 11, 7), 0), SafeStrToFloat(Field(row, col + 18, 7), 0),
                          SafeStrToFloat(Field(row, col + 25, 7), 0)});
            }
            // Each line above the displacement heading becomes a line for this mode alone: the
            // 14-character label, then the mode's own 10-character value. Labels keep their column
            // and the value comes last, which is what ReadModeValues relies on.
            for (std::int32_t k = fl - 1; k < hdr; ++k) {
                const std::string_view line = list.AnsiLine(k);
                mode.Description.Add(std::string(Field(line, 1, 14)) + "    " + std::string(Field(line, col + 15, 10)));
            }
            ReadModeValues(mode);
            mode.AddSourceSection(list, fl - 1, hdr - 1, col + 15, col + 31);
            mode.AddSourceSection(list, first, first + n - 1, col + 11, col + 31);
        }
        cursor = std::max(first + n - 1, fl + 1);
    }
    job.UpdateFreqsNames();
}

// Cuts the window into steps at the convergence tables, reads the steps on workers and groups the
// geometries in one scan. `curline` ends at the position left by the last step that had
// coordinates.
void ReadOptimisation(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline,
                      std::int32_t& curline) {
    TIntArray nums;
    TIntArray ends = list.FindAllCopiesFromTo({cConvTable1, cConvTable2}, {30, 29}, 2, curline, lastline, nums);
    // Five more lines take the body of the convergence table into its own step. Headings at 500
    // and 900 in a window 100..2000 give the steps 100..505 and 506..905. A heading too near the
    // end of the window stays as it is.
    for (std::int32_t k = 0; k < ends.Count(); ++k)
        if (ends[k] < lastline - 5) ends[k] = ends[k] + 5;
    if (ends.Count() == 0) {
        // Without a convergence table the whole window is read as a single step.
        ends.Add(lastline);
    } else {
        // A coordinate table after the last convergence table is one more step.
        std::int32_t found = -1;
        if (list.FindCopiesFromTo({cAtomHead1, cAtomHead2}, {11, 11}, 2, ends[ends.Count() - 1], lastline, found) >= 0)
            ends.Add(lastline);
    }
    // Each step leaves the reading position after what it read; a step without
    // coordinates leaves it where the step before left it.
    constexpr std::int32_t cUnmoved = std::numeric_limits<std::int32_t>::min();
    std::vector<std::int32_t> positions(static_cast<std::size_t>(ends.Count()), cUnmoved);
    ReadStepsOnWorkers(
        job, ends.Count(), std::int64_t{lastline} - begline + 1, [&](TStepGeometry& step, std::int32_t k) {
            // Each step writes to its own element of `positions`, so the workers share no reading
            // position. The loop below goes through them in step order, whichever worker finished
            // first.
            FindReadFromQChemList(step, list, k == 0 ? begline : ends[k - 1] + 1, ends[k],
                                  positions[static_cast<std::size_t>(k)]);
        });
    for (const std::int32_t position : positions)
        if (position != cUnmoved) curline = position;
    job.SetScanCount(1);
    TScanBorderData& scan = job.ScanBorder(0);
    scan.name = "Optimization steps";
    scan.firstgeometry = 0;
    scan.lastgeometry = job.GeometriesCount() - 1;
    // With no geometries lastgeometry would be -1, so the scan is taken away again.
    if (job.GeometriesCount() == 0) job.SetScanCount(0);
}

// The order matters: atoms come first because the geometry and mode tables are read by their
// count, and geometries come before the modes because they move `curline`.
void ReadJob(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    job.ftype = jtsingle;
    std::int32_t curline = begline;
    if (list.FindCopyFromTo("GEOMETRY OPTIMIZATION", 4, begline, lastline) >= 0 ||
        list.FindCopyFromTo("STARTING GEOMETRY OPTIMIZER", 17, begline, lastline) >= 0)
        job.ftype = jtopt;
    // A job without an atom table ends here with only its type set; FinishReadJob is not run.
    if (!FindReadAtoms(job, list, begline, lastline)) return;

    if (job.ftype == jtsingle) {
        FindReadFromQChemList(job.MainGeometry(), list, begline, lastline, curline);
        job.MainGeometry().WatchExisting();
    } else {
        ReadOptimisation(job, list, begline, lastline, curline);
    }

    // The search starts behind the last geometry read, so a heading before that position is not
    // taken.
    const std::int32_t vib = list.FindCopyFromTo("VIBRATIONAL FREQUENCIES", 12, curline, lastline);
    if (vib >= 0) {
        // The type must be final before FinishReadJob, which names the job after it.
        job.ftype = job.ftype == jtopt ? jtoptfreq : jtfreq;
        ReadFrequencies(job, list, vib, lastline);
    }

    job.UpdateOptGeometriesNames();
    job.UpdateFreqsNames();
    FinishReadJob(job);
}

}  // namespace

// When ReadJob raises, its finishing steps are skipped and the guard sets the flags and the name
// instead.
void ReadFromQChemList(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    ReadJobGuarded(job, [&] { ReadJob(job, list, begline, lastline); });
}

}  // namespace qm
