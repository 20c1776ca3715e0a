// The ORCA output reader on outputs written from its layout: the kinds of job, tables
// and faults the real samples do not show.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/random_source.h"
#include "platform/recording_ui_services.h"
#include "readers/orca/orca_handoffs.h"
#include "readers/orca/orca_job.h"
#include "readers/register_readers.h"
#include "results/resultdata_finish.h"
#include "support/reader_checks.h"
#include "support/reader_fixtures.h"
#include "orca/orca_layout.h"

namespace qm {
namespace {

using namespace test::orca;

// Feeds the ORCA reader with outputs composed from small section builders and checks the resulting
// jobs. A test joins sections into a list of lines, mostly inside SinglePoint or after a banner,
// and ReadOrca sends them through the loading dispatch. The builders derive their numbers from
// mode, row, atom or cycle, so the expected values can be worked out by hand. Column positions
// matter throughout, because the reader finds its markers and values by them. The two suffixes
// kept here distinguish a job with doubtful rows from one whose reading broke off.
const std::string kCant(cCantReadProperlySuffix);
const std::string kPossible(cPossibleReadingProblemsSuffix);

class OrcaLayouts : public test::ReaderTest<RegisterAllReaders> {};

// ---------------------------------------------------------------------------------------
// Frequencies.

// Value of mode m at row r of the normal-mode table.
double ModeValue(int m, int r) { return 0.1 * (m + 1) + 0.001 * r; }

// The frequency list (one line per mode) and the normal modes without symmetry labels
// (the point of a value at column 16 + 11 i), six columns a block; rows: 3 per atom
// that is not a dummy.
Lines FrequencySections(const std::vector<double>& frequencies, int rows) {
    // The number of rows is passed separately from the frequencies because dummy atoms count for
    // modes but have no rows: five atoms with two dummies give 15 modes and 9 rows.
    Lines lines{"-----------------------", "VIBRATIONAL FREQUENCIES", "-----------------------", "",
                "Scaling factor for frequencies =  1.000000000  (already applied!)", ""};
    for (std::size_t i = 0; i < frequencies.size(); ++i) lines.push_back(Fmt("%6zu:%11.2f cm**-1", i, frequencies[i]));
    Add(lines, {"", "", "------------", "NORMAL MODES", "------------", "",
                "These modes are the Cartesian displacements weighted by the diagonal matrix", ""});
    const int modes = static_cast<int>(frequencies.size());
    // Nine modes make two blocks, columns 0 to 5 and then 6 to 8, and each block repeats all the
    // rows.
    for (int first = 0; first < modes; first += 6) {
        std::string header(11, ' ');
        for (int m = first; m < std::min(first + 6, modes); ++m) header += Fmt("%11d", m);
        lines.push_back(header);
        for (int r = 0; r < rows; ++r) {
            std::string row = Fmt("%6d     ", r);
            // The row label takes 11 characters. A field of width 11 with 6 decimals has its point
            // at its fifth character, so the first point falls on column 16 and the next on column
            // 27.
            for (int m = first; m < std::min(first + 6, modes); ++m) row += Fmt("%11.6f", ModeValue(m, r));
            lines.push_back(row);
        }
    }
    Add(lines, {"", ""});
    return lines;
}

// Six zeros for translation and rotation, then the three vibrations of water: 3 x 3 = 9 modes.
const std::vector<double> kWaterFrequencies{0, 0, 0, 0, 0, 0, 1600.5, 3700.25, 3800.75};

// An IR table: ORCA 6's with "km/mol" (the intensity is the third number with a point),
// or the older one (the second).
Lines IRSpectrum(bool kmmol, const std::vector<int>& modes) {
    Lines lines{"-----------", "IR SPECTRUM", "-----------", ""};
    if (kmmol) {
        Add(lines, {" Mode   freq       eps      Int      T**2         TX        TY        TZ",
                    "       cm**-1   L/(mol*cm) km/mol    a.u.",
                    "----------------------------------------------------------------------------"});
        // For mode 6 the numbers are 1006.00, 0.006000 and 9.00, and the third is the intensity.
        // The values around it differ, so taking a neighbouring column would be noticed.
        for (const int m : modes)
            lines.push_back(Fmt("%3d:%10.2f %10.6f %7.2f %9.6f  ( 0.100000  0.200000  0.300000)", m, 1000.0 + m,
                                0.001 * m, 1.5 * m, 0.01 * m));
    } else {
        Add(lines, {" Mode    freq (cm**-1)   T**2         TX         TY         TZ",
                    "-------------------------------------------------------------------"});
        // For mode 6 the second number is 0.25 x 6 = 1.5, which serves as the intensity in this
        // layout.
        for (const int m : modes)
            lines.push_back(Fmt("%4d:%11.2f %11.6f   ( 0.100000  0.200000  0.300000)", m, 1000.0 + m, 0.25 * m));
    }
    Add(lines, {"", "The first frequency considered to be a vibration is 6", ""});
    return lines;
}

// A Raman table; `badindex` puts text where a mode number stands.
Lines RamanSpectrum(const std::vector<int>& modes, bool badindex = false) {
    Lines lines{"--------------", "RAMAN SPECTRUM", "--------------", "",
                " Mode    freq (cm**-1)   Activity   Depolarization",
                "-------------------------------------------------------------------"};
    // With badindex set, just the last mode of the list loses its number, so the lines before it
    // are still readable. The activity is twice the mode number.
    for (const int m : modes)
        lines.push_back(badindex && m == modes.back() ? Fmt("   x:%13.2f %13.6f %13.6f", 1000.0 + m, 2.0 * m, 0.75)
                                                      : Fmt("%4d:%13.2f %13.6f %13.6f", m, 1000.0 + m, 2.0 * m, 0.75));
    Add(lines, {"", ""});
    return lines;
}

// Both IR layouts must give the same structure with different intensities. Modes 12 and 15 do not
// exist among the nine modes; they are ignored without marking the job.
TEST_F(OrcaLayouts, IRTablesOfBothLayoutsAndModesNumberedBeyondTheModesRead) {
    for (const bool kmmol : {true, false}) {
        Lines body = FinalEnergy(-76.0);
        Add(body, FrequencySections(kWaterFrequencies, 9));
        Add(body, IRSpectrum(kmmol, {6, 7, 8, 12}));
        Add(body, RamanSpectrum({6, 8, 15}));
        const TResultData store = ReadOrca(SinglePoint(body));
        test::ExpectOneCorrectJob(store, "Frequencies", 3);
        const TJobData& job = store.Job(0);
        ASSERT_EQ(job.FrequenciesCount(), 9) << kmmol;
        EXPECT_DOUBLE_EQ(job.Frequency(8).FFreq, 3800.75);
        // Atom 2 owns rows 6 to 8, so its z component is row 8.
        EXPECT_DOUBLE_EQ(job.Frequency(7)[2].z, ModeValue(7, 8));
        // Mode 6 has 1.5 x 6 = 9 in the newer table and 0.25 x 6 = 1.5 in the older one.
        EXPECT_DOUBLE_EQ(job.Frequency(6).FIRInten, kmmol ? 9.0 : 1.5) << kmmol;
        EXPECT_DOUBLE_EQ(job.Frequency(8).FIRInten, kmmol ? 12.0 : 2.0) << kmmol;
        // Modes without an IR line have intensity 0; line 12 names no mode and is passed over.
        EXPECT_TRUE(job.Frequency(0).FHasIRInten);
        EXPECT_DOUBLE_EQ(job.Frequency(0).FIRInten, 0);
        EXPECT_DOUBLE_EQ(job.Frequency(8).FRamAct, 16.0);
        // Mode 7 is absent from the Raman list and reads as activity 0, while mode 8 has 2 x 8 =
        // 16.
        EXPECT_DOUBLE_EQ(job.Frequency(7).FRamAct, 0);
        // The displayed number starts at 1 although the index starts at 0.
        EXPECT_EQ(job.Frequency(0).Name, "1: Frequency 0 (non-vibr.)");
        EXPECT_EQ(job.FZeroFrequenciesCount, 6);
    }
}

// The modes are created from the table, so nine exist, but eight frequencies cannot be matched to
// them. No partial assignment is made, and the IR table, though complete, is not applied either.
TEST_F(OrcaLayouts, FrequencyListOfAnotherLengthLeavesFrequenciesAndIntensitiesUnread) {
    Lines body = FinalEnergy(-76.0);
    Lines sections = FrequencySections(kWaterFrequencies, 9);
    // One frequency line less than the modes of the table.
    sections.erase(std::find(sections.begin(), sections.end(), Fmt("%6d:%11.2f cm**-1", 8, 3800.75)));
    Add(body, sections);
    Add(body, IRSpectrum(true, {6, 7, 8}));
    const TResultData store = ReadOrca(SinglePoint(body));
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    ASSERT_EQ(job.FrequenciesCount(), 9);
    for (std::int32_t i = 0; i < 9; ++i) {
        EXPECT_DOUBLE_EQ(job.Frequency(i).FFreq, 0) << i;
        EXPECT_FALSE(job.Frequency(i).FHasIRInten) << i;
    }
}

// A dummy atom ("Q" or "-") has a zero vector in every mode and no rows in the table.
TEST_F(OrcaLayouts, DummyAtomsHaveZeroDisplacementsAndNoRows) {
    // The order becomes O, Q, H, H, dash. One dummy in the middle and one at the end show that the
    // row counter advances for real atoms only.
    std::vector<Atom> atoms = Water();
    atoms.insert(atoms.begin() + 1, Atom{"Q", 1.0, 1.0, 1.0});
    atoms.push_back(Atom{"-", 2.0, 2.0, 2.0});
    Lines body = FinalEnergy(-76.0);
    // Fifteen frequencies are listed, three for each of the five atoms, but the table has nine
    // rows for the three real ones.
    Add(body, FrequencySections({0, 0, 0, 0, 0, 0, 1600, 3700, 3800, 0, 0, 0, 0, 0, 0}, 9));
    const TResultData store = ReadOrca(SinglePoint(body, atoms));
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    ASSERT_EQ(job.fatoms.Count(), 5);
    // Dummies stay in the atom list with atomic number 0, so indices of later atoms include them.
    EXPECT_EQ(job.fatoms[1], 0);
    EXPECT_EQ(job.fatoms[4], 0);
    const TFreqGeometry& mode = job.Frequency(7);
    ASSERT_EQ(mode.Count(), 5);
    EXPECT_DOUBLE_EQ(mode[0].x, ModeValue(7, 0));
    EXPECT_DOUBLE_EQ(mode[1].x, 0);
    EXPECT_DOUBLE_EQ(mode[2].x, ModeValue(7, 3));  // atom 2 takes rows 3 to 5
    // The last hydrogen is atom 3 but the third real atom, so it takes rows 6 to 8.
    EXPECT_DOUBLE_EQ(mode[3].z, ModeValue(7, 8));
    EXPECT_DOUBLE_EQ(mode[4].z, 0);
}

// A garbled first row with more points than the job can have modes (three per atom)
// makes no more modes than that.
TEST_F(OrcaLayouts, RowWithMorePointsThanModesMakesNoMoreModes) {
    Lines body = FinalEnergy(-76.0);
    Lines sections = FrequencySections(kWaterFrequencies, 9);
    // The prefix fits the first row of the mode table alone: in the frequency list a colon follows
    // the 0, and the block heading starts with more spaces.
    const auto row = std::find_if(sections.begin(), sections.end(),
                                  [](const std::string& l) { return l.rfind("     0     ", 0) == 0; });
    ASSERT_NE(row, sections.end());
    *row += std::string(100000, '.');
    Add(body, sections);
    const TResultData store = ReadOrca(SinglePoint(body));
    ASSERT_EQ(store.JobsCount(), 1);
    // Three atoms allow 3 x 3 = 9 modes, whatever the 100000 extra points suggest. The job is kept
    // and marked as possibly misread.
    EXPECT_EQ(store.Job(0).FrequenciesCount(), 9);
    EXPECT_EQ(store.Job(0).fname, "Frequencies" + kPossible);
}

// Hessian first, then the optimisation: the modes belong to an initial geometry.
TEST_F(OrcaLayouts, FrequenciesBeforeTheFirstCycleGiveAnInitialGeometryAndOneSection) {
    // The energies number the stages: -76.01 before the first cycle, -76.02 and -76.03 in the
    // cycles, and -76.04 after convergence.
    Lines lines = Banner(26, "Geometry Optimization Run");
    Add(lines, Coordinates());
    Add(lines, FinalEnergy(-76.01));
    Add(lines, FrequencySections(kWaterFrequencies, 9));
    for (int cycle = 1; cycle <= 2; ++cycle) {
        lines.push_back(Col(10, Fmt("*                GEOMETRY OPTIMIZATION CYCLE %3d            *", cycle)));
        Add(lines, Coordinates(Water(), 1, 0.01 * cycle));
        Add(lines, FinalEnergy(-76.01 - 0.01 * cycle));
    }
    // The coordinates after this line are the final geometry. They become the main geometry and
    // are not counted as a third cycle.
    lines.push_back(Col(21, "***        THE OPTIMIZATION HAS CONVERGED     ***"));
    Add(lines, Coordinates(Water(), 1, 0.03));
    Add(lines, FinalEnergy(-76.04));
    const TResultData store = ReadOrca(lines);
    test::ExpectOneCorrectJob(store, "Optimization+frequencies", 3);
    const TJobData& job = store.Job(0);
    ASSERT_TRUE(job.StartGeometry().existing);
    EXPECT_EQ(job.StartGeometry().Name, "Initial geometry (E=-76.01)");
    ASSERT_EQ(job.GeometriesCount(), 2);
    EXPECT_DOUBLE_EQ(job.Geometry(1).FEnergy, -76.03);
    EXPECT_DOUBLE_EQ(job.MainGeometry().FEnergy, -76.04);
    ASSERT_TRUE(job.FHasFreqSections);
    ASSERT_EQ(job.FFreqSectionsCount, 1);
    // The one section spans all nine modes, so its last index is 8.
    EXPECT_EQ(job.FFreqSections[0].last, 8);
    ASSERT_EQ(job.FrequenciesCount(), 9);
    // Compared by address: the modes have to refer to the geometry inside this job, not to a copy.
    EXPECT_EQ(job.Frequency(8).FParentGeometry, &job.MainGeometry());
    EXPECT_DOUBLE_EQ(job.Frequency(6).FFreq, 1600.5);
}

// ---------------------------------------------------------------------------------------
// Optimisations and scans.

TEST_F(OrcaLayouts, OptimisationCycleWithoutTheFirstBlocksLayoutIsDropped) {
    // The first coordinate block fixes the columns for the whole job. A cycle printed in other
    // columns cannot be read and leaves no geometry behind.
    Lines lines = Banner(26, "Conical Intersection Optimization");
    Add(lines, Coordinates());
    Add(lines, FinalEnergy(-76.0));
    for (int cycle = 1; cycle <= 3; ++cycle) {
        lines.push_back(Col(10, Fmt("*                GEOMETRY OPTIMIZATION CYCLE %3d            *", cycle)));
        // The second cycle prints its coordinates one column to the left.
        Add(lines, Coordinates(Water(), cycle == 2 ? 0 : 1, 0.01 * cycle));
        Add(lines, FinalEnergy(-76.0 - 0.01 * cycle));
    }
    const TResultData store = ReadOrca(lines);
    test::ExpectOneCorrectJob(store, "Conical intersection optimization", 3);
    const TJobData& job = store.Job(0);
    // Cycles 1 and 3 remain and close up to indices 0 and 1, as their energies -76.01 and -76.03
    // show. The last border index is therefore 1, not 2.
    ASSERT_EQ(job.GeometriesCount(), 2);
    EXPECT_DOUBLE_EQ(job.Geometry(0).FEnergy, -76.01);
    EXPECT_DOUBLE_EQ(job.Geometry(1).FEnergy, -76.03);
    EXPECT_EQ(job.ScanBorder(0).lastgeometry, 1);
}

// The banner of a relaxed scan step, with its scanned parameters.
Lines ScanStepBanner(int step, const std::vector<std::string>& params) {
    // The step number and the parameters stand at fixed columns inside the starred frame, so the
    // padding in these strings is part of the layout.
    Lines lines{Col(10, "*************************************************************"),
                Col(10, Fmt("*               RELAXED SURFACE SCAN STEP %3d               *", step)),
                Col(10, "*                                                           *")};
    for (const std::string& p : params) lines.push_back(Col(10, "*                 " + p + "            *"));
    lines.push_back(Col(10, "*************************************************************"));
    return lines;
}

// Step 1 has two cycles and a final geometry, while step 2 has one cycle and no final coordinates.
// Together they show which blocks become geometries and how the scan borders follow them.
TEST_F(OrcaLayouts, RelaxedScanStepsKeepTheirCyclesAndTakeTheirParameters) {
    Lines lines = Banner(29, "Relaxed Surface Scan");
    Add(lines, Coordinates());
    const auto cycle = [&lines](int n, bool coordinates, double energy) {
        lines.push_back(Col(10, Fmt("*                GEOMETRY OPTIMIZATION CYCLE %3d            *", n)));
        // The energy also sets the shift along z, so every block of coordinates is different:
        // -76.1 moves the molecule by -0.1.
        if (coordinates) Add(lines, Coordinates(Water(), 1, energy + 76));
        Add(lines, FinalEnergy(energy));
    };
    Add(lines, ScanStepBanner(1, {"Bond (  1,   0)  :   0.95000000", "Angle (  1,   0,   2)  : 104.00000000"}));
    cycle(1, true, -76.1);
    cycle(2, false, -76.11);  // no coordinates: stays a step of the scan
    lines.push_back(Col(21, "***        THE OPTIMIZATION HAS CONVERGED     ***"));
    Add(lines, Coordinates(Water(), 1, 0.5));
    Add(lines, FinalEnergy(-76.2));
    Add(lines, ScanStepBanner(2, {"Bond (  1,   0)  :   1.00000000", "Angle (  1,   0,   2)  : 106.00000000"}));
    cycle(1, true, -76.3);
    lines.push_back(Col(21, "***        THE OPTIMIZATION HAS CONVERGED     ***"));
    Add(lines, FinalEnergy(-76.31));  // no final coordinates: no further geometry

    const TResultData store = ReadOrca(lines);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.ftype, jtscan);
    // Geometries 0 and 1 are the cycles of step 1, 2 is its final structure and 3 is the cycle of
    // step 2. The cycle without coordinates keeps its place with no atoms, so later indices do not
    // move.
    ASSERT_EQ(job.GeometriesCount(), 4);
    EXPECT_EQ(job.Geometry(1).Count(), 0);
    ASSERT_EQ(job.ScanCount(), 2);
    const TScanBorderData& first = job.ScanBorder(0);
    EXPECT_EQ(first.firstgeometry, 0);
    EXPECT_EQ(first.lastgeometry, 2);
    // The spaces inside a parameter are removed, while the value keeps the digits as printed. A
    // semicolon joins the parameters.
    EXPECT_EQ(first.name, "Bond(1,0)=0.95000000;Angle(1,0,2)=104.00000000");
    ASSERT_TRUE(first.scandata.paramsvalues);
    ASSERT_EQ(first.scandata.paramsvalues->Count(), 2);
    EXPECT_DOUBLE_EQ((*first.scandata.paramsvalues)[1], 104.0);
    ASSERT_TRUE(first.scandata.HasEnergy);
    // The energy of a step is that of its last geometry, here the final structure at -76.2.
    EXPECT_DOUBLE_EQ(first.scandata.Energy, -76.2);
    const TScanBorderData& second = job.ScanBorder(1);
    EXPECT_EQ(second.firstgeometry, 3);
    EXPECT_EQ(second.lastgeometry, 3);
    EXPECT_DOUBLE_EQ((*second.scandata.paramsvalues)[0], 1.0);
    // The energy -76.31 came without coordinates and made no geometry, so the step keeps the
    // energy of its cycle, -76.3.
    EXPECT_DOUBLE_EQ(second.scandata.Energy, -76.3);
    ASSERT_EQ(job.FScanParams.FParamsCount, 2);
    EXPECT_EQ(job.FScanParams.FParams[0].ParamName, "Bond(1,0)");
    EXPECT_EQ(job.FScanParams.FParams[1].ParamName, "Angle(1,0,2)");
    // A relaxed scan reads no frequencies.
    EXPECT_EQ(job.FrequenciesCount(), 0);
}

// Every point repeats the names with new values. The names are stored once for the job, and the
// values go to the border of the point.
TEST_F(OrcaLayouts, RigidScanWithTwoParametersNamesThemFromTheFirstPoint) {
    Lines lines = Banner(26, "Parameter Scan Calculation");
    for (int point = 1; point <= 3; ++point) {
        Add(lines, {Col(33, Fmt("TRAJECTORY STEP %3d", point)), Fmt("                 R1  : %12.8f", 0.9 + 0.1 * point),
                    Fmt("                 A2  : %12.8f", 100.0 + point), Col(10, "*************")});
        Add(lines, Coordinates(Water(), 1, 0.1 * point));
        Add(lines, FinalEnergy(-76.0 - point));
    }
    const TResultData store = ReadOrca(lines);
    test::ExpectOneCorrectJob(store, "Non-relaxed scan", 3);
    const TJobData& job = store.Job(0);
    ASSERT_EQ(job.FScanParams.FParamsCount, 2);
    EXPECT_EQ(job.FScanParams.FParams[1].ParamName, "A2");
    ASSERT_EQ(job.ScanCount(), 3);
    const TDoubleArray& values = *job.ScanBorder(2).scandata.paramsvalues;
    ASSERT_EQ(values.Count(), 2);
    // Point 3 has R1 = 0.9 + 0.3 = 1.2 and A2 = 100 + 3 = 103.
    EXPECT_DOUBLE_EQ(values[0], 1.2);
    EXPECT_DOUBLE_EQ(values[1], 103.0);
    // The name counts from 1 and carries the energy -76 - 3 with seven decimals.
    EXPECT_EQ(job.Geometry(2).Name, "3: E=-79.0000000");
}

// ---------------------------------------------------------------------------------------
// Step sections.

// Orbital energies of a restricted open-shell table (occupations 2, 2, 1, 0), then the
// hyperfine couplings of `nuclei` (atom number, A(iso) text).
Lines OrbitalsAndHyperfine(const std::vector<std::pair<int, std::string>>& nuclei) {
    // The occupations are written as 2, 2, 1, 0 in one table without separate spins, which is what
    // makes the reader derive the two spin counts itself.
    Lines lines{"----------------", "ORBITAL ENERGIES", "----------------", "",
                "  NO   OCC          E(Eh)            E(eV) ", "   0   2.0000     -20.000000      -544.2277",
                "   1   2.0000      -1.000000       -27.2114", "   2   1.0000      -0.500000       -13.6057",
                "   3   0.0000       0.100000         2.7211", "", "-----------------------------------------",
                "ELECTRIC AND MAGNETIC HYPERFINE STRUCTURE", "-----------------------------------------", ""};
    // The label A(iso)= fills columns 70 to 76, so the value must begin at column 77. It is passed
    // as text so that a test can make it unreadable.
    for (const auto& [atom, aiso] : nuclei)
        Add(lines, {" -----------------------------------------------------------", Fmt(" Nucleus %3dH : I=   0.5", atom),
                    " -----------------------------------------------------------", " Raw HFC matrix (all values in MHz):",
                    Place({{2, "A(Tot)"}, {70, "A(iso)="}, {77, aiso}}), ""});
    return lines;
}

TEST_F(OrcaLayouts, RestrictedOpenShellOccupationsAndHyperfineCouplings) {
    // The nuclei are given as 1 and then 0, so the values have to be placed by the printed atom
    // number and not by their order.
    const TResultData store = ReadOrca(SinglePoint(OrbitalsAndHyperfine({{1, "   12.3456"}, {0, "   -1.5000"}})));
    test::ExpectOneCorrectJob(store, "Single point", 3);
    const TStepGeometry& g = store.Job(0).MainGeometry();
    ASSERT_TRUE(g.FHasMOEnergies);
    EXPECT_EQ(g.MOEnergies().AlphaMOsCount, 4);
    // The singly occupied orbital counts for alpha only: 2, 2, 1 give three occupied alpha and two
    // occupied beta orbitals.
    EXPECT_EQ(g.MOEnergies().AlphaOccMOsCount, 3);
    EXPECT_EQ(g.MOEnergies().SourceBetaOccMOsCount, 2);
    const std::vector<double> epr = test::Column(g, "EPR coupling constants");
    ASSERT_EQ(epr.size(), 3u);
    EXPECT_DOUBLE_EQ(epr[0], -1.5);
    EXPECT_DOUBLE_EQ(epr[1], 12.3456);
    // Atom 2 has no coupling in the output. Its place is filled with this number, which marks a
    // missing value, so the column still has one entry per atom.
    EXPECT_DOUBLE_EQ(epr[2], -999999999.9999);
}

// A nucleus numbered beyond the atoms drops its row and marks the job; an unreadable
// coupling ends that job, and the next job of the file still loads.
TEST_F(OrcaLayouts, HyperfineRowsOfNoAtomAndUnreadableCouplings) {
    // Three jobs in one file show the two grades of trouble side by side, followed by a sound job
    // that must be unaffected.
    Lines lines = JobNumber(1);
    Add(lines, SinglePoint(OrbitalsAndHyperfine({{7, "   12.3456"}, {1, "    2.0000"}})));
    Add(lines, JobNumber(2));
    Add(lines, SinglePoint(OrbitalsAndHyperfine({{1, "    x.0000"}})));
    Add(lines, JobNumber(3));
    Add(lines, SinglePoint(FinalEnergy(-76.5)));
    const TResultData store = ReadOrca(lines);
    ASSERT_EQ(store.JobsCount(), 3);
    EXPECT_EQ(store.Job(0).fname, "Single point" + kPossible);
    // The bad row for nucleus 7 comes first, and the row for atom 1 after it is still stored.
    EXPECT_DOUBLE_EQ(test::Column(store.Job(0).MainGeometry(), "EPR coupling constants").at(1), 2.0);
    EXPECT_EQ(store.Job(1).fname, "Single point" + kCant);
    // What was read before the unreadable number stays: the geometry exists although the job was
    // broken off.
    EXPECT_TRUE(store.Job(1).MainGeometry().existing);
    EXPECT_EQ(store.Job(2).fname, "Single point");
    EXPECT_DOUBLE_EQ(store.Job(2).MainGeometry().FEnergy, -76.5);
}

// Strictly read values that do not convert end their job only.
TEST_F(OrcaLayouts, UnreadableStrictValuesEndTheirJobOnly) {
    struct Case {
        const char* what;
        Lines job;
    };
    // The last atom gets a symbol that is no element; the two before it remain valid.
    std::vector<Atom> unknown = Water();
    unknown[2].symbol = "Xq";
    Lines gibbs = FinalEnergy(-76.0);
    Add(gibbs, FrequencySections(kWaterFrequencies, 9));
    Add(gibbs, {"--------------------------", "THERMOCHEMISTRY AT 298.15K", "--------------------------", "",
                "Temperature         ...   298.15 K", "Pressure            ...     1.00 atm", "",
                "Final Gibbs free energy         ...   -76.0x Eh", ""});
    Lines raman = FinalEnergy(-76.0);
    // The frequency sections are needed so that there are modes for the Raman table to refer to.
    Add(raman, FrequencySections(kWaterFrequencies, 9));
    Add(raman, RamanSpectrum({6, 7}, true));
    Lines charge = ScfSettings(0, 1);
    charge[7] = " Total Charge           Charge          ....    A";
    const std::vector<Case> cases{{"element", SinglePoint(FinalEnergy(-76.0), unknown)},
                                  {"Gibbs free energy", SinglePoint(gibbs)},
                                  {"Raman mode number", SinglePoint(raman)},
                                  {"charge", SinglePoint(charge)}};
    // Each faulty job is followed by the same good one, whose clean name shows that reading went
    // on at the next job marker.
    for (const Case& c : cases) {
        Lines lines = JobNumber(1);
        Add(lines, c.job);
        Add(lines, JobNumber(2));
        Add(lines, SinglePoint(FinalEnergy(-76.5)));
        const TResultData store = ReadOrca(lines);
        ASSERT_EQ(store.JobsCount(), 2) << c.what;
        // The suffix is searched for instead of comparing the full name, since the cases with
        // frequencies and those without are different kinds of job.
        EXPECT_NE(store.Job(0).fname.find(kCant), std::string::npos) << c.what << ": " << store.Job(0).fname;
        EXPECT_EQ(store.Job(1).fname, "Single point") << c.what;
    }
}

// The head of the abstract: the job-type line, an empty line, the first point-group line
// of the job (either spelling).
TEST_F(OrcaLayouts, AbstractStartsWithTheJobTypeAndTheFirstPointGroupLine) {
    Lines body = FinalEnergy(-76.0);
    Add(body, {"POINT GROUP C2v (second)", "", "Point Group (third)"});
    // This line stands before the banner and still belongs to the job, so it wins over the two
    // point-group lines that come later.
    Lines lines{"Point Group (first, before the job type)"};
    Add(lines, SinglePoint(body));
    const TResultData store = ReadOrca(lines);
    const TParserList& d = store.Job(0).fdescription;
    ASSERT_GE(d.Count(), 3);
    // Banner puts the marker at column 26 and a star with a space before it, so the copied line
    // begins at column 24. The leading spaces are kept.
    EXPECT_EQ(d.AnsiLine(0), Col(24, "* Single Point Calculation *"));
    EXPECT_EQ(d.AnsiLine(1), "");
    EXPECT_EQ(d.AnsiLine(2), "Point Group (first, before the job type)");
}

// The general settings are printed in both runs. Without the Hamiltonian heading they are not
// used, and the flag tells callers that charge and multiplicity hold no read values.
TEST_F(OrcaLayouts, ChargeAndMultiplicityNeedTheHamiltonianBlock) {
    for (const bool hamiltonian : {true, false}) {
        Lines body = ScfSettings(-1, 2, hamiltonian);
        Add(body, FinalEnergy(-76.0));
        const TResultData store = ReadOrca(SinglePoint(body));
        ASSERT_EQ(store.JobsCount(), 1);
        const TJobData& job = store.Job(0);
        EXPECT_EQ(job.fHasChargeMult, hamiltonian);
        if (hamiltonian) {
            EXPECT_EQ(job.fCharge, -1);
            EXPECT_EQ(job.fMultiplicity, 2);
        }
    }
}

// A population table: header, dashes, one row "   i X :   value" per atom.
Lines ChargeTable(const std::string& header, double base) {
    // The dashes are as long as the heading, and the charges rise by 0.1 per atom from the base.
    Lines lines{header, std::string(header.size(), '-')};
    for (int i = 0; i < 3; ++i) lines.push_back(Fmt("%4d %s :%12.6f", i, i == 0 ? "O" : "H", base + 0.1 * i));
    Add(lines, {"Sum of atomic charges:    0.0000000", ""});
    return lines;
}

// The first output has Loewdin charges without a Mulliken table and must give no such column,
// while its natural charges are read. The second output adds the Mulliken table and the Loewdin
// column appears.
TEST_F(OrcaLayouts, LoewdinChargesNeedAMullikenTableNaturalChargesDoNot) {
    Lines body = ChargeTable("LOEWDIN ATOMIC CHARGES", -0.5);
    Add(body, {"", Col(2, "Summary of Natural Population Analysis:"), "", Col(2, "  Atom No    Charge"),
               " --------------------", "    O  1   -0.91000", "    H  2    0.45500", "    H  3    0.45500", ""});
    const TResultData store = ReadOrca(SinglePoint(body));
    const TStepGeometry& g = store.Job(0).MainGeometry();
    EXPECT_TRUE(test::Column(g, "Loewdin atomic charges").empty());
    const std::vector<double> natural = test::Column(g, "Natural charge");
    ASSERT_EQ(natural.size(), 3u);
    EXPECT_DOUBLE_EQ(natural[0], -0.91);

    Lines both = ChargeTable("MULLIKEN ATOMIC CHARGES", -0.6);
    Add(both, ChargeTable("LOEWDIN ATOMIC CHARGES", -0.5));
    const TResultData withmulliken = ReadOrca(SinglePoint(both));
    // Atom 2 has -0.5 + 2 x 0.1 = -0.3. With the Mulliken base of -0.6 it would be -0.4, so the
    // two tables cannot be confused.
    EXPECT_DOUBLE_EQ(test::Column(withmulliken.Job(0).MainGeometry(), "Loewdin atomic charges").at(2), -0.3);
}

// A fourth number makes the line ambiguous, so no dipole is stored instead of the first three
// values. With three numbers the magnitude in Debye also goes into the description.
TEST_F(OrcaLayouts, DipoleNeedsExactlyThreeComponents) {
    for (const bool four : {false, true}) {
        Lines body{"-------------", "DIPOLE MOMENT", "-------------", "",
                   four ? "Total Dipole Moment    :      0.1000       0.2000       0.3000       0.4000"
                        : "Total Dipole Moment    :      0.1000       0.2000       0.3000",
                   "                        -----------------------------------------",
                   "Magnitude (a.u.)       :      0.374166", "Magnitude (Debye)      :      0.951", ""};
        const TResultData store = ReadOrca(SinglePoint(body));
        const TStepGeometry& g = store.Job(0).MainGeometry();
        EXPECT_EQ(g.FHasDipole, !four);
        if (!four) {
            EXPECT_DOUBLE_EQ(g.FDipole.y, 0.2);
            EXPECT_TRUE(test::DescriptionHas(g.Description, "Magnitude (Debye)"));
        }
    }
}

// One shielding section: "Nucleus" and "Total" lines per nucleus (atom numbers as
// given), then the summary with the anisotropies.
Lines Shieldings(const std::vector<int>& nuclei, double iso) {
    // Isotropic values are the base plus the atom number and anisotropies are 10 plus it, so a
    // value shows which nucleus it came from.
    Lines lines{"-------------------", "CHEMICAL SHIELDINGS (ppm)", "-------------------", ""};
    for (const int n : nuclei)
        Add(lines, {" --------------", Fmt(" Nucleus %3dH :", n), " --------------", "",
                    Fmt(" Total %16.3f %16.3f %16.3f  iso= %11.3f", 1.0, 2.0, 3.0, iso + n), ""});
    Add(lines, {"", "--------------------------------", "CHEMICAL SHIELDING SUMMARY (ppm)",
                "--------------------------------", "", "", "  Nucleus  Element    Isotropic     Anisotropy",
                "  -------  -------  ------------   ------------"});
    for (const int n : nuclei) lines.push_back(Fmt("  %5d       H    %13.3f  %13.3f ", n, iso + n, 10.0 + n));
    Add(lines, {"", ""});
    return lines;
}

TEST_F(OrcaLayouts, ChemicalShiftsPrintedTwiceGiveTwoColumnsAndRowsOfNoAtomAreDropped) {
    // Nucleus 5 does not exist in water: its row is dropped and the job marked. Atom 1 is left out
    // on purpose to show the filler for a missing value.
    Lines body = Shieldings({0, 5, 2}, 300.0);
    Add(body, Shieldings({1}, 30.0));
    const TResultData store = ReadOrca(SinglePoint(body));
    ASSERT_EQ(store.JobsCount(), 1);
    EXPECT_EQ(store.Job(0).fname, "Single point" + kPossible);
    const TStepGeometry& g = store.Job(0).MainGeometry();
    ASSERT_EQ(test::ColumnCount(g, "Chemical shifts"), 2);
    // Two columns share this name, and the values of the base 300 show that the first one is
    // returned here.
    const std::vector<double> first = test::Column(g, "Chemical shifts");
    EXPECT_DOUBLE_EQ(first[0], 300.0);
    EXPECT_DOUBLE_EQ(first[1], -999999999.9999);
    EXPECT_DOUBLE_EQ(first[2], 302.0);
    const std::vector<double> anisotropies = test::Column(g, "Chemical shift anisotropies");
    EXPECT_DOUBLE_EQ(anisotropies[2], 12.0);
    EXPECT_DOUBLE_EQ(anisotropies[1], -999999999.9999);
    // The call reports through this variable which property holds the shifts; the name is then
    // checked at that index.
    std::int32_t nmr = -1;
    ASSERT_TRUE(g.PropsIncludeNMR(nmr));
    EXPECT_EQ(g.Prop(nmr).name, "Chemical shifts");
}

TEST_F(OrcaLayouts, SpinSpinCouplingsOfPairsOfAtoms) {
    Lines body{Col(22, "NMR SPIN-SPIN COUPLING CONSTANTS"), ""};
    // Pair 0 and 9 points to an atom that does not exist, so two couplings remain and the job is
    // marked.
    for (const auto& [a, b, value] : std::vector<std::tuple<int, int, double>>{{0, 1, 75.5}, {1, 2, -8.25}, {0, 9, 1}}) {
        // Each pair prints two Total lines, first the value less 1 and then the value itself. The
        // stored -8.25 for atoms 1 and 2 shows that the second is the one used.
        Add(body, {Place({{2, "NUCLEUS A = O"}, {16, Fmt("%4d", a)}, {21, "NUCLEUS B = H"}, {35, Fmt("%4d", b)}}),
                   Place({{2, "Total"}, {64, Fmt("%12.4f", value - 1)}}), Place({{2, "Total"}, {64, Fmt("%12.4f", value)}}),
                   ""});
    }
    Add(body, {Col(18, "SUMMARY OF ISOTROPIC COUPLING CONSTANTS"), ""});
    const TResultData store = ReadOrca(SinglePoint(body));
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fname, "Single point" + kPossible);
    const TStepGeometry& g = job.MainGeometry();
    ASSERT_TRUE(g.FSpinSpinCoupConstants);
    ASSERT_EQ(g.FSpinSpinCoupConstants->Count(), 2);
    EXPECT_EQ((*g.FSpinSpinCoupConstants)[1], (TConnectionData{1, 2, -8.25}));
}

