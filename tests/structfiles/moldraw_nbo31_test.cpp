// The Moldraw and NBO FILE31 readers, on fixtures written from their layouts
// (tests/data/structfiles/layout) and variants of them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "structfiles/moldraw_nbo31.h"
#include "structfiles_support.h"

namespace qm::test {
namespace {

class MoldrawNbo31 : public StructFilesTest {};

TEST_F(MoldrawNbo31, MoldrawWithModesAndCharges) {
    const TParserList text = LoadFixture("structfiles/layout/water_moldraw.mol");
    const TResultData store = LoadStructFixture("layout/water_moldraw.mol");
    EXPECT_EQ(store.fType, jftMoldraw);
    ExpectOneCorrectJob(store, "Frequencies", 3);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fdescription.AnsiLine(0), text.AnsiLine(1));
    const TMainGeometry& main = job.MainGeometry();
    EXPECT_EQ(job.fatoms[0], 8);
    EXPECT_DOUBLE_EQ(main[1].y, NumberWord(text.AnsiLine(4), 2));
    // The coordinate block ends with its 0 line: its range is recorded.
    EXPECT_EQ(main.sourcebeg, 3);
    EXPECT_EQ(main.sourcelast, 5);
    EXPECT_EQ(main.BondsCount(), 2);
    ASSERT_EQ(job.FrequenciesCount(), 3);
    const std::vector<std::int32_t> heads = LinesWith(text, "FREQUENCY");
    for (std::int32_t k = 0; k < 3; ++k) {
        const TFreqGeometry& mode = job.Frequency(k);
        const std::int32_t head = heads[static_cast<std::size_t>(k)];
        EXPECT_DOUBLE_EQ(mode.FFreq, NumberWord(text.AnsiLine(head), -1));
        EXPECT_EQ(mode.Description.Count(), 5);
        ASSERT_EQ(mode.Count(), 3);
        EXPECT_DOUBLE_EQ(mode[2].y, NumberWord(text.AnsiLine(head + 7), -2));
    }
    const TAtomPropRec* charges = PropNamed(main, "Atomic charges");
    ASSERT_NE(charges, nullptr);
    EXPECT_DOUBLE_EQ(charges->values[0], NumberWord(text.AnsiLine(LinesWith(text, "CHARGE").front() + 1), -1));
}

TEST_F(MoldrawNbo31, MoldrawVariants) {
    const std::vector<std::string> lines = AllLines(LoadFixture("structfiles/layout/water_moldraw.mol"));
    // Without VIBRATIONS: a single point, no modes.
    std::vector<std::string> single(lines.begin(), lines.begin() + 7);
    TResultData store = ReadAs(LinesOf(single), jftMoldraw);
    ExpectOneCorrectJob(store, "Single point", 3);
    EXPECT_EQ(store.Job(0).FrequenciesCount(), 0);
    // A block ended by a text line keeps its atoms but not its range.
    std::vector<std::string> texted = single;
    texted[6] = "END OF ATOMS";
    store = ReadAs(LinesOf(texted), jftMoldraw);
    ASSERT_EQ(store.JobsCount(), 1);
    EXPECT_EQ(store.Job(0).fatoms.Count(), 3);
    EXPECT_EQ(store.Job(0).MainGeometry().sourcelast, 0);
    // "CHARGE" without its trailing blank is no charge block.
    std::vector<std::string> nocharge = lines;
    for (std::string& l : nocharge)
        if (l == "CHARGE ") l = "CHARGE";
    store = ReadAs(LinesOf(nocharge), jftMoldraw);
    EXPECT_EQ(PropNamed(store.Job(0).MainGeometry(), "Atomic charges"), nullptr);
    // A displacement that is no number ends the reading; the job is marked.
    std::vector<std::string> bad = lines;
    bad[static_cast<std::size_t>(LinesWith(LinesOf(lines), "FREQUENCY")[1] + 6)] = "   1   8    0.0000    x    0.1";
    store = ReadAs(LinesOf(bad), jftMoldraw);
    EXPECT_TRUE(NotReadProperly(store));
}

TEST_F(MoldrawNbo31, File31CoordinatesAndBasis) {
    const TParserList text = LoadFixture("structfiles/layout/water_nbo.31");
    const TResultData store = LoadStructFixture("layout/water_nbo.31");
    EXPECT_EQ(store.fType, jftNBO31);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_TRUE(job.FHideJobNode);
    EXPECT_EQ(job.MainGeometry().Name, "FILE31 (coordinates+basis set)");
    EXPECT_EQ(job.MainGeometry().Description.Count(), 2);
    ASSERT_EQ(job.fatoms.Count(), 3);
    EXPECT_EQ(job.fatoms[0], 8);
    EXPECT_DOUBLE_EQ(job.MainGeometry()[2].z, NumberWord(text.AnsiLine(8), 3));
    EXPECT_TRUE(job.FBasisData.Existing);
    EXPECT_EQ(job.FBasisData.ShellsCount(), 5);  // the SP entry gives two shells
    EXPECT_EQ(job.FBasisData.GetAOsCount(), 7);

    // The point of x in column 13 (six decimals) reads the same.
    std::vector<std::string> lines = AllLines(text);
    for (std::int32_t i = 6; i <= 8; ++i) {
        const std::vector<std::string> w = WordsOf(lines[static_cast<std::size_t>(i)]);
        char row[64];
        std::snprintf(row, sizeof row, " %4s%14.6f%14.6f%14.6f", w[0].c_str(), std::stod(w[1]), std::stod(w[2]),
                      std::stod(w[3]));
        lines[static_cast<std::size_t>(i)] = row;
    }
    const TResultData wide = ReadAs(LinesOf(lines), jftNBO31);
    ASSERT_EQ(wide.Job(0).fatoms.Count(), 3);
    ExpectVectors(wide.Job(0).MainGeometry(),
                  {job.MainGeometry()[0], job.MainGeometry()[1], job.MainGeometry()[2]}, 1e-9);
    // Without the header the job stays without atoms (and is kept).
    lines[2] = " Basis information";
    const TResultData none = ReadAs(LinesOf(lines), jftNBO31);
    ASSERT_EQ(none.JobsCount(), 1);
    EXPECT_EQ(none.Job(0).fatoms.Count(), 0);
}

}  // namespace
}  // namespace qm::test
