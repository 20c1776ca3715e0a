// The population reader of GAMESS steps on tables written here in the layouts GAMESS
// prints: population tables of other row counts, energy blocks, lambdas, the dipole,
// GIAO shieldings, net charges and the orbital hand-off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamess/gamess_testing.h"
#include "readers/gaussian_gamess/gamess_handoffs.h"
#include "readers/gaussian_gamess/gamess_step.h"

namespace qm {
namespace {

using test::LineBuilder;

// A job with water's three atoms.
struct Water {
    // The source atoms hold the atomic numbers 8, 1, 1. Their count, N = 3, is what the reader
    // compares the row counts of the tables with.
    Water() {
        TOrientSlot& slot = job.SourceAtoms(0);
        slot.existing = true;
        for (const std::int32_t a : {8, 1, 1}) slot.atoms.Add(a);
    }
    void Read(const std::vector<std::string>& lines) {
        list = test::Lines(lines);
        // The bounds are passed as variables and compared afterwards: reading the populations must
        // leave the window as it was.
        std::int32_t first = 0;
        std::int32_t last = list.Count() - 1;
        FindReadPopFromGamessList(step, list, first, last);
        EXPECT_EQ(first, 0);
        EXPECT_EQ(last, list.Count() - 1);
    }
    // The order of these members matters. The job is given the address of store and the step that
    // of job, so each has to be constructed after the object it points to, and destroyed before
    // it.
    test::FakeStore store;
    TJobData job{&store};
    TStepGeometry step{&job};
    TParserList list;
};

// A Mulliken and Lowdin row as GAMESS prints it (points at columns 22, 34, 51 and 63).
std::string PopRow(std::int32_t atom, const char* symbol, double mp, double mc, double lp, double lc) {
    // Right gives the column where a number ends, so six decimals put the point six columns
    // earlier: 28 - 6 = 22, 40 - 6 = 34, 57 - 6 = 51 and 69 - 6 = 63. The reader finds the values
    // by these points, so changing a width or precision changes the test.
    return LineBuilder()
        .Right(5, "%.0f", atom)
        .At(7, symbol)
        .Right(28, "%.6f", mp)
        .Right(40, "%.6f", mc)
        .Right(57, "%.6f", lp)
        .Right(69, "%.6f", lc);
}

// Builds a table of up to four rows, the number of symbols below, with a blank line to end it. The
// row count is free so that a test can make it differ from the number of atoms.
std::vector<std::string> PopTable(std::int32_t rows) {
    std::vector<std::string> lines{"          TOTAL MULLIKEN AND LOWDIN ATOMIC POPULATIONS",
                                   "       ATOM         MULL.POP.    CHARGE          LOW.POP.     CHARGE"};
    const char* symbols[] = {"O", "H", "H", "H"};
    // The values only serve to tell rows and columns apart. Row a = 1 gets the Mulliken charge
    // -0.3 + 0.45 = 0.15, and row a = 2 the Lowdin charge -0.2 + 0.2 = 0.0.
    for (std::int32_t a = 0; a < rows; ++a)
        lines.push_back(PopRow(a + 1, symbols[a], 8.3 - a * 7.6, -0.3 + a * 0.45, 8.2, -0.2 + a * 0.1));
    lines.push_back("");
    return lines;
}

TEST(GamessPopulations, TwoTablesInTheWindowGiveTwoSetsOfColumns) {
    Water w;
    std::vector<std::string> lines = PopTable(3);
    for (const std::string& l : PopTable(3)) lines.push_back(l);
    w.Read(lines);
    // Two tables of four columns give 8 properties. The second table is added after the first and
    // does not replace it, so index 5 = 4 + 1 is its Mulliken charge.
    ASSERT_EQ(w.step.PropsCount(), 8);
    EXPECT_EQ(w.step.Prop(0).name, "Mull. pop.");
    EXPECT_EQ(w.step.Prop(1).name, "Mull. charge");
    EXPECT_EQ(w.step.Prop(2).name, "Low. pop.");
    EXPECT_EQ(w.step.Prop(3).name, "Low. charge");
    EXPECT_EQ(w.step.Prop(5).name, "Mull. charge");
    EXPECT_DOUBLE_EQ(w.step.Prop(1).values[1], 0.15);
    EXPECT_DOUBLE_EQ(w.step.Prop(3).values[2], 0.0);
}

TEST(GamessPopulations, TableWithAnotherRowCountGivesNoColumn) {
    Water w;
    // Four rows are neither N = 3 nor 2N = 6, and neither are the two rows below. Such a table is
    // dropped whole, not shortened or padded to fit the atoms.
    w.Read(PopTable(4));
    EXPECT_EQ(w.step.PropsCount(), 0);
    Water two;
    two.Read(PopTable(2));
    EXPECT_EQ(two.step.PropsCount(), 0);
}

TEST(GamessPopulations, InterleavedRowsGiveOneValuePerAtom) {
    // Each atom printed twice, the populations alone and then with the charges: 2N rows
    // with a point at the population column, N at the charge column.
    Water w;
    std::vector<std::string> lines{"          TOTAL MULLIKEN AND LOWDIN ATOMIC POPULATIONS",
                                   "       ATOM         MULL.POP.    CHARGE          LOW.POP.     CHARGE"};
    // The real populations, set apart from the 99.0 of the rows printed first, so taking the wrong
    // row of a pair would show at once.
    const double pops[3] = {8.3, 0.85, 0.86};
    for (int a = 0; a < 3; ++a) {
        lines.push_back(LineBuilder().Right(5, "%.0f", a + 1).At(7, a == 0 ? "O" : "H").Right(28, "%.6f", 99.0)
                            .Right(57, "%.6f", 99.0));
        lines.push_back(PopRow(a + 1, a == 0 ? "O" : "H", pops[a], -0.3 + a * 0.1, 8.2, 0.1));
    }
    lines.push_back("");
    w.Read(lines);
    // The columns are looked up by name, as this test does not depend on their order. A negative
    // index means that the column is missing.
    const std::int32_t pop = test::PropIndex(w.step, "Mull. pop.");
    const std::int32_t charge = test::PropIndex(w.step, "Mull. charge");
    ASSERT_GE(pop, 0);
    ASSERT_GE(charge, 0);
    EXPECT_DOUBLE_EQ(w.step.Prop(pop).values[1], 0.85);  // the second row of each pair
    EXPECT_DOUBLE_EQ(w.step.Prop(charge).values[2], -0.1);

    // Rows cut by a blank line are neither N nor 2N: no column.
    std::vector<std::string> cut = PopTable(3);
    // Position 3 lies after the two heading lines and the first row, so a single row stands before
    // the blank line.
    cut.insert(cut.begin() + 3, "");
    Water gap;
    gap.Read(cut);
    EXPECT_EQ(gap.step.PropsCount(), 0);
}

TEST(GamessPopulations, EnergyComponentsGiveTheLastTotalEnergy) {
    Water w;
    // The two blocks differ only in their total. The potential and kinetic totals are there as
    // well, and the reader must not take either of them for the "TOTAL ENERGY =" line.
    const auto block = [](double total) {
        return std::vector<std::string>{
            "          -----------------", "          ENERGY COMPONENTS", "          -----------------", "",
            "         WAVEFUNCTION NORMALIZATION =       1.0000000000", "",
            "                ONE ELECTRON ENERGY =    -121.8401714153",
            "                                      ------------------",
            LineBuilder().At(24, "TOTAL ENERGY =").Right(56, "%.10f", total), "",
            " ELECTRON-ELECTRON POTENTIAL ENERGY =      37.9888354010",
            "             TOTAL POTENTIAL ENERGY =    -149.4811891055",
            "               TOTAL KINETIC ENERGY =      74.5168603135", "",
            "          ---------------------------------------",
            "          MULLIKEN AND LOWDIN POPULATION ANALYSES",
        };
    };
    std::vector<std::string> lines = block(-74.9643287920);
    for (const std::string& l : block(-75.0022821133)) lines.push_back(l);
    w.Read(lines);
    ASSERT_TRUE(w.step.FHasEnergy);
    // The later block wins: the energy is -75.0022821133, not the -74.9643287920 of the first.
    EXPECT_DOUBLE_EQ(w.step.FEnergy, -75.0022821133);
    EXPECT_TRUE(test::DescriptionHas(w.step, "ONE ELECTRON ENERGY"));
    // The block's own lines go into the description, which stops before the heading of the next
    // section.
    EXPECT_FALSE(test::DescriptionHas(w.step, "MULLIKEN AND LOWDIN POPULATION ANALYSES"));
}

TEST(GamessPopulations, QMMMEnergyBlock) {
    Water w;
    w.job.FHasQMMM = true;
    // The "QM Energy" line carries no number here, and the MM part is -0.0123456789. Only the
    // "QM+MM Energy" value may become the energy of the step.
    w.Read({LineBuilder().At(12, "MM Energy").At(35, "   -0.0123456789"), LineBuilder().At(12, "QM Energy"),
            LineBuilder().At(12, "QM+MM Energy").At(35, "   -76.0315070537"), ""});
    ASSERT_TRUE(w.step.FHasEnergy);
    EXPECT_DOUBLE_EQ(w.step.FEnergy, -76.0315070537);
}

TEST(GamessPopulations, DipoleNeedsAllFourNumbers) {
    Water w;
    w.Read({"          ELECTROSTATIC MOMENTS", "", " POINT   1           X           Y           Z (BOHR)    CHARGE",
            "         DX          DY          DZ         /D/  (DEBYE)",
            "    -0.100000    0.200000    1.650000    1.665000", " ...... END OF PROPERTY EVALUATION ......"});
    // The numbers stand in the line under the "DX DY DZ /D/" heading. They agree with each other:
    // the root of 0.01 + 0.04 + 2.7225 is about 1.665.
    EXPECT_TRUE(w.step.FHasDipole);
    EXPECT_DOUBLE_EQ(w.step.FDipole.z, 1.65);
    EXPECT_DOUBLE_EQ(w.step.FDipoleVal, 1.665);
    EXPECT_FALSE(test::DescriptionHas(w.step, "END OF PROPERTY EVALUATION"));

    Water bad;
    // Asterisks are what Fortran prints when a number does not fit its field, so the fourth value
    // cannot be converted.
    bad.Read({"          ELECTROSTATIC MOMENTS", "", " POINT   1",
              "         DX          DY          DZ         /D/  (DEBYE)",
              "    -0.100000    0.200000    1.650000    *******", " ...... END OF PROPERTY EVALUATION ......"});
    // The flag stays false although the three components were already stored. Code that uses
    // FDipole therefore has to look at FHasDipole first.
    EXPECT_FALSE(bad.step.FHasDipole);
    EXPECT_DOUBLE_EQ(bad.step.FDipole.x, -0.1);
    EXPECT_DOUBLE_EQ(bad.step.FDipole.z, 1.65);
}

TEST(GamessPopulations, LambdasAndTheirDeltaEnergy) {
    Water w;
    // Each line holds two label and value pairs. "Lambda" alone is also the beginning of the other
    // labels, so the four values differ to show that each one reaches its own field.
    w.Read({LineBuilder().At(11, "Lambda 1").Right(40, "%.10f", 0.98).At(45, "Lambda 2").Right(74, "%.10f", 0.12),
            LineBuilder().At(11, "Lambda sc").Right(40, "%.10f", 0.5).At(45, "Lambda").Right(74, "%.10f", 0.75),
            LineBuilder().At(11, "DELTA ENERGY IS").Right(48, "%.10f", -0.0123456789), ""});
    ASSERT_TRUE(w.step.FHasLambdas);
    EXPECT_DOUBLE_EQ(w.step.FLambdas.lam1, 0.98);
    EXPECT_DOUBLE_EQ(w.step.FLambdas.lam2, 0.12);
    EXPECT_DOUBLE_EQ(w.step.FLambdas.lamsc, 0.5);
    EXPECT_DOUBLE_EQ(w.step.FLambdas.lam, 0.75);
    // The energy difference has a flag of its own, apart from the one for the lambdas.
    ASSERT_TRUE(w.step.FHasLambdaDeltaEnergy);
    EXPECT_DOUBLE_EQ(w.step.FDeltaEnergy, -0.0123456789);

    // A "Lambda 1" line that ends the text is passed over.
    Water last;
    last.Read({" text", LineBuilder().At(11, "Lambda 1").Right(40, "%.10f", 0.98)});
    // Nothing is half read: the 0.98 is printed in full, yet neither the flag nor the description
    // changes.
    EXPECT_FALSE(last.step.FHasLambdas);
    EXPECT_EQ(last.step.Description.Count(), 0);
}

TEST(GamessPopulations, GiaoShieldingsEverySeventhLine) {
    Water w;
    std::vector<std::string> lines{" GIAO CHEMICAL SHIFTS", LineBuilder().At(19, "CHEMICAL SHIELDING TENSOR (PPM)"), ""};
    const double shielding[3] = {328.1, 31.25, 31.5};
    // Each atom takes seven lines, its own and six more, so after the three heading lines the
    // atoms start at indexes 3, 10 and 17. The shielding is in the third line below, at indexes 6,
    // 13 and 20.
    for (int a = 0; a < 3; ++a) {
        lines.push_back(LineBuilder().At(2, std::to_string(a + 1)).Right(29, "%.4f", 1.0));  // "." at column 25
        for (int k = 0; k < 6; ++k) {
            LineBuilder l;
            l.At(2, "tensor row");
            if (k == 2) l.Right(73, "%.4f", shielding[a]);
            lines.push_back(l);
        }
    }
    w.Read(lines);
    const std::int32_t p = test::PropIndex(w.step, "GIAO ISOTROPIC SHIELDING");
    ASSERT_GE(p, 0);
    // The column is marked as NMR data, which sets it apart from ordinary atomic properties.
    EXPECT_TRUE(w.step.Prop(p).isNMR);
    EXPECT_DOUBLE_EQ(w.step.Prop(p).values[0], 328.1);
    EXPECT_DOUBLE_EQ(w.step.Prop(p).values[2], 31.5);
}

TEST(GamessPopulations, NetChargesTable) {
    Water w;
    std::vector<std::string> lines{" NET CHARGES:", " ATOM   ZNUC  CHARGE    E.S.D."};
    // The point stands four columns before the end of each number, at 23 for the charge and 33 for
    // the deviation. The three rows match the atom count, and the blank line after them ends the
    // table.
    const double q[3] = {-0.62, 0.31, 0.31};
    for (int a = 0; a < 3; ++a)
        lines.push_back(LineBuilder().Right(5, "%.0f", a + 1).Right(27, "%.4f", q[a]).Right(37, "%.4f", 0.01));
    lines.push_back("");
    w.Read(lines);
    const std::int32_t p = test::PropIndex(w.step, "Net charges");
    ASSERT_GE(p, 0);
    EXPECT_DOUBLE_EQ(w.step.Prop(p).values[0], -0.62);
    EXPECT_GE(test::PropIndex(w.step, "Net E.S.D."), 0);
}

TEST(GamessPopulations, OrbitalsGoThroughTheHandOffWhenTheJobHasABasis) {
    std::int32_t calls = 0;
    std::int32_t atoms = 0;
    TGamessHandOffs handoffs;
    // The callback counts its calls and notes the size of the atom list. It refers to local
    // variables, so the earlier hand-offs must be back in place before the test returns.
    handoffs.ReadOrbitals = [&](TStepGeometry&, const TParserList&, std::int32_t, std::int32_t, const TIntArray& a,
                                const TBasisData&) {
        ++calls;
        atoms = a.Count();
    };
    const TGamessHandOffs previous = SetGamessHandOffs(handoffs);
    Water without;
    without.Read({" nothing"});
    EXPECT_EQ(calls, 0);
    Water with;
    // Only this flag differs between the two steps. The text holds no orbitals at all, so the call
    // depends on the basis and not on what the lines say.
    with.job.FBasisData.Existing = true;
    with.Read({" nothing"});
    SetGamessHandOffs(previous);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(atoms, 3);
}

TEST(GamessPopulations, BondEntryNamingAnAtomBeyondTheMoleculeIsSkipped) {
    TGamessBondSettings settings;
    settings.ShowGamessBonds = true;
    // The settings come from a function, which keeps its own copy of them. The earlier source is
    // put back right after the read so that other tests do not see bonds switched on.
    const TGamessBondSettingsSource previous = SetGamessBondSettingsSource([settings] { return settings; });
    Water w;
    w.Read({"          BOND ORDER AND VALENCE ANALYSIS     BOND ORDER THRESHOLD=0.050", "",
            "  ATOM PAIR DIST  ORDER      ATOM PAIR DIST  ORDER      ATOM PAIR DIST  ORDER",
            "    1   2  0.962  0.912        1   3  0.962  0.912        2   9  1.514  0.003", ""});
    SetGamessBondSettingsSource(previous);
    // Three pairs are printed, but the third names atom 9 of a molecule with three atoms. The
    // other two remain.
    ASSERT_EQ(w.step.BondsCount(), 2);
    // Atoms are printed from one and stored from zero, so the pair "1   3" becomes 0 and 2.
    EXPECT_EQ(w.step.Bond(1).atom1, 0);
    EXPECT_EQ(w.step.Bond(1).atom2, 2);
    // The skipped entry leaves a mark on the job, but one for a minor error that does not spoil
    // the rest.
    EXPECT_TRUE(w.job.FNonSignificantReadError);
}

}  // namespace
}  // namespace qm
