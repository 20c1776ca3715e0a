// The NBO analysis of an output: natural populations, the bond orbitals of the NBO
// summary as bonds, and the bond-order matrices.
#include "readers/gaussian_gamess/gaussian_nbo.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "molecule/MolData_u.h"
#include "readers/gaussian_gamess/gaussian_populations_detail.h"

namespace qm {

namespace {

using gaussprops::At;
using gaussprops::CharAt;
using gaussprops::Chars;

// Column layouts of a "BD" line of the NBO summary (1-based, inclusive).
struct TNBOBegChars {
    std::int32_t occbeg, occlast;
    std::int32_t enbeg, enlast;
    std::int32_t at1beg, at1last;
    std::int32_t at2beg, at2last;
    std::int32_t starcol;
    std::int32_t srcbeg, srclast;
    std::int32_t bracketcol;
    std::int32_t dashcol;
};

constexpr std::array<TNBOBegChars, 4> NBOBegChars{{
    {25, 36, 37, 48, 16, 17, 21, 22, 9, 1, 49, 13, 18},
    {35, 46, 47, 58, 18, 21, 26, 29, 9, 1, 59, 15, 23},
    {28, 39, 40, 51, 16, 18, 22, 24, 9, 1, 51, 13, 19},
    {28, 39, 40, 51, 17, 19, 23, 25, 10, 1, 51, 14, 20},
}};

// A per-atom column from characters begchar..lastchar of the N lines from linebeg on;
// the first field that does not read ends the filling.
void ReadPropFromColumn(TStepGeometry& step, const TParserList& list, std::int32_t n, std::string_view propname,
                        std::int32_t linebeg, std::int32_t begchar, std::int32_t lastchar, bool addsource) {
    const std::int32_t c = step.AddProp(propname);
    if (c < 0) {
        gaussprops::MarkReadProblem(step);
        return;
    }
    auto& values = step.Prop(c).values;
    for (std::int32_t i = 0; i < n && static_cast<std::size_t>(i) < values.size(); ++i) {
        double v = 0;
        if (!TryStrToFloat(Chars(list.AnsiLine(linebeg + i), begchar, lastchar), v)) {
            gaussprops::MarkReadProblem(step);
            return;
        }
        values[static_cast<std::size_t>(i)] = v;
        if (addsource) step.AddSourceLine(linebeg + i, begchar, lastchar);
    }
}

void ReadNaturalPopulations(TStepGeometry& step, const TParserList& list, std::int32_t n, std::int32_t heading,
                            bool remembersourcelines, std::int32_t& firstrow) {
    std::int32_t layout = -1;
    firstrow = list.FindCopiesFromTo({".", ".", "."}, {16, 18, 14}, 3, heading + 1, heading + 20, layout);
    if (firstrow < 0) return;
    struct TRange {
        std::int32_t beg, last;
    };
    constexpr std::array<std::string_view, 5> names{"Natural charge", "Natural core population",
                                                    "Natural valence population", "Natural rydberg population",
                                                    "Natural total population"};
    constexpr std::array<std::array<TRange, 5>, 3> ranges{{
        {{{11, 22}, {23, 34}, {35, 46}, {47, 57}, {58, 69}}},
        {{{13, 23}, {24, 36}, {37, 48}, {49, 59}, {60, 71}}},
        {{{9, 19}, {20, 32}, {33, 44}, {45, 55}, {56, 67}}},
    }};
    for (std::size_t k = 0; k < names.size(); ++k) {
        const TRange r = ranges[static_cast<std::size_t>(layout)][k];
        ReadPropFromColumn(step, list, n, names[k], firstrow, r.beg, r.last, false);
    }
    if (remembersourcelines) step.AddSourceLineStrip(list, firstrow, firstrow + n - 1);
}

// The "BD" lines of the NBO summary sections (one, or the alpha and beta ones).
std::vector<std::int32_t> CollectBondLines(const TParserList& list, std::int32_t from, std::int32_t lastline) {
    std::vector<std::int32_t> bondlines;
    std::int32_t found = -1;
    const TIntArray heads = list.FindSameCopiesFromTo(
        {"Natural Bond Orbitals (Summary):", "NATURAL BOND ORBITALS (Summary):"}, {2, 2}, 2, from, lastline, found);
    if (heads.Count() == 0) return bondlines;
    std::int32_t sections = 1;
    if (heads.Count() >= 2) {
        const std::int32_t beta = list.FindCopyFromTo("ANALYSIS, beta spin orbitals:", 23, heads[0], heads[1] - 1);
        if (beta >= 0 && list.FindCopyFromTo("Please check you input data.", 2, beta + 1, beta + 5) < 0) sections = 2;
    }
    for (std::int32_t s = 0; s < sections; ++s) {
        const std::int32_t h = heads[s];
        std::int32_t f = -1;
        std::int32_t end = list.FindCopiesFromTo({"------", "----------"}, {8, 11}, 2, h + 1, lastline, f);
        if (end < 0) end = lastline + 1;
        while (end <= lastline) {
            const std::int32_t unit = list.FindCopyFromTo("Molecular unit ", 2, end + 1, end + 20);
            if (unit < 0) break;
            const std::int32_t next = list.FindCopyFromTo("------", 8, unit + 1, lastline);
            if (next < 0) break;
            end = next;
        }
        for (std::int32_t l = h; l < end && l <= lastline; ++l) {
            const std::string_view line = list.AnsiLine(l);
            if (Chars(line, 7, 8) == "BD" || Chars(line, 8, 9) == "BD") bondlines.push_back(l);
        }
    }
    return bondlines;
}

void ReadSummaryBonds(TStepGeometry& step, const TParserList& list, std::int32_t n,
                      const std::vector<std::int32_t>& bondlines, bool remembersourcelines) {
    const std::string_view first = list.AnsiLine(bondlines.front());
    std::size_t layout = 0;
    if (CharAt(first, 15) == ')') layout = 1;
    if (CharAt(first, 19) == '-') layout = 2;
    if (CharAt(first, 20) == '-') layout = 3;
    const TNBOBegChars& lc = NBOBegChars[layout];
    if (CharAt(first, lc.bracketcol) != ')') return;

    double probe = 0;
    const bool hasenergy = TryStrToFloat(Chars(first, lc.enbeg, lc.enlast), probe);
    const std::int32_t count = static_cast<std::int32_t>(bondlines.size());
    step.SetBondsCount(count);
    const std::array<std::string, 2> names{"Occupancy", "Energy"};
    step.SetBondPropsCount(hasenergy ? 2 : 1, names);

    for (std::int32_t k = 0; k < count; ++k) {
        const std::int32_t l = bondlines[static_cast<std::size_t>(k)];
        const std::string_view line = list.AnsiLine(l);
        std::int32_t a1 = 0;
        std::int32_t a2 = 0;
        double occ = 0;
        double en = 0;
        bool ok = TryStrToInt(Chars(line, lc.at1beg, lc.at1last), a1) &&
                  TryStrToInt(Chars(line, lc.at2beg, lc.at2last), a2) &&
                  TryStrToFloat(Chars(line, lc.occbeg, lc.occlast), occ);
        if (ok && hasenergy) ok = TryStrToFloat(Chars(line, lc.enbeg, lc.enlast), en);
        // Atom numbers must name atoms of the molecule.
        if (ok) ok = a1 >= 1 && a1 <= n && a2 >= 1 && a2 <= n;
        if (!ok) {
            gaussprops::MarkReadProblem(step);
            step.SetBondsCount(0);
            step.SetBondPropsCount(0);
            return;
        }
        TStepBondRec& bond = step.Bond(k);
        bond.atom1 = a1 - 1;
        bond.atom2 = a2 - 1;
        bond.bondtype = btSingle;
        if (CharAt(line, lc.starcol) == '*') occ = -occ;
        step.BondProp(0).values[static_cast<std::size_t>(k)] = occ;
        if (hasenergy) step.BondProp(1).values[static_cast<std::size_t>(k)] = en;
        if (remembersourcelines) step.AddSourceLine(l, lc.srcbeg, lc.srclast);
    }
    step.RecountGaussBriefBonds();
}

// Bonds from the distances of the standard orientation, all single.
void PerceiveBonds(TStepGeometry& step, const TIntArray& atoms) {
    const TSourceCoordsRec& coords = step.SourceCoords(cStandardOrient);
    if (!coords.Existing || coords.Coords.Count() != atoms.Count()) return;
    TMolData mol;
    mol.SetAtomsCapacity(atoms.Count());
    for (std::int32_t i = 0; i < atoms.Count(); ++i) {
        const std::int32_t t = atoms[i];
        mol.AddAtom(static_cast<TAtomType>(t >= 0 && t <= 105 ? t : 0), coords.Coords[i]);
    }
    mol.CountBonds(true, true, false);
    step.SetBondsCount(0);
    for (const TBondInfo& bond : mol.Bonds()) step.AddBond(bond.atom1, bond.atom2, btSingle);
    step.DublicateBriefBonds();
}

struct TMatrixSection {
    std::string_view heading;
    std::string_view endline;
    std::string_view bondcolumn;
    std::string_view atomcolumn;
};

constexpr std::array<TMatrixSection, 3> cMatrixSections{{
    {"Wiberg bond index matrix in the", "Wiberg bond index, Totals by atom", "Wiberg bond indices",
     "Wiberg bond index"},
    {"Atom-atom overlap-weighted NAO bond order", "Atom-atom overlap-weighted NAO bond order, Totals by atom",
     "Atom-atom NAO bond indices", "Atom-atom NAO bond order"},
    {"MO bond order", "MO atomic valencies", "MO bond orders", "MO atomic valencies"},
}};

// Reads one bond-order matrix section headed at m and ending at t.
void ReadMatrixSection(TStepGeometry& step, const TParserList& list, const TIntArray& atoms,
                       const TMatrixSection& section, std::int32_t m, std::int32_t t, std::int32_t lastline) {
    const std::int32_t n = atoms.Count();
    if (!step.HasBonds()) PerceiveBonds(step, atoms);
    if (!step.AddBondProp(section.bondcolumn)) {
        gaussprops::MarkReadProblem(step);
        return;
    }
    const std::int32_t column = step.BondPropsCount() - 1;

    // The bond of every bonded atom pair (the first record of a pair, both orders). A map
    // rather than an N x N table: large molecules would otherwise need N^2 memory.
    std::unordered_map<std::int64_t, std::int32_t> pairs;
    const auto key = [n](std::int32_t i, std::int32_t j) {
        return static_cast<std::int64_t>(i) * n + j;
    };
    for (std::int32_t b = 0; b < step.BondsCount(); ++b) {
        const TStepBondRec& bond = step.Bond(b);
        if (bond.atom1 < 0 || bond.atom1 >= n || bond.atom2 < 0 || bond.atom2 >= n) continue;
        pairs.try_emplace(key(bond.atom1, bond.atom2), b);
        pairs.try_emplace(key(bond.atom2, bond.atom1), b);
    }
    const auto cell = [&](std::int32_t i, std::int32_t j) -> std::int32_t {
        const auto it = pairs.find(key(i, j));
        return it == pairs.end() ? -1 : it->second;
    };

    auto& values = step.BondProp(column).values;
    bool readable = true;
    for (std::int32_t block = m; block <= t && readable; ++block) {
        const std::string_view head = list.AnsiLine(block);
        if (!At(head, "Atom", 6)) continue;
        const auto cols = static_cast<std::int32_t>(gaussprops::Words(head).size()) - 1;
        std::int32_t blank = list.FindFreeString(block + 2, lastline);
        if (blank < 0) blank = lastline + 1;
        if (blank - (block + 2) != n) break;
        for (std::int32_t w = 0; w < cols && readable; ++w) {
            std::int32_t a = 0;
            if (!TryStrToInt(Chars(head, 11 + 8 * w, 14 + 8 * w), a) || a < 1 || a > n) {
                readable = false;
                break;
            }
            --a;
            for (std::int32_t r = a + 1; r < n; ++r) {
                const std::int32_t b = cell(a, r);
                if (b < 0) continue;
                const std::int32_t line = block + 2 + r;
                double v = 0;
                if (!TryStrToFloat(Chars(list.AnsiLine(line), 9 + 8 * w, 16 + 8 * w), v)) {
                    readable = false;
                    break;
                }
                if (static_cast<std::size_t>(b) < values.size()) values[static_cast<std::size_t>(b)] = v;
                step.AddSourceLine(line, 9 + 8 * w, 16 + 8 * w);
            }
        }
    }
    if (!readable) gaussprops::MarkReadProblem(step);
    step.RecountGaussBriefBonds();

    // The totals by atom.
    const std::int32_t totals = list.FindCopyFromTo("Atom", 6, t, t + 5);
    if (totals < 0) return;
    for (std::int32_t l = totals; l <= totals + 5; ++l)
        if (CharAt(list.AnsiLine(l), 12) == '.') {
            ReadPropFromColumn(step, list, n, section.atomcolumn, l, 9, 16, true);
            break;
        }
}

}  // namespace

bool FindReadNBO(TStepGeometry& step, const TParserList& list, std::int32_t& begline, std::int32_t& lastline,
                 bool remembersourcelines) {
    const TIntArray* atoms = gaussprops::StandardAtoms(step);
    if (!atoms) return false;
    const std::int32_t n = atoms->Count();

    // 1. The natural population summary.
    const std::int32_t p = list.FindCopyFromTo("Summary of Natural Population Analysis", 2, begline, lastline);
    if (p < 0) return false;

    // 2. Natural populations.
    std::int32_t firstrow = -1;
    ReadNaturalPopulations(step, list, n, p, remembersourcelines, firstrow);

    // 3, 4. The bond orbitals of the NBO summary.
    const std::vector<std::int32_t> bondlines =
        CollectBondLines(list, firstrow >= 0 ? firstrow + 1 : begline, lastline);
    if (!bondlines.empty()) ReadSummaryBonds(step, list, n, bondlines, remembersourcelines);

    // 5. The bond-order matrices.
    std::int32_t latest = p;
    std::int32_t wibergend = -1;
    for (std::size_t s = 0; s < cMatrixSections.size(); ++s) {
        const TMatrixSection& section = cMatrixSections[s];
        const std::int32_t from = s == 1 && wibergend >= 0 ? wibergend : p;
        const std::int32_t m = list.FindCopyFromTo(section.heading, 2, from, lastline);
        if (m < 0) continue;
        const std::int32_t t = list.FindCopyFromTo(section.endline, 2, m + 1, lastline);
        if (t < 0) continue;
        ReadMatrixSection(step, list, *atoms, section, m, t, lastline);
        if (s == 0) wibergend = t;
        latest = std::max(latest, t);
    }

    // 6.
    begline = p;
    lastline = latest;
    return true;
}

bool FindReadNBO(TStepGeometry& step, const TParserList& list, std::int32_t& begline, std::int32_t& lastline) {
    return FindReadNBO(step, list, begline, lastline, true);
}

}  // namespace qm
