// A job's thermochemistry computed by the program from its own frequencies: the
// calculator filled from the job, the Gibbs energy beside the output's, and the job
// without an electronic energy.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "molecule/NucSE_u_hessian.h"
#include "molecule/PointGroup_U.h"
#include "molecule/chemdata_isotopes.h"
#include "molecule/chemdata_thermo.h"
#include "otherreaders/other_readers_testing.h"
#include "platform/recording_ui_services.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_store.h"

namespace qm {
namespace {

class JobThermo : public ::testing::Test {
protected:
    void SetUp() override {
        const ScopedUiServices quiet(std::make_unique<RecordingUiServices>());
        ReadNistIsotopesData();
    }
};

// Water at its equilibrium geometry with its three vibrations after six zero modes, as
// a GAMESS job prints all 3N modes.
TJobData& Water(TResultData& store, bool withenergy) {
    TJobData& job = store.AddNewJob();
    job.ftype = jtfreq;
    job.fatoms = TIntArray{8, 1, 1};
    TMainGeometry& main = job.MainGeometry();
    main.Add(TVect{0.0, 0.0, 0.1173});
    main.Add(TVect{0.0, 0.7572, -0.4692});
    main.Add(TVect{0.0, -0.7572, -0.4692});
    main.existing = true;
    main.FHasEnergy = withenergy;
    main.FEnergy = withenergy ? -76.0235 : 0.0;
    for (double f : {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1595.0, 3657.0, 3756.0}) job.GrowFrequencies().FFreq = f;
    UnderAssignCoords(job);
    WatchCorrect(job);
    job.StandCheckZeroFreqsCount();
    return job;
}

TEST_F(JobThermo, GaussianFrequencyOutputGivesItsPrintedFreeEnergy) {
    std::vector<std::filesystem::path> files{test::TestData("gaussian/freq_dvb_raman.out")};
    if (const std::filesystem::path ir = test::SharedSample("Gaussian/basicGaussian16/dvb_ir.out"); !ir.empty())
        files.push_back(ir);
    for (const std::filesystem::path& file : files) {
        TResultData store;
        test::LoadOutput(file, store);
        ASSERT_EQ(store.JobsCount(), 1) << file;
        TJobData& job = store.Job(0);
        ASSERT_TRUE(job.FThermochemData.HasTotalG) << file;
        // Gaussian prints the 3N - 6 vibrations only: every mode enters.
        EXPECT_EQ(job.FZeroFrequenciesCount, 0);
        EXPECT_EQ(job.FrequenciesCount(), 3 * 20 - 6);
        double g = 0;
        ASSERT_TRUE(job.TryCalculateGibbsEnergyByMolData(false, 0, g)) << file;
        EXPECT_NEAR(g, job.FThermochemData.TotalG, 1e-4) << file;

        TThermDataCalculator calc;
        job.SetThermDataCalculator(calc, nullptr, false, 0, false, 0);
        EXPECT_DOUBLE_EQ(calc.FTemterK, 298.15);
        EXPECT_DOUBLE_EQ(calc.FPressurePa, 101325.0);
        EXPECT_FALSE(calc.FIsLinear);
        EXPECT_EQ(GetAnyPointGroupName(calc.FPointGroupFullNum), "C2h");
        EXPECT_TRUE(calc.FHasGEnFromFileh);
        EXPECT_DOUBLE_EQ(calc.FGEnFromFileh, job.FThermochemData.TotalG);
    }
}

TEST_F(JobThermo, CalculatorIsFilledFromTheJob) {
    TResultData store;
    TJobData& job = Water(store, true);
    ASSERT_EQ(job.FZeroFrequenciesCount, 6);
    TThermDataCalculator calc;
    job.SetThermDataCalculator(calc, nullptr, false, 0, false, 0);
    // No thermochemistry record: 298.15 K and 1 atm; no charge line: a singlet.
    EXPECT_DOUBLE_EQ(calc.FTemterK, 298.15);
    EXPECT_DOUBLE_EQ(calc.FPressurePa, 101325.0);
    EXPECT_EQ(calc.FMultiplicity, 1);
    ASSERT_EQ(calc.FFrequencies.Count(), 3);  // the zero modes are skipped
    EXPECT_EQ(calc.FFrequencies[0].outfnum, 6);
    EXPECT_DOUBLE_EQ(calc.FFrequencies[2].freqval, 3756.0);
    EXPECT_FALSE(calc.FUseCustomAtomMasses);
    const double mass = IsotopesData[8].MainIsotopeMass() + 2 * IsotopesData[1].MainIsotopeMass();
    EXPECT_NEAR(calc.FMasskg, mass * AmuToKgCoef, 1e-35);
    EXPECT_EQ(GetAnyPointGroupName(calc.FPointGroupFullNum), "C2v");
    EXPECT_GT(calc.FIvaluesSi.x, 0);
    EXPECT_DOUBLE_EQ(calc.FElEnergyh, -76.0235);
    EXPECT_TRUE(calc.FHasElEnergy);
    EXPECT_FALSE(calc.FHasGEnFromFileh);

    // Every mode flagged: the zero modes go in too.
    TBoolArray all;
    for (int i = 0; i < 9; ++i) all.Add(true);
    job.SetThermDataCalculator(calc, &all, true, 100.0, true, -76.5);
    EXPECT_EQ(calc.FFrequencies.Count(), 9);
    EXPECT_TRUE(calc.FUseFreqsThreshold);
    EXPECT_DOUBLE_EQ(calc.FFreqsThreshold, 100.0);
    EXPECT_DOUBLE_EQ(calc.FElEnergyh, -76.5);

    // Printed conditions and multiplicity are used.
    job.FThermochemData.HasTemper = true;
    job.FThermochemData.Temper = 400.0;
    job.FThermochemData.HasPressure = true;
    job.FThermochemData.Pressure = 2.0;
    job.fHasChargeMult = true;
    job.fMultiplicity = 3;
    job.SetThermDataCalculator(calc, nullptr, false, 0, false, 0);
    EXPECT_DOUBLE_EQ(calc.FTemterK, 400.0);
    EXPECT_DOUBLE_EQ(calc.FPressurePa, 202650.0);
    EXPECT_EQ(calc.FMultiplicity, 3);
}

TEST_F(JobThermo, HessianMassesAreTheAtomMasses) {
    TResultData store;
    TJobData& job = Water(store, true);
    job.FHessian = std::make_shared<THessian>(job.fatoms);
    job.FHessian->FAtomsIsotopesData.SetAtomMassesBaseType(TAtomsMassesBaseType::ambExplicVals);
    job.FHessian->FAtomsIsotopesData.FExplicMasses = TDoubleArray{15.995, 2.014, 2.014};  // D2O
    TThermDataCalculator calc;
    job.SetThermDataCalculator(calc, nullptr, false, 0, false, 0);
    EXPECT_TRUE(calc.FUseCustomAtomMasses);
    EXPECT_NEAR(calc.FMasskg, (15.995 + 2 * 2.014) * AmuToKgCoef, 1e-35);
}

TEST_F(JobThermo, WithoutAnElectronicEnergyNoGibbsEnergyIsReported) {
    TResultData store;
    TJobData& job = Water(store, false);
    double g = 12345;
    EXPECT_FALSE(job.TryCalculateGibbsEnergyByMolData(false, 0, g));
    EXPECT_EQ(g, 12345);
    const std::int32_t before = job.fdescription.Count();
    EXPECT_FALSE(job.ComputeThermDataByFreqsWriteToDescr());
    ASSERT_GT(job.fdescription.Count(), before);
    bool zpe = false;
    for (std::int32_t i = before; i < job.fdescription.Count(); ++i) {
        const std::string line(job.fdescription.AnsiLine(i));
        EXPECT_EQ(line.find("Gibbs energy G"), std::string::npos) << line;
        EXPECT_EQ(line.find("Total enthalpy"), std::string::npos) << line;
        zpe = zpe || line.find("Zero point energy") != std::string::npos;
    }
    EXPECT_TRUE(zpe);
    // The stored value (0: the geometry never received one) goes in, marked as none.
    TThermDataCalculator calc;
    job.SetThermDataCalculator(calc, nullptr, false, 0, false, 0);
    EXPECT_EQ(calc.FElEnergyh, 0.0);
    EXPECT_FALSE(calc.FHasElEnergy);
    // An energy given by the caller is one, and it enters the Gibbs energy as it is.
    job.SetThermDataCalculator(calc, nullptr, false, 0, true, -76.0);
    std::vector<std::string> report;
    calc.ComputeThermFunc(report, truau, true);
    ASSERT_TRUE(calc.FComputedData.HasGh);

    // With its own energy the same job has one: the energy plus the thermal correction
    // of water (zero-point energy and heat minus T*S, about 3 millihartree).
    TResultData other;
    TJobData& withenergy = Water(other, true);
    ASSERT_TRUE(withenergy.TryCalculateGibbsEnergyByMolData(false, 0, g));
    EXPECT_NEAR(calc.FComputedData.Gh - g, -76.0 - -76.0235, 1e-9);
    EXPECT_GT(g + 76.0235, 0.001);
    EXPECT_LT(g + 76.0235, 0.006);
    EXPECT_TRUE(withenergy.ComputeThermDataByFreqsWriteToDescr());
}

TEST_F(JobThermo, JobWithoutAtomsCannotBeComputed) {
    TResultData store;
    TJobData& job = store.AddNewJob();
    job.ftype = jtfreq;
    job.GrowFrequencies().FFreq = 1000.0;
    job.MainGeometry().FHasEnergy = true;
    double g = 0;
    EXPECT_FALSE(job.TryCalculateGibbsEnergyByMolData(false, 0, g));
    EXPECT_THROW(job.ComputeThermDataByFreqsWriteToDescr(), Exception);
}

}  // namespace
}  // namespace qm
