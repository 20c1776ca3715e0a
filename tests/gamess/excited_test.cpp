// Excited states of GAMESS steps: the TDDFT results of a real output against its printed
// numbers, and the CIS/TDHF table, unrestricted TDDFT amplitudes and MCQDPT2 states on
// windows written here in the layouts GAMESS prints.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gamess/gamess_testing.h"
#include "readers/gaussian_gamess/gamess_handoffs.h"
#include "readers/gaussian_gamess/gamess_step.h"

namespace qm {
namespace {

using test::LineBuilder;

// Both factors enter near-exact expectations below, so they have to match the reader's own.
// 4.487681 eV / 27.2114214632408 is 0.164919 hartree, which gives 36195.54 cm-1 and, as 1e7 over
// that, 276.28 nm.
constexpr double kHartreeToEV = 27.2114214632408;
constexpr double kHartreeToCm = 219474.61119256122;

TEST(GamessExcited, TddftStatesOfDivinylbenzene) {
    const TParserList list = test::LoadGamessSample("dvb_td.out");
    test::FakeStore store;
    TJobData job(&store);
    test::PrepareJob(job, list, jtsingle);
    job.fdescription.Add(" $CONTRL COORD=PRINAXIS SCFTYP=RHF DFTTYP=B3LYP TDDFT=EXCITE");
    TStepGeometry step(&job);
    std::int32_t first = 0;
    std::int32_t last = list.Count() - 1;
    ASSERT_TRUE(FindReadTDDFTFromGamessList(step, list, first, last));
    EXPECT_EQ(first, 0);

    const TSpectrumData& s = step.Spectrum();
    // ASSERT rather than EXPECT, because the next line indexes element 0 and must not run on an
    // empty result.
    ASSERT_EQ(s.FSpectrumsCount, 1);
    const TSpectrumRec& rec = s.FSpectrums[0];
    EXPECT_EQ(rec.Name, "TDDFT spectrum");
    ASSERT_EQ(s.FBandsCount, 10);  // the ground-state row is not a band
    EXPECT_TRUE(rec.HasVects);

    // Energies and oscillator strengths as the "STATE #" blocks print them.
    const auto states = test::LinesStartingWith(list, " STATE #");
    const auto strengths = test::LinesStartingWith(list, " OSCILLATOR STRENGTH =");
    ASSERT_EQ(states.size(), 10u);
    ASSERT_EQ(strengths.size(), 10u);
    // Energies sit once in the spectrum data and strengths in the bands of the record, paired by
    // index. The cm-1 value is expected to be derived from the eV through hartree, and nm from the
    // cm-1.
    for (std::size_t i = 0; i < 10; ++i) {
        const double ev = test::NumberAfter(list, states[i], "ENERGY =");
        EXPECT_DOUBLE_EQ(s.Energies[i].ev, ev) << i;
        EXPECT_DOUBLE_EQ(s.Energies[i].cmm1, ev / kHartreeToEV * kHartreeToCm) << i;
        EXPECT_DOUBLE_EQ(s.Energies[i].nm, 1e7 / s.Energies[i].cmm1) << i;
        EXPECT_DOUBLE_EQ(rec.Bands[i].val, test::NumberAfter(list, strengths[i], "=")) << i;
    }
    EXPECT_DOUBLE_EQ(s.Energies[0].ev, 4.487681);
    EXPECT_DOUBLE_EQ(rec.Bands[0].val, 0.672234);
    EXPECT_DOUBLE_EQ(rec.Bands[8].val, 0.450278);
    // Transition dipoles from the summary table: state 1 is "2.4722  0.0498  0.0000".
    EXPECT_DOUBLE_EQ(rec.Bands[0].vect.x, 2.4722);
    EXPECT_DOUBLE_EQ(rec.Bands[0].vect.y, 0.0498);

    // State 1: four amplitude rows, each an excitation and a de-excitation.
    ASSERT_EQ(rec.Bands[0].GetTransitionsCount(), 8);
    const TTdTransitionsArray& t = *rec.Bands[0].Transitions;
    // Row r of the amplitudes fills entries 2r and 2r+1, so t[2] and t[3] are the second row: 35
    // to 36 with the X amplitude, then the same pair turned round with the Y amplitude.
    EXPECT_EQ(t[2].begorb, 35);
    EXPECT_EQ(t[2].finorb, 36);
    EXPECT_DOUBLE_EQ(t[2].transcoef, 0.971166);
    EXPECT_FALSE(t[2].IsDeExcitation);
    EXPECT_EQ(t[3].begorb, 36);
    EXPECT_EQ(t[3].finorb, 35);
    EXPECT_DOUBLE_EQ(t[3].transcoef, -0.109449);
    EXPECT_TRUE(t[3].IsDeExcitation);
    EXPECT_FALSE(t[3].begorbbeta);
    EXPECT_FALSE(job.FSignificantReadError);
}

// Uses the same output and setup as the test above, which does find a spectrum in it. The false
// return and the empty spectrum therefore come from the abstract line, which names no
// excited-state method.
TEST(GamessExcited, NoMethodWordInTheAbstractReadsNoTable) {
    const TParserList list = test::LoadGamessSample("dvb_td.out");
    test::FakeStore store;
    TJobData job(&store);
    test::PrepareJob(job, list, jtsingle);
    job.fdescription.Add(" $CONTRL SCFTYP=RHF RUNTYP=ENERGY");
    TStepGeometry step(&job);
    std::int32_t first = 0;
    std::int32_t last = list.Count() - 1;
    EXPECT_FALSE(FindReadTDDFTFromGamessList(step, list, first, last));
    EXPECT_EQ(step.Spectrum().FSpectrumsCount, 0);
}

// A job whose abstract names `method`, with two atoms.
struct ExcitedJob {
    // Fills the first atom slot by hand with the atomic numbers of oxygen and hydrogen, since the
    // written windows hold no coordinate table to read atoms from.
    explicit ExcitedJob(const char* method) {
        job.fdescription.Add(method);
        TOrientSlot& slot = job.SourceAtoms(0);
        slot.existing = true;
        slot.atoms.Add(8);
        slot.atoms.Add(1);
    }
    // Declared before `job`, which takes its address: members are built in this order and
    // destroyed in reverse, so the store exists for the job's whole life.
    test::FakeStore store;
    TJobData job{&store};
};

TEST(GamessExcited, UnrestrictedTddftAmplitudesGiveBetaTransitions) {
    ExcitedJob e(" $contrl scftyp=uhf tddft=excite $end");
    // The summary agrees with the state block: -75.871376432 less -76.0 is 0.128623568 hartree, or
    // 3.5 eV. Its row for state 0 is the ground state and must give no band.
    std::vector<std::string> lines{
        " STATE #   1  ENERGY =    3.500000 EV",
        " OSCILLATOR STRENGTH =    0.100000",
        "",
        "     OCC     VIR       AMPLITUDE      AMPLITUDE",
        "      I       A  SPIN   X(I->A)        Y(A->I)",
        "     ---     ---  ----  --------       --------",
        LineBuilder().At(6, "4").At(14, "6").At(18, "ALP").Right(32, "%.6f", 0.7).Right(46, "%.6f", -0.01),
        LineBuilder().At(6, "3").At(14, "5").At(18, "BET").Right(32, "%.6f", -0.6).Right(46, "%.6f", 0.02),
        "",
        LineBuilder().At(27, "SUMMARY OF TDDFT RESULTS"),
        "",
        "   STATE             ENERGY     EXCITATION  TRANSITION DIPOLE, A.U.  OSCILLATOR",
        "   0 ->             HARTREE          EV         X       Y       Z     STRENGTH",
        LineBuilder().Right(4, "%.0f", 0).At(7, "A").Right(31, "%.10f", -76.0).Right(40, "%.3f", 0.0),
        LineBuilder()
            .Right(4, "%.0f", 1)
            .At(7, "A")
            .Right(31, "%.10f", -75.871376432)
            .Right(40, "%.3f", 3.5)
            .Right(51, "%.4f", 0.1)
            .Right(59, "%.4f", 0.2)
            .Right(67, "%.4f", 0.3)
            .Right(77, "%.4f", 0.1),
        "",
    };
    const TParserList list = test::Lines(lines);
    TStepGeometry step(&e.job);
    std::int32_t first = 0;
    std::int32_t last = list.Count() - 1;
    ASSERT_TRUE(FindReadTDDFTFromGamessList(step, list, first, last));
    const TSpectrumRec& rec = step.Spectrum().FSpectrums[0];
    ASSERT_EQ(step.Spectrum().FBandsCount, 1);
    EXPECT_DOUBLE_EQ(rec.Bands[0].vect.z, 0.3);
    // Two rows with X and Y each make four entries: 0 and 1 from the ALP row, 2 and 3 from the BET
    // row.
    ASSERT_EQ(rec.Bands[0].GetTransitionsCount(), 4);
    const TTdTransitionsArray& t = *rec.Bands[0].Transitions;
    EXPECT_FALSE(t[0].begorbbeta);
    EXPECT_DOUBLE_EQ(t[0].transcoef, 0.7);
    EXPECT_DOUBLE_EQ(t[1].transcoef, -0.01);
    // The spin word of a row marks both of its orbitals and holds for the de-excitation too, which
    // here runs from 5 back to 3.
    EXPECT_TRUE(t[2].begorbbeta);
    EXPECT_TRUE(t[2].finorbbeta);
    EXPECT_TRUE(t[3].begorbbeta);
    EXPECT_EQ(t[3].begorb, 5);
    EXPECT_EQ(t[3].finorb, 3);
    EXPECT_DOUBLE_EQ(t[3].transcoef, 0.02);
    EXPECT_FALSE(e.job.FSignificantReadError);
}

// The CIS excitation table: rows with the point at column 12; ev at 23, cm-1 at 45, nm at
// 58, oscillator strength at 69.
std::string CisRow(std::int32_t state, double hartree, double ev, double cm, double nm, double f) {
    // Right lines values up by their last column: 0.4493210354 has 12 characters, fills columns 11
    // to 22 and so has its point at column 12. The KCAL/MOL column of the header stays blank, so
    // counting words along the row would go wrong after the eV value.
    return LineBuilder()
        .Right(3, "%.0f", state)
        .Right(22, "%.10f", hartree)  // the point at column 12
        .Right(32, "%.4f", ev)
        .Right(57, "%.2f", cm)
        .Right(68, "%.2f", nm)
        .Right(79, "%.6f", f);
}

// Builds, in order, the orbital excitations of two states, the energy table and the transition
// dipoles. `withgroundrow` puts a 0-0 row ahead of the dipoles, which a reader that counted rows
// instead of reading the indices would take for state 1.
std::vector<std::string> CisOutput(bool withgroundrow) {
    std::vector<std::string> lines;
    for (int s = 1; s <= 2; ++s) {
        lines.push_back(LineBuilder().At(2, "EXCITED STATE   " + std::to_string(s) + "  ENERGY=       -74.51"));
        lines.push_back("");
        lines.push_back("          SINGLE EXCITATION               SAP COEFFICENT");
        lines.push_back(LineBuilder().At(11, "FROM MO     TO MO"));
        lines.push_back("          ----------------------------------------------");
        // The target orbital depends on the state, 6 for state 1 and 7 for state 2, so excitations
        // stored under the wrong state show up.
        lines.push_back(LineBuilder().At(14, std::to_string(5)).At(25, std::to_string(5 + s)).Right(54, "%.8f", 0.98));
        lines.push_back(LineBuilder().At(14, std::to_string(7)).At(25, std::to_string(4)).Right(54, "%.8f", -0.05));
        lines.push_back("          ----------------------------------------------");
        lines.push_back("");
    }
    lines.push_back(LineBuilder().At(20, "CI-SINGLES").At(36, "EXCITATION ENERGIES"));
    lines.push_back("  STATE       HARTREE        EV      KCAL/MOL       CM-1         NM");
    lines.push_back(CisRow(1, 0.4493210354, 12.2266, 98614.57, 101.40, 0.003354));
    lines.push_back(CisRow(2, 0.5235529982, 14.2466, 114906.60, 87.03, 0.073522));
    lines.push_back("");
    lines.push_back(LineBuilder().At(16, "i    j         x            y            z"));
    if (withgroundrow)
        lines.push_back(LineBuilder().At(16, "0    0").Right(34, "%.7f", 0.0).Right(47, "%.7f", -0.65).Right(60, "%.7f", 0.0));
    lines.push_back(LineBuilder().At(16, "0    1").Right(34, "%.7f", 0.0).Right(47, "%.7f", 0.0).Right(60, "%.7f", 0.105812));
    lines.push_back(LineBuilder().At(16, "0    2").Right(34, "%.7f", -0.434939).Right(47, "%.7f", 0.0).Right(60, "%.7f", 0.0));
    lines.push_back("");
    return lines;
}

TEST(GamessExcited, CisTableWithDipolesAndOrbitalExcitations) {
    // The job is built anew in each pass, so the spectra and the error flag of one layout cannot
    // carry over to the other.
    for (const bool ground : {true, false}) {
        ExcitedJob e(" $contrl scftyp=rhf cityp=cis runtyp=energy $end");
        const TParserList list = test::Lines(CisOutput(ground));
        TStepGeometry step(&e.job);
        std::int32_t first = 0;
        std::int32_t last = list.Count() - 1;
        ASSERT_TRUE(FindReadTDDFTFromGamessList(step, list, first, last));
        const TSpectrumData& s = step.Spectrum();
        ASSERT_EQ(s.FBandsCount, 2);
        const TSpectrumRec& rec = s.FSpectrums[0];
        EXPECT_EQ(rec.Name, "CI electronic spectrum");
        EXPECT_DOUBLE_EQ(s.Energies[1].ev, 14.2466);
        // This table prints its own cm-1 and nm, and these are kept rather than derived: 14.2466
        // eV converted with the factors above would give about 114906.42, not the printed
        // 114906.60.
        EXPECT_DOUBLE_EQ(s.Energies[1].cmm1, 114906.60);
        EXPECT_DOUBLE_EQ(s.Energies[1].nm, 87.03);
        EXPECT_DOUBLE_EQ(rec.Bands[1].val, 0.073522);
        // The "0    0" row (the ground state to itself) is not a band's dipole.
        EXPECT_TRUE(rec.HasVects) << ground;
        EXPECT_DOUBLE_EQ(rec.Bands[0].vect.z, 0.105812);
        EXPECT_DOUBLE_EQ(rec.Bands[1].vect.x, -0.434939);
        // A row gives one transition here, not two as in TDDFT, because it holds a single
        // coefficient.
        ASSERT_EQ(rec.Bands[1].GetTransitionsCount(), 2);
        const TTdTransitionsArray& t = *rec.Bands[1].Transitions;
        EXPECT_EQ(t[0].begorb, 5);
        EXPECT_EQ(t[0].finorb, 7);
        EXPECT_DOUBLE_EQ(t[0].transcoef, 0.98);
        EXPECT_TRUE(t[1].IsDeExcitation);  // from 7 to 4
        EXPECT_FALSE(e.job.FSignificantReadError);
    }
}

TEST(GamessExcited, UnreadableValueMarksTheJobAndTheReadingGoesOn) {
    ExcitedJob e(" $contrl cityp=cis $end");
    std::vector<std::string> lines = CisOutput(true);
    // The damaged text is seven characters long like the one it replaces, so the other values of
    // the row keep their columns and just the eV of state 1 cannot be read.
    for (std::string& l : lines)
        if (l.find("12.2266") != std::string::npos) l.replace(l.find("12.2266"), 7, "12.2x66");
    const TParserList list = test::Lines(lines);
    TStepGeometry step(&e.job);
    std::int32_t first = 0;
    std::int32_t last = list.Count() - 1;
    ASSERT_TRUE(FindReadTDDFTFromGamessList(step, list, first, last));
    EXPECT_TRUE(e.job.FSignificantReadError);
    EXPECT_DOUBLE_EQ(step.Spectrum().FSpectrums[0].Bands[1].val, 0.073522);
}

// ---------------------------------------------------------------------------------------
// MCQDPT2

std::vector<std::string> QdptOutput(const std::vector<double>& energies) {
    // The energy table comes first, then one block per state, with the transition moments inside
    // the block of state 1. The moment lines do not name their target state, so their order alone
    // ties the j-th pair to state j+1.
    std::vector<std::string> lines{LineBuilder().At(9, "QDPT2 ENERGIES"), "",
                                   "     STATE   E(0)    E(1)    E(2)                        E(MP2)"};
    for (std::size_t k = 0; k < energies.size(); ++k)
        lines.push_back(LineBuilder().Right(10, "%.0f", static_cast<double>(k + 1)).Right(72, "%.10f", energies[k]));
    lines.push_back("");
    for (std::size_t k = 0; k < energies.size(); ++k) {
        lines.push_back(" ZERO-ORDER PROPERTIES FOR STATE #" + std::to_string(k + 1));
        lines.push_back(" natural orbitals of the state");
        if (k == 0) {
            lines.push_back(" RADIATIVE TRANSITION MOMENT BETWEEN STATE #   1 AND THE OTHERS");
            for (std::size_t j = 1; j < energies.size(); ++j) {
                // The last number is not the length of the three before it: for j = 2 the
                // components 0.2, 0.2 and 0 have length 0.28, but 1.0 is printed. That lets the
                // strength check tell which of them the reader used.
                lines.push_back(LineBuilder()
                                    .At(2, "TRANSITION DIPOLE")
                                    .Right(37, "%.6f", 0.1 * static_cast<double>(j))
                                    .Right(49, "%.6f", 0.2)
                                    .Right(61, "%.6f", 0.0)
                                    .Right(73, "%.6f", 0.5 * static_cast<double>(j)));
                lines.push_back(LineBuilder()
                                    .At(2, "VELOCITY")
                                    .Right(37, "%.6f", -0.3)
                                    .Right(49, "%.6f", 0.4)
                                    .Right(61, "%.6f", 0.05));
            }
        }
    }
    lines.push_back(" END");
    return lines;
}

// The job gets neither an abstract nor atoms, unlike the CIS and TDDFT windows, so these spectra
// have to come from the text without a method word.
TEST(GamessExcited, QdptStatesRelativeToTheFirst) {
    test::FakeStore store;
    TJobData job(&store);
    std::vector<std::pair<std::int32_t, std::int32_t>> blocks;
    TGamessHandOffs handoffs;
    handoffs.ReadQDPTOrbitals = [&blocks](TStepGeometry&, const TParserList&, std::int32_t b, std::int32_t l) {
        blocks.emplace_back(b, l);
    };
    const TGamessHandOffs previous = SetGamessHandOffs(handoffs);

    const TParserList list = test::Lines(QdptOutput({-76.10, -75.85, -75.70}));
    TStepGeometry step(&job);
    std::int32_t first = 0;
    std::int32_t last = list.Count() - 1;
    FindReadTDDFTFromGamessList(step, list, first, last);
    // Restored before the first ASSERT: a failing ASSERT leaves the function at once, and the
    // installed recorder would then refer to `blocks` after its lifetime.
    SetGamessHandOffs(previous);

    // Three calls for three states: the reference state has a block too, though it gives no band.
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[2].second, list.Count() - 1);
    const TSpectrumData& s = step.Spectrum();
    ASSERT_EQ(s.FSpectrumsCount, 2);
    ASSERT_EQ(s.FBandsCount, 2);
    EXPECT_EQ(s.FSpectrums[0].Name, "MCQDPT2 absorption spectrum");
    EXPECT_EQ(s.FSpectrums[1].Name, "MCQDPT2 dipole velocities");
    EXPECT_FALSE(s.FSpectrums[1].HasFVals);
    EXPECT_TRUE(s.FSpectrums[1].HasVects);
    const double de = -75.70 - -76.10;
    EXPECT_NEAR(s.Energies[1].ev, de * kHartreeToEV, 1e-9);
    EXPECT_NEAR(s.Energies[1].cmm1, de * kHartreeToCm, 1e-6);
    // The strength is two thirds of the energy in hartree times the squared dipole. From -76.10 to
    // -75.70 is 0.40 hartree, so 2/3 * 0.40 * 1.0 * 1.0 = 0.2667, with the printed 1.0 as the
    // dipole.
    EXPECT_NEAR(s.FSpectrums[0].Bands[1].val, 2.0 / 3.0 * de * 1.0 * 1.0, 1e-12);
    EXPECT_DOUBLE_EQ(s.FSpectrums[0].Bands[1].vect.x, 0.2);
    EXPECT_DOUBLE_EQ(s.FSpectrums[1].Bands[1].vect.z, 0.05);
}

TEST(GamessExcited, QdptStatesOfEqualEnergyGiveNoDivisionByZero) {
    test::FakeStore store;
    TJobData job(&store);
    const TParserList list = test::Lines(QdptOutput({-76.10, -76.10}));
    TStepGeometry step(&job);
    std::int32_t first = 0;
    std::int32_t last = list.Count() - 1;
    FindReadTDDFTFromGamessList(step, list, first, last);
    const TSpectrumData& s = step.Spectrum();
    ASSERT_EQ(s.FBandsCount, 1);
    // The wave number is held at 1e-10 cm-1 when the energies coincide, so the wavelength comes to
    // 1e17 nm instead of infinity.
    EXPECT_DOUBLE_EQ(s.Energies[0].nm, 1e7 / 1e-10);
    EXPECT_TRUE(std::isfinite(s.FSpectrums[0].Bands[0].val));
}

TEST(GamessExcited, QdptWithMissingTransitionAddsNoSpectrum) {
    test::FakeStore store;
    TJobData job(&store);
    std::vector<std::string> lines = QdptOutput({-76.10, -75.85, -75.70});
    // Picks the dipole line of the third state: j = 2 prints 0.200000 and 1.000000, while j = 1
    // has no 1.000000. Ten X's over TRANSITION keep the length, so the line loses its label but
    // not its columns.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find("TRANSITION DIPOLE") != std::string::npos && lines[i].find("0.200000") != std::string::npos &&
            lines[i].find("1.000000") != std::string::npos)
            lines[i].replace(1, 10, "XXXXXXXXXX");
    const TParserList list = test::Lines(lines);
    TStepGeometry step(&job);
    std::int32_t first = 0;
    std::int32_t last = list.Count() - 1;
    FindReadTDDFTFromGamessList(step, list, first, last);
    // The set is taken whole or not at all: the transition to state 2 is still readable, yet
    // neither the absorption spectrum nor the velocities are added.
    EXPECT_EQ(step.Spectrum().FSpectrumsCount, 0);
}

}  // namespace
}  // namespace qm
