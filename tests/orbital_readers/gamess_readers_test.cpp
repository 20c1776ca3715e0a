// GAMESS outputs: the basis printout and the orbital sections of a step, called as the
// GAMESS job reader calls them; the table layouts and section kinds on printouts written
// as GAMESS writes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "orbital_readers/job_order.h"
#include "orbitals/readers/orbital_handoffs.h"
#include "orbitals/readers/orbital_readers.h"

namespace qm {
namespace {

// One row per GAMESS output in the test data. The length of `occupied` also states how many
// orbital sets the output holds: one entry means a restricted run with two electrons per orbital,
// two entries mean separate alpha and beta sets.
struct GamessSample {
    const char* file;
    std::int32_t atoms;
    std::int32_t aos;
    std::vector<std::int32_t> occupied;  // per set
    std::vector<double> abssums;         // cclib 1.6.2's mocoeffs summed, per set
    // Compared exactly with the first MO of set 0. The other sets' energies are not covered by
    // this field.
    double firstenergy;
    const char* firstsym;
    bool ecp;
};

// Reads whole outputs through the job reader and checks the result two ways: against printed
// numbers, and by physics, since the MOs must be orthonormal over the basis and hold the right
// number of electrons. The second check ties together coefficients, basis and atom centres, which
// are read from different places.
TEST(GamessOrbitals, SamplesGiveThePrintedOrbitals) {
    const std::vector<GamessSample> samples{
        {"gamess_dvb_sp.out", 20, 60, {35}, {336.682806}, -10.0162, "BU", false},
        {"gamess_dvb_un_sp.out", 20, 60, {35, 34}, {335.303066, 333.30699}, -10.2496, "A", false},
        {"gamess_MoOCl4-sp.out", 6, 71, {26}, {609.383922}, -18.8889, "A", true},
    };
    for (const GamessSample& s : samples) {
        SCOPED_TRACE(s.file);
        test::ReadJob g = test::ReadGamessInOrder(test::LoadFixture(s.file));
        const TBasisData& basis = g.j->job.FBasisData;
        // The ASSERT checks guard later accesses. A failure leaves the test function, so the
        // samples after the failing one are not run.
        ASSERT_TRUE(basis.Existing);
        EXPECT_EQ(basis.GetAOsCount(), s.aos);
        EXPECT_EQ(basis.FHasEcp, s.ecp);
        // Symmetry-unique atoms expanded to every atom of the molecule.
        std::int32_t maxatom = 0;
        for (const TBasisShell& shell : basis.FFuncs) maxatom = std::max(maxatom, shell.AtomNum);
        // Atom numbers in the shells are zero-based, so 20 atoms end at 19.
        EXPECT_EQ(maxatom, s.atoms - 1);

        const TOrbitalsMatrixList& orbs = g.j->step->Orbitals();
        ASSERT_TRUE(orbs.OrbExisting);
        ASSERT_EQ(orbs.Count(), static_cast<std::int32_t>(s.occupied.size()));
        double electrons = 0;
        for (std::int32_t i = 0; i < orbs.Count(); ++i) {
            const TOrbitalsMatrix& set = orbs.GetMatrix(i);
            // FYCount counts AOs and FXCount counts MOs. Both are compared with `aos` because
            // these outputs print as many MOs as AOs.
            EXPECT_EQ(set.FYCount, s.aos);
            EXPECT_EQ(set.FXCount, s.aos);
            // The alpha set, or the one restricted set, comes first and beta second.
            EXPECT_EQ(set.FIsBeta, i == 1);
            EXPECT_TRUE(set.FIsNormal);
            EXPECT_EQ(set.GetOccupiedCount(), s.occupied[static_cast<std::size_t>(i)]);
            // A sum of magnitudes notices a lost or misread number, but it stays the same when AOs
            // are swapped or signs are flipped. The orthonormality check below covers those cases.
            EXPECT_NEAR(test::AbsSum(set), s.abssums[static_cast<std::size_t>(i)], 1e-4);
            const std::vector<double> overlap = test::OverlapMatrix(set, orbs.FCenters);
            // Orthonormality holds only if AO order, component types, contraction and centres all
            // agree with the coefficients. The limit leaves room for the rounding of the printed
            // digits.
            EXPECT_LT(test::OrthonormalityError(set, overlap, set.GetOccupiedCount()), 2e-4);
            // Each occupied MO counts two electrons when there is a single set and one when alpha
            // and beta are separate.
            electrons += test::SetElectrons(set, overlap, orbs.Count() == 1 ? 2 : 1);
        }
        double expected = 0;
        // The rows give 2 * 35 = 70, 35 + 34 = 69 and 2 * 26 = 52 electrons.
        for (const std::int32_t n : s.occupied) expected += s.occupied.size() == 1 ? 2 * n : n;
        EXPECT_NEAR(electrons, expected, 2e-3);
        const TMolOrbitalData& first = orbs.GetMatrix(0).FMolOrbitalsData.front();
        EXPECT_DOUBLE_EQ(first.Energy, s.firstenergy);
        EXPECT_EQ(first.sym, s.firstsym);
    }
}

// Checks the text and counts built from what was read: list name, MO and AO names, section names
// and the occupied counts kept in the basis.
TEST(GamessOrbitals, NamesCaptionsAndBasisFacts) {
    test::ReadJob closed = test::ReadGamessInOrder(test::LoadFixture("gamess_dvb_sp.out"));
    const TOrbitalsMatrixList& orbs = closed.j->step->Orbitals();
    // LineWith gives a zero-based index while captions number lines from one, hence the `marker +
    // 1` below.
    const std::int32_t marker = test::LineWith(closed.list, "EIGENVECTORS", 11);
    // rfind with position 0 can match at the very start and nowhere else, so this is a starts-with
    // test. The last line number of the caption is left open.
    EXPECT_EQ(orbs.FName.rfind("\"EIGENVECTORS\" (lines " + std::to_string(marker + 1) + "-", 0), 0u);
    // The MO number is padded to the width of the largest one: with 60 MOs, number 1 takes two
    // columns. The energy shows five decimals, although the value is -10.0162.
    EXPECT_EQ(orbs.GetMatrix(0).FMolOrbitalsData[0].name, "Molecular orbital  1 (Occ., BU, E=-10.01620)");
    EXPECT_EQ(orbs.GetMatrix(0).FAtomOrbitalsData[2].orbname, "X");
    // Atom names keep their padding blanks, so a comparison with a bare "C" would not match.
    EXPECT_EQ(orbs.GetMatrix(0).FAtomOrbitalsData[2].atomname, " C ");
    // The basis keeps the job's occupied counts and the source's shell numbers.
    EXPECT_EQ(closed.j->job.FBasisData.FAlphaOccupiedCount, 35);

    test::ReadJob open = test::ReadGamessInOrder(test::LoadFixture("gamess_dvb_un_sp.out"));
    const TOrbitalsMatrixList& uorbs = open.j->step->Orbitals();
    EXPECT_EQ(uorbs.GetMatrix(0).FSecName, "Alpha orbitals");
    EXPECT_EQ(uorbs.GetMatrix(1).FSecName, "Beta orbitals");
    // Beta's first energy, -10.24660, differs from alpha's -10.2496, so this also shows that each
    // set is named from its own energies.
    EXPECT_EQ(uorbs.GetMatrix(1).FMolOrbitalsData[0].name, "Beta molecular orbital  1 (Occ., A, E=-10.24660)");

    test::ReadJob ecp = test::ReadGamessInOrder(test::LoadFixture("gamess_MoOCl4-sp.out"));
    // With core potentials the counts cover the electrons left in the calculation: 26 alpha and 26
    // beta, the 52 electrons the orbitals of this sample hold.
    EXPECT_EQ(ecp.j->job.FBasisData.FAlphaOccupiedCount, 26);
    EXPECT_EQ(ecp.j->job.FBasisData.FBetaOccupiedCount, 26);
}

// ---------------------------------------------------------------------------------------
// Tables written as GAMESS writes them.

std::int32_t PointsInLine(std::string_view line) {
    // A printed coefficient has one decimal point, and the AO number, element and label have none,
    // so the count equals the number of MO columns on the line.
    return static_cast<std::int32_t>(std::count(line.begin(), line.end(), '.'));
}

// One AO line: number, element, atom, label, then the coefficients of the block.
std::string AOLine(std::int32_t ao, std::int32_t atom, const char* label, const std::vector<double>& values) {
    // The prefix is 5 + 2 + 2 + 2 + 2 + 2 = 15 characters, and the header lines in GamessTable
    // start with 15 blanks to match. Atom numbers keep two digits, so atom 100 prints as 0 and 101
    // as 1.
    std::string line = test::Printf("%5d  %-2s%2d  %-2s", ao, "C", atom % 100, label);
    // Fields are 11 wide, so column c starts at character 15 + 11 * c. The test with asterisks
    // relies on this position.
    for (const double v : values) line += test::Printf("%11.6f", v);
    return line;
}

// Shape of a generated table. The defaults give 12 MOs in blocks of 5, 5 and 2 columns, so the
// last block is narrower than the others.
struct TableOptions {
    std::int32_t mos = 12;
    std::int32_t aos = 4;
    std::int32_t columns = 5;
    std::int32_t layout = 0;  // 0 numbers, energies, symmetries; 1 numbers and energies; 2 numbers
    // One-based numbers before the two-digit wrap. When the list is not empty it needs at least
    // `aos` entries, since GamessTable indexes it by AO.
    std::vector<std::int32_t> atoms;  // per AO; default 1
};

// The header lines above each block of a layout.
std::int32_t HeaderLines(std::int32_t layout) { return layout == 0 ? 3 : (layout == 1 ? 4 : 2); }

// A table: for every block its headers and AO lines, a blank line after each block;
// coefficient of AO a in MO m: (a + 1) + (m + 1) / 1000. The first AO line is
// HeaderLines(layout).
std::vector<std::string> GamessTable(const TableOptions& o) {
    std::vector<std::string> lines;
    const char* labels[] = {"S", "X", "Y", "Z"};
    for (std::int32_t first = 0; first < o.mos; first += o.columns) {
        // The last block takes what is left: with 12 MOs and 5 columns, the block starting at 10
        // gets 2.
        const std::int32_t n = std::min(o.columns, o.mos - first);
        std::string nums(15, ' ');
        std::string energies(15, ' ');
        std::string syms(15, ' ');
        for (std::int32_t c = 0; c < n; ++c) {
            // Number, energy and symmetry fields are each 11 characters wide, the same as a
            // coefficient field, so headers stand above their columns.
            nums += test::Printf("%8d   ", first + c + 1);
            energies += test::Printf("%11.4f", -1.0 + 0.01 * (first + c));
            syms += "      A    ";
        }
        lines.push_back(nums);
        // The lines pushed here must agree with HeaderLines: layout 0 gives numbers, energies,
        // symmetries (3); layout 1 gives numbers, blank, energies, blank (4); layout 2 gives
        // numbers, blank (2). Tests use that count as the index of the first AO line.
        if (o.layout == 0) {
            lines.push_back(energies);
            lines.push_back(syms);
        } else if (o.layout == 1) {
            lines.emplace_back();
            lines.push_back(energies);
            lines.emplace_back();
        } else {
            lines.emplace_back();
        }
        for (std::int32_t a = 0; a < o.aos; ++a) {
            std::vector<double> v;
            // The whole part names the AO and the decimals name the MO, so a value read from the
            // wrong row or column shows where it came from: 3.012 is AO 3 in MO 12.
            for (std::int32_t c = 0; c < n; ++c) v.push_back((a + 1) + (first + c + 1) / 1000.0);
            const std::int32_t atom = o.atoms.empty() ? 1 : o.atoms[static_cast<std::size_t>(a)];
            // Labels repeat after four AOs, so a table with six AOs ends with a second S and X.
            lines.push_back(AOLine(a + 1, atom, labels[a % 4], v));
        }
        lines.emplace_back();
    }
    // Text directly after the table, so that a reader has to stop at the end of the last block.
    // AddSection drops this line when it joins tables.
    lines.push_back(" ...... END OF RHF CALCULATION ......");
    return lines;
}

// Measures and reads the table whose first AO line is `first`.
void ReadTable(TOrbitalsMatrixList& orbs, const TParserList& list, std::int32_t first, std::int32_t columns) {
    // The column count has to be in the list before measuring, because the layout of the blocks
    // depends on it. The sizes found by measuring are then handed to ReadGamess.
    orbs.FFormatColCount = columns;
    std::int32_t x = 0, y = 0, last = 0;
    // ASSERT_TRUE returns from this helper alone, which is why the helper returns void. When
    // measuring fails, nothing is read.
    ASSERT_TRUE(GetGamessSectionXYCount(orbs, list, first, list.Count() - 1, x, y, last));
    // The list starts empty, so a set must be created before GetMatrix(0) can be filled.
    orbs.SetCount(1);
    ReadGamess(orbs.GetMatrix(0), list, first, x, y);
}

TEST(GamessTables, BlocksColumnsAndMeasuring) {
    struct Case {
        std::int32_t mos;
        std::int32_t columns;
        std::int32_t lastblockcolumns;
    };
    // The cases cover a partly filled last block (12, 62 and 7 MOs), a last block that is exactly
    // full (10 MOs in two blocks of 5), and a column count other than five.
    for (const Case c : {Case{12, 5, 2}, Case{62, 5, 2}, Case{10, 5, 5}, Case{7, 4, 3}}) {
        SCOPED_TRACE(c.mos);
        TableOptions o;
        o.mos = c.mos;
        o.columns = c.columns;
        const TParserList list = test::Lines(GamessTable(o));
        TOrbitalsMatrixList orbs;
        orbs.FFormatColCount = c.columns;
        std::int32_t x = 0, y = 0, last = 0;
        ASSERT_TRUE(GetGamessSectionXYCount(orbs, list, 3, list.Count() - 1, x, y, last));
        EXPECT_EQ(x, c.mos);
        EXPECT_EQ(y, 4);
        // Rounds up: 12 MOs give 11 / 5 + 1 = 3 blocks, and 10 give 9 / 5 + 1 = 2, with no empty
        // third block.
        const std::int32_t blocks = (c.mos - 1) / c.columns + 1;
        // A block takes 3 headers, 4 AO lines and a blank, 8 lines in all. For 12 MOs the last AO
        // line is 3 + 2 * 8 + 3 = 22.
        EXPECT_EQ(last, 3 + (blocks - 1) * 8 + 3);
        // Looks at the text itself: the line found must have as many coefficients as the last
        // block has columns.
        EXPECT_EQ(PointsInLine(list.AnsiLine(last)), c.lastblockcolumns);

        orbs.SetCount(1);
        ReadGamess(orbs.GetMatrix(0), list, 3, x, y);
        const TOrbitalsMatrix& set = orbs.GetMatrix(0);
        ASSERT_TRUE(set.MatExisting);
        // The source range starts at the MO numbers, three lines above the first AO line, and ends
        // at the last AO line.
        EXPECT_EQ(set.FSourceBeg, 0);
        EXPECT_EQ(set.FSourceLast, last);
        for (std::int32_t m = 0; m < c.mos; ++m) {
            EXPECT_EQ(set.FMolOrbitalsData[static_cast<std::size_t>(m)].orbnum, m);
            // Reads the last AO in each MO, which crosses all block boundaries. The printed MO
            // numbers start at one, the stored `orbnum` at zero.
            EXPECT_DOUBLE_EQ(set.Coef(3, m), 4 + (m + 1) / 1000.0);
        }
        EXPECT_DOUBLE_EQ(set.FMolOrbitalsData.back().Energy, -1.0 + 0.01 * (c.mos - 1));
        EXPECT_EQ(set.FMolOrbitalsData.back().sym, "A");
        // AO 1 has the label X, the first component of a P function.
        EXPECT_EQ(set.FAtomOrbitalsData[1].orbtype, (TOrbitalType{1, 0, false}));
    }
}

// Each scope builds its own table and list, so no column count or set carries over from one
// variation to the next.
TEST(GamessTables, HeaderLayoutsAsterisksAndAtomRollover) {
    {
        // Energies without symmetries: the line above the coefficients is blank.
        TableOptions o;
        o.layout = 1;
        TOrbitalsMatrixList orbs;
        ReadTable(orbs, test::Lines(GamessTable(o)), HeaderLines(1), 5);
        const TOrbitalsMatrix& set = orbs.GetMatrix(0);
        ASSERT_TRUE(set.MatExisting);
        EXPECT_TRUE(set.FMolOrbitalsData[0].sym.empty());
        EXPECT_TRUE(set.FMolOrbitalsData[0].HasEnergy);
        // MO index 6 lies in the second block: -1.0 + 0.01 * 6 = -0.94. This shows that the energy
        // line is found again below the first block.
        EXPECT_DOUBLE_EQ(set.FMolOrbitalsData[6].Energy, -0.94);
        EXPECT_EQ(set.FMolOrbitalsData[6].orbnum, 6);
        EXPECT_EQ(set.FSourceBeg, 0);  // four lines above the first AO line
        EXPECT_DOUBLE_EQ(set.Coef(2, 11), 3.012);
    }
    {
        // Neither: only the MO numbers.
        TableOptions o;
        o.layout = 2;
        TOrbitalsMatrixList orbs;
        ReadTable(orbs, test::Lines(GamessTable(o)), HeaderLines(2), 5);
        const TOrbitalsMatrix& set = orbs.GetMatrix(0);
        ASSERT_TRUE(set.MatExisting);
        // A missing energy is marked by the flag, so it can be told apart from an energy of zero.
        EXPECT_FALSE(set.FMolOrbitalsData[0].HasEnergy);
        EXPECT_EQ(set.FMolOrbitalsData[11].orbnum, 11);
        EXPECT_DOUBLE_EQ(set.Coef(2, 11), 3.012);
    }
    {
        std::vector<std::string> lines = GamessTable(TableOptions{});
        lines[4].replace(26, 11, " **********");
        TOrbitalsMatrixList orbs;
        ReadTable(orbs, test::Lines(lines), 3, 5);
        // An overflowed field is read as zero and the set is kept. The neighbour 2.001 shows that
        // the columns did not shift.
        EXPECT_EQ(orbs.GetMatrix(0).Coef(1, 1), 0);
        EXPECT_DOUBLE_EQ(orbs.GetMatrix(0).Coef(1, 0), 2.001);
    }
    {
        // Atom numbers printed in two digits: 0 after 99 is atom 100, after 199 atom 200.
        TableOptions o;
        o.mos = 3;
        o.aos = 6;
        o.atoms = {98, 99, 100, 101, 199, 200};
        TOrbitalsMatrixList orbs;
        ReadTable(orbs, test::Lines(GamessTable(o)), 3, 5);
        std::vector<std::int32_t> got;
        for (const TAtomOrbitalData& ao : orbs.GetMatrix(0).FAtomOrbitalsData) got.push_back(ao.atomnum);
        // The printed numbers are 98, 99, 0, 1, 99, 0. A drop from 99 to 0 adds a hundred, and the
        // result is stored zero-based, so the fourth line gives 100 + 1 - 1 = 100.
        EXPECT_EQ(got, (std::vector<std::int32_t>{97, 98, 99, 100, 198, 199}));
    }
    {
        // A block that cannot be found leaves the set not existing.
        std::vector<std::string> lines = GamessTable(TableOptions{});
        // Eight lines are exactly the first block with its blank line. The call below asks for 12
        // MOs, so a second block is needed, and the filler lines offer none.
        lines.resize(8);
        lines.insert(lines.end(), 25, " no table here");
        const TParserList list = test::Lines(lines);
        TOrbitalsMatrixList orbs;
        orbs.SetCount(1);
        orbs.FFormatColCount = 5;
        // The sizes are passed by hand because this case is about reading, not measuring.
        ReadGamess(orbs.GetMatrix(0), list, 3, 12, 4);
        EXPECT_FALSE(orbs.GetMatrix(0).MatExisting);
    }
}

// A section: a marker line at column 11, a dashed line, a blank line and a table.
void AddSection(std::vector<std::string>& lines, std::string_view marker, std::int32_t col, const TableOptions& o) {
    // The column is one-based, so col - 1 blanks come first. The tests place the initial guess
    // marker at 31 and the other table markers at 11.
    lines.push_back(std::string(static_cast<std::size_t>(col - 1), ' ') + std::string(marker));
    lines.push_back("          ------------");
    lines.emplace_back();
    const std::vector<std::string> table = GamessTable(o);
    lines.insert(lines.end(), table.begin(), table.end() - 1);
    lines.emplace_back();
}

// Sections are found by their markers within one window of lines, and the kind of marker decides
// flags, section names and MO names. Each scope builds a window with another mix of kinds.
TEST(GamessSections, KindsOfSectionsInOneWindow) {
    TableOptions o;
    o.mos = 6;
    {
        // Initial guess, then the converged orbitals.
        std::vector<std::string> lines{" start"};
        AddSection(lines, "INITIAL GUESS ORBITALS", 31, o);
        AddSection(lines, "EIGENVECTORS", 11, o);
        const TParserList list = test::Lines(lines);
        TOrbitalsMatrixList orbs;
        FindReadGamess(orbs, list, 0, list.Count() - 1);
        ASSERT_EQ(orbs.Count(), 2);
        EXPECT_TRUE(orbs.GetMatrix(0).FIsInitial);
        EXPECT_EQ(orbs.GetMatrix(0).FMolOrbitalsData[0].name, "Initial molecular orbital 1");
        EXPECT_FALSE(orbs.GetMatrix(1).FIsInitial);
        EXPECT_EQ(orbs.GetMatrix(1).FMolOrbitalsData[0].name, "Molecular orbital 1");
        EXPECT_EQ(orbs.FName.rfind("Orbitals (lines 2-", 0), 0u);
        EXPECT_FALSE(orbs.CanComputeSumSCFDensity());
    }
    {
        // Alpha and beta parts, the beta part's marker skipped, then natural orbitals.
        std::vector<std::string> lines{" start"};
        AddSection(lines, "EIGENVECTORS", 11, o);
        // This line, not the marker after it, tells that the next table is the beta part. The pair
        // of EIGENVECTORS sections thus gives one alpha and one beta set.
        lines.push_back("  ----- BETA SET ----- ");
        AddSection(lines, "EIGENVECTORS", 11, o);
        AddSection(lines, "CIS NATURAL ORBITALS", 11, o);
        // A marker with no table below it must add no set, so the count stays at three.
        lines.push_back("          MOLECULAR ORBITALS LOCALIZED BY THE POPULATION METHOD");
        const TParserList list = test::Lines(lines);
        TOrbitalsMatrixList orbs;
        FindReadGamess(orbs, list, 0, list.Count() - 1);
        ASSERT_EQ(orbs.Count(), 3);
        EXPECT_EQ(orbs.GetMatrix(0).FSecName, "Alpha orbitals");
        EXPECT_TRUE(orbs.GetMatrix(1).FIsBeta);
        EXPECT_EQ(orbs.GetMatrix(2).FSecName, "CIS NATURAL ORBITALS");
        EXPECT_FALSE(orbs.GetMatrix(2).FIsNormal);
        EXPECT_EQ(orbs.GetMatrix(2).FMolOrbitalsData[0].name, "Natural orbital 1");
        // The alpha and beta sets count as usual; the natural orbitals do not.
        EXPECT_EQ(orbs.GetUsualMatrixesCount(), 2);
    }
    {
        // An MCSCF step: natural orbitals, then the optimised ones.
        std::vector<std::string> lines{" start"};
        AddSection(lines, "MCSCF NATURAL ORBITALS", 11, o);
        AddSection(lines, "MCSCF OPTIMIZED ORBITALS", 11, o);
        const TParserList list = test::Lines(lines);
        TOrbitalsMatrixList orbs;
        FindReadGamess(orbs, list, 0, list.Count() - 1);
        ASSERT_EQ(orbs.Count(), 2);
        EXPECT_TRUE(orbs.FIsMCSCF);
        EXPECT_EQ(orbs.FName.rfind("\"MCSCF ORBITALS\" (lines", 0), 0u);
        // The stored section name says MCHF although the marker in the printout says MCSCF, so the
        // two texts must not be compared with each other.
        EXPECT_EQ(orbs.GetMatrix(1).FSecName, "MCHF OPTIMIZED ORBITALS");
        EXPECT_EQ(orbs.GetMatrix(1).FMolOrbitalsData[5].name, "Optimized orbital 6");
        EXPECT_TRUE(orbs.GetMatrix(1).MatExisting);
    }
    {
        // The marker stands alone on the last line, so the search also has to cope with the window
        // ending right after it.
        const TParserList list = test::Lines({" x", "          MOLECULAR ORBITALS LOCALIZED BY THE POPULATION METHOD"});
        TOrbitalsMatrixList orbs;
        FindReadGamess(orbs, list, 0, list.Count() - 1);
        EXPECT_EQ(orbs.Count(), 0);
        EXPECT_FALSE(orbs.OrbExisting);
    }
}

// The state number is taken from the line before the section and appears in the section name and
// in both MO names.
TEST(GamessSections, QDPTNaturalOrbitalsOfAState) {
    TableOptions o;
    // With 62 MOs the table has 13 blocks, and names pad the MO number to two columns.
    o.mos = 62;
    std::vector<std::string> lines{" ZERO-ORDER PROPERTIES FOR STATE #     2"};
    AddSection(lines, "ZERO-ORDER QDPT NATURAL ORBITALS", 11, o);
    const TParserList list = test::Lines(lines);
    TOrbitalsMatrixList orbs;
    FindReadAddGamessQDPT(orbs, list, 0, list.Count() - 1);
    ASSERT_EQ(orbs.Count(), 1);
    const TOrbitalsMatrix& set = orbs.GetMatrix(0);
    EXPECT_EQ(set.FXCount, 62);
    // The test does not set the column count here, unlike the direct calls of the measuring
    // function.
    EXPECT_EQ(orbs.FFormatColCount, 5);
    EXPECT_EQ(set.FSecName, "State 2 QDPT Natural Orbitals");
    EXPECT_EQ(set.FMolOrbitalsData[0].name, "State 2 QDPT natural orbital  1");
    EXPECT_EQ(set.FMolOrbitalsData[0].briefname, "state 2 qdpt natural orbital  1");
    // The energy row holds the occupations.
    EXPECT_TRUE(set.FMolOrbitalsData[0].HasOccupiedVal);
    EXPECT_FALSE(set.FMolOrbitalsData[0].HasEnergy);
    // The generated energy row gives -1.0 + 0.01 * 61 = -0.39 for the last MO, and that number
    // must arrive as the occupation.
    EXPECT_DOUBLE_EQ(set.FMolOrbitalsData[61].OccupiedVal, -0.39);
}

// ---------------------------------------------------------------------------------------
// The basis printout.

std::vector<std::string> BasisPrintout(const std::vector<std::string>& body) {
    // The title begins at column 6, the column used for finding it in a real output. The body
    // follows from line index 5.
    std::vector<std::string> lines{"     ATOMIC BASIS SET", "     ----------------", "",
                                   "  SHELL TYPE  PRIMITIVE        EXPONENT          CONTRACTION COEFFICIENT(S)", ""};
    lines.insert(lines.end(), body.begin(), body.end());
    return lines;
}

TEST(GamessBasis, ShellListingEndsAndEcpCounts) {
    {
        // A shell number that does not grow ends the listing after the first shell.
        const TParserList list = test::Lines(BasisPrintout({" C         ", "",
                                                            "      1   S       1            71.6168373    0.154328967295",
                                                            "",
                                                            "      1   S       2            13.0450963    0.535328142282",
                                                            "", " TOTAL NUMBER OF BASIS SET SHELLS             =    2"}));
        TBasisData basis;
        ReadFromGamessList(basis, list, 0);
        ASSERT_TRUE(basis.Existing);
        EXPECT_EQ(basis.ShellsCount(), 1);
        // Unique atoms are numbered from zero in the order of their name lines.
        EXPECT_EQ(basis.Shell(0).UnAtomNum, 0);
    }
    struct EcpCase {
        std::int32_t removed;
        std::int32_t occupied;
    };
    // Half of the removed electrons comes off each spin: 15 - 10 / 2 = 10. An odd number counts as
    // its lower half, so 3 gives 15 - 1 = 14 for both.
    for (const EcpCase c : {EcpCase{10, 10}, EcpCase{3, 14}}) {
        SCOPED_TRACE(c.removed);
        const TParserList list = test::Lines(BasisPrintout(
            {" C         ", "", "      1   S       1            71.6168373    0.154328967295", "",
             "          --------------", "          ECP POTENTIALS", "          --------------",
             test::Printf(" THE ECP RUN REMOVES %4d CORE ELECTRONS, AND THE SAME NUMBER OF PROTONS.", c.removed)}));
        TJobData job;
        // The reader is handed just the basis inside the job, yet the occupied counts start from
        // the job's electron counts. These must therefore be set before the call.
        job.FHasAlphaBetaElectronsCount = true;
        job.FAlphaElectronsCount = 15;
        job.FBetaElectronsCount = 15;
        ReadFromGamessList(job.FBasisData, list, 0);
        EXPECT_TRUE(job.FBasisData.FHasEcp);
        EXPECT_EQ(job.FBasisData.FAlphaOccupiedCount, c.occupied);
        EXPECT_EQ(job.FBasisData.FBetaOccupiedCount, c.occupied);
    }
}

// The basis is read here without a job around it, so numbering and expansion have to work from the
// printout alone.
TEST(GamessBasis, SymmetryUniqueAtomsAreNumberedAndExpanded) {
    test::ReadJob g = test::ReadGamessInOrder(test::LoadFixture("gamess_dvb_sp.out"));
    // The listing holds 10 unique atoms (an atom-name line before the shells of each).
    TBasisData basis;
    ReadFromGamessList(basis, g.list, test::LineWith(g.list, "ATOMIC BASIS SET", 6));
    std::vector<std::int32_t> unique;
    // Collapses runs of equal numbers. An atom whose shells were split up would appear twice, so
    // the comparison also checks that shells of one unique atom stay together.
    for (const TBasisShell& shell : basis.FFuncs)
        if (unique.empty() || unique.back() != shell.UnAtomNum) unique.push_back(shell.UnAtomNum);
    EXPECT_EQ(unique, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Expanded: every unique atom stands for two atoms, 20 in all.
    std::vector<std::int32_t> atoms;
    for (const TBasisShell& shell : basis.FFuncs)
        if (atoms.empty() || atoms.back() != shell.AtomNum) atoms.push_back(shell.AtomNum);
    EXPECT_EQ(atoms.size(), 20u);
    // Two shells for each of the 20 atoms, the last one on atom index 19.
    EXPECT_EQ(basis.ShellsCount(), 40);
    EXPECT_EQ(basis.Shell(0).AtomNum, 0);
    EXPECT_EQ(basis.Shell(39).AtomNum, 19);
}

}  // namespace
}  // namespace qm
