// The atoms, the basis and the orbitals of a list as GAMESS and Gaussian input text: the
// column layouts, SP pairs, spherical functions, the orbital counts and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "orbital_sets.h"
#include "orbitals/orbitals_inputtext.h"

namespace qm {
namespace {

// The 1-based column of the first "." of a text.
std::size_t PointColumn(const std::string& s, std::size_t from = 0) { return s.find('.', from) + 1; }

// Gives each shell numbers that can be told apart in the text. The exponents run 1.5, 3.0, 4.5 and
// so on, and the coefficient depends only on the shell type: 0.25 for S (l = 0), 0.375 for P (l =
// 1). Atoms count from 0 here but from 1 in the texts. The reference lets a caller set IsSpBeg on
// the new shell.
TBasisShell& AddContracted(TBasisData& basis, std::int32_t l, std::int32_t prims, std::int32_t atom) {
    TBasisShell& shell = basis.AddFunc(prims);
    shell.PrimType = l;
    shell.AtomNum = atom;
    for (std::int32_t p = 0; p < prims; ++p)
        shell.prims[static_cast<std::size_t>(p)] = {1.5 * (p + 1), 0.0, 0.25 + l * 0.125};
    return shell;
}

// Three atoms: C at the origin with an S shell of 3 primitives and an SP pair, H without
// shells, O with an S shell of 10 primitives.
struct BasisText {
    // The list is given the address of this basis, so the basis is declared first and thereby
    // destroyed after the list.
    TBasisData basis;
    TOrbitalsMatrixList list;
    BasisText() {
        AddContracted(basis, 0, 3, 0);
        // This S shell opens the pair and the P shell added next completes it. Both have the same
        // exponents, so one text line can hold an exponent and two coefficients.
        AddContracted(basis, 0, 3, 0).IsSpBeg = true;
        AddContracted(basis, 1, 3, 0);
        AddContracted(basis, 0, 10, 2);
        basis.Existing = true;
        TVectsArray centres;
        centres.Add({0, 0, 0});
        centres.Add({0, 0, 1.1});
        centres.Add({-1.25, 0.5, 2});
        // Charges and centres run in parallel, and the shells' atom numbers 0 and 2 index both.
        // Atom 1 gets no shell on purpose.
        list.SetSourceData(nullptr, centres, TIntArray{6, 1, 8}, &basis, nullptr);
    }
};

TEST(BasisInputText, GaussianShellsAndAtoms) {
    BasisText t;
    const std::vector<std::string> lines = t.list.GetGaussBasisStrings(false);
    // The sum follows the text: atom line, then a header and its primitives for each shell, then
    // the closing line. C takes 1 + 1 + 3 + 1 + 3 + 1 lines, H takes 2 and O takes 1 + 1 + 10 + 1,
    // which puts O's last primitive at index 23.
    ASSERT_EQ(lines.size(), 1u + 1 + 3 + 1 + 3 + 1 + 2 + 1 + 1 + 10 + 1);
    EXPECT_EQ(lines[0], "1  0");
    EXPECT_EQ(lines[1], " S   3  1.0");
    EXPECT_EQ(lines[5], " SP  3  1.0");
    EXPECT_EQ(lines[9], " ****");
    EXPECT_EQ(lines[10], "2  0");  // an atom without shells
    EXPECT_EQ(lines[11], " ****");
    EXPECT_EQ(lines[12], "3  0");
    EXPECT_EQ(lines[13], " S   10 1.0");
    // Primitive lines: exponent, coefficient (and the P half's) by their points.
    EXPECT_EQ(lines[2], "      1.500000000000       0.250000000000");
    EXPECT_EQ(PointColumn(lines[2]), 8u);
    const std::string& sp = lines[6];
    EXPECT_EQ(PointColumn(sp), 8u);
    // The 1-based column of a point is also the 0-based index just after it, so passing it as the
    // start finds the next point rather than the same one.
    EXPECT_EQ(PointColumn(sp, PointColumn(sp)), 29u);
    EXPECT_EQ(PointColumn(sp, 29), 49u);
    EXPECT_EQ(sp.substr(sp.size() - 14), "0.375000000000");  // the P half's coefficient
    // The tenth exponent is 1.5 * 10 = 15. Its extra digit grows to the left, so the point stays
    // in column 8.
    EXPECT_EQ(lines[23], "     15.000000000000       0.250000000000");
}

TEST(BasisInputText, GamessAtomLinesAndLShells) {
    BasisText t;
    const std::vector<std::string> coords = t.list.GetGAMESSCoordsAndBasisStrings(false);
    ASSERT_EQ(coords.size(), 3u);
    EXPECT_EQ(coords[0], "CARBON                    6.0     0.000000      0.000000      0.000000");
    // A find index plus the three characters of "6.0" gives the 1-based column of its last digit,
    // so the charge ends in column 29.
    EXPECT_EQ(coords[0].find("6.0") + 3, 29u);
    EXPECT_EQ(coords[2], "OXYGEN                    8.0    -1.250000      0.500000      2.000000");

    const std::vector<std::string> lines = t.list.GetGAMESSCoordsAndBasisStrings(true);
    ASSERT_EQ(lines.size(), 1u + 1 + 3 + 1 + 3 + 1 + 1 + 1 + 1 + 1 + 10 + 1);
    EXPECT_EQ(lines[1], " S   3");
    EXPECT_EQ(lines[2], "  1         1.500000000000      0.250000000000");
    EXPECT_EQ(lines[5], " L   3");
    const std::string& l = lines[8];
    EXPECT_EQ(l.substr(0, 3), "  3");
    EXPECT_EQ(PointColumn(l), 14u);
    EXPECT_EQ(PointColumn(l, 14), 34u);
    EXPECT_EQ(PointColumn(l, 34), 54u);
    EXPECT_EQ(lines[9], "");
    EXPECT_EQ(lines[10].substr(0, 8), "HYDROGEN");  // an atom without shells: its line and an empty one
    EXPECT_EQ(lines[11], "");
    EXPECT_EQ(lines[13], " S   10");
    EXPECT_EQ(lines[23], " 10        15.000000000000      0.250000000000");
}

// The pair's header stays (L or SP) even though no P shell follows, but a primitive line then
// holds just the exponent and the S coefficient. The writer must not reach for a shell past the
// end of the basis.
TEST(BasisInputText, AnSpHalfWithoutItsPHalfWritesTwoNumbers) {
    TBasisData basis;
    AddContracted(basis, 0, 2, 0).IsSpBeg = true;  // the basis's last shell
    basis.Existing = true;
    TOrbitalsMatrixList list;
    TVectsArray centres;
    centres.Add({0, 0, 0});
    list.SetSourceData(nullptr, centres, TIntArray{6}, &basis, nullptr);
    const auto lines = list.GetGAMESSCoordsAndBasisStrings(true);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], " L   2");
    EXPECT_EQ(lines[2], "  1         1.500000000000      0.250000000000");
    const auto gauss = list.GetGaussBasisStrings(true);
    EXPECT_EQ(gauss[1], " SP  2  1.0");
    EXPECT_EQ(gauss[2], "      1.500000000000       0.250000000000");
}

