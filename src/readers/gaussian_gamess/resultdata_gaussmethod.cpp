// The method string of a Gaussian job: from the archive entry, or pieced together from
// the words of the route section.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/withtextsimple.h"
#include "readers/gaussian_gamess/resultdata_gaussarc.h"
#include "readers/gaussian_gamess/resultdata_gaussroute.h"

namespace qm {

namespace {

// Archive fragments of the method and of the basis.
constexpr std::int32_t kArcMethodFragment = 4;
constexpr std::int32_t kArcBasisFragment = 5;

// The method of a route without a method word: "???" (written with escapes, so that no
// compiler reads a trigraph in it).
constexpr std::string_view kUnknownMethod = "?\?\?";

std::string LowerCase(std::string_view str) {
    std::string lower(str);
    for (char& c : lower) c = CharToLower(c);
    return lower;
}

// A route word without the "#" that old routes put before the method ("#HF/6-31G*").
std::string WithoutSectionMark(const std::string& word) {
    const std::size_t first = word.find_first_not_of('#');
    return first == std::string::npos ? word : word.substr(first);
}

}  // namespace

void DeleteSpacesInBrackets(std::string& str) {
    bool inside = false;
    std::string result;
    result.reserve(str.size());
    for (const char c : str) {
        if (c == '(') inside = true;
        else if (c == ')') inside = false;
        if (inside && CharIsBlank(c)) continue;
        result.push_back(c);
    }
    str = std::move(result);
}

std::string FindBasisStr(const std::vector<std::string>& words, bool& apparent) {
    apparent = false;
    if (words.size() <= 1) return {};
    std::vector<const std::string*> candidates;
    for (std::size_t i = 1; i < words.size(); ++i)
        if (!WordMatchesStrings(LowerCase(words[i]), KeywordsStrings())) candidates.push_back(&words[i]);
    if (candidates.empty()) {
        apparent = true;
        return "STO-3G";
    }
    for (const std::string* candidate : candidates) {
        if (WordMatchesStrings(LowerCase(*candidate), BasisesStrings())) {
            apparent = true;
            return *candidate;
        }
    }
    return candidates.size() == 1 ? *candidates.front() : std::string();
}

void UpdateBasisBrackets(std::string& str) {
    const auto stars = std::count(str.begin(), str.end(), '*');
    const std::size_t first = str.find('*');
    if (stars == 1) str.replace(first, 1, "(d)");
    else if (stars == 2) str.replace(first, 2, "(d,p)");
}

void UpdateRU(const TJobData& job, std::string& mstr) {
    if (mstr.size() <= 1) return;
    const char lead = CharToLower(mstr[0]);
    if (lead == 'r' || lead == 'u') return;
    char prefix = job.fHasChargeMult && job.fMultiplicity > 1 ? 'U' : 'R';
    if (lead == mstr[0]) prefix = CharToLower(prefix);
    mstr.insert(mstr.begin(), prefix);
}

std::string MethodStringFromRoute(std::string_view routesection) {
    std::string route(routesection);
    DeleteSpacesInBrackets(route);
    const std::vector<std::string> words = SeekStrings(route);

    std::string method;
    const auto methodword = std::find_if(words.begin(), words.end(), [](const std::string& w) {
        return WordMatchesStrings(LowerCase(w), MethodsStrings());
    });
    if (methodword != words.end()) {
        method = WithoutSectionMark(*methodword);
    } else if (const auto slashword = std::find_if(words.begin(), words.end(),
                                                   [](const std::string& w) { return w.find('/') != std::string::npos; });
               slashword != words.end()) {
        method = WithoutSectionMark(*slashword);
    } else {
        bool apparent = false;
        const std::string basis = FindBasisStr(words, apparent);
        if (apparent) method = "RHF/" + basis;
        else if (!basis.empty()) method = std::string(kUnknownMethod) + "/" + basis;
        else method = kUnknownMethod;
    }
    UpdateBasisBrackets(method);
    return method;
}

bool WatchMethod(TJobData& job, const TParserList& list) {
    if (job.HasArc()) {
        const std::string method = UseArcLine(job, list, kArcMethodFragment);
        const std::string basis = UseArcLine(job, list, kArcBasisFragment);
        job.fMethodString = method == basis ? method : method + "/" + basis;
        return false;
    }
    if (!job.FHasRouteSection) return false;
    job.fMethodString = MethodStringFromRoute(job.fRouteSection);
    return true;
}

}  // namespace qm
