// The method string of a Gaussian job: from the archive entry or from the route words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gaussian/gauss_test_helpers.h"
#include "readers/gaussian_gamess/resultdata_gaussarc.h"
#include "readers/gaussian_gamess/resultdata_gaussroute.h"

namespace qm {
namespace {

using test::Lines;

// The method string a job with this route section (and no archive entry) gets, with
// the prefix decided for the given multiplicity (0: no charge line read).
std::string RouteMethod(const std::string& route, std::int32_t multiplicity) {
    TJobData job;
    job.FHasRouteSection = true;
    job.fRouteSection = route;
    if (multiplicity > 0) {
        job.fHasChargeMult = true;
        job.fMultiplicity = multiplicity;
    }
    const TParserList list;
    EXPECT_TRUE(WatchMethod(job, list)) << route;
    UpdateRU(job, job.fMethodString);
    return job.fMethodString;
}

TEST(GaussMethodFromRoute, Table) {
    struct Case {
        const char* route;
        std::int32_t multiplicity;
        const char* method;
    };
    const std::vector<Case> cases{
        {"#p B3LYP/6-31G* opt", 1, "RB3LYP/6-31G(d)"},
        {"#p B3LYP/6-31G* opt", 2, "UB3LYP/6-31G(d)"},
        {"#p B3LYP/6-31G* opt", 0, "RB3LYP/6-31G(d)"},
        {"#p opt freq", 1, "RHF/STO-3G"},
        {"#p 6-31g(d) opt", 1, "RHF/6-31g(d)"},
        {"#p UHF/3-21G", 2, "UHF/3-21G"},
        {"#p UHF/3-21G", 1, "UHF/3-21G"},
        {"#p rb3lyp/sto-3g freq=raman", 1, "rb3lyp/sto-3g"},
        {"#p b3lyp/6-31g(d)", 1, "rb3lyp/6-31g(d)"},
        {"#p b3lyp/6-31g(d)", 3, "ub3lyp/6-31g(d)"},
        {"#p B3LYP/6-31G*** opt", 1, "RB3LYP/6-31G***"},
        {"#p HF/6-31G** scf=tight", 1, "RHF/6-31G(d,p)"},
        {"#P MP2/STO-3G Density Pop=(Full,NaturalOrbitals)", 1, "RMP2/STO-3G"},
        {"#p CCSD(T)/cc-pVTZ", 2, "UCCSD(T)/cc-pVTZ"},
        {"#p HF 6-31G(d)", 1, "RHF"},                     // the method word alone
        {"#p PBE1PBE/Def2SVP", 1, "RPBE1PBE/Def2SVP"},     // no method word: the first word with "/"
        {"#p pop=full b3lyp/6-31g", 1, "rb3lyp/6-31g"},    // "pop" is no method
        {"#p foo opt", 1, "r??" "?/foo"},                     // a basis word without a method word
        {"#p foo bar", 1, "r???"},                         // no usable word
        {"#p", 1, "r???"},
        {"#p scrf=(pcm, solvent=water) foo", 1, "r??" "?/foo"},  // blanks in brackets do not split words
        {"#p gfinput iop(6/7=3) pop=full nosym density #HF/6-31G* #SP", 1, "RHF/6-31G(d)"},  // old "#" routes
    };
    for (const Case& c : cases) EXPECT_EQ(RouteMethod(c.route, c.multiplicity), c.method) << c.route;
}

TEST(GaussMethodFromRoute, WithoutRouteOrArchiveTheStringStays) {
    TJobData job;
    job.fMethodString = "kept";
    const TParserList list;
    EXPECT_FALSE(WatchMethod(job, list));
    EXPECT_EQ(job.fMethodString, "kept");
}

TEST(GaussMethodFromArchive, FragmentsFourAndFive) {
    struct Case {
        std::vector<std::string> fragments;
        const char* method;
    };
    const std::vector<Case> cases{
        {{"1", "1", "GINC", "SP", "RB3LYP", "6-31G(d)", "H2O1"}, "RB3LYP/6-31G(d)"},
        {{"1", "1", "GINC", "SP", "RPM6", "RPM6", "H2O1"}, "RPM6"},  // equal: the method alone
        {{"1", "1", "GINC", "SP", "RHF"}, "RHF/"},                    // a cut entry
        {{"1", "1", "GINC"}, ""},
    };
    for (const Case& c : cases) {
        TJobData job;
        job.FHasRouteSection = true;
        job.fRouteSection = "#p hf/sto-3g";  // not used while there is an archive
        for (std::size_t i = 0; i < c.fragments.size(); ++i)
            job.FArcLines.AddWithPos(c.fragments[i], 0, static_cast<std::int32_t>(i + 1));
        const TParserList list = Lines({" 1|1|GINC|SP|RB3LYP|6-31G(d)|H2O1"});
        EXPECT_FALSE(WatchMethod(job, list));
        EXPECT_EQ(job.fMethodString, c.method);
    }
}

TEST(GaussMethodFromArchive, RecordsTheMethodAndBasisFragments) {
    const TParserList list = Lines({" Test job not archived.",
                                    " 1\\1\\GINC-HOST\\FOpt\\RB3LYP\\6-31G(d)\\C2H4\\U\\D\\0\\\\#p opt\\\\T\\\\0,1\\C\\\\@"});
    TJobData job;
    WatchArc(job, list, 0, 1);
    EXPECT_FALSE(WatchMethod(job, list));
    EXPECT_EQ(job.fMethodString, "RB3LYP/6-31G(d)");
    EXPECT_EQ(test::SourceRecords(job), (std::vector<TSourceLineRec>{{1, 21, 26}, {1, 28, 35}}));
    // The archive's string is final: no prefix is added to it.
    std::string method = job.fMethodString;
    UpdateRU(job, method);
    EXPECT_EQ(method, "RB3LYP/6-31G(d)");
}

TEST(GaussMethodParts, DeleteSpacesInBrackets) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"scrf=(pcm, solvent=water) b3lyp", "scrf=(pcm,solvent=water) b3lyp"},
        {"td(nstates = 5,  root=1)", "td(nstates=5,root=1)"},
        {"((a b) c d)", "((ab) c d)"},  // any ")" closes
        {"x ) y (z", "x ) y (z"},
        {"(a\tb", "(ab"},
        {"no brackets here", "no brackets here"},
        {"", ""},
    };
    for (const auto& [in, want] : cases) {
        std::string s = in;
        DeleteSpacesInBrackets(s);
        EXPECT_EQ(s, want) << in;
    }
}