// A list of one or two ordinary sets over the given shells of one atom each: `mos` MOs,
// the first `occupied` occupied, coefficient (ao + 1) / 100 + mo.
struct MosList {
    TBasisData basis;
    TOrbitalsMatrixList list;
    // `occupied` needs one entry for each set, because it is indexed by the set number. Set 1, if
    // there is one, is the beta set.
    MosList(const std::vector<std::pair<std::int32_t, bool>>& shells, std::int32_t sets, std::int32_t mos,
            std::vector<std::int32_t> occupied) {
        for (const auto& [l, spherical] : shells) test::AddShell(basis, l, spherical);
        basis.Existing = true;
        test::MakeBoundList(list, basis, sets, mos, {6});
        for (std::int32_t s = 0; s < sets; ++s) {
            TOrbitalsMatrix& m = list.GetMatrix(s);
            m.FIsNormal = true;
            m.FIsBeta = s == 1;
            m.SetOccupied(occupied[static_cast<std::size_t>(s)]);
            for (std::int32_t mo = 0; mo < mos; ++mo) {
                // Orbital numbers count from 0 without gaps. The text functions refuse a list
                // whose numbers do not do so, as the Refusals test shows.
                m.FMolOrbitalsData[static_cast<std::size_t>(mo)].orbnum = mo;
                // The set number adds 0.5, so the first coefficient of MO 0 is 0.01 in the alpha
                // set and 0.51 in the beta set. A coefficient in the text thus reveals its AO, MO
                // and set.
                for (std::int32_t ao = 0; ao < m.FYCount; ++ao) m.Coef(ao, mo) = (ao + 1) / 100.0 + mo + s * 0.5;
            }
        }
        // Comes last because the list's usability is worked out from the state of its sets.
        list.UpdateExisting();
    }
};

