// The NWChem property reader of one geometry: per-atom populations and other columns,
// large bond indices and the dipole moment.
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "orbitals/QuantMech_u.h"
#include "readers/nwchem/nwchem_step.h"
#include "readers/reader_columns.h"
#include "results/resultdata_job.h"

namespace qm {

namespace {

using namespace readercols;

// Reads property tables in two stages: every known heading in the window is located first, then
// each is handed, in printed order, to the TPropReader method for its kind. The values here are
// positions in cPropMarkers and cPropColumns, so a new kind needs an entry at the same place in
// both. Three runs must stay contiguous and in order, because subtracting their first value picks
// a table layout: the Mulliken four, the gross and spin populations, and the four density
// analyses. Row checks come before a column is created, so a table of the wrong length leaves no
// empty column behind.
enum TPropKind : std::int32_t {
    kMullTotal = 0,
    kMullAlpha = 1,
    kMullBeta = 2,
    kMullSpin = 3,
    kDipoleTable = 4,
    kShells = 5,
    kBondIndices = 6,
    kValency = 7,
    kPotential = 8,
    kGiao = 9,
    kGrossAlpha = 10,
    kGrossBeta = 11,
    kGrossTotal = 12,
    kSpinPop = 13,
    kDipole6 = 14,
    kDipole7 = 15,
    kDipole8 = 16,
    kDipole12 = 17,
    kDipoleAu = 18,
    kFukui = 19,
    kDensMullTotal = 20,
    kDensMullSpin = 21,
    kDensLowdinTotal = 22,
    kDensLowdinSpin = 23,
    kPropKindsCount = 24,
};

// The same dipole text stands four times because its heading may begin at character 6, 7, 8 or 12.
// The kind that comes back therefore tells the column, and the choice between dipole sources
// relies on it.
constexpr std::array<std::string_view, kPropKindsCount> cPropMarkers{
    "Mulliken analysis of the total density",
    "Mulliken analysis of the alpha density",
    "Mulliken analysis of the beta density",
    "Mulliken analysis of the spin density",
    "Dipole Moment",
    "Total      S,P,D,... shell population",
    "Large bond indices",
    "Valency     Free electrons    Bond indices",
    "Electrostatic potential/diamagnetic shielding",
    "Chemical Shielding Tensors (GIAO, in ppm)",
    "Alpha Spin gross population on atoms",
    "Beta Spin  gross population on atoms",
    "Total      gross population on atoms",
    "Atomic spin population",
    "dipole moments /",
    "dipole moments /",
    "dipole moments /",
    "dipole moments /",
    "Dipole Moments (a.u.)",
    "Reactivity Parameters",
    "Total Density - Mulliken Population Analysis",
    "Spin Density - Mulliken Population Analysis",
    "Total Density - Lowdin Population Analysis",
    "Spin Density - Lowdin Population Analysis",
};
// Pairs with cPropMarkers by position: a marker counts only when it begins at this character.
// Characters are numbered from 1.
constexpr std::array<std::int32_t, kPropKindsCount> cPropColumns{3,  3,  4,  4,  11, 2,  2, 17, 11, 11, 17, 17,
                                                                 17, 17, 6,  7,  8,  12, 17, 7, 7,  7,  7,  7};

// A table of one value per atom: where its rows and values stand.
struct TAtomTable {
    std::string_view name;
    std::int32_t rowcol;       // "." of every row
    std::int32_t valuefirst;   // the value field
    std::int32_t valuecount;
    std::int32_t digitscount;  // decimals shown; -1 keeps the default
    std::int32_t sourcelast;   // characters 1 .. sourcelast of each row are recorded
};

// In the order kMullTotal, kMullAlpha, kMullBeta, kMullSpin. The value field is characters 16 to
// 21 with its point at 19, which leaves characters 20 and 21 for the two decimals shown.
constexpr TAtomTable cMullikenTables[4]{
    {"Mulliken total population", 19, 16, 6, 2, 21},
    {"Mulliken alpha population", 19, 16, 6, 2, 21},
    {"Mulliken beta population", 19, 16, 6, 2, 21},
    {"Mulliken spin population", 19, 16, 6, 2, 21},
};
// In the order of kGrossAlpha to kSpinPop, so the total stands third here and not first as in
// cMullikenTables: kGrossTotal gives 12 - 10 = 2. The names repeat those of the plain Mulliken
// tables because both fill the same kind of column.
constexpr TAtomTable cGrossTables[4]{
    {"Mulliken alpha population", 32, 28, 10, -1, 37},
    {"Mulliken beta population", 32, 28, 10, -1, 37},
    {"Mulliken total population", 32, 28, 10, -1, 37},
    {"Mulliken spin population", 32, 28, 10, -1, 37},
};
// In the order of kDensMullTotal to kDensLowdinSpin, which the dispatcher turns into 0 to 3.
constexpr TAtomTable cDensityTables[4]{
    {"Mulliken total density", 19, 16, 6, 2, 21},
    {"Mulliken spin density", 19, 16, 6, 2, 21},
    {"Lowdin total density", 19, 16, 6, 2, 21},
    {"Lowdin spin density", 19, 16, 6, 2, 21},
};

// The reading state of one call.
struct TPropReader {
    TStepGeometry& step;
    const TParserList& list;
    // A copy of the caller's bound, so nothing done while reading can move the window.
    std::int32_t lastline;
    std::int32_t n;  // the job's atom count

