// Number texts placed in columns, and padding of texts.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "foundation/withtext.h"

namespace qm {

namespace {

std::size_t Len(std::int32_t n) noexcept { return n > 0 ? static_cast<std::size_t>(n) : 0; }

// The length of the line without its trailing blanks.
std::size_t UsedLength(const std::string& line) noexcept {
    const std::size_t last = line.find_last_not_of(' ');
    return last == std::string::npos ? 0 : last + 1;
}

// How a placed text meets what the line holds already.
enum class TOverlap : bool {
    Overwrite,  // it is written over the line's text
    Follow,     // it follows the line's text after one blank
};

// Writes `add` into `line` by column code `pointpos` (see InsertDigitToStr). With
// TOverlap::Follow a text that would begin inside the line's text, or touch it, begins
// one blank after it instead: a field too narrow for its number widens to the right.
void PlaceNumberText(std::string& line, std::string_view add, std::int32_t pointpos,
                     TOverlap overlap = TOverlap::Overwrite) {
    std::int64_t a = pointpos < 0 ? 0 : static_cast<std::int64_t>(add.size()) + 1;
    const std::size_t point = add.find('.');
    if (point != std::string_view::npos) a = static_cast<std::int64_t>(point) + 1;
    std::int64_t start = std::llabs(std::int64_t{pointpos}) - a + 1;
    if (start < 1) start = 1;
    std::size_t b = static_cast<std::size_t>(start - 1);
    if (overlap == TOverlap::Follow) {
        const std::size_t used = UsedLength(line);
        if (used > 0 && b <= used) b = used + 1;
    }
    if (line.size() < b + add.size()) line.resize(b + add.size(), ' ');
    line.replace(b, add.size(), add);
}

}  // namespace

std::string format3f(double value) { return FormatFixed(value, 3); }

std::string StandCoordToStr(double value) { return FormatFixed(value, 12); }

std::string FloatToSciStr(double value, std::int32_t pointdigscount, bool keep3Edigs) {
    if (!std::isfinite(value)) return FloatToStr(value);
    const int decimals = std::clamp(pointdigscount, 0, 60);
    std::array<char, 96> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific, decimals);
    const std::string_view sci(buf.data(), static_cast<std::size_t>(r.ptr - buf.data()));
    const std::size_t epos = sci.find('e');
    std::string res(sci.substr(0, epos));
    if (res.front() == '-' && res.find_first_not_of("0.", 1) == std::string::npos) res.erase(0, 1);
    const char sign = sci[epos + 1];
    std::string expdigits(sci.substr(epos + 2));
    if (expdigits.size() < 3) expdigits.insert(0, 3 - expdigits.size(), '0');
    if (keep3Edigs) {
        res += 'E';
    } else if (expdigits.front() == '0') {
        res += 'E';
        expdigits.erase(0, 1);
    }
    res += sign;
    res += expdigits;
    return res;
}

std::string IntToStrStandFormatZerosMaxVal(std::int32_t value, std::int32_t maxval) {
    const std::int64_t v = value;
    std::string digits = std::to_string(v < 0 ? -v : v);
    const std::size_t width = std::to_string(maxval).size();
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return v < 0 ? "-" + digits : digits;
}

std::string DigNumToFormat(std::int32_t dignum, bool withzeros) {
    std::string res = "# ##0.";
    res.append(Len(dignum), withzeros ? '0' : '#');
    return res;
}

std::int32_t FormatToDigNum(std::string_view pattern) noexcept {
    const std::size_t p = pattern.rfind('.');
    const std::string_view part = p == std::string_view::npos ? pattern : pattern.substr(p + 1);
    return static_cast<std::int32_t>(std::count_if(part.begin(), part.end(), [](char c) { return c == '0' || c == '#'; }));
}

std::string InsertDigitToStr(std::string_view dest, std::string_view add, std::int32_t pointpos) {
    std::string line(dest);
    PlaceNumberText(line, add, pointpos);
    return line;
}

std::string AppendDigitToStr(std::string_view dest, std::string_view add, std::int32_t pointpos) {
    std::string line(dest);
    PlaceNumberText(line, add, pointpos, TOverlap::Follow);
    return line;
}

