// The energy of a Gaussian step chosen among its energy lines, and its SCF cycles.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "gaussian/step_testing.h"
#include "readers/gaussian_gamess/gaussian_step.h"

namespace qm {
namespace {

using test::DescriptionHas;

struct EnergyCase {
    const char* name;
    std::vector<std::string> lines;
    bool hasenergy;
    double energy;
    std::int32_t cycles;
    bool notconverged;
};

void PrintTo(const EnergyCase& c, std::ostream* os) { *os << c.name; }

const std::string kScf = " SCF Done:  E(RHF) =  -74.9643287914     A.U. after    7 cycles";
const std::string kScf2 = " SCF Done:  E(RHF) =  -74.9700000000     A.U. after    3 cycles";
const std::string kIteration = " Iteration   1 EE= -74.9650000000000     Delta-E=       -0.000100000000 Grad=1.0D-03";

class GaussScfEnergyCases : public ::testing::TestWithParam<EnergyCase> {};

TEST_P(GaussScfEnergyCases, EnergyAndCycles) {
    const EnergyCase& c = GetParam();
    const TParserList list = test::Lines(c.lines);
    test::FakeStore store;
    TJobData job(&store);
    TStepGeometry& step = job.GrowGeometries();
    EXPECT_FALSE(FindReadEnergyFromGaussList(step, list, 0, list.Count() - 1));
    EXPECT_EQ(step.FHasEnergy, c.hasenergy);
    if (c.hasenergy) {
        EXPECT_DOUBLE_EQ(step.FEnergy, c.energy);
    }
    EXPECT_EQ(step.FSCFCycles.CyclesCount, c.cycles);
    EXPECT_EQ(step.FHasSCFCycles, c.cycles > 0);
    EXPECT_EQ(step.FEnergyNotConverged, c.notconverged);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, GaussScfEnergyCases,
    ::testing::Values(
        EnergyCase{"NoMarker", {" Leave Link  502", " nothing here"}, false, 0, 0, false},
        EnergyCase{"ScfOnly", {" Cycle   1  Pass 1  IDiag  1:", " E= -74.9000000000000", kScf}, true, -74.9643287914, 1,
                   false},
        EnergyCase{"Mp2WithDExponent",
                   {kScf, " E2 =    -0.3795333610D-01 EUMP2 =    -0.75002282127454D+02"}, true, -75.002282127454, 0,
                   false},
        EnergyCase{"Mp3OverMp2",
                   {kScf, " E2 =    -0.3795333610D-01 EUMP2 =    -0.75002282127454D+02",
                    " E3=       -0.82040376D-02        EUMP3=      -0.75010486165D+02"},
                   true, -75.010486165, 0, false},
        EnergyCase{"ExcitedStateTotalWins", {kScf, " Total Energy, E(TD-HF/TD-DFT) =  -74.5903204949"}, true,
                   -74.5903204949, 0, false},
        EnergyCase{"OniomExtrapolated", {kScf, " ONIOM: extrapolated energy =     -75.123456789012"}, true,
                   -75.123456789012, 0, false},
        EnergyCase{"DoubleHybridNeedsTwoEquals",
                   {kScf, " E2(B2PLYPD) =    -0.3123456789D-01 E(B2PLYPD) =    -0.76412345678901D+02"}, true,
                   -76.412345678901, 0, false},
        EnergyCase{"DoubleHybridWithOneEqualsDropped", {kScf, " E2(B2PLYPD) =    -0.3123456789D-01"}, true,
                   -74.9643287914, 0, false},
        EnergyCase{"SemiEmpirical", {" Energy=   -0.123456789012 NIter=  10."}, true, -0.123456789012, 0, false},
        // A later SCF result replaces an earlier one only after quadratically convergent
        // iterations were seen.
        EnergyCase{"SecondScfWithoutQuadraticIgnored", {kScf, kScf2}, true, -74.9643287914, 0, false},
        EnergyCase{"SecondScfAfterQuadratic", {kScf, kIteration, kScf2}, true, -74.97, 1, false},
        EnergyCase{"IterationWithoutDeltaDropped",
                   {kScf, " Iteration   1 A^-1*A deviation from unit magnitude is 1.0D-15", kScf2}, true,
                   -74.9643287914, 0, false},
        EnergyCase{"ScfN3AndRestartDropped",
                   {" SCF N**3 done.  E = -1.0", " SCF restart from checkpoint -2.0", kScf}, true,
                   -74.9643287914, 0, false},
        EnergyCase{"NotConverged",
                   {" >>>>>>>>>> Convergence criterion not met.", kScf}, true, -74.9643287914, 0, true},
        EnergyCase{"MaxCyclesTakesLastIteration",
                   {" Cycle   1  Pass 1  IDiag  1:", " E= -74.9000000000000", " Cycle   2  Pass 1  IDiag  1:",
                    " E= -74.9500000000000", " Convergence failure -- run terminated.",
                    " >>>>>>>>>> Convergence criterion not met.", kScf, " *MAX. CYCLES*"},
                   true, -74.95, 2, true},
        // The energy of a CASSCF run: the state energy above the last eigenvalue line.
        EnergyCase{"CasscfStateEnergy",
                   {"   ( 1)     EIGENVALUE   -75.1234567890", " Energy state 1 is   -0.752000000000D+02",
                    "                   EIGENVALUE   -75.1234567890"},
                   true, -75.2, 0, false},
        EnergyCase{"CycleWithDExponent", {" Cycle   1  Pass 1  IDiag  1:", " E= -0.749643287914D+02", kScf}, true,
                   -74.9643287914, 1, false},
        EnergyCase{"CycleWithoutValue", {" Cycle   1  Pass 1  IDiag  1:", kScf}, true, -74.9643287914, 1, false}),
    [](const ::testing::TestParamInfo<EnergyCase>& info) { return std::string(info.param.name); });

TEST(GaussScfEnergy, CycleValuesInPassOrder) {
    const TParserList list = test::Lines({
        " Cycle   1  Pass 1  IDiag  1:",
        " E= -74.9000000000000",
        " Cycle   2  Pass 1  IDiag  1:",
        " E= -0.749500000000D+02",
        " Cycle   3  Pass 1  IDiag  1:",
        kIteration,
        kScf,
        " DE(Corr)= -0.48169987E-01 E(Corr)=     -75.012498778",
        " DE(Corr)= -0.52586877E-01 E(CORR)=     -75.016915668     Delta=-4.42D-03",
        " Wavefunction amplitudes converged. E(Corr)=     -75.017683639",
    });
    test::FakeStore store;
    TJobData job(&store);
    TStepGeometry& step = job.GrowGeometries();
    FindReadEnergyFromGaussList(step, list, 0, list.Count() - 1);
    // Cycles first, then quadratic iterations, then coupled-cluster iterations.
    ASSERT_EQ(step.FSCFCycles.CyclesCount, 6);
    const std::vector<TSCFCycleRec> expected{{true, -74.9}, {true, -74.95}, {false, 0}, {true, -74.965},
                                             {true, -75.012498778}, {true, -75.016915668}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(step.FSCFCycles.Cycles[i].hasval, expected[i].hasval);
        if (expected[i].hasval) {
            EXPECT_DOUBLE_EQ(step.FSCFCycles.Cycles[i].val, expected[i].val);
        }
    }
    EXPECT_TRUE(step.FHasEnergy);
    EXPECT_DOUBLE_EQ(step.FEnergy, -75.017683639);
    // The E= values are recorded as character ranges.
    bool hasrange = false;
    for (std::int32_t i = 0; i < step.sourcelines.Count(); ++i) {
        const TSourceLineRec r = step.sourcelines.GetItem(i);
        if (r.line == 1 && r.first == 4 && r.last == 25) hasrange = true;
    }
    EXPECT_TRUE(hasrange);
}

TEST(GaussScfEnergy, DescriptionOfAnScfStep) {
    const TParserList list = test::Lines({
        " >>>>>>>>>> Convergence criterion not met.",
        kScf,
        "            NFock=  7  Conv=0.28D-09     -V/T= 2.0060",
        "             Convg  =    0.2803D-09             -V/T =  2.0060",
        " Leave Link  502",
    });
    test::FakeStore store;
    TJobData job(&store);
    TStepGeometry& step = job.GrowGeometries();
    FindReadEnergyFromGaussList(step, list, 0, list.Count() - 1);
    // The SCF line, its "Convg" line and a blank line; the not-met line goes in two
    // lines before the end.
    EXPECT_EQ(test::DescriptionOf(step),
              (std::vector<std::string>{kScf, " >>>>>>>>>> Convergence criterion not met.",
                                        "             Convg  =    0.2803D-09             -V/T =  2.0060", ""}));
    EXPECT_TRUE(step.FEnergyNotConverged);
}

TEST(GaussScfEnergy, MaxCyclesAddsTheLastIterationHeader) {
    const TParserList list = test::Lines({" Cycle   1  Pass 1  IDiag  1:", " E= -74.9000000000000",
                                          " Cycle   2  Pass 1  IDiag  1:", " E= -74.9500000000000", kScf,
                                          " *MAX. CYCLES*"});
    test::FakeStore store;
    TJobData job(&store);
    TStepGeometry& step = job.GrowGeometries();
    FindReadEnergyFromGaussList(step, list, 0, list.Count() - 1);
    ASSERT_GT(step.Description.Count(), 0);
    EXPECT_EQ(step.Description.AnsiLine(step.Description.Count() - 1), " Cycle   2  Pass 1  IDiag  1:");
}

TEST(GaussScfEnergy, PcmFreeEnergyWinsOverEveryOtherLine) {
    const TParserList list = test::Lines({
        kScf,
        " -------------- VARIATIONAL  PCM  RESULTS -----------------",
        "                VARIATIONAL  PCM  RESULTS",
        " <psi(f)|   H    |psi(f)>                  (a.u.) =     -74.960000",
        " <psi(f)|H+V(f)/2|psi(f)>                  (a.u.) =     -74.965000",
        "    Total free energy in solution:",
        "    with all non electrostatic terms =     -74.962345",
        " ---------------------------------------------------",
        "     (Polarized solute)-Solvent            (kcal/mol) =      -3.45",
        "     DeltaG (solv)                         (kcal/mol) =      -2.80",
        " E2 =    -0.3795333610D-01 EUMP2 =    -0.75002282127454D+02",
    });
    test::FakeStore store;
    TJobData job(&store);
    TStepGeometry& step = job.GrowGeometries();
    FindReadEnergyFromGaussList(step, list, 0, list.Count() - 1);
    EXPECT_TRUE(step.FHasEnergy);
    EXPECT_DOUBLE_EQ(step.FEnergy, -74.962345);
    EXPECT_TRUE(DescriptionHas(step, "DeltaG (solv)"));
    EXPECT_TRUE(DescriptionHas(step, "VARIATIONAL  PCM  RESULTS"));
}

TEST(GaussScfEnergy, UnreadableEnergyWordClearsTheFlagWithoutThrowing) {
    const TParserList list = test::Lines({kScf, " E2 =    -0.3795333610D-01 EUMP2 =    ********************"});
    test::FakeStore store;
    TJobData job(&store);
    TStepGeometry& step = job.GrowGeometries();
    EXPECT_NO_THROW(FindReadEnergyFromGaussList(step, list, 0, list.Count() - 1));
    EXPECT_FALSE(step.FHasEnergy);
    EXPECT_TRUE(job.FNonSignificantReadError);
}

TEST(GaussScfEnergy, ReversedWindowDoesNothing) {
    const TParserList list = test::Lines({kScf, kScf});
    TStepGeometry step;
    FindReadEnergyFromGaussList(step, list, 1, 0);
    EXPECT_FALSE(step.FHasEnergy);
    EXPECT_EQ(step.Description.Count(), 0);
}

}  // namespace
}  // namespace qm
