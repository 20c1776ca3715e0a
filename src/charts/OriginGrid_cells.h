#pragma once
// The cells and operations of the program's table control (TOriginGrid, ui/OriginGrid_u.h)
// without the widget: a string grid whose fixed rows and columns are its headers, with
// what a spreadsheet user expects when moving numbers between programs: copy of the
// selection or the whole table as TAB-separated text, three kinds of paste, deletion,
// appending rows of numbers at the bottom and reading columns back as numbers.
//
// The editing area is the non-fixed cells; a cell is blank when it holds no character
// above the blank. The clipboard is reached through UiServices (text only). Copied text
// joins the cells of a row with TAB and ends every row with CR LF; pasted text is cut
// into lines at CR LF, CR or LF and each line into fields (FieldsOfLine).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/arrays.h"

namespace qm {

// A cell rectangle, inclusive; the empty selection is (0, 0, -1, -1).
struct TGridRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = -1;
    std::int32_t Bottom = -1;
    bool operator==(const TGridRect&) const = default;
};

// The fields of a pasted line. Blank-separated (PasteOnlyByTabs false): the runs of
// characters above the blank. TAB-separated: the texts between TABs, an empty cell
// between two TABs kept as an empty field (so later fields stay in their columns), as
// copied text gives them; an empty line has no field.
std::vector<std::string> FieldsOfLine(std::string_view line, bool onlybytabs);
// The lines of a text, cut at CR LF, CR or LF; a final line break adds no line.
std::vector<std::string> LinesOfText(std::string_view text);

// Cells computed when they are asked for instead of held as texts, for a large table that
// is only shown and copied (a grid of a million nodes): the source keeps its numbers and
// writes the text of a cell on demand. It answers every cell the grid was given it for,
// header cells included; an empty text for a cell it has nothing for.
class TGridCellSource {
public:
    virtual ~TGridCellSource() = default;
    virtual std::string CellText(std::int32_t col, std::int32_t row) const = 0;
};

class TOriginGridCells {
public:
    TOriginGridCells() = default;
    virtual ~TOriginGridCells() = default;

    // ---- the string grid
    std::int32_t ColCount() const { return FColCount; }
    std::int32_t RowCount() const { return FRowCount; }
    // Counts below 1 become 1 (the grid keeps one column and one row); fixed counts drop
    // below the counts.
    void SetColCount(std::int32_t n);
    void SetRowCount(std::int32_t n);
    std::int32_t FixedCols() const { return FFixedCols; }
    std::int32_t FixedRows() const { return FFixedRows; }
    void SetFixedCols(std::int32_t n);
    void SetFixedRows(std::int32_t n);
    // The text of a cell; empty outside the grid.
    std::string Cell(std::int32_t col, std::int32_t row) const;
    // The grid becomes `cols` x `rows` cells answered by the source (the fixed counts
    // stay, within the new counts); the texts it held are dropped. The first change of a
    // cell (typing, pasting, deleting, appending) turns the source's texts into the
    // grid's own cells and lets the source go; clearing drops them.
    void SetCellSource(std::shared_ptr<const TGridCellSource> source, std::int32_t cols, std::int32_t rows);
    bool HasCellSource() const { return FSource != nullptr; }
    // Writing outside the grid does nothing.
    void SetCell(std::int32_t col, std::int32_t row, std::string text);
    const TGridRect& Selection() const { return FSelection; }
    void SetSelection(const TGridRect& rect);

    // ---- properties of the table control
    bool Editing() const { return FEditing; }
    virtual void SetEditing(bool value) { FEditing = value; }
    bool FAddRowsOnPaste = false;
    bool FPasteOnlyByTabs = false;
    // The column whose header cell is pressed and dragged over; -1 when none.
    std::int32_t FClickedCol = -1;

    // ---- counts and tests
    std::int32_t EditingColCount() const { return FColCount - FFixedCols; }
    std::int32_t EditingRowCount() const { return FRowCount - FFixedRows; }
    bool RowHasSomething(std::int32_t rownum) const;
    // The last row from FixedRows on that holds anything; FixedRows - 1 when none.
    std::int32_t GetMaxFilledRowNum() const;
    // The first row from FixedRows down with a blank non-fixed cell; RowCount when all
    // are filled (also without non-fixed columns).
    std::int32_t GetActualRowCount() const;
    // With two or more editable columns: the first two non-fixed cells of the row read
    // as numbers (flags false for blank or non-numeric cells); otherwise nothing written.
    void RowHasXYValues(std::int32_t rownum, bool& hasx, bool& hasy, double& x, double& y) const;

    // ---- reading numbers: the column from begrow down, up to the first cell that does
    // not convert (TryStrToFloat; the Free form also takes "," and Fortran "d").
    TDoubleArray ExtractValues(std::int32_t colnum, std::int32_t begrow) const;
    TDoubleArray ExtractValuesFree(std::int32_t colnum, std::int32_t begrow) const;

    // ---- appending rows below the last row that holds anything
    void AddRowToBottom(const std::vector<std::string>& row, bool autoincreaserowcount);
    void AddTwoValuesToBottom(double value1, double value2, bool autoincreaserowcount);
    void AddThreeValuesToBottom(double value1, double value2, double value3, bool autoincreaserowcount);
    void AddFourValuesToBottom(double value1, double value2, double value3, double value4, bool autoincreaserowcount);
    void AddSeveralValuesToBottom(const std::vector<double>& values, std::int32_t valcount, bool autoincreaserowcount);

    // ---- clearing and selecting
    void Clear();
    void ClearCells();
    void DeleteSelected();
    void SelectAll();
    void Unselect();

    // ---- copying (plain text on the clipboard)
    void CopyRectToClipboard(std::int32_t l, std::int32_t r, std::int32_t t, std::int32_t b) const;
    void CopySelectedToClipboard() const;
    void CopyAllToClipboard();
    void CopyAllIncludingFixedToClipboard() const;
    // The text CopyRectToClipboard puts there.
    std::string RectText(std::int32_t l, std::int32_t r, std::int32_t t, std::int32_t b) const;

    // ---- pasting clipboard text
    void PasteFromClipboard();
    void PasteFromClipboardAdjustingRowCount();
    void PasteFromClipboardAdjustingColAndRowCount();
    void PasteFromStringListAdjustingColAndRowCount(const std::vector<std::string>& strlist);
    void InsertFromClipboard();

protected:
    // Called after the cells changed (layout true: counts or fixed counts too) and after
    // the selection changed, for the widget to follow.
    virtual void CellsChanged(bool /*layout*/) {}
    virtual void SelectionChanged() {}

private:
    // The lines pasted: blank lines at the end dropped (one kept when all are blank).
    static std::vector<std::string> LinesTaken(const std::vector<std::string>& lines);
    void WriteLines(const std::vector<std::string>& lines);
    std::string& At(std::int32_t col, std::int32_t row);
    // The source's texts become the grid's own cells (the data cells only with
    // keepdata, the fixed ones always) and the source goes.
    void Materialize(bool keepdata);

    std::int32_t FColCount = 5;
    std::int32_t FRowCount = 5;
    std::int32_t FFixedCols = 1;
    std::int32_t FFixedRows = 1;
    std::vector<std::vector<std::string>> FCells{5, std::vector<std::string>(5)};  // [row][col]
    TGridRect FSelection{1, 1, 1, 1};
    bool FEditing = false;
    // While set, the cells are the source's and FCells is empty.
    std::shared_ptr<const TGridCellSource> FSource;
};

}  // namespace qm
