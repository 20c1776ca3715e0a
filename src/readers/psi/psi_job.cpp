// The Psi job reader: atoms, optimisation steps and harmonic modes.
#include "readers/psi/psi_job.h"

#include <algorithm>
#include <string>

#include "molecule/chemdata_u.h"
#include "readers/gaussian_gamess/gaussian_text.h"
#include "readers/reader_guard.h"
#include "results/resultdata_finish.h"

namespace qm {

using namespace gausstext;

namespace {

constexpr std::string_view cVibAnalysis = "==> Harmonic Vibrational Analysis <==";

// The atom list under the first "Center X" table; false when there is none.
bool WatchAtoms(TJobData& job, const TParserList& list) {
    // The element symbols come from the first word of each row, starting two lines below the
    // heading and ending before the first blank line. When no blank line follows, the function
    // still returns true but leaves the atom list empty, so the later readers work with zero
    // atoms.
    const std::int32_t head = list.FindCopyFromTo("Center              X", 8, 0, list.Count() - 1);
    if (head < 0) return false;
    const std::int32_t blank = list.FindFreeString(head + 2, list.Count() - 1);
    job.fatoms.SetCount(0);
    if (blank < 0) return true;
    for (std::int32_t i = head + 2; i < blank; ++i) {
        const std::vector<std::string_view> words = Words(list.AnsiLine(i));
        job.fatoms.Add(GetAtomCharge(words.empty() ? std::string_view() : words[0]));
    }
    return true;
}

// The lines that open an optimisation step: the optimiser's banner, with its
// "geometry optimizations" at column 22 or, in newer banners, anywhere after "OPTKING".
TIntArray OptimisationLines(const TParserList& list) {
    TIntArray lines;
    for (std::int32_t i = 0; i < list.Count(); ++i) {
        const std::string_view line = list.AnsiLine(i);
        if (At(line, "geometry optimizations", 22)) {
            lines.Add(i);
        } else {
            const std::size_t opt = line.find("OPTKING");
            // The second search starts at the "OPTKING" hit, so a line with the two texts in the
            // reverse order does not count as a banner.
            if (opt != std::string_view::npos && line.find("geometry optimizations", opt) != std::string_view::npos)
                lines.Add(i);
        }
    }
    return lines;
}

// The modes of the "Frequency:" layout.
void ReadFrequencyLines(TJobData& job, const TParserList& list, std::int32_t from) {
    const std::int32_t n = job.fatoms.Count();
    const TIntArray modes = list.FindAllCopiesFromTo("Frequency:", 4, from, list.Count() - 1);
    for (std::int32_t k = 0; k < modes.Count(); ++k) {
        const std::int32_t line = modes[k];
        // The first displacement row is recognised by its decimal point in column 10, at most five
        // lines below the frequency. The check comes before GrowFrequencies, so a heading without
        // rows leaves no empty mode behind.
        const std::int32_t first = list.FindCopyFromTo(".", 10, line, line + 5);
        if (first < 0) continue;
        TFreqGeometry& mode = job.GrowFrequencies();
        // One row per atom in the order of fatoms, with x, y and z in adjacent fields 8 wide that
        // start at columns 6, 14 and 22.
        mode.Assign(list.ExtractCoordsColumn(first, first + n - 1, 6, 8, 14, 8, 22, 8));
        mode.FHasFreq = TryStrToFloat(Field(list.AnsiLine(line), 16, 12), mode.FFreq);
        mode.AddSourceSection(list, first, first + n - 1, 6, 29);
    }
    job.UpdateFreqsNames();
}

// The order matters: the atoms come first because the geometry and mode readers take their row
// counts from fatoms, and the job type is settled before the geometries because it decides between
// start geometry plus steps and a single main geometry. Without an atom table the job stays
// jtsingle and nothing further is read.
void ReadJob(TJobData& job, const TParserList& list) {
    job.ftype = jtsingle;
    if (!WatchAtoms(job, list)) return;
    const std::int32_t last = list.Count() - 1;
    const TIntArray opts = OptimisationLines(list);
    if (opts.Count() > 0) job.ftype = jtopt;
    std::int32_t harmonic = list.FindCopyFromTo("Harmonic Frequency", 15, 0, last);
    const std::int32_t analysis = list.FindCopyFromToInAnyPosition(cVibAnalysis, 0, last);
    if (harmonic >= 0 || analysis >= 0) job.ftype = job.ftype == jtopt ? jtoptfreq : jtfreq;

    const std::int32_t displacement = list.FindCopyFromTo("Loading displacement 2 of", 9, 0, last);
    // The main computation ends where the second displaced geometry is loaded. Without this limit
    // the last window would also collect the SCF runs of the displaced geometries.
    const std::int32_t mainend = displacement >= 0 ? displacement : last;
    const std::int32_t startend = opts.Count() > 0 ? opts[0] : last;
    if (job.JobTypeHasOpt()) {
        ReadPsiGeom(job.StartGeometry(), list, 0, startend);
        job.StartGeometry().Name = "Initial geometry";
        for (std::int32_t k = 0; k < opts.Count(); ++k) {
            TStepGeometry& step = job.GrowGeometries();
            ReadPsiGeom(step, list, opts[k], k + 1 < opts.Count() ? opts[k + 1] : mainend);
            // The banner after the last computation opens no step.
            if (step.Count() == 0) job.ExtractGeometry(job.GeometriesCount() - 1);
        }
    } else {
        ReadPsiGeom(job.MainGeometry(), list, 0, mainend);
        job.MainGeometry().Name = "Single point geometry";
    }

    if (harmonic >= 0) ReadFrequencyLines(job, list, harmonic);
    // The analysis tables are read only when the "Frequency:" layout gave no modes, so an output
    // with both does not get its modes twice. ReadPsiVibrationalAnalysis leaves the naming to its
    // caller.
    if (job.FrequenciesCount() == 0 && analysis >= 0) {
        ReadPsiVibrationalAnalysis(job, list, analysis, last);
        job.UpdateFreqsNames();
    }

    if (job.JobTypeHasOpt()) job.SetStandScanBorders();
    job.UpdateOptGeometriesNames();
    FinishReadJob(job);
}

// A frequency word of the analysis table: a trailing "i" marks an imaginary mode.
bool AnalysisFrequency(std::string_view word, double& value) {
    const bool imaginary = !word.empty() && word.back() == 'i';
    if (imaginary) word.remove_suffix(1);
    if (!TryStrToFloat(word, value)) return false;
    if (imaginary) value = -value;
    return true;
}

// The words of a row after its label.
std::vector<std::string_view> WordsAfter(std::string_view line, std::string_view label) {
    const std::size_t at = line.find(label);
    return at == std::string_view::npos ? std::vector<std::string_view>() : Words(line.substr(at + label.size()));
}

}  // namespace

// Each pass of the loop handles one table: its frequency row, the optional IR row and the atom
// rows below the dashes. A frequency row with no dashed line within 15 lines ends the reading, and
// the modes already added stay.
std::int32_t ReadPsiVibrationalAnalysis(TJobData& job, const TParserList& list, std::int32_t begline,
                                        std::int32_t lastline) {
    const std::int32_t n = job.fatoms.Count();
    const std::int32_t before = job.FrequenciesCount();
    std::int32_t pos = begline;
    while (true) {
        const std::int32_t freqline = list.FindCopyFromTo("Freq [cm^-1]", 3, pos, lastline);
        if (freqline < 0) break;
        const std::int32_t dashes = list.FindCopyFromTo("-----", 3, freqline, std::min(freqline + 15, lastline));
        if (dashes < 0) break;
        const std::vector<std::string_view> freqs = WordsAfter(list.AnsiLine(freqline), "Freq [cm^-1]");
        // The search stops at this table's dashes, so a table without intensities cannot pick up
        // the row of the next one.
        const std::int32_t irline = list.FindCopyFromTo("IR activ [km/mol]", 3, freqline, dashes);
        const std::vector<std::string_view> irs =
            irline >= 0 ? WordsAfter(list.AnsiLine(irline), "IR activ [km/mol]") : std::vector<std::string_view>();
        for (std::size_t i = 0; i < freqs.size(); ++i) {
            TFreqGeometry& mode = job.GrowFrequencies();
            mode.FHasFreq = AnalysisFrequency(freqs[i], mode.FFreq);
            mode.FHasIRInten = i < irs.size() && TryStrToFloat(irs[i], mode.FIRInten);
            mode.AddSourceLine(freqline, list);
            if (irline >= 0) mode.AddSourceLine(irline, list);
            for (std::int32_t j = 0; j < n; ++j) {
                const std::vector<std::string_view> row = Words(list.AnsiLine(dashes + 1 + j));
                // Two words precede the displacements in a row, then come three per mode. The
                // third mode (i = 2) starts at word 8 and needs words 8 to 10, so the row must
                // have at least 11 words.
                const std::size_t x = 2 + 3 * i;
                TVect v;
                if (row.size() >= x + 3) {
                    v.x = SafeStrToFloat(row[x], 0);
                    v.y = SafeStrToFloat(row[x + 1], 0);
                    v.z = SafeStrToFloat(row[x + 2], 0);
                }
                // A vector is added even for a short row, which keeps one entry per atom and the
                // indices in step with fatoms.
                mode.Add(v);
            }
            mode.AddSourceLineStrip(list, dashes + 1, dashes + n);
        }
        // Continues at the last atom row of this table, and in any case beyond its frequency row,
        // so the same table is not found again.
        pos = std::max(dashes + n, freqline + 1);
    }
    return job.FrequenciesCount() - before;
}

void ReadFromPsiList(TJobData& job, const TParserList& list) {
    ReadJobGuarded(job, [&] { ReadJob(job, list); });
}

}  // namespace qm