TEST(GaussMethodParts, FindBasisStr) {
    struct Case {
        std::vector<std::string> words;
        const char* basis;
        bool apparent;
    };
    const std::vector<Case> cases{
        {{}, "", false},
        {{"#p"}, "", false},
        {{"#p", "opt", "freq"}, "STO-3G", true},
        {{"#p", "Gen", "opt"}, "STO-3G", true},
        {{"#p", "6-31g(d)", "opt"}, "6-31g(d)", true},
        {{"#p", "foo", "opt"}, "foo", false},
        {{"#p", "foo", "bar"}, "", false},
        {{"#p", "foo", "LANL2DZ", "cc-pVDZ"}, "LANL2DZ", true},
        {{"6-31g", "foo"}, "foo", false},  // the first word is never a candidate
    };
    for (const Case& c : cases) {
        bool apparent = !c.apparent;
        EXPECT_EQ(FindBasisStr(c.words, apparent), c.basis) << ::testing::PrintToString(c.words);
        EXPECT_EQ(apparent, c.apparent) << ::testing::PrintToString(c.words);
    }
}

TEST(GaussMethodParts, UpdateBasisBrackets) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"B3LYP/6-31G*", "B3LYP/6-31G(d)"},
        {"B3LYP/6-31G**", "B3LYP/6-31G(d,p)"},
        {"B3LYP/6-31G***", "B3LYP/6-31G***"},
        {"6-31+G*", "6-31+G(d)"},
        {"STO-3G", "STO-3G"},
        {"*", "(d)"},
        {"", ""},
    };
    for (const auto& [in, want] : cases) {
        std::string s = in;
        UpdateBasisBrackets(s);
        EXPECT_EQ(s, want) << in;
    }
}

TEST(GaussMethodParts, UpdateRU) {
    struct Case {
        const char* in;
        bool hascm;
        std::int32_t multiplicity;
        const char* out;
    };
    const std::vector<Case> cases{
        {"B3LYP/6-31G(d)", true, 1, "RB3LYP/6-31G(d)"},
        {"B3LYP/6-31G(d)", true, 2, "UB3LYP/6-31G(d)"},
        {"B3LYP/6-31G(d)", false, 3, "RB3LYP/6-31G(d)"},  // without a charge line: closed shell
        {"b3lyp/6-31g(d)", true, 1, "rb3lyp/6-31g(d)"},
        {"b3lyp/6-31g(d)", true, 4, "ub3lyp/6-31g(d)"},
        {"6-31G", true, 1, "r6-31G"},
        {"UHF/3-21G", true, 1, "UHF/3-21G"},
        {"uhf", true, 1, "uhf"},
        {"ROHF/STO-3G", true, 2, "ROHF/STO-3G"},
        {"X", true, 2, "X"},
        {"", true, 2, ""},
    };
    for (const Case& c : cases) {
        TJobData job;
        job.fHasChargeMult = c.hascm;
        job.fMultiplicity = c.multiplicity;
        std::string s = c.in;
        UpdateRU(job, s);
        EXPECT_EQ(s, c.out) << c.in << " mult " << c.multiplicity;
    }
}

}  // namespace
}  // namespace qm
