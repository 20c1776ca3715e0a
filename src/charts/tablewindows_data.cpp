// The table formatter's conversion and the extracted table.
#include "charts/tablewindows_data.h"

#include <algorithm>

#include "charts/OriginGrid_cells.h"
#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"

namespace qm {

// Converts a table of text cells to numbers and back to formatted text, and writes text rows into
// a grid with numbered headings. FormatTable works in passes: each cell becomes a value with a
// validity flag, the values are transposed if asked, then written as text, and the separators are
// aligned last, once the longest part before them is known. FillExtractedTable is independent of
// it and shares no state with it.
std::vector<std::vector<std::string>> FormatTable(const std::vector<std::vector<std::string>>& source,
                                                  const TTableFormatOptions& o) {
    const std::size_t h = source.size();
    // The first row sets the width: shorter rows are filled up with empty cells and longer ones
    // are cut to it.
    const std::size_t w = h > 0 ? source[0].size() : 0;
    // The values, as the source holds them or in one column in reading order.
    std::vector<std::vector<TValWithBool>> values;
    auto convert = [](const std::string& text) {
        TValWithBool v;
        v.valid = TryFreeStrToFloat(text, v.value);
        return v;
    };
    if (o.onecolumn) {
        for (const auto& row : source)
            for (std::size_t j = 0; j < w; ++j) values.push_back({convert(j < row.size() ? row[j] : std::string())});
    } else {
        for (const auto& row : source) {
            std::vector<TValWithBool> r;
            for (std::size_t j = 0; j < w; ++j) r.push_back(convert(j < row.size() ? row[j] : std::string()));
            values.push_back(std::move(r));
        }
    }
    if (o.exchange && !values.empty()) {
        // Built beside the source because the shape changes: a 2 by 3 table becomes 3 by 2, and
        // with onecolumn set its six values end up in a single row.
        std::vector<std::vector<TValWithBool>> t(values[0].size(), std::vector<TValWithBool>(values.size()));
        for (std::size_t i = 0; i < values.size(); ++i)
            for (std::size_t j = 0; j < values[i].size(); ++j) t[j][i] = values[i][j];
        values = std::move(t);
    }
    std::vector<std::vector<std::string>> dest;
    std::size_t maxpos = 0;
    for (const auto& row : values) {
        std::vector<std::string> r;
        for (const TValWithBool& v : row) {
            std::string text = "*";
            if (v.valid) {
                text = o.exchange ? FloatToStr(v.value) : FormatFixed(v.value, o.digits);
                std::replace(text.begin(), text.end(), '.', o.separator);
            }
            // maxpos is the largest one-based separator position; a text without a separator does
            // not count and gets no blanks later.
            const std::size_t p = text.find(o.separator);
            if (p != std::string::npos) maxpos = std::max(maxpos, p + 1);
            r.push_back(std::move(text));
        }
        dest.push_back(std::move(r));
    }
    // With "1.50" and "12.25" maxpos is 3, so the first text gets 3 - 2 = 1 blank and the second
    // none.
    if (o.fixedseparator)
        for (auto& row : dest)
            for (std::string& text : row)
                if (const std::size_t p = text.find(o.separator); p != std::string::npos)
                    text.insert(0, maxpos - (p + 1), ' ');
    return dest;
}

bool FillExtractedTable(TOriginGridCells& grid, const std::vector<std::vector<std::string>>& rows) {
    if (rows.empty()) return false;
    const auto c = static_cast<std::int32_t>(rows[0].size());
    grid.SetColCount(c + 1);
    grid.SetRowCount(static_cast<std::int32_t>(rows.size()) + 1);
    grid.SetCell(0, 0, "Num");
    for (std::int32_t j = 1; j <= c; ++j) grid.SetCell(j, 0, "Col " + std::to_string(j));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Checked before the row is written; the grid already has its full size by then.
        if (static_cast<std::int32_t>(rows[r].size()) != c) throw Exception("Error");
        const auto row = static_cast<std::int32_t>(r) + 1;
        grid.SetCell(0, row, std::to_string(row));
        for (std::int32_t j = 0; j < c; ++j) grid.SetCell(j + 1, row, rows[r][static_cast<std::size_t>(j)]);
    }
    return true;
}

}  // namespace qm
