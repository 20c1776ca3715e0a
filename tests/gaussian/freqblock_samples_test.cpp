// Normal modes read column by column from real frequency outputs: a Gaussian 16 Raman
// job on divinylbenzene (newer table layout) and the Gaussian 98 style output that xtb
// writes for the same molecule (older layout).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/withtextsimple.h"
#include "gaussian/gauss_test_helpers.h"
#include "readers/gaussian_gamess/gaussian_freqblock.h"
#include "results/resultdata_job.h"
#include "support/test_env.h"

namespace qm {
namespace {

TParserList LoadSample(const std::string& name) {
    TParserList list;
    list.LoadFromFile(test::TestData("gaussian/" + name));
    EXPECT_GT(list.Count(), 0) << name;
    return list;
}

// The lines of mode numbers of every three-column block: two lines above each
// "Frequencies --" line.
std::vector<std::int32_t> BlockStarts(const TParserList& list) {
    std::vector<std::int32_t> starts;
    for (std::int32_t i = 0; i < list.Count(); ++i)
        if (list.AnsiLine(i).starts_with(" Frequencies -- ")) starts.push_back(i - 2);
    return starts;
}

// Characters first..last (1-based) of a line, cut at its end.
std::string_view Range(std::string_view line, std::int32_t first, std::int32_t last) {
    if (first < 1 || static_cast<std::size_t>(first) > line.size()) return {};
    return line.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
}

std::vector<std::string> Words(std::string_view s) { return SeekStrings(s); }

std::vector<std::string> DescriptionOf(const TFreqGeometry& mode) {
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < mode.Description.Count(); ++i) out.emplace_back(mode.Description.AnsiLine(i));
    return out;
}

// Every mode of a sample, read as the frequency reader does: one mode per column of
// every block, the atom list of the table.
struct SampleModes {
    TParserList list;
    test::FakeStore store;
    std::unique_ptr<TJobData> job;
    std::vector<std::int32_t> begs;       // mode-number line of each mode's block
    std::vector<std::int32_t> columns;    // column of each mode
    std::vector<std::int32_t> rowcounts;  // linescount of each call
};

std::unique_ptr<SampleModes> ReadAllModes(const std::string& name, std::int32_t atomscount) {
    auto s = std::make_unique<SampleModes>();
    s->list = LoadSample(name);
    s->job = std::make_unique<TJobData>(&s->store);
    TIntArray atoms;
    for (std::int32_t i = 0; i < atomscount; ++i) atoms.Add(6);
    for (const std::int32_t beg : BlockStarts(s->list)) {
        const std::int32_t ncols = static_cast<std::int32_t>(Words(s->list.AnsiLine(beg)).size());
        for (std::int32_t c = 0; c < ncols; ++c) {
            TFreqGeometry& mode = s->job->GrowFrequencies();
            std::int32_t rows = -1;
            ReadFreqsFromGaussList(mode, s->list, beg, beg + atomscount + 4, atoms, c, rows);
            s->begs.push_back(beg);
            s->columns.push_back(c);
            s->rowcounts.push_back(rows);
        }
    }
    return s;
}

struct ModeCase {
    std::int32_t mode;
    double freq;
    const char* sym;
    double irinten;
    double ramact;
    std::int32_t atom;  // 0-based atom whose displacement is checked
    TVect disp;
    const char* name;
};

void CheckModes(const SampleModes& s, const std::vector<ModeCase>& cases) {
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.mode);
        const TFreqGeometry& mode = s.job->Frequency(c.mode);
        EXPECT_DOUBLE_EQ(mode.FFreq, c.freq);
        EXPECT_EQ(mode.FSym, c.sym);
        EXPECT_TRUE(mode.FHasIRInten);
        EXPECT_DOUBLE_EQ(mode.FIRInten, c.irinten);
        EXPECT_TRUE(mode.FHasRamAct);
        EXPECT_DOUBLE_EQ(mode.FRamAct, c.ramact);
        EXPECT_FALSE(mode.FHasDipStr);
        EXPECT_FALSE(mode.FHasRotStr);
        const TVect d = mode.GetVect(c.atom);
        EXPECT_DOUBLE_EQ(d.x, c.disp.x);
        EXPECT_DOUBLE_EQ(d.y, c.disp.y);
        EXPECT_DOUBLE_EQ(d.z, c.disp.z);
        EXPECT_EQ(mode.Name, c.name);
    }
}

