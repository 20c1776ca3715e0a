// The table control's cells and operations.
#include "charts/OriginGrid_cells.h"

#include <algorithm>

#include "foundation/simplefuncs_text.h"
#include "foundation/withtextsimple.h"
#include "platform/ui_services.h"

namespace qm {

// Keeps a table of text cells, held either in its own row vectors or behind a read-only source,
// and moves text between it, number lists and the clipboard. Reading goes through Cell, which
// serves both forms; writing goes through At, which first copies a source into own storage.
// Incoming text is split by LinesOfText and then FieldsOfLine, and what does not fit the grid is
// dropped. Appending, pasting and ClearCells leave the fixed rows and columns alone. The size
// setters keep at least one row and column, and at least one of each that is not fixed.
std::vector<std::string> FieldsOfLine(std::string_view line, bool onlybytabs) {
    std::vector<std::string> fields;
    // In this mode every tab separates, so empty fields keep their place: "a", two tabs and "b"
    // give three fields, and a trailing tab adds an empty last one. An empty line has no fields.
    if (onlybytabs) {
        if (line.empty()) return fields;
        std::size_t start = 0;
        while (true) {
            const std::size_t tab = line.find('\t', start);
            fields.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
            if (tab == std::string_view::npos) break;
            start = tab + 1;
        }
        return fields;
    }
    // Here any run of blanks or control characters is one separator, so "  1.5   2 " gives two
    // fields and an empty cell cannot be expressed. The unsigned cast keeps bytes above 127, as in
    // UTF-8 letters, from counting as blanks.
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && static_cast<unsigned char>(line[i]) <= 32) ++i;
        const std::size_t b = i;
        while (i < line.size() && static_cast<unsigned char>(line[i]) > 32) ++i;
        if (i > b) fields.emplace_back(line.substr(b, i - b));
    }
    return fields;
}

std::vector<std::string> LinesOfText(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t b = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(b, i - b));
        // CR and LF together are one break; without this step each Windows line end would add an
        // empty line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        b = i + 1;
    }
    // Text after the last break is a line of its own, but a final break adds none: "a\nb\n" gives
    // two lines.
    if (b < text.size()) lines.emplace_back(text.substr(b));
    return lines;
}

// ---------------------------------------------------------------------------------

void TOriginGridCells::SetColCount(std::int32_t n) {
    n = std::max(n, 1);
    FColCount = n;
    // With a source only the count changes; there are no own rows to resize.
    if (!FSource)
        for (auto& row : FCells) row.resize(static_cast<std::size_t>(n));
    // Lowered with the column count, so that at least one column stays outside the fixed ones.
    FFixedCols = std::min(FFixedCols, n - 1);
    CellsChanged(true);
}

void TOriginGridCells::SetRowCount(std::int32_t n) {
    n = std::max(n, 1);
    FRowCount = n;
    // Existing rows keep their text, and new ones are created empty at the current column count,
    // so every row has the same width.
    if (!FSource)
        FCells.resize(static_cast<std::size_t>(n), std::vector<std::string>(static_cast<std::size_t>(FColCount)));
    FFixedRows = std::min(FFixedRows, n - 1);
    CellsChanged(true);
}

void TOriginGridCells::SetFixedCols(std::int32_t n) {
    // The setters keep FColCount at 1 or more, so the upper bound is never below 0.
    FFixedCols = std::clamp(n, 0, FColCount - 1);
    CellsChanged(true);
}

void TOriginGridCells::SetFixedRows(std::int32_t n) {
    FFixedRows = std::clamp(n, 0, FRowCount - 1);
    CellsChanged(true);
}

