// Formatted checkpoints: the section index, the basis of the shell sections and the
// alpha and beta orbitals, in the order the checkpoint reader calls them; the same
// orbitals as the Gaussian output of the same run prints them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "orbital_readers/job_order.h"
#include "orbitals/readers/orbital_handoffs.h"
#include "orbitals/readers/orbital_readers.h"
#include "readers/register_readers.h"
#include "results/fchreader_u.h"
#include "support/fchk_text.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"

namespace qm {
namespace {

// ---------------------------------------------------------------------------------------
// The section index.

using test::FchkHeader;

// Walks the section index over one text that holds a scalar and an array of each main kind, then
// checks FindSection, which also fills the reader's shared FSourceLines. Every array ends on a
// partly filled or exactly full line, so a wrong line count would make the next header be looked
// for at the wrong place and break the names that follow.
TEST(FCHSections, ScalarsArraysAndLineCounts) {
    // The first line is the title and the second the job line; sections start at the third. A
    // header with "N=" announces an array whose values follow on the next lines, and one without
    // it carries its single value itself.
    const TParserList list = test::Lines({
        "Title", "SP        RB3LYP     STO-3G",
        FchkHeader("Number of atoms", 'I', "            3"),
        FchkHeader("Total Energy", 'R', "  -7.602345678901234E+01"),
        FchkHeader("Real array", 'R', "N=          11"),
        "  1.00000000E+00  2.00000000E+00  3.00000000E+00  4.00000000E+00  5.00000000E+00",
        "  6.00000000E+00  7.00000000E+00  8.00000000E+00  9.00000000E+00  1.00000000E+01", "  1.10000000E+01",
        FchkHeader("Int array", 'I', "N=          12"), "           1           2           3           4           5           6",
        "           7           8           9          10          11          12",
        FchkHeader("Route", 'C', "N=           6"), "#P B3LYP/STO-3G   SP pop=full  gfinput   ", "Int=UltraFine",
        FchkHeader("Flags", 'L', "N=           3"), "TFT",
        FchkHeader("Empty", 'R', "N=           0"), "",
        FchkHeader("Last", 'I', "           7"),
    });
    TFCHReader reader(list);
    EXPECT_TRUE(reader.FCorrect);
    // FRoute comes from the words of the second line, not from the section that happens to be
    // called "Route".
    EXPECT_EQ(reader.FRoute, (std::vector<std::string>{"SP", "RB3LYP", "STO-3G"}));
    const std::vector<std::string> names{"Number of atoms", "Total Energy", "Real array", "Int array",
                                         "Route", "Flags", "Empty", "Last"};
    // Asserted rather than expected, because the loop and the fixed indices below need all eight
    // sections to be there.
    ASSERT_EQ(reader.FSectionsCount, static_cast<std::int32_t>(names.size()));
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(reader.Section(static_cast<std::int32_t>(i)).name, names[i]);
    // A scalar is kept as an array of one value, so callers read scalars and arrays the same way.
    EXPECT_EQ(reader.Section(0).IValues, std::vector<std::int32_t>{3});
    EXPECT_DOUBLE_EQ(reader.Section(1).RValues[0], -76.02345678901234);
    // sourcebeg and sourcelast bound the value lines as a half-open range without the header: 11
    // reals at five a line take 5 + 5 + 1, so 3 lines.
    EXPECT_EQ(reader.Section(2).sourcelast - reader.Section(2).sourcebeg, 3);
    // The eleventh value stands alone on the third line, so this fails if the partly filled last
    // line is dropped.
    EXPECT_DOUBLE_EQ(reader.Section(2).RValues[10], 11);
    // Integers go six to a line, so 12 of them fill exactly two lines; a count that always added
    // one line would give 3 and swallow the "Route" header.
    EXPECT_EQ(reader.Section(3).sourcelast - reader.Section(3).sourcebeg, 2);
    EXPECT_EQ(reader.Section(3).IValues[11], 12);
    // Character arrays hold five texts a line, logical ones 72 values a line.
    EXPECT_EQ(reader.Section(4).sourcelast - reader.Section(4).sourcebeg, 2);
    EXPECT_EQ(reader.Section(5).sourcelast - reader.Section(5).sourcebeg, 1);
    // An array of no values still owns one blank line. The range must include it, or the index
    // would take that blank line for the next header instead of reaching "Last".
    EXPECT_TRUE(reader.Section(6).RValues.empty());
    EXPECT_EQ(reader.Section(6).sourcelast, reader.Section(6).sourcebeg + 1);

    // The miss comes before the first hit, while FSourceLines is still empty, so the zero shows
    // that a failed search puts nothing there.
    EXPECT_EQ(reader.FindSection("Nothing"), -1);
    EXPECT_EQ(reader.FSourceLines.Count(), 0);
    EXPECT_EQ(reader.FindSection("Int array"), 3);
    // One line more than the two value lines that the range of this section covers.
    EXPECT_EQ(reader.FSourceLines.Count(), 3);
}

// Separates three outcomes: a text with nothing to index is still correct, a section with bad
// values clears FCorrect, and an unreadable count also sets FCountError and stops the index.
TEST(FCHSections, DamagedTexts) {
    {
        // Two lines only, and a job line of two words where the other texts have three: the route
        // stays empty, which does not count as damage.
        const TParserList list = test::Lines({"Title", "SP RHF"});
        TFCHReader reader(list);
        EXPECT_EQ(reader.FSectionsCount, 0);
        EXPECT_TRUE(reader.FCorrect);
        EXPECT_TRUE(reader.FRoute.empty());
    }
    {
        // An array that runs past the text keeps no values (however large its count).
        const TParserList list = test::Lines({"T", "SP RHF STO-3G", FchkHeader("Big", 'R', "N=  2000000000"), "  1.0"});
        // At five a line the count asks for 400,000,000 lines where one is left. The section still
        // enters the index by name, but with no values.
        TFCHReader reader(list);
        EXPECT_FALSE(reader.FCorrect);
        ASSERT_EQ(reader.FSectionsCount, 1);
        EXPECT_TRUE(reader.Section(0).RValues.empty());
    }
    {
        // The count fits the line, so the failure comes from the second value, which is not an
        // integer.
        const TParserList list = test::Lines({"T", "SP RHF STO-3G", FchkHeader("Bad", 'I', "N=          2"), "  1  x"});
        TFCHReader reader(list);
        EXPECT_FALSE(reader.FCorrect);
    }
    {
        // A count that is not a number ends the index there; the sections before it stay.
        const TParserList list = test::Lines({"T", "SP RHF STO-3G", FchkHeader("Charge", 'I', "           0"),
                                              FchkHeader("Bad count", 'I', "N=        two"), "  1",
                                              FchkHeader("After", 'I', "           1")});
        // Without a count the number of value lines to skip is unknown, so the start of the next
        // section cannot be found; that is why "After" is not indexed although its own header is
        // sound.
        TFCHReader reader(list);
        EXPECT_TRUE(reader.FCountError);
        EXPECT_FALSE(reader.FCorrect);
        ASSERT_EQ(reader.FSectionsCount, 1);
        EXPECT_EQ(reader.Section(0).name, "Charge");
    }
}

// ---------------------------------------------------------------------------------------
// Samples.

struct FchSample {
    // What one checkpoint must give: the file, the size of its basis, the occupied MOs of each set
    // and the number of shells with spherical components.
    const char* file;
    std::int32_t aos;
    std::int32_t alphaocc;
    std::int32_t betaocc;  // -1: one set
    std::int32_t sphericalshells;
};

// Checks each sample from the basis through the energies and names to the coefficients. The
// closing overlap check joins them: a wrong AO order, shell normalisation or coefficient layout
// would spoil the norms even if all counts were right.
TEST(FCHOrbitals, SamplesGiveTheirOrbitals) {
    const std::vector<FchSample> samples{{"dvb_sp.fchk", 60, 35, -1, 0},
                                         {"dvb_un_sp.fchk", 60, 35, 34, 0},
                                         {"C_bigbasis.fchk", 80, 3, -1, 9}};
    for (const FchSample& s : samples) {
        SCOPED_TRACE(s.file);
        // Runs the whole read; basis, orbs and energies below are references to data reached
        // through f, so f has to live as long as they are used.
        test::FchJob f{std::string(s.file)};
        const TBasisData& basis = f.j->job.FBasisData;
        ASSERT_TRUE(basis.Existing);
        EXPECT_EQ(basis.GetAOsCount(), s.aos);
        std::int32_t spherical = 0;
        for (const TBasisShell& shell : basis.FFuncs) spherical += shell.finternal ? 1 : 0;
        EXPECT_EQ(spherical, s.sphericalshells);

        const TOrbitalsMatrixList& orbs = f.j->step->Orbitals();
        ASSERT_TRUE(orbs.OrbExisting);
        EXPECT_TRUE(orbs.FIsGaussFCH);
        // A restricted run gives one set that stands for both spins, an unrestricted one gives
        // alpha at index 0 and beta at index 1.
        ASSERT_EQ(orbs.Count(), s.betaocc < 0 ? 1 : 2);
        const TFCHSection& energies = f.reader->Section(f.reader->FindSection("Alpha Orbital Energies"));
        const TOrbitalsMatrix& alpha = orbs.GetMatrix(0);
        EXPECT_EQ(alpha.FXCount, static_cast<std::int32_t>(energies.RValues.size()));
        EXPECT_EQ(alpha.FYCount, s.aos);
        EXPECT_EQ(alpha.GetOccupiedCount(), s.alphaocc);
        // Compared exactly, since the energies should be passed on from the section without any
        // arithmetic.
        EXPECT_EQ(test::EnergiesOf(alpha), energies.RValues);
        // The name's wording depends on the number of sets: "Alpha" appears only when there is a
        // beta set to tell it from.
        const std::string n = UniformNumberString(1, alpha.FXCount);
        EXPECT_EQ(alpha.FMolOrbitalsData[0].name,
                  (s.betaocc < 0 ? "Molecular orbital " : "Alpha molecular orbital ") + n +
                      " (Occ., E=" + FormatFixed(energies.RValues[0], 4) + ")");
        if (s.betaocc >= 0) {
            EXPECT_TRUE(orbs.GetMatrix(1).FIsBeta);
            EXPECT_EQ(orbs.GetMatrix(1).GetOccupiedCount(), s.betaocc);
            // rfind with position 0 can match only at the start, so this is a prefix test that
            // leaves the energy's digits open.
            EXPECT_EQ(orbs.GetMatrix(1).FMolOrbitalsData.back().name.rfind("Beta molecular orbital 60 (Unocc., E=", 0), 0u);
        }
        // Full-precision coefficients: orthonormal MOs over the basis read, and the
        // occupied ones hold every electron.
        double electrons = 0;
        for (std::int32_t i = 0; i < orbs.Count(); ++i) {
            const TOrbitalsMatrix& set = orbs.GetMatrix(i);
            const std::vector<double> overlap = test::OverlapMatrix(set, orbs.FCenters);
            // Takes the first GetOccupiedCount() MOs, which are the occupied ones as long as these
            // precede the unoccupied ones in the set.
            EXPECT_LT(test::OrthonormalityError(set, overlap, set.GetOccupiedCount()), 1e-6);
            // The last argument is the electrons per occupied MO, used where an MO has no
            // occupation value of its own: 2 for a single set, 1 for each of two spin sets.
            electrons += test::SetElectrons(set, overlap, orbs.Count() == 1 ? 2 : 1);
        }
        // The expected totals are 35 + 35 = 70, 35 + 34 = 69 and 3 + 3 = 6 electrons.
        EXPECT_NEAR(electrons, s.alphaocc + (s.betaocc < 0 ? s.alphaocc : s.betaocc), 1e-6);
    }
}

// Compares the two reading roads AO by AO and then coefficient by coefficient, without aligning
// signs or order, so both must number the MOs and AOs alike.
TEST(FCHOrbitals, SameOrbitalsAsTheOutputOfTheRun) {
    // The checkpoint's AO components (from its shell types, Gaussian's Cartesian order
    // translated) are those the output's labels give, with the same coefficients.
    for (const auto& [out, fchk] : {std::pair{"gaussian/dvb_sp.out", "dvb_sp.fchk"},
                                    std::pair{"orbital_readers/C_bigbasis.out", "C_bigbasis.fchk"}}) {
        SCOPED_TRACE(fchk);
        RegisterAllReaders();
        TResultData store;
        std::string error;
        ASSERT_TRUE(LoadFileIntoStore(store, test::TestData(out), jftUnknown, error)) << error;
        // Refers into store, which therefore has to outlive the comparison.
        const TOrbitalsMatrix& printed = store.Job(0).MainGeometry().Orbitals().GetMatrix(0);
        test::FchJob f{std::string(fchk)};
        const TOrbitalsMatrix& full = f.j->step->Orbitals().GetMatrix(0);
        // Equal dimensions are asserted first because the loops below index both sets with the
        // bounds of one.
        ASSERT_EQ(printed.FYCount, full.FYCount);
        ASSERT_EQ(printed.FXCount, full.FXCount);
        for (std::int32_t ao = 0; ao < full.FYCount; ++ao) {
            EXPECT_EQ(printed.FAtomOrbitalsData[static_cast<std::size_t>(ao)].orbtype,
                      full.FAtomOrbitalsData[static_cast<std::size_t>(ao)].orbtype)
                << ao;
            EXPECT_EQ(printed.FAtomOrbitalsData[static_cast<std::size_t>(ao)].atomnum,
                      full.FAtomOrbitalsData[static_cast<std::size_t>(ao)].atomnum);
        }
        double worst = 0;
        for (std::int32_t mo = 0; mo < full.FXCount; ++mo)
            for (std::int32_t ao = 0; ao < full.FYCount; ++ao)
                worst = std::max(worst, std::abs(printed.Coef(ao, mo) - full.Coef(ao, mo)));
        // The output prints coefficients with five decimals, so rounding alone moves a value by up
        // to 5e-6 (0.123456 is printed as 0.12346, off by 4e-6); the small excess leaves room for
        // floating-point error.
        EXPECT_LT(worst, 5.01e-6);
    }
}

// ---------------------------------------------------------------------------------------
// Edge cases of the shell sections, on a small checkpoint written from the layout.

std::vector<std::string> ShellSections(const std::vector<std::int32_t>& types, const std::vector<std::int32_t>& prims,
                                       std::int32_t declaredprims) {
    // The arrays are sized by the sum of prims, while declaredprims goes only into its own header.
    // A caller can thus make the two disagree and leave every array well formed.
    std::int32_t total = 0;
    for (const std::int32_t p : prims) total += p;
    std::vector<std::string> lines{"Written from the formatted-checkpoint layout", "SP RHF STO-3G"};
    // Writes an integer array six values to a line; the second half of the condition flushes a
    // last line that is not full, so 7 values give lines of 6 and 1.
    const auto ints = [&](std::string_view name, const std::vector<std::int32_t>& v) {
        lines.push_back(FchkHeader(name, 'I', test::Printf("N=%12d", static_cast<int>(v.size()))));
        std::string line;
        for (std::size_t i = 0; i < v.size(); ++i) {
            line += test::Printf("%12d", v[i]);
            if (i % 6 == 5 || i + 1 == v.size()) {
                lines.push_back(line);
                line.clear();
            }
        }
    };
    // Same scheme for reals at five a line. Value i is first + step * i, so each primitive has its
    // own number and a shifted index shows up in the checks.
    const auto reals = [&](std::string_view name, std::int32_t n, double first, double step) {
        lines.push_back(FchkHeader(name, 'R', test::Printf("N=%12d", static_cast<int>(n))));
        std::string line;
        for (std::int32_t i = 0; i < n; ++i) {
            line += test::Printf("%16.8E", first + step * i);
            if (i % 5 == 4 || i + 1 == n) {
                lines.push_back(line);
                line.clear();
            }
        }
    };
    lines.push_back(FchkHeader("Number of contracted shells", 'I', test::Printf("%12d", static_cast<int>(types.size()))));
    lines.push_back(FchkHeader("Number of primitive shells", 'I', test::Printf("%12d", static_cast<int>(declaredprims))));
    ints("Shell types", types);
    ints("Number of primitives per shell", prims);
    // Puts every shell on atom 1, as the map counts atoms from one.
    ints("Shell to atom map", std::vector<std::int32_t>(types.size(), 1));
    // Falls from 3.0 by 0.5, so the exponents stay positive for up to six primitives (the sixth is
    // 0.5); a seventh would be zero.
    reals("Primitive exponents", total, 3.0, -0.5);
    reals("Contraction coefficients", total, 0.4, 0.1);
    reals("P(S=P) Contraction coefficients", total, 0.7, -0.1);
    return lines;
}

// Covers how shell types turn into shells, and two reasons for refusing a basis: primitive counts
// that disagree and a shell type that is too high.
TEST(FCHBasis, ShellTypesAndCounts) {
    {
        // The types are S, SP, spherical D and Cartesian F: a negative type from -2 down means
        // spherical components, while -1 is the combined SP shell. The primitives add up to the
        // declared 6.
        const TParserList list = test::Lines(ShellSections({0, -1, -2, 3}, {2, 2, 1, 1}, 6));
        TFCHReader reader(list);
        TBasisData basis;
        ReadFCH(basis, reader);
        ASSERT_TRUE(basis.Existing);
        EXPECT_TRUE(basis.FAssignedGaussInternal);
        // Four shells in the file become five, because the SP shell is split in two.
        ASSERT_EQ(basis.ShellsCount(), 5);
        const std::vector<std::int32_t> types{0, 0, 1, 2, 3};
        const std::vector<bool> internal{false, false, false, true, false};
        for (std::int32_t i = 0; i < 5; ++i) {
            EXPECT_EQ(basis.Shell(i).PrimType, types[static_cast<std::size_t>(i)]);
            EXPECT_EQ(basis.Shell(i).finternal, internal[static_cast<std::size_t>(i)]);
        }
        // The SP shell: an S half followed by a P half with its exponents and the
        // P(S=P) coefficients.
        EXPECT_TRUE(basis.Shell(1).IsSpBeg);
        EXPECT_EQ(basis.Shell(2).OrigShellNum, 1);
        EXPECT_DOUBLE_EQ(basis.Shell(2).prims[1].exponent, basis.Shell(1).prims[1].exponent);
        // The first shell uses up exponents 3.0 and 2.5, so the second starts at the third value,
        // 3.0 - 2 * 0.5.
        EXPECT_DOUBLE_EQ(basis.Shell(1).prims[0].exponent, 2.0);
        // 20 AOs: S, the S and P halves of the SP shell, five spherical D and ten Cartesian F
        // components.
        EXPECT_EQ(basis.GetAOsCount(), 1 + 1 + 3 + 5 + 10);
    }
    {
        // Primitives that do not add up to the declared count: no basis.
        const TParserList list = test::Lines(ShellSections({0, 1}, {2, 2}, 5));
        // The shells claim 2 + 2 = 4 primitives against 5 declared; the sections themselves can
        // all be read.
        TFCHReader reader(list);
        TBasisData basis;
        ReadFCH(basis, reader);
        EXPECT_FALSE(basis.Existing);
    }
    {
        const TParserList list = test::Lines(ShellSections({0, -6}, {1, 1}, 2));
        TFCHReader reader(list);
        TBasisData basis;
        ReadFCH(basis, reader);
        EXPECT_FALSE(basis.Existing);
        EXPECT_TRUE(basis.FHasIFuncs);
    }
}

// Reads orbitals without a basis: the matrix size comes from the counts in the text, and the
// occupied MOs are the first ones, as many as there are alpha electrons.
TEST(FCHOrbitals, AlphaElectronsFlagTheOccupiedMOs) {
    std::vector<std::string> lines{"Written from the formatted-checkpoint layout", "SP RHF STO-3G",
                                   FchkHeader("Number of alpha electrons", 'I', "           5"),
                                   FchkHeader("Number of basis functions", 'I', "           7"),
                                   FchkHeader("Alpha Orbital Energies", 'R', "N=           7"),
                                   " -2.00000000E+01 -1.20000000E+00 -6.00000000E-01 -4.00000000E-01 -3.00000000E-01",
                                   "  5.00000000E-01  7.00000000E-01",
                                   FchkHeader("Alpha MO coefficients", 'R', "N=          49")};
    // Writes the 7 x 7 matrix as k / 100, so each coefficient names its own position. Coef(2, 3)
    // must be 0.23; a transposed read would give (3 + 7 * 2) / 100 = 0.17. The 49 values take ten
    // lines, the last with four.
    for (std::int32_t i = 0; i < 49; i += 5) {
        std::string line;
        for (std::int32_t k = i; k < std::min(i + 5, 49); ++k) line += test::Printf("%16.8E", k / 100.0);
        lines.push_back(line);
    }
    const TParserList list = test::Lines(lines);
    TFCHReader reader(list);
    TOrbitalsMatrixList orbs;
    ReadFCH(orbs, reader);
    ASSERT_EQ(orbs.Count(), 1);
    const TOrbitalsMatrix& set = orbs.GetMatrix(0);
    EXPECT_EQ(set.GetOccupiedCount(), 5);
    // Index 5 is the sixth MO, the first above the five occupied ones.
    EXPECT_FALSE(set.FMolOrbitalsData[5].occupied);
    EXPECT_EQ(set.FSecName, "Alpha MO coefficients");
    // Value k + AOs x j is AO k of MO j.
    EXPECT_DOUBLE_EQ(set.Coef(2, 3), (2 + 7 * 3) / 100.0);
    EXPECT_TRUE(set.FIsNormal);

    // Fewer coefficients than the counts promise: nothing is read.
    lines.resize(lines.size() - 2);
    // Dropping the last two lines removes 4 + 5 values, so 40 are left under a header that still
    // says 49.
    const TParserList cut = test::Lines(lines);
    TFCHReader cutreader(cut);
    TOrbitalsMatrixList none;
    ReadFCH(none, cutreader);
    // The list still answers for set 0 after a refused read, so callers have to look at
    // MatExisting or OrbExisting before using it.
    EXPECT_FALSE(none.GetMatrix(0).MatExisting);
    EXPECT_FALSE(none.OrbExisting);
}

}  // namespace
}  // namespace qm
