#pragma once
// TFCHReader: the named sections of a Gaussian formatted checkpoint text, cut once so
// that readers look sections up by name and take their values.
//
// Layout of a section header (1-based columns): the name in 1-43 (trimmed), the type
// letter in 44 ("R" real, "I" integer, "C" character, "L" logical), "N=" in 48-49 for an
// array, then the array's value count in 50-61; a scalar holds its value in 50-61
// (integer) or 50-71 (real). Array data lines follow the header: reals five a line in
// 16-character fields, integers six a line in 12-character fields, character arrays
// five 12-character texts a line, logical arrays 72 values a line. Character and
// logical values are not converted (their value slots stay 0).
//
// Looking a section up records its lines as source lines, so the source view can show
// where the values came from.
//
// Building the index never raises: a header whose array count is not an integer ends
// the index there (FCountError), keeping the sections before it, so that a damaged file
// still gives what was read up to the damage.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "results/parserlist_u.h"
#include "results/sourcelines.h"

namespace qm {

struct TFCHSection {
    std::string name;            // trimmed
    std::int32_t ItemsCount = 0;  // values (1 for a scalar)
    bool IsRational = false;      // real values ("R")
    std::vector<double> RValues;        // the values of a real section
    std::vector<std::int32_t> IValues;  // the values of any other section
    std::string DigitString;      // the value text of a scalar; empty for arrays
    std::int32_t sourcebeg = 0;   // header line
    std::int32_t sourcelast = 0;  // last line of the section
};

class TFCHReader {
public:
    // Cuts the list into its sections (the list stays the caller's and must outlive the
    // reader). An array count that is not an integer ends the index at that header with
    // FCountError and FCorrect false.
    explicit TFCHReader(const TParserList& list);
    TFCHReader(const TFCHReader&) = delete;
    TFCHReader& operator=(const TFCHReader&) = delete;

    // The index of the first section named `name` (exact, case-sensitive) or -1; a found
    // section's lines are appended to FSourceLines.
    std::int32_t FindSection(std::string_view name);
    // The section at an index (0 <= index < FSectionsCount is the caller's duty).
    const TFCHSection& Section(std::int32_t index) const noexcept {
        return FSections[static_cast<std::size_t>(index)];
    }
    // Appends a section of `digitscount` zero values (real or integer) and returns it.
    TFCHSection& AddSection(std::int32_t digitscount, bool isrational);
    // Appends one whole-line record for every line of the section.
    void AddSectionSourceLines(std::int32_t secnum);

    std::vector<std::string> FDescription;  // line 0, the title
    std::vector<std::string> FRoute;        // the words of line 1 when there are three or more
    std::int32_t FSectionsCount = 0;
    std::vector<TFCHSection> FSections;
    bool FCorrect = true;  // every value converted and no array ran past the text
    bool FCountError = false;  // the index ended at a header whose count did not convert
    const TParserList* FSourceList = nullptr;  // not owned
    TSourceLinesArray FSourceLines;            // the lines of the sections looked up, in order
};

}  // namespace qm
