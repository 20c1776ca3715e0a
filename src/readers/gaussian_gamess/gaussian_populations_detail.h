#pragma once
// Small text and job helpers shared by the population, excited-state, NBO and orbital
// energy readers of a Gaussian step.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "foundation/withtextsimple.h"
#include "results/parserlist_u.h"
#include "results/resultdata_job.h"
#include "results/resultdata_step.h"

namespace qm::gaussprops {

// Characters first..last (1-based, inclusive) of a line, cut at its end.
inline std::string_view Chars(std::string_view line, std::int32_t first, std::int32_t last) noexcept {
    if (first < 1) first = 1;
    if (last < first) return {};
    const auto begin = static_cast<std::size_t>(first - 1);
    if (begin >= line.size()) return {};
    return line.substr(begin, static_cast<std::size_t>(last - first + 1));
}

// The character at a 1-based column, 0 outside the line.
inline char CharAt(std::string_view line, std::int32_t column) noexcept {
    if (column < 1 || static_cast<std::size_t>(column) > line.size()) return 0;
    return line[static_cast<std::size_t>(column - 1)];
}

// `text` stands at the 1-based column of the line.
inline bool At(std::string_view line, std::string_view text, std::int32_t column) noexcept {
    if (column < 1 || text.empty()) return false;
    const auto begin = static_cast<std::size_t>(column - 1);
    return begin <= line.size() && line.substr(begin).starts_with(text);
}

inline std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    SplitWords(line, words);
    return words;
}

// The 1-based position of the first `ch` of a line, -1 when there is none.
inline std::int32_t FirstPos(std::string_view line, char ch) noexcept {
    const std::size_t p = line.find(ch);
    return p == std::string_view::npos ? -1 : static_cast<std::int32_t>(p + 1);
}

inline TJobData* JobOf(const TStepGeometry& step) noexcept { return step.ParentJob(); }

// The atom list of the job's standard orientation, or none when the step has no job or
// the job no such orientation.
inline const TIntArray* StandardAtoms(const TStepGeometry& step) {
    const TJobData* job = JobOf(step);
    if (!job) return nullptr;
    const TOrientSlot& slot = job->SourceAtoms(cStandardOrient);
    return slot.existing ? &slot.atoms : nullptr;
}

// A value that should have parsed did not: the job is marked as possibly misread.
inline void MarkReadProblem(const TStepGeometry& step) noexcept {
    if (TJobData* job = JobOf(step)) job->FNonSignificantReadError = true;
}

// Data are missing or do not fit the molecule: the job is marked as misread.
inline void MarkSignificantError(const TStepGeometry& step) noexcept {
    if (TJobData* job = JobOf(step)) job->FSignificantReadError = true;
}

}  // namespace qm::gaussprops
