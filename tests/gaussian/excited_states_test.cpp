// Excited states of Gaussian TD-DFT and CIS steps: bands, transitions, moment tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gaussian/step_testing.h"
#include "readers/gaussian_gamess/gaussian_excited.h"
#include "results/resultdata_step.h"

namespace qm {
namespace {

struct TdFixture {
    explicit TdFixture(std::string_view route) : job(&store), step(&job) {
        job.FHasRouteSection = true;
        job.fRouteSection = std::string(route);
    }
    test::FakeStore store;
    TJobData job;
    TStepGeometry step;
};

std::int32_t LineOf(const TParserList& list, std::string_view text, std::int32_t col = 2) {
    return list.FindCopyFromTo(text, col, 0, list.Count() - 1);
}

TEST(GaussExcitedStates, TdDftStepWithMomentTables) {
    const TParserList list = test::LoadGaussSample("props_dvb_td.out");
    TdFixture f("#p b3lyp/sto-3g guess=read geom=allcheck td(nstates=5) iop(9/40=2)");
    std::int32_t beg = 0;
    std::int32_t last = list.Count() - 1;
    ASSERT_TRUE(FindReadTDDFTFromGaussList(f.step, list, beg, last));
    EXPECT_EQ(beg, LineOf(list, "Excited State   1:"));
    EXPECT_EQ(last, LineOf(list, "Excited State   5:"));

    const TSpectrumData& sp = f.step.Spectrum();
    ASSERT_EQ(sp.FBandsCount, 5);
    EXPECT_EQ(sp.FSpectrums[0].Name, "TD spectrum");
    EXPECT_DOUBLE_EQ(sp.Energies[0].ev, 5.3351);
    EXPECT_DOUBLE_EQ(sp.Energies[0].nm, 232.39);
    EXPECT_DOUBLE_EQ(sp.Energies[0].cmm1, 10000000.0 / 232.39);
    // The strength stands before the spin-contamination value at the end of the line.
    EXPECT_DOUBLE_EQ(sp.FSpectrums[0].Bands[0].val, 0.1707);
    EXPECT_DOUBLE_EQ(sp.FSpectrums[0].Bands[1].val, 0.6779);

    const TTransDataRec& band0 = sp.FSpectrums[0].Bands[0];
    ASSERT_EQ(band0.GetTransitionsCount(), 10);
    const TTdTransitionsArray& tr = *band0.Transitions;
    EXPECT_EQ(tr[0], (TTdTransitionRec{32, false, 37, false, -0.04468, false}));
    EXPECT_EQ(tr[8], (TTdTransitionRec{35, false, 36, false, 0.03731, true}));
    EXPECT_EQ(sp.FSpectrums[0].Bands[4].GetTransitionsCount(), 9);

    // Six moment tables fill the seven slots.
    ASSERT_EQ(sp.FSpectrumsCount, 7);
    EXPECT_EQ(sp.FSpectrums[1].Name, "Ground to excited state transition electric dipole moments, fOsc");
    EXPECT_EQ(sp.FSpectrums[2].Name, "Ground to excited state transition velocity dipole Moments, fOsc");
    EXPECT_EQ(sp.FSpectrums[3].Name, "Ground to excited state transition magnetic dipole Moments, fOsc");
    EXPECT_EQ(sp.FSpectrums[4].Name, "<0|del|b> * <b|rxdel|0> + <0|del|b> * <b|delr+rdel, Rotatory Strengths R");
    EXPECT_EQ(sp.FSpectrums[5].Name, "1/2[<0|r|b>*<b|rxdel|0> + (<0|rxdel|b>*<b|r|0>)*], Rotatory Strengths R");
    EXPECT_EQ(sp.FSpectrums[6].Name, "1/2[<0|del|b>*<b|r|0> + (<0|r|b>*<b|del|0>)*], Osc.(frdel)");
    for (std::int32_t s = 1; s < 7; ++s) EXPECT_TRUE(sp.FSpectrums[static_cast<std::size_t>(s)].HasVects) << s;

    const TTransDataRec& el1 = sp.FSpectrums[1].Bands[1];
    EXPECT_DOUBLE_EQ(el1.vect.x, 0.0386);
    EXPECT_DOUBLE_EQ(el1.vect.y, 2.2686);
    EXPECT_DOUBLE_EQ(el1.val, 0.6779);  // the oscillator strength column
    EXPECT_TRUE(sp.FSpectrums[1].HasFVals);
    EXPECT_FALSE(sp.FSpectrums[3].HasFVals);  // magnetic moments carry no value
    EXPECT_DOUBLE_EQ(sp.FSpectrums[3].Bands[4].vect.z, -0.5227);
    EXPECT_DOUBLE_EQ(sp.FSpectrums[6].Bands[1].val, 0.4459);
    EXPECT_FALSE(f.job.FSignificantReadError);
}

TEST(GaussExcitedStates, CisStepNamesItsSpectrum) {
    const TParserList list = test::LoadGaussSample("props_water_cis.log");
    TdFixture f("#P CIS(50-50,NStates=5)/STO-3G Density Pop=(Full,NaturalOrbitals)");
    std::int32_t beg = 0;
    std::int32_t last = list.Count() - 1;
    ASSERT_TRUE(FindReadTDDFTFromGaussList(f.step, list, beg, last));
    const TSpectrumData& sp = f.step.Spectrum();
    EXPECT_EQ(sp.FBandsCount, 10);
    EXPECT_EQ(sp.FSpectrums[0].Name, "CIS spectrum");
    EXPECT_DOUBLE_EQ(sp.FSpectrums[0].Bands[1].val, 0.0034);
    EXPECT_EQ((*sp.FSpectrums[0].Bands[2].Transitions)[1], (TTdTransitionRec{4, false, 6, false, 0.68423, false}));
}

TEST(GaussExcitedStates, RouteWithoutExcitedStateKeywordReadsNothing) {
    const TParserList list = test::LoadGaussSample("props_dvb_td.out");
    TdFixture f("#p b3lyp/sto-3g opt");
    std::int32_t beg = 0;
    std::int32_t last = list.Count() - 1;
    EXPECT_FALSE(FindReadTDDFTFromGaussList(f.step, list, beg, last));
    EXPECT_EQ(beg, 0);
    EXPECT_EQ(last, list.Count() - 1);
    EXPECT_FALSE(f.step.Spectrum().HasSpectrum());
}

TEST(GaussExcitedStates, NoStatesLeaveNoEmptySpectrum) {
    const TParserList list = test::Lines({" SCF Done:  E(RB3LYP) =  -382.3", " Leave Link  502"});
    TdFixture f("#p td b3lyp/sto-3g");
    std::int32_t beg = 0;
    std::int32_t last = list.Count() - 1;
    EXPECT_FALSE(FindReadTDDFTFromGaussList(f.step, list, beg, last));
    EXPECT_FALSE(f.step.Spectrum().HasSpectrum());
}

TParserList UnrestrictedStates() {
    return test::Lines({
        " Excitation energies and oscillator strengths:",
        " ",
        " Excited State   1:  2.034-A      2.1000 eV  590.40 nm  f=0.0123  <S**2>=0.784",
        "     35A -> 36A       0.65432 ",
        "     34B -> 35B      -0.23456 ",
        "     35A <- 36A       0.01234 ",
        " ",
        " Excited State   2:  2.100-A      2.5000 eV  f=0.2000",
        "     33A -> 36A       0.70000 ",
        " Excited State   3:  2.100-A      3.0000 nm  495.94 nm  f=0.1 f=0.3",
        " Excited State   4:  2.100-A      x.xx eV  495.94 nm  f=bad",
    });
}

TEST(GaussExcitedStates, UnrestrictedLabelsAndIrregularStateLines) {
    const TParserList list = UnrestrictedStates();
    TdFixture f("#p td(nstates=4) ub3lyp/6-31g(d)");
    std::int32_t beg = 0;
    std::int32_t last = list.Count() - 1;
    ASSERT_TRUE(FindReadTDDFTFromGaussList(f.step, list, beg, last));
    EXPECT_EQ(beg, 2);
    EXPECT_EQ(last, 10);
    const TSpectrumData& sp = f.step.Spectrum();
    ASSERT_EQ(sp.FBandsCount, 4);
    ASSERT_EQ(sp.FSpectrums[0].Bands[0].GetTransitionsCount(), 3);
    const TTdTransitionsArray& tr = *sp.FSpectrums[0].Bands[0].Transitions;
    EXPECT_EQ(tr[0], (TTdTransitionRec{35, false, 36, false, 0.65432, false}));
    EXPECT_EQ(tr[1], (TTdTransitionRec{34, true, 35, true, -0.23456, false}));
    EXPECT_EQ(tr[2], (TTdTransitionRec{35, false, 36, false, 0.01234, true}));
    // Without "nm" the wavelength stays 0 and the wavenumber takes the guarded divisor.
    EXPECT_DOUBLE_EQ(sp.Energies[1].nm, 0);
    EXPECT_DOUBLE_EQ(sp.Energies[1].cmm1, 1e17);
    EXPECT_DOUBLE_EQ(sp.FSpectrums[0].Bands[1].val, 0.2);
    // Two strengths: the second-to-last word wins.
    EXPECT_DOUBLE_EQ(sp.FSpectrums[0].Bands[2].val, 0.1);
    EXPECT_DOUBLE_EQ(sp.Energies[2].ev, 0);
    // Unreadable values give 0.
    EXPECT_DOUBLE_EQ(sp.Energies[3].ev, 0);
    EXPECT_DOUBLE_EQ(sp.FSpectrums[0].Bands[3].val, 0);
    EXPECT_FALSE(sp.FSpectrums[0].Bands[3].Transitions);
}

TEST(GaussExcitedStates, TdAndCisInOneRouteGiveTheTdName) {
    const TParserList list = UnrestrictedStates();
    TdFixture f("#p cis td zindo");
    std::int32_t beg = 0;
    std::int32_t last = list.Count() - 1;
    ASSERT_TRUE(FindReadTDDFTFromGaussList(f.step, list, beg, last));
    EXPECT_EQ(f.step.Spectrum().FSpectrumsCount, 1);
    EXPECT_EQ(f.step.Spectrum().FSpectrums[0].Name, "TD spectrum");
}

TEST(GaussExcitedStates, MomentTablesOfTheWrongLengthOrShortRows) {
    const TParserList list = test::Lines({
        " Ground to excited state transition electric dipole moments (Au):",
        "       state          X           Y           Z        Dip. S.      Osc.",
        "         1         0.1090     -1.1375      0.0000      1.3058      0.1707",
        "         2         0.0386      2.2686      0.0000      5.1481      0.6779",
        "         3         0.0386      2.2686      0.0000      5.1481      0.6779",
        " Ground to excited state transition magnetic dipole moments (Au):",
        "       state          X           Y           Z",
        "         1         0.0000     -0.0000",
        "         2        -0.0000      0.0000      0.5000",
        " Excitation energies and oscillator strengths:",
        " Excited State   1:      Singlet-BU     5.3351 eV  232.39 nm  f=0.1707  <S**2>=0.000",
        " Excited State   2:      Singlet-BU     5.3746 eV  230.68 nm  f=0.6779  <S**2>=0.000",
    });
    TdFixture f("#p td b3lyp/sto-3g");
    std::int32_t beg = 0;
    std::int32_t last = list.Count() - 1;
    ASSERT_TRUE(FindReadTDDFTFromGaussList(f.step, list, beg, last));
    const TSpectrumData& sp = f.step.Spectrum();
    // Three rows for two states: the electric table is skipped.
    ASSERT_EQ(sp.FSpectrumsCount, 2);
    EXPECT_EQ(sp.FSpectrums[1].Name, "Ground to excited state transition magnetic dipole Moments, fOsc");
    EXPECT_FALSE(sp.FSpectrums[1].HasVects);
    EXPECT_DOUBLE_EQ(sp.FSpectrums[1].Bands[1].vect.z, 0.5);
    EXPECT_TRUE(f.job.FSignificantReadError);
}

TEST(GaussExcitedStates, OrbitalLabels) {
    struct Case {
        const char* text;
        std::int32_t num;
        bool beta;
    };
    const std::vector<Case> cases{{"10A", 10, false}, {"11B", 11, true}, {"  25 ", 25, false},
                                  {"", 0, false},     {"  ", 0, false},   {"xyz", 0, false},
                                  {"12b", 12, true},  {"7a", 7, false}};
    for (const Case& c : cases) {
        std::int32_t num = -5;
        bool beta = true;
        SafeStrToOrbNumAndAB(c.text, num, beta);
        EXPECT_EQ(num, c.num) << c.text;
        EXPECT_EQ(beta, c.beta) << c.text;
    }
}

}  // namespace
}  // namespace qm
