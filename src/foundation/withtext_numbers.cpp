// Number tests and number extraction from lines of text.
#include <algorithm>
#include <string>

#include "foundation/qm_exception.h"
#include "foundation/withtext.h"

namespace qm {

namespace {

constexpr bool IsExponentLetter(char c) noexcept { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; }
constexpr bool IsSign(char c) noexcept { return c == '+' || c == '-'; }

// A character of a number text in the withtext sense: blanks, digits, exponent letters,
// the decimal separator and signs; `anyseparator` adds ",".
constexpr bool IsNumberTextChar(char c, bool anyseparator) noexcept {
    return CharIsDigit(c) || CharIsBlank(c) || IsExponentLetter(c) || IsSign(c) || c == DecimalSeparator ||
           (anyseparator && c == ',');
}

bool AllNumberTextChars(std::string_view str, bool anyseparator, bool needdigit) noexcept {
    if (str.empty()) return false;
    bool digit = false;
    for (const char c : str) {
        if (!IsNumberTextChar(c, anyseparator)) return false;
        digit = digit || CharIsDigit(c);
    }
    return digit || !needdigit;
}

[[noreturn]] void RaiseInvalidDigits() { throw EConvertError("Invalid string with digits"); }

// The text of the number whose point stands at index `point`, per the extraction rule
// by decimal point: left over digits (a sign ends the scan and is taken), right over
// digits and, with `withexponent`, one exponent letter and one sign after it.
std::string_view NumberAroundPoint(std::string_view str, std::size_t point, bool withexponent) noexcept {
    std::size_t b = point;
    for (std::size_t i = point; i > 0; --i) {
        const char c = str[i - 1];
        if (CharIsDigit(c)) {
            b = i - 1;
        } else {
            if (IsSign(c)) b = i - 1;
            break;
        }
    }
    std::size_t e = point + 1;
    bool letter = false, sign = false;
    for (; e < str.size(); ++e) {
        const char c = str[e];
        if (CharIsDigit(c)) continue;
        if (withexponent && !letter && IsExponentLetter(c)) {
            letter = true;
        } else if (withexponent && letter && !sign && IsSign(c)) {
            sign = true;
        } else {
            break;
        }
    }
    std::string_view text = str.substr(b, e - b);
    // An exponent letter (and sign) with no digits after it belongs to the next word
    // ("2.5eV"), not to the number.
    while (!text.empty() && (IsExponentLetter(text.back()) || (IsSign(text.back()) && text.size() > 1 &&
                                                                IsExponentLetter(text[text.size() - 2]))))
        text.remove_suffix(IsExponentLetter(text.back()) ? 1 : 2);
    return text;
}

// The index of the `n`-th (0-based) "." of `str`, or npos.
std::size_t NthPoint(std::string_view str, std::int32_t n) noexcept {
    if (n < 0) return std::string_view::npos;
    std::size_t p = str.find('.');
    for (std::int32_t i = 0; i < n && p != std::string_view::npos; ++i) p = str.find('.', p + 1);
    return p;
}

}  // namespace

bool withtext::StringCanBeDigit(std::string_view str) noexcept { return AllNumberTextChars(str, false, true); }
bool StringCanBeDigitV(std::string_view str) noexcept { return AllNumberTextChars(str, false, false); }
bool StringCanBeDigitWithAnySeparator(std::string_view str) noexcept {
    return AllNumberTextChars(str, true, false);
}

bool StringCanBeIntDigit(std::string_view str) noexcept {
    bool digit = false;
    for (const char c : str) {
        if (CharIsDigit(c)) {
            digit = true;
        } else if (!(CharIsBlank(c) || (c == '-' && !digit))) {
            return false;
        }
    }
    return digit;
}

bool StringCanBeIntDigitV(std::string_view str) noexcept { return StringCanBeIntDigit(str); }

bool StringIsSimpleIntDigit(std::string_view str) noexcept {
    return !str.empty() && std::all_of(str.begin(), str.end(), CharIsDigit);
}

bool StringContainsDigits(std::string_view str) noexcept {
    return std::any_of(str.begin(), str.end(), CharIsDigit);
}

std::int32_t DigitsCountInString(std::string_view str) noexcept {
    WordCursor cursor(str);
    std::string_view w;
    std::int32_t n = 0;
    while (cursor.Next(w))
        if (withtext::StringCanBeDigit(w)) ++n;
    return n;
}

std::int32_t NonFloatDigitsCountInString(std::string_view str) noexcept {
    WordCursor cursor(str);
    std::string_view w;
    std::int32_t n = 0;
    while (cursor.Next(w))
        if (withtext::StringCanBeDigit(w) && w.find('.') == std::string_view::npos) ++n;
    return n;
}

double ExtractDigitFromStringByPoint(std::string_view str, std::int32_t pointpos, std::int32_t& digitbeg) {
    digitbeg = pointpos;
    if (pointpos < 1 || static_cast<std::size_t>(pointpos) > str.size()) return 0;
    const std::string_view text = NumberAroundPoint(str, static_cast<std::size_t>(pointpos - 1), true);
    digitbeg = static_cast<std::int32_t>(text.data() - str.data()) + 1;
    return SafeStrToFloat(text, 0);
}

void ExtractFloatDigitsFromStringByPoint(std::string_view str, TDoubleArray& values) {
    values.SetCount(0);
    for (std::size_t p = str.find('.'); p != std::string_view::npos; p = str.find('.', p + 1))
        values.Add(SafeStrToFloat(NumberAroundPoint(str, p, true), 0));
}

TDoubleArray ExtractFloatDigitsFromStringByPoint(std::string_view str) {
    TDoubleArray values;
    ExtractFloatDigitsFromStringByPoint(str, values);
    return values;
}

TDoubleArray ExtractFloatDigitsFromStringNoFlPoint(std::string_view str) {
    TDoubleArray values;
    for (std::size_t p = str.find('.'); p != std::string_view::npos; p = str.find('.', p + 1))
        values.Add(SafeStrToFloat(NumberAroundPoint(str, p, false), 0));
    return values;
}

bool ExtractOneFloatDigitFromString(std::string_view str, std::int32_t n, double& value) {
    const std::size_t p = NthPoint(str, n);
    if (p == std::string_view::npos) return false;
    value = SafeStrToFloat(NumberAroundPoint(str, p, true), 0);
    return true;
}

bool TryExtractFValueAsSubstrByPointNumFromString(std::string_view str, std::int32_t pointnum, double& value) {
    const std::size_t p = NthPoint(str, pointnum);
    if (p == std::string_view::npos) return false;
    std::size_t b = p;
    while (b > 0 && CharIsDigit(str[b - 1])) --b;
    if (b > 0 && IsSign(str[b - 1])) --b;
    std::size_t e = p + 1;
    while (e < str.size() && CharIsDigit(str[e])) ++e;
    return TryStrToFloat(str.substr(b, e - b), value);
}

TDoubleArray ExtractFloatDigitsFromStringFreeFormat(std::string_view str) {
    TDoubleArray values;
    WordCursor cursor(str);
    std::string_view w;
    while (cursor.Next(w))
        if (StringContainsDigits(w)) values.Add(StrToFloat(w));
    return values;
}

void SeekDigits(std::string_view str, TDoubleArray& values) {
    values.SetCount(0);
    WordCursor cursor(str);
    std::string_view w;
    double v = 0;
    while (cursor.Next(w)) {
        if (!TryStandardStrToFloat(w, v)) {
            values.SetCount(0);
            RaiseInvalidDigits();
        }
        values.Add(v);
    }
}

TDoubleArray SeekDigits(std::string_view str, std::int32_t capacity) {
    TDoubleArray values;
    if (capacity > 0) values.SetCapacity(std::min(capacity, 100000));
    SeekDigits(str, values);
    return values;
}

void SeekIntDigits(std::string_view str, TIntArray& values) {
    values.SetCount(0);
    WordCursor cursor(str);
    std::string_view w;
    std::int32_t v = 0;
    while (cursor.Next(w)) {
        if (!TryStandardStrToInt(w, v)) {
            values.SetCount(0);
            RaiseInvalidDigits();
        }
        values.Add(v);
    }
}

TIntArray SeekIntDigits(std::string_view str, std::int32_t capacity) {
    TIntArray values;
    if (capacity > 0) values.SetCapacity(std::min(capacity, 100000));
    SeekIntDigits(str, values);
    return values;
}

TIntArray SeekSeparateIntDigits(std::string_view str, char separator) {
    return SeekIntDigits(ReplaceCharsInString(str, separator, ' '), 100);
}

bool ExtractOneIntDigitFromString(std::string_view str, std::int32_t n, std::int32_t& value) {
    WordCursor cursor(str);
    std::string_view w;
    std::int32_t v = 0, found = 0;
    bool have = false;
    for (std::int32_t i = 0; cursor.Next(w); ++i) {
        if (!TryStandardStrToInt(w, v)) RaiseInvalidDigits();
        if (i == n) {
            found = v;
            have = true;
        }
    }
    if (have) value = found;
    return have;
}

bool TryExtractFValueFromString(std::string_view str, bool forwardsearch, double& value) {
    if (!StringFilled(str)) return false;
    std::size_t anchor = forwardsearch ? str.find('.') : str.rfind('.');
    if (anchor == std::string_view::npos) {
        const auto isdigit = [](char c) { return CharIsDigit(c); };
        if (forwardsearch) {
            const auto it = std::find_if(str.begin(), str.end(), isdigit);
            if (it == str.end()) return false;
            anchor = static_cast<std::size_t>(it - str.begin());
        } else {
            const auto it = std::find_if(str.rbegin(), str.rend(), isdigit);
            if (it == str.rend()) return false;
            anchor = static_cast<std::size_t>(str.rend() - it) - 1;
        }
    }
    const auto candig = [](char c) { return CharIsDigit(c) || IsSign(c) || IsExponentLetter(c); };
    std::size_t b = anchor;
    while (b > 0 && candig(str[b - 1])) --b;
    std::size_t e = anchor + 1;
    while (e < str.size() && candig(str[e])) ++e;
    try {
        value = FreeStrToFloat(str.substr(b, e - b));
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

bool TryExtractFValueFromString(std::string_view str, double& value) {
    return TryExtractFValueFromString(str, false, value);
}

bool TryExtractIntDigitFromAnyString(std::string_view str, std::int32_t& value) {
    const std::size_t b = str.find_first_of("-0123456789");
    if (b == std::string_view::npos) return false;
    const std::size_t e = str.find_last_of("-0123456789");
    value = StrToInt(str.substr(b, e - b + 1));
    return true;
}

TIntArray TryExtractIntValuesFromAnyString(std::string_view str, bool allowplusmin) {
    TIntArray values = TIntArray::CreateAndSetCapacity(10);
    const auto inrun = [allowplusmin](char c) { return CharIsDigit(c) || (allowplusmin && IsSign(c)); };
    std::size_t i = 0;
    while (i < str.size()) {
        if (!inrun(str[i])) {
            ++i;
            continue;
        }
        const std::size_t b = i;
        while (i < str.size() && inrun(str[i])) ++i;
        std::int32_t v = 0;
        if (!TryStrToInt(str.substr(b, i - b), v)) {
            values.SetCount(0);
            return values;
        }
        values.Add(v);
    }
    return values;
}

namespace {

// The kind of every word of a line: 2 a real number, 1 an integer, 0 anything else.
void GetRowCells(std::string_view line, std::vector<std::int8_t>& cells) {
    cells.clear();
    WordCursor cursor(line);
    std::string_view w;
    while (cursor.Next(w)) {
        if (w.find('.') != std::string_view::npos && withtext::StringCanBeDigit(w))
            cells.push_back(2);
        else
            cells.push_back(StringCanBeIntDigit(w) ? 1 : 0);
    }
}

}  // namespace

std::vector<std::vector<std::string>> TryExtractAnyTableFromStrings(std::span<const std::string> lines,
                                                                    std::int32_t linenum) {
    std::vector<std::vector<std::string>> res;
    if (linenum < 0 || static_cast<std::size_t>(linenum) >= lines.size()) return res;
    std::vector<std::int8_t> reference, cells;
    GetRowCells(lines[static_cast<std::size_t>(linenum)], reference);
    std::size_t first = static_cast<std::size_t>(linenum);
    while (first > 0) {
        GetRowCells(lines[first - 1], cells);
        if (cells != reference) break;
        --first;
    }
    std::size_t last = static_cast<std::size_t>(linenum);
    while (last + 1 < lines.size()) {
        GetRowCells(lines[last + 1], cells);
        if (cells != reference) break;
        ++last;
    }
    res.reserve(last - first + 1);
    for (std::size_t i = first; i <= last; ++i) res.push_back(SeekStrings(lines[i]));
    return res;
}

}  // namespace qm