// The count cannot be turned into a pair, so the braces select the vector's fill constructor and
// give n equal S shells, hence n AOs.
std::vector<std::pair<std::int32_t, bool>> SShells(std::int32_t n) { return {static_cast<std::size_t>(n), {0, false}}; }

// Returns the lines strictly between the two markers. Whole lines are compared, so " $GUESS
// GUESS=MOREAD $END" does not count as an " $END". A missing start gives an empty result, and a
// missing end gives everything up to the last line.
std::vector<std::string> Section(const std::vector<std::string>& lines, const std::string& from, const std::string& to) {
    auto b = std::find(lines.begin(), lines.end(), from);
    // The search for the end starts after the start marker, so an equal line further up is passed
    // over. The condition keeps the iterator from stepping past the end when the start was not
    // found.
    auto e = std::find(b == lines.end() ? b : b + 1, lines.end(), to);
    if (b == lines.end()) return {};
    return {b + 1, e};
}

TEST(OrbitalsInputText, GamessCommentCountsAndLines) {
    MosList t(SShells(25), 1, 25, {5});
    TMosTextOptions options = DefaultMosTextOptions(t.list, ttextmoformat::tmGAMESS);
    // The default is to print the occupied orbitals of each set; with a single set the beta count
    // is 0.
    EXPECT_EQ(options.alphacount, 5);
    EXPECT_EQ(options.betacount, 0);
    std::vector<std::string> lines = GetMosTextGAMESS(t.list, options);
    EXPECT_EQ(lines[0], " $GUESS GUESS=MOREAD $END");
    EXPECT_EQ(lines[1], " $DATA");
    EXPECT_EQ(lines[2], " C");
    EXPECT_EQ(lines[3], "C1");
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "---  5 occupied orbitals are printed (25 AO coefficients in each orbital)  ---"),
              lines.end());
    std::vector<std::string> vec = Section(lines, " $VEC", " $END");
    ASSERT_EQ(vec.size(), 25u);
    // A line holds five coefficients, so 25 AOs fill five lines for each orbital. Line i belongs
    // to orbital i / 5 + 1 and is its line i % 5 + 1: i = 7 starts with " 2  3". The width is 2 +
    // 3 + 5 * 15 = 80.
    for (std::size_t i = 0; i < vec.size(); ++i) {
        EXPECT_EQ(vec[i].substr(0, 5), (i / 5 == 0 ? " 1" : " " + std::to_string(i / 5 + 1)) + "  " +
                                           std::to_string(i % 5 + 1));
        EXPECT_EQ(vec[i].size(), 80u);
    }
    EXPECT_EQ(lines.back(), " $END");

    // One orbital more than the five occupied ones, so the caption must drop the word "occupied".
    options.alphacount = 6;
    lines = GetMosTextGAMESS(t.list, options);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "---  6 orbitals are printed (25 AO coefficients in each orbital)  ---"),
              lines.end());
    EXPECT_EQ(Section(lines, " $VEC", " $END").size(), 30u);

    // Beyond the set: all 25 orbitals; a negative count: none.
    options.alphacount = 1000;
    EXPECT_EQ(Section(GetMosTextGAMESS(t.list, options), " $VEC", " $END").size(), 125u);
    options.alphacount = -2;
    EXPECT_TRUE(Section(GetMosTextGAMESS(t.list, options), " $VEC", " $END").empty());
}

