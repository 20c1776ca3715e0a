// The Priroda job reader: kind of job, orientation slots, steps, scan steps and modes.
#include "readers/priroda/priroda_job.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "foundation/withtext.h"
#include "readers/gaussian_gamess/gaussian_text.h"
#include "readers/priroda/priroda_detail.h"
#include "readers/reader_guard.h"
#include "results/parserlist_u.h"
#include "results/resultdata_finish.h"

namespace qm {

using namespace gausstext;

namespace {

// Prepares the orientation slots before a geometry is read. The atom lists are emptied here
// because PrirodaFindReadGeom appends to them, and an FOrientsCount of 2 is what makes it look for
// additional points: slot 0 then takes nuclei and points, slot 1 the nuclei alone.
void SetSlots(TJobData& job, bool additional) {
    job.FOrientsCount = additional ? 2 : 1;
    TOrientSlot& s0 = job.SourceAtoms(0);
    s0.existing = true;
    s0.orientname = additional ? "Nucleus and additional points" : "Nucleus";
    s0.atoms.SetCount(0);
    if (!additional) return;
    TOrientSlot& s1 = job.SourceAtoms(1);
    s1.existing = true;
    s1.orientname = "Nucleus only";
    s1.atoms.SetCount(0);
}

// The mode blocks after line v and the summary table above it.
void ReadFreqs(TJobData& job, const TParserList& list, std::int32_t v) {
    const std::int32_t n = job.SourceAtoms(0).atoms.Count();
    const std::int32_t last = list.Count() - 1;
    std::int32_t m = v;
    while (true) {
        // The next block must begin within 3n + 10 lines of the previous heading, so for 3 atoms
        // within 19 lines. A block whose 3n + 4 lines after the heading would pass the end of the
        // list ends the reading, which keeps the row accesses below inside the list.
        m = list.FindCopyFromTo(" mode", 1, m + 1, std::min(m + 3 * n + 10, last));
        if (m < 0 || m + 3 * n + 4 > last) break;
        const std::string_view head = list.AnsiLine(m);
        // The heading's first word is "mode" itself, hence the minus one.
        const std::int32_t modes = StringsCountInString(head) - 1;
        // Line q is the x row of the first atom. Atom j has its x, y and z in rows q + 3j to q +
        // 3j + 2, so j = 2 reads q + 6 to q + 8.
        const std::int32_t q = list.FindCopyFromTo("1", 4, m + 1, m + 8);
        if (q < 0) break;
        const std::int32_t freqline = list.FindCopyFromTo("freq.", 2, m, m + 8);
        const std::int32_t irline = list.FindCopyFromTo("ir i.", 2, m, m + 8);
        const std::int32_t massline = list.FindCopyFromTo("mass", 2, m, m + 8);
        for (std::int32_t i = 0; i < modes; ++i) {
            // Each mode owns a strip ten columns wide: the first 8 to 17, the second 18 to 27. The
            // same strip holds its number, frequency, intensity, mass and displacements.
            const std::int32_t col = 8 + 10 * i;
            TFreqGeometry& mode = job.GrowFrequencies();
            mode.Description.Add("mode " + std::string(Field(head, col, 10)));
            mode.AddSourceLine(m, col, col + 9);
            if (freqline >= 0) {
                const std::string_view line = list.AnsiLine(freqline);
                mode.FFreq = SafeStrToFloat(Field(line, col, 8), 0);
                // An imaginary frequency, marked by "i" in the last column of the strip, is stored
                // as a negative number.
                if (CharAt(line, col + 9) == 'i') mode.FFreq = -mode.FFreq;
                mode.Description.Add("freq. " + std::string(Field(line, col, 10)));
                mode.AddSourceLine(freqline, col, col + 9);
            }
            if (irline >= 0) {
                const std::string_view line = list.AnsiLine(irline);
                mode.FHasIRInten = TryStrToFloat(Field(line, col, 10), mode.FIRInten);
                mode.Description.Add("ir i. " + std::string(Field(line, col, 10)));
                mode.AddSourceLine(irline, col, col + 9);
            }
            if (massline >= 0) {
                mode.Description.Add("mass " + std::string(Field(list.AnsiLine(massline), col, 10)));
                mode.AddSourceLine(massline, col, col + 9);
            }
            mode.Name = FormatFloatArg("Frequency %.1f", mode.FFreq);
            for (std::int32_t j = 0; j < n; ++j) {
                const std::int32_t r = q + 3 * j;
                mode.Add({StrToFloat(Field(list.AnsiLine(r), col, 10)), StrToFloat(Field(list.AnsiLine(r + 1), col, 10)),
                          StrToFloat(Field(list.AnsiLine(r + 2), col, 10))});
                mode.AddSourceSection(list, r, r + 2, col, col + 9);
            }
            mode.sourcebeg = m;
            mode.sourcelast = m + 3 * n + 4;
        }
    }

    const std::int32_t table = list.FindCopyFromToUD("Mode | Freq.   | Mass.", 4, v, 0);
    if (table < 0) return;
    const std::int32_t first = list.FindCopyFromTo(".", 15, table + 1, table + 10);
    if (first < 0) return;
    const std::int32_t stop = list.FindCharAbsenseSafe('.', 15, first, last);
    // Rows and modes are paired by position only, so a table with another number of rows is
    // ignored as a whole. With 9 modes and first = 100, stop must be 109.
    if (stop - first != job.FrequenciesCount()) return;
    for (std::int32_t i = 0; i < job.FrequenciesCount(); ++i) {
        TFreqGeometry& mode = job.Frequency(i);
        const std::int32_t row = first + i;
        const std::string_view line = list.AnsiLine(row);
        mode.FFreq = SafeStrToFloat(Chars(line, 10, 17), 0);
        if (CharAt(line, 18) == 'i') mode.FFreq = -mode.FFreq;
        mode.Name = FormatFloatArg("Frequency %.2f", mode.FFreq);
        mode.FHasIRInten = TryStrToFloat(Chars(line, 28, 35), mode.FIRInten);
        mode.FHasRamAct = TryStrToFloat(Chars(line, 38, 45), mode.FRamAct);
        mode.AddSourceLine(row, list);
        mode.Description.Add("");
        mode.Description.Add(list.AnsiLine(table));
        mode.Description.Add(line);
    }
}

// The scan steps of the steps: one per optimisation that starts again at step 0.
void MakeScanSteps(TJobData& job, const TIntArray& stepstarts) {
    // Expects one flag per geometry, nonzero where an optimisation starts at step 0. Flags
    // 1,0,0,1,0 give opens 0 and 3, hence the scan steps 0 to 2 and 3 to 4. Flags 0,0,1,0 give 0
    // and 2 after the insertion below.
    TIntArray opens;
    for (std::int32_t q = 0; q < stepstarts.Count(); ++q)
        if (stepstarts[q] != 0) opens.Add(q);
    // Steps before the first reopening belong to the first optimisation.
    if (opens.Count() > 0 && opens[0] > 0) opens.Insert(0, 0);
    // With no flag set, all geometries form one scan step; with no geometries there is none.
    if (opens.Count() == 0 && job.GeometriesCount() > 0) opens.Add(0);
    job.SetScanCount(opens.Count());
    for (std::int32_t k = 0; k < opens.Count(); ++k) {
        TScanBorderData& scan = job.ScanBorder(k);
        scan.name = "Scan steps " + std::to_string(k + 1);
        scan.firstgeometry = opens[k];
        scan.lastgeometry = k + 1 < opens.Count() ? opens[k + 1] - 1 : job.GeometriesCount() - 1;
    }
}

void ReadJob(TJobData& job, const TParserList& list) {
    job.Clear();
    const std::int32_t n = list.Count() - 1;
    job.fsourcebeg = 0;
    job.fsourcelast = n;
    job.fdescription.Add(list.AnsiLine(0));
    TPrirodaJobState state;

    std::int32_t found = -1;
    const std::int32_t v = list.FindCopiesFromTo({"Normal Modes, Frequences", "Normal Modes ("}, {2, 2}, 2, 0, n, found);
    // This search overwrites `found`, so below 0 means a step heading and 1 an IRC line.
    const std::int32_t optline = list.FindCopiesFromTo({"Geometry Optimization Step", "IRC>"}, {2, 1}, 2, 0, n, found);
    const bool opt = optline >= 0;
    state.ircmode = opt && found == 1;
    job.ftype = opt ? jtopt : jtsingle;
    if (v >= 0) job.ftype = opt ? jtoptfreq : jtfreq;
    SetSlots(job, list.FindCopyFromTo("additional points:", 2, 0, n) >= 0);

    std::int32_t beg = 0;
    std::int32_t last = n;
    job.SearchConspectFromToE(list, {"Number of atoms"}, {"------"}, {4}, {3}, {10}, {1}, {15}, {1}, 1, 1, true, beg,
                              last);

    const std::string_view stepmark = state.ircmode ? "Optimization Cycle" : "Geometry Optimization Step";
    // Line o closes the window of the starting geometry and is where the step headings are
    // collected from. When the first heading contains "0:" and another follows, o moves to that
    // one, so step 0 is left to the starting geometry and does not appear among the steps.
    std::int32_t o = n;
    if (opt) {
        o = list.FindCopyFromTo(stepmark, 2, 0, n);
        if (!state.ircmode && o >= 0 && list.AnsiLine(o).find("0:") != std::string_view::npos) {
            const std::int32_t next = list.FindCopyFromTo(stepmark, 2, o + 1, n);
            if (next >= 0) o = next;
        }
        if (o < 0) o = n;
    }

    const std::int32_t x = list.FindCopyFromTo("Atomic Coordinates:", 2, 0, n);
    if (x >= 0) {
        if (job.JobTypeHasOpt()) {
            // Only this read or the single point one passes true for `watchatoms`. Steps pass
            // false, as they would otherwise append the same atoms to the slots again.
            PrirodaFindReadGeom(job.StartGeometry(), state, list, x, o, true);
            job.StartGeometry().Name = "Starting geometry";
        } else {
            PrirodaFindReadGeom(job.MainGeometry(), state, list, x, n, true);
            job.MainGeometry().Name = "Single point geometry";
        }
    }

    if (job.JobTypeHasOpt()) {
        const TIntArray lines = list.FindAllCopiesFromTo(stepmark, 2, o, n);
        TIntArray reopens;
        for (std::int32_t q = 0; q < lines.Count(); ++q) {
            TStepGeometry& step = job.GrowGeometries();
            const std::int32_t end = q + 1 < lines.Count() ? lines[q + 1] : n;
            if (!PrirodaFindReadGeom(step, state, list, lines[q], end, false)) {
                // A step without coordinates is taken out again and gets no flag, so `reopens`
                // stays parallel to the job's geometries.
                job.ExtractGeometry(job.GeometriesCount() - 1);
                continue;
            }
            // IRC headings never match this text, so an IRC job ends with at most one scan step
            // and is not turned into a scan.
            reopens.Add(At(list.AnsiLine(lines[q]), "Geometry Optimization Step 0:", 2) ? 1 : 0);
        }
        MakeScanSteps(job, reopens);
        if (job.ScanCount() == 1) {
            TScanBorderData& scan = job.ScanBorder(0);
            scan.name = "Optimization steps";
            TStepGeometry* laststep = job.GeometryPtr(job.GeometriesCount() - 1);
            if (laststep != nullptr &&
                list.FindCopyFromTo("OPTIMIZATION CONVERGED", 2, laststep->sourcebeg, laststep->sourcelast) >= 0) {
                // The converged last step becomes the main geometry. It is read again from its own
                // window before the extraction, since `laststep` points to the geometry being
                // removed. Five steps 0 to 4 then leave a range of 0 to 3.
                PrirodaFindReadGeom(job.MainGeometry(), state, list, laststep->sourcebeg, laststep->sourcelast, false);
                job.ExtractGeometry(job.GeometriesCount() - 1);
                job.ScanBorder(0).lastgeometry = job.GeometriesCount() - 1;
            }
        } else if (job.ScanCount() > 1) {
            // Several optimisations make a scan: each point takes the energy of its last geometry,
            // and the parameter N is simply the point's number from 1.
            job.ftype = jtscan;
            job.FScanParams.AddParam("N");
            for (std::int32_t k = 0; k < job.ScanCount(); ++k) {
                TScanBorderData& scan = job.ScanBorder(k);
                const TStepGeometry* lastgeom = job.GeometryPtr(scan.lastgeometry);
                scan.scandata.HasEnergy = lastgeom != nullptr && lastgeom->FHasEnergy;
                scan.scandata.Energy = scan.scandata.HasEnergy ? lastgeom->FEnergy : 0;
                scan.scandata.paramsvalues = std::make_unique<TDoubleArray>();
                scan.scandata.paramsvalues->Add(k + 1);
            }
        }
    }

    // Comes after the geometries because ReadFreqs takes its atom count from slot 0.
    if (job.JobHasFreq() && v >= 0) ReadFreqs(job, list, v);

    UpdateStandOrientNumsCount(job);
    if (job.FOrientsCount == 2) {
        TIntArray& map = job.StandOrientAtomNums(1);
        map.SetCount(job.SourceAtoms(1).atoms.Count());
        // The nuclei stand before the additional points in slot 0, so nucleus i has the same
        // number in both slots and the map is the identity.
        for (std::int32_t i = 0; i < map.Count(); ++i) map[i] = i;
    }
    job.StartGeometry().WatchExisting();
    job.MainGeometry().WatchExisting();
    WatchCorrect(job);
    job.FHasOrients = true;
    ApplyOrient(job, 0);
    SupplyBonds(job);
    job.UpdateOptGeometriesNames();
    // Taken this late because the type may have become jtscan above.
    job.fname = std::string(JobTypeName(job.ftype));
    AddReadErrorStringToName(job);
}

}  // namespace

void ReadFromPrirodaList(TJobData& job, const TParserList& list) {
    ReadJobGuarded(job, [&] { ReadJob(job, list); });
}

}  // namespace qm
