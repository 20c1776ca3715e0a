// One geometry of a Molcas output: coordinates in one of four table layouts, SCF or
// CASSCF iterations, energies, Mulliken charges and Mulliken bond orders.
#include <algorithm>
#include <array>
#include <exception>
#include <string>

#include "foundation/withtext.h"
#include "readers/gaussian_gamess/gaussian_text.h"
#include "readers/molcas/molcas_job.h"

namespace qm {

using namespace gausstext;

namespace {

// Angstrom per bohr, needed only for the "Symmetry Distinct Nuclear Coordinates" table: 2 bohr
// become 1.058354498.
constexpr double cBohr = 0.529177249;

// A step without a parent job counts as having no atoms, which also keeps charges and bond orders
// from being stored.
std::int32_t AtomsOf(const TStepGeometry& step) { return step.ParentJob() ? step.ParentJob()->fatoms.Count() : 0; }

// The three start columns are passed separately because they are not evenly spaced in every
// layout, for example 12, 26 and 42.
TVect StrictVect(std::string_view line, std::int32_t cx, std::int32_t cy, std::int32_t cz, std::int32_t len) {
    return {StrToFloat(Field(line, cx, len)), StrToFloat(Field(line, cy, len)), StrToFloat(Field(line, cz, len))};
}

// The first row of a table: the first line of first..last with "." at one of the
// columns; `col` becomes that column.
std::int32_t FirstRow(const TParserList& list, std::int32_t first, std::int32_t last, std::int32_t c1,
                      std::int32_t c2, std::int32_t& col) {
    std::int32_t which = -1;
    const std::int32_t row = list.FindCopiesFromTo({".", "."}, {c1, c2}, 2, first, last, which);
    // When no row is found `col` is still set to c2, so it means something only after the returned
    // row has been checked.
    col = which == 0 ? c1 : c2;
    return row;
}

// Coordinates; -1 when the step reads nothing more, else the line after the rows.
std::int32_t ReadCoords(TStepGeometry& step, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    std::int32_t kind = -1;
    const std::int32_t head = list.FindCopiesFromTo({"Cartesian coordinates in Angstrom",
                                                     "Nuclear coordinates for the next iteration / Angstrom",
                                                     "Symmetry Distinct Nuclear Coordinates"},
                                                    {7, 4, 2}, 3, begline, lastline, kind);
    if (head < 0) return -1;
    const std::int32_t n = AtomsOf(step);
    const std::int32_t to = std::min(head + 20, lastline);
    std::int32_t col = 0;
    std::int32_t first = -1;
    TVectsArray points;
    points.SetCapacity(n);
    // In this layout exactly n rows are taken from the first one on. The other two first measure
    // the table and refuse it unless it has n rows.
    if (kind == 0) {
        first = FirstRow(list, head, to, 22, 24, col);
        if (first < 0) return -1;
        for (std::int32_t j = 0; j < n; ++j) {
            // The column of the point picks the layout: 22 means 10-character fields from 18, 28
            // and 38, and 24 means 13-character fields from 20, 33 and 46.
            const std::string_view row = list.AnsiLine(first + j);
            points.Add(col == 22 ? StrictVect(row, 18, 28, 38, 10) : StrictVect(row, 20, 33, 46, 13));
        }
    } else {
        first = kind == 1 ? FirstRow(list, head, to, 19, 21, col) : FirstRow(list, head, to, 22, 24, col);
        if (first < 0) return -1;
        const std::int32_t stop = list.FindCharAbsenseSafe('.', col, first, lastline);
        if (stop - first != n) return -1;
        for (std::int32_t j = 0; j < n; ++j) {
            const std::string_view row = list.AnsiLine(first + j);
            if (kind == 1) {
                points.Add(col == 19 ? StrictVect(row, 12, 26, 42, 16) : StrictVect(row, 12, 28, 44, 16));
            } else {
                // Derived from the point column: 22 gives 20-character fields from 13, 33 and 53,
                // and 24 gives them from 15, 35 and 55.
                TVect v = StrictVect(row, col - 9, col + 11, col + 31, 20);
                points.Add({v.x * cBohr, v.y * cBohr, v.z * cBohr});
            }
        }
    }
    // The step is cleared only after every row has converted, so a number that raises above leaves
    // its former content in place.
    step.Clear();
    step.SetCapacity(points.Count());
    for (std::int32_t j = 0; j < points.Count(); ++j) step.Add(points[j]);
    step.AddSourceLineStrip(list, first, first + n - 1);
    return first + n;
}

// SCF or CASSCF iterations; the last one is the step's energy.
void ReadIterations(TStepGeometry& step, const TParserList& list, std::int32_t lastline, std::int32_t& c) {
    std::int32_t kind = -1;
    const std::int32_t head =
        list.FindCopiesFromTo({"Iter CI   SX", "Iter     Tot.", "Iter      Energy"}, {7, 1, 1}, 3, c, lastline, kind);
    if (head < 0) return;
    std::int32_t end = -1;
    // The "Iter      Energy" table ends at a blank line, the other two at a row of asterisks or a
    // "Convergence" line. If no end is found, the rest of the window is scanned.
    if (kind == 2) {
        end = list.FindFreeString(head, lastline);
    } else {
        std::int32_t which = -1;
        end = list.FindCopiesFromTo({"*************", "Convergence"}, {7, 2}, 2, head, lastline, which);
    }
    if (end < 0 || end > lastline) end = lastline;
    TDoubleArray cycles;
    for (std::int32_t i = head; i <= end; ++i) {
        const std::string_view line = list.AnsiLine(i);
        bool row = false;
        std::int32_t at = 4;
        std::int32_t len = 16;
        if (kind == 0) {
            // A line counts as an iteration only if it has its point at the column of this table
            // kind, so the head and separators inside the range are passed over. The energy field
            // is 24..38 for kind 0, 5..20 for kind 1 and 4..19 for kind 2.
            row = CharAt(line, 30) == '.';
            at = 24;
            len = 15;
        } else if (kind == 1) {
            row = CharAt(line, 12) == '.' || CharAt(line, 11) == '.';
            at = 5;
        } else {
            row = CharAt(line, 11) == '.';
        }
        if (!row) continue;
        cycles.Add(StrToFloat(Field(line, at, len)));
        step.AddSourceLine(i, list);
    }
    step.SetSCFCycles(&cycles);
    if (cycles.Count() > 0) {
        // This is a first value for the energy; the final-state and statistics readers, which run
        // later, replace it when they find theirs.
        step.FEnergy = cycles[cycles.Count() - 1];
        step.FHasEnergy = true;
    }
    c = end;
}

// Takes `c` by value, so the searches that follow still start where the iterations ended.
void ReadFinalStateEnergy(TStepGeometry& step, const TParserList& list, std::int32_t lastline, std::int32_t c) {
    const std::int32_t head = list.FindCopyFromTo("Final state energy", 7, c, lastline);
    if (head < 0) return;
    const std::int32_t row = list.FindCopyFromTo(".", 36, head, std::min(head + 5, lastline));
    if (row < 0) return;
    double value = 0;
    step.FHasEnergy = TryStrToFloat(Field(list.AnsiLine(row), 30, 15), value);
    if (step.FHasEnergy) step.FEnergy = value;
    step.AddSourceLine(row, list);
}

// Mulliken charges: one "N-E" line per block of atoms, a value at every ".".
void ReadCharges(TStepGeometry& step, const TParserList& list, std::int32_t lastline, std::int32_t& c) {
    const std::int32_t head = list.FindCopyFromTo("Mulliken charges", 7, c, lastline);
    if (head < 0) return;
    c = head;
    std::int32_t pointcol = 0;
    // The first point below the head fixes a column, and the run of lines with a point there
    // measures the height h of one block.
    const std::int32_t withpoint = list.FindChar('.', c, lastline, pointcol);
    if (withpoint < 0 || withpoint > lastline) return;
    const std::int32_t stop = list.FindCharAbsenseSafe('.', pointcol, withpoint, lastline);
    const std::int32_t h = stop - withpoint;
    TDoubleArray values;
    while (true) {
        // The next "N-E" line must come within h + 5 lines: for h = 12 the search covers the 17
        // lines after `c`. Starting at c + 1 keeps it from finding the same line again, and a
        // larger gap ends the charges.
        const std::int32_t ne = list.FindCopyFromTo("N-E", 7, c + 1, std::min(c + h + 5, lastline));
        if (ne < 0) break;
        const TDoubleArray row = ExtractFloatDigitsFromStringByPoint(list.AnsiLine(ne));
        values.AddArray(row);
        step.AddSourceLine(ne, list);
        c = ne;
    }
    // The values are stored only if there is exactly one per atom; a partial or longer list is
    // discarded, though its lines stay noted as sources.
    if (values.Count() == AtomsOf(step) && values.Count() > 0)
        step.AddPropFromArray("Mulliken atomic charges (N-E)", values);
}

// The 0-based atom of a bond-order label ("C16" is atom 15); -1 when it holds no number.
std::int32_t AtomNumberOfLabel(std::string_view label) {
    std::int32_t value = 0;
    // A failure to extract the number is turned into -1, so an odd label drops its row instead of
    // ending the whole reading.
    try {
        if (!TryExtractIntDigitFromAnyString(label, value)) return -1;
    } catch (const std::exception&) {
        return -1;
    }
    return value - 1;
}

// Mulliken bond orders: the step's bonds become one bond per row. Rows that name no atom
// of the molecule are dropped and noted in the step's abstract.
void ReadBondOrders(TStepGeometry& step, const TParserList& list, std::int32_t lastline, std::int32_t& c) {
    const std::int32_t head = list.FindCopyFromTo("Mulliken Bond Order", 7, c, lastline);
    if (head < 0) return;
    std::int32_t col = 0;
    const std::int32_t first = FirstRow(list, head, std::min(head + 10, lastline), 28, 40, col);
    if (first < 0) return;
    // The table ends at the first line without a point in the column found for its first row.
    const std::int32_t stop = list.FindCharAbsenseSafe('.', col, first, lastline);
    const std::int32_t n = AtomsOf(step);
    std::vector<TStepBondRec> bonds;
    std::vector<double> orders;
    bool dropped = false;
    for (std::int32_t i = first; i < stop; ++i) {
        const std::vector<std::string_view> words = Words(list.AnsiLine(i));
        std::int32_t a1 = -1;
        std::int32_t a2 = -1;
        if (words.size() >= 3) {
            a1 = AtomNumberOfLabel(words[0]);
            a2 = AtomNumberOfLabel(words[1]);
        }
        // Converted before the atoms are checked, so an order that is not a number raises even in
        // a row that would have been dropped.
        const double order = StrToFloat(words.size() < 3 ? std::string_view() : words[2]);
        step.AddSourceLine(i, list);
        if (a1 < 0 || a2 < 0 || a1 >= n || a2 >= n) {
            dropped = true;
            continue;
        }
        // Every bond is entered as btSingle; the calculated order is kept apart in `orders`,
        // filled in the same pass so that index k means the same bond in both.
        bonds.push_back({a1, a2, btSingle, false});
        orders.push_back(order);
    }
    // Replaces the bonds the step had. If every row was dropped, it ends with none.
    step.SetBondsCount(static_cast<std::int32_t>(bonds.size()));
    for (std::size_t k = 0; k < bonds.size(); ++k) step.Bond(static_cast<std::int32_t>(k)) = bonds[k];
    const std::array<std::string, 1> names{"Mulliken bond order"};
    step.SetBondPropsCount(1, names);
    step.BondProp(0).values = orders;
    step.DublicateBriefBonds();
    if (dropped) {
        step.Description.Add("Some Mulliken bond-order rows name no atom of the molecule and were left out.");
        if (TJobData* job = step.ParentJob()) job->FNonSignificantReadError = true;
    }
    c = stop - 1;
}

void ReadEnergyStatistics(TStepGeometry& step, const TParserList& list, std::int32_t lastline, std::int32_t c) {
    const std::int32_t head = list.FindCopyFromTo("Energy Statistics for", 36, c, lastline);
    if (head < 0) return;
    const std::int32_t first = list.FindCopyFromTo(".", 11, head, std::min(head + 5, lastline));
    if (first < 0) return;
    const std::int32_t row = list.FindCharAbsenseSafe('.', 11, first, lastline) - 1;
    double value = 0;
    step.FHasEnergy = TryStrToFloat(Field(list.AnsiLine(row), 5, 15), value);
    if (step.FHasEnergy) step.FEnergy = value;
    AppendLine(step, list, row);
}

}  // namespace

// The parts are read in printed order, `c` marking how far the window has been used. A reader that
// takes `c` by reference moves it only when it finds its part, so a missing one does not stop
// those after it.
void FindReadFromMolcasList(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                            std::int32_t lastline) {
    std::int32_t c = ReadCoords(step, list, begline, lastline);
    // Without coordinates the step stays as it was, which lets ReadSteps recognise an empty one by
    // its count of zero.
    if (c < 0) return;
    ReadIterations(step, list, lastline, c);
    ReadFinalStateEnergy(step, list, lastline, c);
    std::int32_t from = c;
    std::int32_t to = lastline;
    // The search works on copies of the borders, so `c` moves on only when a "Total SCF energy"
    // line was found.
    if (step.SearchConspectE(list, {"Total SCF energy"}, {7}, {10}, 1, from, to)) c = to;
    ReadCharges(step, list, lastline, c);
    ReadBondOrders(step, list, lastline, c);
    ReadEnergyStatistics(step, list, lastline, c);
}

}  // namespace qm
