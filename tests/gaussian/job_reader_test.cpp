// The Gaussian job reader: route section and job type, point group, charge and
// multiplicity, CPU time, and whole jobs of real outputs.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "gaussian/gauss_test_helpers.h"
#include "platform/random_source.h"
#include "platform/recording_ui_services.h"
#include "readers/gaussian_gamess/gaussian_job.h"
#include "readers/gaussian_gamess/gaussian_job_detail.h"
#include "readers/gaussian_gamess/register_gaussian.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"
#include "support/test_env.h"

namespace qm {
namespace {

using test::Lines;

// A route section framed as Gaussian frames it, then the given body lines.
std::vector<std::string> RouteJob(const std::string& route, const std::vector<std::string>& body = {}) {
    std::vector<std::string> lines{" " + route, " ----------------------------------", " Leave Link  1",
                                   " ------", " Title card", " ------"};
    lines.insert(lines.end(), body.begin(), body.end());
    return lines;
}

tjobtype TypeOf(const std::vector<std::string>& lines) {
    const TParserList list = Lines(lines);
    TJobData job;
    TGaussRouteState state;
    WatchRoute_Type(job, list, 0, list.Count() - 1, state);
    return job.ftype;
}

const std::vector<std::string> TwoStandardTables{" Standard orientation:", " x", " Standard orientation:", " y"};

struct TypeCase {
    const char* route;
    std::vector<std::string> body;
    tjobtype expected;
};

class GaussJobType : public ::testing::TestWithParam<TypeCase> {};

TEST_P(GaussJobType, FromRouteOrContent) {
    const TypeCase& c = GetParam();
    EXPECT_EQ(TypeOf(RouteJob(c.route, c.body)), c.expected) << c.route;
}

INSTANTIATE_TEST_SUITE_P(
    Routes, GaussJobType,
    ::testing::Values(
        // Bracketed options are dropped; "freq" is looked at only without "opt".
        TypeCase{"#p b3lyp/6-31g opt=(maxcyc=50,calcfc) freq", {}, jtopt},
        TypeCase{"#p b3lyp/6-31g opt=calcall", {}, jtoptfreq},
        TypeCase{"#p b3lyp/6-31g opt calcall", {}, jtoptfreq},
        TypeCase{"#p b3lyp/6-31g freq", {}, jtfreq},
        TypeCase{"#p b3lyp/6-31g irc=(calcfc)", {}, jtirc},
        TypeCase{"#p b3lyp/6-31g bomd", {}, jtBOMD},
        TypeCase{"#p b3lyp/6-31g admp", {}, jtopt},
        // Two words once "/" is a blank: single point whatever the content.
        TypeCase{"#p b3lyp", TwoStandardTables, jtsingle},
        // Four words, one of them "test".
        TypeCase{"#p b3lyp/6-31g test", TwoStandardTables, jtsingle},
        // "opt" only inside "optcyc": goes on to the content test.
        TypeCase{"#p b3lyp/6-31g scf=(optcyc) pop=full", TwoStandardTables, jtopt},
        TypeCase{"#p b3lyp/6-31g nosymm optcyc", {" Standard orientation:"}, jtsingle},
        // Three words: content decides.
        TypeCase{"#p b3lyp/6-31g", TwoStandardTables, jtopt},
        TypeCase{"#p b3lyp/6-31g", {" Standard orientation:", " Input orientation:"}, jtsingle},
        TypeCase{"#p b3lyp/6-31g", {" Frequencies --  100.0"}, jtfreq},
        TypeCase{"#p b3lyp/6-31g", {" Optimization completed."}, jtopt},
        TypeCase{"#p b3lyp/6-31g", {" Optimization Center    1"}, jtsingle}));

TEST(GaussJobType, ScanFromInitialParameterTable) {
    std::vector<std::string> body{
        "                           ----------------------------",
        "                           !    Initial Parameters    !",
        "                           ! (Angstroms and Degrees)  !",
        " --------------------------                            --------------------------",
        " ! Name  Definition              Value          Derivative Info.                !",
        " --------------------------------------------------------------------------------",
        " ! R1    R(1,2)                  1.0            estimate D2E/DX2                !",
        " ! D1    D(1,2,3,4)            180.0            Scan                            !",
        " --------------------------------------------------------------------------------"};
    EXPECT_EQ(TypeOf(RouteJob("#p b3lyp/6-31g opt=modredundant", body)), jtscan);
    body[7] = " ! D1    D(1,2,3,4)            180.0            estimate D2E/DX2                !";
    EXPECT_EQ(TypeOf(RouteJob("#p b3lyp/6-31g opt=modredundant", body)), jtopt);
}

TEST(GaussJobType, RouteAndTitleGoToTheAbstract) {
    const TParserList list = Lines({" #p b3lyp/6-31g", " opt freq", " --------", " Leave Link", " -----",
                                    " My title", " -----", " rest"});
    TJobData job;
    TGaussRouteState state;
    WatchRoute_Type(job, list, 0, list.Count() - 1, state);
    EXPECT_TRUE(job.FHasRouteSection);
    EXPECT_EQ(job.fRouteSection, "#p b3lyp/6-31gopt freq");
    ASSERT_EQ(job.fdescription.Count(), 3);
    EXPECT_EQ(job.fdescription.AnsiLine(2), " My title");
    EXPECT_EQ(state.curline, 6);
    EXPECT_EQ(job.ftype, jtopt);
}

TEST(GaussJobType, NoRouteLineUsesContent) {
    TJobData job;
    TGaussRouteState state;
    const TParserList list = Lines(TwoStandardTables);
    WatchRoute_Type(job, list, 0, list.Count() - 1, state);
    EXPECT_FALSE(job.FHasRouteSection);
    EXPECT_EQ(job.ftype, jtopt);
}

struct FrameCase {
    const char* line;
    bool has;
    const char* name;
};

class GaussFrameGroup : public ::testing::TestWithParam<FrameCase> {};

TEST_P(GaussFrameGroup, NameOfTheGroupWord) {
    std::string name = "old";
    EXPECT_EQ(GetFrameGroup(GetParam().line, name), GetParam().has);
    EXPECT_EQ(name, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Lines, GaussFrameGroup,
                         ::testing::Values(FrameCase{" Framework group  C2V[C2(O),SGV(H2)]", true, "C2v"},
                                           FrameCase{" Framework group  D*H[C*(HH)]", true, "D*h"},
                                           FrameCase{" Framework group  C1[X(C4H8)]", false, ""},
                                           FrameCase{" Framework group  KH[O(Ar)]", false, ""},
                                           FrameCase{" Framework group  C2H", false, ""},
                                           FrameCase{" Framework group [C2H]", false, ""},
                                           FrameCase{"[C2H]", false, ""}));

TEST(GaussChargeSpin, FromTheFirstChargeLine) {
    TJobData job;
    job.fdescription.Add(" Charge = -1 Multiplicity = 2");
    job.fdescription.Add(" Charge =  3 Multiplicity = 5");
    UpdateChargeSpinFromConspect(job);
    EXPECT_TRUE(job.fHasChargeMult);
    EXPECT_EQ(job.fCharge, -1);
    EXPECT_EQ(job.fMultiplicity, 2);

    TJobData big;
    big.fdescription.Add(" Charge =  0 Multiplicity =10");  // I2 field: characters 28-29
    UpdateChargeSpinFromConspect(big);
    EXPECT_TRUE(big.fHasChargeMult);
    EXPECT_EQ(big.fMultiplicity, 10);

    TJobData none;
    none.fCharge = 7;
    UpdateChargeSpinFromConspect(none);
    EXPECT_FALSE(none.fHasChargeMult);
    EXPECT_EQ(none.fCharge, 7);

    TJobData bad;
    bad.fdescription.Add(" Charge =  0 Multiplicity = ?");
    UpdateChargeSpinFromConspect(bad);
    EXPECT_FALSE(bad.fHasChargeMult);
}

TEST(GaussCPUTime, FourNumbersOrNothing) {
    double secs = -1;
    EXPECT_TRUE(GaussCPUTimeFromLine(" Job cpu time:       0 days  1 hours  2 minutes  3.5 seconds.", secs));
    EXPECT_DOUBLE_EQ(secs, 3723.5);
    EXPECT_TRUE(GaussCPUTimeFromLine(" Job cpu time:       2 days  0 hours  0 minutes  0.0 seconds.", secs));
    EXPECT_DOUBLE_EQ(secs, 172800.0);
    secs = -1;
    EXPECT_FALSE(GaussCPUTimeFromLine(" Job cpu time:  1 hours  2 minutes  3.5 seconds.", secs));
    EXPECT_FALSE(GaussCPUTimeFromLine(" Job cpu time:  0 days 1 hours 2 minutes 3.5 sec", secs));
    EXPECT_FALSE(GaussCPUTimeFromLine("   ", secs));
    EXPECT_DOUBLE_EQ(secs, -1);
    EXPECT_THROW(GaussCPUTimeFromLine(" Job cpu time:  0 days 1 hours 2x3 minutes 3.5 seconds.", secs),
                 EConvertError);
}

// ---------------------------------------------------------------------------------------
// Whole outputs through the loading dispatch.

class GaussJobRead : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGaussianReaders();
        SetDoNotShowSpecHints(true);
    }
    void TearDown() override { SetDoNotShowSpecHints(false); }

