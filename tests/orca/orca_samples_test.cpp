// The ORCA output reader on real ORCA 6.0 outputs: every kind of job the samples hold
// and the numbers they print.
#include <gtest/gtest.h>

#include <string>

#include "readers/register_readers.h"
#include "results/resultdata_finish.h"
#include "support/reader_checks.h"
#include "support/reader_fixtures.h"

namespace qm {
namespace {

// Each test loads one ORCA output and compares the job it yields with numbers written in the test
// or picked out of the file's own text. Open returns the parsed store and Text the raw lines of
// the same file, so PrintedAt can find a value without going through the job. Tests that expect a
// single good job call ExpectOneCorrectJob first and then look into job 0. The readers come from
// the fixture base, which is given RegisterAllReaders.
class OrcaSamples : public test::ReaderTest<RegisterAllReaders> {
protected:
    // The second argument picks the LoadFixture overload: with a kind it returns a parsed store,
    // without one, as in Text, the lines of the file.
    static TResultData Open(const std::string& name) { return test::LoadFixture("orca/" + name, jftUnknown); }
    static TParserList Text(const std::string& name) { return test::LoadFixture("orca/" + name); }
    // The number in characters from..to of the first line holding `text`, `skip` lines on.
    static double PrintedAt(const TParserList& list, std::string_view text, std::int32_t skip, std::int32_t word) {
        // at(0) throws when no line holds the text, so a changed sample fails the test instead of
        // reading past the list. Words count from 0: in a line that starts "    1    -382.055"
        // word 0 is the cycle number and word 1 the energy. A word of -1, used for the scan
        // energies, takes the last one.
        return test::NumberWord(list.AnsiLine(test::LinesWith(list, text).at(0) + skip), word);
    }
};

TEST_F(OrcaSamples, SinglePointGivesEnergyCyclesOrbitalEnergiesPopulationsAndAbstract) {
    const TResultData store = Open("dvb_sp_dft.out");
    test::ExpectOneCorrectJob(store, "Single point", 20);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.ftype, jtsingle);
    ASSERT_TRUE(job.fHasChargeMult);
    EXPECT_EQ(job.fCharge, 0);
    EXPECT_EQ(job.fMultiplicity, 1);
    const TMainGeometry& g = job.MainGeometry();
    ASSERT_TRUE(g.FHasEnergy);
    EXPECT_DOUBLE_EQ(g.FEnergy, -382.055108392562);
    // Atoms are stored by atomic number, 6 for carbon and 1 for hydrogen; indexes 0 and 19 are the
    // two ends of the 20 atoms.
    EXPECT_EQ(job.fatoms[0], 6);
    EXPECT_EQ(job.fatoms[19], 1);
    EXPECT_DOUBLE_EQ(g[0].x, -1.415253);
    EXPECT_DOUBLE_EQ(g[19].y, -0.071105);
    // The six DIIS and SOSCF iterations, not the lines between them.
    const TParserList text = Text("dvb_sp_dft.out");
    ASSERT_EQ(g.FSCFCycles.CyclesCount, 6);
    EXPECT_DOUBLE_EQ(g.FSCFCycles.Cycles[0].val, PrintedAt(text, "    1    -382.055", 0, 1));
    // The last cycle's energy is not the final one: -382.05517 here against -382.05511 in FEnergy,
    // so the two must be kept apart.
    EXPECT_DOUBLE_EQ(g.FSCFCycles.Cycles[5].val, -382.0551748903446878);
    // The orbitals read (all 60 of the "MOLECULAR ORBITALS" printout) give the energies,
    // 35 of them doubly occupied; the "ORBITAL ENERGIES" table lists only 46.
    ASSERT_TRUE(g.FHasMOEnergies);
    const TMOEnergies& mo = g.MOEnergies();
    EXPECT_EQ(mo.AlphaMOsCount, 60);
    EXPECT_EQ(mo.AlphaOccMOsCount, 35);
    EXPECT_EQ(mo.SourceBetaOccMOsCount, 0);
    // With 35 occupied orbitals counted from 0, index 34 is the highest occupied one.
    EXPECT_DOUBLE_EQ(mo.AlphaMOs[34], -0.14930);
    EXPECT_DOUBLE_EQ(test::Column(g, "Mulliken atomic charges").at(0), -0.004225);
    EXPECT_DOUBLE_EQ(test::Column(g, "Loewdin atomic charges").at(0), 0.003871);
    // A closed-shell run has no spin populations; the check relies on Column giving an empty
    // vector for a property the geometry lacks.
    EXPECT_EQ(test::Column(g, "Mulliken spin populations").size(), 0u);
    EXPECT_DOUBLE_EQ(test::Column(g, "Mayer's total valence").at(0), PrintedAt(text, "  ATOM       NA", 1, 6));
    // ORCA counts atoms from 0, so the last of 20 atoms carries number 19.
    EXPECT_DOUBLE_EQ(test::Column(g, "ORCA atom numbers").at(19), 19);
    ASSERT_TRUE(g.FHasDipole);
    EXPECT_DOUBLE_EQ(g.FDipole.z, 0);
    EXPECT_TRUE(test::DescriptionHas(g.Description, "FINAL SINGLE POINT ENERGY"));
    EXPECT_TRUE(test::DescriptionHas(job.fdescription, "Single Point Calculation"));
    EXPECT_TRUE(test::DescriptionHas(job.fdescription, "Exchange Functional"));
    EXPECT_TRUE(test::DescriptionHas(job.fdescription, "TOTAL RUN TIME: 0 days 0 hours 0 minutes 7 seconds"));
}

TEST_F(OrcaSamples, OptimisationGivesItsCyclesTheFinalGeometryAndRedundantCoordinates) {
    const TResultData store = Open("dvb_gopt.out");
    test::ExpectOneCorrectJob(store, "Optimization", 20);
    const TJobData& job = store.Job(0);
    ASSERT_EQ(job.GeometriesCount(), 3);
    EXPECT_DOUBLE_EQ(job.Geometry(0).FEnergy, -382.055108617704);
    EXPECT_DOUBLE_EQ(job.Geometry(1).FEnergy, -382.055126570567);
    EXPECT_DOUBLE_EQ(job.Geometry(2).FEnergy, -382.055133025246);
    // rfind with position 0 can match only at the very start, so this is a prefix test that leaves
    // the remaining decimals of the name open.
    EXPECT_EQ(job.Geometry(0).Name.rfind("1: E=-382.0551086", 0), 0u) << job.Geometry(0).Name;
    ASSERT_TRUE(job.MainGeometry().existing);
    // The final geometry is held apart from the three steps and has its own, slightly lower
    // energy; GetEnergy must return that one and not the energy of step 2.
    EXPECT_DOUBLE_EQ(job.MainGeometry().FEnergy, -382.055133399486);
    double energy = 0;
    ASSERT_TRUE(job.GetEnergy(energy));
    EXPECT_DOUBLE_EQ(energy, -382.055133399486);
    // One border spans the whole optimisation. Its lastgeometry is an inclusive index, so three
    // steps end at 2.
    ASSERT_EQ(job.ScanCount(), 1);
    EXPECT_EQ(job.ScanBorder(0).name, "Optimization steps");
    EXPECT_EQ(job.ScanBorder(0).lastgeometry, 2);

    // The gradient, negated, and the convergence table with its verdict.
    const TStepGeometry& first = job.Geometry(0);
    ASSERT_TRUE(first.HasGrad());
    EXPECT_DOUBLE_EQ(first.Gradients().Grads[0][0].x, -0.000763548);
    EXPECT_DOUBLE_EQ(first.Gradients().Grads[0][19].y, -0.000096461);
    ASSERT_TRUE(first.FHasMaxRMSGradient);
    EXPECT_DOUBLE_EQ(first.FRMSGradient, 0.0003360624);
    EXPECT_DOUBLE_EQ(first.FMaxGradient, 0.0007463819);
    EXPECT_TRUE(test::DescriptionHas(first.Description, "The optimization has not yet converged"));
    EXPECT_TRUE(test::DescriptionHas(job.Geometry(2).Description, "Everything but the energy has converged"));

    // Ninety redundant internal coordinates with ORCA's atom numbers.
    ASSERT_TRUE(job.FHasOptParams);
    // Twenty atoms in a nonlinear molecule have 3 * 20 - 6 = 54 internal degrees of freedom, so a
    // set of 90 is redundant and must not be cut down to 54.
    ASSERT_EQ(job.FOptParams.size(), 90u);
    EXPECT_EQ(job.FOptParams[0].typ, vtRange);
    EXPECT_EQ(job.FOptParams[0].num1, 2);
    // Atom numbers start at 0 here, so 0 names the first atom and is not an empty field; the same
    // holds for num4 of the last coordinate.
    EXPECT_EQ(job.FOptParams[0].num2, 0);
    EXPECT_EQ(job.FOptParams[89].typ, vtAngle2);
    EXPECT_EQ(job.FOptParams[89].num1, 17);
    EXPECT_EQ(job.FOptParams[89].num4, 0);
}

TEST_F(OrcaSamples, FrequenciesGiveModesIRIntensitiesSymmetriesAndThermochemistry) {
    const TResultData store = Open("dvb_ir.out");
    test::ExpectOneCorrectJob(store, "Frequencies", 20);
    const TJobData& job = store.Job(0);
    // All 3 * 20 = 60 modes are kept, the six zero ones included, so the first true vibration is
    // at index 6.
    ASSERT_EQ(job.FrequenciesCount(), 60);
    EXPECT_EQ(job.FZeroFrequenciesCount, 6);
    const TFreqGeometry& seventh = job.Frequency(6);
    EXPECT_DOUBLE_EQ(seventh.FFreq, 43.87);
    ASSERT_TRUE(seventh.FHasIRInten);
    EXPECT_DOUBLE_EQ(seventh.FIRInten, 0.03);
    EXPECT_EQ(seventh.FSym, "2-Au");
    EXPECT_FALSE(seventh.FHasRamAct);
    // Names count from 1 while indexes count from 0, hence "7:" for Frequency(6). A zero mode gets
    // the suffix "(non-vibr.)" as well.
    EXPECT_EQ(seventh.Name, "7: Frequency 43.87 (2-Au)");
    EXPECT_EQ(job.Frequency(0).Name, "1: Frequency 0 (1-Au) (non-vibr.)");
    // Column 6 of the first block, rows 0 to 2: the displacement of atom 0.
    ASSERT_EQ(seventh.Count(), 20);
    EXPECT_DOUBLE_EQ(seventh[0].z, 0.078313);
    // The modes of the second block (columns 10 to 19) and of the last one.
    EXPECT_DOUBLE_EQ(job.Frequency(59).FFreq, 3546.41);
    EXPECT_EQ(job.Frequency(59).FSym, "20-Ag");

    const TThermochemData& t = job.FThermochemData;
    ASSERT_TRUE(t.HasZPE && t.HasTotalG && t.HasTemper && t.HasPressure && t.HasTotalSCal);
    EXPECT_DOUBLE_EQ(t.ZPE, 0.17701463);
    EXPECT_DOUBLE_EQ(t.TotalG, -381.91114546);
    EXPECT_DOUBLE_EQ(t.Temper, 298.15);
    EXPECT_DOUBLE_EQ(t.Pressure, 1.0);
    // The entropy is stored in cal/(mol K), but the expected value starts from the product T*S in
    // kcal/mol: 26.93 * 1000 / 298.15 is about 90.32. The tolerance allows for a different order
    // of the multiplication and division.
    EXPECT_NEAR(t.TotalSCal, 26.93 * 1000 / 298.15, 1e-9);
    EXPECT_FALSE(t.HasThermCorrToEnth);
    EXPECT_TRUE(test::DescriptionHas(job.fdescription, "Final Gibbs free energy"));
}

TEST_F(OrcaSamples, RamanActivitiesOfAnEnergyAndGradientRun) {
    const TResultData store = Open("dvb_raman.out");
    test::ExpectOneCorrectJob(store, "Frequencies", 20);
    const TJobData& job = store.Job(0);
    ASSERT_EQ(job.FrequenciesCount(), 60);
    const TFreqGeometry& eighth = job.Frequency(7);
    EXPECT_DOUBLE_EQ(eighth.FFreq, 70.06);
    ASSERT_TRUE(eighth.FHasRamAct);
    EXPECT_DOUBLE_EQ(eighth.FRamAct, 2.788888);
    // The translations and rotations have no Raman line: activity 0.
    EXPECT_TRUE(job.Frequency(0).FHasRamAct);
    EXPECT_DOUBLE_EQ(job.Frequency(0).FRamAct, 0);
}

TEST_F(OrcaSamples, RigidScanGivesOnePointPerTrajectoryStep) {
    const TResultData store = Open("dvb_scan_unrelaxed.out");
    test::ExpectOneCorrectJob(store, "Non-relaxed scan", 20);
    const TJobData& job = store.Job(0);
    const TParserList text = Text("dvb_scan_unrelaxed.out");
    // The energy lines come in file order, one for each trajectory step, so entry i belongs to
    // geometry i.
    const std::vector<std::int32_t> energies = test::LinesWith(text, "FINAL SINGLE POINT ENERGY");
    ASSERT_EQ(job.GeometriesCount(), 12);
    ASSERT_EQ(job.ScanCount(), 12);
    EXPECT_TRUE(job.FHideScanSteps);
    ASSERT_EQ(job.FScanParams.FParamsCount, 1);
    EXPECT_EQ(job.FScanParams.FParams[0].ParamName, "D7");
    for (std::int32_t i = 0; i < 12; ++i) {
        EXPECT_DOUBLE_EQ(job.Geometry(i).FEnergy, test::NumberWord(text.AnsiLine(energies[i]), -1)) << i;
        const TScanBorderData& scan = job.ScanBorder(i);
        // Every scan point has a border of its own that begins and ends at geometry i, unlike an
        // optimisation, where one border covers all the steps.
        EXPECT_EQ(scan.firstgeometry, i);
        EXPECT_EQ(scan.lastgeometry, i);
        // paramsvalues is a pointer that may be unset, so it is tested before the next line looks
        // through it.
        ASSERT_TRUE(scan.scandata.paramsvalues);
        ASSERT_EQ(scan.scandata.paramsvalues->Count(), 1);
    }
    // Point 0 stands at 0 and point 1 one step on: 360 / 11 = 32.72727273, the spacing of 12
    // points from 0 to 360 with both ends counted.
    EXPECT_DOUBLE_EQ((*job.ScanBorder(1).scandata.paramsvalues)[0], 32.72727273);
    // The number is padded to two places because there are 12 points; the optimisation with three
    // steps has "1:" without the blank.
    EXPECT_EQ(job.Geometry(0).Name, " 1: E=-378.1233812");
    EXPECT_EQ(job.Geometry(0).Description.AnsiLine(1), "                 D7  :   0.00000000");
}

TEST_F(OrcaSamples, ExcitedStatesOfTheColumn22Tables) {
    const TResultData store = Open("dvb_td.out");
    test::ExpectOneCorrectJob(store, "Single point", 20);
    const TSpectrumData& sp = store.Job(0).MainGeometry().Spectrum();
    // The ten state energies are stored once and shared by the four spectra; each spectrum adds
    // its own value and vector per band, so band i must mean the same state in all of them.
    ASSERT_EQ(sp.FBandsCount, 10);
    ASSERT_EQ(sp.FSpectrumsCount, 4);
    EXPECT_EQ(sp.FSpectrums[0].Name, "Abs. spectrum via trans. el. dip. mom.");
    EXPECT_EQ(sp.FSpectrums[1].Name, "Abs. spectrum via trans. vel. dip. mom.");
    EXPECT_EQ(sp.FSpectrums[2].Name, "CD spectrum via trans. el. dip. mom.");
    EXPECT_EQ(sp.FSpectrums[3].Name, "CD spectrum via trans. vel. dip. mom.");
    EXPECT_DOUBLE_EQ(sp.Energies[0].cmm1, 25239.3);
    EXPECT_DOUBLE_EQ(sp.Energies[0].ev, 3.129277);
    // The wavelength is the rounded one: 1e7 / 25239.3 is 396.2075, which would not pass as 396.2
    // here.
    EXPECT_DOUBLE_EQ(sp.Energies[0].nm, 396.2);
    // A state with zero strength still takes its place; dropping it would shift every later band
    // against Energies.
    EXPECT_DOUBLE_EQ(sp.FSpectrums[0].Bands[0].val, 0.0);
    EXPECT_DOUBLE_EQ(sp.Energies[6].cmm1, 46226.2);
    EXPECT_DOUBLE_EQ(sp.FSpectrums[0].Bands[6].val, 1.170940055);
    EXPECT_DOUBLE_EQ(sp.FSpectrums[0].Bands[6].vect.x, 2.88656);
    // The same band has 1.17 in the first spectrum and 0.089 in the second, so a mix-up of the two
    // tables would show.
    EXPECT_DOUBLE_EQ(sp.FSpectrums[1].Bands[6].val, 0.088890287);
    EXPECT_DOUBLE_EQ(sp.FSpectrums[3].Bands[9].vect.z, 0.07983);
    for (std::int32_t s = 0; s < 4; ++s) {
        EXPECT_TRUE(sp.FSpectrums[s].HasVects) << s;
        EXPECT_FALSE(sp.FSpectrums[s].ReadError) << s;
    }
}

TEST_F(OrcaSamples, ShieldingsAndAnisotropiesPerNucleus) {
    const TResultData store = Open("dvb_nmr.out");
    test::ExpectOneCorrectJob(store, "Single point", 20);
    const TStepGeometry& g = store.Job(0).MainGeometry();
    const TAtomPropRec* shifts = test::PropNamed(g, "Chemical shifts");
    // PropNamed gives a pointer, null when the property is absent; ASSERT ends the test before the
    // pointer is used.
    ASSERT_NE(shifts, nullptr);
    EXPECT_TRUE(shifts->isNMR);
    EXPECT_DOUBLE_EQ(shifts->values[0], 114.398);
    EXPECT_DOUBLE_EQ(shifts->values[19], 27.108);
    const std::vector<double> anisotropies = test::Column(g, "Chemical shift anisotropies");
    ASSERT_EQ(anisotropies.size(), 20u);
    EXPECT_DOUBLE_EQ(anisotropies[0], 147.504);
    EXPECT_DOUBLE_EQ(anisotropies[19], 5.222);
}

// The spin-up table shows every occupied orbital singly occupied; the occupied beta
// orbitals are those of the spin-down table.
TEST_F(OrcaSamples, UnrestrictedRunGivesAlphaAndBetaOccupationsAndSpinPopulations) {
    const TResultData store = Open("dvb_sp_un_dft.out");
    test::ExpectOneCorrectJob(store, "Single point", 20);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fCharge, 1);
    EXPECT_EQ(job.fMultiplicity, 2);
    const TStepGeometry& g = job.MainGeometry();
    ASSERT_TRUE(g.FHasMOEnergies);
    const TMOEnergies& mo = g.MOEnergies();
    EXPECT_EQ(mo.AlphaMOsCount, 60);
    EXPECT_EQ(mo.BetaMOsCount, 60);
    EXPECT_EQ(mo.AlphaOccMOsCount, 35);
    // 35 alpha and 34 beta electrons make 69 with one unpaired, which agrees with multiplicity 2.
    // A restricted run leaves this count at 0.
    EXPECT_EQ(mo.SourceBetaOccMOsCount, 34);
    // Index 33 is the highest of the 34 occupied beta orbitals.
    EXPECT_DOUBLE_EQ(mo.BetaMOs[33], -0.38510);
    EXPECT_DOUBLE_EQ(test::Column(g, "Mulliken spin populations").at(0), 0.213760);
    EXPECT_DOUBLE_EQ(test::Column(g, "Mulliken atomic charges").at(0), 0.055649);
}

