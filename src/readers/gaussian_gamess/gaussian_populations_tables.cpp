// The per-atom tables of a Gaussian population analysis: locating a section by its
// heading variants and reading its one- or two-value rows into property columns.
#include <algorithm>
#include <string>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "readers/gaussian_gamess/gaussian_populations.h"
#include "readers/gaussian_gamess/gaussian_populations_detail.h"
#include "results/AtomPropHeaders_u.h"

namespace qm {

namespace {

using gaussprops::FirstPos;
using gaussprops::Words;

// Reads the table whose first row is `tabbeg` into the columns `propnames` (the value of
// column c is word 2 + c of a row).
std::int32_t ReadAtPropColumns(TStepGeometry& step, const TParserList& list,
                               const std::vector<std::string_view>& propnames, std::int32_t tabbeg,
                               std::int32_t lastline) {
    const TIntArray* atoms = gaussprops::StandardAtoms(step);
    const std::int32_t n = atoms ? atoms->Count() : 0;

    std::vector<std::int32_t> columns;
    for (const std::string_view name : propnames) {
        const std::int32_t c = step.AddProp(name);
        if (c >= 0) columns.push_back(c);
    }
    if (columns.size() != propnames.size()) {
        // The step holds as many columns as it can: the table is left unread.
        gaussprops::MarkReadProblem(step);
        return tabbeg;
    }

    // The rows are the lines whose character at the column of the first row's first
    // "." is a "." too.
    const std::int32_t p = FirstPos(list.AnsiLine(tabbeg), '.');
    if (tabbeg < 0 || p < 0) return tabbeg;
    const std::int32_t end = list.FindCharAbsense('.', p, tabbeg, lastline);
    if (end < 0) return tabbeg;
    const std::int32_t rows = end - tabbeg;

    if (rows > n) {
        gaussprops::MarkSignificantError(step);
        return tabbeg;
    }
    const bool sparse = rows < n;
    if (sparse)
        for (const std::int32_t c : columns)
            std::fill(step.Prop(c).values.begin(), step.Prop(c).values.end(), cNoAtomPropValue);

    for (std::int32_t r = 0; r < rows; ++r) {
        const std::int32_t line = tabbeg + r;
        const auto words = Words(list.AnsiLine(line));
        std::int32_t target = r;
        if (sparse) {
            std::int32_t atomnum = 0;
            if (words.empty() || !TryStrToInt(words[0], atomnum)) {
                gaussprops::MarkReadProblem(step);
                continue;
            }
            target = atomnum - 1;
        }
        if (target < 0 || target >= n) {
            gaussprops::MarkReadProblem(step);
            continue;
        }
        std::vector<double> values(columns.size(), 0.0);
        bool ok = true;
        for (std::size_t c = 0; c < columns.size() && ok; ++c) {
            const std::size_t w = 2 + c;
            ok = w < words.size() && TryStrToFloat(words[w], values[c]);
        }
        if (ok) {
            step.AddSourceLine(line, list);
        } else {
            std::fill(values.begin(), values.end(), 0.0);
            gaussprops::MarkReadProblem(step);
        }
        for (std::size_t c = 0; c < columns.size(); ++c) {
            auto& col = step.Prop(columns[c]).values;
            if (static_cast<std::size_t>(target) < col.size()) col[static_cast<std::size_t>(target)] = values[c];
        }
    }
    return end;
}

}  // namespace

std::int32_t FindReadPopSection(const TParserList& list, std::int32_t n, std::int32_t begline, std::int32_t lastline,
                                bool& g09format, bool& g09dsection) {
    g09format = false;
    g09dsection = false;
    if (n < 0 || n >= AtomPropKindsCount) return -1;
    const TAtomPropHeaderVariants variants = GetAtomPropHeaderVariants(n);
    std::int32_t found = -1;
    const std::int32_t line =
        list.FindCopiesFromTo(variants.strings, variants.columns, AtomPropVariantsCount, begline, lastline, found);
    if (line < 0) return -1;
    g09format = found == 3 || found == AtomPropCombinedVariant;
    g09dsection = found == AtomPropCombinedVariant;
    return line;
}

std::int32_t ReadAtProp(TStepGeometry& step, const TParserList& list, std::string_view propname, std::int32_t tabbeg,
                        std::int32_t lastline) {
    return ReadAtPropColumns(step, list, {propname}, tabbeg, lastline);
}

std::int32_t Read2AtProps(TStepGeometry& step, const TParserList& list, std::string_view propname1,
                          std::string_view propname2, std::int32_t tabbeg, std::int32_t lastline) {
    return ReadAtPropColumns(step, list, {propname1, propname2}, tabbeg, lastline);
}

}  // namespace qm
