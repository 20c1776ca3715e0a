// The anharmonic tables of a Gaussian frequency job ("Anharmonic Infrared
// Spectroscopy") read into the job's five anharmonic spectra.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gaussian/gauss_test_helpers.h"
#include "readers/gaussian_gamess/gaussian_job.h"
#include "readers/gaussian_gamess/gaussian_job_detail.h"
#include "readers/gaussian_gamess/register_gaussian.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"
#include "support/test_env.h"

namespace qm {
namespace {

const char* const cFixture = "gaussian/anharm_water_synthetic.log";

TParserList LoadFixture() {
    TParserList list;
    list.LoadFromFile(test::TestData(cFixture));
    EXPECT_GT(list.Count(), 100);
    return list;
}

std::vector<double> Values(const TDoubleArray& a) {
    std::vector<double> out;
    for (std::int32_t i = 0; i < a.Count(); ++i) out.push_back(a.GetItem(i));
    return out;
}

// The first line at or after `from` that begins with `text`.
std::int32_t LineStarting(const TParserList& list, std::string_view text, std::int32_t from = 0) {
    for (std::int32_t i = from; i < list.Count(); ++i)
        if (list.AnsiLine(i).starts_with(text)) return i;
    return -1;
}

TParserList Without(const TParserList& list, std::int32_t first, std::int32_t last) {
    TParserList out;
    for (std::int32_t i = 0; i < list.Count(); ++i)
        if (i < first || i > last) out.Add(list.AnsiLine(i));
    return out;
}

class GaussAnharm : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGaussianReaders();
        SetDoNotShowSpecHints(true);
    }
    void TearDown() override { SetDoNotShowSpecHints(false); }

    static const TJobData& ReadOne(TResultData& store, const TParserList& list) {
        AddFromList(store, list, jftGauss, 0, list.Count() - 1);
        EXPECT_EQ(store.JobsCount(), 1);
        return store.Job(0);
    }
};

TEST_F(GaussAnharm, FrequencyJobGetsFiveSpectraFromTheIntensityTables) {
    const TParserList list = LoadFixture();
    TResultData store;
    const TJobData& job = ReadOne(store, list);
    EXPECT_EQ(job.ftype, jtfreq);
    EXPECT_TRUE(job.fCorrect);
    EXPECT_EQ(job.FrequenciesCount(), 3);
    EXPECT_TRUE(job.FThermochemData.HasZPE);
    EXPECT_DOUBLE_EQ(job.FThermochemData.ZPE, 0.021213);

    ASSERT_TRUE(job.FHasAnharmSpectra);
    const TAnharmSpectraData& data = job.FAnharmSpectraData;
    EXPECT_EQ(data.SpecName, "Anharmonic spectrum");
    ASSERT_EQ(data.FSpectrumsCount, 5);
    const std::vector<std::string> names{"Fund. bands (Eharm-Iharm)", "Fund. bands (Eanharm-Ianharm)",
                                         "Overtones (anharm)", "Combination Bands (anharm)", "All together (anharm)"};
    for (std::size_t k = 0; k < names.size(); ++k) EXPECT_EQ(data.FSpectrums[k].name, names[k]);

    // The integrated intensities (km/mol), not the dipole strengths of the second set.
    EXPECT_EQ(Values(data.FSpectrums[0].freqs), (std::vector<double>{3849.371, 3727.204, 1712.952}));
    EXPECT_EQ(Values(data.FSpectrums[0].intens), (std::vector<double>{14.54372391, 1.90358234, 70.12946217}));
    EXPECT_EQ(Values(data.FSpectrums[1].freqs), (std::vector<double>{3657.127, 3592.530, 1666.312}));
    EXPECT_EQ(Values(data.FSpectrums[1].intens), (std::vector<double>{12.79315843, 2.66617512, 67.45983301}));
    EXPECT_EQ(Values(data.FSpectrums[2].freqs), (std::vector<double>{7193.862, 7101.338, 3308.218}));
    EXPECT_EQ(Values(data.FSpectrums[2].intens), (std::vector<double>{0.21342617, 0.47530266, 0.63290125}));
    EXPECT_EQ(Values(data.FSpectrums[3].freqs), (std::vector<double>{7066.937, 5317.426, 5238.391}));
    EXPECT_EQ(Values(data.FSpectrums[3].intens), (std::vector<double>{8.86390011, 3.72009124, 0.25402710}));

    // All together: the anharmonic fundamentals, then the overtones, then the combinations.
    std::vector<double> allfreqs;
    std::vector<double> allintens;
    for (std::size_t k = 1; k <= 3; ++k) {
        for (double v : Values(data.FSpectrums[k].freqs)) allfreqs.push_back(v);
        for (double v : Values(data.FSpectrums[k].intens)) allintens.push_back(v);
    }
    EXPECT_EQ(Values(data.FSpectrums[4].freqs), allfreqs);
    EXPECT_EQ(Values(data.FSpectrums[4].intens), allintens);

    // The nine table rows are job source lines, whole.
    const std::int32_t firstrow = LineStarting(list, "      1(1)");
    ASSERT_GE(firstrow, 0);
    bool found = false;
    for (const TSourceLineRec& r : test::SourceRecords(job))
        if (r.line == firstrow) {
            found = true;
            EXPECT_EQ(r.first, 1u);
            EXPECT_EQ(r.last, list.AnsiLine(firstrow).size());
        }
    EXPECT_TRUE(found);
}

