// The word lists of the Gaussian route parser and the whole-token keyword test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "readers/gaussian_gamess/resultdata_gaussroute.h"

namespace qm {
namespace {

std::vector<std::string> Entries(const TParserList& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i) out.emplace_back(list.AnsiLine(i));
    return out;
}

TEST(GaussRouteLists, EntriesInOrder) {
    PrepareMethodsStrings();
    PrepareMethodsStrings();  // a second call changes nothing
    EXPECT_EQ(Entries(MethodsStrings()),
              (std::vector<std::string>{"hf", "b3lyp", "blyp", "b3pw91", "mpw1pw91", "am1", "mp2", "mp4",
                                        "qcisd", "ccsd", "casscf", "g1", "g2", "cbs", "uff", "dreiding", "amber",
                                        "zindo", "cis", "sac", "rpa", "g2mp2", "pm3"}));
    EXPECT_EQ(Entries(BasisesStrings()), (std::vector<std::string>{"sto-", "-31", "1g", "d95", "shc", "cep-", "lanl",
                                                                   "sdd", "cc-pv", "5d", "6d", "7f", "10f"}));
    EXPECT_EQ(Entries(KeywordsStrings()),
              (std::vector<std::string>{"test", "opt", "scan", "freq", "geom", "trajectory", "irc", "scrf", "gen",
                                        "extrabasis", "massage", "charge", "guess", "cube", "pop", "output",
                                        "field", "pseudo", "nosym"}));
}

TEST(GaussRouteLists, WordsMatchByFragment) {
    struct Case {
        const char* word;
        bool method, basis, keyword;
    };
    const std::vector<Case> cases{
        {"b3lyp/6-31g*", true, true, false},
        {"ccsd(t)/aug-cc-pvtz", true, true, false},
        {"rpbe1pbe", false, false, false},
        {"lanl2dz", false, true, false},
        {"6-311g(d,p)", false, true, false},
        {"opt=(ts,calcfc)", false, false, true},
        {"geom=allcheck", false, false, true},
        {"nosymm", false, false, true},
        {"genecp", false, false, true},
        {"", false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WordMatchesStrings(c.word, MethodsStrings()), c.method) << c.word;
        EXPECT_EQ(WordMatchesStrings(c.word, BasisesStrings()), c.basis) << c.word;
        EXPECT_EQ(WordMatchesStrings(c.word, KeywordsStrings()), c.keyword) << c.word;
    }
}

TEST(GaussRouteKeywords, KeywordIsInString) {
    struct Case {
        const char* route;
        const char* keyword;
        bool found;
        std::int32_t pos;
    };
    const std::vector<Case> cases{
        {"opt=(ts,calcfc)", "opt", true, 1},
        {"#p b3lyp opt", "opt", true, 10},
        {"#p b3lyp opt", "OPT", true, 10},  // the keyword is lower-cased
        {"optcyc=100", "opt", false, 0},
        {"nopt", "opt", false, 0},
        {"#p OPT", "opt", false, 0},  // upper-case letters separate tokens
        {"#p opt(maxcycles=5) freq", "freq", true, 21},
        {"freq=raman", "freq", true, 1},
        {"#p freqs", "freq", false, 0},
        {"a_opt_b", "opt", true, 3},
        {"iop(3/33=1)", "33", true, 7},
        {"opt opt", "opt", true, 1},
        {"", "opt", false, 0},
        {"opt", "", false, 0},
        {"geom=check", "geom=check", false, 0},  // no token holds "="
    };
    for (const Case& c : cases) {
        std::int32_t pos = -7;
        EXPECT_EQ(KeywordIsInString(c.route, c.keyword, pos), c.found) << c.route << " / " << c.keyword;
        EXPECT_EQ(pos, c.found ? c.pos : -7) << c.route << " / " << c.keyword;
    }
}

TEST(GaussRouteKeywords, KeywordIsInRouteSectionLowerCasesBoth) {
    struct Case {
        const char* route;
        const char* keyword;
        bool found;
    };
    const std::vector<Case> cases{
        {"#P B3LYP/6-31G* Freq=Raman", "freq", true},
        {"#P B3LYP/6-31G* Freq=Raman", "FREQ", true},
        {"#p b3lyp/6-31g* freqs", "freq", false},
        {"#p Opt=(TS,CalcFC) b3lyp/6-31g*", "opt", true},
        {"#p b3lyp/6-31g* scf=(optcyc=10)", "opt", false},
        {"", "opt", false},
    };
    for (const Case& c : cases) {
        TJobData job;
        job.FHasRouteSection = true;
        job.fRouteSection = c.route;
        EXPECT_EQ(KeywordIsInRouteSection(job, c.keyword), c.found) << c.route << " / " << c.keyword;
        EXPECT_EQ(job.fRouteSection, c.route);  // the job's text stays as read
    }
}

}  // namespace
}  // namespace qm