    // The rows of a table of n rows headed by `b`: first row (or -1).
    std::int32_t AtomRows(std::int32_t b, std::int32_t rowcol) const {
        // The heading and the first row are separated by titles and rules, so the first row is
        // recognised by its decimal point, sought no further than ten lines below the heading.
        const std::int32_t first = PointRow(list, rowcol, b, b + 10);
        if (first < 0) return -1;
        return RowsEnd(list, rowcol, first, lastline) - first == n ? first : -1;
    }

    // A new column of n values from characters `valuefirst` + `valuecount` of rows
    // first .. first + n - 1; -1 when the table of columns is full.
    std::int32_t AddColumn(std::string_view name, std::int32_t first, std::int32_t valuefirst,
                           std::int32_t valuecount) {
        const std::int32_t index = step.AddProp(name);
        if (index < 0) return index;
        std::vector<double>& values = step.Prop(index).values;
        // Row i belongs to atom i: the atom number printed in the row is not compared. Both limits
        // are needed, as the column's own size is set by the step and not here.
        for (std::int32_t i = 0; i < n && i < static_cast<std::int32_t>(values.size()); ++i)
            values[static_cast<std::size_t>(i)] = SafeNumber(list.AnsiLine(first + i), valuefirst, valuecount);
        return index;
    }

    void ReadAtomTable(std::int32_t b, const TAtomTable& table) {
        const std::int32_t first = AtomRows(b, table.rowcol);
        if (first < 0) return;
        const std::int32_t index = AddColumn(table.name, first, table.valuefirst, table.valuecount);
        if (index < 0) return;
        // Must follow the index check, since a negative index names no column.
        if (table.digitscount >= 0) step.Prop(index).digitscount = table.digitscount;
        step.AddSourceSection(list, first, first + n - 1, 1, table.sourcelast);
    }

    void ReadShells(std::int32_t b) {
        const std::int32_t first = AtomRows(b, 16);
        if (first < 0) return;
        // The points in characters 12 to 61 of the first row give the number of shells, and that
        // number is used for all rows. The cap keeps the index inside OrbNames.
        const std::int32_t shells = std::min<std::int32_t>(
            CharsCountInString(Field(list.AnsiLine(first), 12, 50), '.'), static_cast<std::int32_t>(OrbNames.size()));
        // Each shell takes ten characters, so three points give fields starting at 12, 22 and 32.
        // A column that no longer fits is dropped without stopping the rest.
        for (std::int32_t s = 0; s < shells; ++s)
            AddColumn(std::string(1, OrbNames[static_cast<std::size_t>(s)]) + " Shell population", first, 12 + 10 * s,
                      10);
        step.AddSourceLineStrip(list, first, first + n - 1);
    }

