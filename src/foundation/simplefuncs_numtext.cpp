// Number texts: the general text of a value, fixed texts and padded integers.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "foundation/simplefuncs_text.h"

namespace qm {

namespace {

// The text of a value that is not finite, or an empty text.
std::string NonFiniteText(double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    return {};
}

std::string Int64ToStr(std::int64_t v) {
    std::array<char, 24> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    return std::string(buf.data(), r.ptr);
}

}  // namespace

std::string FloatToStr(double value) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    if (value == 0) return "0";
    // 15 significant digits: d.dddddddddddddde[+-]xx
    std::array<char, 48> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific, 14);
    const std::string_view sci(buf.data(), static_cast<std::size_t>(r.ptr - buf.data()));
    const bool negative = sci.front() == '-';
    const std::size_t epos = sci.find('e');
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < epos; ++i)
        if (CharIsDigit(sci[i])) digits += sci[i];
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    int exponent = 0;
    std::from_chars(sci.data() + epos + (sci[epos + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exponent);

    std::string res = negative ? "-" : "";
    const int nd = static_cast<int>(digits.size());
    if (exponent >= -5 && exponent < 15) {
        if (exponent >= 0) {
            const int intlen = exponent + 1;
            if (nd <= intlen) {
                res += digits;
                res.append(static_cast<std::size_t>(intlen - nd), '0');
            } else {
                res.append(digits, 0, static_cast<std::size_t>(intlen));
                res += DecimalSeparator;
                res.append(digits, static_cast<std::size_t>(intlen));
            }
        } else {
            res += "0";
            res += DecimalSeparator;
            res.append(static_cast<std::size_t>(-exponent - 1), '0');
            res += digits;
        }
    } else {
        res += digits[0];
        if (nd > 1) {
            res += DecimalSeparator;
            res.append(digits, 1);
        }
        res += 'E';
        res += Int64ToStr(exponent);
    }
    return res;
}

std::string FormatFixed(double value, std::int32_t decimals) {
    TFixedTextBuffer buffer;
    return std::string(FormatFixedInto(buffer, value, decimals));
}

std::string_view FormatFixedInto(TFixedTextBuffer& buffer, double value, std::int32_t decimals) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    decimals = std::clamp(decimals, 0, 60);
    // The largest double has 309 digits before the point.
    const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    std::string_view res(buffer.data(), static_cast<std::size_t>(r.ptr - buffer.data()));
    if (!res.empty() && res.front() == '-' && res.find_first_not_of("0.", 1) == std::string_view::npos)
        res.remove_prefix(1);  // "-0.000" is written "0.000"
    return res;
}

std::string UniformNumberString(std::int32_t num, std::int32_t maxnum) {
    std::string res = Int64ToStr(num);
    const std::size_t width = Int64ToStr(maxnum).size();
    if (res.size() < width) res.insert(0, width - res.size(), ' ');
    return res;
}

std::string IntToStrWithFixedStrSize(std::int32_t value, std::int32_t minstrlen) {
    std::string res = Int64ToStr(value);
    if (minstrlen > 0 && res.size() < static_cast<std::size_t>(minstrlen))
        res.insert(value < 0 ? 1 : 0, static_cast<std::size_t>(minstrlen) - res.size(), '0');
    return res;
}

std::string FloatToStrAddingSpacesForFixedStrSize(double value, std::int32_t minstrlen) {
    std::string res = FloatToStr(value);
    if (minstrlen > 0 && res.size() < static_cast<std::size_t>(minstrlen))
        res.insert(0, static_cast<std::size_t>(minstrlen) - res.size(), ' ');
    return res;
}

std::string BriefFloatToStr(double value, double minthreshold) {
    if (std::fabs(value) < minthreshold) return "0";
    return FloatToStr(value);
}

std::string GetFileSizeName(std::int64_t fsize) {
    if (fsize < 1000) return Int64ToStr(fsize) + "B";
    if (fsize <= 999999) return Int64ToStr(fsize / 1000) + "KB";
    if (fsize <= 999999999) return Int64ToStr(fsize / 1000000) + "MB";
    if (fsize <= 999999999999LL) return Int64ToStr(fsize / 1000000000) + "GB";
    return Int64ToStr(fsize / 1000000000000LL) + "TB";
}

}  // namespace qm
