// The SCF iterations of a GAMESS or Firefly step: eight header layouts of the programs'
// SCF and DFT codes, each with its own test of an iteration row and value columns.
#include <array>
#include <string_view>

#include "readers/gaussian_gamess/gamess_detail.h"
#include "readers/gaussian_gamess/gamess_step.h"

namespace qm {

using namespace gamess;

namespace {

// A header text with the 1-based column where it must start.
struct TScfLayout {
    std::string_view header;
    std::int32_t column;
};

// The position in this table is the layout number that RowFields switches on, so the order must
// match its cases. The column matters as much as the text: entries 2 and 4 share one text and
// differ only in starting at 15 or 12, and so do 0 and 5, and 6 and 7.
constexpr std::array<TScfLayout, 8> cScfLayouts{{
    {"TOTAL ENERGY       E CHANGE", 17},
    {"TOTAL ENERGY          DEL(E)", 10},
    {"TOTAL ENERGY      E CHANGE", 15},
    {"TOTAL ENERGY      DEL(E)", 11},
    {"TOTAL ENERGY      E CHANGE", 12},
    {"TOTAL ENERGY       E CHANGE", 14},
    {"TOTAL ENERGY        E CHANGE", 15},
    {"TOTAL ENERGY        E CHANGE", 18},
}};

// Columns first..last do not read "--".
bool NotDashes(std::string_view line, std::int32_t first) noexcept { return Chars(line, first, first + 1) != "--"; }

// A value field of a row that passed its test.
struct TScfField {
    // Both ends are 1-based columns and belong to the field.
    std::int32_t first;
    std::int32_t last;
};

// The value fields an iteration row gives in `layout` (none, one, or for layout 1 two).
std::int32_t RowFields(std::string_view line, std::int32_t layout, std::array<TScfField, 2>& fields) noexcept {
    std::int32_t n = 0;
    // Appends to `fields`, which has room for two entries; no case may add more.
    auto add = [&](std::int32_t first, std::int32_t last) { fields[static_cast<std::size_t>(n++)] = {first, last}; };
    switch (layout) {
        case 0:
            // The point in column 20 marks an iteration row. The field ends at column 30, or at 29
            // when column 30 is blank.
            if (NotDashes(line, 14) && CharAt(line, 20) == '.') add(12, BlankAt(line, 30) ? 29 : 30);
            break;
        case 1:
            // The point of this layout may stand in column 15 or 13; the value is read from 5..22
            // either way.
            if (NotDashes(line, 14) && CharAt(line, 15) == '.') add(5, 22);
            if (NotDashes(line, 12) && CharAt(line, 13) == '.') add(5, 22);
            break;
        case 2:
        case 5:
            if (NotDashes(line, 12) && CharAt(line, 17) == '.') add(11, 26);
            break;
        case 3:
            if (NotDashes(line, 12) && CharAt(line, 14) == '.') add(5, 23);
            break;
        case 4:
            // A "*" in column 11 rules the row out here, where most other layouts test for dashes.
            if (CharAt(line, 11) != '*' && CharAt(line, 14) == '.') add(8, 23);
            break;
        case 6:
            if (CharAt(line, 11) != '*' && CharAt(line, 17) == '.') add(10, 27);
            break;
        case 7:
            if (NotDashes(line, 12) && CharAt(line, 20) == '.') add(11, 30);
            break;
        default: break;
    }
    return n;
}

}  // namespace

bool FindReadSCFCyclesFromGamessList(TStepGeometry& step, const TParserList& list, std::int32_t& begline,
                                     std::int32_t& lastline) {
    std::array<std::string_view, cScfLayouts.size()> headers{};
    std::array<std::int32_t, cScfLayouts.size()> columns{};
    // Both arrays keep the table's order, so the index the search returns in `layout` is valid for
    // RowFields.
    for (std::size_t i = 0; i < cScfLayouts.size(); ++i) {
        headers[i] = cScfLayouts[i].header;
        columns[i] = cScfLayouts[i].column;
    }
    std::int32_t layout = -1;
    const std::int32_t head =
        list.FindCopiesFromTo(headers, columns, static_cast<std::int32_t>(headers.size()), begline, lastline, layout);
    if (head < 0) return false;
    std::int32_t end = list.FindFreeString(head + 1, lastline);
    if (end < 0) end = lastline;

    TDoubleArray values;
    std::array<TScfField, 2> fields{};
    for (std::int32_t i = head + 1; i < end; ++i) {
        const std::string_view line = list.AnsiLine(i);
        const std::int32_t n = RowFields(line, layout, fields);
        for (std::int32_t k = 0; k < n; ++k) {
            const TScfField& f = fields[static_cast<std::size_t>(k)];
            double value = 0;
            // A field that is not a number is dropped without ending the table, so lines of text
            // between iterations do no harm.
            if (!TryNumber(Chars(line, f.first, f.last), value)) continue;
            values.Add(value);
            step.AddSourceLine(i, f.first, f.last);
        }
    }
    // Also called with an empty list, when a header was found but no row gave a value.
    step.SetSCFCycles(&values);
    // The window is changed only on success. ReadBohr relies on this to continue its search after
    // the table.
    begline = head;
    lastline = end;
    return true;
}

}  // namespace qm
