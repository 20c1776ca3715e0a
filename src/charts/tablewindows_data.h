#pragma once
// The table windows without their widgets (charts/ui/tablewindows_u.h): the table
// formatter's conversion and the filling of the table cut out of an opened file.
//
// The formatter reads every cell of a pasted table as a number (comma or point as the
// decimal separator, an EN DASH as minus), writes the valid ones with a chosen number of
// decimals and decimal separator (or in the general format when the table is
// transposed), marks the others "*", and can turn the table into one column in reading
// order or align the decimal separators of all cells in one column of text.
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

class TOriginGridCells;

// A source value of the formatter: whether the cell converted, and its value.
struct TValWithBool {
    bool valid = false;
    double value = 0;
};

struct TTableFormatOptions {
    std::int32_t digits = 2;  // decimals of the fixed form (0..60 used)
    char separator = '.';     // the destination's decimal separator
    bool exchange = false;    // transpose; values then in the general format
    bool fixedseparator = false;  // blanks in front so that every separator stands in one column
    bool onecolumn = false;   // every value in one column, row by row
};

// The destination cells ([row][column]) of a source table ([row][column], rows of equal
// length).
std::vector<std::vector<std::string>> FormatTable(const std::vector<std::vector<std::string>>& source,
                                                  const TTableFormatOptions& options);

// The table cut out of a file: a header row ("Num", "Col 1" .. "Col c") and column, then
// one row per list row with its number and fields; c is the first row's field count.
// A row with another field count raises Exception("Error"), the rows before it written.
// Nothing for an empty list (false).
bool FillExtractedTable(TOriginGridCells& grid, const std::vector<std::vector<std::string>>& rows);

}  // namespace qm
