// What a GAMESS or Firefly step prints after its SCF: orbitals, the energy components,
// per-atom populations and properties, bond orders, the electrostatic moments with the
// dipole, GIAO shieldings, the NBO analysis and the lambdas.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/qm_exception.h"
#include "foundation/withtext.h"
#include "readers/gaussian_gamess/gamess_detail.h"
#include "readers/gaussian_gamess/gamess_handoffs.h"
#include "readers/gaussian_gamess/gamess_step.h"
#include "readers/gaussian_gamess/gaussian_nbo.h"

namespace qm {

using namespace gamess;

namespace {

// The per-atom property sections, in the order they are tried on one line.
enum TPopSection : std::int32_t {
    // The values are indexes into the marker and column arrays below and the cases of ReadSection,
    // so all three must change together.
    kSpinPopulation = 0,
    kMullikenLowdin = 1,
    kBondOrders = 2,
    kValences = 3,
    kSpinDensity = 4,
    kNetCharges = 5,
    kMopacCharges = 6,
};
constexpr std::array<std::string_view, 7> cSectionMarkers{
    "ATOMIC SPIN POPULATION (ALPHA MINUS BETA)", "TOTAL MULLIKEN AND LOWDIN ATOMIC POPULATIONS",
    "BOND ORDER AND VALENCE ANALYSIS",           "TOTAL       BONDED        FREE",
    "ATOMIC SPIN DENSITY AT THE NUCLEUS (A.U.)", "NET CHARGES:",
    "MOPAC CHARGES"};
constexpr std::array<std::int32_t, 7> cSectionColumns{6, 11, 11, 24, 11, 2, 21};

// One value column of a table: its first character, width and the property it fills.
struct TColumn {
    // Character positions are those of the output line; {17, 12} covers columns 17 to 28.
    std::int32_t first;
    std::int32_t count;
    std::string_view name;
};

// Adds a property column holding `values` (one per atom of the job's first orientation).
// False when the step holds as many columns as it can.
bool AddPropValues(TStepGeometry& step, std::string_view name, const TDoubleArray& values) {
    // The property slot is made before the values are copied, and the copy stops at the shorter of
    // the two lists, so a size mismatch cannot write past the column.
    const std::int32_t index = step.AddProp(name);
    if (index < 0) return false;
    std::vector<double>& dest = step.Prop(index).values;
    for (std::int32_t i = 0; i < values.Count() && static_cast<std::size_t>(i) < dest.size(); ++i)
        dest[static_cast<std::size_t>(i)] = values[i];
    return true;
}

// A column of rows first..first + n - 1, all values or none.
TDoubleArray ReadColumn(const TParserList& list, std::int32_t first, std::int32_t n, const TColumn& column) {
    if (n <= 0) return {};
    // One unreadable cell makes the whole column empty. Callers compare the count with the number
    // of atoms, so such a column is left out and the rest of the step is still read.
    try {
        return list.ExtractDoubleColumn(first, first + n - 1, column.first, column.count);
    } catch (const Exception&) {
        return {};
    }
}

// A table of n rows beginning at `first` with the given columns; each column read in full
// becomes a property; the rows become one source strip when something was added.
void ReadFixedTable(TStepGeometry& step, const TParserList& list, std::int32_t first, std::int32_t n,
                    std::initializer_list<TColumn> columns) {
    // Callers pass on the result of their search for the first row unchecked; a negative line ends
    // here without adding anything.
    if (first < 0 || n <= 0) return;
    bool added = false;
    for (const TColumn& column : columns) {
        const TDoubleArray values = ReadColumn(list, first, n, column);
        // AddPropValues has to stand before `|| added`. The other way round, the first column
        // added would short-circuit the test and the later columns would never be stored.
        if (values.Count() == n) added = AddPropValues(step, column.name, values) || added;
    }
    if (added) step.AddSourceLineStrip(list, first, first + n - 1);
}

// Section 1: the Mulliken and Lowdin table, whose rows may be interleaved with others.
void ReadMullikenLowdin(TStepGeometry& step, const TParserList& list, std::int32_t marker, std::int32_t lastline,
                        std::int32_t n) {
    struct TCheckedColumn {
        // The column where the decimal point of a value stands. It tells the rows of this table
        // from other lines, while the nested column says which characters to read.
        std::int32_t point;
        TColumn column;
    };
    static constexpr std::array<TCheckedColumn, 4> columns{{
        {22, {17, 12, "Mull. pop."}},
        {34, {29, 12, "Mull. charge"}},
        {51, {46, 12, "Low. pop."}},
        {63, {58, 12, "Low. charge"}},
    }};
    bool sourcesdone = false;
    for (const TCheckedColumn& c : columns) {
        // The four columns share their rows, so the source lines are recorded only once, by the
        // first column that gives values. A column that gives none leaves the flag as it was, and
        // the next one records them.
        const TDoubleArray values = ExtractDoubleColumnCheckingNumbers(step, list, marker + 2, lastline, c.point,
                                                                       c.column.first, c.column.count, !sourcesdone);
        if (values.Count() == 0) continue;
        sourcesdone = true;
        // The values are matched to atoms by position alone, so a column of another length is not
        // stored.
        if (values.Count() == n) AddPropValues(step, c.column.name, values);
    }
}

// Section 2: the bond-order table into the step's bonds.
void ReadBondOrders(TStepGeometry& step, const TParserList& list, std::int32_t marker, std::int32_t lastline,
                    std::int32_t n) {
    // Collects all pairs first and only then replaces the step's bonds, so a switched-off setting,
    // a missing heading or a table without a closing blank line leaves the existing bonds as they
    // were.
    const TGamessBondSettings settings = GamessBondSettings();
    if (!settings.ShowGamessBonds) return;
    const std::int32_t head = list.FindCopyFromTo("ATOM PAIR DIST", 3, marker + 1, lastline);
    if (head < 0) return;
    const std::int32_t blank = list.FindFreeString(head + 1, lastline);
    if (blank < 0) return;

    struct TBondEntry {
        std::int32_t a1;
        std::int32_t a2;
        double order;
    };
    std::vector<TBondEntry> entries;
    for (std::int32_t i = head + 1; i < blank; ++i) {
        const std::string_view line = list.AnsiLine(i);
        // Up to three pairs stand side by side on a line, 27 columns apart. The last line may be
        // only partly filled, so blank places are skipped.
        for (const std::int32_t start : {2, 29, 56}) {
            if (CuttenString(Field(line, start, 22)).empty()) continue;
            std::int32_t a1 = 0;
            std::int32_t a2 = 0;
            double order = 0;
            // Within a pair the two atom numbers take four characters each and the order seven,
            // starting 16 further on. For the pair at 29 these are columns 29-32, 33-36 and 45-51;
            // what lies between is not read.
            if (!RoundedAt(line, start, 4, a1) || !RoundedAt(line, start + 4, 4, a2) ||
                !NumberAt(line, start + 16, 7, order))
                continue;
            if (a1 < 1 || a1 > n || a2 < 1 || a2 > n) {
                MarkReadProblem(step);  // an atom the job does not have
                continue;
            }
            // The output counts atoms from 1, the step from 0: the pair 1 and 2 is stored as 0 and
            // 1.
            entries.push_back({a1 - 1, a2 - 1, order});
        }
    }

    // The old bond properties go before the number of bonds changes, and the new column is added
    // after it, so that the column is made for the new set of bonds.
    step.SetBondPropsCount(0);
    step.SetBondsCount(static_cast<std::int32_t>(entries.size()));
    const std::vector<std::string> names{"Bond orders"};
    step.SetBondPropsCount(1, names);
    std::vector<double>& orders = step.BondProp(0).values;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        TStepBondRec& bond = step.Bond(static_cast<std::int32_t>(k));
        bond.atom1 = entries[k].a1;
        bond.atom2 = entries[k].a2;
        // Weak bonds are hidden but kept with their order: with a threshold of 0.5, a bond of
        // order 0.32 is stored with hide set.
        bond.hide = entries[k].order < settings.BondOrderThreshold;
        if (k < orders.size()) orders[k] = entries[k].order;
    }
    step.AddSourceLineStrip(list, head + 1, blank - 1);
    step.RecountGamessBondTypes();
}

// One per-atom section at `marker`.
void ReadSection(TStepGeometry& step, const TParserList& list, std::int32_t section, std::int32_t marker,
                 std::int32_t lastline, std::int32_t n) {
    switch (section) {
        case kSpinPopulation: {
            // The rows start two lines below the marker. Mulliken and Lowdin values share them, so
            // the lines are recorded with the Mulliken column only. The column names are empty
            // because ReadColumn does not use them.
            const std::int32_t first = marker + 2;
            const TDoubleArray mull = ReadColumn(list, first, n, {17, 12, ""});
            if (mull.Count() == n && AddPropValues(step, "Alpha-Beta (mull. pop.)", mull))
                step.AddSourceLineStrip(list, first, first + n - 1);
            const TDoubleArray low = ReadColumn(list, first, n, {46, 12, ""});
            if (low.Count() == n) AddPropValues(step, "Alpha-Beta (low. pop.)", low);
            break;
        }
        case kMullikenLowdin: ReadMullikenLowdin(step, list, marker, lastline, n); break;
        case kBondOrders: ReadBondOrders(step, list, marker, lastline, n); break;
        case kValences: {
            // The first row is known by the atom number 1 at column 5, looked for in the five
            // lines after the marker. If it is not there, first stays -1 and ReadFixedTable does
            // nothing.
            std::int32_t first = -1;
            for (std::int32_t i = marker + 1; i <= marker + 5 && i <= lastline; ++i)
                if (CharAt(list.AnsiLine(i), 5) == '1') {
                    first = i;
                    break;
                }
            ReadFixedTable(step, list, first, n,
                           {{24, 6, "Total valence"}, {36, 6, "Bonded valence"}, {48, 6, "Free valence"}});
            break;
        }
        case kSpinDensity:
            // The number of heading lines is not taken for granted: the first line with a decimal
            // point inside the value column, here column 30 of 26 to 37, is the row of the first
            // atom.
            ReadFixedTable(step, list, FirstLineWithCharAt(list, marker + 1, marker + 4, lastline, '.', 30), n,
                           {{26, 12, "Atomic spin density"}});
            break;
        case kNetCharges:
            // The two columns are judged separately, so the charges are kept even when the
            // deviations beside them cannot be read.
            ReadFixedTable(step, list, FirstLineWithCharAt(list, marker + 1, marker + 5, lastline, '.', 23), n,
                           {{18, 10, "Net charges"}, {28, 10, "Net E.S.D."}});
            break;
        case kMopacCharges:
            ReadFixedTable(step, list, FirstLineWithCharAt(list, marker + 1, marker + 5, lastline, '.', 38), n,
                           {{33, 10, "CHARGE"}, {49, 10, "ATOM  ELECTRON DENSITY"}});
            break;
        default: break;
    }
}

// The GIAO isotropic shieldings; the new current line, or `cur` when there are none.
std::int32_t ReadShieldings(TStepGeometry& step, const TParserList& list, std::int32_t cur, std::int32_t lastline,
                            std::int32_t n) {
    // Finds the first atom's block by a decimal point at column 25 and steps from there at a fixed
    // distance. Each early exit returns `cur` unchanged, so the later searches start where they
    // would have without this section.
    const std::int32_t head = list.FindCopyFromTo("CHEMICAL SHIELDING TENSOR (PPM)", 19, cur + 1, lastline);
    if (head < 0 || n <= 0) return cur;
    const std::int32_t first = FirstLineWithCharAt(list, head + 1, head + 8, lastline, '.', 25);
    if (first < 0) return cur;
    const std::int32_t index = step.AddProp("GIAO ISOTROPIC SHIELDING");
    if (index < 0) return cur;
    TAtomPropRec& prop = step.Prop(index);
    prop.isNMR = true;
    for (std::int32_t q = 0; q < n && static_cast<std::size_t>(q) < prop.values.size(); ++q) {
        // The blocks are 7 lines apart with the value 3 lines into each: with the first block at
        // 200, the atoms are read from 203, 210 and 217. The 64-bit sum cannot overflow before it
        // is compared with the end of the text.
        const std::int64_t line = std::int64_t{first} + 7 * std::int64_t{q} + 3;
        if (line >= list.Count()) break;
        prop.values[static_cast<std::size_t>(q)] =
            step.SafeReadDoubleSource(list, static_cast<std::int32_t>(line), 64, 73, 0.0);
    }
    // This is the line of the last atom's value, since 7 * (n - 1) + 3 equals 7 * n - 4. With n =
    // 3 and the first block at 200 it gives 217, held within the text.
    return ClampLine(list, std::int64_t{first} + 7 * std::int64_t{n} - 4);
}

// The lambdas of a spin-flip or similar analysis and the energy difference after them.
void ReadLambdas(TStepGeometry& step, const TParserList& list, std::int32_t cur, std::int32_t lastline) {
    const std::int32_t line = list.FindCopyFromTo("Lambda 1", 11, cur, lastline);
    // The four numbers stand on two lines, so a first line at the very end of the text is of no
    // use.
    if (line < 0 || line >= list.Count() - 1) return;
    const std::string_view l1 = list.AnsiLine(line);
    const std::string_view l2 = list.AnsiLine(line + 1);
    TLambdasRec lambdas;
    // All four must read, or the step gets no lambdas. The two lines go into the description in
    // either case, so the reader of the output still sees them.
    const bool ok = NumberAt(l1, 25, 16, lambdas.lam1) && NumberAt(l1, 59, 16, lambdas.lam2) &&
                    NumberAt(l2, 25, 16, lambdas.lamsc) && NumberAt(l2, 59, 16, lambdas.lam);
    step.FHasLambdas = ok;
    if (ok) step.FLambdas = lambdas;
    step.AddSourceLineStrip(list, line, line + 1);
    step.Description.Add(l1);
    step.Description.Add(l2);
    step.Description.Add("");

    // The search is kept to 50 lines so that a value far down in the window is not tied to these
    // lambdas. If it is absent or does not read, the energy difference fields stay untouched.
    const std::int32_t delta = list.FindCopyFromTo("DELTA ENERGY IS", 11, line, std::min(line + 50, lastline));
    if (delta < 0) return;
    double value = 0;
    if (!NumberAt(list.AnsiLine(delta), 26, 23, value)) return;
    step.FDeltaEnergy = value;
    step.FHasLambdaDeltaEnergy = true;
    AppendLine(step, list, delta);
    step.Description.Add("");
}

// The order of the parts matters. `cur` moves past the energy blocks, the moments and the
// shieldings, so later searches skip what lies before them; the QM/MM total replaces the energy
// set before it; NBO replaces the bonds of the bond-order table; and the dipole comes last because
// it is taken from the description the moments were put into.
void ReadPopulations(TStepGeometry& step, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    // May be null for a step without a job; the orbitals and the QM/MM energy are then skipped and
    // the rest is read as usual.
    TJobData* job = JobOf(step);
    const std::int32_t n = SlotCount(step, 0);
    std::int32_t cur = begline;

    // 1. The orbitals.
    if (job != nullptr && job->FBasisData.Existing) {
        // The orbital reader is a hand-off that may not be set; without it the step simply has no
        // orbitals.
        if (const auto& reader = GamessHandOffs().ReadOrbitals) {
            reader(step, list, begline, lastline, job->SourceAtoms(0).atoms, job->FBasisData);
            step.UpdateMOEnergiesByOrbitals();
        }
    }

    // 2. The energy components.
    {
        // These two go in as the search range and come back as the bounds of the block found,
        // which is why copies are used and `cur` moves only on success.
        std::int32_t first = cur;
        std::int32_t last = lastline;
        if (step.SearchConspectFromToE(list, {"ENERGY COMPONENTS"}, {"--"}, {11}, {11}, {17}, {5}, {30}, {2}, 1, 1,
                                       false, first, last)) {
            cur = last;
            double energy = 0;
            std::int32_t line = -1;
            // Searches upwards from the end of the block. A line that is found but does not read
            // withdraws the energy; when there is no such line, an energy read earlier stays
            // valid.
            if (list.SearchPropValueFromToUD("TOTAL ENERGY", 24, 38, 19, energy, line, last, first)) {
                step.FEnergy = energy;
                step.FHasEnergy = true;
            } else if (line >= 0) {
                step.FHasEnergy = false;
            }
        }
    }

    // 3. The QM/MM energy.
    if (job != nullptr && job->FHasQMMM) {
        std::int32_t first = cur;
        std::int32_t last = lastline;
        if (step.SearchConspectFromToE(list, {"MM Energy"}, {"QM+MM Energy"}, {12}, {12}, {4}, {2}, {10}, {0}, 1, 1,
                                       false, first, last)) {
            cur = last;
            double energy = 0;
            std::int32_t line = -1;
            // When this total reads, it takes the place of the energy from the components above;
            // otherwise that one stays.
            if (list.SearchPropValueFromToUD("QM+MM Energy", 12, 35, 21, energy, line, last, first)) {
                step.FEnergy = energy;
                step.FHasEnergy = true;
            }
        }
    }

    // 4. The per-atom sections.
    if (n > 0) {
        std::int32_t from = cur;
        while (from <= lastline) {
            std::int32_t section = -1;
            const std::int32_t marker = list.FindCopiesFromTo(cSectionMarkers, cSectionColumns,
                                                              static_cast<std::int32_t>(cSectionMarkers.size()), from,
                                                              lastline, section);
            if (marker < 0) break;
            ReadSection(step, list, section, marker, lastline, n);
            // Goes on from the line after the marker, not after the table, so a section that
            // starts close behind or whose table did not read is still found. Each round moves at
            // least one line on, so the loop ends. `cur` is left alone here.
            from = marker + 1;
        }
    }

    // 5. The electrostatic moments.
    {
        std::int32_t first = cur;
        std::int32_t last = lastline;
        if (step.SearchConspectFromToE(list, {"ELECTROSTATIC MOMENTS"}, {"END OF PROPERTY EVALUATION"}, {11}, {9},
                                       {6}, {3}, {10}, {1}, 1, 2, false, first, last))
            cur = last;
    }

    // 6. The GIAO shieldings.
    cur = ReadShieldings(step, list, cur, lastline, n);

    // 7. The NBO analysis.
    {
        // The heading is accepted only within 50 lines of `cur`, so it depends on how far the
        // parts before have moved it.
        const std::int32_t nbo = list.FindCopyFromTo("N A T U R A L   A T O M I C", 14, cur, std::min(cur + 50, lastline));
        if (nbo >= 0) {
            // Bonds from the bond-order section are cleared before the NBO reader runs, so the two
            // sets cannot mix.
            step.SetBondPropsCount(0);
            step.SetBondsCount(0);
            std::int32_t first = nbo;
            std::int32_t last = lastline;
            FindReadNBO(step, list, first, last);
        }
    }

    // 8. The lambdas.
    ReadLambdas(step, list, cur, lastline);

    // 9. The dipole.
    UpdateDataFromConspectGamess(step);
}

}  // namespace

