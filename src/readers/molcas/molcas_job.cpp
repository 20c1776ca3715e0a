// The Molcas job reader: atoms, optimisation markers, steps, scan steps and modes.
#include "readers/molcas/molcas_job.h"

#include <algorithm>
#include <memory>
#include <string>

#include "molecule/chemdata_u.h"
#include "readers/gaussian_gamess/gaussian_text.h"
#include "readers/reader_guard.h"
#include "results/resultdata_finish.h"

namespace qm {

using namespace gausstext;

namespace {

// The atom list of the first coordinate table; -1 when there is none, else its last row.
std::int32_t ReadAtoms(TJobData& job, const TParserList& list, std::int32_t n) {
    std::int32_t head = -1;
    std::int32_t found = -1;
    head = list.FindCopiesFromTo({"Cartesian Coordinates / Bohr, Angstrom", "Cartesian coordinates in Angstrom:"},
                                 {26, 7}, 2, 0, n, found);
    if (head < 0) return -1;
    // When the combined Bohr and Angstrom head came first, a table headed only in Angstrom is
    // preferred if the text has one anywhere.
    if (found == 0) {
        const std::int32_t angstrom = list.FindCopyFromTo("Cartesian coordinates in Angstrom:", 7, 0, n);
        if (angstrom >= 0) head = angstrom;
    }
    std::int32_t which = -1;
    // The first "." at one of three columns within ten lines of the head marks the first row.
    // `which` gives the column, and the table runs until a line has no "." there.
    const std::int32_t first = list.FindCopiesFromTo({".", ".", "."}, {24, 32, 34}, 3, head, std::min(head + 10, n), which);
    if (first < 0) return -1;
    const std::int32_t col = std::array<std::int32_t, 3>{24, 32, 34}[static_cast<std::size_t>(which)];
    const std::int32_t stop = list.FindCharAbsenseSafe('.', col, first, n);
    // The old list is emptied only once a table is found, so a failed search leaves the job's
    // atoms alone.
    job.fatoms.SetCount(0);
    for (std::int32_t i = first; i < stop; ++i)
        job.fatoms.Add(GetAtomCharge(std::string(TrimmedView(Field(list.AnsiLine(i), 12, 2)))));
    return stop - 1;
}

// The displacement blocks after the optimisation (or from the top of the file).
void ReadModes(TJobData& job, const TParserList& list, std::int32_t from, std::int32_t n) {
    std::int32_t found = -1;
    const std::int32_t head =
        list.FindCopiesFromTo({"Normal modes", "Harmonic frequencies in cm-1"}, {2, 2}, 2, from, n, found);
    if (head < 0) return;
    const std::int32_t count = list.Count();
    const std::int32_t firstf = list.FindCopyFromTo("Frequency:", 6, head, std::min(head + 10, count));
    if (firstf < 0) return;
    const std::int32_t atoms = job.fatoms.Count();
    // One line before the first "Frequency:" line, so that the first pass of the loop finds it
    // again.
    std::int32_t p = firstf - 1;
    while (true) {
        // Blocks must follow each other within ten lines; a larger gap ends the modes.
        const std::int32_t f = list.FindCopyFromTo("Frequency:", 6, p, std::min(p + 10, count));
        if (f < 0) break;
        // The first displacement row; label rows ("Intensity:", "Red. mass:") are not rows.
        std::int32_t d = -1;
        for (std::int32_t i = f; i <= std::min(f + 10, count - 1); ++i) {
            const std::string_view line = list.AnsiLine(i);
            if (CharAt(line, 23) == '.' && line.find(':') == std::string_view::npos) {
                d = i;
                break;
            }
        }
        if (d < 0) break;
        const std::string_view fline = list.AnsiLine(f);
        // One point per frequency gives the number of modes in the block. Mode k uses ten
        // characters from 19 + 10k, so the third mode (k = 2) is in columns 39..48 of both the
        // frequency line and the displacement rows.
        const std::int32_t modes = CharsCountInString(fline, '.');
        for (std::int32_t k = 0; k < modes; ++k) {
            TFreqGeometry& mode = job.GrowFrequencies();
            const std::int32_t col = 19 + 10 * k;
            mode.FHasFreq = TryStrToFloatWithIm(Field(fline, col, 10), mode.FFreq);
            // Each atom has three rows, for x, y and z: atom j = 2 is read from d + 6, d + 7 and d
            // + 8.
            for (std::int32_t j = 0; j < atoms; ++j)
                mode.Add({SafeStrToFloat(Field(list.AnsiLine(d + 3 * j), col, 10), 0),
                          SafeStrToFloat(Field(list.AnsiLine(d + 3 * j + 1), col, 10), 0),
                          SafeStrToFloat(Field(list.AnsiLine(d + 3 * j + 2), col, 10), 0)});
            mode.AddSourceSection(list, f, f, col, col + 9);
            mode.AddSourceSection(list, d, d + 3 * atoms - 1, col, col + 9);
        }
        // Moves to the last displacement row. For three atoms with f = 100 and d = 104 that is
        // max(107, 112) = 112.
        p = std::max(f + 3 * atoms - 2, d + 3 * atoms - 1);
        // `p` must pass the current frequency line, or the next search would find it again and
        // never end.
        if (p <= f) p = f + 1;
    }
    if (job.FrequenciesCount() > 0) {
        // Found modes replace the type set before, also jtopt. MakeRelaxedScan runs later and
        // changes only jtopt, so a job with modes stays jtfreq.
        job.ftype = jtfreq;
        job.UpdateFreqsNames();
    }
}

// Steps over the optimisation markers, grouped by the convergence lines.
void ReadSteps(TJobData& job, const TParserList& list, const TIntArray& markers, const TIntArray& conv,
               std::int32_t z, std::int32_t n) {
    job.StartGeometry().Clear();
    // The start geometry is whatever stands above the first marker.
    FindReadFromMolcasList(job.StartGeometry(), list, 0, markers[0]);
    job.StartGeometry().Name = "Initial geometry";
    std::int32_t rangebeg = 0;
    for (std::int32_t s = 0; s < conv.Count(); ++s) {
        const std::int32_t rangeend = conv[s];
        for (std::int32_t j = 0; j < markers.Count(); ++j) {
            // Markers above the previous convergence line already belong to an earlier group.
            if (markers[j] < rangebeg) continue;
            const std::int32_t windowend = j + 1 < markers.Count() ? markers[j + 1] : (z >= 0 ? z : n);
            if (windowend > rangeend && markers[j] > rangeend) continue;
            TStepGeometry& step = job.GrowGeometries();
            FindReadFromMolcasList(step, list, markers[j], windowend);
            // A window without coordinates leaves no step behind, so the borders below count only
            // geometries that were read.
            if (step.Count() == 0) job.ExtractGeometry(job.GeometriesCount() - 1);
        }
        // Taken before GrowScanSteps, while the last border is still that of the previous group.
        // If that one ended at geometry 1, this group starts at 2; a group without geometries gets
        // a last index one below its first.
        const std::int32_t first = job.ScanCount() == 0 ? 0 : job.ScanBorder(job.ScanCount() - 1).lastgeometry + 1;
        TScanBorderData& scan = job.GrowScanSteps();
        scan.firstgeometry = first;
        scan.lastgeometry = job.GeometriesCount() - 1;
        rangebeg = rangeend;
    }
    if (z >= 0) FindReadFromMolcasList(job.MainGeometry(), list, z, n);
    if (job.ScanCount() == 1) job.SetStandScanBorders();
    job.UpdateOptGeometriesNames();
}

void MakeRelaxedScan(TJobData& job) {
    // Must come first, as the loop reads lastgeomhavingenergy from each border.
    job.UpdateScanLastGeometriesHavingEnergies();
    if (job.ftype == jtopt) job.ftype = jtscan;
    for (std::int32_t k = 0; k < job.ScanCount(); ++k) {
        TScanBorderData& scan = job.ScanBorder(k);
        const TStepGeometry* last = job.GeometryPtr(scan.lastgeomhavingenergy);
        // A scan step without geometries, or without one that has an energy, is kept but marked as
        // having none.
        const bool inside = scan.GeomsCount() > 0 && last != nullptr;
        scan.scandata.HasEnergy = inside && last->FHasEnergy;
        scan.scandata.Energy = scan.scandata.HasEnergy ? last->FEnergy : 0;
        scan.scandata.paramsvalues = std::make_unique<TDoubleArray>();
        // The scan parameter is just the number of the optimisation, 1, 2, 3 and so on, under the
        // name "Step N".
        scan.scandata.paramsvalues->Add(k + 1);
    }
    job.FScanParams.AddParam("Step N");
    job.UpdateStandScanGeometriesNames();
}

void ReadJob(TJobData& job, const TParserList& list) {
    job.ftype = jtsingle;
    const std::int32_t n = list.Count() - 1;
    const std::int32_t r = ReadAtoms(job, list, n);
    // Without an atom table the job stays jtsingle and FinishReadJob is not called.
    if (r < 0) return;

    TIntArray markers = list.FindAllCopiesFromTo("Constrained", 3, r, n);
    TIntArray conv;
    std::int32_t z = -1;
    if (markers.Count() > 0) {
        conv = list.FindAllCopiesFromTo("Geometry is converged", 2, 0, n);
        // An optimisation without a convergence line is treated as one group ending at the last
        // line.
        if (conv.Count() == 0) conv.Add(n);
        z = conv[conv.Count() - 1];
        // A single "Constrained" line beside several convergences in a text with "IRC" does not
        // count as a marker. Emptying the list sends the job through the search below.
        if (markers.Count() == 1 && conv.Count() > 1 && list.FindCopyFromTo("IRC", 3, 0, n) >= 0) markers.SetCount(0);
    }
    // Without "Constrained" markers the "Convergence not reached yet" lines separate the steps.
    // Here `conv` gets exactly one entry, so this path never leads to a relaxed scan.
    if (markers.Count() == 0) {
        z = -1;
        conv.SetCount(0);
        markers = list.FindAllCopiesFromTo("Convergence not reached yet", 2, r, n);
        if (markers.Count() > 0) z = list.FindCopyFromTo("Geometry is converged", 2, markers[markers.Count() - 1], n);
        conv.Add(z >= 0 ? z : n);
    }
    job.ftype = markers.Count() > 0 ? jtopt : jtsingle;

    if (markers.Count() == 0)
        FindReadFromMolcasList(job.MainGeometry(), list, 0, n);
    else
        ReadSteps(job, list, markers, conv, z, n);

    // After an optimisation the modes are searched only below its last convergence line, otherwise
    // from the top.
    ReadModes(job, list, z >= 0 ? z : 0, n);
    if (conv.Count() > 1) MakeRelaxedScan(job);

    FinishReadJob(job);
}

}  // namespace

bool TryStrToFloatWithIm(std::string_view s, double& value) {
    std::string text(s);
    std::replace(text.begin(), text.end(), 'i', '-');
    return TryStrToFloat(text, value);
}

void ReadFromMolcasList(TJobData& job, const TParserList& list) {
    ReadJobGuarded(job, [&] { ReadJob(job, list); });
}

}  // namespace qm