// ORCA prints a note with a decimal point right under the last ADC(2) table: the table
// runs on to it, the note row has no transition vector, and the job is marked.
TEST_F(OrcaSamples, NoteUnderTheLastTableMarksTheJob) {
    const TParserList text = Text("dvb_adc2.log");
    const std::vector<std::int32_t> tables =
        test::LinesWith(text, "ABSORPTION SPECTRUM VIA TRANSITION ELECTRIC DIPOLE MOMENTS");
    ASSERT_EQ(tables.size(), 3u);
    // The note stands seven lines below the table title, directly after the two state rows.
    const std::string_view note = text.AnsiLine(tables[2] + 7);
    EXPECT_EQ(note.rfind("*The positivity of oscillator strengths", 0), 0u) << note;
    // The test rests on this decimal point: it is what lets the note pass for a table row, so a
    // sample without it would no longer exercise the case.
    EXPECT_NE(note.find('.'), std::string_view::npos);

    const TResultData store = Open("dvb_adc2.log");
    // ExpectOneCorrectJob is not used here, because this job is meant to carry the suffix for a
    // failed reading.
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fname, std::string("Single point") + std::string(cCantReadProperlySuffix));
    const TSpectrumData& sp = job.MainGeometry().Spectrum();
    ASSERT_EQ(sp.FSpectrumsCount, 3);
    EXPECT_TRUE(sp.FSpectrums[0].HasVects);
    EXPECT_FALSE(sp.FSpectrums[2].HasVects);
    // The two states, then the note and the warning after it taken as rows.
    EXPECT_EQ(sp.FBandsCount, 4);
    // Index 1 is the last real state; its energy and strength must survive the extra rows taken in
    // after it.
    EXPECT_DOUBLE_EQ(sp.Energies[1].cmm1, 56337.9);
    EXPECT_DOUBLE_EQ(sp.FSpectrums[1].Bands[1].val, 1.231269498);
}

}  // namespace
}  // namespace qm
