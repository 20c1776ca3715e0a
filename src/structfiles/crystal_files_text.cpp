// Line and word helpers of the crystal and periodic-code readers.
#include "structfiles/crystal_files_text.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/withtextsimple.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_job.h"

namespace qm::crystaltext {

// The result points into `text`, so the characters behind it must outlive the returned words.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    SplitWords(text, words);
    return words;
}

void RaiseListError(std::int64_t index) {
    throw Exception("List index out of bounds (" + std::to_string(index) + ")");
}

std::string_view Word(const std::vector<std::string_view>& words, std::int64_t index) {
    // The signed test comes before the cast; a negative index would otherwise turn into a huge
    // unsigned one.
    if (index < 0 || index >= static_cast<std::int64_t>(words.size())) RaiseListError(index);
    return words[static_cast<std::size_t>(index)];
}

double WordNumber(const std::vector<std::string_view>& words, std::int64_t index) {
    return StrToFloat(Word(words, index));
}

std::int32_t WordInteger(const std::vector<std::string_view>& words, std::int64_t index) {
    return StrToInt(Word(words, index));
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = CharToLower(c);
    return out;
}

std::string_view CutAt(std::string_view text, char ch) noexcept {
    const std::size_t p = text.find(ch);
    return p == std::string_view::npos ? text : text.substr(0, p);
}

std::string_view Chars(std::string_view line, std::int32_t first, std::int32_t last) noexcept {
    // A start left of the line is moved to column 1, so -2..3 gives columns 1..3.
    if (first < 1) first = 1;
    if (last < first) return {};
    const auto begin = static_cast<std::size_t>(first - 1);
    // `substr` throws when the start lies past the end, which would terminate the program in a
    // noexcept function. An end past the line needs no test, since `substr` shortens the length:
    // columns 3..10 of "abcdef" give "cdef".
    if (begin >= line.size()) return {};
    return line.substr(begin, static_cast<std::size_t>(last - first + 1));
}

char CharAt(std::string_view line, std::int32_t column) noexcept {
    if (column < 1 || static_cast<std::size_t>(column) > line.size()) return 0;
    return line[static_cast<std::size_t>(column - 1)];
}

bool TryNumber(std::string_view text, double& value) noexcept { return TryStrToFloat(text, value); }

void FinishSingleStructureJob(TJobData& job, std::string_view name) {
    job.ftype = jtsingle;
    // The order matters at the end: the read-problem suffix is added to `fname`, so the name must
    // be set first and the checks that can raise a problem must have run.
    job.MainGeometry().WatchExisting();
    WatchCorrect(job);
    UnderAssignCoords(job);
    SupplyBonds(job);
    job.fname = std::string(name);
    AddReadErrorStringToName(job);
}

TAtomType CheckedAtomType(std::int64_t number, bool& bad) noexcept {
    // The range is tested in 64 bits before narrowing. `bad` is set but never cleared here, so the
    // caller must start it as false.
    if (number >= 0 && number <= MaxAtomType) return static_cast<TAtomType>(number);
    bad = true;
    return 0;
}

TAtomType CheckedAtomType(std::int64_t number, TJobData& job) noexcept {
    bool bad = false;
    const TAtomType type = CheckedAtomType(number, bad);
    if (bad) job.FNonSignificantReadError = true;
    return type;
}

std::int32_t FindPointAt(const TParserList& list, std::int32_t column, std::int32_t from, std::int32_t to) noexcept {
    const std::int32_t last = std::min(to, list.Count() - 1);
    for (std::int32_t i = std::max(from, 0); i <= last; ++i)
        if (CharAt(list.AnsiLine(i), column) == '.') return i;
    return -1;
}

}  // namespace qm::crystaltext