    // Large bond indices: one bond per row whose atoms are atoms of the job.
    void ReadBondIndices(std::int32_t b) {
        // AtomRows is of no use here, because the number of rows is the number of bonds and not of
        // atoms.
        const std::int32_t first = PointRow(list, 22, b, b + 10);
        if (first < 0) return;
        const std::int32_t end = RowsEnd(list, 22, first, lastline);
        // A table of more than 3000 rows is skipped whole, before any bond of the step is touched.
        if (end - first > 3000) return;
        std::vector<TStepBondRec> bonds;
        std::vector<double> indices;
        for (std::int32_t l = first; l < end; ++l) {
            const std::string_view line = list.AnsiLine(l);
            std::int32_t a1 = 0;
            std::int32_t a2 = 0;
            // Both numbers must lie in 1 to n, because they become atom indices below. With 5
            // atoms a row naming atoms 2 and 6 is dropped, and the job is marked as having a minor
            // read error.
            if (!TryStrToInt(Field(line, 1, 4), a1) || !TryStrToInt(Field(line, 10, 4), a2) || a1 < 1 || a1 > n ||
                a2 < 1 || a2 > n) {
                // A row naming no atom of the job is left out.
                if (TJobData* job = step.ParentJob()) job->FNonSignificantReadError = true;
                continue;
            }
            // Printed atoms count from 1 and bond records from 0, so a row for atoms 1 and 2 is
            // stored as 0 and 1.
            bonds.push_back({a1 - 1, a2 - 1, btSingle, false});
            // Pushed together with the bond, so entry i of both vectors describes the same row
            // even after rows were dropped.
            indices.push_back(SafeNumber(line, 18, 10));
            step.AddSourceLine(l, list);
        }
        // The rows are collected first because the count is known only after the unusable ones are
        // left out.
        step.SetBondsCount(static_cast<std::int32_t>(bonds.size()));
        for (std::size_t i = 0; i < bonds.size(); ++i) step.Bond(static_cast<std::int32_t>(i)) = bonds[i];
        const std::array<std::string, 1> names{"Large bond indices"};
        step.SetBondPropsCount(1, names);
        std::vector<double>& values = step.BondProp(0).values;
        values.resize(indices.size());
        std::copy(indices.begin(), indices.end(), values.begin());
        // Comes last, when the bonds and their index column are both in place; until then each
        // bond carries btSingle.
        step.RecountGamessBondTypes();
    }

    void ReadValency(std::int32_t b) {
        const std::int32_t first = AtomRows(b, 18);
        if (first < 0) return;
        const std::string_view row = list.AnsiLine(first);
        AddColumn("Valency", first, 12, 12);
        // The two further columns are optional. A point at character 33 or 50 of the first row,
        // inside the field 27 to 38 or 44 to 55, shows that the column is printed.
        if (CharAt(row, 33) == '.') AddColumn("Number of free electrons", first, 27, 12);
        if (CharAt(row, 50) == '.') AddColumn("Sum of bond indices", first, 44, 12);
        step.AddSourceSection(list, first, first + n - 1, 1, 55);
    }

    void ReadPotential(std::int32_t b) {
        const std::int32_t first = AtomRows(b, 47);
        if (first < 0) return;
        AddColumn("Electrostatic potential (a.u.)", first, 39, 15);
        // The shielding column is optional too: its point at character 68 lies inside the field 59
        // to 74.
        if (CharAt(list.AnsiLine(first), 68) == '.') {
            AddColumn("Diamagnetic shielding (a.u.)", first, 59, 16);
            step.AddSourceSection(list, first, first + n - 1, 39, 74);
        }
    }

    // GIAO isotropic shieldings: every atom of the job must have its "isotropic =" line.
    void ReadGiao(std::int32_t b) {
        // The k-th "Atom: " line is taken for the k-th atom of the job, which holds only if there
        // are exactly n of them.
        const TIntArray atomlines = list.FindAllCopiesFromTo("Atom: ", 7, b, lastline);
        if (atomlines.Count() != n) return;
        std::vector<double> values;
        std::vector<std::int32_t> lines;
        for (std::int32_t i = 0; i < n; ++i) {
            const std::int32_t line = list.FindCopyFromTo("isotropic =", 12, atomlines[i] + 10, atomlines[i] + 20);
            // Values are gathered before the column is made, so one missing isotropic line leaves
            // the step unchanged.
            if (line < 0) return;
            values.push_back(SafeNumber(list.AnsiLine(line), 24, 22));
            lines.push_back(line);
        }
        const std::int32_t index = step.AddProp("GIAO isotropic shielding (ppm)");
        if (index < 0) return;
        TAtomPropRec& prop = step.Prop(index);
        prop.isNMR = true;
        for (std::size_t i = 0; i < values.size() && i < prop.values.size(); ++i) prop.values[i] = values[i];
        for (const std::int32_t line : lines) step.AddSourceLine(line, 24, 45);
    }

