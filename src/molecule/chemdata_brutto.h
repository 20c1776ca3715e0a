#pragma once
// Gross-formula texts as users type them: reading "C6H6" or "c6h6" into per-type counts,
// splitting a text into element labels and the texts after them, counts and count
// ranges for formula searches ("C1-3H*O2"), and the formula text of a count array.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/arrays.h"
#include "molecule/BasicMolDecl_u.h"

namespace qm {

// Reads a formula text: pieces that start at an upper-case letter ("C6H6", "NaCl"), or,
// in a text without upper-case letters, pieces that end after each run of digits
// ("c6h6"). Each piece is an element symbol (case ignored) and an optional count; an
// element named twice adds up ("CH3CH3" is C2H6). A text that does not read shows
// "Gross formula incorrect." in a message box and gives the counts read before the
// fault. Without `withx` the count of dummy atoms ("X") is cleared at the end.
TBruttoArrayBig GetBruttoArrayFromString(std::string_view text, bool withx);
// The same in compact form.
TBruttoArrayCompact GetBruttoArrayCompFromString(std::string_view text, bool withx);

// Splits a text into element labels and the texts that follow them: each letter starts
// a label, the character after it belongs to the label too when its code is at least
// that of "a" ("Co" one label, "CO" two). Text before the first label is dropped; a text
// without letters gives no label and one digits text, the whole text.
void DivideAtomsLabels(std::string_view text, std::vector<std::string>& labels, std::vector<std::string>& digits);

// 106 counts from a text split by DivideAtomsLabels: each label an element symbol
// (AtomTypeNum: raises "Incorrect atom type"), its count the integer after it or 1
// (raises EConvertError for a text that is no integer). Counts of an element named
// twice add up.
TIntArray StrToBrutto(std::string_view text);
// A lower and an upper count for each of the 106 types (0 and 0 for elements not named):
// after each label "*" gives 0..2147483647; "a-b" the range from a (0 for "*") to b
// (2147483647 for "*"); any other text one integer for both bounds (an empty text raises
// EConvertError). An element named twice keeps its last range.
void StrToBruttoRanges(std::string_view text, TIntArray& minnums, TIntArray& maxnums);

// The formula text of 106 counts indexed by atom type; dummy atoms only with `withx`.
// Any other number of counts gives "".
std::string GetBruttoName(const TIntArray& counts, bool withx);

}  // namespace qm
