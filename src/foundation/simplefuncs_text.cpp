// Conversions of a text to a number.
#include <array>
#include <charconv>
#include <string>
#include <system_error>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"

namespace qm {

namespace {

constexpr bool IsExponentLetter(char c) noexcept { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; }

// A number text with a little room on the stack, so that short texts that need
// rewriting before from_chars cost no allocation.
class NumberBuffer {
public:
    explicit NumberBuffer(std::string_view text) {
        if (text.size() <= small_.size()) {
            text.copy(small_.data(), text.size());
            data_ = small_.data();
        } else {
            big_.assign(text);
            data_ = big_.data();
        }
        size_ = text.size();
    }
    NumberBuffer(const NumberBuffer&) = delete;
    NumberBuffer& operator=(const NumberBuffer&) = delete;
    char* data() noexcept { return data_; }
    std::size_t size() const noexcept { return size_; }
    char& operator[](std::size_t i) noexcept { return data_[i]; }
    std::string_view view() const noexcept { return {data_, size_}; }

private:
    std::array<char, 96> small_{};
    std::string big_;
    char* data_ = nullptr;
    std::size_t size_ = 0;
};

// The decimal order of magnitude of a mantissa text (digits with at most one point):
// the number of digits before the point from the first non-zero digit, or minus the
// number of zeros after the point before it. `nonzero` is false for an all-zero text.
int MantissaMagnitude(std::string_view mant, bool& nonzero) noexcept {
    const std::size_t point = mant.find('.');
    const std::size_t intlen = point == std::string_view::npos ? mant.size() : point;
    for (std::size_t i = 0; i < intlen; ++i)
        if (mant[i] != '0') {
            nonzero = true;
            return static_cast<int>(intlen - i);
        }
    if (point != std::string_view::npos)
        for (std::size_t i = point + 1; i < mant.size(); ++i)
            if (mant[i] != '0') {
                nonzero = true;
                return -static_cast<int>(i - point - 1);
            }
    nonzero = false;
    return 0;
}

[[noreturn]] void RaiseInvalidFloat(std::string_view str) {
    throw EConvertError("'" + std::string(str) + "' is not a valid floating point value");
}

[[noreturn]] void RaiseInvalidInteger(std::string_view str) {
    throw EConvertError("'" + std::string(str) + "' is not a valid integer value");
}

}  // namespace

bool TryStandardStrToFloat(std::string_view str, double& value) noexcept {
    const std::string_view s = TrimmedView(str);
    const std::size_t n = s.size();
    std::size_t i = 0;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    const std::size_t mantbeg = i;
    std::size_t digits = 0;
    while (i < n && CharIsDigit(s[i])) ++i, ++digits;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && CharIsDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    const std::size_t mantend = i;
    std::size_t letterpos = std::string_view::npos;
    int exponent = 0;
    if (i < n && IsExponentLetter(s[i])) {
        letterpos = i++;
        bool expnegative = false;
        if (i < n && (s[i] == '+' || s[i] == '-')) expnegative = s[i++] == '-';
        std::size_t expdigits = 0;
        for (; i < n && CharIsDigit(s[i]); ++i, ++expdigits)
            if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
        if (expdigits == 0) return false;
        if (expnegative) exponent = -exponent;
    }
    if (i != n) return false;

    // from_chars takes a "-" but no "+", and "e" or "E" as the only exponent letters.
    const std::size_t from = negative ? mantbeg - 1 : mantbeg;
    double result = 0;
    std::from_chars_result r;
    if (letterpos != std::string_view::npos && (s[letterpos] == 'd' || s[letterpos] == 'D')) {
        try {
            NumberBuffer buf(s.substr(from));
            buf[letterpos - from] = 'e';
            r = std::from_chars(buf.data(), buf.data() + buf.size(), result, std::chars_format::general);
            if (r.ec == std::errc() && r.ptr != buf.data() + buf.size()) return false;
        } catch (...) {  // no memory for a very long text
            return false;
        }
    } else {
        r = std::from_chars(s.data() + from, s.data() + n, result, std::chars_format::general);
        if (r.ec == std::errc() && r.ptr != s.data() + n) return false;
    }
    if (r.ec == std::errc::result_out_of_range) {
        // Too large fails; too small is zero.
        bool nonzero = false;
        const int magnitude = MantissaMagnitude(s.substr(mantbeg, mantend - mantbeg), nonzero);
        if (nonzero && magnitude + exponent > 0) return false;
        result = negative ? -0.0 : 0.0;
    } else if (r.ec != std::errc()) {
        return false;
    }
    value = result;
    return true;
}

bool TryStandardStrToInt(std::string_view str, std::int32_t& value) noexcept {
    const std::string_view s = TrimmedView(str);
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i >= s.size()) return false;
    std::int64_t acc = 0;
    for (; i < s.size(); ++i) {
        if (!CharIsDigit(s[i])) return false;
        acc = acc * 10 + (s[i] - '0');
        if (acc > 2147483648LL) return false;
    }
    if (negative) acc = -acc;
    if (acc > 2147483647LL) return false;
    value = static_cast<std::int32_t>(acc);
    return true;
}

