#pragma once
// Helpers shared by the pieces of the GAMESS, Firefly and GAMESS-UK readers: column and
// number access with 1-based columns, and the marks a reader leaves on the job of a step
// it cannot read properly.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "readers/gaussian_gamess/gaussian_text.h"
#include "results/parserlist_u.h"
#include "results/resultdata_job.h"
#include "results/resultdata_step.h"

namespace qm::gamess {

using gausstext::At;
using gausstext::CharAt;
using gausstext::Chars;
using gausstext::Field;
using gausstext::FirstPos;
using gausstext::JobOf;
using gausstext::TryNumber;
using gausstext::Words;

// Coordinates printed in bohr are multiplied by this.
inline constexpr double cBohrToAngs = 0.529177249;

// The number in characters first .. first + count - 1 of a line.
inline bool NumberAt(std::string_view line, std::int32_t first, std::int32_t count, double& value) noexcept {
    return TryNumber(Field(line, first, count), value);
}

// The same, rounded half to even to an integer; false for a text that is no number or a
// value beyond the 32-bit range.
inline bool RoundedAt(std::string_view line, std::int32_t first, std::int32_t count, std::int32_t& value) noexcept {
    double v = 0;
    if (!NumberAt(line, first, count, v)) return false;
    const double r = std::nearbyint(v);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return false;
    value = static_cast<std::int32_t>(r);
    return true;
}

// The character at a column is a blank (a column past the end of the line counts as one).
inline bool BlankAt(std::string_view line, std::int32_t column) noexcept {
    return static_cast<unsigned char>(CharAt(line, column)) <= 32;
}

// The job of a step, for the readers that only look at it.
inline const TJobData* ConstJobOf(const TStepGeometry& step) noexcept { return step.ParentJob(); }

// A value of the step did not parse: the job is marked as possibly misread.
inline void MarkReadProblem(const TStepGeometry& step) noexcept {
    if (TJobData* job = JobOf(step)) job->FNonSignificantReadError = true;
}

// A table could not be read or does not fit the molecule: the job is marked as misread.
inline void MarkSignificantError(const TStepGeometry& step) noexcept {
    if (TJobData* job = JobOf(step)) job->FSignificantReadError = true;
}

// The atom list of orientation slot o of the step's job when the slot exists, else none.
inline const TIntArray* SlotAtoms(const TStepGeometry& step, std::int32_t o) noexcept {
    const TJobData* job = ConstJobOf(step);
    if (job == nullptr || o < 0 || o > 3) return nullptr;
    const TOrientSlot& slot = job->SourceAtoms(o);
    return slot.existing ? &slot.atoms : nullptr;
}

// The number of atoms of slot o of the step's job (0 without the slot).
inline std::int32_t SlotCount(const TStepGeometry& step, std::int32_t o) noexcept {
    const TIntArray* atoms = SlotAtoms(step, o);
    return atoms != nullptr ? atoms->Count() : 0;
}

// The job has MM or EFP atoms.
inline bool JobHasQMMM(const TStepGeometry& step) noexcept {
    const TJobData* job = ConstJobOf(step);
    return job != nullptr && job->FHasQMMM;
}

// Appends a whole line to the step's abstract and records it as a source line.
inline void AppendLine(TStepGeometry& step, const TParserList& list, std::int32_t line) {
    step.Description.Add(list.AnsiLine(line));
    step.AddSourceLine(line, list);
}

// The first line of from..to (not beyond lastline nor the list) whose column `col` holds
// `ch`; -1 when there is none.
inline std::int32_t FirstLineWithCharAt(const TParserList& list, std::int32_t from, std::int32_t to,
                                        std::int32_t lastline, char ch, std::int32_t col) noexcept {
    for (std::int32_t i = from < 0 ? 0 : from; i <= to && i <= lastline && i < list.Count(); ++i)
        if (CharAt(list.AnsiLine(i), col) == ch) return i;
    return -1;
}

// A line number clamped into the list (for window ends computed from other lines).
inline std::int32_t ClampLine(const TParserList& list, std::int64_t line) noexcept {
    if (line < 0) return 0;
    if (line > list.Count() - 1) return list.Count() - 1;
    return static_cast<std::int32_t>(line);
}

}  // namespace qm::gamess
