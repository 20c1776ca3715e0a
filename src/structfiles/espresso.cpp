// The Quantum ESPRESSO pw.x output and neb.x path readers.
#include "structfiles/espresso.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "foundation/withtextsimple.h"
#include "molecule/chemdata_u.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_job.h"
#include "structfiles/crystal_files_text.h"
#include "structfiles/structfile_text.h"

namespace qm {

using crystaltext::CharAt;
using crystaltext::Chars;
using crystaltext::FindPointAt;

namespace {

// These texts are matched together with a column given at each search; the trailing "(" is the
// place where the unit name follows.
constexpr std::string_view kAlatMarker = "lattice parameter (alat)";
constexpr std::string_view kSpeciesHeader = "atom                  positions (";
constexpr std::string_view kCrystalAxes = "crystal axes: (cart. coord. in units of";
constexpr std::string_view kCellParameters = "CELL_PARAMETERS (";
constexpr std::string_view kAtomicPositions = "ATOMIC_POSITIONS (";
constexpr std::string_view kTotalEnergy = "!    total energy";
constexpr std::string_view kForces = "Forces acting on atoms (";

// A heading that announces a run with moving atoms, the column it is expected at, and the name the
// job gets from it.
struct TRunMarker {
    std::string_view text;
    std::int32_t column;
    std::string_view jobname;
};

// The position in this array is meaningful: the index of the marker found comes back as `runkind`,
// and index 0 gets the standard job type name instead of its `jobname`. A new marker therefore
// belongs at the end.
constexpr std::array<TRunMarker, 5> kRunMarkers{{
    {"Geometry Optimization", 11, "Optimization"},
    {"Damped Dynamics Calculation", 6, "Damped Dynamics Calculation"},
    {"Molecular Dynamics Calculation", 6, "Molecular Dynamics Calculation"},
    {"Wentzcovitch Damped Cell Dynamics Minimization", 6, "Wentzcovitch Damped Cell Dynamics Minimization"},
    {"Parrinello-Rahman Damped Cell Dynamics Minimization", 6, "Parrinello-Rahman Damped Cell Dynamics Minimization"},
}};

// The first line from `from` on (up to `to`) without a "." at the column; to + 1 for none.
std::int32_t FindPointAbsence(const TParserList& list, std::int32_t column, std::int32_t from, std::int32_t to) {
    // A line too short to reach the column counts as a line without a point. The result works as
    // an exclusive end: rows 50, 51 and 52 with a point give 53, and to + 1 does the same for a
    // table that reaches the end.
    for (std::int32_t i = from; i <= to; ++i)
        if (CharAt(list.AnsiLine(i), column) != '.') return i;
    return to + 1;
}

TVect Scaled(const TVect& v, double k) { return {v.x * k, v.y * k, v.z * k}; }

// Values that outlive a single geometry and are passed through all ReadGeom calls of one file.
struct TEspressoRun {
    double alat = 0;  // angstrom
    bool hascellblock = false;  // the first "crystal axes" block was remembered
    // The first and last line of that block, both inclusive. They are used as source lines for
    // geometries that take over the start cell.
    std::int32_t cellbeg = 0;
    std::int32_t celllast = 0;
};

// Three lattice vectors from lines first..first + 2, fields at the given 1-based columns.
void ReadVectors(TStepGeometry& geometry, const TParserList& list, std::int32_t first,
                 const std::array<std::int32_t, 4>& cols, double scale) {
    // Each field ends one column before the next one starts and the last ends at cols[3], so {24,
    // 35, 46, 56} reads 24..34, 35..45 and 46..56. The conversion is strict: a field that is no
    // number ends the reading.
    TCrystalData& crystal = geometry.EditCrystalData();
    for (std::int32_t k = 0; k < 3; ++k) {
        const std::string_view line = list.AnsiLine(first + k);
        const TVect v{StrToFloat(TrimmedView(Chars(line, cols[0], cols[1] - 1))),
                      StrToFloat(TrimmedView(Chars(line, cols[1], cols[2] - 1))),
                      StrToFloat(TrimmedView(Chars(line, cols[2], cols[3])))};
        crystal.flatticevects.vects[static_cast<std::size_t>(k)] = Scaled(v, scale);
        geometry.AddSourceLine(first + k, list);
    }
    crystal.flatticevectscount = 3;
    crystal.fCrystalOrient = 0;
    // The lengths and angles are derived from the vectors, so this has to follow the loop that
    // sets them.
    crystal.UpdateABCParamsByLatticeVectors();
}

// One geometry from begline..lastline; `start` is the start geometry (for the cell of
// fractional positions), the geometry itself while the start geometry is read.
void ReadGeom(TJobData& job, TEspressoRun& run, TStepGeometry& geometry, const TStepGeometry& start,
              const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    // The limits bound the searches for headings. The tables themselves may run on to the end of
    // the list, as they are ended by their own layout.
    lastline = std::min(lastline, list.Count() - 1);
    bool cellheader = false;
    bool owncell = false;
    // The cell: "crystal axes" in units of alat, else a CELL_PARAMETERS block.
    const std::int32_t axes = list.FindCopyFromTo(kCrystalAxes, 6, begline, lastline);
    if (axes >= 0) {
        cellheader = true;
        const std::int32_t first = FindPointAt(list, 28, axes, std::min(axes + 5, lastline));
        if (first < 0 || FindPointAbsence(list, 28, first, list.Count() - 1) != first + 3) return;
        ReadVectors(geometry, list, first, {24, 35, 46, 56}, run.alat);
        owncell = true;
        // Only the first block is remembered, whichever geometry is being read at that time.
        if (!run.hascellblock) {
            run.hascellblock = true;
            run.cellbeg = first;
            run.celllast = first + 2;
        }
    } else {
        const std::int32_t params = list.FindCopyFromTo(kCellParameters, 1, begline, lastline);
        if (params >= 0) {
            cellheader = true;
            const std::int32_t first = FindPointAt(list, 5, params, std::min(params + 5, lastline));
            if (first < 0 || FindPointAbsence(list, 5, first, list.Count() - 1) != first + 3) return;
            // The unit starts right after the opening bracket of the 17-character heading, at
            // column 18. With "alat" there the vectors are multiplied by the lattice parameter;
            // otherwise the numbers are taken as they stand.
            const bool inalat = Chars(list.AnsiLine(params), 18, 21) == "alat";
            ReadVectors(geometry, list, first, {1, 15, 29, 42}, inalat ? run.alat : 1.0);
            // Set here already, because the returns below for missing positions skip the last line
            // of the function.
            geometry.FHasCrystalData = true;
            owncell = true;
        }
    }

    // The positions: the table in units of alat, else an ATOMIC_POSITIONS block.
    const std::int32_t table = list.FindCopyFromTo(kSpeciesHeader, 18, begline, lastline);
    if (table >= 0) {
        const std::int32_t first = FindPointAt(list, 43, table, std::min(table + 3, lastline));
        if (first < 0) return;
        // The table has no stated length; it ends at the first line without a point at column 43.
        const std::int32_t end = FindPointAbsence(list, 43, first, list.Count() - 1);
        TVectsArray points;
        for (std::int32_t i = first; i < end; ++i) {
            const std::string_view row = list.AnsiLine(i);
            points.Add(Scaled({StrToFloat(TrimmedView(Chars(row, 39, 50))), StrToFloat(TrimmedView(Chars(row, 51, 62))),
                               StrToFloat(TrimmedView(Chars(row, 63, 74)))},
                              run.alat));
            geometry.AddSourceLine(i, list);
        }
        geometry.Assign(points);
        // Records that the positions came from the table in alat units. The caller reads the tag
        // when it adds "(alat units)" to the name of the start or final geometry.
        geometry.Tag = 1;
    } else {
        const std::int32_t header = list.FindCopyFromTo(kAtomicPositions, 1, begline, lastline);
        if (header < 0) return;
        std::int32_t first = -1;
        // Looks at the heading and up to three lines after it; the first coordinate may have its
        // point at either of two columns.
        for (std::int32_t i = header; i <= std::min(header + 3, lastline) && first < 0; ++i) {
            const std::string_view line = list.AnsiLine(i);
            if (CharAt(line, 11) == '.' || CharAt(line, 16) == '.') first = i;
        }
        if (first < 0) return;
        const std::string_view head = list.AnsiLine(header);
        const bool crystal = head.find("crystal") != std::string_view::npos;
        const bool inalat = Chars(head, 19, 22) == "alat";
        // Fractional positions need a cell. A step that printed none of its own uses that of the
        // start geometry, which therefore has to be read before the steps.
        const TStepGeometry& cellof = owncell ? geometry : start;
        TRotMatrix tocart{};
        if (crystal) tocart = cellof.CrystalData().GetFracToCartRotMatrix();
        TVectsArray points;
        // The block ends at the first line without any point, not at `lastline`.
        for (std::int32_t i = first; i < list.Count() && crystaltext::Has(list.AnsiLine(i), '.'); ++i) {
            const std::vector<std::string_view> words = crystaltext::Words(list.AnsiLine(i));
            // Word 0, the label, is not used: the atom types come from ReadAtoms and rows are
            // paired with them by order. Words after the third coordinate are ignored.
            TVect p{crystaltext::WordNumber(words, 1), crystaltext::WordNumber(words, 2),
                    crystaltext::WordNumber(words, 3)};
            if (crystal)
                p = RotateVect(p, tocart);
            else if (inalat)
                p = Scaled(p, run.alat);
            points.Add(p);
            geometry.AddSourceLine(i, list);
        }
        geometry.Assign(points);
        geometry.Tag = 0;
    }

    // The energy and its summary.
    const std::int32_t enline = list.FindCopyFromTo(kTotalEnergy, 1, begline, lastline);
    if (enline >= 0) {
        double e = 0;
        if (TryStrToFloat(Chars(list.AnsiLine(enline), 33, 49), e)) {
            // One rydberg is half a hartree, so -2 Ry is stored as -1.
            geometry.FEnergy = e * cHartreePerRydberg;
            geometry.FHasEnergy = true;
        }
        std::int32_t summarylast = list.FindCopyFromTo("convergence has been", 6, enline, enline + 20);
        // Without the closing text the summary is taken as 14 lines, from the energy line to 13
        // lines below it, cut at the end of the list.
        if (summarylast < 0) summarylast = enline + 13;
        summarylast = std::min(summarylast, list.Count() - 1);
        for (std::int32_t i = enline; i <= summarylast; ++i) {
            geometry.Description.Add(list.AnsiLine(i));
            geometry.AddSourceLine(i, list);
        }
    }

    // The forces, as a gradient in hartree per bohr.
    const std::int32_t forces = list.FindCopyFromTo(kForces, 6, begline, lastline);
    if (forces >= 0) {
        const std::int32_t first = FindPointAt(list, 39, forces, std::min(forces + 5, lastline));
        const std::int32_t atoms = job.fatoms.Count();
        // The rows are counted by the atoms of the job, so `fatoms` must be filled before this
        // call. A block that would run past the end of the list is not read at all.
        if (first >= 0 && first + atoms - 1 < list.Count()) {
            TVectsArray gradient;
            for (std::int32_t i = first; i < first + atoms; ++i) {
                const std::string_view row = list.AnsiLine(i);
                const TVect f{StrToFloat(TrimmedView(Chars(row, 34, 47))), StrToFloat(TrimmedView(Chars(row, 48, 61))),
                              StrToFloat(TrimmedView(Chars(row, 62, 75)))};
                // The gradient is the negative of the force: 0.02 Ry per bohr is stored as -0.01
                // hartree per bohr.
                gradient.Add(Scaled(f, -cHartreePerRydberg));
                geometry.AddSourceLine(i, list);
            }
            geometry.SetUsualGradient();
            geometry.EditGradients().Grads[0].Assign(gradient);
        }
    }
    // The flag requires a cell read from this geometry's own lines. A step that only borrowed the
    // start cell stays false here and is given a copy of it later.
    geometry.FHasCrystalData = cellheader && owncell;
}

// The species of the first positions table.
void ReadAtoms(TJobData& job, const TParserList& list) {
    // Finds the rows in the same way as ReadGeom does for this table, so types and positions have
    // the same order and number.
    const std::int32_t table = list.FindCopyFromTo(kSpeciesHeader, 18, 0, list.Count() - 1);
    if (table < 0) return;
    const std::int32_t first = FindPointAt(list, 43, table, table + 3);
    if (first < 0) return;
    const std::int32_t end = FindPointAbsence(list, 43, first, list.Count() - 1);
    for (std::int32_t i = first; i < end; ++i) {
        const std::vector<std::string_view> words = crystaltext::Words(list.AnsiLine(i));
        // Labels that name no element (Fe1, names of elements 104 and above) are dummies.
        job.fatoms.Add(std::max(SafeGetAtomCharge(crystaltext::Word(words, 1)), 0));
    }
}

}  // namespace

// Reads a file as a start geometry, steps and a final geometry when a run marker is found,
// otherwise as one main geometry. Without the lattice parameter line nothing is read, since
// positions and cells may be given in units of it.
void ReadFromQuantumEspressoList(TJobData& job, const TParserList& list) {
    const std::int32_t last = list.Count() - 1;
    const std::int32_t alatline = list.FindCopyFromTo(kAlatMarker, 6, 0, last);
    if (alatline < 0) return;
    TEspressoRun run;
    // The printed value is in bohr; all later scaling relies on it being in angstrom.
    run.alat = StrToFloat(TrimmedView(Chars(list.AnsiLine(alatline), 33, 45))) * cEspressoBohrInAngs;
    job.AddSourceLine(list, alatline);

    std::int32_t runkind = -1;
    std::vector<std::string_view> markers;
    std::vector<std::int32_t> columns;
    for (const TRunMarker& m : kRunMarkers) {
        markers.push_back(m.text);
        columns.push_back(m.column);
    }
    const std::int32_t runline = list.FindCopiesFromTo(markers, columns, static_cast<std::int32_t>(markers.size()), 0,
                                                       last, runkind);
    // Any of the markers gives the optimisation type, the dynamics runs included; the job name set
    // at the end tells them apart.
    job.ftype = runline >= 0 ? jtopt : jtsingle;
    // Has to precede every ReadGeom call, because the force block is measured by the number of
    // atoms.
    ReadAtoms(job, list);

    TMainGeometry& start = job.StartGeometry();
    TMainGeometry& main = job.MainGeometry();
    if (runline < 0) {
        // The geometry serves as its own start, so fractional positions use the cell read from the
        // same text.
        ReadGeom(job, run, main, main, list, 0, last);
    } else {
        ReadGeom(job, run, start, start, list, 0, runline);
        start.Name = std::string("Starting geometry") + (start.Tag == 1 ? " (alat units)" : "");
        std::int32_t endkind = -1;
        const std::int32_t endline =
            list.FindCopiesFromTo({"Geometry Optimization", "End of damped dynamics", "convergence achieved"}, {18, 6, 6},
                                  3, runline + 1, last, endkind);
        // Without an end marker the steps extend to the last line of the file.
        const std::int32_t stepslast = endline >= 0 ? endline : last;
        TIntArray kinds;
        const TIntArray steps = list.FindAllCopiesFromTo({"number of bfgs steps    =", "iteration =", "it ="},
                                                        {6, 28, 26}, 3, runline, stepslast, kinds);
        for (std::int32_t k = 0; k < steps.Count(); ++k) {
            // Each step reaches to the marker line of the next, and the last one to `stepslast`.
            // With markers on 200 and 350 and the end on 500, the steps cover 200..350 and
            // 350..500, and the final geometry is read from 500 on.
            const std::int32_t to = k + 1 < steps.Count() ? steps[k + 1] : stepslast;
            TStepGeometry& step = job.GrowGeometries();
            ReadGeom(job, run, step, start, list, steps[k], to);
            // A stretch without positions, such as one where only an energy was printed, leaves no
            // step in the job.
            if (step.Count() == 0) job.ExtractGeometry(job.GeometriesCount() - 1);
        }
        ReadGeom(job, run, main, start, list, stepslast, last);
        main.Name = std::string("Optimized geometry") + (main.Tag == 1 ? " (alat units)" : "");
        // The start cell is shared only if it was really read from a "crystal axes" block, whose
        // lines are then shown as the source of the copy.
        if (run.hascellblock && start.FHasCrystalData) {
            const auto share = [&](TStepGeometry& g) {
                // A geometry that printed its own cell keeps it.
                if (g.FHasCrystalData) return;
                g.EditCrystalData() = start.CrystalData();
                g.FHasCrystalData = true;
                g.AddSourceLineStrip(list, run.cellbeg, run.celllast);
            };
            for (std::int32_t i = 0; i < job.GeometriesCount(); ++i) share(job.Geometry(i));
            // A final geometry without atoms gets no cell.
            if (main.Count() > 0) share(main);
        }
    }

    // The order matters from here on: missing geometries are marked first, then come the checks,
    // orientation and bonds, and the name last, because the read-problem suffix is added to it.
    start.WatchExisting();
    main.WatchExisting();
    WatchCorrect(job);
    UnderAssignCoords(job);
    SupplyBonds(job);
    if (runline >= 0) {
        job.SetStandScanBorders();
        job.UpdateOptGeometriesNames();
    }
    // `runkind` is used as an index only when a marker was found, so its initial -1 never reaches
    // the array.
    job.fname = runline < 0 || runkind == 0 ? std::string(JobTypeName(job.ftype))
                                            : std::string(kRunMarkers[static_cast<std::size_t>(runkind)].jobname);
    AddReadErrorStringToName(job);
}

// Each ATOMIC_POSITIONS heading opens one image of the path, and each image becomes one geometry
// of an optimisation job. The first image also supplies the atom types for all of them.
void ReadFromNEBCRDList(TJobData& job, const TParserList& list) {
    const std::int32_t last = list.Count() - 1;
    const TIntArray headers = list.FindAllCopiesFromTo(kAtomicPositions, 1, 0, last);
    for (std::int32_t k = 0; k < headers.Count(); ++k) {
        const std::int32_t from = headers[k] + 1;
        const std::int32_t to = k + 1 < headers.Count() ? headers[k + 1] - 1 : last;
        // neb.x writes its paths in bohr and names the unit; ångström otherwise.
        const double scale =
            structtext::Lower(list.AnsiLine(headers[k])).find("bohr") != std::string::npos ? cEspressoBohrInAngs : 1.0;
        TIntArray atoms;
        TVectsArray points;
        // Starts one line before the block, which stands for "no atom line yet".
        std::int32_t lastatom = from - 1;
        for (std::int32_t i = from; i <= to; ++i) {
            const std::string_view line = list.AnsiLine(i);
            // An atom line is recognised by exactly three points. Other lines are passed over
            // without ending the image, which lasts until the next heading.
            if (structtext::PointsCount(line) != 3) continue;
            const std::vector<std::string_view> words = structtext::Words(line);
            // Conversion is tolerant here: an unknown label becomes a dummy atom and a coordinate
            // that is no number becomes 0.
            atoms.Add(std::max(AtomTypeNumSafe(structtext::WordOr(words, 0)), 0));
            points.Add({SafeStrToFloat(structtext::WordOr(words, 1), 0) * scale,
                        SafeStrToFloat(structtext::WordOr(words, 2), 0) * scale,
                        SafeStrToFloat(structtext::WordOr(words, 3), 0) * scale});
            lastatom = i;
        }
        // Later images are compared with this list by the number of atoms only, not by their
        // types.
        if (k == 0) job.fatoms = atoms;
        // An image of another atom count cannot be a step of this path.
        if (points.Count() != job.fatoms.Count()) {
            job.FSignificantReadError = true;
            continue;
        }
        // The step is created after the count was checked, so a rejected image leaves no empty
        // geometry.
        TStepGeometry& step = job.GrowGeometries();
        step.Assign(points);
        // The source strip ends at the last atom line, leaving out any other lines before the next
        // heading.
        if (lastatom >= from) step.AddSourceLineStrip(list, from, lastatom);
    }
    job.ftype = jtopt;
    job.SetStandScanBorders();
    job.UpdateOptGeometriesNames();
    WatchCorrect(job);
    UnderAssignCoords(job);
    SupplyBonds(job);
    job.fname = cNEBCrdJobName;
    AddReadErrorStringToName(job);
}

void AddDataFromNEBOutList(TJobData& /*job*/, const TParserList& /*list*/) {}

}  // namespace qm
