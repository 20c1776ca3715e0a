#pragma once
// The text side of the simplefuncs unit: tolerant conversions of a text to a number,
// the general and padded number texts, file-size texts and folder listing.
//
// The standard conversion of a text to a floating-point value (`TryStandardStrToFloat`)
// accepts blanks at both ends, an optional sign, digits with at most one "." and an
// optional exponent of "E", "e", "D" or "d", an optional sign and digits; at least one
// mantissa digit is needed. Nothing else is accepted: no thousands separators, no inner
// blanks, no "inf" or "nan". Values beyond the double range do not convert; values below
// its smallest magnitude become 0. The standard integer conversion accepts blanks at
// both ends, an optional sign and decimal digits within the signed 32-bit range.
//
// Operations named Safe... return the caller's fallback on bad input, Try... return
// false and leave their output unchanged, the others raise qm::EConvertError.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/withtextsimple.h"

namespace qm {

// ---------------------------------------------------------------------------------------
// The standard conversions.

bool TryStandardStrToFloat(std::string_view str, double& value) noexcept;
bool TryStandardStrToInt(std::string_view str, std::int32_t& value) noexcept;
// The standard conversions that raise EConvertError ("'x' is not a valid floating point
// value", "'x' is not a valid integer value").
double StrToFloat(std::string_view str);
std::int32_t StrToInt(std::string_view str);

// ---------------------------------------------------------------------------------------
// Tolerant conversions of a whole text.

// The trimmed text by the standard conversion; `errval` when it does not convert.
double SafeStrToFloat(std::string_view str, double errval) noexcept;
// The trimmed text by the standard integer conversion; `errval` for an empty or bad text.
std::int32_t SafeStrToInt(std::string_view str, std::int32_t errval) noexcept;
// False for a text without a character above blank; else the trimmed text by the
// standard conversion ("1,5" and "1 5" do not convert).
bool TryStrToFloat(std::string_view str, double& value) noexcept;
// The untrimmed text by the standard conversion when simplefuncs::StringCanBeDigit holds.
bool TryStrToFloat1(std::string_view str, double& value) noexcept;
// Like TryStrToFloat, and a "," counts as decimal point ("1,5" gives 1.5).
bool TryStrToFloatFree(std::string_view str, double& value) noexcept;
// The trimmed text by the standard integer conversion; an empty text fails.
bool TryStrToInt(std::string_view str, std::int32_t& value) noexcept;
// A number as people type it: an EN DASH (UTF-8 or the Windows code-page byte) is a
// minus, "," a decimal point. Raises EConvertError, also for an empty text.
double FreeStrToFloat(std::string_view str);
// The same without raising: false (value unchanged) when the text does not convert.
bool TryFreeStrToFloat(std::string_view str, double& value) noexcept;
// The standard conversion that raises EConvertError.
double StrToFloatD(std::string_view str);

// The trimmed text and whether anything is left.
std::string CuttenString(std::string_view str, bool& filled);

namespace simplefuncs {
// True when `str` holds a digit and nothing but blanks, digits, "D", "E", "d", "e", ".",
// ",", "+" and "-".
bool StringCanBeDigit(std::string_view str) noexcept;

using qm::CuttenString;
using qm::StringFilled;
using qm::TryStrToFloat;
using qm::TryStrToInt;
}  // namespace simplefuncs

// ---------------------------------------------------------------------------------------
// Number texts.

// The general text of a value: at most 15 significant digits, trailing zeros and a
// trailing point dropped; fixed notation for values from 0.00001 on with at most 15
// digits before the point, otherwise scientific notation with an exponent of as few
// digits as needed ("1E-6", "1.5E20"). NaN gives "NAN", infinities "INF" and "-INF".
std::string FloatToStr(double value);
// A fixed text with `decimals` digits after the point (as "%.nf" in the C locale); a
// value that rounds to zero has no minus sign ("0.000", never "-0.000"). `decimals` is
// taken in 0..60.
std::string FormatFixed(double value, std::int32_t decimals);
// FormatFixed's text written into `buffer` (a value that is no finite number gives a
// text of the program's own): the view of it, valid while the buffer lives.
using TFixedTextBuffer = std::array<char, 400>;
std::string_view FormatFixedInto(TFixedTextBuffer& buffer, double value, std::int32_t decimals);
// `num` with leading blanks up to the number of characters of `maxnum` in decimal.
std::string UniformNumberString(std::int32_t num, std::int32_t maxnum);
// `value` with leading zeros up to at least `minstrlen` characters; the zeros go after
// the minus sign of a negative value (-5, 4 gives "-005").
std::string IntToStrWithFixedStrSize(std::int32_t value, std::int32_t minstrlen);
// The general text with blanks in front up to at least `minstrlen` characters.
std::string FloatToStrAddingSpacesForFixedStrSize(double value, std::int32_t minstrlen);
// "0" when |value| < minthreshold, else the general text.
std::string BriefFloatToStr(double value, double minthreshold);
// A short size text with integer division: "999B", "1KB", "999MB", "1GB", "1TB".
std::string GetFileSizeName(std::int64_t fsize);

// ---------------------------------------------------------------------------------------
// Folders.

// Whether a bare file name matches a mask of "*" (any run) and "?" (one character),
// letter case ignored; "*.*" and "*" match every name.
bool MatchesFileMask(std::string_view name, std::string_view mask) noexcept;

using TFileCheckFunc = std::function<bool(const std::string& filename)>;

// Full names (dir + "/" + name) of the files of `dir` that match `filter` and pass
// `checkfunc` (called with the bare name; an empty function passes all). With `recurse`
// the files of the sub-folders come first, each sub-folder before its parent's files.
// Entries are listed in name order; symbolic links to folders are not followed; what
// cannot be read is skipped. An empty `dir` gives an empty list; "\" separators are
// taken as "/".
std::vector<std::string> GetFilesInDirWithChekcFunc(std::string_view dir, std::string_view filter,
                                                    bool recurse, const TFileCheckFunc& checkfunc);
std::vector<std::string> GetFilesInDir(std::string_view dir, std::string_view filter, bool recurse);
// Deletes every file that GetFilesInDir(dir, "*.*", recurse) lists; folders stay; a file
// that cannot be deleted is skipped.
void DeleteAllFilesFromDir(std::string_view dir, bool recurse);
// The scratch file through which fragments travel: "molfragment.xyz" in the scratch
// folder of this running copy.
std::string GetProgFragTmpFileName();

}  // namespace qm