// A number of AOs that divides evenly by neither five nor four leaves a short last line in both
// formats.
TEST(OrbitalsInputText, TwentyThreeAOsSplitIntoLines) {
    MosList t(SShells(23), 1, 23, {1});
    TMosTextOptions options = DefaultMosTextOptions(t.list, ttextmoformat::tmGAMESS);
    options.printcoords = false;
    const auto vec = Section(GetMosTextGAMESS(t.list, options), " $VEC", " $END");
    ASSERT_EQ(vec.size(), 5u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(vec[static_cast<std::size_t>(i)].size(), 80u);
    // 5 characters of numbering and 3 * 15 for the values left over from four full lines.
    EXPECT_EQ(vec[4].size(), 50u);  // three values

    // The function called decides the format, so options made for GAMESS serve here too.
    const auto gauss = GetMosTextGauss(t.list, options);
    auto it = std::find(gauss.begin(), gauss.end(), "(4E20.8)");
    ASSERT_NE(it, gauss.end());
    ASSERT_EQ(*(it + 1), "1");
    // Four values of 20 characters fill a line: 23 = 5 * 4 + 3, so five lines of 80 are followed
    // by one of 60.
    for (int i = 2; i < 7; ++i) EXPECT_EQ((it + i)->size(), 80u);
    EXPECT_EQ((it + 7)->size(), 60u);
    EXPECT_EQ(*(it + 8), "");
    EXPECT_EQ(it + 9, gauss.end());
}

TEST(OrbitalsInputText, NumberForms) {
    EXPECT_EQ(MosSciNumber(-0.000123456789, 8), "-1.23456789E-04");
    EXPECT_EQ(MosSciNumber(-0.000123456789, 10), "-1.2345678900E-04");
    // A three-digit exponent gives up the letter E, so the number keeps the 14 characters of
    // 1.50000000E+00 and the columns do not shift.
    EXPECT_EQ(MosSciNumber(1.5e100, 8), "1.50000000+100");
    EXPECT_EQ(MosSciNumber(0, 8), "0.00000000E+00");

    MosList t(SShells(2), 1, 2, {1});
    t.list.GetMatrix(0).Coef(0, 0) = 0.5;
    t.list.GetMatrix(0).Coef(1, 0) = -0.25;
    t.list.GetMatrix(0).Coef(0, 1) = 1.5e100;
    TMosTextOptions options = DefaultMosTextOptions(t.list, ttextmoformat::tmGAMESS);
    options.printcoords = false;
    options.alphacount = 2;
    const auto vec = Section(GetMosTextGAMESS(t.list, options), " $VEC", " $END");
    ASSERT_EQ(vec.size(), 2u);
    // A negative value fills its 15 characters completely, so no blank separates it from the value
    // before. Such a line can be read only by column, not by splitting at blanks.
    EXPECT_EQ(vec[0], " 1  1 5.00000000E-01-2.50000000E-01");
    EXPECT_EQ(vec[1].substr(0, 20), " 2  1 1.50000000+100");
    const auto gauss = GetMosTextGauss(t.list, options);
    const auto it = std::find(gauss.begin(), gauss.end(), "(4E20.8)");
    ASSERT_NE(it, gauss.end());
    EXPECT_EQ(*(it + 2), "    5.0000000000E-01   -2.5000000000E-01");
}

// The orbital number has two characters, so it is written modulo 100: orbital 100 becomes " 0" and
// orbital 101 becomes " 1". With one AO each orbital takes one line, so vec[i] is orbital i + 1.
TEST(OrbitalsInputText, OrbitalNumbersPastOneHundredWrap) {
    MosList t(SShells(1), 1, 101, {101});
    TMosTextOptions options = DefaultMosTextOptions(t.list, ttextmoformat::tmGAMESS);
    options.printcoords = false;
    const auto vec = Section(GetMosTextGAMESS(t.list, options), " $VEC", " $END");
    ASSERT_EQ(vec.size(), 101u);
    EXPECT_EQ(vec[98].substr(0, 5), "99  1");
    EXPECT_EQ(vec[99].substr(0, 5), " 0  1");
    EXPECT_EQ(vec[100].substr(0, 5), " 1  1");
}

TEST(OrbitalsInputText, TwoSetsRestartTheirNumbers) {
    MosList t(SShells(3), 2, 4, {2, 1});
    const TMosTextOptions options = DefaultMosTextOptions(t.list, ttextmoformat::tmGAMESS);
    EXPECT_EQ(options.betacount, 1);
    const auto lines = GetMosTextGAMESS(t.list, options);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "---  2 alpha, 1 beta occupied orbitals are printed (3 AO coefficients in each orbital)  ---"),
              lines.end());
    const auto vec = Section(lines, " $VEC", " $END");
    // Two alpha orbitals and one beta orbital, each with three AOs on a single line.
    ASSERT_EQ(vec.size(), 3u);
    EXPECT_EQ(vec[2].substr(0, 5), " 1  1");
    EXPECT_EQ(vec[2].substr(5, 15), " 5.10000000E-01");  // the beta set's first orbital
    const auto gauss = GetMosTextGauss(t.list, options);
    const auto it = std::find(gauss.begin(), gauss.end(), "(4E20.8)");
    ASSERT_NE(it, gauss.end());
    // Numbers start again at 1 in the beta set, and a blank line closes each set. Alpha orbital 2
    // begins with 0.01 + 1 = 1.01, beta orbital 1 with 0.01 + 0.5 = 0.51.
    EXPECT_EQ(std::vector<std::string>(it + 1, gauss.end()),
              (std::vector<std::string>{"1", "    1.0000000000E-02    2.0000000000E-02    3.0000000000E-02", "2",
                                        "    1.0100000000E+00    1.0200000000E+00    1.0300000000E+00", "", "1",
                                        "    5.1000000000E-01    5.2000000000E-01    5.3000000000E-01", ""}));
}

