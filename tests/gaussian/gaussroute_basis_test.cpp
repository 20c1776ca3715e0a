// General-basis printouts and electron counts of a Gaussian job.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gaussian/gauss_test_helpers.h"
#include "readers/gaussian_gamess/resultdata_gaussroute.h"

namespace qm {
namespace {

using test::Lines;

struct BasisCall {
    const TBasisData* basis;
    std::int32_t begline, lastline;
    bool g03format;
};

// Installs a recording basis reader for the life of the object.
class RecordingBasisReader {
public:
    RecordingBasisReader()
        : previous_(SetGaussBasisListReader([this](TBasisData& basis, const TParserList&, std::int32_t begline,
                                                   std::int32_t lastline, bool g03format) {
              calls.push_back({&basis, begline, lastline, g03format});
          })) {}
    ~RecordingBasisReader() { SetGaussBasisListReader(previous_); }
    RecordingBasisReader(const RecordingBasisReader&) = delete;
    RecordingBasisReader& operator=(const RecordingBasisReader&) = delete;

    std::vector<BasisCall> calls;

private:
    TGaussBasisListReader previous_;
};

const std::vector<std::string> kJob{
    " #p hf/gen gfinput",                                                           // 0
    " ------------------",                                                          // 1
    " Basis set in the form of general basis input:",                               // 2
    " 1 0",                                                                         // 3
    " S   3 1.00       0.000000000000",                                             // 4
    " ****",                                                                        // 5
    "     5 alpha electrons        4 beta electrons",                               // 6
    " AO basis set in the form of general basis input (Overlap normalization):",    // 7
    "    xx alpha electrons        4 beta electrons",                               // 8
    " Alpha  occ. eigenvalues --   -1.00000",                                       // 9
    "     7 alpha electrons        7 beta electrons",                               // 10
    " Basis set in the form of general basis input:",                               // 11
};

TEST(GaussBasisScan, PrintoutsAndCountsUpToTheOccupiedEigenvalues) {
    RecordingBasisReader reader;
    const TParserList list = Lines(kJob);
    TJobData job;
    WatchBasis_alphabetaelectronscount(job, list, 0, list.Count() - 1);

    ASSERT_EQ(reader.calls.size(), 2u);
    EXPECT_EQ(reader.calls[0].basis, &job.FBasisData);
    EXPECT_EQ(reader.calls[0].begline, 2);
    EXPECT_EQ(reader.calls[0].lastline, list.Count() - 1);
    EXPECT_FALSE(reader.calls[0].g03format);
    EXPECT_EQ(reader.calls[1].begline, 7);
    EXPECT_TRUE(reader.calls[1].g03format);

    // Line 8 does not convert and line 10 lies after the eigenvalues: line 6 stands.
    EXPECT_TRUE(job.FHasAlphaBetaElectronsCount);
    EXPECT_EQ(job.FAlphaElectronsCount, 5);
    EXPECT_EQ(job.FBetaElectronsCount, 4);
    EXPECT_EQ(test::SourceRecords(job),
              (std::vector<TSourceLineRec>{{6, 1, static_cast<std::uint16_t>(kJob[6].size())}}));
}

TEST(GaussBasisScan, ALaterCountLineOverwrites) {
    const TParserList list = Lines({" #p hf/sto-3g", "", "     5 alpha electrons        5 beta electrons",
                                    "   123 alpha electrons      122 beta electrons"});
    TJobData job;
    WatchBasis_alphabetaelectronscount(job, list, 0, 3);
    EXPECT_TRUE(job.FHasAlphaBetaElectronsCount);
    EXPECT_EQ(job.FAlphaElectronsCount, 123);
    EXPECT_EQ(job.FBetaElectronsCount, 122);
    EXPECT_EQ(job.fSourceLines.Count(), 2);
}

TEST(GaussBasisScan, CountsThatDoNotConvert) {
    const std::vector<std::string> lines{
        "    xx alpha electrons        5 beta electrons",
        "     5 alpha electrons       xx beta electrons",
        "     5 alpha electrons",
        "     5 alpha electrons      5.5 beta electrons",
    };
    for (const std::string& line : lines) {
        const TParserList list = Lines({" #p hf/sto-3g", "", line});
        TJobData job;
        WatchBasis_alphabetaelectronscount(job, list, 0, 2);
        EXPECT_FALSE(job.FHasAlphaBetaElectronsCount) << line;
        EXPECT_EQ(job.fSourceLines.Count(), 0) << line;
    }
}

TEST(GaussBasisScan, WindowBounds) {
    RecordingBasisReader reader;
    const TParserList list = Lines(kJob);
    TJobData job;
    WatchBasis_alphabetaelectronscount(job, list, 0, 5);  // ends before the counts
    EXPECT_FALSE(job.FHasAlphaBetaElectronsCount);
    EXPECT_EQ(reader.calls.size(), 1u);
    TJobData other;
    WatchBasis_alphabetaelectronscount(other, list, 10, 11);  // the job starts below the eigenvalues
    EXPECT_FALSE(other.FHasAlphaBetaElectronsCount);
    EXPECT_EQ(reader.calls.size(), 1u);
    WatchBasis_alphabetaelectronscount(other, list, 5, 2);  // reversed window
    WatchBasis_alphabetaelectronscount(other, list, 0, 1000);
    EXPECT_TRUE(other.FHasAlphaBetaElectronsCount);
}

TEST(GaussBasisScan, WithoutAReaderPrintoutsArePassedOver) {
    const TGaussBasisListReader previous = SetGaussBasisListReader({});
    const TParserList list = Lines(kJob);
    TJobData job;
    WatchBasis_alphabetaelectronscount(job, list, 0, list.Count() - 1);
    EXPECT_FALSE(job.FBasisData.Existing);
    EXPECT_TRUE(job.FHasAlphaBetaElectronsCount);
    SetGaussBasisListReader(previous);
}

}  // namespace
}  // namespace qm
