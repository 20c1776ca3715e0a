// One geometry of a Q-Chem job: coordinates, point group, SCF cycles, energies, charges,
// dipole, NMR shieldings, excited states and the convergence table.
#include <algorithm>
#include <string>

#include "foundation/withtext.h"
#include "readers/gaussian_gamess/gaussian_text.h"
#include "readers/qchem/qchem_job.h"
#include "results/resultdata_stepconv.h"

namespace qm {

using namespace gausstext;

namespace {

// The job's atom count (0 without a job).
std::int32_t AtomsOf(const TStepGeometry& step) { return step.ParentJob() ? step.ParentJob()->fatoms.Count() : 0; }

// A free-format energy from a whole line into the step; the line joins the abstract
// when it converts.
bool TakeLineEnergy(TStepGeometry& step, const TParserList& list, std::int32_t line) {
    // The number goes into a local first, so a line that does not convert leaves an energy read
    // earlier, and its flag, untouched.
    double value = 0;
    if (!TryExtractFValueFromString(list.AnsiLine(line), value)) return false;
    step.FEnergy = value;
    step.FHasEnergy = true;
    AppendLine(step, list, line);
    return true;
}

// Coordinates (angstrom as printed); false without a table.
bool ReadCoords(TStepGeometry& step, const TParserList& list, std::int32_t begline, std::int32_t lastline,
                std::int32_t& curlast) {
    std::int32_t found = -1;
    const std::int32_t head = list.FindCopiesFromTo({"Atom         X            Y            Z",
                                                     "Atom           X                Y                Z"},
                                                    {11, 11}, 2, begline, lastline, found);
    if (head < 0) return false;
    // The first row is the first line with a decimal point at column 21, which passes over the
    // lines between heading and data.
    const std::int32_t first = list.FindCopyFromTo(".", 21, head, head + 5);
    if (first < 0) return false;
    const std::int32_t n = AtomsOf(step);
    // The step is cleared only once a table has been found. The number of rows comes from the
    // job's atom list, not from the length of the table.
    step.Clear();
    step.SetCapacity(n);
    std::vector<std::string_view> words;
    for (std::int32_t j = 0; j < n; ++j) {
        words.clear();
        SplitWords(list.AnsiLine(first + j), words);
        // A row holds two words before x, y and z, so the coordinates are words 2, 3 and 4 counted
        // from zero. A shorter row raises the same kind of error as a bad number, instead of
        // reading past the end of `words`.
        if (words.size() < 5) throw EConvertError("Incomplete coordinate row");
        step.Add({StrToFloat(words[2]), StrToFloat(words[3]), StrToFloat(words[4])});
        step.AddSourceLine(first + j, list);
    }
    // The position is now the line after the last atom, where the next searches begin.
    curlast = first + n;
    return true;
}

// The search gets copies of the bounds. `curlast` moves only when the block is found; otherwise
// the SCF search starts right behind the coordinates.
void ReadPointGroup(TStepGeometry& step, const TParserList& list, std::int32_t lastline, std::int32_t& curlast) {
    std::int32_t beg = curlast;
    std::int32_t last = lastline;
    if (step.SearchConspectFromToE(list, {"Molecular Point Group"}, {"There are"}, {2}, {2}, {4}, {1}, {10}, {0}, 1, 0,
                                   true, beg, last))
        curlast = last;
}

// SCF cycles; true when a cycle table was found.
bool ReadScfCycles(TStepGeometry& step, const TParserList& list, std::int32_t lastline, std::int32_t& curlast) {
    const std::int32_t head = list.FindCopyFromTo("Cycle       Energy", 3, curlast, lastline);
    if (head < 0) return false;
    const std::int32_t first = list.FindCopyFromTo(".", 14, head, head + 5);
    if (first < 0) return false;
    // The table must be closed by a dashed line inside the window. Without one no cycles are
    // stored and `curlast` stays where it was.
    const std::int32_t end = list.FindCopyFromTo("---", 2, first, lastline);
    if (end < 0) return false;
    TDoubleArray cycles;
    for (std::int32_t i = first; i < end; ++i) {
        const std::string_view line = list.AnsiLine(i);
        // Other lines may stand between the cycles; only those with a decimal point at column 14
        // are cycle rows. An energy in characters 6..24 that does not convert is kept as 0, so the
        // cycle still counts.
        if (CharAt(line, 14) != '.') continue;
        cycles.Add(SafeStrToFloat(Field(line, 6, 19), 0));
        step.AddSourceLine(i, list);
    }
    step.SetSCFCycles(&cycles);
    // The position goes to the line above the closing dashes, but not above the first row.
    curlast = std::max(end - 1, first);
    return true;
}

// The SCF energy of the final basis set, printed after the cycles (also where the cycle
// table is interleaved with other tables and cannot be read).
void ReadScfEnergy(TStepGeometry& step, const TParserList& list, std::int32_t lastline, std::int32_t& curlast) {
    // `curlast` moves only when the energy on the line converts.
    const std::int32_t line = list.FindCopyFromTo("Total energy in the final basis set =", 2, curlast, lastline);
    if (line >= 0 && TakeLineEnergy(step, list, line)) curlast = std::max(curlast, line);
}

// A post-SCF total energy printed within 200 lines after the cycles replaces it.
void ReadEnergyAfterCycles(TStepGeometry& step, const TParserList& list, std::int32_t lastline,
                           std::int32_t& curlast) {
    std::int32_t found = -1;
    const std::int32_t post = list.FindCopiesFromTo({"total energy", "RIMP2         total energy ="}, {21, 9}, 2,
                                                    curlast, std::min(curlast + 200, lastline), found);
    if (post < 0) return;
    double value = 0;
    // Here the flag is written whatever the outcome: a matching line without a readable number
    // leaves the step marked as having no energy.
    step.FHasEnergy = TryExtractFValueFromString(list.AnsiLine(post), value);
    if (step.FHasEnergy) {
        step.FEnergy = value;
        AppendLine(step, list, post);
    }
    curlast = post;
}

// `curlast` is passed by value here and in the dipole, energy and shielding readers below. They
// all search from the same position, so the order in which the output prints these blocks does not
// matter.
void ReadCharges(TStepGeometry& step, const TParserList& list, std::int32_t lastline, std::int32_t curlast) {
    const std::int32_t head = list.FindCopyFromTo("Atom                 Charge", 6, curlast, lastline);
    if (head < 0) return;
    const std::int32_t first = list.FindCopyFromTo(".", 32, head, head + 5);
    if (first < 0) return;
    std::int32_t found = -1;
    // One title is tried at two start columns, 24 and 10, in the five lines above the first row.
    // It only decides the name of the property; the charges are read the same way in both cases.
    const bool mulliken = list.FindCopiesFromTo({"Mulliken Net Atomic Charges", "Mulliken Net Atomic Charges"},
                                                {24, 10}, 2, first - 5, first, found) >= 0;
    const std::int32_t prop = step.AddProp(mulliken ? "Mulliken Net Atomic Charges" : "Atomic charges");
    if (prop < 0) return;
    std::vector<double>& values = step.Prop(prop).values;
    // The loop runs over the values that AddProp provided, one row for each, with the charge in
    // characters 24..38. A charge that does not convert becomes 0.
    for (std::int32_t j = 0; j < static_cast<std::int32_t>(values.size()); ++j) {
        values[static_cast<std::size_t>(j)] = SafeStrToFloat(Field(list.AnsiLine(first + j), 24, 15), 0);
        step.AddSourceLine(first + j, list);
    }
}

// The heading joins the abstract even when no value row follows within five lines. The vector is
// stored only when x (11..23), y (31..43) and z (51..63) all convert, so a half-read dipole never
// reaches the step.
void ReadDipole(TStepGeometry& step, const TParserList& list, std::int32_t lastline, std::int32_t curlast) {
    const std::int32_t head = list.FindCopyFromTo("Dipole Moment (Debye)", 5, curlast, lastline);
    if (head < 0) return;
    AppendLine(step, list, head);
    const std::int32_t row = list.FindCopyFromTo(".", 19, head, head + 5);
    if (row < 0) return;
    const std::string_view line = list.AnsiLine(row);
    TVect d;
    step.FHasDipole = TryStrToFloat(Field(line, 11, 13), d.x) && TryStrToFloat(Field(line, 31, 13), d.y) &&
                      TryStrToFloat(Field(line, 51, 13), d.z);
    if (step.FHasDipole) step.FDipole = d;
    AppendLine(step, list, row);
}

// Runs after the SCF and post-SCF energies, so a value found here replaces theirs.
void ReadEnergyIs(TStepGeometry& step, const TParserList& list, std::int32_t lastline, std::int32_t curlast) {
    std::int32_t found = -1;
    const std::int32_t line = list.FindCopiesFromTo({"Energy is", "Energy is"}, {4, 9}, 2, curlast, lastline, found);
    if (line < 0) return;
    const std::string_view text = list.AnsiLine(line);
    double value = 0;
    // The number field begins right after the nine characters of "Energy is": started at column 4
    // the text ends at 12 and the field begins at 13; started at column 9 it ends at 17 and the
    // field begins at 18.
    step.FHasEnergy = TryStrToFloat(found == 0 ? Field(text, 13, 17) : Field(text, 18, 17), value);
    if (step.FHasEnergy) step.FEnergy = value;
    AppendLine(step, list, line);
}

// Three marks must follow in order: an "ISOTROPIC:" line, the summary title and, within ten lines
// of it, the column heading. If one is missing no property is added.
void ReadShieldings(TStepGeometry& step, const TParserList& list, std::int32_t lastline, std::int32_t curlast) {
    const std::int32_t iso = list.FindCopyFromTo("ISOTROPIC:", 4, curlast, lastline);
    if (iso < 0) return;
    const std::int32_t summary = list.FindFromTo("  Summary", iso, lastline);
    if (summary < 0) return;
    const std::int32_t head = list.FindCopyFromTo("ATOM           ISOTROPIC", 8, summary, summary + 10);
    if (head < 0) return;
    const std::int32_t prop = step.AddProp("NMR isotropic shielding");
    if (prop < 0) return;
    TAtomPropRec& column = step.Prop(prop);
    column.isNMR = true;
    for (std::int32_t j = 0; j < static_cast<std::int32_t>(column.values.size()); ++j) {
        // The summary has a row on every second line, beginning two below the heading: with the
        // heading at 700, atom 0 is at 702 and atom 1 at 704.
        const std::int32_t line = head + 2 + 2 * j;
        column.values[static_cast<std::size_t>(j)] = SafeStrToFloat(Field(list.AnsiLine(line), 18, 15), 0);
        step.AddSourceLine(line, list);
    }
}

}  // namespace

// Coordinates decide whether the rest is read: without them the step and `curlast` stay as they
// were. After that each reader searches from the position the earlier ones reached, and later
// energies override earlier ones.
void FindReadFromQChemList(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                           std::int32_t lastline, std::int32_t& curlast) {
    if (!ReadCoords(step, list, begline, lastline, curlast)) return;
    ReadPointGroup(step, list, lastline, curlast);
    const bool cycles = ReadScfCycles(step, list, lastline, curlast);
    // Both energy searches start at the end of the cycles, so the 200-line reach is not shifted by
    // the SCF energy line. If the cycles end at 300, the SCF energy is at 320 and a post-SCF
    // energy at 410, `curlast` becomes 410.
    std::int32_t aftercycles = curlast;
    ReadScfEnergy(step, list, lastline, curlast);
    // The 200-line reach is counted from the cycle table, so this search makes sense only when
    // that table was read.
    if (cycles) ReadEnergyAfterCycles(step, list, lastline, aftercycles);
    curlast = std::max(curlast, aftercycles);
    ReadCharges(step, list, lastline, curlast);
    ReadDipole(step, list, lastline, curlast);
    ReadEnergyIs(step, list, lastline, curlast);
    ReadShieldings(step, list, lastline, curlast);
    std::int32_t tdbeg = curlast;
    std::int32_t tdlast = lastline;
    FindReadTDDFTFromQChemList(step, list, tdbeg, tdlast);
    // ReadOptimisation ends a step five lines below its convergence heading, so the heading is
    // looked for in the last lines only: a step ending at 505 is searched from 500. The lower
    // bound of 0 covers windows at the very top of the text.
    std::int32_t convbeg = std::max(lastline - 5, 0);
    std::int32_t convlast = lastline;
    step.SearchConspectE(list, {"Maximum     Tolerance    Cnvgd?"}, {30}, {3}, 1, convbeg, convlast);
    CheckBadExcitationsWithDeexShowWarning(step);
}

}  // namespace qm
