// The table of named point groups, their rotational symmetry numbers, and the group
// line of GAMESS input.
#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/qm_exception.h"
#include "foundation/withtextsimple.h"
#include "molecule/PointGroup_U.h"

namespace qm {

const std::array<std::string_view, PointGroupsCount> AllPointGroups = {
    "Ci",   "Cs",   "C2",   "C3",   "C4",   "C5",   "C6",   "C7",   "C8",   "C9",   "C10",  "C11",  "C12",
    "C13",  "C14",  "C15",  "C16",  "Ci",   "S4",   "S6",   "S8",   "S10",  "S12",  "S14",  "S16",  "C2v",
    "C3v",  "C4v",  "C5v",  "C6v",  "C7v",  "C8v",  "C9v",  "C10v", "C11v", "C12v", "C13v", "C14v", "C15v",
    "C16v", "C2h",  "C3h",  "C4h",  "C5h",  "C6h",  "C7h",  "C8h",  "C9h",  "C10h", "C11h", "C12h", "C13h",
    "C14h", "C15h", "C16h", "D2",   "D3",   "D4",   "D5",   "D6",   "D7",   "D8",   "D9",   "D10",  "D11",
    "D12",  "D13",  "D14",  "D15",  "D16",  "D2d",  "D3d",  "D4d",  "D5d",  "D6d",  "D7d",  "D8d",  "D2h",
    "D3h",  "D4h",  "D5h",  "D6h",  "D7h",  "D8h",  "D9h",  "D10h", "D11h", "D12h", "D13h", "D14h", "D15h",
    "D16h", "T",    "Td",   "Th",   "O",    "Oh",   "I",    "Ih"};

namespace {

constexpr std::array<std::int32_t, 103> MakeSigmas() {
    std::array<std::int32_t, 103> s{};
    // Index = group number + 1.
    s[0] = 1;  // C1
    s[1] = 1;  // Ci
    s[2] = 1;  // Cs
    for (int n = 2; n <= 16; ++n) {
        s[static_cast<std::size_t>(n + 1)] = n;       // Cn: numbers 2 .. 16
        s[static_cast<std::size_t>(23 + n + 1)] = n;  // Cnv: 25 .. 39
        s[static_cast<std::size_t>(38 + n + 1)] = n;  // Cnh: 40 .. 54
        s[static_cast<std::size_t>(53 + n + 1)] = 2 * n;  // Dn: 55 .. 69
        s[static_cast<std::size_t>(75 + n + 1)] = 2 * n;  // Dnh: 77 .. 91
    }
    for (int n = 2; n <= 8; ++n) s[static_cast<std::size_t>(68 + n + 1)] = 2 * n;  // Dnd: 70 .. 76
    // S2 (the second "Ci") .. S16: numbers 17 .. 24, n / 2.
    for (int k = 0; k < 8; ++k) s[static_cast<std::size_t>(17 + k + 1)] = k + 1;
    s[93] = 12;  // T
    s[94] = 12;  // Td
    s[95] = 12;  // Th
    s[96] = 24;  // O
    s[97] = 24;  // Oh
    s[98] = 60;  // I
    s[99] = 60;  // Ih
    s[100] = 1;  // Cinfv
    s[101] = 2;  // Dinfh
    s[102] = -1; // Spher
    return s;
}

}  // namespace

const std::array<std::int32_t, 103> AllPointGroupSigmas = MakeSigmas();

std::int32_t GetPointGroupSigma(std::int32_t groupnum) noexcept {
    if (groupnum < -1 || groupnum > PointGroupNumSpher) return 1;
    return AllPointGroupSigmas[static_cast<std::size_t>(groupnum + 1)];
}

std::string GetAnyPointGroupName(std::int32_t groupnum) {
    switch (groupnum) {
        case PointGroupNumCinfv:
            return "Cinfv";
        case PointGroupNumDinfh:
            return "Dinfh";
        case PointGroupNumSpher:
            return "Spher";
        default:
            break;
    }
    if (groupnum < 0 || groupnum >= PointGroupsCount) return "C1";
    return std::string(AllPointGroups[static_cast<std::size_t>(groupnum)]);
}

std::int32_t GetAnyPointGroupNum(std::string_view groupname) noexcept {
    for (std::int32_t k = -1; k <= PointGroupNumSpher; ++k)
        if (GetAnyPointGroupName(k) == groupname) return k;
    return -2;
}

std::string GetGAMESSGroupName(std::string_view groupname) {
    std::string s(TrimmedView(groupname));
    for (char& c : s) c = CharToLower(c);
    const std::size_t first = s.find_first_of("0123456789");
    if (first == std::string::npos) {
        if (!s.empty()) s[0] = CharToUpper(s[0]);
        return s;
    }
    const std::size_t last = s.find_last_of("0123456789");
    std::int32_t n = 0;
    const char* b = s.data() + first;
    const char* e = s.data() + last + 1;
    const auto res = std::from_chars(b, e, n);
    if (res.ec != std::errc() || res.ptr != e) throw Exception("Incorrect point group name!");

    std::string text;
    if (s.front() == 's') {
        text = "S2n";
        n /= 2;
    } else {
        text.push_back(CharToUpper(s.front()));
        text.push_back('n');
        const char lastch = s.back();
        if (lastch == 'd' || lastch == 'h' || lastch == 'v') text.push_back(lastch);
    }
    if (text.size() < 10) text.append(10 - text.size(), ' ');
    text += std::to_string(n);
    return text;
}

}  // namespace qm