    static TParserList Load(const std::string& name) {
        TParserList list;
        list.LoadFromFile(test::TestData("gaussian/" + name));
        return list;
    }
    static void Read(TResultData& store, const TParserList& list) {
        AddFromList(store, list, jftGauss, 0, list.Count() - 1);
    }
};

TEST_F(GaussJobRead, OptimizationHasItsStepsAndFinalGeometry) {
    TResultData store;
    Read(store, Load("steps_dvb_gopt.out"));
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fname, "Optimization");
    EXPECT_EQ(job.ftype, jtopt);
    EXPECT_TRUE(job.fCorrect);
    EXPECT_EQ(job.fatoms.Count(), 20);
    EXPECT_EQ(job.fMethodString, "RB3LYP/STO-3G");
    EXPECT_TRUE(job.fHasChargeMult);
    EXPECT_EQ(job.fMultiplicity, 1);
    EXPECT_TRUE(job.FHasPointGroup);
    EXPECT_EQ(job.FPointGroupName, "C2h");
    EXPECT_TRUE(job.FHasJobCPUTime);
    EXPECT_DOUBLE_EQ(job.FJobCPUTimeSecs, 50.1);
    ASSERT_EQ(job.GeometriesCount(), 5);
    ASSERT_EQ(job.ScanCount(), 1);
    EXPECT_EQ(job.ScanBorder(0).name, "Optimization steps");
    EXPECT_EQ(job.ScanBorder(0).lastgeometry, 4);
    EXPECT_TRUE(job.Geometry(0).FHasEnergy);
    EXPECT_NEAR(job.Geometry(0).FEnergy, -382.294279146, 1e-9);
    EXPECT_TRUE(job.FOptComplete);
    EXPECT_EQ(job.MainGeometry().Name, "Optimized geometry");
    double energy = 0;
    ASSERT_TRUE(job.GetEnergy(energy));
    EXPECT_NEAR(energy, -382.3082666, 1e-7);
    EXPECT_EQ(job.GetMainGeometry().Count(), 20);
}