std::string TOriginGridCells::Cell(std::int32_t col, std::int32_t row) const {
    // Positions outside the grid read as empty text, so callers may ask without checking the range
    // first.
    if (col < 0 || row < 0 || col >= FColCount || row >= FRowCount) return {};
    if (FSource) return FSource->CellText(col, row);
    return FCells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

// Does no range check and sends no notice: callers clip the position first and call CellsChanged
// once when done. The reference holds only until the rows or columns are resized.
std::string& TOriginGridCells::At(std::int32_t col, std::int32_t row) {
    if (FSource) Materialize(true);
    return FCells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void TOriginGridCells::SetCellSource(std::shared_ptr<const TGridCellSource> source, std::int32_t cols,
                                     std::int32_t rows) {
    // The old cells and their memory are released before the source takes over, since own rows and
    // a source are not kept together.
    FCells.clear();
    FCells.shrink_to_fit();
    FSource = std::move(source);
    FColCount = std::max(cols, 1);
    FRowCount = std::max(rows, 1);
    FFixedCols = std::min(FFixedCols, FColCount - 1);
    FFixedRows = std::min(FFixedRows, FRowCount - 1);
    // A null source switches back to own storage with a new empty table of the given size.
    if (!FSource)
        FCells.assign(static_cast<std::size_t>(FRowCount), std::vector<std::string>(static_cast<std::size_t>(FColCount)));
    CellsChanged(true);
}

void TOriginGridCells::Materialize(bool keepdata) {
    if (!FSource) return;
    // The local pointer keeps the source alive during the copy, while the grid already counts as
    // having its own cells.
    const std::shared_ptr<const TGridCellSource> source = std::move(FSource);
    FSource.reset();
    FCells.assign(static_cast<std::size_t>(FRowCount), std::vector<std::string>(static_cast<std::size_t>(FColCount)));
    // Without keepdata only the fixed rows and columns are read from the source and the rest stays
    // empty, which spares ClearCells from fetching text it would discard.
    for (std::int32_t r = 0; r < FRowCount; ++r)
        for (std::int32_t c = 0; c < FColCount; ++c)
            if (keepdata || r < FFixedRows || c < FFixedCols)
                FCells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = source->CellText(c, r);
}

void TOriginGridCells::SetCell(std::int32_t col, std::int32_t row, std::string text) {
    if (col < 0 || row < 0 || col >= FColCount || row >= FRowCount) return;
    At(col, row) = std::move(text);
    CellsChanged(false);
}

// The rectangle is stored as given and may reach beyond the grid or into the fixed cells; the
// operations that use it do the clipping.
void TOriginGridCells::SetSelection(const TGridRect& rect) {
    FSelection = rect;
    SelectionChanged();
}

// Text in the fixed columns does not count, so a row that has only its heading is empty.
bool TOriginGridCells::RowHasSomething(std::int32_t rownum) const {
    for (std::int32_t c = FFixedCols; c < FColCount; ++c)
        if (StringFilled(Cell(c, rownum))) return true;
    return false;
}

std::int32_t TOriginGridCells::GetMaxFilledRowNum() const {
    for (std::int32_t r = FRowCount - 1; r >= FFixedRows; --r)
        if (RowHasSomething(r)) return r;
    // One less than the first editable row, so that adding 1, as AddRowToBottom does, gives that
    // row in an empty table.
    return FFixedRows - 1;
}

// Finds the first row with an empty editable cell, so it stops at a gap where GetMaxFilledRowNum
// looks past it. The result counts fixed rows too: 1 fixed row and 3 full ones followed by an
// empty one give 4.
std::int32_t TOriginGridCells::GetActualRowCount() const {
    if (FColCount == 0) return 0;
    for (std::int32_t r = FFixedRows; r < FRowCount; ++r)
        for (std::int32_t c = FFixedCols; c < FColCount; ++c)
            if (!StringFilled(Cell(c, r))) return r;
    return FRowCount;
}

void TOriginGridCells::RowHasXYValues(std::int32_t rownum, bool& hasx, bool& hasy, double& x, double& y) const {
    // With fewer than two editing columns none of the outputs is written, so the caller must set
    // them beforehand.
    if (EditingColCount() <= 1) return;
    const std::string cx = Cell(FFixedCols, rownum);
    const std::string cy = Cell(FFixedCols + 1, rownum);
    hasx = StringFilled(cx) && TryStrToFloat(cx, x);
    hasy = StringFilled(cy) && TryStrToFloat(cy, y);
}

namespace {

// The column's values from begrow down to the first cell that `convert` refuses.
TDoubleArray ExtractColumn(const TOriginGridCells& g, std::int32_t colnum, std::int32_t begrow,
                           bool (*convert)(std::string_view, double&) noexcept) {
    TDoubleArray res;
    // begrow is an absolute row number that includes the fixed rows; beyond the end the capacity
    // is 0 and the loop does not run.
    res.SetCapacity(std::max(g.RowCount() - begrow, 0));
    for (std::int32_t r = std::max(begrow, 0); r < g.RowCount(); ++r) {
        double v = 0;
        // Stops instead of skipping: a column with 1, 2, x, 4 gives only 1 and 2, so a value's
        // place in the result is its row minus the starting row.
        if (!convert(g.Cell(colnum, r), v)) break;
        res.Add(v);
    }
    return res;
}

}  // namespace

TDoubleArray TOriginGridCells::ExtractValues(std::int32_t colnum, std::int32_t begrow) const {
    return ExtractColumn(*this, colnum, begrow, &TryStrToFloat);
}

TDoubleArray TOriginGridCells::ExtractValuesFree(std::int32_t colnum, std::int32_t begrow) const {
    return ExtractColumn(*this, colnum, begrow, &TryStrToFloatFree);
}

void TOriginGridCells::AddRowToBottom(const std::vector<std::string>& row, bool autoincreaserowcount) {
    // A row wider than the editing columns is dropped whole, not cut.
    if (static_cast<std::int32_t>(row.size()) > EditingColCount()) return;
    // The target follows the last row with any text, so empty rows further up are not filled.
    const std::int32_t target = GetMaxFilledRowNum() + 1;
    if (target >= FRowCount) {
        if (!autoincreaserowcount) return;
        // One more row is enough, because the target is at most one past the last row.
        SetRowCount(FRowCount + 1);
    }
    for (std::size_t k = 0; k < row.size(); ++k) At(FFixedCols + static_cast<std::int32_t>(k), target) = row[k];
    CellsChanged(false);
}

void TOriginGridCells::AddSeveralValuesToBottom(const std::vector<double>& values, std::int32_t valcount,
                                                bool autoincreaserowcount) {
    std::vector<std::string> row;
    // Limited by both valcount and the vector's size, so a valcount that is too large adds only
    // the values there are.
    for (std::int32_t i = 0; i < valcount && i < static_cast<std::int32_t>(values.size()); ++i)
        row.push_back(FloatToStr(values[static_cast<std::size_t>(i)]));
    AddRowToBottom(row, autoincreaserowcount);
}

void TOriginGridCells::AddTwoValuesToBottom(double v1, double v2, bool autoinc) {
    AddSeveralValuesToBottom({v1, v2}, 2, autoinc);
}
void TOriginGridCells::AddThreeValuesToBottom(double v1, double v2, double v3, bool autoinc) {
    AddSeveralValuesToBottom({v1, v2, v3}, 3, autoinc);
}
void TOriginGridCells::AddFourValuesToBottom(double v1, double v2, double v3, double v4, bool autoinc) {
    AddSeveralValuesToBottom({v1, v2, v3, v4}, 4, autoinc);
}

void TOriginGridCells::Clear() {
    // The source is dropped without copying its cells, as they would be erased anyway; one empty
    // own cell takes its place.
    if (FSource) {
        FSource.reset();
        FColCount = 1;
        FRowCount = 1;
        FCells.assign(1, std::vector<std::string>(1));
    }
    FFixedCols = 0;
    FFixedRows = 0;
    // The setters raise 0 to 1, so the grid ends as a single cell with nothing fixed.
    SetColCount(0);
    SetRowCount(0);
    // Shrinking keeps the text of the cell that remains, so it has to be emptied separately.
    for (auto& row : FCells)
        for (auto& c : row) c.clear();
    CellsChanged(true);
}

void TOriginGridCells::ClearCells() {
    // Must come before the loop: otherwise the first call of At would copy the whole source, only
    // for it to be blanked.
    Materialize(false);
    for (std::int32_t r = FFixedRows; r < FRowCount; ++r)
        for (std::int32_t c = FFixedCols; c < FColCount; ++c) At(c, r).clear();
    CellsChanged(false);
}

void TOriginGridCells::DeleteSelected() {
    const TGridRect s = FSelection;
    // Clipped to the editable part of the grid, so headings survive; after Unselect the bounds are
    // reversed and nothing is cleared.
    for (std::int32_t r = std::max(s.Top, FFixedRows); r <= std::min(s.Bottom, FRowCount - 1); ++r)
        for (std::int32_t c = std::max(s.Left, FFixedCols); c <= std::min(s.Right, FColCount - 1); ++c) At(c, r).clear();
    CellsChanged(false);
}

void TOriginGridCells::SelectAll() { SetSelection({FFixedCols, FFixedRows, FColCount - 1, FRowCount - 1}); }
// Right and bottom lie before left and top, so loops over this rectangle run zero times.
void TOriginGridCells::Unselect() { SetSelection({0, 0, -1, -1}); }

// The arguments are left, right, top, bottom, all inclusive. Each row ends with a line break, the
// last one too, which LinesOfText reads back without an extra line; empty cells keep their place
// on pasting only when fields are split by tabs.
std::string TOriginGridCells::RectText(std::int32_t l, std::int32_t r, std::int32_t t, std::int32_t b) const {
    std::string text;
    for (std::int32_t row = t; row <= b; ++row) {
        for (std::int32_t col = l; col <= r; ++col) {
            if (col > l) text += '\t';
            text += Cell(col, row);
        }
        text += "\r\n";
    }
    return text;
}

void TOriginGridCells::CopyRectToClipboard(std::int32_t l, std::int32_t r, std::int32_t t, std::int32_t b) const {
    Ui().SetClipboardText(RectText(l, r, t, b));
}

void TOriginGridCells::CopySelectedToClipboard() const {
    const TGridRect& s = FSelection;
    CopyRectToClipboard(std::max(FFixedCols, s.Left), std::min(s.Right, FColCount - 1), std::max(FFixedRows, s.Top),
                        std::min(s.Bottom, FRowCount - 1));
}

void TOriginGridCells::CopyAllToClipboard() {
    // The selection stays on the whole editable area after the copy.
    SelectAll();
    CopySelectedToClipboard();
}

void TOriginGridCells::CopyAllIncludingFixedToClipboard() const { CopyRectToClipboard(0, FColCount - 1, 0, FRowCount - 1); }

// Drops blank lines at the end only: "1", "", "2", "", "" keeps the first three, so gaps inside
// the data stay. If all lines are blank the first is kept, and only an empty list gives an empty
// result.
std::vector<std::string> TOriginGridCells::LinesTaken(const std::vector<std::string>& lines) {
    std::int32_t last = -1;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (StringFilled(lines[i])) last = static_cast<std::int32_t>(i);
    if (last < 0) return lines.empty() ? std::vector<std::string>() : std::vector<std::string>{lines.front()};
    return {lines.begin(), lines.begin() + last + 1};
}

// Lines go below the fixed rows and fields right of the fixed columns, and the excess is cut off.
// A line with fewer fields than the grid has columns leaves its remaining cells as they were.
void TOriginGridCells::WriteLines(const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::int32_t row = FFixedRows + static_cast<std::int32_t>(i);
        if (row >= FRowCount) break;
        const std::vector<std::string> fields = FieldsOfLine(lines[i], FPasteOnlyByTabs);
        for (std::size_t j = 0; j < fields.size(); ++j) {
            const std::int32_t col = FFixedCols + static_cast<std::int32_t>(j);
            if (col >= FColCount) break;
            At(col, row) = fields[j];
        }
    }
    CellsChanged(false);
}

void TOriginGridCells::PasteFromClipboard() { WriteLines(LinesTaken(LinesOfText(Ui().ClipboardText()))); }

void TOriginGridCells::PasteFromClipboardAdjustingRowCount() {
    const std::vector<std::string> lines = LinesTaken(LinesOfText(Ui().ClipboardText()));
    // The grid must have its new size before writing, because WriteLines does not add rows: 5
    // lines under 1 fixed row make 6. Surplus rows are removed by the same call.
    SetRowCount(static_cast<std::int32_t>(lines.size()) + FFixedRows);
    WriteLines(lines);
}

void TOriginGridCells::PasteFromClipboardAdjustingColAndRowCount() {
    const std::vector<std::string> lines = LinesTaken(LinesOfText(Ui().ClipboardText()));
    SetRowCount(static_cast<std::int32_t>(lines.size()) + FFixedRows);
    // The width below is read from a line, so there has to be at least one.
    if (lines.empty()) return;
    // The last line kept sets the number of columns; fields of other lines that go beyond it are
    // dropped.
    SetColCount(static_cast<std::int32_t>(FieldsOfLine(lines.back(), FPasteOnlyByTabs).size()) + FFixedCols);
    WriteLines(lines);
}

void TOriginGridCells::PasteFromStringListAdjustingColAndRowCount(const std::vector<std::string>& strlist) {
    const std::vector<std::string> lines = LinesTaken(strlist);
    SetRowCount(static_cast<std::int32_t>(lines.size()) + FFixedRows);
    if (lines.empty()) return;
    // Here the first line sets the width, unlike the clipboard version, which uses the last one.
    SetColCount(static_cast<std::int32_t>(FieldsOfLine(lines.front(), FPasteOnlyByTabs).size()) + FFixedCols);
    WriteLines(lines);
}

void TOriginGridCells::InsertFromClipboard() {
    // Blank lines at the end are not trimmed here, so each of them takes up a row of the target.
    const std::vector<std::string> lines = LinesOfText(Ui().ClipboardText());
    const std::int32_t startrow = std::max(FFixedRows, FSelection.Top);
    const std::int32_t startcol = std::max(FFixedCols, FSelection.Left);
    // The selection limits the paste on the right but not at the bottom: lines run on below it as
    // far as the grid has rows.
    const std::int32_t lastcol = std::min(FSelection.Right, FColCount - 1);
    const auto n = static_cast<std::int32_t>(lines.size());
    // With 5 rows, a start at row 3 and 4 lines, the grid grows to 7; without the option the last
    // two lines are dropped.
    if (FAddRowsOnPaste && startrow + n > FRowCount) SetRowCount(startrow + n);
    for (std::int32_t k = 0; k < n; ++k) {
        const std::int32_t row = startrow + k;
        if (row >= FRowCount) break;
        const std::vector<std::string> fields = FieldsOfLine(lines[static_cast<std::size_t>(k)], FPasteOnlyByTabs);
        for (std::size_t j = 0; j < fields.size(); ++j) {
            const std::int32_t col = startcol + static_cast<std::int32_t>(j);
            if (col > lastcol) break;
            At(col, row) = fields[j];
        }
    }
    CellsChanged(false);
}

}  // namespace qm
