// Fractional positions of a crystal and integer matrices read from text.
#include "foundation/geometry.h"

#include <string_view>

namespace qm {

bool FracCoordsEqual(const TVect& coord1, const TVect& coord2, double mindist, bool checkz) {
    for (int i = 0; i <= 1; ++i)
        for (int j = 0; j <= 1; ++j)
            for (int k = 0; k <= 1; ++k) {
                // The half shifts move the wrap-around boundary away from the positions.
                TVect c1 = coord1;
                TVect c2 = coord2;
                if (i == 1) { c1.x += 0.5; c2.x += 0.5; }
                if (j == 1) { c1.y += 0.5; c2.y += 0.5; }
                if (k == 1) { c1.z += 0.5; c2.z += 0.5; }
                c1.x = SafeFrac(c1.x);
                c2.x = SafeFrac(c2.x);
                c1.y = SafeFrac(c1.y);
                c2.y = SafeFrac(c2.y);
                if (checkz) {
                    c1.z = SafeFrac(c1.z);
                    c2.z = SafeFrac(c2.z);
                }
                const double dx = std::fabs(c1.x - c2.x);
                const double dy = std::fabs(c1.y - c2.y);
                const double dz = std::fabs(c1.z - c2.z);
                if (dx <= mindist && dy <= mindist && dz <= mindist &&
                    dx * dx + dy * dy + dz * dz <= mindist * mindist)
                    return true;
            }
    return false;
}

namespace {

// An optional sign and decimal digits, within the 32-bit range.
bool ParseInt32(std::string_view word, std::int32_t& value) {
    std::size_t pos = 0;
    bool negative = false;
    if (pos < word.size() && (word[pos] == '+' || word[pos] == '-')) {
        negative = word[pos] == '-';
        ++pos;
    }
    if (pos == word.size()) return false;
    std::int64_t acc = 0;
    for (; pos < word.size(); ++pos) {
        const char ch = word[pos];
        if (ch < '0' || ch > '9') return false;
        acc = acc * 10 + (ch - '0');
        if (acc > 2147483648LL) return false;
    }
    if (negative) acc = -acc;
    if (acc > 2147483647LL) return false;
    value = static_cast<std::int32_t>(acc);
    return true;
}

// Splits line into words (runs of characters above code 32); false unless there are
// exactly three.
bool SplitThreeWords(std::string_view line, std::array<std::string_view, 3>& words) {
    std::size_t count = 0;
    std::size_t pos = 0;
    const auto isblank = [](char ch) { return static_cast<unsigned char>(ch) <= 32; };
    while (pos < line.size()) {
        while (pos < line.size() && isblank(line[pos])) ++pos;
        if (pos == line.size()) break;
        const std::size_t start = pos;
        while (pos < line.size() && !isblank(line[pos])) ++pos;
        if (count == 3) return false;
        words[count++] = line.substr(start, pos - start);
    }
    return count == 3;
}

}  // namespace

bool GetRotMatIntFromStrings(std::span<const std::string> strings, TRotMatrixInt& res) {
    if (strings.size() != 3) return false;
    // Each line is one column of the matrix.
    std::array<std::array<std::int32_t*, 3>, 3> targets = {{{&res.ax, &res.ay, &res.az},
                                                             {&res.bx, &res.by, &res.bz},
                                                             {&res.cx, &res.cy, &res.cz}}};
    for (std::size_t line = 0; line < 3; ++line) {
        std::array<std::string_view, 3> words;
        if (!SplitThreeWords(strings[line], words)) return false;
        for (std::size_t w = 0; w < 3; ++w)
            if (!ParseInt32(words[w], *targets[line][w])) return false;
    }
    return true;
}

}  // namespace qm