TEST_F(GaussJobRead, FrequencyJobHasModesAndThermochemistry) {
    TResultData store;
    Read(store, Load("freq_dvb_raman.out"));
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.ftype, jtfreq);
    EXPECT_TRUE(job.fCorrect);
    ASSERT_EQ(job.FrequenciesCount(), 54);  // 3 x 20 - 6
    EXPECT_NEAR(job.Frequency(0).FFreq, 53.1117, 1e-9);
    EXPECT_TRUE(job.Frequency(1).FHasRamAct);
    EXPECT_NEAR(job.Frequency(1).FRamAct, 2.6793, 1e-9);
    EXPECT_EQ(job.Frequency(0).Name.rfind("1: Frequency", 0), 0u);
    const TThermochemData& t = job.FThermochemData;
    EXPECT_TRUE(t.HasTemper);
    EXPECT_DOUBLE_EQ(t.Temper, 298.15);
    EXPECT_TRUE(t.HasPressure);
    EXPECT_DOUBLE_EQ(t.Pressure, 1.0);
    EXPECT_TRUE(t.HasZPE);
    EXPECT_DOUBLE_EQ(t.ZPE, 0.177131);
    EXPECT_TRUE(t.HasTotalG);
    EXPECT_DOUBLE_EQ(t.TotalG, -382.164919);
    EXPECT_TRUE(t.HasTotalSCal);
    EXPECT_DOUBLE_EQ(t.TotalSCal, 91.789);
    EXPECT_TRUE(job.Frequency(0).FHasSValue);
    EXPECT_DOUBLE_EQ(job.Frequency(0).FSValue, 4.698);
    EXPECT_DOUBLE_EQ(job.Frequency(2).FSValue, 2.682);
}

TEST_F(GaussJobRead, TwoJobsInOneFileAreNamedByNumber) {
    TParserList list = Load("steps_water_mp2.log");
    const TParserList second = Load("freq_dvb_raman.out");
    list.AddAnsiStrings(&second);
    TResultData store;
    Read(store, list);
    ASSERT_EQ(store.JobsCount(), 2);
    EXPECT_EQ(store.Job(0).fname, "Job 1 : Single point");
    EXPECT_EQ(store.Job(1).fname, "Job 2 : Frequencies");
    EXPECT_EQ(store.Job(0).fatoms.Count(), 3);
    EXPECT_EQ(store.Job(1).FrequenciesCount(), 54);
}

