// Route section, title and job type of a Gaussian job; the small line parsers of the
// job reader (point group, charge and multiplicity, CPU time).
#include <algorithm>
#include <cctype>
#include <string>

#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"
#include "foundation/withtextsimple.h"
#include "readers/gaussian_gamess/gaussian_job.h"
#include "readers/gaussian_gamess/gaussian_job_detail.h"
#include "readers/gaussian_gamess/resultdata_gaussarc.h"
#include "readers/gaussian_gamess/resultdata_gaussroute.h"

namespace qm {

namespace gaussjob {

std::string Lower(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = CharToLower(c);
    return r;
}

void AddDescriptionLine(TJobData& job, const TParserList& list, std::int32_t line) {
    job.fdescription.Add(list.AnsiLine(line));
    job.AddSourceLine(list, line);
}

}  // namespace gaussjob

using namespace gaussjob;

namespace {

// The content test of the job type (also used when the job has no route line).
tjobtype TypeFromContent(const TJobData& job, const TParserList& list, std::int32_t curline, std::int32_t lastline,
                         std::string_view routetext) {
    std::int32_t found = -1;
    const std::int32_t hit = list.FindCopiesFromTo({"Optimization", "CONVERGENCE", "Frequencies --"}, {2, 6, 2}, 3,
                                                   curline, lastline, found);
    if (hit >= 0) {
        const std::string_view line = list.AnsiLine(hit);
        if (AtColumn(line, "Frequencies --", 2)) return jtfreq;
        if (Chars(line, 15, 20) != "Center") return jtopt;
    }
    if (routetext.find("test") != std::string_view::npos) return jtsingle;
    if (job.HasArc() && ArcMarksSinglePoint(job)) return jtsingle;
    for (std::string_view title : {"Standard orientation:", "Input orientation:", "Z-Matrix orientation:"}) {
        const std::int32_t first = list.FindCutten(title, curline, lastline);
        if (first >= 0 && list.FindCutten(title, first + 1, lastline) >= 0) return jtopt;
    }
    return jtsingle;
}

}  // namespace

void WatchRoute_Type(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline,
                     TGaussRouteState& state) {
    state.curline = begline;
    state.initparamsbeg = -1;
    state.initparamslast = -1;
    job.ftype = jtsingle;

    std::int32_t routeline = -1;
    for (std::int32_t i = std::max(begline - 1, 0); i <= std::min(begline + 1, lastline); ++i)
        if (AtColumn(list.AnsiLine(i), " #", 1)) {
            routeline = i;
            break;
        }
    if (routeline < 0) {
        job.ftype = TypeFromContent(job, list, state.curline, lastline, "");
        return;
    }

    // Route section: up to the dash line that closes it.
    job.FHasRouteSection = true;
    const std::int32_t dashline = list.FindCopyFromTo("--", 2, routeline, routeline + 10);
    const std::int32_t routelast = dashline >= 0 ? dashline - 1 : routeline;
    std::string route;
    for (std::int32_t i = routeline; i <= routelast; ++i) {
        std::string_view line = list.AnsiLine(i);
        AddDescriptionLine(job, list, i);
        if (line.size() > 1 && line[0] == ' ') line.remove_prefix(1);
        route += line;
    }
    job.fRouteSection = route;
    if (dashline >= 0) state.curline = dashline;

    // Title: between the two dash lines after "Leave Link".
    const std::int32_t leave = dashline >= 0 ? list.FindCopyFromTo("Leave Link", 2, dashline + 1, dashline + 200)
                                             : list.FindCopyFromTo("Leave Link", 2, 0, 199);
    if (leave >= 0) {
        const std::int32_t open = list.FindCopyFromTo("-", 2, leave + 1, leave + 5);
        if (open >= 0) {
            const std::int32_t close = list.FindCopyFromTo("-", 2, open + 1, open + 10);
            if (close >= 0) {
                for (std::int32_t i = open + 1; i < close; ++i) AddDescriptionLine(job, list, i);
                state.curline = open + 2;
            }
        }
    }

    // Job type from the route text without its bracketed option lists.
    const std::string routetext = StringWithoutBrackets(Lower(job.fRouteSection));
    if (routetext.find("irc") != std::string::npos) {
        job.ftype = jtirc;
        return;
    }
    if (routetext.find("admp") != std::string::npos) {
        job.ftype = jtopt;
        return;
    }
    if (routetext.find("bomd") != std::string::npos) {
        job.ftype = jtBOMD;
        return;
    }
    std::string nooptcyc = routetext;
    for (std::size_t p; (p = nooptcyc.find("optcyc")) != std::string::npos;) nooptcyc.erase(p, 6);
    if (nooptcyc.find("opt") != std::string::npos) {
        job.ftype = jtopt;
        const std::int32_t table = list.FindCutten("!    Initial Parameters    !", state.curline, lastline);
        if (table >= 0) {
            state.initparamsbeg = table + 5;
            const std::int32_t end = list.FindCopyFromTo("----", 2, state.initparamsbeg, lastline);
            state.initparamslast = end >= 0 ? end - 1 : lastline;
            for (std::int32_t i = state.initparamsbeg; i <= state.initparamslast; ++i) {
                const std::string_view row = list.AnsiLine(i);
                if (AtColumn(row, "Scan", 31) || AtColumn(row, "Scan", 49)) {
                    job.ftype = jtscan;
                    break;
                }
            }
        }
        if (KeywordIsInRouteSection(job, "opt") && Lower(job.fRouteSection).find("calcall") != std::string::npos)
            job.ftype = jtoptfreq;
        return;
    }
    std::string spaced = routetext;
    std::replace(spaced.begin(), spaced.end(), '/', ' ');
    const std::size_t words = SeekStrings(spaced).size();
    if (words < 3 || (words == 4 && routetext.find("test") != std::string::npos)) {
        job.ftype = jtsingle;
        return;
    }
    if (KeywordIsInRouteSection(job, "freq")) {
        job.ftype = jtfreq;
        return;
    }
    job.ftype = TypeFromContent(job, list, state.curline, lastline, routetext);
}

bool GetFrameGroup(std::string_view line, std::string& name) {
    name.clear();
    const std::size_t bracket = line.find('[');
    if (bracket == std::string_view::npos) return false;
    const std::size_t blank = line.find_last_of(' ', bracket);
    if (blank == std::string_view::npos || blank + 1 >= bracket) return false;
    std::string word(line.substr(blank + 1, bracket - blank - 1));
    const std::string lower = Lower(word);
    if (lower == "c1" || lower == "kh") return false;
    word = lower;
    word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    name = word;
    return true;
}

void UpdateChargeSpinFromConspect(TJobData& job) {
    for (std::int32_t i = 0; i < job.fdescription.Count(); ++i) {
        const std::string_view line = job.fdescription.AnsiLine(i);
        if (!AtColumn(line, "Charge =", 2)) continue;
        std::int32_t charge = 0;
        std::int32_t mult = 0;
        job.fHasChargeMult = false;
        if (TryStrToInt(Chars(line, 10, 12), charge)) {
            job.fCharge = charge;
            if (TryStrToInt(Chars(line, 28, 29), mult)) {
                job.fMultiplicity = mult;
                job.fHasChargeMult = true;
            }
        }
        return;
    }
}

bool GaussCPUTimeFromLine(std::string_view line, double& seconds) {
    if (!StringFilled(line)) return false;
    const std::vector<std::string> words = SeekStrings(line);
    if (words.empty() || Lower(words.back()) != "seconds.") return false;
    std::vector<double> numbers;
    for (const std::string& w : words)
        if (StringContainsDigits(w)) numbers.push_back(StrToFloat(w));
    if (numbers.size() != 4) return false;
    seconds = numbers[3] + 60.0 * numbers[2] + 3600.0 * numbers[1] + 86400.0 * numbers[0];
    return true;
}

}  // namespace qm
