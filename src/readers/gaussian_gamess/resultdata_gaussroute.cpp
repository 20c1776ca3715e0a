// Word lists of the Gaussian route parser and the whole-token keyword test.
#include "readers/gaussian_gamess/resultdata_gaussroute.h"

#include <array>
#include <string>

#include "foundation/withtextsimple.h"

namespace qm {

namespace {

constexpr std::array<std::string_view, 23> kMethodsEntries{
    "hf",  "b3lyp", "blyp",   "b3pw91",   "mpw1pw91", "am1",   "mp2", "mp4", "qcisd", "ccsd",  "casscf", "g1",
    "g2",  "cbs",   "uff",    "dreiding", "amber",    "zindo", "cis", "sac", "rpa",   "g2mp2", "pm3"};

constexpr std::array<std::string_view, 13> kBasisesEntries{"sto-", "-31",   "1g", "d95", "shc", "cep-", "lanl",
                                                           "sdd",  "cc-pv", "5d", "6d",  "7f",  "10f"};

constexpr std::array<std::string_view, 19> kKeywordsEntries{
    "test", "opt",     "scan",   "freq",  "geom", "trajectory", "irc",    "scrf",  "gen",  "extrabasis",
    "massage", "charge", "guess", "cube", "pop",  "output",     "field", "pseudo", "nosym"};

template <std::size_t N>
TParserList MakeList(const std::array<std::string_view, N>& entries) {
    TParserList list;
    for (const std::string_view entry : entries) list.Add(entry);
    return list;
}

bool IsTokenChar(char c) noexcept { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); }

std::string LowerCase(std::string_view str) {
    std::string lower(str);
    for (char& c : lower) c = CharToLower(c);
    return lower;
}

}  // namespace

const TParserList& MethodsStrings() {
    static const TParserList list = MakeList(kMethodsEntries);
    return list;
}

const TParserList& BasisesStrings() {
    static const TParserList list = MakeList(kBasisesEntries);
    return list;
}

const TParserList& KeywordsStrings() {
    static const TParserList list = MakeList(kKeywordsEntries);
    return list;
}

void PrepareMethodsStrings() {
    MethodsStrings();
    BasisesStrings();
    KeywordsStrings();
}

bool WordMatchesStrings(std::string_view lowerword, const TParserList& strings) {
    for (int i = 0; i < strings.Count(); ++i) {
        const std::string_view entry = strings.AnsiLine(i);
        if (!entry.empty() && lowerword.find(entry) != std::string_view::npos) return true;
    }
    return false;
}

bool KeywordIsInString(std::string_view searchstr, std::string_view keyword, std::int32_t& charpos) {
    if (searchstr.empty() || keyword.empty()) return false;
    const std::string key = LowerCase(keyword);
    std::size_t i = 0;
    while (i < searchstr.size()) {
        if (!IsTokenChar(searchstr[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < searchstr.size() && IsTokenChar(searchstr[i])) ++i;
        if (searchstr.substr(start, i - start) == key) {
            charpos = static_cast<std::int32_t>(start) + 1;
            return true;
        }
    }
    return false;
}

bool KeywordIsInRouteSection(const TJobData& job, std::string_view keyword) {
    std::int32_t charpos = 0;
    return KeywordIsInString(LowerCase(job.fRouteSection), LowerCase(keyword), charpos);
}

}  // namespace qm