// ---------------------------------------------------------------------------------------
// Excitation spectra.

// A table of the column-10 velocity layout (its value and vector fixed per band).
Lines VelocityTable(int bands) {
    Lines lines{Col(10, "ABSORPTION SPECTRUM VIA TRANSITION VELOCITY DIPOLE MOMENTS"),
                "-----------------------------------------------------------------------------",
                "State   Energy    Wavelength  fosc         P2         PX        PY        PZ   ",
                "        (cm-1)      (nm)                 (au**2)     (au)      (au)      (au) ",
                "-----------------------------------------------------------------------------"};
    // Band b has the value 0.01 b, so the third band reads 0.02. The vector is the same in every
    // band.
    for (int b = 0; b < bands; ++b)
        lines.push_back(Fmt("%4d   %8.1f    %7.1f   %.9f   %.5f  %.5f  %.5f  %.5f", b + 1, 20000.0 + 1000 * b,
                            1e7 / (20000.0 + 1000 * b), 0.01 * b, 0.1, 0.2, 0.3, 0.4));
    lines.push_back("");
    return lines;
}

TEST_F(OrcaLayouts, AnEighthExcitationTableIsNotRead) {
    Lines body;
    // Seven tables have three bands and the eighth has five, so reading it would show in the band
    // count as well as in the number of spectra.
    for (int t = 0; t < 8; ++t) Add(body, VelocityTable(t == 7 ? 5 : 3));
    Add(body, FinalEnergy(-76.0));
    const TResultData store = ReadOrca(SinglePoint(body));
    const TJobData& job = store.Job(0);
    // The surplus table is passed over without marking the job, and the energy printed after it is
    // still read.
    EXPECT_EQ(job.fname, "Single point");
    const TSpectrumData& sp = job.MainGeometry().Spectrum();
    EXPECT_EQ(sp.FSpectrumsCount, MaxSpectrumsCount);
    EXPECT_EQ(sp.FBandsCount, 3);
    // Index 6 is the seventh and last table kept.
    EXPECT_DOUBLE_EQ(sp.FSpectrums[6].Bands[2].val, 0.02);
    EXPECT_DOUBLE_EQ(sp.FSpectrums[6].Bands[2].vect.x, 0.2);
    // The energies of a velocity table are not taken as band energies.
    EXPECT_DOUBLE_EQ(sp.Energies[0].cmm1, 0);
    EXPECT_DOUBLE_EQ(job.MainGeometry().FEnergy, -76.0);
}