TEST(OrbitalsInputText, SphericalFunctionsAndTheRoute) {
    struct Case {
        std::vector<std::pair<std::int32_t, bool>> shells;
        bool convert;
        std::string keywords;
        std::int32_t aos;  // AO coefficients per orbital
    };
    // A Cartesian D, F, G or H shell has 6, 10, 15 or 21 functions; a spherical D, F or G shell
    // has 5, 7 or 9. So S with a spherical D gives 1 + 5 = 6 AOs, and 1 + 6 = 7 once converted.
    // The D and F keywords are chosen separately, and a basis that stops at P needs neither.
    const std::vector<Case> cases{
        {{{0, false}, {2, true}}, false, " 5d", 6},
        {{{0, false}, {2, true}}, true, " 6d", 7},
        {{{0, false}, {2, false}}, false, " 6d", 7},
        {{{0, false}, {1, false}}, false, "", 4},
        {{{2, true}, {3, true}}, false, " 5d, 7f", 12},
        {{{2, true}, {3, false}}, false, " 5d, 10f", 15},
        {{{2, true}, {3, true}}, true, " 6d, 10f", 16},
        {{{4, true}}, false, " 6d, 10f", 9},  // G only: no spherical D or F shells
        {{{5, false}}, false, " 6d, 10f", 21},  // H as highest shell
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keywords + " " + std::to_string(c.aos));
        MosList t(c.shells, 1, 2, {1});
        TMosTextOptions options = DefaultMosTextOptions(t.list, ttextmoformat::tmGauss);
        EXPECT_FALSE(options.converttocartesian);
        options.converttocartesian = c.convert;
        options.printcoords = false;
        const auto lines = GetMosTextGauss(t.list, options);
        EXPECT_EQ(lines[0], " #P ?/GEN GUESS=(CARDS)" + c.keywords);
        EXPECT_EQ(lines[1], "");
        std::int32_t values = 0;
        // Starts after the line with orbital number 1. Each value has exactly one point, so
        // counting points counts the coefficients.
        for (auto it = std::find(lines.begin(), lines.end(), "1") + 1; it != lines.end() && *it != "2"; ++it)
            values += static_cast<std::int32_t>(std::count(it->begin(), it->end(), '.'));
        EXPECT_EQ(values, c.aos);
    }
    MosList d({{0, false}, {2, true}, {3, true}}, 1, 2, {1});
    EXPECT_EQ(MosTextSphericalFunctions(d.list).caption, "The MOs contain spherical functions (5d, 7f)");
    // For GAMESS the conversion is preset for a list with spherical functions, whereas the
    // Gaussian default leaves it off.
    EXPECT_TRUE(DefaultMosTextOptions(d.list, ttextmoformat::tmGAMESS).converttocartesian);
    // GAMESS always writes Cartesian functions: 1 + 6 + 10.
    TMosTextOptions options = DefaultMosTextOptions(d.list, ttextmoformat::tmGAMESS);
    options.converttocartesian = false;
    EXPECT_NE(std::find(GetMosTextGAMESS(d.list, options).begin(), GetMosTextGAMESS(d.list, options).end(),
                        "---  1 occupied orbitals are printed (17 AO coefficients in each orbital)  ---"),
              GetMosTextGAMESS(d.list, options).end());
    // With nothing above S there is no D or F keyword to name, so the parentheses of the caption
    // stay bare.
    MosList s(SShells(2), 1, 2, {1});
    EXPECT_EQ(MosTextSphericalFunctions(s.list).caption, "The MOs contain only Cartesian functions ()");
}