TEST(GaussFreqBlockSamples, RamanJobGivesEveryModeInPrintedOrder) {
    const auto s = ReadAllModes("freq_dvb_raman.out", 20);
    ASSERT_EQ(s->job->FrequenciesCount(), 54);  // 3 x 20 - 6 modes, three per block
    EXPECT_FALSE(s->job->FSignificantReadError);
    EXPECT_FALSE(s->job->FNonSignificantReadError);
    for (std::int32_t i = 0; i < 54; ++i) {
        SCOPED_TRACE(i);
        const TFreqGeometry& mode = s->job->Frequency(i);
        EXPECT_EQ(mode.Count(), 20);
        EXPECT_EQ(s->rowcounts[static_cast<std::size_t>(i)], 20);
        EXPECT_EQ(mode.sourcebeg, s->begs[static_cast<std::size_t>(i)]);
        EXPECT_EQ(mode.sourcelast, s->begs[static_cast<std::size_t>(i)] + 24);
        if (i > 0) {
            EXPECT_GE(mode.FFreq, s->job->Frequency(i - 1).FFreq);
        }
    }
    CheckModes(*s, {
                       {0, 53.1117, "AU", 0.0340, 0.0000, 0, {0.00, 0.00, -0.08}, "Frequency 53.11 (AU)"},
                       {1, 84.6059, "BG", 0.0000, 2.6793, 1, {0.00, -0.00, 0.13}, "Frequency 84.61 (BG)"},
                       {2, 149.2231, "AU", 0.3732, 0.0000, 19, {-0.00, 0.00, -0.06}, "Frequency 149.22 (AU)"},
                       {51, 3469.8386, "AG", 0.0000, 103.3785, 5, {0.47, 0.40, -0.00}, "Frequency 3469.84 (AG)"},
                       {52, 3548.4139, "BU", 0.0043, 0.0000, 10, {0.49, -0.07, -0.00}, "Frequency 3548.41 (BU)"},
                       {53, 3548.4260, "AG", 0.0000, 137.6843, 19, {0.00, -0.00, -0.00}, "Frequency 3548.43 (AG)"},
                   });
}

TEST(GaussFreqBlockSamples, AbstractHoldsEveryValueLineOfTheColumn) {
    const auto s = ReadAllModes("freq_dvb_raman.out", 20);
    ASSERT_GE(s->job->FrequenciesCount(), 2);
    EXPECT_EQ(DescriptionOf(s->job->Frequency(1)),
              (std::vector<std::string>{"Symmetry    BG", "Frequency   84.6059", "Red. masses 2.4826",
                                        "Frc consts  0.0105", "IR Inten    0.0000", "Raman Activ 2.6793",
                                        "Depolar (P) 0.7500", "Depolar (U) 0.8571"}));
}

