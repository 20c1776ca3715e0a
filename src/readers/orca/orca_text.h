#pragma once
// Line and number helpers of the ORCA readers (columns 1-based, lines 0-based).
#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/withtext.h"
#include "readers/gaussian_gamess/gaussian_text.h"
#include "readers/reader_support.h"
#include "results/parserlist_u.h"
#include "results/resultdata_job.h"
#include "results/resultdata_step.h"

namespace qm::orcatext {

using gausstext::At;
using gausstext::CharAt;
using gausstext::Chars;
using gausstext::Field;
using gausstext::Words;

// The mark of a per-atom value the output does not give.
inline constexpr double cNoValue = -999999999.9999;

// The integer of a text as TryExtractIntDigitFromAnyString reads it (from its first to
// its last "-" or digit); false when there is none or it does not convert.
inline bool TryAnyInt(std::string_view text, std::int32_t& value) noexcept {
    try {
        return TryExtractIntDigitFromAnyString(text, value);
    } catch (const std::exception&) {
        return false;
    }
}

// The last line of begline..lastline (clamped) holding `text` at `column`; -1 for none.
inline std::int32_t FindLastCopy(const TParserList& list, std::string_view text, std::int32_t column,
                                 std::int32_t begline, std::int32_t lastline) noexcept {
    const std::int32_t first = std::max(begline, 0);
    for (std::int32_t i = std::min(lastline, list.Count() - 1); i >= first; --i)
        if (At(list.AnsiLine(i), text, column)) return i;
    return -1;
}

// The first line of begline..lastline holding one of the strings at its column (the
// lowest string on a tie), as TParserList::FindCopiesFromTo finds it, but scanned in
// pieces on a few threads when the window is big: for the searches over the whole job of
// a big output that find their line near its end or not at all. `found` := the string.
inline std::int32_t FindFirstCopyInPieces(const TParserList& list, const TSearchStrings& strings,
                                          const TSearchColumns& columns, std::int32_t begline, std::int32_t lastline,
                                          std::int32_t& found) {
    TIntArray nums;
    const TIntArray lines = list.FindAllCopiesFromTo(strings, columns, static_cast<std::int32_t>(strings.size()),
                                                     begline, lastline, nums);
    found = lines.Count() > 0 ? nums[0] : -1;
    return lines.Count() > 0 ? lines[0] : -1;
}

// The words of a text joined without separators.
inline std::string JoinWords(const std::vector<std::string_view>& words, std::size_t count) {
    std::string joined;
    for (std::size_t i = 0; i < count && i < words.size(); ++i) joined += words[i];
    return joined;
}

// An atom number read from the output names an atom of the step's job: otherwise the
// row is dropped and the job marked as possibly misread.
inline bool AtomOfStep(const TStepGeometry& step, std::int32_t atom, std::int32_t atoms) noexcept {
    if (atom >= 0 && atom < atoms) return true;
    gausstext::MarkReadProblem(step);
    return false;
}

}  // namespace qm::orcatext
