// The Jaguar geometry reader: coordinate tables, SCF iterations, energy, forces,
// dipole and atomic charges of one geometry.
#include <algorithm>
#include <array>
#include <string>

#include "foundation/simplefuncs_text.h"
#include "readers/gaussian_gamess/gaussian_text.h"
#include "readers/jaguar/jaguar_job.h"
#include "readers/reader_support.h"

namespace qm {

using namespace gausstext;

namespace {

// The heads differ only in the blanks between "atom" and "x". ReadTables takes either one at
// column 3 and tells the row layouts apart by where the decimal point stands, not by which head
// matched.
constexpr std::array<std::string_view, 2> cTableHeads{
    "atom            x                 y                 z", "atom               x                 y                 z"};

// The last row of a table whose rows start at `first` and end before the first blank
// line up to lastline; -1 without a blank line.
std::int32_t RowsEnd(const TParserList& list, std::int32_t first, std::int32_t lastline) {
    const std::int32_t blank = list.FindFreeString(first, lastline);
    return blank < 0 ? -1 : blank - 1;
}

// The coordinate tables; false when a table could not be read (the reader stops then).
// `pos` becomes the last row read.
bool ReadTables(TStepGeometry& step, const TParserList& list, std::int32_t begline, std::int32_t lastline,
                std::int32_t& pos) {
    // The first two table heads (no more are read).
    std::int32_t found = -1;
    std::array<std::int32_t, 2> heads{};
    heads[0] = list.FindCopiesFromTo(cTableHeads, {3, 3}, 2, begline, lastline, found);
    if (heads[0] < 0) return false;
    // The second search starts one line below the first head, as it would otherwise find the same
    // head again.
    heads[1] = list.FindCopiesFromTo(cTableHeads, {3, 3}, 2, heads[0] + 1, lastline, found);
    const TJobData* job = JobOf(step);
    const bool hasinput = job != nullptr && job->SourceAtoms(cInputOrient).existing;
    // The second table is read only when the job already holds atoms in the input orientation.
    // Otherwise one table is read and goes to the standard slot.
    const std::int32_t tables = hasinput && heads[1] >= 0 ? 2 : 1;
    std::array<TOrient, 2> orients{cStandardOrient, cInputOrient};
    // By default the first table is the standard frame and the second the input frame. The title
    // two lines above the second head swaps them, so the symmetrized coordinates always land in
    // the standard slot. The comparison is exact, including the leading blank.
    if (tables == 2 && list.AnsiLine(heads[1] - 2) == " Symmetrized geometry:") orients = {cInputOrient, cStandardOrient};
    for (std::int32_t t = 0; t < tables; ++t) {
        const std::int32_t head = heads[static_cast<std::size_t>(t)];
        // The decimal point of x tells the layout: at column 14 the x field starts at 7, at column
        // 18 it starts at 11. The fields are 18 wide, so the first layout has y at 25 and z at 43.
        std::int32_t first = FindPointWithin(list, head, 4, 14);
        std::int32_t xcol = 7;
        if (first < 0) {
            first = FindPointWithin(list, head, 4, 18);
            xcol = 11;
        }
        if (first < 0) return false;
        const std::int32_t last = RowsEnd(list, first, lastline);
        if (last < 0) return false;
        const TVectsArray coords = list.ExtractCoordsColumn(first, last, xcol, 18, xcol + 18, 18, xcol + 36, 18);
        step.SetSourceCoords(orients[static_cast<std::size_t>(t)], coords);
        step.AddSourceLineStrip(list, first, last);
        // The SCF search continues from here, below the last table read.
        pos = last;
    }
    return true;
}

void ReadScfIterations(TStepGeometry& step, const TParserList& list, std::int32_t& pos, std::int32_t lastline) {
    static constexpr std::string_view head = "total energy    change  change    error";
    std::int32_t kind = -1;
    // The same text is searched at two columns, and `kind` tells which one matched: 0 for column
    // 26, 1 for column 28. The choice of columns below depends on it.
    const std::int32_t line = list.FindCopiesFromTo({head, head}, {26, 28}, 2, pos, lastline, kind);
    if (line < 0) return;
    // Kind 0 and 1 as older versions print them; Jaguar 8 prints the head at column 28
    // with the energies one column further right, in characters 22..41 after a flag in
    // column 21 (its rows come before any other line with a "." at column 29, such as the
    // dotted labels of the energy components).
    const std::int32_t dotcol = kind == 0 ? 27 : 29;
    std::int32_t firstchar = 21;
    std::int32_t lastchar = kind == 0 ? 38 : 40;
    std::int32_t first = FindPointWithin(list, line, 8, dotcol);
    if (kind == 1) {
        const std::int32_t newer = FindPointWithin(list, line, 8, 30);
        if (newer >= 0 && (first < 0 || newer < first)) {
            first = newer;
            firstchar = 22;
            lastchar = 41;
        }
    }
    if (first < 0) return;
    const std::int32_t last = RowsEnd(list, first, lastline);
    // Covers both a table without a closing blank line (-1) and one with no rows.
    if (last < first) return;
    // The count is set before the loop writes into Cycles: rows 50..57 give 8 entries, with row 50
    // at index 0.
    step.SetScfCyclesCount(last - first + 1);
    for (std::int32_t i = first; i <= last; ++i) {
        TSCFCycleRec& cycle = step.FSCFCycles.Cycles[static_cast<std::size_t>(i - first)];
        // A row that does not convert keeps its place with hasval false, so the index still
        // matches the iteration's row.
        cycle.hasval = TryNumber(Chars(list.AnsiLine(i), firstchar, lastchar), cycle.val);
    }
    step.AddSourceSection(list, first, last, firstchar, lastchar);
    pos = last;
}

// The search collects the lines from "Energy components," to "SCFE:" in the step's Description,
// and the energy is then picked from that text rather than from the list. `pos` moves on only when
// the search succeeds.
void ReadEnergy(TStepGeometry& step, const TParserList& list, std::int32_t& pos, std::int32_t lastline) {
    std::int32_t beg = pos;
    std::int32_t last = lastline;
    if (!step.SearchConspectFromToE(list, {"Energy components,"}, {"SCFE:"}, {2}, {2}, {8}, {1}, {30}, {0}, 1, 1, true,
                                    beg, last))
        return;
    pos = last;
    // The "SCFE:" line has priority. If its number does not convert, the loop is left and the
    // "Total energy.." line is tried instead.
    for (std::int32_t i = 0; i < step.Description.Count(); ++i) {
        const std::string_view line = step.Description.AnsiLine(i);
        if (!At(line, "SCFE:", 2)) continue;
        double value = 0;
        step.FHasEnergy = ExtractSCFEnergy(line, value);
        if (step.FHasEnergy) {
            step.FEnergy = value;
            return;
        }
        break;
    }
    for (std::int32_t i = 0; i < step.Description.Count(); ++i) {
        const std::string_view line = step.Description.AnsiLine(i);
        if (!At(line, "Total energy..", 9)) continue;
        double value = 0;
        // This line has fixed columns, so the number is cut from 38..57 instead of being looked
        // for around a point.
        step.FHasEnergy = TryNumber(Chars(line, 38, 57), value);
        if (step.FHasEnergy) step.FEnergy = value;
        return;
    }
}

// Relies on ReadTables having filled the standard slot, because the number of force rows is
// checked against those coordinates.
void ReadForces(TStepGeometry& step, const TParserList& list, std::int32_t& pos, std::int32_t lastline) {
    const std::int32_t head = list.FindCopyFromTo("forces (", 3, pos, lastline);
    if (head < 0) return;
    std::int32_t first = FindPointWithin(list, head, 5, 18);
    // As in the coordinate tables, the point of the first column selects the layout: column 18
    // means fields from 14, 29 and 44, column 20 means fields from 16, 31 and 46.
    const bool layoutA = first >= 0;
    if (!layoutA) first = FindPointWithin(list, head, 5, 20);
    if (first < 0) return;
    const std::int32_t end = list.FindCopyFromTo("----", 2, first, lastline);
    if (end < 0) return;
    const std::int32_t last = end - 1;
    // Forces are kept only with one row per atom. For three atoms with first = 200 the line of
    // dashes must be 203; any other distance leaves the step without forces.
    if (last - first + 1 != step.SourceCoords(cStandardOrient).Coords.Count()) return;
    const TVectsArray forces = layoutA ? list.ExtractCoordsColumn(first, last, 14, 15, 29, 15, 44, 15)
                                       : list.ExtractCoordsColumn(first, last, 16, 15, 31, 16, 46, 16);
    step.SetUsualGradient();
    step.EditGradients().Grads[0].Assign(forces);
    step.AddSourceLineStrip(list, first, last);
    pos = last;
}

void ReadDipole(TStepGeometry& step, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    std::int32_t beg = begline;
    std::int32_t last = lastline;
    // Remembers how many lines the Description already had, so that the loop below looks only at
    // those this search adds and not at the energy lines.
    const std::int32_t before = step.Description.Count();
    if (!step.SearchConspectFromToE(list, {"Moments from quantum mechanical wavefunction"}, {"X="}, {3}, {6}, {0},
                                    {1}, {8}, {0}, 1, 1, true, beg, last))
        return;
    // The values stand on the line after the title, hence the bound on i + 1.
    for (std::int32_t i = before; i + 1 < step.Description.Count(); ++i) {
        if (!At(step.Description.AnsiLine(i), "Dipole Moments  (Debye)", 3)) continue;
        const std::string_view values = step.Description.AnsiLine(i + 1);
        if (CharAt(values, 14) != '.') return;
        TVect d;
        // All three components must convert. FDipole is written only then, so a partly read vector
        // never reaches the step.
        step.FHasDipole = TryNumber(Field(values, 8, 11), d.x) && TryNumber(Field(values, 26, 11), d.y) &&
                          TryNumber(Field(values, 44, 11), d.z);
        if (step.FHasDipole) step.FDipole = d;
        return;
    }
}

// Handles the tables one after another in the order they are printed, each becoming an atom
// property named by the head that matched. The values stand in blocks of three lines, so the value
// row of the next block is three lines further down.
void ReadCharges(TStepGeometry& step, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    static constexpr std::array<std::string_view, 3> heads{"Atomic charges from Mulliken population analysis",
                                                           "Atomic Spin Densities from Mulliken analysis",
                                                           "Atomic charges from electrostatic potential"};
    static constexpr std::array<std::string_view, 3> names{
        "Mulliken atomic charges", "Mulliken atomic spin densities", "Electrostatic atomic charges"};
    const std::int32_t n = step.SourceCoords(cStandardOrient).Coords.Count();
    std::int32_t from = begline;
    while (true) {
        std::int32_t kind = -1;
        const std::int32_t head = list.FindCopiesFromTo(heads, {3, 3, 3}, 3, from, lastline, kind);
        if (head < 0) return;
        const std::int32_t first = FindPointWithin(list, head, 5, 13);
        if (first < 0) return;
        const std::string_view firstrow = list.AnsiLine(first);
        // A point at column 26 of the first value row marks the layout with fields every 13
        // columns; without it they come every 9 columns.
        const bool newlayout = CharAt(firstrow, 26) == '.';
        const std::int32_t perrow = std::max(4, CharsCountInString(firstrow, '.'));
        const std::int32_t col = step.AddProp(names[static_cast<std::size_t>(kind)]);
        if (col < 0) return;
        std::vector<double>& values = step.Prop(col).values;
        // Bounded by both the atom count and the size of the new property, so neither can be
        // overrun.
        for (std::int32_t q = 0; q < n && q < static_cast<std::int32_t>(values.size()); ++q) {
            // With 5 values per row, atom q = 7 is in row first + 3 at k = 2. Its field starts at
            // column 34 in the new layout and at 28 in the other.
            const std::string_view row = list.AnsiLine(first + 3 * (q / perrow));
            const std::int32_t k = q % perrow;
            const std::string_view field = newlayout ? Field(row, 8 + 13 * k, 11) : Field(row, 10 + 9 * k, 9);
            // A field that does not convert counts as 0 and does not stop the table.
            values[static_cast<std::size_t>(q)] = SafeStrToFloat(field, 0);
        }
        const std::int32_t tablelast = first + 3 * ((n - 1) / 6);
        step.AddSourceLineStrip(list, first - 1, tablelast);
        // The next search must start below this head, or the same table would be found again and
        // the loop would not end.
        from = std::max(tablelast, head + 1);
    }
}

}  // namespace

bool ExtractSCFEnergy(std::string_view s, double& value) noexcept {
    // Searching from the end skips points earlier in the line. From "SCFE: E = -76.0107 hartrees"
    // the last point is inside the number, and widening to the blanks on both sides gives
    // "-76.0107".
    const std::size_t point = s.rfind('.');
    if (point == std::string_view::npos) return false;
    std::size_t beg = point;
    while (beg > 0 && !CharIsBlank(s[beg - 1])) --beg;
    std::size_t end = point + 1;
    while (end < s.size() && !CharIsBlank(s[end])) ++end;
    return TryNumber(s.substr(beg, end - beg), value);
}

void FindReadFromJaguarList(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                            std::int32_t lastline) {
    // `pos` is handed through the tables, iterations, energy and forces, each search starting
    // where the previous part ended, so their order matters. A part that is not found leaves `pos`
    // where it was. Dipole and charges search the whole window from begline instead.
    std::int32_t pos = begline;
    // Without a readable coordinate table nothing else is taken from the window, since forces and
    // charges need the atom count.
    if (!ReadTables(step, list, begline, lastline, pos)) return;
    step.FOrientNotApplied = true;
    ReadScfIterations(step, list, pos, lastline);
    ReadEnergy(step, list, pos, lastline);
    ReadForces(step, list, pos, lastline);
    ReadDipole(step, list, begline, lastline);
    ReadCharges(step, list, begline, lastline);
}

}  // namespace qm
