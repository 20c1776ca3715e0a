#pragma once
// What the orbital readers share: the MO names they give and what they tell the job of
// the step they read for.
#include <string>
#include <string_view>

#include "orbitals/resultdata_orbitals.h"
#include "results/resultdata_job.h"
#include "results/resultdata_step.h"

namespace qm::orbreaders {

// Some set of the job carries occupation data (MO names then show it).
inline void SetJobHasOccupiedData(TStepGeometry* step, bool value = true) noexcept {
    if (step && step->ParentJob()) step->ParentJob()->FHasOccupiedData = value;
}

// The job was read with a significant problem.
inline void MarkJobReadError(TStepGeometry* step) noexcept {
    if (step) step->MarkJobSignificantReadError();
}

// The text with its first letter in lower case ("Alpha molecular orbital " gives
// "alpha molecular orbital ").
std::string LowerFirst(std::string_view text);

// Every MO named `words` + its printed number (orbnum + 1) padded on the left with blanks
// to the width of the last MO's number; brief names `briefwords` + the same number.
void NameByNumbers(TOrbitalsMatrix& set, std::string_view words, std::string_view briefwords);
// The same with the brief words being the words with their first letter lowered.
inline void NameByNumbers(TOrbitalsMatrix& set, std::string_view words) {
    NameByNumbers(set, words, LowerFirst(words));
}
// Every MO named `words` + its position (1-based, no padding); the brief name is the name
// in lower case.
void NameByPositions(TOrbitalsMatrix& set, std::string_view words);

// Shell type codes of the readers besides 0..6 (S..I).
inline constexpr std::int32_t kSPShell = -1;  // an SP pair
inline constexpr std::int32_t kNoShell = -2;  // not a shell letter

// The shell type of the letters S, P, D, F, G, H and I (0..6), kNoShell for any other.
std::int32_t ShellTypeOfLetter(char c) noexcept;

// A shell appended by a reader: of type 0..5 with `nprims` zero primitives, or for
// kSPShell an SP pair (the S half marked IsSpBeg, the P half after it with the same
// primitive count); both on `atom`. The pointers stay valid until the next shell is
// added.
struct TReadShell {
    TBasisShell* shell = nullptr;
    TBasisShell* phalf = nullptr;  // the P half of a pair
};
TReadShell AddReadShell(TBasisData& basis, std::int32_t nprims, std::int32_t type, std::int32_t atom);

// The list's caption gets " (lines A-B)" with the 1-based first and last source lines.
void AppendLinesToCaption(TOrbitalsMatrixList& list);

}  // namespace qm::orbreaders
