// The table formatter's conversion and the table cut out of a file.
#include <gtest/gtest.h>

#include "charts/OriginGrid_cells.h"
#include "charts/tablewindows_data.h"
#include "foundation/qm_exception.h"

namespace qm {
namespace {

using Cells = std::vector<std::vector<std::string>>;

TEST(TableFormatter, DecimalsSeparatorAndInvalidCells) {
    TTableFormatOptions o;
    o.digits = 3;
    o.separator = ',';
    EXPECT_EQ(FormatTable({{"1.5", "abc"}}, o), (Cells{{"1,500", "*"}}));
    // Comma, Fortran exponent and blank cells.
    o.digits = 1;
    // 2.25 is exact in binary, so one decimal is a true tie and goes to the even digit, 2,2. "1d2"
    // reads as 1 x 10^2 = 100.
    EXPECT_EQ(FormatTable({{"2,25", "1d2", "  "}}, o), (Cells{{"2,2", "100,0", "*"}}));
}

TEST(TableFormatter, AlignedSeparators) {
    TTableFormatOptions o;
    o.digits = 2;
    o.separator = ',';
    o.fixedseparator = true;
    // Padding lines up the separators: 123 has two more digits before the comma than 2, so 2,50
    // gets two spaces. The "*" has no separator and stays unpadded.
    EXPECT_EQ(FormatTable({{"2.5"}, {"123.25"}, {"x"}}, o), (Cells{{"  2,50"}, {"123,25"}, {"*"}}));
    o.digits = 0;  // no separator in any cell: nothing moves
    EXPECT_EQ(FormatTable({{"2.5"}, {"123.25"}}, o), (Cells{{"2"}, {"123"}}));
}

TEST(TableFormatter, TransposeUsesTheGeneralFormat) {
    TTableFormatOptions o;
    o.digits = 4;
    o.exchange = true;
    // The four digits play no part here, so 2.5 does not become 2.5000; a cell that is no number
    // still gives "*".
    EXPECT_EQ(FormatTable({{"1", "2.5", "3"}, {"4", "z", "6.125"}}, o),
              (Cells{{"1", "4"}, {"2.5", "*"}, {"3", "6.125"}}));
}

TEST(TableFormatter, OneColumnInReadingOrder) {
    TTableFormatOptions o;
    o.digits = 0;
    o.onecolumn = true;
    EXPECT_EQ(FormatTable({{"1", "2", "3"}, {"4", "5", "6"}}, o), (Cells{{"1"}, {"2"}, {"3"}, {"4"}, {"5"}, {"6"}}));
    o.exchange = true;  // one row then
    EXPECT_EQ(FormatTable({{"1", "2"}, {"3", "4"}}, o), (Cells{{"1", "2", "3", "4"}}));
}

TEST(ExtractedTable, NumbersHeadersAndARowOfAnotherLength) {
    TOriginGridCells grid;
    EXPECT_FALSE(FillExtractedTable(grid, {}));
    // Two rows of two cells give a 3 x 3 grid, one row and one column being headers. Cell takes
    // the column first, then the row.
    ASSERT_TRUE(FillExtractedTable(grid, {{"a", "b"}, {"c", "d"}}));
    EXPECT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Cell(0, 0), "Num");
    EXPECT_EQ(grid.Cell(2, 0), "Col 2");
    EXPECT_EQ(grid.Cell(0, 2), "2");
    EXPECT_EQ(grid.Cell(2, 2), "d");
    TOriginGridCells other;
    try {
        FillExtractedTable(other, {{"1", "2"}, {"3", "4"}, {"5", "6", "7"}});
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Error");
    }
    // The length of a row is checked before its cells are written: rows 1 and 2 are in place, but
    // not even the "5" of row 3.
    EXPECT_EQ(other.Cell(2, 2), "4");  // the rows before stay
    EXPECT_EQ(other.Cell(1, 3), "");
}

}  // namespace
}  // namespace qm