// Reads one value per atom from a table that may have other lines between its rows, using the
// decimal point at `pointpos` to recognise rows. First it tries an unbroken run of n rows, then
// picks rows up to the next blank line. An empty result means the rows fit neither pattern.
TDoubleArray ExtractDoubleColumnCheckingNumbers(TStepGeometry& step, const TParserList& list, std::int32_t beg,
                                                std::int32_t lastline, std::int32_t pointpos,
                                                std::int32_t charbeg, std::int32_t charscount,
                                                bool addsourcelines) {
    const std::int32_t n = SlotCount(step, 0);
    if (n <= 0 || beg < 0) return {};
    // The second line is tried too, because in an interleaved table the first line may belong to
    // something else.
    if (CharAt(list.AnsiLine(beg), pointpos) != '.' && CharAt(list.AnsiLine(beg + 1), pointpos) != '.') return {};
    // The first line without the point. With 3 atoms and beg = 50 the dense case needs it at
    // exactly 53; any other line leads to the scattered case, and a run with no such line up to
    // lastline gives nothing.
    const std::int32_t absent = list.FindCharAbsense('.', pointpos, beg, lastline);
    if (absent < 0) return {};

    // Dense: exactly n rows with the point in a row.
    if (absent == beg + n) {
        TDoubleArray values;
        try {
            values = list.ExtractDoubleColumn(beg, beg + n - 1, charbeg, charscount);
        } catch (const Exception&) {
            return {};
        }
        if (values.Count() == n && addsourcelines) step.AddSourceLineStrip(list, beg, beg + n - 1);
        return values;
    }

    // Scattered: the lines with the point up to the first blank line.
    std::int32_t end = list.FindFreeString(beg, lastline);
    if (end < 0) end = ClampLine(list, std::int64_t{beg} + 2 * std::int64_t{n} + 5);
    std::vector<std::int32_t> rows;
    for (std::int32_t i = beg; i <= end && i < list.Count(); ++i)
        if (CharAt(list.AnsiLine(i), pointpos) == '.') rows.push_back(i);
    std::size_t firstrow = 0;
    std::size_t stride = 1;
    if (rows.size() == static_cast<std::size_t>(n)) {
        firstrow = 0;
        stride = 1;
    } else if (rows.size() == 2 * static_cast<std::size_t>(n)) {
        // Twice as many rows as atoms means that the lines come in pairs, and the second of each
        // pair is taken: for 3 atoms, rows 1, 3 and 5 of 0 to 5. Any other count cannot be
        // assigned to atoms and is refused.
        firstrow = 1;
        stride = 2;
    } else {
        return {};
    }
    TDoubleArray values;
    for (std::size_t k = firstrow; k < rows.size(); k += stride) {
        double value = 0;
        // A cell that does not read becomes 0 here, so the values after it stay with their atoms.
        // The dense case gives up the whole column instead.
        if (!NumberAt(list.AnsiLine(rows[k]), charbeg, charscount, value)) value = 0;
        values.Add(value);
        // The rows need not be neighbours, so they are recorded one by one instead of as a strip.
        if (addsourcelines) step.AddSourceLine(rows[k], list);
    }
    return values;
}