// A missing title or a table without rows leaves the job without anharmonic spectra,
// while the modes and the thermochemistry are read as before.
struct MissingCase {
    const char* name;
    const char* firstline;  // the first line removed (first match after the section title)
    std::int32_t count;     // lines removed from it on
};

class GaussAnharmMissing : public ::testing::TestWithParam<MissingCase> {
protected:
    void SetUp() override {
        RegisterGaussianReaders();
        SetDoNotShowSpecHints(true);
    }
    void TearDown() override { SetDoNotShowSpecHints(false); }
};

TEST_P(GaussAnharmMissing, NothingIsStored) {
    const MissingCase& c = GetParam();
    const TParserList full = LoadFixture();
    const std::int32_t section = LineStarting(full, "              Anharmonic Infrared Spectroscopy");
    ASSERT_GE(section, 0);
    const std::int32_t cut = LineStarting(full, c.firstline, section);
    ASSERT_GE(cut, 0);
    const TParserList list = Without(full, cut, cut + c.count - 1);
    TResultData store;
    AddFromList(store, list, jftGauss, 0, list.Count() - 1);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.FrequenciesCount(), 3);
    EXPECT_TRUE(job.FThermochemData.HasZPE);
    EXPECT_FALSE(job.FHasAnharmSpectra);
    EXPECT_EQ(job.FAnharmSpectraData.FSpectrumsCount, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, GaussAnharmMissing,
    ::testing::Values(MissingCase{"NoSectionTitle", "              Anharmonic Infrared", 1},
                      MissingCase{"NoFundamentalTitle", " Fundamental Bands", 1},
                      MissingCase{"NoOvertonesTitle", " Overtones", 1},
                      MissingCase{"NoCombinationTable", " Combination Bands", 7},
                      MissingCase{"CombinationTableWithoutRows", "      2(1)        1(1)", 3}),
    [](const ::testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });

TEST(GaussAnharmRows, NumbersAreTheWordsHoldingAPoint) {
    using gaussjob::AnharmRowNumbers;
    EXPECT_EQ(AnharmRowNumbers("      1(1)                  3849.371   3657.127     14.54372391     12.79315843"),
              (std::vector<double>{3849.371, 3657.127, 14.54372391, 12.79315843}));
    EXPECT_EQ(AnharmRowNumbers("      2(1)        1(1)      7576.575   7066.937                      8.86390011"),
              (std::vector<double>{7576.575, 7066.937, 8.86390011}));
    // An overflowing field holds no point; a damaged word with one reads 0.
    EXPECT_EQ(AnharmRowNumbers("      1(1)   3849.371   3657.127   **********   1.2x5"),
              (std::vector<double>{3849.371, 3657.127, 0.0}));
    EXPECT_EQ(AnharmRowNumbers("1.5E+03 .5 -2."), (std::vector<double>{1500.0, 0.5, -2.0}));
    EXPECT_TRUE(AnharmRowNumbers("   Mode(n)   E(harm)").empty());
    EXPECT_TRUE(AnharmRowNumbers("").empty());
}

