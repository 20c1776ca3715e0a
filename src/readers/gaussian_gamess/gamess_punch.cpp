// The GAMESS punch file reader.
#include "readers/gaussian_gamess/gamess_punch.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "readers/gaussian_gamess/gamess_handoffs.h"
#include "readers/gaussian_gamess/gaussian_text.h"
#include "results/resultdata_finish.h"
#include "orbitals/resultdata_surfgeometry.h"

namespace qm {

namespace {

using gausstext::Chars;
using gausstext::Words;

// The first blank line of from..to (ascending), or -1.
std::int32_t FreeLine(const TParserList& list, std::int32_t from, std::int32_t to) {
    // An empty range gives -1 at once, so callers may pass computed bounds that cross.
    if (from > to) return -1;
    // The hit is checked against `to` and the line count, so a result other than -1 can be used as
    // a line index without a further test.
    const std::int32_t line = list.FindFreeString(from, to);
    return line >= 0 && line <= to && line < list.Count() ? line : -1;
}

// Lines from..to into the geometry's abstract and its source lines.
void AddAbstract(TStepGeometry& geom, const TParserList& list, std::int32_t from, std::int32_t to) {
    // Each line goes to both places, so the abstract and the source lines stay in step. Crossed
    // bounds, as when the blank line directly follows "$DATA", add nothing.
    for (std::int32_t i = from; i <= to && i < list.Count(); ++i) {
        geom.Description.Add(list.AnsiLine(i));
        geom.AddSourceLine(i, list);
    }
}

// Every grid table of the window, read by the installed grid reader, as a geometry shown
// after the final geometry.
void ReadGrids(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    // Called at the end of ReadJob, because each grid is handed the atoms and the main geometry
    // read before.
    if (!GamessHandOffs().ReadGrid) return;
    const TIntArray lines = list.FindAllCopiesFromTo("TOTAL NUMBER OF GRID POINTS", 2, begline, lastline);
    for (const std::int32_t line : lines) AddGamessGrid(job, list, line, job.fatoms, job.MainGeometry(), 0);
}

// The "DATA FROM NSERCH" markers decide the kind of job. Without them "$DATA" fills the main
// geometry; with them it fills the starting geometry, and the main one is left for the final
// result.
void ReadJob(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    const TIntArray markers = list.FindAllCopiesFromTo("DATA FROM NSERCH", 22, begline, lastline);
    if (markers.Count() == 0) {
        job.ftype = jtsingle;
        ReadMainGeom(job, job.MainGeometry(), true, list, begline, lastline);
        job.MainGeometry().Name = "Single point geometry";
    } else {
        job.ftype = jtopt;
        // This must come before the steps: it fills job.fatoms, whose count tells FindReadStepGeom
        // how many rows each table has.
        ReadMainGeom(job, job.StartGeometry(), true, list, begline, lastline);
        job.StartGeometry().Name = "Starting geometry";
        // The scan step covers the steps read, also when a step's rows end the reading.
        const auto setborder = [&job] {
            job.SetScanCount(1);
            TScanBorderData& border = job.ScanBorder(0);
            border.firstgeometry = 0;
            // Taken before ReadGrids runs, so the count holds the kept steps alone: three steps
            // give 0..2, no step gives -1.
            border.lastgeometry = job.GeometriesCount() - 1;
            border.name = "Optimization steps";
        };
        try {
            for (std::int32_t k = 0; k < markers.Count(); ++k) {
                // A step's window runs to the next marker, the last one's to the end of the job.
                // Markers at 100 and 200 with lastline 300 give 100..200 and 200..300.
                const std::int32_t last = k + 1 < markers.Count() ? markers[k + 1] : lastline;
                // The step is owned here until AddGeometry takes it, so one that is not kept, or
                // that throws, is freed.
                auto step = std::make_unique<TStepGeometry>(&job);
                // A step without its table (or whose rows do not read) is not kept.
                if (FindReadStepGeom(job, *step, list, markers[k], last)) job.AddGeometry(std::move(step));
            }
        } catch (...) {
            setborder();
            // The exception goes on to ReadGamessPunch, which marks the job; the final geometry
            // and the grids are then not read.
            throw;
        }
        setborder();
        job.UpdateOptGeometriesNames();
        // The search starts at the last marker, so only text from the last step onwards can give
        // the final geometry.
        const std::int32_t final =
            list.FindCopyFromTo("RESULTS FROM SUCCESSFUL", 7, markers[markers.Count() - 1], lastline);
        if (final >= 0 && FindReadStepGeom(job, job.MainGeometry(), list, final, lastline))
            job.MainGeometry().Name = "Optimized geometry";
    }
    ReadGrids(job, list, begline, lastline);
}

// Runs after a failed reading too, so a partly read job still gets its slot name, bonds and job
// name.
void Finish(TJobData& job) {
    job.StartGeometry().WatchExisting();
    job.MainGeometry().WatchExisting();
    WatchCorrect(job);
    UnderAssignCoords(job);
    job.SourceAtoms(0).orientname = "Symmetry unique atoms (ANGS)";
    job.FHasOrients = true;
    SupplyBonds(job);
    // Named by the steps read: grid geometries alone make no optimisation.
    job.fname = job.ftype == jtopt ? "Optimization (PUNCH)" : "Single point (PUNCH)";
}

}  // namespace

// In both branches below, b ends as the last header line: the "C1" line or the blank line that
// closes the header. The atom loop relies on this and starts at b + 1.
bool ReadMainGeom(TJobData& job, TStepGeometry& geom, bool readatoms, const TParserList& list,
                  std::int32_t begline, std::int32_t lastline) {
    lastline = std::min(lastline, list.Count() - 1);
    const std::int32_t a = list.FindCopyFromTo("$DATA", 2, begline, lastline);
    if (a < 0) return false;
    std::int32_t e = list.FindCopyFromTo("$END", 2, a + 1, lastline);
    // A group without "$END" is read up to the end of the window.
    if (e < 0) e = lastline;
    // "C1" is looked for in the four lines after "$DATA" only. With it the first atom follows
    // directly, without a blank line between.
    std::int32_t b = list.FindCopyFromTo("C1", 1, a + 1, std::min(lastline, a + 4));
    if (b >= 0) {
        AddAbstract(geom, list, a + 1, b);
    } else {
        b = FreeLine(list, a + 1, e);
        if (b < 0) return false;
        AddAbstract(geom, list, a + 1, b - 1);
    }
    // Each pass looks at the one line after b, then moves b to the next blank line, which steps
    // over the basis set lines under the atom.
    while (b + 1 <= lastline) {
        const std::string_view line = list.AnsiLine(b + 1);
        const std::vector<std::string_view> words = Words(line);
        if (words.size() == 5) {
            // All four numbers are converted before anything is added, so a failing one leaves the
            // atoms and positions equal in number.
            const double charge = StrToFloat(words[1]);
            const TVect pos{StrToFloat(words[2]), StrToFloat(words[3]), StrToFloat(words[4])};
            if (readatoms) {
                // A charge outside the element table gives a dummy atom.
                const double z = std::nearbyint(charge);
                // A charge of 8.0 gives atom type 8; a charge of -1 gives type 0 and sets the
                // lesser error flag, and reading goes on.
                const bool known = z >= 0 && z <= MaxAtomType;
                if (!known) job.FNonSignificantReadError = true;
                job.fatoms.Add(known ? static_cast<std::int32_t>(z) : 0);
            }
            geom.Add(pos);
            geom.AddSourceLine(b + 1, list);
        }
        b = FreeLine(list, b + 2, e - 1);
        if (b < 0 || b >= e - 2) break;
    }
    return true;
}

bool FindReadStepGeom(const TJobData& job, TStepGeometry& geom, const TParserList& list, std::int32_t beg,
                      std::int32_t last) {
    last = std::min(last, list.Count() - 1);
    const std::int32_t a = list.FindCopyFromTo("COORDINATES OF SYMMETRY UNIQUE ATOMS", 2, beg, last);
    if (a < 0) return false;
    std::int32_t t = -1;
    // The first line with a point in column 21 is taken as the first row, which passes over the
    // column headings whatever their number.
    for (std::int32_t i = a + 1; i <= last && t < 0; ++i)
        if (gausstext::CharAt(list.AnsiLine(i), 21) == '.') t = i;
    if (t < 0) return false;
    const std::int32_t n = job.fatoms.Count();
    // Rows the text does not hold (a file cut short) make no step.
    if (t + n - 1 > last) return false;
    // The three fields adjoin: columns 17..31, 32..46 and 47..61.
    const TVectsArray coords = list.ExtractCoordsColumn(t, t + n - 1, 17, 15, 32, 15, 47, 15);
    geom.Assign(coords);
    geom.AddSourceLineStrip(list, t, t + n - 1);
    // Searched below the rows only. The energy is optional: without the line, or with one that
    // does not read, the step is still kept with its coordinates.
    const std::int32_t eline = list.FindCopyFromTo("E=", 1, t + n, last);
    if (eline >= 0) {
        double energy = 0;
        geom.FHasEnergy = TryStrToFloat(Chars(list.AnsiLine(eline), 3, 22), energy);
        if (geom.FHasEnergy) geom.FEnergy = energy;
        geom.Description.Add(list.AnsiLine(eline));
        geom.AddSourceLine(eline, list);
    }
    return true;
}

// Reading and finishing have a try block each, so a failure in the first does not keep the second
// from running.
void ReadGamessPunch(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    job.Clear();
    try {
        ReadJob(job, list, begline, lastline);
    } catch (const std::exception&) {
        // Keep what was read; the job is marked as not read properly.
        job.FSignificantReadError = true;
    }
    try {
        Finish(job);
    } catch (const std::exception&) {
        job.FSignificantReadError = true;
        job.fCorrect = false;
    }
    // Must follow Finish, whose last act is to assign fname and would overwrite the added text.
    AddReadErrorStringToName(job);
}

}  // namespace qm