// Works on the step's own description, not on the output, so the block with the moments must have
// been copied there first. The values are the words of the line below the heading.
void UpdateDataFromConspectGamess(TStepGeometry& step) {
    const TParserList& d = step.Description;
    const std::int32_t head =
        d.FindCopyFromTo("DX          DY          DZ         /D/  (DEBYE)", 10, 0, d.Count() - 1);
    if (head < 0) return;
    const std::vector<std::string_view> words = Words(d.AnsiLine(head + 1));
    double values[4] = {0, 0, 0, 0};
    std::int32_t read = 0;
    // Stops at the first word that is missing or no number. Components read up to then are already
    // stored, but only FHasDipole, set after all four, says that the dipole may be used.
    for (; read < 4; ++read) {
        if (static_cast<std::size_t>(read) >= words.size() ||
            !TryNumber(words[static_cast<std::size_t>(read)], values[read]))
            break;
        switch (read) {
            case 0: step.FDipole.x = values[0]; break;
            case 1: step.FDipole.y = values[1]; break;
            case 2: step.FDipole.z = values[2]; break;
            default: step.FDipoleVal = values[3]; break;
        }
    }
    if (read == 4) step.FHasDipole = true;
}

// Keeps exceptions inside this step: what was read before the failure stays and the step is
// marked. The result is false on both paths, so it does not tell whether anything was read, and
// the two line arguments come back unchanged.
bool FindReadPopFromGamessList(TStepGeometry& step, const TParserList& list, std::int32_t& begline,
                               std::int32_t& lastline) {
    try {
        ReadPopulations(step, list, begline, lastline);
    } catch (const std::exception&) {
        MarkSignificantError(step);
    }
    return false;
}

}  // namespace qm