TEST_F(GaussJobRead, BadStrictFieldMarksOnlyItsJob) {
    TParserList list = Load("steps_water_mp2.log");
    const std::int32_t cpu = list.FindCopyFromTo("Job cpu time:", 2, 0, list.Count() - 1);
    ASSERT_GE(cpu, 0);
    list.SetAnsiString(cpu, " Job cpu time:       0 days  0 hours  0x1 minutes  1.5 seconds.");
    const TParserList second = Load("steps_dvb_gopt.out");
    list.AddAnsiStrings(&second);
    TResultData store;
    ASSERT_NO_THROW(Read(store, list));
    ASSERT_EQ(store.JobsCount(), 2);
    EXPECT_FALSE(store.Job(0).fCorrect);
    EXPECT_NE(store.Job(0).fname.find(cCantReadProperlySuffix), std::string::npos);
    EXPECT_TRUE(store.Job(1).fCorrect);
    EXPECT_EQ(store.Job(1).GeometriesCount(), 5);
}

TEST_F(GaussJobRead, OutputCutAtAnyLineOpensWithTheStepsSoFar) {
    const TParserList full = Load("steps_dvb_gopt.out");
    std::int32_t previoussteps = 0;
    for (std::int32_t cut = 1; cut <= full.Count(); cut += 23) {
        TParserList part;
        for (std::int32_t i = 0; i < cut; ++i) part.Add(full.AnsiLine(i));
        TResultData store;
        ASSERT_NO_THROW(Read(store, part)) << cut;
        ASSERT_LE(store.JobsCount(), 1) << cut;
        if (store.JobsCount() == 0) continue;
        const TJobData& job = store.Job(0);
        // Steps only ever grow as more of the file is there; a step holds all atoms.
        EXPECT_GE(job.GeometriesCount() + 1, previoussteps) << cut;
        previoussteps = job.GeometriesCount();
        for (std::int32_t g = 0; g + 1 < job.GeometriesCount(); ++g)
            EXPECT_EQ(job.Geometry(g).Count(), 20) << cut << " step " << g;
    }
    EXPECT_GE(previoussteps, 4);
}

TEST_F(GaussJobRead, WindowWithoutOrientationKeepsRouteAndType) {
    const TParserList list = Lines(RouteJob("#p b3lyp/6-31g freq", {" nothing more"}));
    TResultData store;
    Read(store, list);
    ASSERT_EQ(store.JobsCount(), 1);  // a job with a route line stays, empty
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.ftype, jtfreq);
    EXPECT_EQ(job.fname, "Frequencies");
    EXPECT_TRUE(job.FHasRouteSection);
    EXPECT_EQ(job.GeometriesCount(), 0);

    // Without a route line the one empty job is dropped.
    TResultData other;
    Read(other, Lines({" nothing", " at all"}));
    EXPECT_EQ(other.JobsCount(), 0);
    EXPECT_FALSE(job.fCorrect);
}

TEST_F(GaussJobRead, HintIsDrawnPerJobAndSilencedByTheSwitch) {
    auto owned = std::make_unique<RecordingUiServices>();
    RecordingUiServices& ui = *owned;
    const ScopedUiServices scoped(std::move(owned));
    const TParserList list = Load("steps_water_mp2.log");
    SetRandomSeed(7);
    SetDoNotShowSpecHints(false);
    int reads = 0;
    for (; reads < 60; ++reads) {
        TJobData job;
        ReadFromGaussList(job, list, 0, list.Count() - 1);
    }
    const int hints = ui.Count("hint");
    EXPECT_GT(hints, 0);
    EXPECT_LT(hints, reads);
    SetDoNotShowSpecHints(true);
    for (int i = 0; i < 30; ++i) {
        TJobData job;
        ReadFromGaussList(job, list, 0, list.Count() - 1);
    }
    EXPECT_EQ(ui.Count("hint"), hints);
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// Outputs of the shared sample collection, when it is at hand.
std::filesystem::path SharedSample(const std::string& name) {
    return std::filesystem::path("/work/shared/samples/Gaussian/basicGaussian16") / name;
}

class GaussJobSamples : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGaussianReaders();
        SetDoNotShowSpecHints(true);
    }
    void TearDown() override { SetDoNotShowSpecHints(false); }
};

