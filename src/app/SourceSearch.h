#pragma once
// Searching and moving in the source text of the source view: finding a text without
// regard to case, the blocks of marked lines, and the sections of a GAMESS punch text.
//
// Places are TTextPos values (a line and a byte offset in it). A search text never holds
// a line break, so an occurrence always lies inside one line. An ASCII search text is
// compared byte for byte with ASCII letters folded; any other search text is compared
// with the lines as shown (UTF-8, else Latin-1), folded by Unicode case.
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/RichTextFuncs_u.h"
#include "foundation/arrays.h"

namespace qm {

class TEAnsiStringList;

// An occurrence of a search text: from `beg` to `end` on one line.
struct TTextMatch {
    TTextPos beg;
    TTextPos end;

    friend constexpr bool operator==(const TTextMatch&, const TTextMatch&) = default;
};

// The first occurrence that starts at or after `from`. None for an empty search text.
std::optional<TTextMatch> FindTextDown(const TEAnsiStringList& lines, const QString& text, TTextPos from);

// The occurrences found one after the other from the start of the text, each search
// beginning right after the previous occurrence, as far as they end at or before `end`:
// the last of them. None for an empty search text.
std::optional<TTextMatch> FindTextUp(const TEAnsiStringList& lines, const QString& text, TTextPos end);

// The first line of the next block of marked lines below `caretline`: the rest of the
// caret's own block (when its line is marked) is skipped, then the unmarked lines. None at
// the end of the text. Flags beyond the array count as unmarked.
std::optional<std::int32_t> NextMarkedBlock(const TBoolArray& marked, std::int32_t linecount, std::int32_t caretline);
// The first (topmost) line of the block of marked lines above the caret's own block.
std::optional<std::int32_t> PrevMarkedBlock(const TBoolArray& marked, std::int32_t linecount, std::int32_t caretline);

// A closed section of a GAMESS punch text: its kind ("$HESS", "$VEC" or "$GRAD") and its
// first and last (the "$end") lines, 0-based.
struct TPunchSection {
    std::string kind;
    std::int32_t first = 0;
    std::int32_t last = 0;

    // "$HESS (lines 12-40)", with 1-based line numbers.
    std::string Caption() const;
    friend bool operator==(const TPunchSection&, const TPunchSection&) = default;
};

// The closed sections in text order. A section begins on a line whose characters 2 to 6
// are "$hess" or "$grad", or whose characters 2 to 5 are "$vec" (any case); while it is
// open, a line whose characters 2 to 5 are "$end" closes it, and a new beginning starts
// it anew. A section that never reaches "$end" is not listed.
std::vector<TPunchSection> FindPunchSections(const TEAnsiStringList& lines);

// Lines first..last, each followed by a line break, as clipboard text.
std::string SectionText(const TEAnsiStringList& lines, std::int32_t first, std::int32_t last);

}  // namespace qm
