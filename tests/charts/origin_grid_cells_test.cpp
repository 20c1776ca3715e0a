// The table grid's copy, paste, append, read and select operations.
#include <gtest/gtest.h>

#include "charts/OriginGrid_cells.h"
#include "platform/recording_ui_services.h"

namespace qm {
namespace {

class OriginGridCells : public ::testing::Test {
protected:
    OriginGridCells() : ui_(std::make_unique<RecordingUiServices>()) {}
    RecordingUiServices& Ui() { return static_cast<RecordingUiServices&>(qm::Ui()); }
    // A grid of `cols` x `rows` with one header row and `fixedcols` header columns.
    static void Shape(TOriginGridCells& g, int cols, int rows, int fixedcols = 0) {
        g.SetColCount(cols);
        g.SetRowCount(rows);
        g.SetFixedCols(fixedcols);
        g.SetFixedRows(1);
    }
    ScopedUiServices ui_;
};

TEST_F(OriginGridCells, CopyTexts) {
    TOriginGridCells g;
    Shape(g, 3, 4, 1);
    const char* cells[4][3] = {{"", "X", "Y"}, {"1", "a", "b"}, {"2", "c", "d"}, {"3", "e", "f"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) g.SetCell(c, r, cells[r][c]);
    g.CopyAllToClipboard();
    EXPECT_EQ(Ui().clipboard, "a\tb\r\nc\td\r\ne\tf\r\n");
    EXPECT_EQ(g.Selection(), (TGridRect{1, 1, 2, 3}));
    g.CopyAllIncludingFixedToClipboard();
    EXPECT_EQ(Ui().clipboard, "\tX\tY\r\n1\ta\tb\r\n2\tc\td\r\n3\te\tf\r\n");
    // The selection is clipped to the editing area.
    g.SetSelection({0, 0, 1, 1});
    g.CopySelectedToClipboard();
    EXPECT_EQ(Ui().clipboard, "a\r\n");
    g.CopyRectToClipboard(1, 2, 3, 2);
    EXPECT_EQ(Ui().clipboard, "");
    g.CopyRectToClipboard(2, 1, 1, 2);
    EXPECT_EQ(Ui().clipboard, "\r\n\r\n");
}

struct FieldCase {
    const char* line;
    bool bytabs;
    std::vector<std::string> fields;
};

TEST(OriginGridFields, CuttingLines) {
    const FieldCase cases[] = {
        // Two TABs keep the empty cell between them, so 3 stays in the third column.
        {"1\t\t3", true, {"1", "", "3"}},
        {"\tb", true, {"", "b"}},
        {"1 2   3", true, {"1 2   3"}},
        {"1 2   3", false, {"1", "2", "3"}},
        {"  1\t\t3  ", false, {"1", "3"}},
        {"", true, {}},
        {"", false, {}},
    };
    for (const FieldCase& c : cases) EXPECT_EQ(FieldsOfLine(c.line, c.bytabs), c.fields) << c.line;
    EXPECT_EQ(LinesOfText("a\r\nb\rc\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(LinesOfText("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
}

TEST_F(OriginGridCells, PasteModes) {
    TOriginGridCells g;
    Shape(g, 3, 3);
    g.FPasteOnlyByTabs = true;
    Ui().clipboard = "1\t\t3\r\n";
    g.PasteFromClipboard();
    EXPECT_EQ(g.Cell(0, 1), "1");
    EXPECT_EQ(g.Cell(1, 1), "");
    EXPECT_EQ(g.Cell(2, 1), "3");
    EXPECT_EQ(g.RowCount(), 3);

    // Blank lines at the end are dropped: as many data rows as lines up to the last
    // non-blank one; blank lines inside are rows too.
    Ui().clipboard = "1 2\n\n3 4\n \n\n\n";
    g.FPasteOnlyByTabs = false;
    g.PasteFromClipboardAdjustingRowCount();
    EXPECT_EQ(g.RowCount(), 1 + 3);
    EXPECT_EQ(g.Cell(1, 3), "4");

    // The column count follows the last line (clipboard) or the first (string list).
    Ui().clipboard = "a b\nc d e";
    g.PasteFromClipboardAdjustingColAndRowCount();
    EXPECT_EQ(g.ColCount(), 3);
    EXPECT_EQ(g.RowCount(), 3);
    g.PasteFromStringListAdjustingColAndRowCount({"a b", "c d e"});
    EXPECT_EQ(g.ColCount(), 2);
    // Only blank lines: one data row, no columns beyond the fixed ones (the grid keeps one).
    Ui().clipboard = " \n \n";
    g.PasteFromClipboardAdjustingColAndRowCount();
    EXPECT_EQ(g.RowCount(), 2);
}

TEST_F(OriginGridCells, InsertAtTheSelection) {
    TOriginGridCells g;
    Shape(g, 3, 3);
    g.SetSelection({1, 1, 1, 1});
    Ui().clipboard = "7 8 9\n5 6\n1 2\n";
    g.InsertFromClipboard();
    // One selected column gets one field per line; rows beyond the grid are dropped.
    EXPECT_EQ(g.Cell(1, 1), "7");
    EXPECT_EQ(g.Cell(1, 2), "5");
    EXPECT_EQ(g.Cell(2, 1), "");
    EXPECT_EQ(g.RowCount(), 3);
    g.FAddRowsOnPaste = true;
    g.SetSelection({0, 1, 2, 1});
    g.InsertFromClipboard();
    EXPECT_EQ(g.RowCount(), 1 + 3);
    EXPECT_EQ(g.Cell(2, 1), "9");
    EXPECT_EQ(g.Cell(1, 3), "2");
}

TEST_F(OriginGridCells, AppendAndRead) {
    TOriginGridCells g;
    Shape(g, 2, 3);
    g.SetCell(0, 1, "x");
    g.SetCell(0, 2, "y");
    g.AddTwoValuesToBottom(1.5, 2, false);  // the last row is filled: nothing
    EXPECT_EQ(g.RowCount(), 3);
    g.AddTwoValuesToBottom(1.5, 2, true);
    EXPECT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.Cell(0, 3), "1.5");
    EXPECT_EQ(g.Cell(1, 3), "2");
    // Below the last non-blank row, not into a gap.
    g.SetRowCount(8);
    g.SetCell(0, 2, "");
    g.AddRowToBottom({"p", "q"}, false);
    EXPECT_EQ(g.Cell(0, 4), "p");
    g.AddRowToBottom({"1", "2", "3"}, true);  // too many strings
    EXPECT_EQ(g.GetMaxFilledRowNum(), 4);

    TOriginGridCells v;
    Shape(v, 2, 6);
    for (const auto& [row, text] : std::vector<std::pair<int, const char*>>{{1, "1"}, {2, "2"}, {3, ""}, {4, "4"}})
        v.SetCell(1, row, text);
    EXPECT_EQ(v.ExtractValues(1, 1).Count(), 2);
    v.SetCell(0, 1, "1,5");
    EXPECT_EQ(v.ExtractValues(0, 1).Count(), 0);
    ASSERT_EQ(v.ExtractValuesFree(0, 1).Count(), 1);
    EXPECT_DOUBLE_EQ(v.ExtractValuesFree(0, 1)[0], 1.5);
    bool hx = false, hy = false;
    double x = 0, y = 0;
    v.RowHasXYValues(1, hx, hy, x, y);
    EXPECT_FALSE(hx);  // "1,5" is no number for TryStrToFloat
    EXPECT_TRUE(hy);
    EXPECT_EQ(y, 1);
}

TEST_F(OriginGridCells, ActualRowCountAndClearing) {
    TOriginGridCells g;
    Shape(g, 2, 11);  // the data window of "Create custom spectrum": 10 rows
    for (int r = 1; r <= 4; ++r) {
        g.SetCell(0, r, std::to_string(r));
        g.SetCell(1, r, std::to_string(r * r));
    }
    g.SetCell(0, 5, "5");  // row 5 half filled
    EXPECT_EQ(g.GetActualRowCount(), 5);
    EXPECT_EQ(g.GetActualRowCount() - g.FixedRows(), 4);
    g.SetSelection({0, 0, 0, 2});
    g.DeleteSelected();
    EXPECT_EQ(g.Cell(0, 0), "");
    EXPECT_EQ(g.Cell(0, 1), "");
    EXPECT_EQ(g.Cell(1, 1), "1");
    g.Unselect();
    EXPECT_EQ(g.Selection(), (TGridRect{0, 0, -1, -1}));
    g.ClearCells();
    EXPECT_FALSE(g.RowHasSomething(4));
    g.Clear();
    EXPECT_EQ(g.ColCount(), 1);
    EXPECT_EQ(g.RowCount(), 1);
    EXPECT_EQ(g.FixedRows(), 0);
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// Cells "c<col>r<row>", counted as they are asked for.
class CountingSource : public TGridCellSource {
public:
    std::string CellText(std::int32_t col, std::int32_t row) const override {
        ++asked;
        return "c" + std::to_string(col) + "r" + std::to_string(row);
    }
    mutable int asked = 0;
};

TEST(OriginGridCellSource, CellsComeFromTheSourceUntilTheFirstChange) {
    const ScopedUiServices ui(std::make_unique<RecordingUiServices>());
    TOriginGridCells g;
    g.SetCell(0, 1, "old");
    auto source = std::make_shared<CountingSource>();
    g.SetCellSource(source, 3, 1000000);
    g.SetFixedRows(1);
    EXPECT_TRUE(g.HasCellSource());
    EXPECT_EQ(g.RowCount(), 1000000);
    EXPECT_EQ(g.Cell(0, 1), "c0r1");  // the texts held before are gone
    EXPECT_EQ(g.Cell(2, 999999), "c2r999999");
    EXPECT_EQ(g.Cell(3, 0), "");  // outside the grid, the source is not asked
    EXPECT_EQ(source->asked, 2);
    EXPECT_EQ(g.RectText(1, 1, 999997, 999999), "c1r999997\r\nc1r999998\r\nc1r999999\r\n");

    // A change makes the texts the grid's own; the others stay as the source wrote them.
    TOriginGridCells small;
    small.SetCellSource(std::make_shared<CountingSource>(), 2, 3);
    small.SetFixedRows(1);
    small.SetCell(1, 2, "typed");
    EXPECT_FALSE(small.HasCellSource());
    EXPECT_EQ(small.Cell(1, 2), "typed");
    EXPECT_EQ(small.Cell(0, 2), "c0r2");
    EXPECT_EQ(small.Cell(1, 0), "c1r0");
    // Emptying the data cells keeps the header texts.
    small.SetCellSource(std::make_shared<CountingSource>(), 2, 3);
    small.ClearCells();
    EXPECT_FALSE(small.HasCellSource());
    EXPECT_EQ(small.Cell(1, 0), "c1r0");
    EXPECT_EQ(small.Cell(1, 1), "");
    // Clearing drops the source and the cells.
    small.SetCellSource(std::make_shared<CountingSource>(), 2, 3);
    small.Clear();
    EXPECT_FALSE(small.HasCellSource());
    EXPECT_EQ(small.Cell(0, 0), "");
}

}  // namespace
}  // namespace qm