// ---------------------------------------------------------------------------------------
// Orbitals, basis and hint.

TEST_F(OrcaLayouts, OrbitalHandOffsAreCalledPerGeometryAndBoundToTheJobsBasis) {
    Lines lines = Banner(26, "Geometry Optimization Run");
    Add(lines, Coordinates());
    for (int cycle = 1; cycle <= 2; ++cycle) {
        lines.push_back(Col(10, Fmt("*                GEOMETRY OPTIMIZATION CYCLE %3d            *", cycle)));
        Add(lines, Coordinates(Water(), 1, 0.01 * cycle));
        Add(lines, {"------------------", "MOLECULAR ORBITALS", "------------------", ""});
        Add(lines, FinalEnergy(-76.0 - cycle));
    }
    std::vector<std::int32_t> basiswindows;
    std::vector<std::int32_t> orbitallines;
    std::int32_t altered = 0;
    bool basisread = false;
    TOrcaHandOffs handoffs;
    // basisread is captured by reference, so changing it later changes what the installed function
    // reports without installing it again.
    handoffs.ReadBasis = [&](TBasisData& basis, const TParserList&, std::int32_t beg, std::int32_t last) {
        basiswindows = {beg, last};
        basis.Existing = basisread;
    };
    handoffs.ReadOrbitals = [&](TStepGeometry& step, const TParserList&, std::int32_t line, std::int32_t) {
        orbitallines.push_back(line);
        // One empty matrix is enough to make the geometry count as having orbitals.
        step.EditOrbitals().SetCount(1);
    };
    handoffs.AlterCoefsForFGHFuncs = [&](TOrbitalsMatrixList&) { ++altered; };
    // The hand-offs are shared by later reads in the process, so the former set is kept for
    // restoring. The new ones refer to local variables of this test and must not outlive it.
    const TOrcaHandOffs before = SetOrcaHandOffs(handoffs);
    // Without a basis set no orbitals are read.
    const TResultData nobasis = ReadOrca(lines);
    EXPECT_TRUE(orbitallines.empty());
    basisread = true;
    const TResultData store = ReadOrca(lines);
    // Restored before the first ASSERT, which would leave the test at once on failure. The EXPECT
    // above does not return, so it cannot skip this line.
    SetOrcaHandOffs(before);
    EXPECT_EQ(nobasis.Job(0).Geometry(0).Orbitals().Count(), 0);

    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    // The basis reader gets the first and last line of the whole job, both inclusive.
    EXPECT_EQ(basiswindows, (std::vector<std::int32_t>{0, static_cast<std::int32_t>(lines.size()) - 1}));
    ASSERT_EQ(orbitallines.size(), 2u);
    // The line handed over is the section's title, not the dashes above it.
    EXPECT_EQ(lines[static_cast<std::size_t>(orbitallines[1])], "MOLECULAR ORBITALS");
    // The coefficients are adjusted once for each geometry whose orbitals were read; the run
    // without a basis adds nothing.
    EXPECT_EQ(altered, 2);
    for (std::int32_t i = 0; i < 2; ++i) {
        const TOrbitalsMatrixList& orbitals = job.Geometry(i).Orbitals();
        // An address comparison: the orbital lists point to the basis stored in the job, so they
        // have to point to this job after the store was returned from ReadOrca.
        EXPECT_EQ(orbitals.BasisData(), &job.FBasisData) << i;
    }
    EXPECT_EQ(job.MainGeometry().Orbitals().Count(), 0);
}

