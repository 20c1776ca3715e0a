// Number texts: the general text of a value, fixed texts and padded integers.
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "foundation/simplefuncs_text.h"

namespace qm {

namespace {

// The fixed text of a finite value with `decimals` digits after the point as
// std::to_chars writes it (the exact binary value rounded half to even), worked out on
// integers: the value times 10^decimals is a 53-bit integer times 10^decimals, shifted by
// the binary exponent and rounded. A value whose integer part needs more than 64 bits,
// or more than 19 decimals, is left to to_chars: the result is then empty. No minus sign
// for a text of zeros only.
std::string_view FixedByIntegers(TFixedTextBuffer& buffer, double value, int decimals) {
    if (decimals < 0 || decimals > 19) return {};
    using u128 = unsigned __int128;
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const auto biased = static_cast<int>((bits >> 52) & 0x7ff);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t mantissa = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int exponent = biased == 0 ? -1074 : biased - 1075;
    std::uint64_t scale = 1;
    for (int k = 0; k < decimals; ++k) scale *= 10;
    const u128 scaled = static_cast<u128>(mantissa) * scale;  // below 2^53 * 10^19 < 2^117
    u128 q = 0;
    if (exponent >= 0) {
        // From 2^64 on the integer part is too long anyway; below, q < 2^117 * 2^11.
        if (exponent > 11) return {};
        q = scaled << exponent;
    } else if (-exponent < 120) {  // else the value rounds to 0: scaled < 2^117 < half
        const int shift = -exponent;
        q = scaled >> shift;
        const u128 rest = scaled & ((u128{1} << shift) - 1);
        const u128 half = u128{1} << (shift - 1);
        if (rest > half || (rest == half && (q & 1) != 0)) ++q;
    }
    std::uint64_t whole = 0;
    std::uint64_t part = 0;
    if (q >> 64 == 0) {  // the common case, without a division of 128 bits
        whole = static_cast<std::uint64_t>(q) / scale;
        part = static_cast<std::uint64_t>(q) % scale;
    } else {
        if ((q / scale) >> 64 != 0) return {};
        whole = static_cast<std::uint64_t>(q / scale);
        part = static_cast<std::uint64_t>(q % scale);
    }
    char* p = buffer.data();
    if (negative && q != 0) *p++ = '-';
    p = std::to_chars(p, buffer.data() + buffer.size(), whole).ptr;
    if (decimals > 0) {
        *p++ = '.';
        for (int k = decimals - 1; k >= 0; --k) {
            p[k] = static_cast<char>('0' + part % 10);
            part /= 10;
        }
        p += decimals;
    }
    return {buffer.data(), static_cast<std::size_t>(p - buffer.data())};
}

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
    if (const std::string_view fast = FixedByIntegers(buffer, value, decimals); !fast.empty()) return fast;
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
