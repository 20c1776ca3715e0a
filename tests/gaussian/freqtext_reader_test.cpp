// The Gaussian frequency text reader: the geometry table and the mode blocks after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "gaussian/gauss_test_helpers.h"
#include "readers/gaussian_gamess/gaussian_freqtext.h"
#include "readers/gaussian_gamess/register_gaussian.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"
#include "support/test_env.h"

namespace qm::test {
namespace {

TResultData Load(const std::string& relative) {
    RegisterGaussianReaders();
    TResultData store;
    std::string error;
    EXPECT_TRUE(LoadFileIntoStore(store, TestData(relative), jftUnknown, error)) << error;
    return store;
}

TEST(GaussFreqText, ModesAreThoseOfTheOutputTheTextWasMadeFrom) {
    const TResultData text = Load("gaussian_inputs/dvb_freq.txt");
    EXPECT_EQ(text.fType, jftGaussFreqChk);
    const TResultData output = Load("gaussian/freq_xtb_g98.out");
    ASSERT_EQ(text.JobsCount(), 1);
    ASSERT_EQ(output.JobsCount(), 1);
    const TJobData& job = text.Job(0);
    const TJobData& ref = output.Job(0);
    EXPECT_EQ(job.fname, "Gaussian formchk file");
    EXPECT_EQ(job.MainGeometry().Name, "Geometry from file");
    EXPECT_TRUE(job.fCorrect);
    ASSERT_EQ(job.fatoms.Count(), 20);
    for (std::int32_t i = 0; i < 20; ++i) {
        EXPECT_EQ(job.fatoms[i], ref.fatoms[i]) << i;
        EXPECT_DOUBLE_EQ(job.MainGeometry()[i].y, ref.MainGeometry()[i].y) << i;
    }
    EXPECT_EQ(job.MainGeometry().sourcelines.Count(), 20);
    ASSERT_EQ(job.FrequenciesCount(), 54);
    ASSERT_EQ(ref.FrequenciesCount(), 54);
    for (std::int32_t m = 0; m < 54; ++m) {
        const TFreqGeometry& a = job.Frequency(m);
        const TFreqGeometry& b = ref.Frequency(m);
        EXPECT_DOUBLE_EQ(a.FFreq, b.FFreq) << m;
        EXPECT_DOUBLE_EQ(a.FIRInten, b.FIRInten) << m;
        ASSERT_EQ(a.Count(), 20) << m;
        for (std::int32_t i = 0; i < 20; ++i) EXPECT_DOUBLE_EQ(a[i].z, b[i].z) << m << " " << i;
    }
    EXPECT_EQ(job.Frequency(0).Name.substr(0, 14), "1: Frequency 2");
}

// A text of `atoms` hydrogen atoms with the given lines after the table.
TParserList Hydrogens(const std::vector<std::string>& after, std::int32_t atoms = 2) {
    std::vector<std::string> lines{" Center     Atomic                     Coordinates (Angstroms)",
                                   " Number     Number                      X           Y           Z",
                                   " -----------------------------------------------------------"};
    for (std::int32_t i = 1; i <= atoms; ++i)
        lines.push_back("      " + std::to_string(i) + "          1            0.000000    0.000000    " +
                        std::to_string(0.74 * (i - 1)));
    lines.push_back(" -----------------------------------------------------------");
    lines.insert(lines.end(), after.begin(), after.end());
    return Lines(lines);
}

std::vector<std::string> Block(const std::string& number, const std::string& freq,
                               const std::vector<std::string>& rows = {"   1   1     0.00   0.00   0.71",
                                                                       "   2   1     0.00   0.00  -0.71"}) {
    std::vector<std::string> block{"                      " + number, "                        a",
                                   " Frequencies --  " + freq, " Atom AN      X      Y      Z"};
    block.insert(block.end(), rows.begin(), rows.end());
    return block;
}

TEST(GaussFreqText, OneBlockOfOneColumnGivesOneNamedMode) {
    TResultData store;
    TJobData& job = store.AddNewJob();
    ReadGaussFreqChk(job, Hydrogens(Block("1", "4401.2100")));
    ASSERT_EQ(job.FrequenciesCount(), 1);
    EXPECT_DOUBLE_EQ(job.Frequency(0).FFreq, 4401.21);
    EXPECT_DOUBLE_EQ(job.Frequency(0)[1].z, -0.71);
    EXPECT_EQ(job.Frequency(0).Name, "1: Frequency 4401.21 (a)");
}

TEST(GaussFreqText, FrequenciesLineAfterACorrespondenceCheckIsPassedOver) {
    std::vector<std::string> after{" Checking correspondance of normal modes", " Frequencies --  99.0"};
    const std::vector<std::string> block = Block("1", "4401.2100");
    after.insert(after.end(), block.begin(), block.end());
    TResultData store;
    TJobData& job = store.AddNewJob();
    ReadGaussFreqChk(job, Hydrogens(after));
    ASSERT_EQ(job.FrequenciesCount(), 1);
    EXPECT_DOUBLE_EQ(job.Frequency(0).FFreq, 4401.21);
}

TEST(GaussFreqText, BlockWithADamagedRowEndsOnlyItsOwnColumns) {
    // The first table ends before its last atom (a table that may lack rows) and its
    // second row is damaged.
    std::vector<std::string> after = Block("1", "100.0", {"   1   1     0.00   0.00   0.71", "  xx damaged row", ""});
    const std::vector<std::string> second = Block(
        "2", "200.0",
        {"   1   1     0.00   0.00   0.71", "   2   1     0.00   0.00  -0.71", "   3   1     0.00   0.00  0.1"});
    after.insert(after.end(), second.begin(), second.end());
    TResultData store;
    TJobData& job = store.AddNewJob();
    ReadGaussFreqChk(job, Hydrogens(after, 3));
    ASSERT_EQ(job.FrequenciesCount(), 2);
    EXPECT_TRUE(job.FSignificantReadError);
    EXPECT_DOUBLE_EQ(job.Frequency(1).FFreq, 200.0);
    ASSERT_EQ(job.Frequency(1).Count(), 3);
    EXPECT_DOUBLE_EQ(job.Frequency(1)[2].z, 0.1);
    EXPECT_EQ(job.fname, "Gaussian formchk file (can't read properly)");
}

TEST(GaussFreqText, TextWithoutTableOrWithABadRow) {
    TResultData store;
    TJobData& job = store.AddNewJob();
    ReadGaussFreqChk(job, Lines({" Frequencies --  1.0"}));
    EXPECT_EQ(job.fatoms.Count(), 0);
    EXPECT_EQ(job.fname, "");
    TJobData& bad = store.AddNewJob();
    TParserList list = Hydrogens({});
    list.Clear();
    for (const char* line : {" Center     Atomic                     Coordinates (Angstroms)",
                             "      1          1            0.000000    0.000000    0.000000",
                             "      2          H            0.000000    0.000000    0.740000"})
        list.Add(line);
    EXPECT_THROW(ReadGaussFreqChk(bad, list), EConvertError);
    EXPECT_EQ(bad.fatoms.Count(), 1);
}

TEST(GaussFreqText, CutTextsNeverCrash) {
    TParserList whole;
    whole.LoadFromFile(TestData("gaussian_inputs/dvb_freq.txt"));
    for (std::int32_t cut = 0; cut <= whole.Count(); cut += 5) {
        TParserList part;
        for (std::int32_t i = 0; i < cut; ++i) part.Add(whole.AnsiLine(i));
        TResultData store;
        TJobData& job = store.AddNewJob();
        EXPECT_NO_THROW(ReadGaussFreqChk(job, part)) << cut;
        EXPECT_LE(job.FrequenciesCount(), 54) << cut;
        for (std::int32_t m = 0; m < job.FrequenciesCount(); ++m) EXPECT_LE(job.Frequency(m).Count(), 20) << cut;
    }
}

}  // namespace
}  // namespace qm::test
