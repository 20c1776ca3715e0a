// The ADF readers on texts written in the test from the column layouts of ADF's tables,
// for what the ADF 2013 samples do not show: linear transits and IRC points, NMR
// shieldings, singlet and triplet excitations, the newer engine's banner and task line,
// the table layout of the frequencies with an input orientation, the BAND layout with
// lattice vectors, and damaged atom and fragment tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adf/adf_fixture.h"

namespace qm {
namespace {

using test::Column;
using test::DescriptionHas;
using test::LoadADFText;
using test::Placed;

using TLines = std::vector<std::string>;

// `text` right-aligned in `width` characters.
std::string Right(const std::string& text, std::size_t width) {
    // Longer text is returned whole, never cut, and would then run into the next column.
    // Right("8.00", 6) gives two spaces and "8.00".
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// The parts follow one another without a separator, so their order in a test is the order in which
// the reader meets the tables.
TLines Join(std::vector<TLines> parts) {
    TLines all;
    for (TLines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A water molecule in the classic "ATOMS" table: x, y, z at 20-49, the nuclear charge at
// 54-59.
TLines AtomsTable(const std::string& firstcharge = "8.00") {
    // The widths given to Right fill the fields exactly: 10 characters from column 40 end at 49, 6
    // from column 54 end at 59. The parameter replaces the oxygen's charge alone, which lets a
    // test damage one field of an otherwise good table.
    return {Placed(35, "X Y Z                    CHARGE"),
            Placed(33, "(Angstrom)             Nucl     +Core       At.Mass"),
            Placed({{5, "1"}, {8, "O"}, {20, Right("0.0000", 10)}, {30, Right("0.0000", 10)}, {40, Right("0.1173", 10)},
                    {54, Right(firstcharge, 6)}}),
            Placed({{5, "2"}, {8, "H"}, {20, Right("0.0000", 10)}, {30, Right("0.7572", 10)},
                    {40, Right("-0.4692", 10)}, {54, Right("1.00", 6)}}),
            Placed({{5, "3"}, {8, "H"}, {20, Right("0.0000", 10)}, {30, Right("-0.7572", 10)},
                    {40, Right("-0.4692", 10)}, {54, Right("1.00", 6)}}),
            ""};
}

// A "Coordinates (Cartesian)" update: bohr at 15-50 ("." at 17), angstrom at 51-86.
TLines CartesianUpdate(double z) {
    // The parameter moves only the oxygen along z, which is enough to tell one update from another
    // in the checks.
    TLines lines{Placed(2, "Coordinates (Cartesian)"), Placed(2, "=======================")};
    const std::vector<std::vector<std::string>> rows{{"O", "0.000000", "0.000000", std::to_string(z)},
                                                     {"H", "0.000000", "0.757200", "-0.469200"},
                                                     {"H", "0.000000", "-0.757200", "-0.469200"}};
    // The bohr part is a filler: " 0.000000" from column 15 puts its point at 17 and carries no
    // real coordinate. The values that matter are the three angstrom fields of 12 characters from
    // columns 51, 63 and 75.
    for (std::size_t i = 0; i < rows.size(); ++i)
        lines.push_back(Placed({{6, std::to_string(i + 1)}, {8, rows[i][0]}, {15, " 0.000000"},
                                {51, Right(rows[i][1], 12)}, {63, Right(rows[i][2], 12)}, {75, Right(rows[i][3], 12)}}));
    // The blank line ends the table.
    lines.emplace_back("");
    return lines;
}

// The number ends at column 56, leaving one blank before the unit at 58.
std::string CurrentEnergy(const std::string& energy) {
    return Placed({{1, "current energy"}, {37, Right(energy, 20)}, {58, "Hartree"}});
}

// Three geometries are written, but the line "BOND ENERGY IN LINEAR TRANSIT" follows only the
// first and the third. That line closes a scan step, so the second geometry has to join the third
// in one step.
TEST(ADFLayout, LinearTransitPointsBecomeScanSteps) {
    const TResultData store = LoadADFText(Join({
        {Placed(43, "R U N   T Y P E : LINEAR TRANSIT")},
        AtomsTable(),
        CartesianUpdate(0.1173),
        {CurrentEnergy("-76.10000000"), Placed(37, "BOND ENERGY IN LINEAR TRANSIT")},
        CartesianUpdate(0.2000),
        {CurrentEnergy("-76.20000000")},
        CartesianUpdate(0.3000),
        {CurrentEnergy("-76.30000000"), Placed(37, "BOND ENERGY IN LINEAR TRANSIT")},
    }));
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.ftype, jtscan);
    EXPECT_EQ(job.fname, "Linear transit");
    ASSERT_EQ(job.GeometriesCount(), 3);
    // Step 1 is geometry 0 alone; step 2 covers geometries 1 and 2.
    ASSERT_EQ(job.ScanCount(), 2);
    EXPECT_EQ(job.ScanBorder(0).name, "Scan step 1");
    EXPECT_EQ(job.ScanBorder(0).lastgeometry, 0);
    EXPECT_EQ(job.ScanBorder(1).name, "Scan step 2");
    EXPECT_EQ(job.ScanBorder(1).firstgeometry, 1);
    EXPECT_EQ(job.ScanBorder(1).lastgeometry, 2);
    // The energy of a step is that of its last geometry, -76.3, and not the -76.2 of the geometry
    // before it.
    EXPECT_DOUBLE_EQ(job.ScanBorder(1).scandata.Energy, -76.3);
    // The text gives no value for the transit coordinate, so the step's own number serves as the
    // parameter, under the name "N" checked below.
    EXPECT_DOUBLE_EQ((*job.ScanBorder(1).scandata.paramsvalues)[0], 2);
    EXPECT_EQ(job.FScanParams.FParamsCount, 1);
    EXPECT_EQ(job.FScanParams.FParams[0].ParamName, "N");
}

// The text prints the point as a plain 3; the minus sign has to come from the word "Backward".
// Both the name of the step and its parameter value must carry it.
TEST(ADFLayout, BackwardIrcPointIsNumberedNegative) {
    const TResultData store = LoadADFText(Join({
        {Placed(48, "R U N   T Y P E : IRC")},
        AtomsTable(),
        CartesianUpdate(0.1173),
        {CurrentEnergy("-76.10000000"), Placed(38, "BOND ENERGY IN IRC_Backward POINT      3    -76.1")},
    }));
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fname, "IRC");
    ASSERT_EQ(job.ScanCount(), 1);
    EXPECT_EQ(job.ScanBorder(0).name, "IRC step -3");
    EXPECT_DOUBLE_EQ((*job.ScanBorder(0).scandata.paramsvalues)[0], -3);
}

// The word "three" stands where the point number belongs. The failure must mark the job by its
// name without losing the job itself.
TEST(ADFLayout, IrcPointWithoutNumberEndsOnlyThatRun) {
    const TResultData store = LoadADFText(Join({
        {Placed(48, "R U N   T Y P E : IRC")},
        AtomsTable(),
        CartesianUpdate(0.1173),
        {CurrentEnergy("-76.10000000"), Placed(38, "BOND ENERGY IN IRC_Forward POINT    three    -76.1")},
    }));
    ASSERT_EQ(store.JobsCount(), 1);
    EXPECT_EQ(store.Job(0).fname, "IRC (can't read properly)");
    // The geometry read before the bad line is kept.
    EXPECT_EQ(store.Job(0).GeometriesCount(), 1);
}

// The header line that opens a run in tests where the run type is not the subject. Writing it
// twice in one text gives two jobs.
const std::string kSinglePoint = Placed(44, "R U N   T Y P E : SINGLE POINT");

// The shielding lines of one atom: isotropic, then the diamagnetic and paramagnetic
// totals, each value at 60-71.
TLines ShieldingLines(const std::string& iso, const std::string& dia, const std::string& para) {
    // The sample numbers used with it add up as in a real table: 410.0 and -89.5 give the
    // isotropic 320.5, 29.0 and 2.0 give 31.0. The two total labels start at different columns, 51
    // and 52.
    return {Placed({{17, "ISOTROPIC SHIELDINGS   TOTAL"}, {60, Right(iso, 12)}}), Placed(40, "DIAMAGNETIC"),
            Placed({{51, "(TOTAL)"}, {60, Right(dia, 12)}}), Placed(29, "PARAMAGNETIC SHIELDING"),
            Placed({{52, "TOTAL"}, {60, Right(para, 12)}})};
}

// The three blocks carry no atom number, so their order alone assigns them to O, H and H. The
// checks look at the first atom, whose values differ from those of the hydrogens.
TEST(ADFLayout, NmrShieldingsOfEveryAtom) {
    const TResultData store = LoadADFText(Join({
        {kSinglePoint},
        AtomsTable(),
        {Placed(10, "CALCULATED SHIELDINGS AT THE DIFFERENT ACTIVE NUCLEI (PPM)")},
        ShieldingLines("320.5", "410.0", "-89.5"),
        ShieldingLines("31.0", "29.0", "2.0"),
        ShieldingLines("31.0", "29.0", "2.0"),
    }));
    const TMainGeometry& main = store.Job(0).MainGeometry();
    EXPECT_DOUBLE_EQ(Column(main, "Total isotropic shielding, ppm")[0], 320.5);
    EXPECT_DOUBLE_EQ(Column(main, "Total diamagnetic shielding, ppm")[0], 410.0);
    EXPECT_DOUBLE_EQ(Column(main, "Total paramagnetic shielding, ppm")[0], -89.5);
    // Starts at -1, which is no valid index, and is filled by PropsIncludeNMR with the property
    // taken for the NMR data. Of the three shielding columns it has to be the isotropic one.
    std::int32_t nmr = -1;
    ASSERT_TRUE(main.PropsIncludeNMR(nmr));
    EXPECT_EQ(main.Prop(nmr).name, "Total isotropic shielding, ppm");
}

// An excitation row: "." of the energy in eV at column 25, the strength at 31-43.
std::string ExcitationRow(std::int32_t no, const std::string& ev, const std::string& f) {
    // The energy needs five decimals for its point to land on column 25: "7.12345" right-aligned
    // in columns 19 to 30 starts at 24.
    return Placed({{1, Right(std::to_string(no) + ":", 5)}, {19, Right(ev, 12)}, {31, Right(f, 13)}});
}

// The row numbers start again at 1 in the triplet list. The rows must still be appended to the
// singlets, giving 2 + 1 = 3 bands in a single spectrum.
TEST(ADFLayout, SingletsThenTripletsInOneSpectrum) {
    const TResultData store = LoadADFText(Join({
        {kSinglePoint},
        AtomsTable(),
        {Placed(10, "EXCITATION ENERGY CALCULATION, a part of the ADF-RESPONSE code"),
         Placed(2, "All SINGLET-SINGLET excitation energies"), "", ExcitationRow(1, "7.12345", "0.1000E-01"),
         ExcitationRow(2, "8.50000", "0.2000"), "", Placed(2, "All SINGLET-TRIPLET excitation energies"), "",
         ExcitationRow(1, "0.00000", "0.0000")},
    }));
    const TJobData& job = store.Job(0);
    const TSpectrumData& spectrum = job.MainGeometry().Spectrum();
    ASSERT_EQ(spectrum.FBandsCount, 3);
    ASSERT_EQ(spectrum.FSpectrumsCount, 1);
    EXPECT_DOUBLE_EQ(spectrum.Energies[0].ev, 7.12345);
    // Written as "0.1000E-01" in the text, so this also checks a strength with an exponent.
    EXPECT_DOUBLE_EQ(spectrum.FSpectrums[0].Bands[0].val, 0.01);
    EXPECT_DOUBLE_EQ(spectrum.FSpectrums[0].Bands[1].val, 0.2);
    // An excitation energy of 0 eV: the wavelength divides by 1e-10.
    EXPECT_DOUBLE_EQ(spectrum.Energies[2].cmm1, 0);
    // A wavelength in nm is 1e7 divided by the wavenumber in cm-1, hence 1e7 / 1e-10 = 1e17, while
    // the stored wavenumber itself stays 0.
    EXPECT_DOUBLE_EQ(spectrum.Energies[2].nm, 1e17);
    // An energy of zero counts as a value that was read, not as a reading error.
    EXPECT_TRUE(job.fCorrect);
}

// The energy of the row is good and its strength is not. The run is marked as unreadable in its
// name, yet the band remains in the spectrum.
TEST(ADFLayout, ExcitationStrengthThatDoesNotReadMarksTheRun) {
    const TResultData store = LoadADFText(Join({
        {kSinglePoint},
        AtomsTable(),
        {Placed(10, "EXCITATION ENERGY CALCULATION, a"), Placed(2, "All SINGLET-SINGLET excitation energies"),
         ExcitationRow(1, "7.12345", "garbled")},
    }));
    EXPECT_EQ(store.Job(0).fname, "Single point (can't read properly)");
    EXPECT_EQ(store.Job(0).MainGeometry().Spectrum().FBandsCount, 1);
}

// A fragment list in the layout with "Atoms in this Fragment" at column 48: the atom
// number at 53-58, "." at 75.
TLines FragmentList(const std::vector<std::string>& numbers) {
    // The first line is a single row with two pieces, the rule at column 2 and the heading at 48.
    TLines lines{Placed({{2, "========="}, {48, "Atoms in this Fragment     Cart. coord.s (Angstrom)"}}),
                 Placed(48, "-------------------------")};
    // The row position is the fragment's number and numbers[i] is the atom it stands for; a list
    // such as 1, 3, 2 therefore describes a reordering of the atoms.
    for (std::size_t i = 0; i < numbers.size(); ++i)
        lines.push_back(Placed({{5, std::to_string(i + 1)}, {8, "X"}, {53, Right(numbers[i], 6)}, {60, "X"}, {74, "0.0000"}}));
    lines.emplace_back("");
    return lines;
}

// A Hirshfeld table with "." of the charge at column 35.
TLines HirshfeldTable() {
    // The two hydrogens get different charges on purpose, as a swap between them would otherwise
    // go unnoticed.
    return {Placed(2, "H I R S H F E L D   C H A R G E   A N A L Y S I S"), "",
            Placed({{5, "1"}, {8, "O"}, {30, Right("-0.3000", 10)}}),
            Placed({{5, "2"}, {8, "H"}, {30, Right("0.1000", 10)}}),
            Placed({{5, "3"}, {8, "H"}, {30, Right("0.2000", 10)}}), ""};
}

// The second fragment is atom 3 and the third is atom 2. The charge 0.1 in row 2 therefore belongs
// to atom 3, index 2, and the 0.2 in row 3 to atom 2, index 1.
TEST(ADFLayout, HirshfeldChargesFollowTheFragmentOrder) {
    const TResultData store =
        LoadADFText(Join({{kSinglePoint}, AtomsTable(), FragmentList({"1", "3", "2"}), HirshfeldTable()}));
    const std::vector<double> charges = Column(store.Job(0).MainGeometry(), "Hirshfeld charges");
    ASSERT_EQ(charges.size(), 3u);
    EXPECT_DOUBLE_EQ(charges[1], 0.2);
    EXPECT_DOUBLE_EQ(charges[2], 0.1);
}

// Atom 9 does not exist in a molecule of three. Without a complete order the charges cannot be
// assigned, so the whole column is left out rather than filled in part.
TEST(ADFLayout, FragmentRowNamingNoAtomLeavesTheHirshfeldChargesOut) {
    const TResultData store =
        LoadADFText(Join({{kSinglePoint}, AtomsTable(), FragmentList({"1", "9", "2"}), HirshfeldTable()}));
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.FTmpNums.Count(), 0);
    EXPECT_TRUE(Column(job.MainGeometry(), "Hirshfeld charges").empty());
    // A milder mark than "can't read properly": the rest of the run is still usable.
    EXPECT_EQ(job.fname, "Single point (possible reading problems)");
}

// The first run has "x.00" as the oxygen's charge, the second is intact. The failure must stay
// inside its own run, and reading has to pick up again at the next run header.
TEST(ADFLayout, NuclearChargeThatDoesNotReadEndsTheRunKeepingTheOthers) {
    const TResultData store = LoadADFText(Join({
        {kSinglePoint},
        AtomsTable("x.00"),
        {kSinglePoint},
        AtomsTable(),
    }));
    ASSERT_EQ(store.JobsCount(), 2);
    EXPECT_EQ(store.Job(0).fname, "Single point (can't read properly)");
    EXPECT_EQ(store.Job(1).fname, "Single point");
    // All three atoms belong to the second run; nothing of the broken table is carried over.
    EXPECT_EQ(store.Job(1).MainGeometry().Count(), 3);
}

// A "Symbol   x (" table of the newer engine: the element at 13-14, x, y, z at 15-59
// ("." of x at column 21).
TLines SymbolTable(double z) {
    // Each coordinate field is 15 characters wide, from columns 15, 30 and 45. The x text has five
    // leading blanks, which puts its point at column 21.
    TLines lines{Placed(9, "Symbol   x (Angstrom)   y (Angstrom)   z (Angstrom)")};
    // Pairs of element and z; the y values stand in their own list below, and x is 0 for the three
    // atoms.
    const std::vector<std::pair<std::string, std::string>> rows{{"O", std::to_string(z)}, {"H", "-0.469200"},
                                                               {"H", "-0.469200"}};
    const std::vector<std::string> ys{"0.000000", "0.757200", "-0.757200"};
    for (std::size_t i = 0; i < rows.size(); ++i)
        lines.push_back(Placed({{6, std::to_string(i + 1)}, {13, rows[i].first}, {15, "     0.0000000"},
                                {30, Right(ys[i], 15)}, {45, Right(rows[i].second, 15)}}));
    lines.emplace_back("");
    return lines;
}

// The first table is the starting structure and the second the first step. The energy and gradient
// lines after the second table belong to that step.
TEST(ADFLayout, NewerEngineTransitionStateSearch) {
    const TResultData store = LoadADFText(Join({
        {Placed(28, "ADF 2020.101  RunTime: Jan01-2021 10:00:00"), "", Placed(11, "TRANSITION STATE SEARCH")},
        SymbolTable(0.1173),
        SymbolTable(0.1200),
        {Placed({{2, "Energy:"}, {25, Right("-76.4000000", 16)}}), Placed({{2, "RMS gradient"}, {25, Right("0.0010", 16)}}),
         Placed({{2, "Max gradient"}, {25, Right("0.0030", 16)}})},
    }));
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    // The job type is jtopt; that it searches a transition state is told by the name alone.
    EXPECT_EQ(job.ftype, jtopt);
    EXPECT_EQ(job.fname, "Transition state search");
    EXPECT_EQ(job.StartGeometry().Name, "Initial geometry");
    // This table has no charge column, so the 8 has to come from the symbol "O".
    EXPECT_EQ(job.fatoms[0], 8);
    // One step and not two, because the first table went to StartGeometry.
    ASSERT_EQ(job.GeometriesCount(), 1);
    const TStepGeometry& step = job.Geometry(0);
    EXPECT_DOUBLE_EQ(step.FEnergy, -76.4);
    EXPECT_DOUBLE_EQ(step.FRMSGradient, 0.001);
    EXPECT_DOUBLE_EQ(step.FMaxGradient, 0.003);
    EXPECT_TRUE(step.FHasMaxRMSGradient);
    // 0.12 is the z of the second table; 0.1173 would mean that the starting structure had been
    // taken for the step.
    EXPECT_DOUBLE_EQ(step[0].z, 0.12);
}

// The run header says single point, but the frequency part that follows must rename the job. The
// text also gives the molecule in two orientations, which have to be kept apart.
TEST(ADFLayout, FrequencyPartWithInputOrientationAndTableModes) {
    // The input orientation table: atom numbers at column 4, coordinates at 51-86.
    TLines input{Placed(2, "Coordinates (Cartesian, in Input Orientation)"), ""};
    // The y value is the atom's index, 0, 1 and 2, so a row assigned to the wrong atom would show.
    for (std::int32_t i = 0; i < 3; ++i)
        input.push_back(Placed({{4, std::to_string(i + 1)}, {51, Right("1.000000", 12)},
                                {63, Right(std::to_string(i), 12)}, {75, Right("0.000000", 12)}}));
    // "Frequency (cm-1):" at column 19: the frequency at 36-50, the intensity at 74-87, the
    // displacements two lines further, x, y, z at 13-27, 28-38, 39-49.
    TLines modes{Placed(2, "Normal Mode Frequencies")};
    // The two modes differ in both frequency and intensity, so a value stored with the wrong mode
    // is caught.
    for (const auto& [freq, inten] : std::vector<std::pair<std::string, std::string>>{{"1650.5", "70.25"},
                                                                                      {"3700.25", "5.5"}}) {
        modes.push_back(Placed({{19, "Frequency (cm-1):"}, {36, Right(freq, 15)}, {74, Right(inten, 14)}}));
        modes.emplace_back("");
        // Every atom gets the same displacement. The check on the last atom of the last mode then
        // shows that the reader went through both blocks to their end.
        for (std::int32_t a = 0; a < 3; ++a)
            modes.push_back(Placed({{13, Right("0.100", 15)}, {28, Right("0.200", 11)}, {39, Right("-0.300", 11)}}));
    }
    // The rule of equal signs marks the end of the mode table.
    modes.push_back(Placed(2, "============="));
    const TResultData store = LoadADFText(Join({
        {kSinglePoint},
        AtomsTable(),
        {Placed(2, "Normal Mode Frequencies")},
        CartesianUpdate(0.1200),
        input,
        modes,
    }));
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fname, "Frequencies");
    EXPECT_TRUE(job.FHasOrients);
    EXPECT_EQ(job.SourceAtoms(0).orientname, "Standard orientation");
    EXPECT_EQ(job.SourceAtoms(1).orientname, "Input orientation");
    const TMainGeometry& main = job.MainGeometry();
    // The z of the update, which replaces the 0.1173 of the first atom table.
    EXPECT_DOUBLE_EQ(main[0].z, 0.12);
    // Guards the next line, which reads the coordinates of orientation 1.
    ASSERT_TRUE(main.HasOrient(1));
    // The third atom of the input orientation: index 2, therefore y = 2.
    EXPECT_DOUBLE_EQ(main.SourceCoords(1).Coords[2].y, 2.0);
    ASSERT_EQ(job.FrequenciesCount(), 2);
    EXPECT_DOUBLE_EQ(job.Frequency(1).FFreq, 3700.25);
    EXPECT_DOUBLE_EQ(job.Frequency(0).FIRInten, 70.25);
    ASSERT_EQ(job.Frequency(1).Count(), 3);
    EXPECT_DOUBLE_EQ(job.Frequency(1)[2].z, -0.3);
}

// The text has no run type line; the geometry section on its own must open a job, named as a
// single point. The VEC rows sit one column further right than the atom rows, with fields from 6,
// 22 and 38 instead of 5, 21 and 37.
TEST(ADFLayout, BandSinglePointWithLatticeVectors) {
    // Rows: the element as first word, x, y, z at 5-52 ("." of x at column 11).
    const TResultData store = LoadADFText({
        Placed(2, "G E O M E T R Y   U P D A T E S"),
        "",
        Placed(2, "G E O M E T R Y    I N    X - Y - Z    F O R M A T"),
        "",
        Placed({{2, "Si"}, {5, "     0.000000000"}, {21, Right("0.000000000", 16)}, {37, Right("0.000000000", 16)}}),
        Placed({{2, "Si"}, {5, "     1.357500000"}, {21, Right("1.357500000", 16)}, {37, Right("1.357500000", 16)}}),
        Placed({{2, "VEC1"}, {6, Right("0.0000", 16)}, {22, Right("2.7150", 16)}, {38, Right("2.7150", 16)}}),
        Placed({{2, "VEC2"}, {6, Right("2.7150", 16)}, {22, Right("0.0000", 16)}, {38, Right("2.7150", 16)}}),
        Placed({{2, "VEC3"}, {6, Right("2.7150", 16)}, {22, Right("2.7150", 16)}, {38, Right("0.0000", 16)}}),
        "",
    });
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fname, "Single point");
    // Two atoms: the three VEC rows directly below them must not be counted as atoms.
    ASSERT_EQ(job.fatoms.Count(), 2);
    // 14 is the atomic number of silicon, found from the symbol.
    EXPECT_EQ(job.fatoms[1], 14);
    const TMainGeometry& main = job.MainGeometry();
    EXPECT_DOUBLE_EQ(main[1].x, 1.3575);
    ASSERT_TRUE(main.FHasCrystalData);
    EXPECT_EQ(main.CrystalData().flatticevectscount, 3);
    // The x of VEC2. VEC1 has 0 in that place, so an offset by one vector would fail here.
    EXPECT_DOUBLE_EQ(main.CrystalData().flatticevects.vects[1].x, 2.715);
}

// Text without a run header is no error: the store simply comes back without jobs.
TEST(ADFLayout, TextWithoutRunIsNoJob) {
    EXPECT_EQ(LoadADFText({"nothing", "of ADF here"}).JobsCount(), 0);
}

}  // namespace
}  // namespace qm
