// The NWChem readers on short texts written in the test from the column layouts of
// NWChem's tables, for the cases no sample shows: broken iteration tables, chained
// post-SCF energies, dipole tables of several kinds, incomplete shielding blocks, bad
// atom numbers, element symbols and coordinates, QM/MM tasks with Bq charges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nwchem/nwchem_fixture.h"
#include "readers/nwchem/nwchem_step.h"
#include "results/resultdata_finish.h"

namespace qm {
namespace {

using test::Column;
using test::DescriptionHas;
using test::Placed;
using test::TextLines;

// Stands above the dashes line and the ScfRow rows in the energy tests. Without it an iteration
// row means nothing to the scan, as WindowWithoutEnergyMarkersIsNotRead shows.
const std::string kScfHeader = Placed(15, "iter       energy          gnorm     gmax       time");

// An SCF iteration row: the number at 15-18, the energy at 19-38, the gradient at 39-48.
std::string ScfRow(std::int32_t iter, const std::string& energy) {
    // Numbers are right-aligned by padding: iteration 1 becomes three blanks and "1", so the digit
    // lands in column 18, and the 15 characters of "-379.7024515658" get five blanks and fill
    // 24-38. An iteration number may have at most 4 characters and an energy at most 20, because
    // the subtraction is unsigned and a longer text would ask for a huge string.
    return Placed({{15, std::string(4 - std::to_string(iter).size(), ' ') + std::to_string(iter)},
                   {19, std::string(20 - energy.size(), ' ') + energy},
                   {39, "  7.56D-01"}});
}

const std::string kScfTotal = Placed(10, "Total SCF energy =   -379.768962491014");

// A job with `atoms` carbon atoms in its standard orientation and one step to read into.
struct TStepFixture {
    // The body runs after both members are initialised, so the step already exists when
    // orientation slot 0 gets its carbons (atomic number 6). The number of atoms matters to tests
    // whose tables refer to atoms by number.
    explicit TStepFixture(std::int32_t atoms = 1) {
        TOrientSlot& slot = job.SourceAtoms(0);
        slot.existing = true;
        for (std::int32_t i = 0; i < atoms; ++i) slot.atoms.Add(6);
    }
    TJobData job;
    // A reference into job, so job has to be declared first: members are initialised in the order
    // of their declaration. The step lives as long as the fixture does.
    TStepGeometry& step = job.GrowGeometries();
};

bool ReadEnergy(TStepGeometry& step, const TParserList& list) {
    std::int32_t beg = 0;
    std::int32_t last = list.Count() - 1;
    return FindReadEnergyFromNWChemList(step, list, beg, last);
}

// Same window as ReadEnergy, but for the property reader, so populations, dipoles, shieldings and
// bonds can be tested without any energy line.
bool ReadProps(TStepGeometry& step, const TParserList& list) {
    std::int32_t beg = 0;
    std::int32_t last = list.Count() - 1;
    return FindReadPropFromNWChemList(step, list, beg, last);
}

TEST(NWChemEnergy, IterationTableWithoutBlankLineEndsTheScan) {
    // No blank line follows the table up to the window's end and no row continues it:
    // the scan must end instead of finding the same table again.
    TStepFixture f;
    const TParserList list = TextLines({kScfHeader, Placed(14, "-----"), ScfRow(1, "-379.7024515658"), kScfTotal});
    ASSERT_TRUE(ReadEnergy(f.step, list));
    EXPECT_DOUBLE_EQ(f.step.FEnergy, -379.768962491014);
}

TEST(NWChemEnergy, TableBrokenByABlankLineGoesOnWithTheIterationNumbers) {
    TStepFixture f;
    const TParserList list =
        TextLines({kScfHeader, Placed(14, "-----"), ScfRow(1, "-379.7024515658"), "", ScfRow(2, "-379.7670218883"),
                   Placed(3, "a note"), ScfRow(3, "-379.7689554257"), "", ScfRow(7, "-379.7689624910"), kScfTotal});
    ASSERT_TRUE(ReadEnergy(f.step, list));
    // Rows 1, 2 and 3 follow on; the row numbered 7 ends the table.
    ASSERT_EQ(f.step.FSCFCycles.CyclesCount, 3);
    EXPECT_DOUBLE_EQ(f.step.FSCFCycles.Cycles[2].val, -379.7689554257);
}

TEST(NWChemEnergy, IterationsWithoutTheirEnergyLineAreNotRead) {
    TStepFixture f;
    const TParserList list = TextLines({"nothing here", kScfHeader, ScfRow(1, "-379.7024515658")});
    // True although nothing is stored: the table header was recognised, but the window ends before
    // a total energy. The two flags below carry the real outcome, and the iteration already seen
    // is not kept as a cycle either.
    EXPECT_TRUE(ReadEnergy(f.step, list));
    EXPECT_FALSE(f.step.FHasEnergy);
    EXPECT_FALSE(f.step.FHasSCFCycles);
}

TEST(NWChemEnergy, WindowWithoutEnergyMarkersIsNotRead) {
    TStepFixture f;
    // Here the result is false, since a lone iteration row without its header is no marker. The
    // description must stay empty too, so a failed search leaves no trace in the step.
    EXPECT_FALSE(ReadEnergy(f.step, TextLines({"nothing here", ScfRow(1, "-379.7024515658")})));
    EXPECT_EQ(f.step.Description.Count(), 0);
}

TEST(NWChemEnergy, ChainedCoupledClusterEnergiesEndAtCcsdT) {
    TStepFixture f;
    // Four energies follow each other in one window, and a later method replaces the earlier one:
    // -379.77, then -76.1, -76.2 and at last -76.25. The value column moves with the method (26,
    // 27, 33).
    const TParserList list = TextLines({
        kScfTotal,
        Placed({{2, "Total MP2 energy"}, {26, "   -76.100000000000"}}),
        Placed({{2, "Total CCSD energy"}, {27, "   -76.200000000000"}}),
        Placed({{2, "Total CCSD(T) energy"}, {33, "   -76.250000000000"}}),
    });
    ASSERT_TRUE(ReadEnergy(f.step, list));
    EXPECT_DOUBLE_EQ(f.step.FEnergy, -76.25);
    // The replaced energies are not lost: their lines stay in the description beside the one that
    // won.
    EXPECT_TRUE(DescriptionHas(f.step.Description, "Total MP2 energy"));
    EXPECT_TRUE(DescriptionHas(f.step.Description, "Total CCSD energy"));
    EXPECT_TRUE(DescriptionHas(f.step.Description, "Total CCSD(T) energy"));
}

TEST(NWChemProps, DipoleLinesOverrideTheDipoleTable) {
    TStepFixture f;
    // The debye table holds 9.0 in every component and the later lines hold 0.5, 1.0 and 2.0, so a
    // component left over from the first table would show at once.
    const TParserList list = TextLines({
        Placed(11, "Dipole Moment"),
        Placed({{4, "Dipole moment"}, {25, "9.0000000000"}, {38, "Debye(s)"}}),
        Placed({{14, "DMX"}, {25, "9.0000000000"}}),
        Placed({{14, "DMY"}, {25, "9.0000000000"}}),
        Placed({{14, "DMZ"}, {25, "9.0000000000"}}),
        "",
        Placed(7, "dipole moments / hartree, Debye"),
        Placed({{8, "X"}, {19, "      0.5000000"}}),
        Placed({{8, "Y"}, {19, "      1.0000000"}}),
        Placed({{8, "Z"}, {19, "      2.0000000"}}),
    });
    ASSERT_TRUE(ReadProps(f.step, list));
    ASSERT_TRUE(f.step.FHasDipole);
    EXPECT_DOUBLE_EQ(f.step.FDipole.x, 0.5);
    EXPECT_DOUBLE_EQ(f.step.FDipole.z, 2.0);
    // The length line after the table: sqrt(0.25 + 1 + 4).
    EXPECT_TRUE(DescriptionHas(f.step.Description, "{2.2912878}"));
    // The line of the overridden table must not stay in the description, or it would contradict
    // the dipole that is stored.
    EXPECT_FALSE(DescriptionHas(f.step.Description, "Debye(s)"));
}

TEST(NWChemProps, GiaoBlockLackingOneIsotropicValueGivesNoColumn) {
    TStepFixture f(2);
    const TParserList list = TextLines({
        Placed(11, "Chemical Shielding Tensors (GIAO, in ppm)"),
        Placed(7, "Atom:    1  C"), "", "", "", "", "", "", "", "", "",
        Placed({{12, "isotropic ="}, {24, "     120.0000"}}),
        Placed(7, "Atom:    2  C"),
    });
    ReadProps(f.step, list);
    // Atom 1 has its 120.0000, atom 2 has a heading and no value. The column is all or nothing, so
    // one missing atom drops it instead of leaving a gap or shifting values to other atoms.
    EXPECT_TRUE(Column(f.step, "GIAO isotropic shielding (ppm)").empty());
}

// A "Large bond indices" row: atom numbers at 1-4 and 10-13, the index at 18-27.
std::string BondRow(const std::string& a1, const std::string& a2, const std::string& index) {
    // The arguments have to come padded to their fields: "   1" fills columns 1-4 and "   1.36307"
    // fills 18-27. Nothing is aligned here, which lets a test pass a broken number such as "  xx".
    return Placed({{1, a1}, {5, "   C -"}, {10, a2}, {14, "  C "}, {18, index}});
}

TEST(NWChemProps, BondIndexRowsOutsideTheAtomsAreDropped) {
    TStepFixture f(3);
    const TParserList list = TextLines({
        Placed(2, "Large bond indices"),
        Placed(2, "------------------"),
        BondRow("   1", "   2", "   1.36307"),
        BondRow("   2", "   9", "   0.95000"),  // atom 9 is no atom of the job
        BondRow("  xx", "   3", "   0.90000"),  // no atom number at all
        BondRow("   2", "   3", "   1.90133"),
    });
    ReadProps(f.step, list);
    // Four rows go in and two stay, 1-2 and 2-3. A bad row is skipped by itself and does not end
    // the table, as the good row after the two bad ones shows.
    ASSERT_EQ(f.step.BondsCount(), 2);
    // Atoms are stored counting from zero, so the printed pair 2 and 3 becomes 1 and 2.
    EXPECT_EQ(f.step.Bond(1).atom1, 1);
    EXPECT_EQ(f.step.Bond(1).atom2, 2);
    // The values run parallel to the kept bonds, not to the printed rows: 1.90133 stands in the
    // fourth row but has index 1.
    EXPECT_DOUBLE_EQ(f.step.BondProp(0).values[1], 1.90133);
    // Dropping rows is recorded on the job, not on the step, as an error that leaves the rest of
    // the data usable.
    EXPECT_TRUE(f.job.FNonSignificantReadError);
}

// ---------------------------------------------------------------------------------------
// Whole tasks.

TResultData LoadText(const TParserList& list) {
    // The readers are registered before the list is added, because AddFromList is told nothing but
    // the format, jftNWChem. The window is again the whole list, both ends included.
    RegisterNWChemReaders();
    TResultData store;
    AddFromList(store, list, jftNWChem, 0, list.Count() - 1);
    return store;
}

// Closes a task in the texts below; two of these lines in one text give two jobs.
const std::string kTaskEnd = Placed(2, "Task  times  cpu:        0.1s     wall:        0.1s");

// An "Output coordinates in" table of the given rows ("Tag", charge, x, y, z).
std::vector<std::string> OutputTable(const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::string> lines{Placed(2, "Output coordinates in angstroms"), "",
                                   Placed(3, "No.       Tag          Charge          X              Y              Z"),
                                   Placed(2, "---- ----------------")};
    // Rows are numbered from 1 in the order given. Each row must have all five strings, since they
    // are taken by index without a check, and the numbers bring their own leading blanks.
    std::int32_t i = 0;
    for (const auto& row : rows)
        lines.push_back(Placed({{5, std::to_string(++i)}, {7, row[0]}, {24, row[1]}, {34, row[2]}, {49, row[3]},
                                {64, row[4]}}));
    lines.emplace_back("");
    return lines;
}

// Puts the parts one after another in the given order, so that a text of several tasks can be
// written table by table and still reach TextLines as one flat list.
std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(NWChemTask, CoordinateThatDoesNotReadEndsOnlyItsTask) {
    const TParserList list = TextLines(Join({
        OutputTable({{"O", "    8.0000", "     0.00000000", "     0.00000000", "     0.117300"},
                     {"H", "    1.0000", "     0.00000000", "     0.7572oops", "    -0.469200"}}),
        {kScfTotal, kTaskEnd},
        OutputTable({{"O", "    8.0000", "     0.00000000", "     0.00000000", "     0.117300"}}),
        {kScfTotal, kTaskEnd},
    }));
    const TResultData store = LoadText(list);
    // The task that failed still counts as a job, so the good one is found at index 1.
    ASSERT_EQ(store.JobsCount(), 2);
    // "0.7572oops" begins like a number but is refused as a whole. The failure is shown in the
    // name and in fCorrect, and neither carries over to the next task.
    EXPECT_EQ(store.Job(0).fname, "Single point (can't read properly)");
    EXPECT_FALSE(store.Job(0).fCorrect);
    EXPECT_EQ(store.Job(1).fname, "Single point");
    EXPECT_TRUE(store.Job(1).MainGeometry().existing);
    EXPECT_DOUBLE_EQ(store.Job(1).MainGeometry().FEnergy, -379.768962491014);
}

TEST(NWChemTask, ElementSymbolThatNamesNoElementGivesADummyAtom) {
    // "Atom information" rows: the symbol at 4-6, x, y, z (bohr) in 15-29, 30-44 and 45-59.
    const TParserList list = TextLines({
        Placed(31, "Atom information"),
        Placed(6, "atom    #        X              Y              Z            mass"),
        Placed(2, "-----------------"),
        Placed({{5, "O"}, {14, "1"}, {16, " 0.0000000D+00"}, {31, " 0.0000000D+00"}, {46, " 2.4280551D-01"}}),
        Placed({{5, "Qq"}, {14, "2"}, {16, "-1.4391335D+00"}, {31, " 0.0000000D+00"}, {46, "-8.8863151D-01"}}),
        Placed(2, "-----------------"),
        kScfTotal,
        kTaskEnd,
    });
    const TResultData store = LoadText(list);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    // The unknown "Qq" keeps its place with atomic number 0. Leaving the row out would shift the
    // atoms after it against their coordinates.
    ASSERT_EQ(job.fatoms.Count(), 2);
    EXPECT_EQ(job.fatoms[1], 0);
    // A milder suffix than "can't read properly": the coordinates were read and just the element
    // is in doubt.
    EXPECT_EQ(job.fname, "Single point (possible reading problems)");
    // Bohr are converted to angstrom: 2.4280551D-01 is 0.24280551 bohr, or about 0.128487
    // angstrom. The D exponent has to be understood for this to hold.
    EXPECT_NEAR(job.MainGeometry()[0].z, 0.24280551 * 0.5291772488820865, 1e-12);
}

TEST(NWChemTask, FirstTaskWithoutGeometryHasNothingToShow) {
    const TResultData store = LoadText(TextLines({kScfTotal, kTaskEnd}));
    // An energy alone is enough for a job. No earlier job exists here whose geometry could be
    // shown, so the main geometry stays empty.
    ASSERT_EQ(store.JobsCount(), 1);
    EXPECT_EQ(store.Job(0).fname, "Single point (no geometry printed)");
    EXPECT_FALSE(store.Job(0).MainGeometry().existing);
}

TEST(NWChemTask, TaskStartingWithIonPositionsStaysWithoutGeometry) {
    const TResultData store =
        LoadText(TextLines({Placed(2, "initial position of ions:"), Placed(5, "1 O 0.0 0.0 0.1"), kScfTotal, kTaskEnd}));
    ASSERT_EQ(store.JobsCount(), 1);
    // The ion row looks like an atom with coordinates, yet it must not be taken for one.
    EXPECT_EQ(store.Job(0).fatoms.Count(), 0);
    EXPECT_FALSE(store.Job(0).MainGeometry().existing);
}

// A QM/MM table row: x, y, z at 31-38, 39-46, 47-54 ("." at 35), the charge at 55-60.
std::string QmmmRow(const std::string& x, const std::string& y, const std::string& z, const std::string& charge) {
    // With fields of 8 characters and three decimals, "   0.117" and "  -0.469" both put the point
    // in the fourth decimal-free place, column 35 for x. The label is the same in all rows, so
    // rows are told apart by position alone.
    return Placed({{3, "1 atom"}, {31, x}, {39, y}, {47, z}, {55, charge}});
}

TEST(NWChemTask, QmmmSinglePointKeepsTheBqChargesAsASecondOrientation) {
    const TParserList list = TextLines({
        Placed(28, "initial QMMM geometry"),
        "",
        QmmmRow("   0.000", "   0.000", "   0.117", "   8.0"),
        QmmmRow("   0.000", "   0.757", "  -0.469", "   1.0"),
        "",
        Placed(24, "QMMM geometry with Bq charges"),
        "",
        QmmmRow("   0.000", "   0.000", "   0.117", "   8.0"),
        QmmmRow("   0.000", "   0.757", "  -0.469", "   1.0"),
        QmmmRow("   3.000", "   0.000", "   0.000", "   0.0"),
        "",
        kScfTotal,
        kTaskEnd,
    });
    const TResultData store = LoadText(list);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.SourceAtoms(0).orientname, "QMMM geometry");
    EXPECT_EQ(job.SourceAtoms(1).orientname, "QMMM geometry with Bq charges");
    // The second table repeats the two atoms and adds the Bq charge at x = 3.0, hence three
    // entries in this slot.
    EXPECT_EQ(job.SourceAtoms(1).atoms.Count(), 3);
    EXPECT_TRUE(job.FHasOrients);
    const TMainGeometry& main = job.MainGeometry();
    EXPECT_EQ(main.Name, "Single point geometry");
    ASSERT_TRUE(main.HasOrient(1));
    EXPECT_DOUBLE_EQ(main.SourceCoords(1).Coords[2].x, 3.0);
    // The shown geometry comes from the first table and has two atoms; the Bq charge is reached
    // through orientation 1 alone.
    EXPECT_EQ(main.Count(), 2);
    EXPECT_DOUBLE_EQ(main[1].y, 0.757);
    EXPECT_DOUBLE_EQ(main.FEnergy, -379.768962491014);
}

}  // namespace
}  // namespace qm