TEST(GaussAnharmRows, ShortRowsAndTablesRunningToTheLastLine) {
    const TParserList list = test::Lines({
        "              Anharmonic Infrared Spectroscopy",
        " Fundamental Bands",
        " -----------------",
        "   Mode(n)                  E(harm)   E(anharm)        I(harm)       I(anharm)",
        "      1(1)                  3849.371   3657.127     14.54372391",
        " Overtones",
        "      1(2)                  7698.742",
        " Combination Bands",
        "      2(1)        1(1)      7576.575   7066.937                      8.86390011",
        "      3(1)        1(1)      5562.323   5317.426                      3.72009124",
    });
    test::FakeStore store;
    TJobData job{&store};
    ASSERT_TRUE(gaussjob::ReadAnharmFreqData(job, list, 0, list.Count() - 1));
    const TAnharmSpectraData& data = job.FAnharmSpectraData;
    ASSERT_EQ(data.FSpectrumsCount, 5);
    // A fundamental row with three numbers: the fourth reads 0.
    EXPECT_EQ(Values(data.FSpectrums[1].intens), (std::vector<double>{0.0}));
    EXPECT_EQ(Values(data.FSpectrums[0].intens), (std::vector<double>{14.54372391}));
    // An overtone row with one number gives it as the intensity, the energy 0.
    EXPECT_EQ(Values(data.FSpectrums[2].freqs), (std::vector<double>{0.0}));
    EXPECT_EQ(Values(data.FSpectrums[2].intens), (std::vector<double>{7698.742}));
    // The combination rows run to the window's last line.
    EXPECT_EQ(Values(data.FSpectrums[3].freqs), (std::vector<double>{7066.937, 5317.426}));
    EXPECT_EQ(data.FSpectrums[4].freqs.Count(), 4);
    EXPECT_EQ(job.fSourceLines.Count(), 4);

    // A window that ends before the combination rows has none: nothing is stored.
    TJobData other{&store};
    EXPECT_FALSE(gaussjob::ReadAnharmFreqData(other, list, 0, 7));
    EXPECT_FALSE(other.FHasAnharmSpectra);
    EXPECT_EQ(other.fSourceLines.Count(), 0);
    // Windows outside the text find nothing and never fail.
    EXPECT_FALSE(gaussjob::ReadAnharmFreqData(other, list, 20, 40));
    EXPECT_FALSE(gaussjob::ReadAnharmFreqData(other, list, -5, -1));
    EXPECT_FALSE(gaussjob::ReadAnharmFreqData(other, list, 5, 2));
}

TEST(GaussAnharmRows, TitleAtAnotherColumnIsNotTheSection) {
    const TParserList list = test::Lines({
        " Anharmonic Infrared Spectroscopy",
        " Fundamental Bands",
        "      1(1)                  3849.371   3657.127     14.54372391     12.79315843",
        " Overtones",
        "      1(2)                  7698.742   7193.862                      0.21342617",
        " Combination Bands",
        "      2(1)        1(1)      7576.575   7066.937                      8.86390011",
    });
    TJobData job;
    EXPECT_FALSE(gaussjob::ReadAnharmFreqData(job, list, 0, list.Count() - 1));
    EXPECT_FALSE(job.FHasAnharmSpectra);
}

TEST_F(GaussAnharm, OutputCutAnywhereNeverFails) {
    const TParserList full = LoadFixture();
    bool sawspectra = false;
    for (std::int32_t cut = 1; cut <= full.Count(); ++cut) {
        TParserList part;
        for (std::int32_t i = 0; i < cut; ++i) part.Add(full.AnsiLine(i));
        TResultData store;
        ASSERT_NO_THROW(AddFromList(store, part, jftGauss, 0, part.Count() - 1)) << cut;
        if (store.JobsCount() == 0) continue;
        const TJobData& job = store.Job(0);
        if (!job.FHasAnharmSpectra) continue;
        sawspectra = true;
        ASSERT_EQ(job.FAnharmSpectraData.FSpectrumsCount, 5) << cut;
        // Once the spectra are there, each table has at least one row.
        for (std::size_t k = 0; k < 4; ++k) EXPECT_GT(job.FAnharmSpectraData.FSpectrums[k].freqs.Count(), 0) << cut;
    }
    EXPECT_TRUE(sawspectra);
}

}  // namespace
}  // namespace qm