    // The "Dipole Moment" table in debye.
    void ReadDipoleTable(std::int32_t b) {
        const std::int32_t t = list.FindCopyFromTo("Debye(s)", 38, b, b + 20);
        if (t < 0) return;
        const std::int32_t end = RowsEnd(list, 26, t, lastline);
        if (end - t > 10) return;
        // Line t is the one with "Debye(s)" and x, y, z follow on the next three, hence a span of
        // at least four lines.
        if (end - t >= 4) {
            TVect d;
            const bool hx = TryStrToFloat(Field(list.AnsiLine(t + 1), 19, 18), d.x);
            const bool hy = TryStrToFloat(Field(list.AnsiLine(t + 2), 19, 18), d.y);
            const bool hz = TryStrToFloat(Field(list.AnsiLine(t + 3), 19, 18), d.z);
            // All three components must convert; otherwise the flag is cleared and FDipole keeps
            // its former value.
            step.FHasDipole = hx && hy && hz;
            if (step.FHasDipole) step.FDipole = d;
        }
        for (std::int32_t l = t; l < end; ++l) {
            step.Description.Add(list.AnsiLine(l));
            step.AddSourceLine(l, list);
        }
    }

    // A dipole printed as three lines x, y, z from line t on, each value at characters
    // valuefirst + 12 or 15; the lines b .. t + 2 and the dipole length go to the abstract.
    void ReadDipoleLines(std::int32_t b, std::int32_t t, std::int32_t valuefirst, std::int32_t valuecount,
                         const std::string& lengthprefix, std::int32_t decimals) {
        TVect d;
        const bool hx = TryStrToFloat(Field(list.AnsiLine(t), valuefirst, valuecount), d.x);
        const bool hy = TryStrToFloat(Field(list.AnsiLine(t + 1), valuefirst, valuecount), d.y);
        const bool hz = TryStrToFloat(Field(list.AnsiLine(t + 2), valuefirst, valuecount), d.z);
        step.FHasDipole = hx && hy && hz;
        if (step.FHasDipole) step.FDipole = d;
        step.Description.Add("");
        for (std::int32_t l = b; l <= t + 2; ++l) {
            step.Description.Add(list.AnsiLine(l));
            step.AddSourceLine(l, list);
        }
        // For components 0, 3 and 4 with seven decimals the abstract gets {5.0000000}.
        const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        step.Description.Add(lengthprefix + "{" + FormatFixed(length, decimals) + "}");
    }

    void ReadDipoleMoments(std::int32_t b) {
        const std::int32_t t = PointRow(list, 26, b, b + 5);
        if (t < 0 || t + 2 > lastline) return;
        // The value field is characters 19 to 33 with the point at 26. After 23 spaces the brace
        // stands at 24 and a single leading digit at 25, so the point of the length falls under
        // those of the components.
        ReadDipoleLines(b, t, 19, 15, std::string(23, ' '), 7);
    }

    void ReadDipoleAu(std::int32_t b) {
        const std::int32_t t = PointRow(list, 23, b, b + 5);
        if (t < 0 || t + 2 > lastline) return;
        const std::string_view line = list.AnsiLine(t);
        std::int32_t c = 23;
        // The last column holding a point wins. Points at 23, 35 and 47 give c = 47, hence the
        // value field 42 to 53 and a prefix of 44 spaces, which again puts the point of a
        // one-digit length at 47.
        for (const std::int32_t col : {23, 35, 47, 59, 71, 83})
            if (col <= static_cast<std::int32_t>(line.size()) && CharAt(line, col) == '.') c = col;
        ReadDipoleLines(b, t, c - 5, 12, std::string(static_cast<std::size_t>(c - 3), ' '), 6);
    }