TEST_F(GaussJobSamples, RelaxedScanHasOneScanStepPerPoint) {
    const auto path = SharedSample("dvb_scan_relaxed.log");
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample collection not present";
    TResultData store;
    std::string error;
    ASSERT_TRUE(LoadFileIntoStore(store, path, jftUnknown, error)) << error;
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.ftype, jtscan);
    ASSERT_GE(job.FScanParams.FParamsCount, 1);
    ASSERT_GT(job.ScanCount(), 1);
    for (std::int32_t s = 0; s < job.ScanCount(); ++s) {
        const TScanBorderData& scan = job.ScanBorder(s);
        EXPECT_EQ(scan.name.rfind(std::to_string(s + 1) + ": ", 0), 0u) << scan.name;
        EXPECT_EQ(scan.name.find('?'), std::string::npos) << scan.name;
        if (s > 0) {
            EXPECT_EQ(scan.firstgeometry, job.ScanBorder(s - 1).lastgeometry + 1);
        }
    }
    EXPECT_EQ(job.ScanBorder(job.ScanCount() - 1).lastgeometry, job.GeometriesCount() - 1);
}

}  // namespace
}  // namespace qm


namespace qm {
namespace {

TEST(GaussOptParams, RowsGiveParametersOfTheirType) {
    const TParserList list = test::Lines({
        " --------------------------------------------------------------------------------",
        " ! Name  Definition              Value          Derivative Info.                !",
        " --------------------------------------------------------------------------------",
        " ! R1    R(1,2)                  1.0            estimate D2E/DX2                !",
        " ! A1    A(2,1,3)              104.5            estimate D2E/DX2                !",
        " ! D1    D(4,1,2,3)            180.0            estimate D2E/DX2                !",
        " ! A2    L(1,2,3,-1,-1)        180.0            estimate D2E/DX2                !",
        " ! R2    R(1,2,3)                1.0            estimate D2E/DX2                !",
        " --------------------------------------------------------------------------------",
    });
    TJobData job;
    gaussjob::ReadOptParams(job, list, 0, list.Count() - 1);
    ASSERT_TRUE(job.FHasOptParams);
    ASSERT_EQ(job.FOptParams.size(), 5u);
    EXPECT_EQ(job.FOptParams[0].typ, vtRange);
    EXPECT_EQ(job.FOptParams[0].num1, 0);
    EXPECT_EQ(job.FOptParams[0].num2, 1);
    EXPECT_EQ(job.FOptParams[1].typ, vtAngle);
    EXPECT_EQ(job.FOptParams[1].num2, 0);
    EXPECT_EQ(job.FOptParams[2].typ, vtAngle2);
    EXPECT_EQ(job.FOptParams[2].num4, 2);
    EXPECT_EQ(job.FOptParams[3].typ, vtUnknown);  // linear bend
    EXPECT_EQ(job.FOptParams[4].typ, vtUnknown);  // wrong atom count for a distance
    EXPECT_EQ(job.fSourceLines.Count(), 3);       // only the three usable rows
}

TEST(GaussOptParams, RowWithoutBracketsStopsTheTable) {
    const TParserList list = test::Lines({
        " ! Name  Definition              Value          Derivative Info.                !",
        " ! R1    R(1,2)                  1.0            estimate D2E/DX2                !",
        " ! garbage                                                                       !",
    });
    TJobData job;
    gaussjob::ReadOptParams(job, list, 0, list.Count() - 1);
    EXPECT_FALSE(job.FHasOptParams);
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

TEST(GaussJobCut, FrequencyOutputCutAnywhereNeverFails) {
    RegisterGaussianReaders();
    SetDoNotShowSpecHints(true);
    TParserList full;
    full.LoadFromFile(test::TestData("gaussian/freq_dvb_raman.out"));
    std::int32_t previousmodes = 0;
    for (std::int32_t cut = 1; cut <= full.Count(); cut += 11) {
        TParserList part;
        for (std::int32_t i = 0; i < cut; ++i) part.Add(full.AnsiLine(i));
        TResultData store;
        ASSERT_NO_THROW(AddFromList(store, part, jftGauss, 0, part.Count() - 1)) << cut;
        if (store.JobsCount() == 0) continue;
        // The modes read only grow as more of the output is there (a cut block may lose its last column).
        const TJobData& job = store.Job(0);
        EXPECT_GE(job.FrequenciesCount(), previousmodes - 3) << cut;
        previousmodes = job.FrequenciesCount();
    }
    EXPECT_EQ(previousmodes, 54);
    SetDoNotShowSpecHints(false);
}

}  // namespace
}  // namespace qm
