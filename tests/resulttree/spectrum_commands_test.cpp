// The spectrum menu's enabling, Raman intensities and the excited-state analysis.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resulttree/SpectrumCommands.h"
#include "results/resultdata_maingeom.h"
#include "results/resultdata_steprecords.h"
#include "results/resultdata_store.h"

namespace qm::test {
namespace {

// Checks what the spectrum menu offers and what its commands compute, on jobs built by hand.
// SpectrumMenuState reads the modes and the anharmonic block of a job and tells which items are
// enabled and how they are named. RamanIntensity turns one mode's activity into an intensity, and
// RamanIntensities does so for a whole job. The excited-state functions turn the transitions of a
// geometry's spectrum into text lines.
TEST(RamanIntensity, ZeroFrequencyAndMissingActivityGiveZero) {
    EXPECT_EQ(RamanIntensity(0, 5, 298.15, 10000), 0.0);
    EXPECT_EQ(RamanIntensity(1e-11, 5, 298.15, 10000), 0.0);
    EXPECT_EQ(RamanIntensity(500, 0, 298.15, 10000), 0.0);
}

TEST(RamanIntensity, WarmerIsStrongerAndAModeAboveTheLaserStaysPositive) {
    for (const double freq : {50.0, 800.0, 3000.0}) {
        EXPECT_GT(RamanIntensity(freq, 3, 400, 10000), RamanIntensity(freq, 3, 298.15, 10000)) << freq;
    }
    // At 12000 the mode lies above the laser's 10000, so their difference is -2000, and the
    // intensity must not turn negative with it.
    EXPECT_GT(RamanIntensity(12000, 3, 298.15, 10000), 0.0);
}

TEST(SpectrumMenu, FirstModeDecidesTheRamanItems) {
    TResultData store;
    TJobData& job = store.AddNewJob();
    EXPECT_FALSE(SpectrumMenuState(job).ir);
    TFreqGeometry& first = job.GrowFrequencies();
    first.FFreq = 100;
    TFreqGeometry& second = job.GrowFrequencies();
    second.FFreq = 200;
    second.FHasRamAct = true;
    second.FRamAct = 4;
    TSpectrumMenuState s = SpectrumMenuState(job);
    EXPECT_TRUE(s.ir);
    // The second mode has an activity of 4, but the first has none yet, and that alone keeps the
    // item off.
    EXPECT_FALSE(s.ramanactivities);
    EXPECT_FALSE(s.ramanintensities);
    first.FHasRamAct = true;
    first.FHasRotStr = true;
    s = SpectrumMenuState(job);
    EXPECT_TRUE(s.ramanintensities);
    EXPECT_TRUE(s.rotstrengths);
    EXPECT_FALSE(s.dipolestrengths);
    // Modes without an activity count as 0.
    second.FHasRamAct = false;
    // FRamAct of this mode is still 4, so the zero comes from the cleared flag.
    EXPECT_EQ(RamanIntensities(job, 298.15, 10000)[1], 0.0);
}

TEST(SpectrumMenu, VscfBlockOfThreeSpectraShowsThreeNamedItems) {
    TResultData store;
    TJobData& job = store.AddNewJob();
    EXPECT_EQ(SpectrumMenuState(job).anharmcaption, "Anharmonic spectrum");
    job.FHasAnharmSpectra = true;
    job.FAnharmSpectraData.SpecName = "VSCF output";
    job.FAnharmSpectraData.FSpectrumsCount = 3;
    job.FAnharmSpectraData.FSpectrums[0].name = "HARMONIC";
    job.FAnharmSpectraData.FSpectrums[1].name = "VSCF";
    job.FAnharmSpectraData.FSpectrums[2].name = "PT2-VSCF";
    const TSpectrumMenuState s = SpectrumMenuState(job);
    EXPECT_TRUE(s.anharm);
    EXPECT_EQ(s.anharmcaption, "VSCF output");
    EXPECT_EQ(s.anharmitems[1], "VSCF");
    // Three spectra switch on the first three of six items. The flags are copied into a vector so
    // that they can be compared as a whole.
    EXPECT_EQ(std::vector<bool>(s.anharmvisible.begin(), s.anharmvisible.end()),
              (std::vector<bool>{true, true, true, false, false, false}));
}

TEST(ExcitedStates, SortedTransitionsAndAStateOfDeexcitationsOnly) {
    TStepGeometry geom;
    TSpectrumData& data = geom.EditSpectrum();
    data.SetBandsCount(2);
    ASSERT_TRUE(data.AddSpectrum("Oscillator strengths"));
    data.NumOfSpectrumWithTransitions = 0;
    data.Energies[0].ev = 3.5;
    data.Energies[1].ev = 4.25;
    TTdTransitionsArray& t0 = data.FSpectrums[0].Bands[0].EditTransitions();
    // The fields are the orbital left and its beta flag, the orbital entered and its beta flag,
    // the coefficient, and the de-excitation flag. {11, true, 13, true, -0.6, false} thus reads
    // 11B->13B (-0.6).
    t0.Add({10, false, 12, false, 0.2, false});
    t0.Add({11, true, 13, true, -0.6, false});
    t0.Add({9, false, 12, false, 0.9, true});
    TTdTransitionsArray& t1 = data.FSpectrums[0].Bands[1].EditTransitions();
    t1.Add({12, false, 11, false, 0.3, true});
    // The choice lines count every transition, de-excitations included, so state 1 has 3.
    EXPECT_EQ(ExcitedStateChoiceLines(geom),
              (std::vector<std::string>{"Excited state 1: E=3.5 eV, 3 transitions.",
                                        "Excited state 2: E=4.25 eV, 1 transitions."}));
    // States come in the order asked, counted from 0. Transitions are sorted by absolute
    // coefficient, so -0.6 stands before 0.2, and de-excitations are left out even when largest,
    // such as the 0.9. State 2 has nothing else and keeps only its heading.
    EXPECT_EQ(ExcitedStatesAnalysis(geom, {1, 0}),
              (std::vector<std::string>{
                  "For excited state 2 (E=4.25 eV) the transitions enlisted in file are: ",
                  "For excited state 1 (E=3.5 eV) the transitions enlisted in file are: 11B->13B (-0.6); 10A->12A (0.2)"}));
}

}  // namespace
}  // namespace qm::test