    // Condensed Fukui functions: one column per function table.
    void ReadFukui(std::int32_t b) {
        static constexpr std::array<std::string_view, 7> markers{
            "Condensed Fukui function [fnn(+)]", "Condensed Fukui function [fnn(-)]",
            "Condensed Fukui function [fsn(+)]", "Condensed Fukui function [fss(+)]",
            "Condensed Fukui function [fns(+)]", "Condensed Fukui function [fss(-)]",
            "Condensed Fukui function [fns(-)]"};
        static constexpr std::array<std::int32_t, 7> cols{8, 7, 7, 7, 7, 7, 7};
        // The search depth grows with the atom count: 10 atoms give 139 lines below the heading.
        // The sum is formed in 64 bits so that it cannot overflow before it is cut to lastline.
        const std::int64_t reach = std::int64_t{b} + 7 * std::int64_t{n} + 69;
        const std::int32_t last = static_cast<std::int32_t>(std::min<std::int64_t>(reach, lastline));
        TIntArray nums;
        const TIntArray heads =
            list.FindAllCopiesFromTo(markers, cols, static_cast<std::int32_t>(markers.size()), b, last, nums);
        for (const std::int32_t f : heads) {
            const std::int32_t first = PointRow(list, 19, f, std::min(f + 20, lastline));
            // Only this function's table is passed over; the others are still read.
            if (first < 0 || RowsEnd(list, 19, first, lastline) - first != n) continue;
            const TDoubleArray values = list.ExtractDoubleColumn(first, first + n - 1, 14, 10);
            // The trimmed heading line itself names the column, so the marker numbers in nums are
            // not needed.
            const std::int32_t index = step.AddPropFromArray(TrimmedView(list.AnsiLine(f)), values);
            if (index >= 0) step.Prop(index).digitscount = 4;
            step.AddSourceLine(f, list);
            step.AddSourceLineStrip(list, first, first + n - 1);
        }
    }
};

}  // namespace

bool FindReadPropFromNWChemList(TStepGeometry& step, const TParserList& list, std::int32_t& begline,
                                std::int32_t& lastline) {
    const std::int32_t n = NWChemStepAtomsCount(step);
    if (n <= 0) return false;
    TIntArray kinds;
    const TIntArray lines = list.FindAllCopiesFromTo(cPropMarkers, cPropColumns, kPropKindsCount, begline, lastline,
                                                     kinds);
    if (lines.Count() == 0) return false;

    // Collected before any table is read, because whether a table is used can depend on a heading
    // further down the window.
    std::array<bool, kPropKindsCount> occurs{};
    for (const std::int32_t kind : kinds) occurs[static_cast<std::size_t>(kind)] = true;
    const auto has = [&occurs](std::int32_t kind) { return occurs[static_cast<std::size_t>(kind)]; };
    // Dipole sources are ranked: headings at character 7, 8 or 12 come first, then the a.u. table,
    // then the debye table and the heading at character 6. A lower source is not read when a
    // higher heading occurs anywhere in the window. Within one rank the later one printed sets the
    // step's dipole.
    const bool dipolebylines = has(kDipole7) || has(kDipole8) || has(kDipole12);

    TPropReader reader{step, list, lastline, n};
    for (std::int32_t i = 0; i < lines.Count(); ++i) {
        const std::int32_t b = lines[i];
        switch (kinds[i]) {
            case kMullTotal:
            case kMullAlpha:
            case kMullBeta:
            case kMullSpin: {
                // The gross populations give the same columns more precisely.
                static constexpr std::array<std::int32_t, 4> better{kGrossTotal, kGrossAlpha, kGrossBeta, kSpinPop};
                const std::int32_t k = kinds[i] - kMullTotal;
                if (!has(better[static_cast<std::size_t>(k)])) reader.ReadAtomTable(b, cMullikenTables[k]);
                break;
            }
            case kGrossAlpha:
            case kGrossBeta:
            case kGrossTotal:
            case kSpinPop: reader.ReadAtomTable(b, cGrossTables[kinds[i] - kGrossAlpha]); break;
            case kDensMullTotal:
            case kDensMullSpin:
            case kDensLowdinTotal:
            case kDensLowdinSpin: reader.ReadAtomTable(b, cDensityTables[kinds[i] - kDensMullTotal]); break;
            case kDipoleTable:
                if (!dipolebylines && !has(kDipoleAu)) reader.ReadDipoleTable(b);
                break;
            case kShells: reader.ReadShells(b); break;
            case kBondIndices: reader.ReadBondIndices(b); break;
            case kValency: reader.ReadValency(b); break;
            case kPotential: reader.ReadPotential(b); break;
            case kGiao: reader.ReadGiao(b); break;
            case kDipole6:
                if (!dipolebylines && !has(kDipoleAu)) reader.ReadDipoleMoments(b);
                break;
            case kDipole7:
            case kDipole8:
            case kDipole12: reader.ReadDipoleMoments(b); break;
            case kDipoleAu:
                if (!dipolebylines) reader.ReadDipoleAu(b);
                break;
            case kFukui: reader.ReadFukui(b); break;
            default: break;
        }
    }
    // True says that a heading was found, not that a table was stored: each one may still have
    // been skipped.
    return true;
}

}  // namespace qm