TEST(OrbitalsInputText, GaussianCoordinatesAndBasis) {
    MosList t({{0, false}, {1, false}}, 1, 1, {1});
    TMosTextOptions options = DefaultMosTextOptions(t.list, ttextmoformat::tmGauss);
    const auto lines = GetMosTextGauss(t.list, options);
    ASSERT_GE(lines.size(), 14u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 14),
              (std::vector<std::string>{" #P ?/GEN GUESS=(CARDS)", "", "C", "", "0,1?",
                                        "6          0.000000000000         0.000000000000         0.000000000000", "",
                                        "1  0", " S   1  1.0", "      1.000000000000       1.000000000000", " P   1  1.0",
                                        "      1.000000000000       1.000000000000", " ****", ""}));
    // Leaving out the basis removes its seven lines, from "1  0" to the blank one, and "?/GEN"
    // from the route. The format line moves up to index 7.
    options.printbasis = false;
    const auto nobasis = GetMosTextGauss(t.list, options);
    EXPECT_EQ(nobasis[0], " #P GUESS=(CARDS)");
    EXPECT_EQ(nobasis[7], "(4E20.8)");
    // Without coordinates the route keeps "?/GEN" while the box stays checked.
    options.printbasis = true;
    options.printcoords = false;
    const auto nocoords = GetMosTextGauss(t.list, options);
    EXPECT_EQ(nocoords[0], " #P ?/GEN GUESS=(CARDS)");
    // The title, the atoms and the basis are all gone: the basis is written only together with the
    // coordinates, even though printbasis is set.
    EXPECT_EQ(nocoords[2], "(4E20.8)");
}

TEST(OrbitalsInputText, Refusals) {
    TOrbitalsMatrixList empty;
    EXPECT_EQ(MosTextRefusal(empty), "No orbitals found.");
    try {
        GetMosTextGAMESS(empty, {});
        // Reached only if nothing was thrown; without it a missing refusal would pass unnoticed.
        ADD_FAILURE() << "no refusal";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "No orbitals found.");
    }
    // Natural orbitals beside the SCF ones: the leading set is no ordinary one.
    MosList natural(SShells(2), 2, 2, {1, 1});
    natural.list.GetMatrix(0).FIsNormal = false;
    EXPECT_EQ(MosTextRefusal(natural.list), "These orbitals can't be converted into input format");
    MosList part(SShells(2), 1, 2, {1});
    // The set still has two MOs for two AOs, so it is the number 10 in place of 0 that causes the
    // refusal, not the count.
    part.list.GetMatrix(0).FMolOrbitalsData[0].orbnum = 10;
    EXPECT_EQ(MosTextRefusal(part.list), "All orbitals must be present in the file");
    EXPECT_THROW(GetMosTextGauss(part.list, {}), Exception);
    MosList whole(SShells(2), 1, 2, {1});
    EXPECT_EQ(MosTextRefusal(whole.list), "");
}

}  // namespace
}  // namespace qm
