// Archive entries, method strings and electron counts of real Gaussian outputs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gaussian/gauss_test_helpers.h"
#include "readers/gaussian_gamess/resultdata_gaussarc.h"
#include "readers/gaussian_gamess/resultdata_gaussroute.h"
#include "support/test_env.h"

namespace qm {
namespace {

TParserList Load(const std::string& name) {
    TParserList list;
    list.LoadFromFile(test::TestData("gaussian/" + name));
    EXPECT_GT(list.Count(), 0) << name;
    return list;
}

// The route section of the output as the job reader joins it: each route line without
// its leading blank.
std::string RouteOf(const TParserList& list) {
    const std::int32_t beg = list.FindCopyFromTo(" #", 1, 0, list.Count() - 1);
    std::string route;
    for (std::int32_t i = beg; i >= 0 && i < list.Count() && !list.AnsiLine(i).starts_with(" --"); ++i)
        route += list.AnsiLine(i).substr(1);
    return route;
}

struct Sample {
    const char* file;
    std::int32_t arcbegline;  // 0-based
    const char* kind;
    const char* method;       // from the archive
    const char* routemethod;  // from the route, prefix decided
    double energy;
    std::int32_t alpha, beta;
    std::vector<std::string> values;  // the archive values of the abstract
};

const std::vector<Sample> kSamples{
    {"water_mp2.log", 492, "SP", "RMP2-FC/STO-3G", "RMP2/STO-3G", -75.0022821, 5, 5,
     {" |HF=-74.9643288|", " |MP2=-75.0022821|", " |Dipole=0.5025539,0.,0.3787015|"}},
    {"water_mp5.log", 612, "SP", "UMP5-FC/STO-3G", "RMP5/STO-3G", -75.0171729, 5, 5,
     {" |HF=-74.9643288|", " |MP2=-75.0022821|", " |MP3=-75.0128009|", " |MP4D=-75.0161936|",
      " |MP4DQ=-75.0159011|", " |MP4SDTQ=-75.0160681|", " |MP5=-75.0171729|"}},
    {"BH3.log", 632, "SP", "RHF/6-31G(d)", "RHF/6-31G(d)", -26.3723828, 4, 4,
     {" |HF=-26.3723828|", " |Dipole=-0.1171996,0.2497466,-0.0682855|"}},
};

TEST(GaussArcSamples, ArchiveMethodEnergyAndCounts) {
    for (const Sample& s : kSamples) {
        SCOPED_TRACE(s.file);
        const TParserList list = Load(s.file);
        const std::int32_t last = list.Count() - 1;
        TJobData job;
        job.FHasRouteSection = true;
        job.fRouteSection = RouteOf(list);
        job.fHasChargeMult = true;
        job.fMultiplicity = 1;

        WatchArc(job, list, 0, last);
        ASSERT_TRUE(job.HasArc());
        EXPECT_EQ(job.FArcBegLine, s.arcbegline);
        EXPECT_TRUE(list.AnsiLine(job.FArcBegLine).starts_with(" 1\\1\\GINC-"));
        EXPECT_EQ(job.FArcLines.GetAnsiString(0), "1");
        EXPECT_EQ(job.FArcLines.GetAnsiString(3), s.kind);
        EXPECT_TRUE(ArcMarksSinglePoint(job));
        EXPECT_EQ(job.FArcLines.GetAnsiString(job.FArcLines.Count() - 1), "");  // the "\\@" end

        EXPECT_FALSE(WatchMethod(job, list));
        EXPECT_EQ(job.fMethodString, s.method);
        double energy = 0;
        EXPECT_TRUE(job.GetEnergy(energy));
        EXPECT_DOUBLE_EQ(energy, s.energy);

        // Every fragment's source ranges give back its text.
        for (std::int32_t i = 0; i < job.FArcLines.Count(); ++i) {
            TJobData probe;
            probe.FArcLines.AddWithPos(job.FArcLines.AnsiLine(i), job.FArcLines.GetLine(i).line,
                                       job.FArcLines.GetLine(i).first);
            ArcLineUsed(probe, list, 0);
            EXPECT_EQ(test::TextOfRecords(list, test::SourceRecords(probe)), job.FArcLines.GetAnsiString(i))
                << "fragment " << i;
        }

        WatchBasis_alphabetaelectronscount(job, list, 0, last);
        EXPECT_TRUE(job.FHasAlphaBetaElectronsCount);
        EXPECT_EQ(job.FAlphaElectronsCount, s.alpha);
        EXPECT_EQ(job.FBetaElectronsCount, s.beta);

        AddArcValuesToDescription(job, list);
        std::vector<std::string> want{""};
        want.insert(want.end(), s.values.begin(), s.values.end());
        EXPECT_EQ(test::Abstract(job), want);

        // Without the archive the route words decide.
        TJobData routeonly;
        routeonly.FHasRouteSection = true;
        routeonly.fRouteSection = job.fRouteSection;
        routeonly.fHasChargeMult = true;
        routeonly.fMultiplicity = 1;
        EXPECT_TRUE(WatchMethod(routeonly, list));
        UpdateRU(routeonly, routeonly.fMethodString);
        EXPECT_EQ(routeonly.fMethodString, s.routemethod);
    }
}

TEST(GaussArcSamples, WindowsSeparatorsGiveTheSameFragments) {
    // The same entry as Gaussian for Windows writes it: "|" between the fields.
    for (const Sample& s : kSamples) {
        SCOPED_TRACE(s.file);
        const TParserList unix = Load(s.file);
        TJobData unixjob;
        WatchArc(unixjob, unix, 0, unix.Count() - 1);
        ASSERT_TRUE(unixjob.HasArc());

        TParserList windows;
        for (std::int32_t i = 0; i < unix.Count(); ++i) {
            std::string line(unix.AnsiLine(i));
            if (i >= unixjob.FArcBegLine)
                for (char& c : line)
                    if (c == '\\') c = '|';
            windows.Add(line);
        }
        TJobData windowsjob;
        WatchArc(windowsjob, windows, 0, windows.Count() - 1);
        EXPECT_EQ(windowsjob.FArcBegLine, unixjob.FArcBegLine);
        EXPECT_EQ(test::Fragments(windowsjob), test::Fragments(unixjob));
        for (std::int32_t i = 0; i < unixjob.FArcLines.Count(); ++i)
            EXPECT_EQ(windowsjob.FArcLines.GetLine(i), unixjob.FArcLines.GetLine(i)) << "fragment " << i;
    }
}

TEST(GaussArcSamples, BasisPrintoutOfAnOldOutput) {
    std::vector<std::pair<std::int32_t, bool>> calls;
    const TGaussBasisListReader previous =
        SetGaussBasisListReader([&calls](TBasisData&, const TParserList&, std::int32_t beg, std::int32_t, bool g03) {
            calls.emplace_back(beg, g03);
        });
    const TParserList list = Load("BH3.log");
    TJobData job;
    WatchBasis_alphabetaelectronscount(job, list, 84, list.Count() - 1);
    SetGaussBasisListReader(previous);
    EXPECT_EQ(calls, (std::vector<std::pair<std::int32_t, bool>>{{141, true}}));
    EXPECT_EQ(test::SourceRecords(job), (std::vector<TSourceLineRec>{
                                            {188, 1, static_cast<std::uint16_t>(list.AnsiLine(188).size())}}));
}

}  // namespace
}  // namespace qm
