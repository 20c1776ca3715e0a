// NBO analysis: natural populations, the bonds of the NBO summary and the bond-order
// matrices with their atom totals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "gaussian/step_testing.h"
#include "molecule/chemdata_possiblebonds.h"
#include "readers/gaussian_gamess/gaussian_nbo.h"
#include "results/resultdata_step.h"

namespace qm {
namespace {

struct NboFixture {
    explicit NboFixture(const std::vector<std::int32_t>& atoms) : job(&store), step(&job) {
        test::SetSlot(job, cStandardOrient, "Standard orientation:", "Standard orientation", atoms);
    }
    test::FakeStore store;
    TJobData job;
    TStepGeometry step;
};

const TAtomPropRec* FindProp(const TStepGeometry& step, std::string_view name) {
    for (std::int32_t i = 0; i < step.PropsCount(); ++i)
        if (step.Prop(i).name == name) return &step.Prop(i);
    return nullptr;
}

const TBondPropRec* FindBondProp(const TStepGeometry& step, std::string_view name) {
    for (std::int32_t i = 0; i < step.BondPropsCount(); ++i)
        if (step.BondProp(i).name == name) return &step.BondProp(i);
    return nullptr;
}

// The value of a bond column at the first bond record of the pair a-b (0-based).
double BondValue(const TStepGeometry& step, const TBondPropRec& prop, std::int32_t a, std::int32_t b) {
    for (std::int32_t i = 0; i < step.BondsCount(); ++i) {
        const TStepBondRec& bond = step.Bond(i);
        if ((bond.atom1 == a && bond.atom2 == b) || (bond.atom1 == b && bond.atom2 == a))
            return prop.values[static_cast<std::size_t>(i)];
    }
    return NAN;
}

TEST(GaussNbo, ClosedShellWaterSummary) {
    const TParserList list = test::LoadGaussSample("props_water_mp2.nbo.out");
    NboFixture f({8, 1, 1});
    std::int32_t beg = 0;
    std::int32_t last = list.Count() - 1;
    ASSERT_TRUE(FindReadNBO(f.step, list, beg, last, true));
    const std::int32_t p = list.FindCopyFromTo("Summary of Natural Population Analysis", 2, 0, list.Count() - 1);
    EXPECT_EQ(beg, p);
    EXPECT_EQ(last, p);  // no bond-order matrix

    const TAtomPropRec* charge = FindProp(f.step, "Natural charge");
    ASSERT_NE(charge, nullptr);
    EXPECT_EQ(charge->values, (std::vector<double>{-0.39652, 0.19826, 0.19826}));
    EXPECT_EQ(FindProp(f.step, "Natural core population")->values, (std::vector<double>{2, 0, 0}));
    EXPECT_EQ(FindProp(f.step, "Natural valence population")->values, (std::vector<double>{6.39652, 0.80174, 0.80174}));
    EXPECT_EQ(FindProp(f.step, "Natural rydberg population")->values, (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(FindProp(f.step, "Natural total population")->values, (std::vector<double>{8.39652, 0.80174, 0.80174}));

    // Two bonding and two antibonding orbitals, two atom pairs.
    ASSERT_EQ(f.step.BondsCount(), 4);
    EXPECT_EQ(f.step.BriefBondsCount(), 2);
    EXPECT_EQ(f.step.Bond(0), (TStepBondRec{0, 1, f.step.Bond(0).bondtype, false}));
    EXPECT_EQ(f.step.Bond(3).atom2, 2);
    ASSERT_EQ(f.step.BondPropsCount(), 2);
    EXPECT_EQ(f.step.BondProp(0).name, "Occupancy");
    EXPECT_EQ(f.step.BondProp(1).name, "Energy");
    EXPECT_EQ(f.step.BondProp(0).values, (std::vector<double>{1.99870, 1.99870, -0.00130, -0.00130}));
    EXPECT_EQ(f.step.BondProp(1).values, (std::vector<double>{-0.80079, -0.80081, 0.66761, 0.66764}));
    EXPECT_EQ(f.step.Bond(f.step.BriefBond(0)).bondtype, btSingle);
    EXPECT_FALSE(f.job.FNonSignificantReadError);
}

TEST(GaussNbo, OpenShellAlphaAndBetaSummariesFormOneList) {
    const TParserList list = test::LoadGaussSample("props_dvb_sp_un.nbo.out");
    NboFixture f({6, 6, 6, 6, 6, 6, 1, 1, 1, 1, 6, 6, 1, 1, 6, 6, 1, 1, 1, 1});
    std::int32_t beg = 0;
    std::int32_t last = list.Count() - 1;
    ASSERT_TRUE(FindReadNBO(f.step, list, beg, last));
    EXPECT_DOUBLE_EQ(FindProp(f.step, "Natural charge")->values[0], 0.08999);
    // 25 + 25 lines of the alpha summary, 22 + 22 of the beta one.
    EXPECT_EQ(f.step.BondsCount(), 94);
    EXPECT_EQ(f.step.BondProp(0).values[0], 0.99112);
    EXPECT_EQ(f.step.BondProp(0).values[1], 0.81697);
    EXPECT_FALSE(f.job.FNonSignificantReadError);
}

TEST(GaussNbo, BetaSectionFollowedByInputCheckReadsTheFirstSummaryOnly) {
    const TParserList source = test::LoadGaussSample("props_water_mp2.nbo.out");
    const std::int32_t head = source.FindCopyFromTo("NATURAL BOND ORBITALS (Summary):", 2, 0, source.Count() - 1);
    std::vector<std::string> lines;
    for (std::int32_t i = 0; i < source.Count(); ++i) lines.emplace_back(source.AnsiLine(i));
    lines.push_back(" NATURAL BOND ORBITAL ANALYSIS, beta spin orbitals:");
    lines.push_back("");
    lines.push_back(" Please check you input data.");
    for (std::int32_t i = head; i < head + 20; ++i) lines.emplace_back(source.AnsiLine(i));
    const TParserList list = test::Lines(lines);
    NboFixture f({8, 1, 1});
    std::int32_t beg = 0;
    std::int32_t last = list.Count() - 1;
    ASSERT_TRUE(FindReadNBO(f.step, list, beg, last));
    EXPECT_EQ(f.step.BondsCount(), 4);

    // Without the input-check line both summaries are read.
    lines.erase(lines.begin() + source.Count() + 2);
    const TParserList both = test::Lines(lines);
    NboFixture g({8, 1, 1});
    beg = 0;
    last = both.Count() - 1;
    ASSERT_TRUE(FindReadNBO(g.step, both, beg, last));
    EXPECT_EQ(g.step.BondsCount(), 8);
}

// Gaussian-style NBO text of a chain of `n` carbons: natural populations, optionally
// the summary with one bonding orbital per neighbour pair (and an antibonding one for
// the first pair), and the Wiberg matrix in blocks of nine columns with its totals.
double Wiberg(std::int32_t i, std::int32_t j) {
    if (i == j) return 0;
    return std::abs(i - j) == 1 ? 1.0 + 0.01 * (i + j) : 0.001 * (i + j);
}

std::vector<std::string> ChainNbo(std::int32_t n, bool withsummary, bool withmatrix = true) {
    std::vector<std::string> lines{" Summary of Natural Population Analysis:", "",
                                   "    Atom  No    Charge         Core      Valence    Rydberg      Total",
                                   " -----------------------------------------------------------------------"};
    for (std::int32_t i = 1; i <= n; ++i)
        lines.push_back(
            test::Printf("      C%5d%11.5f%13.5f%12.5f%11.5f%12.5f", i, -0.01 * i, 1.99911, 4.0, 0.01, 6.0));
    lines.push_back(" =======================================================================");
    if (withsummary) {
        lines.push_back("");
        lines.push_back(" Natural Bond Orbitals (Summary):");
        lines.push_back("");
        lines.push_back("                                                     Principal Delocalizations");
        lines.push_back("           NBO                 Occupancy    Energy   (geminal,vicinal,remote)");
        lines.push_back(" ====================================================================================");
        lines.push_back(" Molecular unit  1  (C12)");
        std::int32_t k = 1;
        for (std::int32_t i = 1; i < n; ++i)
            lines.push_back(test::Printf("%4d. BD ( 1) C%2d- C%2d  %12.5f%12.5f", k++, i, i + 1, 1.98, -0.7));
        lines.push_back(test::Printf("%4d. BD*( 1) C%2d- C%2d  %12.5f%12.5f", k++, 1, 2, 0.02, 0.5));
        lines.push_back("       -------------------------------");
        lines.push_back("              Total Lewis   23.76000  ( 99.0000%)");
    }
    if (withmatrix) {
        lines.push_back("");
        lines.push_back(" Wiberg bond index matrix in the NAO basis:");
        lines.push_back("");
        for (std::int32_t first = 0; first < n; first += 9) {
            const std::int32_t last = std::min(n, first + 9);
            std::string head = "     Atom";
            std::string dashes = "     ----";
            for (std::int32_t c = first; c < last; ++c) {
                head += test::Printf(c == first ? " %4d" : "    %4d", c + 1);
                dashes += c == first ? " ------" : "  ------";
            }
            lines.push_back(head);
            lines.push_back(dashes);
            for (std::int32_t r = 0; r < n; ++r) {
                std::string row = test::Printf("%4d.  C", r + 1);
                for (std::int32_t c = first; c < last; ++c) row += test::Printf("%8.4f", Wiberg(r, c));
                lines.push_back(row);
            }
            lines.push_back("");
        }
        lines.push_back("");
        lines.push_back(" Wiberg bond index, Totals by atom:");
        lines.push_back("");
        lines.push_back("     Atom    1");
        lines.push_back("     ---- ------");
        for (std::int32_t r = 0; r < n; ++r) lines.push_back(test::Printf("%4d.  C%8.4f", r + 1, 2.0 + 0.1 * r));
        lines.push_back("");
    }
    return lines;
}

TEST(GaussNbo, TwelveAtomWibergMatrixInTwoBlocks) {
    const TParserList list = test::Lines(ChainNbo(12, true));
    NboFixture f(std::vector<std::int32_t>(12, 6));
    std::int32_t beg = 0;
    std::int32_t last = list.Count() - 1;
    ASSERT_TRUE(FindReadNBO(f.step, list, beg, last));
    EXPECT_EQ(last, list.FindCopyFromTo("Wiberg bond index, Totals by atom", 2, 0, list.Count() - 1));

    // Natural populations in the older layout.
    EXPECT_DOUBLE_EQ(FindProp(f.step, "Natural charge")->values[11], -0.12);
    EXPECT_DOUBLE_EQ(FindProp(f.step, "Natural core population")->values[0], 1.99911);

    // Eleven bonding lines and one antibonding line of the first pair.
    ASSERT_EQ(f.step.BondsCount(), 12);
    EXPECT_EQ(f.step.BriefBondsCount(), 11);
    EXPECT_DOUBLE_EQ(f.step.BondProp(0).values[11], -0.02);
    const TBondPropRec* wiberg = FindBondProp(f.step, "Wiberg bond indices");
    ASSERT_NE(wiberg, nullptr);
    for (std::int32_t i = 0; i + 1 < 12; ++i)
        EXPECT_NEAR(BondValue(f.step, *wiberg, i, i + 1), Wiberg(i, i + 1), 1e-9) << i;
    // Each pair once: the antibonding record of pair 1-2 keeps 0.
    EXPECT_DOUBLE_EQ(wiberg->values[11], 0);

    const TAtomPropRec* totals = FindProp(f.step, "Wiberg bond index");
    ASSERT_NE(totals, nullptr);
    EXPECT_NEAR(totals->values[0], 2.0, 1e-12);
    EXPECT_NEAR(totals->values[11], 3.1, 1e-12);
    EXPECT_FALSE(f.job.FNonSignificantReadError);
}

// The shipped possible-bonds table for one test; the previous table is put back after it.
class ShippedBonds {
public:
    ShippedBonds() : saved_(std::make_unique<TPossibleBondsDataList>(PossibleBondsData)) { LoadAndPrepareBondsData(); }
    ShippedBonds(const ShippedBonds&) = delete;
    ShippedBonds& operator=(const ShippedBonds&) = delete;
    ~ShippedBonds() { PossibleBondsData = *saved_; }

private:
    std::unique_ptr<TPossibleBondsDataList> saved_;
};

TEST(GaussNbo, WithoutBondOrbitalsTheBondsComeFromDistances) {
    const ShippedBonds table;
    std::vector<std::string> lines = ChainNbo(3, false);
    const TParserList list = test::Lines(lines);
    NboFixture f({8, 1, 1});
    TVectsArray coords;
    coords.Add(TVect{0, 0, 0.119});
    coords.Add(TVect{0, 0.79, -0.477});
    coords.Add(TVect{0, -0.79, -0.477});
    f.step.SetSourceCoords(cStandardOrient, coords);
    std::int32_t beg = 0;
    std::int32_t last = list.Count() - 1;
    ASSERT_TRUE(FindReadNBO(f.step, list, beg, last));
    ASSERT_EQ(f.step.BondsCount(), 2);
    const TBondPropRec* wiberg = FindBondProp(f.step, "Wiberg bond indices");
    ASSERT_NE(wiberg, nullptr);
    EXPECT_NEAR(BondValue(f.step, *wiberg, 0, 1), Wiberg(0, 1), 1e-9);
    EXPECT_NEAR(BondValue(f.step, *wiberg, 0, 2), Wiberg(0, 2), 1e-9);
    EXPECT_TRUE(std::isnan(BondValue(f.step, *wiberg, 1, 2)));
}

TEST(GaussNbo, WithoutPopulationSummaryNothingIsRead) {
    std::vector<std::string> lines = ChainNbo(3, true);
    lines[0] = " Summary of something else:";
    const TParserList list = test::Lines(lines);
    NboFixture f({6, 6, 6});
    std::int32_t beg = 0;
    std::int32_t last = list.Count() - 1;
    EXPECT_FALSE(FindReadNBO(f.step, list, beg, last));
    EXPECT_EQ(beg, 0);
    EXPECT_EQ(last, list.Count() - 1);
    EXPECT_EQ(f.step.PropsCount(), 0);
    EXPECT_EQ(f.step.BondsCount(), 0);
    EXPECT_EQ(f.step.BondPropsCount(), 0);
}

TEST(GaussNbo, WithoutStandardOrientationNothingIsRead) {
    const TParserList list = test::Lines(ChainNbo(3, true));
    test::FakeStore store;
    TJobData job(&store);
    TStepGeometry step(&job);
    std::int32_t beg = 0;
    std::int32_t last = list.Count() - 1;
    EXPECT_FALSE(FindReadNBO(step, list, beg, last));
    EXPECT_EQ(step.PropsCount(), 0);
}

TEST(GaussNbo, BadBondLineDropsTheSummaryBonds) {
    for (const char* bad : {"   9. BD ( 1) C 1x- C 2      1.98000    -0.70000",      // atom number
                            "   9. BD ( 1) C  1- C 99      1.98000    -0.70000",     // no such atom
                            "   9. BD ( 1) C  1- C  2      1.9x000    -0.70000"}) {  // occupancy
        std::vector<std::string> lines = ChainNbo(3, true, false);
        const auto at = std::find_if(lines.begin(), lines.end(),
                                     [](const std::string& l) { return l.find("BD*") != std::string::npos; });
        ASSERT_NE(at, lines.end());
        *at = bad;
        const TParserList list = test::Lines(lines);
        NboFixture f({6, 6, 6});
        std::int32_t beg = 0;
        std::int32_t last = list.Count() - 1;
        ASSERT_TRUE(FindReadNBO(f.step, list, beg, last)) << bad;
        EXPECT_EQ(f.step.BondsCount(), 0) << bad;
        EXPECT_EQ(f.step.BondPropsCount(), 0) << bad;
        EXPECT_TRUE(f.job.FNonSignificantReadError) << bad;
    }
}

TEST(GaussNbo, BadMatrixValueEndsTheSectionWithoutThrowing) {
    std::vector<std::string> lines = ChainNbo(3, true);
    const auto head = std::find(lines.begin(), lines.end(), " Wiberg bond index matrix in the NAO basis:");
    ASSERT_NE(head, lines.end());
    std::string& row2 = *(head + 5);  // row of atom 2
    row2.replace(8, 8, "  x.xxxx");
    const TParserList list = test::Lines(lines);
    NboFixture f({6, 6, 6});
    std::int32_t beg = 0;
    std::int32_t last = list.Count() - 1;
    EXPECT_NO_THROW(FindReadNBO(f.step, list, beg, last));
    EXPECT_TRUE(f.job.FNonSignificantReadError);
    const TBondPropRec* wiberg = FindBondProp(f.step, "Wiberg bond indices");
    ASSERT_NE(wiberg, nullptr);
    EXPECT_DOUBLE_EQ(BondValue(f.step, *wiberg, 0, 1), 0);
    // The totals after the matrix are still read.
    EXPECT_NE(FindProp(f.step, "Wiberg bond index"), nullptr);
}

TEST(GaussNbo, BlockWithTheWrongRowCountIsIgnored) {
    std::vector<std::string> lines = ChainNbo(3, true);
    const auto head = std::find(lines.begin(), lines.end(), " Wiberg bond index matrix in the NAO basis:");
    lines.erase(head + 6);  // the row of atom 3
    const TParserList list = test::Lines(lines);
    NboFixture f({6, 6, 6});
    std::int32_t beg = 0;
    std::int32_t last = list.Count() - 1;
    ASSERT_TRUE(FindReadNBO(f.step, list, beg, last));
    const TBondPropRec* wiberg = FindBondProp(f.step, "Wiberg bond indices");
    ASSERT_NE(wiberg, nullptr);
    for (const double v : wiberg->values) EXPECT_EQ(v, 0);
}

}  // namespace
}  // namespace qm
