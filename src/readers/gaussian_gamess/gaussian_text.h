#pragma once
// Column and word helpers of the Gaussian readers, and the marks a reader leaves on the
// job of a step it cannot read properly. Columns are 1-based, as Gaussian's tables are
// described.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "foundation/withtextsimple.h"
#include "results/parserlist_u.h"
#include "results/resultdata_job.h"
#include "results/resultdata_step.h"

namespace qm::gausstext {

// Characters first..last (inclusive) of a line, cut at its end.
inline std::string_view Chars(std::string_view line, std::int32_t first, std::int32_t last) noexcept {
    if (first < 1) first = 1;
    if (last < first) return {};
    const auto begin = static_cast<std::size_t>(first - 1);
    if (begin >= line.size()) return {};
    return line.substr(begin, static_cast<std::size_t>(last - first + 1));
}

// Characters first .. first + count - 1 of a line, cut at its end.
inline std::string_view Field(std::string_view line, std::int32_t first, std::int32_t count) noexcept {
    if (first < 1 || count <= 0) return {};
    return Chars(line, first, first + count - 1);
}

// The character at a column, 0 outside the line.
inline char CharAt(std::string_view line, std::int32_t column) noexcept {
    if (column < 1 || static_cast<std::size_t>(column) > line.size()) return 0;
    return line[static_cast<std::size_t>(column - 1)];
}

// `text` (not empty) stands at the column of the line.
inline bool At(std::string_view line, std::string_view text, std::int32_t column) noexcept {
    if (column < 1 || text.empty()) return false;
    const auto begin = static_cast<std::size_t>(column - 1);
    return begin <= line.size() && line.substr(begin).starts_with(text);
}

// The position of the first `ch` of a line, -1 when there is none.
inline std::int32_t FirstPos(std::string_view line, char ch) noexcept {
    const std::size_t p = line.find(ch);
    return p == std::string_view::npos ? -1 : static_cast<std::int32_t>(p + 1);
}

inline std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    SplitWords(line, words);
    return words;
}

// The number of words of a line, and in `last` its last three words in order (when it
// has three or more), read in place without a list of words.
inline std::size_t CountWordsKeepLastThree(std::string_view line, std::array<std::string_view, 3>& last) noexcept {
    WordCursor cursor(line);
    std::array<std::string_view, 3> ring;
    std::size_t count = 0;
    for (std::string_view w; cursor.Next(w); ++count) ring[count % 3] = w;
    if (count >= 3)
        for (std::size_t k = 0; k < 3; ++k) last[k] = ring[(count - 3 + k) % 3];
    return count;
}

// A strict number conversion ("." decimal point, E or D exponents, blanks around).
inline bool TryNumber(std::string_view text, double& value) noexcept { return TryStrToFloat(text, value); }

// The job of a step, or none.
inline TJobData* JobOf(const TStepGeometry& step) noexcept { return step.ParentJob(); }

// A value of the step did not parse: the job is marked as possibly misread.
inline void MarkReadProblem(const TStepGeometry& step) noexcept {
    if (TJobData* job = JobOf(step)) job->FNonSignificantReadError = true;
}

// Data are missing or do not fit the molecule: the job is marked as misread.
inline void MarkSignificantError(const TStepGeometry& step) noexcept {
    if (TJobData* job = JobOf(step)) job->FSignificantReadError = true;
}

// The atom list of a job's orientation slot when the slot exists, else none.
inline const TIntArray* SlotAtoms(const TStepGeometry& step, TOrient orient) {
    const TJobData* job = JobOf(step);
    if (!job || orient < 0 || orient > 3) return nullptr;
    const TOrientSlot& slot = job->SourceAtoms(orient);
    return slot.existing ? &slot.atoms : nullptr;
}

inline const TIntArray* StandardAtoms(const TStepGeometry& step) { return SlotAtoms(step, cStandardOrient); }

// Appends a whole line to the step's abstract and to its source lines.
inline void AppendLine(TStepGeometry& step, const TParserList& list, std::int32_t line) {
    step.Description.Add(list.AnsiLine(line));
    step.AddSourceLine(line, list);
}

}  // namespace qm::gausstext