// Every source range of a mode covers exactly the values of its column: on each table
// row the three components, on each value line the one value, on the heading its
// "X Y Z".
void CheckSourceRanges(const SampleModes& s, std::int32_t modenum) {
    SCOPED_TRACE(modenum);
    const TFreqGeometry& mode = s.job->Frequency(modenum);
    const std::int32_t c = s.columns[static_cast<std::size_t>(modenum)];
    const std::int32_t beg = s.begs[static_cast<std::size_t>(modenum)];
    std::int32_t rows = 0;
    std::int32_t values = 0;
    bool heading = false;
    for (std::int32_t k = 0; k < mode.sourcelines.Count(); ++k) {
        const TSourceLineRec rec = mode.sourcelines.GetItem(k);
        const std::string_view line = s.list.AnsiLine(rec.line);
        const std::vector<std::string> inrange = Words(Range(line, rec.first, rec.last));
        const std::vector<std::string> all = Words(line);
        if (line.find("Atom") != std::string_view::npos) {
            heading = true;
            EXPECT_EQ(inrange, (std::vector<std::string>{"X", "Y", "Z"}));
        } else if (rec.line > beg && line.find("--") != std::string_view::npos) {
            ++values;
            const std::vector<std::string> vals = Words(line.substr(15));
            ASSERT_GT(vals.size(), static_cast<std::size_t>(c));
            EXPECT_EQ(inrange, std::vector<std::string>{vals[static_cast<std::size_t>(c)]}) << line;
        } else if (rec.line == beg + 1) {
            ++values;
            ASSERT_GT(all.size(), static_cast<std::size_t>(c));
            EXPECT_EQ(inrange, std::vector<std::string>{all[static_cast<std::size_t>(c)]}) << line;
        } else {
            ++rows;
            ASSERT_GE(all.size(), static_cast<std::size_t>(3 * c + 5));
            const auto first = all.begin() + 3 * c + 2;
            EXPECT_EQ(inrange, std::vector<std::string>(first, first + 3)) << line;
        }
    }
    EXPECT_EQ(rows, 20);
    EXPECT_TRUE(heading);
    EXPECT_GE(values, 5);
}

TEST(GaussFreqBlockSamples, NewerLayoutSourceRangesCoverTheColumn) {
    const auto s = ReadAllModes("freq_dvb_raman.out", 20);
    ASSERT_EQ(s->job->FrequenciesCount(), 54);
    for (const std::int32_t m : {0, 1, 2, 25, 53}) CheckSourceRanges(*s, m);
    // The newer layout: rows 11..33 shifted by 23 per column.
    const TSourceLineRec first = s->job->Frequency(1).sourcelines.GetItem(0);
    EXPECT_EQ(first.first, 34);
    EXPECT_EQ(first.last, 56);
}

TEST(GaussFreqBlockSamples, OlderLayoutReadsTheSameWay) {
    const auto s = ReadAllModes("freq_xtb_g98.out", 20);
    ASSERT_EQ(s->job->FrequenciesCount(), 54);
    EXPECT_FALSE(s->job->FSignificantReadError);
    EXPECT_FALSE(s->job->FNonSignificantReadError);
    CheckModes(*s, {
                       {0, 26.1517, "a", 0.0024, 0.0000, 0, {0.00, 0.00, 0.14}, "Frequency 26.15 (a)"},
                       {2, 119.2054, "a", 0.2011, 0.0000, 10, {0.00, 0.00, 0.42}, "Frequency 119.21 (a)"},
                       {52, 3131.4182, "a", 102.6222, 0.0000, 13, {0.13, -0.46, 0.00}, "Frequency 3131.42 (a)"},
                       {53, 3131.4272, "a", 0.0000, 0.0000, 19, {-0.46, 0.06, 0.00}, "Frequency 3131.43 (a)"},
                   });
    for (const std::int32_t m : {0, 1, 2, 53}) CheckSourceRanges(*s, m);
    const TSourceLineRec first = s->job->Frequency(2).sourcelines.GetItem(0);
    EXPECT_EQ(first.first, 55);  // 9..31 shifted by two columns
    EXPECT_EQ(first.last, 77);
    EXPECT_EQ(DescriptionOf(s->job->Frequency(0)),
              (std::vector<std::string>{"Symmetry    a", "Frequency   26.1517", "Red. masses 8.6615",
                                        "Frc consts  0.0000", "IR Inten    0.0024", "Raman Activ 0.0000",
                                        "Depolar     0.0000"}));
}

}  // namespace
}  // namespace qm