std::string GetFormatDigitString(std::int32_t DigitsCount, std::span<const std::int32_t> digpositions,
                                 std::span<const std::int32_t> FloatDigCounts,
                                 std::span<const std::int32_t> Integers, std::span<const double> Floats) {
    std::string line;
    std::size_t ii = 0, fi = 0;
    const std::size_t n = std::min({Len(DigitsCount), digpositions.size(), FloatDigCounts.size()});
    for (std::size_t q = 0; q < n; ++q) {
        if (FloatDigCounts[q] == -1) {
            if (ii < Integers.size())
                PlaceNumberText(line, std::to_string(Integers[ii++]), digpositions[q], TOverlap::Follow);
        } else if (fi < Floats.size()) {
            PlaceNumberText(line, FormatFixed(Floats[fi++], FloatDigCounts[q]), digpositions[q], TOverlap::Follow);
        }
    }
    return line;
}

std::string GetFormatSciDigitString(std::int32_t DigitsCount, std::span<const std::int32_t> digpositions,
                                    std::span<const std::int32_t> DigTypes,
                                    std::span<const std::int32_t> FloatDigCounts,
                                    std::span<const std::int32_t> Integers, std::span<const double> Floats) {
    std::string line;
    std::size_t ii = 0, fi = 0;
    const std::size_t n =
        std::min({Len(DigitsCount), digpositions.size(), DigTypes.size(), FloatDigCounts.size()});
    for (std::size_t q = 0; q < n; ++q) {
        if (DigTypes[q] == 0) {
            if (ii < Integers.size())
                PlaceNumberText(line, std::to_string(Integers[ii++]), digpositions[q], TOverlap::Follow);
        } else if (fi < Floats.size()) {
            const double v = Floats[fi++];
            PlaceNumberText(line,
                            DigTypes[q] == 1 ? FormatFixed(v, FloatDigCounts[q])
                                             : FloatToSciStr(v, FloatDigCounts[q], false),
                            digpositions[q], TOverlap::Follow);
        }
    }
    return line;
}

std::string GetFormatStrings(std::int32_t count, std::span<const std::string> strings,
                             std::span<const std::int32_t> widths) {
    std::string line;
    const std::size_t n = std::min({Len(count), strings.size(), widths.size()});
    for (std::size_t q = 0; q < n; ++q) {
        const std::string& text = strings[q];
        const std::int32_t w = widths[q];
        if (w > 0) {
            const std::size_t end = static_cast<std::size_t>(w);
            if (line.size() + text.size() < end) line.append(end - line.size() - text.size(), ' ');
        } else {
            const std::size_t begin = static_cast<std::size_t>(-static_cast<std::int64_t>(w));
            if (begin > 0 && line.size() < begin - 1) line.resize(begin - 1, ' ');
        }
        // A text too long for its field keeps one blank from the text before it.
        if (!line.empty() && line.back() != ' ' && !text.empty() && text.front() != ' ') line += ' ';
        line += text;
    }
    return line;
}

std::string AddSubstr(std::string_view dist, std::string_view add, std::int32_t width) {
    std::string res(dist);
    res += add;
    if (add.size() < Len(width)) res.append(Len(width) - add.size(), ' ');
    return res;
}

std::string AddSubstrRight(std::string_view dist, std::string_view add, std::int32_t width) {
    std::string res(dist);
    if (add.size() < Len(width)) res.append(Len(width) - add.size(), ' ');
    res += add;
    return res;
}

std::string InsertSubStrToStr(std::string_view dest, std::string_view add, std::int32_t minfinalstrlen) {
    std::string res(dest);
    if (dest.size() + add.size() < Len(minfinalstrlen))
        res.append(Len(minfinalstrlen) - dest.size() - add.size(), ' ');
    res += add;
    return res;
}

std::string AddSpacesToString(std::string_view str, std::int32_t length) {
    std::string res(str);
    if (res.size() < Len(length)) res.resize(Len(length), ' ');
    return res;
}

}  // namespace qm