// The hint appears at random, so the test counts it over many reads and accepts a range.
TEST_F(OrcaLayouts, HintAboutOrcaOrbitalsNowAndThenUnlessHintsAreOff) {
    auto recording = std::make_unique<RecordingUiServices>();
    // Ownership goes to the scope object in the next step. This pointer stays usable as long as
    // that object lives, which is to the end of the test.
    RecordingUiServices* ui = recording.get();
    const ScopedUiServices scope(std::move(recording));
    const TParserList list = ToList(SinglePoint(FinalEnergy(-76.0)));
    const auto hints = [&] {
        std::int32_t shown = 0;
        for (int i = 0; i < 200; ++i) {
            // A new job for each read, so nothing carries over from the last one.
            TJobData job;
            ReadFromOrcaList(job, list, 0, list.Count() - 1);
        }
        for (const auto& entry : ui->entries) shown += entry.kind == "hint" && entry.text == cOrcaOrbitalsHint ? 1 : 0;
        // Clearing the record lets the second call count from zero instead of adding to the hints
        // of the first.
        ui->entries.clear();
        return shown;
    };
    // A fixed seed makes the number of hints repeatable from run to run.
    SetRandomSeed(7);
    SetDoNotShowSpecHints(false);
    const std::int32_t shown = hints();
    // The limits accept 16 to 69 hints in 200 reads, about 8 to 35 percent, so the check does not
    // depend on one exact random sequence.
    EXPECT_GT(shown, 15);
    EXPECT_LT(shown, 70);
    SetDoNotShowSpecHints(true);
    EXPECT_EQ(hints(), 0);
}

}  // namespace
}  // namespace qm
