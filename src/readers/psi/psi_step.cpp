// One geometry of a Psi output: coordinates and gradient, SCF and coupled-cluster
// iterations, energy blocks, energy and dipole.
#include <algorithm>
#include <array>
#include <string>

#include "foundation/withtext.h"
#include "readers/gaussian_gamess/gaussian_text.h"
#include "readers/psi/psi_job.h"

namespace qm {

using namespace gausstext;

namespace {

// Angstrom per bohr: a coordinate of 2 bohr becomes 1.058354498 angstrom.
constexpr double cBohr = 0.529177249;

// The number of rows to read comes from the parent job, so its fatoms must be filled before a
// geometry is read. A step without a parent counts as having no atoms.
std::int32_t AtomsOf(const TStepGeometry& step) { return step.ParentJob() ? step.ParentJob()->fatoms.Count() : 0; }

// Handed from one reading stage to the next within a single geometry. The stages move cur forward,
// while coordsend stays at the coordinate table so that ReadTotalEnergy can search again from
// there after the iterations have been read.
struct TPsiReadState {
    std::int32_t cur = 0;         // where the next search starts
    std::int32_t coordsend = -1;  // the last coordinate row
    bool gradientlayout = false;
};

// Coordinates: the optimiser's "Geometry and Gradient" table (bohr, with the gradient)
// or the "Center X" table (angstrom). False when the window has neither.
bool ReadCoords(TStepGeometry& geom, const TParserList& list, std::int32_t begline, std::int32_t lastline,
                TPsiReadState& state) {
    const std::int32_t n = AtomsOf(geom);
    // The gradient table takes precedence. If its heading is present but no row follows within
    // five lines, the window counts as having no coordinates and the other layout is not tried.
    const std::int32_t grad = list.FindCopyFromTo("Geometry and Gradient", 16, begline, lastline);
    if (grad >= 0) {
        const std::int32_t first = list.FindCopyFromTo(".", 16, grad, grad + 5);
        if (first < 0) return false;
        TVectsArray coords = list.ExtractCoordsColumn(first, first + n - 1, 7, 20, 27, 20, 47, 20);
        coords.MultVects(cBohr);
        TVectsArray gradient = list.ExtractCoordsColumn(first + n, first + 2 * n - 1, 7, 20, 27, 20, 47, 20);
        gradient.MultVects(-cBohr);
        geom.Clear();
        geom.Assign(coords);
        geom.SetUsualGradient();
        TGradientsData& g = geom.EditGradients();
        g.Grads[static_cast<std::size_t>(g.CurGrad)] = gradient;
        geom.AddSourceLineStrip(list, first, first + 2 * n - 1);
        state.cur = first + n - 1;
        state.coordsend = first + 2 * n - 1;
        state.gradientlayout = true;
        return true;
    }
    const std::int32_t head = list.FindCopyFromTo("Center              X", 8, begline, lastline);
    if (head < 0) return false;
    const std::int32_t first = list.FindCopyFromTo(".", 24, head, head + 5);
    if (first < 0) return false;
    // Old coordinates are cleared only once a first row has been found, so a window without a
    // table leaves the geometry as it was.
    geom.Clear();
    geom.SetCapacity(n);
    for (std::int32_t j = 0; j < n; ++j) {
        const std::vector<std::string_view> words = Words(list.AnsiLine(first + j));
        // Word 0 is the atom label and words 1 to 3 are x, y and z. The exception leaves
        // ReadPsiGeom and ends the job's reading, with the rows added so far still in the
        // geometry.
        if (words.size() < 4) throw EConvertError("Incomplete coordinate row");
        geom.Add({StrToFloat(words[1]), StrToFloat(words[2]), StrToFloat(words[3])});
        geom.AddSourceLine(first + j, list);
    }
    state.cur = first + n - 1;
    state.coordsend = state.cur;
    return true;
}

// The end of an SCF run: "converged." at column 12, or the newer programs' line
// "Energy and wave function converged."; the window's end when neither comes.
std::int32_t RunEnd(const TParserList& list, std::int32_t from, std::int32_t lastline) {
    for (std::int32_t i = from; i <= lastline && i < list.Count(); ++i) {
        const std::string_view line = list.AnsiLine(i);
        if (At(line, "converged.", 12) || line.find("Energy and wave function converged") != std::string_view::npos)
            return i;
    }
    return lastline;
}

// Collects each SCF run as one series of energies. A run opens at "iter   1:", goes on to its
// convergence line and may continue in a second layout whose numbering carries on. On return cur
// is at the last iteration line read, which is where the search for the coupled-cluster table
// begins.
void ReadScfRuns(TStepGeometry& geom, const TParserList& list, std::int32_t lastline, TPsiReadState& state) {
    std::int32_t from = state.cur;
    while (true) {
        const std::int32_t start = list.FindCopyFromTo("iter   1:", 12, from, lastline);
        if (start < 0) break;
        const std::int32_t end = RunEnd(list, start, lastline);
        TDoubleArray run;
        std::int32_t lastiter = start;
        for (std::int32_t i = start; i <= end; ++i) {
            const std::string_view line = list.AnsiLine(i);
            if (!At(line, " iter ", 11)) continue;
            // An unreadable energy is stored as 0 instead of being skipped, because run.Count()
            // must match the printed iteration number for the continuation search below.
            run.Add(SafeStrToFloat(Field(line, 21, 21), 0));
            geom.AddSourceLine(i, list);
            lastiter = i;
        }
        state.cur = lastiter;
        // The continuation is recognised by the next number: after 12 iterations the search is for
        // the line of iteration 13. A new run that starts again at 1 therefore does not match.
        const std::string marker = InsertDigitToStr(" iter", std::to_string(run.Count() + 1), 10) + ":";
        const std::int32_t cont = list.FindCopyFromTo(marker, 8, state.cur, lastline);
        if (cont >= 0) {
            std::int32_t stop = list.FindCopyFromTo("Post-Iterations", 7, cont, lastline);
            if (stop < 0) stop = lastline;
            for (std::int32_t i = cont; i <= stop; ++i) {
                const std::string_view line = list.AnsiLine(i);
                // In the continuation the label and the energy both stand three columns further
                // left, at 8 and 18 instead of 11 and 21.
                if (!At(line, " iter ", 8)) continue;
                run.Add(SafeStrToFloat(Field(line, 18, 21), 0));
                geom.AddSourceLine(i, list);
                state.cur = i;
            }
        }
        geom.AddSCFCycles(&run);
        // cur is at least the line that opened this run, so the next search always starts beyond
        // it and the loop ends.
        from = state.cur + 1;
    }
}

// Works on the lines SearchConspect has gathered in Description, not on the output itself. It goes
// backwards, so the last dipole printed in the window counts, and an unreadable one is not
// replaced by an earlier one. The components go through a local vector, so FDipole is never left
// half filled.
void ReadDipole(TStepGeometry& geom) {
    const TParserList& d = geom.Description;
    for (std::int32_t i = d.Count() - 1; i >= 0; --i) {
        if (!At(d.AnsiLine(i), "Dipole Moment: (Debye)", 3)) continue;
        const std::string_view next = d.AnsiLine(i + 1);
        TVect v;
        geom.FHasDipole = TryStrToFloat(Field(next, 8, 12), v.x) && TryStrToFloat(Field(next, 27, 12), v.y) &&
                          TryStrToFloat(Field(next, 46, 12), v.z);
        if (geom.FHasDipole) geom.FDipole = v;
        return;
    }
}

// Coupled-cluster iterations appended to the cycles; returns their number.
std::int32_t ReadCCIterations(TStepGeometry& geom, const TParserList& list, std::int32_t lastline,
                              TPsiReadState& state) {
    const std::int32_t head = list.FindCopyFromTo("Iter             Energy", 3, state.cur, lastline);
    if (head < 0) return 0;
    const std::int32_t first = list.FindCopyFromTo(".", 17, head, head + 4);
    if (first < 0) return 0;
    // The table ends at the first line without a decimal point in column 17.
    const std::int32_t last = list.FindCharAbsenseSafe('.', 17, first, lastline) - 1;
    const TDoubleArray values = list.ExtractDoubleColumn(first, last, 10, 23);
    // These values must stay the last ones in the cycles, because ShiftCCIterations finds them by
    // counting back from the end.
    geom.AddSCFCycles(&values);
    geom.AddSourceLineStrip(list, first, last);
    state.cur = last;
    return values.Count();
}

// The two energy blocks, each found at the column of the older programs or at column 5
// (the newer programs indent them).
void ReadEnergyBlocks(TStepGeometry& geom, const TParserList& list, std::int32_t lastline, TPsiReadState& state) {
    std::int32_t beg = state.cur;
    std::int32_t last = lastline;
    // Both entries look for the same texts and differ only in the start column, 2 or 5. If this
    // block is missing, the second block is not searched for either.
    if (!geom.SearchConspectFromToE(list, {"SCF energy", "SCF energy"}, {"* CC", "* CC"}, {2, 5}, {7, 7}, {12, 12},
                                    {1, 1}, {14, 14}, {0, 0}, 2, 1, true, beg, last))
        return;
    // The second search begins at the line left in last by the first, and its limit goes back to
    // the end of the window.
    beg = last;
    last = lastline;
    geom.SearchConspectFromToE(list, {"Nuclear Rep. energy", "Nuclear Rep. energy"},
                               {"* CCSD(T) total energy", "* CCSD(T) total energy"}, {2, 5}, {7, 7}, {6, 6}, {1, 1},
                               {20, 20}, {0, 0}, 2, 1, true, beg, last);
}

// The value of an abstract line: the Part's field of the older programs, or else the
// number after the "=" (the newer programs move their values right).
bool LineValue(std::string_view line, std::int32_t first, std::int32_t count, double& value) {
    if (TryStrToFloat(Field(line, first, count), value)) return true;
    const std::size_t eq = line.find('=');
    return eq != std::string_view::npos && TryStrToFloat(line.substr(eq + 1), value);
}

// The last abstract line holding `label` at one of the columns, or -1.
std::int32_t LastAbstractLine(const TStepGeometry& geom, std::string_view label, std::int32_t col,
                              std::int32_t newcol) {
    const TParserList& d = geom.Description;
    // Going backwards makes the latest printed value win when a label occurs more than once.
    for (std::int32_t i = d.Count() - 1; i >= 0; --i) {
        const std::string_view line = d.AnsiLine(i);
        if (At(line, label, col) || At(line, label, newcol)) return i;
    }
    return -1;
}

void EnergyFromAbstract(TStepGeometry& geom, std::string_view label, std::int32_t col, std::int32_t newcol,
                        std::int32_t first, std::int32_t count) {
    const std::int32_t line = LastAbstractLine(geom, label, col, newcol);
    if (line < 0) return;
    double value = 0;
    // A missing label leaves the energy untouched, but a label whose value does not convert clears
    // FHasEnergy, even if an earlier call had set it.
    geom.FHasEnergy = LineValue(geom.Description.AnsiLine(line), first, count, value);
    if (geom.FHasEnergy) geom.FEnergy = value;
}

// The SCF energy of the newer programs: the first "Total Energy =" after the coordinate
// table. A table of the optimiser belongs to the computation before it, whose energy the
// optimiser prints as "Current energy   :".
void ReadTotalEnergy(TStepGeometry& geom, const TParserList& list, std::int32_t lastline,
                     const TPsiReadState& state) {
    // The search starts from coordsend and not from cur, which the iteration readers have already
    // moved past the SCF output.
    const std::int32_t line = state.gradientlayout
                                  ? list.FindCopyFromTo("Current energy", 2, state.coordsend, lastline)
                                  : list.FindCopyFromTo("Total Energy =", 5, state.coordsend, lastline);
    if (line < 0) return;
    const std::string_view text = list.AnsiLine(line);
    // One separator search serves both texts, since "Total Energy" is followed by "=" and "Current
    // energy" by ":". The geometry changes only after the number has converted.
    const std::size_t sep = text.find_first_of("=:");
    double value = 0;
    if (sep == std::string_view::npos || !TryStrToFloat(text.substr(sep + 1), value)) return;
    geom.FEnergy = value;
    geom.FHasEnergy = true;
    AppendLine(geom, list, line);
}

// The coupled-cluster cycles become total energies: shifted by energy - correlation.
void ShiftCCIterations(TStepGeometry& geom, std::int32_t cccount) {
    // The iterations hold correlation energies, so one constant turns them into totals. With an
    // energy of -76.24 and a correlation energy of -0.21 the shift is -76.03, and an iteration at
    // -0.20 becomes -76.23. The CCSD line is preferred and the CC2 line, whose value starts at
    // column 30 instead of 41, is the fallback. With neither line the values stay as read.
    if (!geom.FHasEnergy || cccount == 0) return;
    std::int32_t line = LastAbstractLine(geom, "CCSD correlation energy", 2, 5);
    std::int32_t first = 41;
    if (line < 0) {
        line = LastAbstractLine(geom, "CC2 correlation energy", 2, 5);
        first = 30;
    }
    if (line < 0) return;
    double corr = 0;
    if (!LineValue(geom.Description.AnsiLine(line), first, 21, corr))
        throw EConvertError("Invalid correlation energy");
    const double shift = geom.FEnergy - corr;
    TSCFCyclesData& c = geom.FSCFCycles;
    // Only the last cccount entries are shifted: with 15 cycles of which 5 are coupled-cluster,
    // these are indices 10 to 14. The SCF energies before them are totals already.
    for (std::int32_t i = std::max(c.CyclesCount - cccount, 0); i < c.CyclesCount; ++i)
        c.Cycles[static_cast<std::size_t>(i)].val += shift;
}

}  // namespace

// The stages depend on their order. SearchConspect fills Description before ReadDipole reads it,
// and the SCF runs come before the coupled-cluster table because that search starts where they
// ended. The energy blocks must be in Description before the energies are taken from it.
void ReadPsiGeom(TStepGeometry& geom, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    TPsiReadState state;
    if (!ReadCoords(geom, list, begline, lastline, state)) return;
    geom.SearchConspect(list, {"Molecular point group", "Dipole Moment: (Debye)"}, {5, 3}, {2, 2}, 2, begline,
                        lastline);
    ReadScfRuns(geom, list, lastline, state);
    ReadDipole(geom);
    const std::int32_t cccount = ReadCCIterations(geom, list, lastline, state);
    ReadEnergyBlocks(geom, list, lastline, state);
    ReadTotalEnergy(geom, list, lastline, state);
    // Each call overwrites the energy of the one before, so the order is a ranking: the total
    // energy from the output is the fallback, then SCF, CC2, CCSD and finally CCSD(T). An output
    // with both SCF and CCSD lines ends with the CCSD energy.
    EnergyFromAbstract(geom, "SCF energy", 2, 5, 33, 21);
    EnergyFromAbstract(geom, "Total CC2 energy", 2, 5, 33, 21);
    EnergyFromAbstract(geom, "Total CCSD energy", 2, 5, 33, 21);
    EnergyFromAbstract(geom, "CCSD(T) total energy", 9, 9, 40, 21);
    // Comes last because the shift is computed from the final FEnergy.
    ShiftCCIterations(geom, cccount);
}

}  // namespace qm
