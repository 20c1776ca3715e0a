#pragma once
// Text, word, number and file-name operations of the readers and writers.
//
// Texts are 8-bit byte strings; a blank is any character of code 32 or less and a word
// a maximal run of characters above blank (see withtextsimple.h). Text positions are
// 1-based columns, word and point indices 0-based, -1 means "not found". Lists of
// texts are std::vector<std::string>; number lists are TDoubleArray and TIntArray,
// returned by value.
//
// File names are native paths. Names written the Windows way ("C:\a\b.txt") are read
// with "\" as a folder separator as well, and the operations that produce separators
// produce "/". Extensions are those of the file-name part only: the point of a folder
// name ("/home/u/my.dir/file") never starts one, nor does the leading point of a hidden
// file (".config").
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/arrays.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/withtextsimple.h"

namespace qm {

// ---------------------------------------------------------------------------------------
// Trimming and words.

// `str` without blanks at both ends.
std::string CuttenString(std::string_view str);
// Trims `str` in place.
void CutLeftRightDelays(std::string& str);
// `str` without any blank.
std::string CutAllDelaysInString(std::string_view str);
// The parts of a path between "\" or "/" separators (empty parts give no entry).
std::vector<std::string> SeekPathStrings(std::string_view str);
// The number of words.
std::int32_t StringsCountInString(std::string_view str) noexcept;
std::int32_t StrCountInString(std::string_view str, std::int32_t defaultnum) noexcept;
// The word with 0-based index `num`; empty when there are fewer words.
std::string GetSubStringByNumInString(std::string_view str, std::int32_t num);
// The first word (empty when there is none). With `cutfound`, `str` becomes what follows
// the word, starting with the blank after it.
std::string FirstString(std::string& str, bool cutfound);
std::string FirstString(std::string_view str);
// The last word (empty when there is none). With `cutfound`, `str` becomes what precedes
// the word, up to and including the blank before it.
std::string LastString(std::string& str, bool cutfound);
std::string LastString(std::string_view str);
// For every ")" that closes an open "(", the text between the last "(" before it and
// that ")", unless that "(" was already closed: nested brackets give the innermost text.
std::vector<std::string> SeekAllStringsInBrackets(std::string_view str, std::int32_t defaultcount);
// `str` without every bracketed part: an opening "(" and everything up to the ")" that
// brings the depth back to 0 are dropped, that ")" stays ("ab(cd)ef" gives "ab)ef").
std::string StringWithoutBrackets(std::string_view str);
// The text before the first "//".
std::string CutStandCommentsAfterSlashes(std::string_view str);
// The lines of `str`, cut at CR, LF or CR LF (a final line break adds no empty line);
// with `usespacesasseparators`, each line's words joined by one TAB.
std::vector<std::string> GetStringListFromString(std::string_view str, bool usespacesasseparators);

// ---------------------------------------------------------------------------------------
// Characters.

std::int32_t SeparatorsCountInString(std::string_view str, char sep) noexcept;
// True when every character of `str` is `ch` (true for the empty string).
bool OneCharInString(std::string_view str, char ch) noexcept;
// Sets columns first .. min(last, length) of `str` to `ch`.
void FillString(std::string& str, std::int32_t first, std::int32_t last, char ch);

// ---------------------------------------------------------------------------------------
// Searching.

// Column of the first occurrence of `find`, letter case significant; -1 when there is
// none or `find` is empty.
std::int32_t FindInString(std::string_view source, std::string_view find) noexcept;
// Letter case ignored, within columns `beg` .. `last` (both included). With beg < last
// the first occurrence that lies wholly in the range; with beg > last the occurrence
// that begins at the greatest column from `beg` down to `last`. -1 when there is none.
std::int32_t FindInString(std::string_view source, std::string_view find, std::int32_t beg,
                          std::int32_t last) noexcept;

namespace withtext {
// Column of the first `ch`, or -1.
std::int32_t FindChar(std::string_view str, char ch) noexcept;
// True when `str` holds a digit and nothing but blanks, digits, "D", "E", "d", "e", "."
// (the decimal separator), "+" and "-".
bool StringCanBeDigit(std::string_view str) noexcept;

using qm::CuttenString;
using qm::ReplaceCharsInString;
}  // namespace withtext
using withtext::FindChar;

// ---------------------------------------------------------------------------------------
// Names with numbers.

// The next name of a numbered series: "Scheme" -> "Scheme 1" (with `withspace`) or
// "Scheme1"; "Scheme 2" -> "Scheme 3"; "Scheme2" -> "Scheme 3" with `withspace`. Raises
// EConvertError when the trailing digits do not fit a 32-bit integer.
std::string AddNumberToString(std::string_view str, bool withspace);
// The number of decimal digits of `maxnumber`, at least 2.
std::int32_t GetDigitsCountByMaxNumber(std::int32_t maxnumber) noexcept;
// "/a/frame.bmp", 7, 120 gives "/a/frame_007.bmp".
std::string InsertDigitIntoFile(std::string_view filename, std::int32_t number, std::int32_t maxnumber);

// ---------------------------------------------------------------------------------------
// File names and folders.

// `name` cut before the first point of its file-name part.
std::string CutFileExt(std::string_view name);
// `filename` without its extension (the part from the last point of the file-name part).
std::string RemoveFileExt(std::string_view filename);
std::string ExtractFullFileNameWithoutExt(std::string_view filename);
// The text after the first point of `ext`'s name part: ".gjf", "gjf", "a.gjf" give "gjf".
std::string ExtractFileExtInStandFormatNoPoint(std::string_view ext);
// `name` unchanged when a point stands among the last six characters of its file-name
// part; else `name` + "." + `ext` without anything up to its first point.
std::string AddExt(std::string_view name, std::string_view ext);
// RemoveFileExt(name) + "." + ExtractFileExtInStandFormatNoPoint(ext).
std::string AddOrReplaceExtFine(std::string_view name, std::string_view ext);
// The base name (up to the first point of the file-name part) cut to 7 characters and
// "_" when longer than 8; the folder part stays; separators become "/".
std::string CutMoreThan8CharsInFileName(std::string_view filename);
// `dir` + "/" unless `dir` is empty or already ends with "/" or "\".
std::string AddStandSlashToDirName(std::string_view dir);
// Every "\" of a Windows-style name becomes the native "/".
std::string SetStandSlashesToFileName(std::string_view filename);
// Moves a file name from the folder tree `sourcedir` to `outdir`. When the name does not
// lie in `sourcedir`, shows "The input folder does not match the file name." and gives
// an empty text. Without `casesensitive` the comparison ignores letter case and the
// result is in lower case.
std::string AlterFolderForFile(std::string_view filename, std::string_view sourcedir,
                               std::string_view outdir, bool casesensitive);

// A Gaussian batch-control list: unless `onlynamessection`, the four head lines "!",
// "!user created batch file list", "!start=1", "!"; then "f , f-with-.out" per file.
std::vector<std::string> ConvertFilesListToBCFFile(std::span<const std::string> fileslist,
                                                   bool onlynamessection);
// The first word of every line that holds a character above blank and no "!".
std::vector<std::string> ConvertBCFFileToFilesList(std::span<const std::string> bcffile);

// ---------------------------------------------------------------------------------------
// Character tests of number texts (all false for an empty text).

// As withtext::StringCanBeDigit, without the need for a digit.
bool StringCanBeDigitV(std::string_view str) noexcept;
// As StringCanBeDigitV, and "," allowed too.
bool StringCanBeDigitWithAnySeparator(std::string_view str) noexcept;
// Blanks anywhere, digits, and "-" only before the first digit; a digit is needed.
bool StringCanBeIntDigit(std::string_view str) noexcept;
bool StringCanBeIntDigitV(std::string_view str) noexcept;
// Digits only.
bool StringIsSimpleIntDigit(std::string_view str) noexcept;
// True when a digit occurs.
bool StringContainsDigits(std::string_view str) noexcept;
// The number of words for which withtext::StringCanBeDigit holds.
std::int32_t DigitsCountInString(std::string_view str) noexcept;
// The same, counting only words without ".".
std::int32_t NonFloatDigitsCountInString(std::string_view str) noexcept;

// ---------------------------------------------------------------------------------------
// Numbers by decimal point.

// The number whose point stands at column `pointpos`: digits and one sign to its left,
// digits, one exponent letter (E, e, D, d) and one exponent sign to its right. Gives 0
// when its text does not convert (a "." with no digits around it, as in "a.u."); an
// exponent letter with no exponent digits after it is not part of the number ("2.5eV"
// gives 2.5). `digitbeg` is set to the column where the text begins.
double ExtractDigitFromStringByPoint(std::string_view str, std::int32_t pointpos, std::int32_t& digitbeg);
// One value per "." of the line, left to right (ExtractDigitFromStringByPoint).
TDoubleArray ExtractFloatDigitsFromStringByPoint(std::string_view str);
// The same into `values`, which is emptied first (its block is reused).
void ExtractFloatDigitsFromStringByPoint(std::string_view str, TDoubleArray& values);
// One value per "." of the line, the numbers taken without exponent part.
TDoubleArray ExtractFloatDigitsFromStringNoFlPoint(std::string_view str);
// The value with index `n` of ExtractFloatDigitsFromStringByPoint; false (value
// unchanged) when the line has fewer points.
bool ExtractOneFloatDigitFromString(std::string_view str, std::int32_t n, double& value);
// The number around the "." with index `pointnum`, without exponent, by TryStrToFloat;
// false when there is no such point or the text does not convert.
bool TryExtractFValueAsSubstrByPointNumFromString(std::string_view str, std::int32_t pointnum, double& value);

// ---------------------------------------------------------------------------------------
// Numbers by words.

// Every word that contains a digit, by the standard conversion; words without a digit
// are skipped; a word with a digit that does not convert raises EConvertError.
TDoubleArray ExtractFloatDigitsFromStringFreeFormat(std::string_view str);
// Every word by the standard conversion; raises EConvertError "Invalid string with
// digits" when one does not convert. `capacity` presizes the array.
TDoubleArray SeekDigits(std::string_view str, std::int32_t capacity);
// The same into `values`, which is emptied first; on error it is left empty.
void SeekDigits(std::string_view str, TDoubleArray& values);
// Every word by the standard integer conversion; same error.
TIntArray SeekIntDigits(std::string_view str, std::int32_t capacity);
void SeekIntDigits(std::string_view str, TIntArray& values);
// Every `separator` counts as a blank, then SeekIntDigits.
TIntArray SeekSeparateIntDigits(std::string_view str, char separator);
// The integer word with index `n` of SeekIntDigits; false when the line has fewer
// words; raises like SeekIntDigits when any word is not an integer.
bool ExtractOneIntDigitFromString(std::string_view str, std::int32_t n, std::int32_t& value);

// ---------------------------------------------------------------------------------------
// Numbers in any text.

// The most plausible number of a free text: around the first (`forwardsearch`) or last
// "." of the line, else around the first or last digit, over digits, signs and exponent
// letters; converted by FreeStrToFloat. False (value unchanged) when there is no anchor
// or its text does not convert.
bool TryExtractFValueFromString(std::string_view str, bool forwardsearch, double& value);
bool TryExtractFValueFromString(std::string_view str, double& value);
// The text from the first to the last "-" or digit by the standard integer conversion;
// false when there is none; raises EConvertError when that text does not convert.
bool TryExtractIntDigitFromAnyString(std::string_view str, std::int32_t& value);
// Every maximal run of digits (of digits, "+" and "-" with `allowplusmin`) by
// TryStrToInt; when one run does not convert the result is empty.
TIntArray TryExtractIntValuesFromAnyString(std::string_view str, bool allowplusmin);
// The table of like lines around line `linenum`: lines whose words have the same kinds
// (real number, integer, other) in the same order; for each line from the first to the
// last of the table, its words. Empty when `linenum` is outside the list.
std::vector<std::vector<std::string>> TryExtractAnyTableFromStrings(std::span<const std::string> lines,
                                                                    std::int32_t linenum);

// ---------------------------------------------------------------------------------------
// Number texts and columns.

// "%.3f" and "%.12f" (see FormatFixed).
std::string format3f(double value);
std::string StandCoordToStr(double value);
// Mantissa with `pointdigscount` decimals, "E", sign, three exponent digits
// ("1.235E+003"). Without `keep3Edigs` a leading exponent zero is dropped ("1.235E+03"),
// or, for an exponent of 100 or more, the "E" ("2.50+150").
std::string FloatToSciStr(double value, std::int32_t pointdigscount, bool keep3Edigs);
// "-" for a negative value, then |value| with leading zeros up to the length of `maxval`
// in decimal: -7, 100 gives "-007".
std::string IntToStrStandFormatZerosMaxVal(std::int32_t value, std::int32_t maxval);
// The chart value pattern "# ##0." followed by `dignum` "0" (withzeros) or "#".
std::string DigNumToFormat(std::int32_t dignum, bool withzeros);
// The number of "0" and "#" after the last "." of a pattern (of all of them without ".").
std::int32_t FormatToDigNum(std::string_view pattern) noexcept;

// Writes `add` into `dest` by column code `pointpos`: for pointpos > 0 a text with "."
// puts its first "." at column pointpos, one without ends at column pointpos - 1; for
// pointpos < 0 a text with "." puts it at column |pointpos|, one without begins at
// |pointpos| + 1. The line is extended with blanks as needed. A text that would begin
// before column 1 begins at column 1.
std::string InsertDigitToStr(std::string_view dest, std::string_view add, std::int32_t pointpos);
// As InsertDigitToStr for a line built from the left: a text that would begin inside
// the text of `dest`, or touch it, begins one blank after it instead, so a number too
// wide for its field never runs into the field before it.
std::string AppendDigitToStr(std::string_view dest, std::string_view add, std::int32_t pointpos);
// A line of `DigitsCount` fields: field q is the next integer when FloatDigCounts[q] is
// -1, else the next float as a fixed text with FloatDigCounts[q] decimals, placed by
// column code digpositions[q] as AppendDigitToStr places it. Fields for which an array
// runs short are left out.
std::string GetFormatDigitString(std::int32_t DigitsCount, std::span<const std::int32_t> digpositions,
                                 std::span<const std::int32_t> FloatDigCounts,
                                 std::span<const std::int32_t> Integers, std::span<const double> Floats);
// As GetFormatDigitString with the kind of field q from DigTypes[q]: 0 integer, 1 fixed
// text, any other FloatToSciStr(value, FloatDigCounts[q], false).
std::string GetFormatSciDigitString(std::int32_t DigitsCount, std::span<const std::int32_t> digpositions,
                                    std::span<const std::int32_t> DigTypes,
                                    std::span<const std::int32_t> FloatDigCounts,
                                    std::span<const std::int32_t> Integers, std::span<const double> Floats);
// A line of `count` texts: for widths[q] > 0 text q ends at column widths[q]; for
// widths[q] <= 0 it begins at column |widths[q]|. A text that does not fit there
// follows the line's text after one blank (the field widens), so two texts never merge.
std::string GetFormatStrings(std::int32_t count, std::span<const std::string> strings,
                             std::span<const std::int32_t> widths);

// `dist` + `add` padded with blanks to at least `width` characters.
std::string AddSubstr(std::string_view dist, std::string_view add, std::int32_t width);
// `dist` + `add` right-aligned with blanks in a field of at least `width` characters.
std::string AddSubstrRight(std::string_view dist, std::string_view add, std::int32_t width);
// `dest` + blanks + `add`, the result at least `minfinalstrlen` long.
std::string InsertSubStrToStr(std::string_view dest, std::string_view add, std::int32_t minfinalstrlen);
// `str` with blanks appended up to `length` characters.
std::string AddSpacesToString(std::string_view str, std::int32_t length);

}  // namespace qm
