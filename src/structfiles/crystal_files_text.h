#pragma once
// Line and word helpers shared by the crystal and periodic-code readers (CIF, SHELX,
// crystal cell files, VASP). Lines are 0-based, columns 1-based, words 0-based; a word
// is a maximal run of characters above blank.
//
// Conversions come in the two kinds the readers use: the strict ones raise
// EConvertError (a number) or the list error "List index out of bounds (n)" (a word
// that is not there), which ends the opening of the file with that message; the
// tolerant ones report failure.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "molecule/chemdata_u.h"
#include "results/parserlist_u.h"

namespace qm {
class TJobData;
}  // namespace qm

namespace qm::crystaltext {

// The words of a text, as views into it.
std::vector<std::string_view> Words(std::string_view text);
// Word `index`; raises the list error when the text has no such word.
std::string_view Word(const std::vector<std::string_view>& words, std::int64_t index);
// Word `index` converted strictly (EConvertError, or the list error when missing).
double WordNumber(const std::vector<std::string_view>& words, std::int64_t index);
std::int32_t WordInteger(const std::vector<std::string_view>& words, std::int64_t index);
// The list error itself.
[[noreturn]] void RaiseListError(std::int64_t index);

// The text lower-cased (letters A-Z only).
std::string Lower(std::string_view text);
// The text before the first `ch`, or the whole text.
std::string_view CutAt(std::string_view text, char ch) noexcept;
// Characters first..last (1-based, inclusive) of a line, cut at its end.
std::string_view Chars(std::string_view line, std::int32_t first, std::int32_t last) noexcept;
// The character at a 1-based column, 0 outside the line.
char CharAt(std::string_view line, std::int32_t column) noexcept;
// The text holds `ch`.
inline bool Has(std::string_view text, char ch) noexcept { return text.find(ch) != std::string_view::npos; }

// The first line of from..to (clamped to the list) with a "." at the 1-based column; -1
// for none.
std::int32_t FindPointAt(const TParserList& list, std::int32_t column, std::int32_t from, std::int32_t to) noexcept;

// A tolerant conversion of a whole (trimmed) text.
bool TryNumber(std::string_view text, double& value) noexcept;

// The end of a reader of one structure: a single point whose final geometry is checked,
// becomes orientation 0, gets its bonds, and the job's name (with the read-problem
// suffix when the checks call for it).
void FinishSingleStructureJob(TJobData& job, std::string_view name);

// The atom type of an atomic number read from a file: the number itself within 0..105,
// else a dummy atom (0) and `bad` set.
TAtomType CheckedAtomType(std::int64_t number, bool& bad) noexcept;
// The same, a number outside raising the job's non-significant read problem.
TAtomType CheckedAtomType(std::int64_t number, TJobData& job) noexcept;

}  // namespace qm::crystaltext