double StrToFloat(std::string_view str) {
    double v = 0;
    if (!TryStandardStrToFloat(str, v)) RaiseInvalidFloat(str);
    return v;
}

std::int32_t StrToInt(std::string_view str) {
    std::int32_t v = 0;
    if (!TryStandardStrToInt(str, v)) RaiseInvalidInteger(str);
    return v;
}

double SafeStrToFloat(std::string_view str, double errval) noexcept {
    double v = 0;
    return TryStandardStrToFloat(TrimmedView(str), v) ? v : errval;
}

std::int32_t SafeStrToInt(std::string_view str, std::int32_t errval) noexcept {
    std::int32_t v = 0;
    const std::string_view t = TrimmedView(str);
    if (t.empty()) return errval;
    return TryStandardStrToInt(t, v) ? v : errval;
}

bool TryStrToFloat(std::string_view str, double& value) noexcept {
    const std::string_view t = TrimmedView(str);
    if (t.empty()) return false;
    return TryStandardStrToFloat(t, value);
}

bool TryStrToFloat1(std::string_view str, double& value) noexcept {
    if (!simplefuncs::StringCanBeDigit(str)) return false;
    return TryStandardStrToFloat(str, value);
}

bool TryStrToFloatFree(std::string_view str, double& value) noexcept {
    const std::string_view t = TrimmedView(str);
    if (!simplefuncs::StringCanBeDigit(t)) return false;
    if (t.find(',') == std::string_view::npos) return TryStandardStrToFloat(t, value);
    try {
        NumberBuffer buf(t);
        for (std::size_t i = 0; i < buf.size(); ++i)
            if (buf[i] == ',') buf[i] = '.';
        return TryStandardStrToFloat(buf.view(), value);
    } catch (...) {  // no memory for a very long text
        return false;
    }
}

bool TryStrToInt(std::string_view str, std::int32_t& value) noexcept {
    const std::string_view t = TrimmedView(str);
    if (t.empty()) return false;
    return TryStandardStrToInt(t, value);
}

namespace {

// The text of FreeStrToFloat in the standard form: en dashes as minus, "," as ".".
std::string FreeNumberText(std::string_view str) {
    std::string s;
    s.reserve(str.size());
    for (std::size_t i = 0; i < str.size(); ++i) {
        const char c = str[i];
        if (c == '\xE2' && str.substr(i, 3) == "\xE2\x80\x93") {  // EN DASH in UTF-8
            s += '-';
            i += 2;
        } else if (c == '\x96') {  // EN DASH in the Windows code page
            s += '-';
        } else if (c == ',') {
            s += '.';
        } else {
            s += c;
        }
    }
    return s;
}

}  // namespace

double FreeStrToFloat(std::string_view str) {
    double v = 0;
    if (!TryStandardStrToFloat(FreeNumberText(str), v)) RaiseInvalidFloat(str);
    return v;
}

bool TryFreeStrToFloat(std::string_view str, double& value) noexcept {
    try {
        return TryStandardStrToFloat(FreeNumberText(str), value);
    } catch (...) {
        return false;
    }
}

double StrToFloatD(std::string_view str) { return StrToFloat(str); }

std::string CuttenString(std::string_view str, bool& filled) {
    const std::string_view t = TrimmedView(str);
    filled = !t.empty();
    return std::string(t);
}

bool simplefuncs::StringCanBeDigit(std::string_view str) noexcept {
    bool digit = false;
    for (const char c : str) {
        if (CharIsDigit(c)) {
            digit = true;
        } else if (!(CharIsBlank(c) || IsExponentLetter(c) || c == '.' || c == ',' || c == '+' ||
                     c == '-')) {
            return false;
        }
    }
    return digit;
}

}  // namespace qm
