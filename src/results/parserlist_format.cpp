// The number texts of the digit strips: one floating-point value through a format string.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "results/parserlist_u.h"

namespace qm {

namespace {

constexpr int kMaxPrecision = 18;

[[noreturn]] void RaiseBadFormat(std::string_view format) {
    throw EConvertError("Format '" + std::string(format) + "' invalid or incompatible with argument");
}

// The significant digits of |value| rounded to `precision` digits, and the decimal
// exponent of the first one: |value| = 0.d1d2d3... * 10^(exponent + 1).
void Digits(double value, int precision, std::string& digits, int& exponent) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, std::fabs(value));
    const std::string text(buf);
    const std::size_t e = text.find('e');
    digits.clear();
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.') digits += text[i];
    exponent = std::atoi(text.c_str() + e + 1);
}

// Scientific text with `precision` significant digits and an exponent of at least three
// digits: "1.23E+003".
std::string ScientificText(double value, int precision) {
    std::string digits;
    int exponent = 0;
    Digits(value, precision, digits, exponent);
    std::string out = value < 0 ? "-" : "";
    out += digits[0];
    if (digits.size() > 1) {
        out += '.';
        out.append(digits, 1);
    }
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    std::string exptext = std::to_string(std::abs(exponent));
    if (exptext.size() < 3) exptext.insert(0, 3 - exptext.size(), '0');
    return out + exptext;
}

// The shorter of fixed and scientific text with at most `precision` significant digits,
// trailing zeros dropped: fixed while the value has at most `precision` digits before the
// point and is at least 0.00001, else "1.5E20", "1E-6".
std::string GeneralText(double value, int precision) {
    if (value == 0) return "0";
    std::string digits;
    int exponent = 0;
    Digits(value, precision, digits, exponent);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out = value < 0 ? "-" : "";
    if (exponent < precision && exponent >= -5) {
        if (exponent >= 0) {
            const auto intlen = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= intlen) {
                out += digits;
                out.append(intlen - digits.size(), '0');
            } else {
                out.append(digits, 0, intlen);
                out += '.';
                out.append(digits, intlen);
            }
        } else {
            out += "0.";
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        }
        return out;
    }
    out += digits[0];
    if (digits.size() > 1) {
        out += '.';
        out.append(digits, 1);
    }
    out += 'E';
    if (exponent < 0) out += '-';
    return out + std::to_string(std::abs(exponent));
}

std::string ConvertValue(char type, int precision, double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    if (value == 0) value = 0;  // no "-0"
    switch (type) {
        case 'f':
        case 'n':
        case 'm':
            return FormatFixed(value, precision < 0 ? 2 : precision);
        case 'e':
            return ScientificText(value, precision < 1 ? (precision == 0 ? 1 : 15) : std::min(precision, kMaxPrecision));
        case 'g':
            return GeneralText(value, precision < 1 ? (precision == 0 ? 1 : 15) : std::min(precision, kMaxPrecision));
        default:
            return {};
    }
}

bool ReadNumber(std::string_view format, std::size_t& i, int& number) {
    if (i >= format.size() || format[i] < '0' || format[i] > '9') return false;
    number = 0;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        if (number < 100000) number = number * 10 + (format[i] - '0');
        ++i;
    }
    return true;
}

}  // namespace

std::string FormatFloatArg(std::string_view format, double value) {
    std::string out;
    bool used = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        ++i;
        if (i >= format.size()) RaiseBadFormat(format);
        if (format[i] == '%') {
            out += '%';
            continue;
        }
        // %[index:][-][width][.precision]type
        int number = 0;
        const std::size_t save = i;
        if (ReadNumber(format, i, number) && i < format.size() && format[i] == ':') {
            if (number != 0) RaiseBadFormat(format);  // only one argument
            ++i;
        } else {
            i = save;
        }
        bool left = false;
        if (i < format.size() && format[i] == '-') {
            left = true;
            ++i;
        }
        int width = 0;
        ReadNumber(format, i, width);
        int precision = -1;
        if (i < format.size() && format[i] == '.') {
            ++i;
            if (!ReadNumber(format, i, precision)) precision = 0;
        }
        if (i >= format.size()) RaiseBadFormat(format);
        const char type = CharToLower(format[i]);
        if (used || (type != 'f' && type != 'n' && type != 'm' && type != 'e' && type != 'g')) RaiseBadFormat(format);
        used = true;
        std::string text = ConvertValue(type, precision, value);
        if (static_cast<std::size_t>(width) > text.size()) {
            if (left)
                text.append(static_cast<std::size_t>(width) - text.size(), ' ');
            else
                text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
        }
        out += text;
    }
    return out;
}

}  // namespace qm
