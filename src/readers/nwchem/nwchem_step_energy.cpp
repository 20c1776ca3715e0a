// The NWChem energy reader of one geometry: SCF/DFT iterations, the total-energy block,
// the post-SCF energy and the optimisation step table.
#include <array>
#include <string_view>

#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"
#include "readers/nwchem/nwchem_step.h"
#include "readers/reader_columns.h"

namespace qm {

namespace {

using namespace readercols;

// The kinds of the opening markers.
enum TOpening : std::int32_t { kScfTable = 0, kDftTable = 1, kScfTotal = 2, kDftTotal = 3, kMcscfTotal = 4 };

constexpr std::string_view cScfIterHeader = "iter       energy          gnorm     gmax       time";
constexpr std::string_view cDftIterHeader =
    "convergence    iter        energy       DeltaE   RMS-Dens  Diis-err    time";

// The column layout of an iteration table.
struct TIterLayout {
    std::string_view header;
    std::int32_t headercol;
    std::int32_t firstrowcol;  // "." of the first row
    std::int32_t pointcol1;    // the two "." of every row
    std::int32_t pointcol2;
    std::int32_t iterfirst;    // the iteration number
    std::int32_t itercount;
    std::int32_t energyfirst;  // the iteration energy
    std::int32_t energycount;
    std::int32_t digitcol;     // a digit here makes a row a cycle
    std::int32_t sourcefirst;  // the part of a row recorded as source
    std::int32_t sourcelast;
    std::int32_t minrows;      // the tables must span more than this many lines
};

constexpr TIterLayout cScfLayout{cScfIterHeader, 15, 28, 28, 42, 15, 4, 19, 20, 18, 1, 38, 0};
constexpr TIterLayout cDftLayout{cDftIterHeader, 4, 31, 31, 45, 20, 4, 24, 18, 23, 21, 41, 1};

bool IsRow(std::string_view line, const TIterLayout& layout) noexcept {
    return CharAt(line, layout.pointcol1) == '.' && CharAt(line, layout.pointcol2) == '.';
}

// The iteration number of a row; false when its characters are no integer.
bool RowIteration(std::string_view line, const TIterLayout& layout, std::int32_t& iter) noexcept {
    const std::string_view text = Field(line, layout.iterfirst, layout.itercount);
    return StringCanBeIntDigit(text) && TryStrToInt(text, iter);
}

// The iteration tables that start at line `opening` (the first table header is sought
// from the line before it) and end at the energy line `energyline`: the first row of the
// first table, and the line after the last table.
void FindIterationTables(const TParserList& list, const TIterLayout& layout, std::int32_t opening,
                         std::int32_t energyline, std::int32_t lastline, std::int32_t& tablesbeg,
                         std::int32_t& tablesend) {
    std::int32_t q = opening - 1;
    tablesbeg = -1;
    for (;;) {
        const std::int32_t header = list.FindCopyFromTo(layout.header, layout.headercol, q, q + 12);
        if (header < 0) break;
        const std::int32_t first = PointRow(list, layout.firstrowcol, header, header + 8);
        if (first < 0) break;
        if (tablesbeg < 0) tablesbeg = first;
        std::int32_t end = list.FindFreeString(first, lastline);
        if (end > lastline) end = -1;
        if (end < 0 || end <= first + 2) {
            // A table broken by a blank line goes on while the iteration numbers do.
            std::int32_t next = 2;
            for (std::int32_t l = first + 1; l <= energyline; ++l) {
                const std::string_view line = list.AnsiLine(l);
                std::int32_t iter = 0;
                if (!IsRow(line, layout) || !RowIteration(line, layout, iter)) continue;
                if (iter != next) break;
                ++next;
                end = l + 1;
            }
        }
        // No row continues the table: the scan ends here (it would find the same table
        // again).
        if (end < 0 || end <= q) break;
        q = end;
    }
    tablesend = q;
}

void ReadIterations(TStepGeometry& step, const TParserList& list, const TIterLayout& layout, std::int32_t opening,
                    std::int32_t energyline, std::int32_t lastline) {
    std::int32_t s = -1;
    std::int32_t q = -1;
    FindIterationTables(list, layout, opening, energyline, lastline, s, q);
    if (s < 0 || q <= s + layout.minrows || q - s >= 1000) return;
    std::int32_t count = 0;
    for (std::int32_t l = s; l < q; ++l) {
        const std::string_view line = list.AnsiLine(l);
        if (IsRow(line, layout) && CharIsDigit(CharAt(line, layout.digitcol))) ++count;
    }
    step.SetScfCyclesCount(count);
    std::int32_t k = 0;
    for (std::int32_t l = s; l < q && k < count; ++l) {
        const std::string_view line = list.AnsiLine(l);
        if (!IsRow(line, layout) || !CharIsDigit(CharAt(line, layout.digitcol))) continue;
        TSCFCycleRec& cycle = step.FSCFCycles.Cycles[static_cast<std::size_t>(k++)];
        double value = 0;
        cycle.hasval = TryStrToFloat(Field(line, layout.energyfirst, layout.energycount), value);
        cycle.val = cycle.hasval ? value : 0;
        step.AddSourceLine(l, layout.sourcefirst, layout.sourcelast);
    }
}

// Appends line `line` to the abstract and records it whole.
void TakeLine(TStepGeometry& step, const TParserList& list, std::int32_t line) {
    step.Description.Add(list.AnsiLine(line));
    step.AddSourceLine(line, list);
}

void TakeLines(TStepGeometry& step, const TParserList& list, std::int32_t first, std::int32_t last) {
    for (std::int32_t l = first; l <= last; ++l) TakeLine(step, list, l);
}

// The energy in characters first .. first + count - 1 of a line (the number taken whole
// when the field cuts it).
void TakeEnergy(TStepGeometry& step, std::string_view line, std::int32_t first, std::int32_t count) {
    double value = 0;
    step.FHasEnergy = TryStrToFloat(NumberField(line, first, count), value);
    if (step.FHasEnergy) step.FEnergy = value;
}

// The total-energy block from the energy line; returns its last line.
std::int32_t ReadEnergyBlock(TStepGeometry& step, const TParserList& list, std::int32_t energyline,
                             std::int32_t kind) {
    static constexpr std::array<std::string_view, 3> labels{"Total SCF energy", "Total DFT energy",
                                                            "Total MCSCF energy"};
    static constexpr std::array<std::int32_t, 3> labelcols{10, 10, 8};
    static constexpr std::array<std::string_view, 3> ends{"Time for solution", "Total iterative time",
                                                          "Wall time for solution"};
    static constexpr std::array<std::int32_t, 3> endcols{9, 6, 4};
    const auto k = static_cast<std::size_t>(kind - kScfTotal);

    const std::int32_t endmark = list.FindCopyFromTo(ends[k], endcols[k], energyline + 3, energyline + 15);
    const std::int32_t blocklast = endmark >= 0 ? endmark + 1 : energyline + 1;
    step.Description.Add("");
    TakeLines(step, list, energyline, blocklast);
    step.Description.Add("");

    for (std::int32_t i = 0; i < step.Description.Count(); ++i) {
        const std::string_view line = step.Description.AnsiLine(i);
        if (!At(line, labels[k], labelcols[k])) continue;
        TakeEnergy(step, line, 28, 20);
        return blocklast;
    }
    step.FHasEnergy = false;
    return blocklast;
}

// The post-SCF energy after the energy block; returns the new search position.
std::int32_t ReadPostScfEnergy(TStepGeometry& step, const TParserList& list, std::int32_t p, std::int32_t lastline) {
    static constexpr std::array<std::string_view, 7> markers{
        "SCF energy", "quantum energy", "Total MP", "Total CCSD", "Total CCSD(T)", " total energy ", " total energy "};
    static constexpr std::array<std::int32_t, 7> cols{11, 2, 2, 2, 2, 6, 7};
    std::int32_t kind = -1;
    std::int32_t m = list.FindCopiesFromTo(markers, cols, static_cast<std::int32_t>(markers.size()), p, lastline, kind);
    if (m < 0) return p;

    if (kind >= 2) {
        TakeLine(step, list, m);
        // MP energies may be followed by the CCSD one, that by the CCSD(T) one.
        constexpr std::int32_t kMp = 2;
        constexpr std::int32_t kCcsdT = 4;
        while (kind >= kMp && kind < kCcsdT) {
            const std::int32_t next = list.FindCopyFromTo(markers[static_cast<std::size_t>(kind + 1)], 2, m + 1, lastline);
            if (next < 0) break;
            m = next;
            ++kind;
            TakeLine(step, list, m);
        }
        static constexpr std::array<std::int32_t, 7> firsts{0, 0, 26, 27, 33, 38, 38};
        static constexpr std::array<std::int32_t, 7> counts{0, 0, 24, 24, 26, 26, 26};
        const auto k = static_cast<std::size_t>(kind);
        TakeEnergy(step, list.AnsiLine(m), firsts[k], counts[k]);
        p = m;
    } else {
        // A framed block whose line before the closing frame holds the total.
        const std::int32_t open = list.FindCopyFromTo("--------", 11, kind == 0 ? m - 5 : m - 1, m);
        if (open >= 0) {
            const std::int32_t close = list.FindCopyFromTo("--------", 11, open + 2, open + 20);
            const std::int32_t blocklast = close >= 0 ? close : open + 6;
            TakeLines(step, list, open, blocklast);
            const std::string_view total = list.AnsiLine(blocklast - 1);
            if (kind == 0 && Field(total, 11, 5) == "Total") TakeEnergy(step, total, 32, 22);
            if (kind == 1 && Field(total, 2, 5) == "total") TakeEnergy(step, total, 22, 24);
            p = blocklast;
        }
    }
    step.Description.Add("");
    return p;
}

// The optimisation step tables: their lines into the abstract, Gmax and Grms of the last.
void ReadStepTable(TStepGeometry& step, const TParserList& list, std::int32_t p, std::int32_t lastline) {
    static constexpr std::string_view header =
        "Step       Energy      Delta E   Gmax     Grms     Xrms     Xmax   Walltime";
    const std::int32_t before = step.Description.Count();
    step.SearchConspect(list, {header}, {3}, {3}, 1, p, lastline);
    if (step.Description.Count() == before || step.Description.Count() < 2) return;
    const std::string_view row = step.Description.AnsiLine(step.Description.Count() - 2);
    double gmax = 0;
    double grms = 0;
    const bool hasmax = TryStrToFloat(Field(row, 33, 9), gmax);
    const bool hasrms = hasmax && TryStrToFloat(Field(row, 42, 9), grms);
    if (hasmax) step.FMaxGradient = gmax;
    if (hasrms) step.FRMSGradient = grms;
    step.FHasMaxRMSGradient = hasmax && hasrms;
}

}  // namespace

bool FindReadEnergyFromNWChemList(TStepGeometry& step, const TParserList& list, std::int32_t& begline,
                                  std::int32_t& lastline) {
    static constexpr std::array<std::string_view, 5> openings{cScfIterHeader, cDftIterHeader, "Total SCF energy",
                                                              "Total DFT energy", "Total MCSCF energy"};
    static constexpr std::array<std::int32_t, 5> openingcols{15, 4, 10, 10, 8};
    std::int32_t opening = -1;
    const std::int32_t a = list.FindCopiesFromTo(openings, openingcols, static_cast<std::int32_t>(openings.size()),
                                                 begline, lastline, opening);
    if (a < 0) return false;

    std::int32_t energyline = -1;
    std::int32_t kind = -1;
    if (opening >= kScfTotal) {
        energyline = a;
        kind = opening;
    } else {
        std::int32_t found = -1;
        energyline = list.FindCopiesFromTo({"Total SCF energy", "Total DFT energy"}, {10, 10}, 2, a, lastline, found);
        if (energyline >= 0) kind = kScfTotal + found;
    }

    std::int32_t p = begline;
    if (energyline >= 0) {
        if (opening == kScfTable || opening == kDftTable)
            ReadIterations(step, list, kind == kScfTotal ? cScfLayout : cDftLayout, a, energyline, lastline);
        p = ReadEnergyBlock(step, list, energyline, kind);
        p = ReadPostScfEnergy(step, list, p, lastline);
    }
    ReadStepTable(step, list, p, lastline);
    begline = a;
    lastline = p;
    return true;
}

std::int32_t NWChemStepAtomsCount(const TStepGeometry& step) noexcept {
    const TJobData* job = step.ParentJob();
    return job != nullptr ? job->SourceAtoms(0).atoms.Count() : 0;
}

}  // namespace qm
