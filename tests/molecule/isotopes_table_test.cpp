// The isotope table: element queries and the rules of the NIST-style reader.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "molecule/chemdata_isotopes.h"

namespace qm {
namespace {

using ::testing::ThrowsMessage;

const std::string kSep(78, '_');

std::unique_ptr<TIsotopesTable> Parse(const std::vector<std::string>& lines) {
    auto table = std::make_unique<TIsotopesTable>();
    ParseNistIsotopesData(lines, *table);
    return table;
}

// Oxygen as the current NIST table gives it.
std::vector<std::string> OxygenLines(const char* a16 = "0.99757(16)", const char* a18 = "0.00205(14)") {
    return {kSep,
            std::string("  8   O    16    15.99491461957(17)    ") + a16 + "           [15.99903,15.99977]",
            "           17    16.99913175650(69)    0.00038(1)",
            std::string("           18    17.99915961286(76)    ") + a18};
}

TEST(IsotopeTable, OxygenAverageAndMainIsotope) {
    const auto table = Parse(OxygenLines());
    const TIsotopeData& o = (*table)[8];
    ASSERT_EQ(o.IsotopesCount, 3);
    EXPECT_EQ(o.SelfNum, 8);
    EXPECT_NEAR(o.AverMass(), 15.9994049, 5e-8);
    EXPECT_EQ(o.MainIsotopeInd(), 0);
    EXPECT_DOUBLE_EQ(o.MainIsotopeMass(), 15.99491461957);
    const int intmasses[] = {16, 17, 18};
    const double percents[] = {0.99757, 0.00038, 0.00205};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(o.Isotopes[k].intmass, intmasses[k]);
        EXPECT_DOUBLE_EQ(o.Isotopes[k].percent, percents[k]);
        EXPECT_EQ(o.FindIsotopeIndByIntMass(intmasses[k]), k);
    }
    EXPECT_THAT([&] { o.FindIsotopeIndByIntMass(19); },
                ThrowsMessage<Exception>("Problem with isotopes identification."));
}

TEST(IsotopeTable, AbundancesMustSumToOne) {
    EXPECT_THAT([] { Parse(OxygenLines("0.99747(16)")); }, ThrowsMessage<Exception>("NIST atomic masses read error"));
    // Within 1e-10 is enough.
    EXPECT_NO_THROW(Parse(OxygenLines("0.99757(16)", "0.00205000000005")));
}

TEST(IsotopeTable, ElementLinesAndIsotopeLines) {
    const auto table = Parse({
        "// anything. with. points.",
        "",
        kSep,
        "  1   H     1    1.00782503223(9)     0.999885(70)          1.00794(7)",
        "      D     2    2.01410177812(12)    0.000115(70)",
        "      T     3    3.0160492779(24)",
        "             4    4.02643(11)          0.0",
        kSep,
        "  4   Be    7    7.016928717(76)",           // element line without abundance
        "      9    9.012183065(82)    1",           // abundance written as "1"
        "     10    10.013534695(86)",
    });
    const TIsotopeData& h = (*table)[1];
    ASSERT_EQ(h.IsotopesCount, 2);  // no tritium, no zero abundance
    EXPECT_DOUBLE_EQ(h.Isotopes[0].mass, 1.00782503223);
    EXPECT_DOUBLE_EQ(h.Isotopes[1].mass, 2.01410177812);
    EXPECT_EQ(h.Isotopes[1].intmass, 2);
    const TIsotopeData& be = (*table)[4];
    ASSERT_EQ(be.IsotopesCount, 1);
    EXPECT_DOUBLE_EQ(be.Isotopes[0].mass, 9.012183065);
    EXPECT_EQ(be.Isotopes[0].percent, 1.0);
    EXPECT_EQ(be.Isotopes[0].intmass, 9);
    EXPECT_DOUBLE_EQ(be.AverMass(), 9.012183065);
}

TEST(IsotopeTable, AtomicWeightAfterColumn45IsCutOff) {
    // The weight starts early enough to be read as a third number unless it is cut.
    const auto table = Parse({
        kSep,
        "6 C 12 12.0000000(00)                 0.9893(8)  12.011",
        "     13 13.00335483507(23)             0.0107(8)",
    });
    EXPECT_EQ((*table)[6].IsotopesCount, 2);
    // Weight point before column 45: three numbers on the element line.
    EXPECT_THAT([] { Parse({kSep, "6 C 12 12.0000000(00) 0.9893(8) 12.011", "13 13.0033548 0.0107(8)"}); },
                ThrowsMessage<Exception>("NIST atomic masses read error"));
}

TEST(IsotopeTable, MonoisotopicElementLineNeedsTwoIntegerWords) {
    // "1" as abundance makes a third integer word: the line is not an element line, so
    // its numbers would belong to the element before it (none here: they are ignored).
    const auto table = Parse({kSep, "  9   F    19    18.998403163(6)      1                     18.998403163(6)"});
    EXPECT_EQ((*table)[9].IsotopesCount, 0);
    const auto fixed = Parse({kSep, "  9   F    19    18.998403163(6)      1.0                   18.998403163(6)"});
    ASSERT_EQ((*fixed)[9].IsotopesCount, 1);
    EXPECT_EQ((*fixed)[9].Isotopes[0].percent, 1.0);
}

TEST(IsotopeTable, ElementsBeyondTheTableAreSkipped) {
    auto lines = OxygenLines();
    // Element 110's line is skipped; its isotope lines go to oxygen, the element before.
    lines.push_back("110   Ds  281    281.16451(59)");
    lines.push_back("          19    19.0035780(28)        0.0");
    const auto table = Parse(lines);
    EXPECT_EQ((*table)[8].IsotopesCount, 3);

    // After a separator the current element is none: such lines are ignored.
    lines = OxygenLines();
    lines.push_back(kSep);
    lines.push_back("110   Ds  281    281.16451(59)");
    lines.push_back("         281    281.16451(59)         1.0");
    const auto table2 = Parse(lines);
    EXPECT_EQ((*table2)[8].IsotopesCount, 3);
    EXPECT_EQ((*table2)[0].IsotopesCount, 0);
}

TEST(IsotopeTable, BadLinesRaise) {
    EXPECT_THAT([] { Parse({kSep, "  8   O    16    15.9949(1)  0.99757  0.5.3"}); },
                ThrowsMessage<Exception>("NIST atomic masses read error"));
    EXPECT_THAT([] { Parse({"O 8 16 15.9949 1.0"}); }, ::testing::Throws<EConvertError>());
    // 22 isotopes for one element do not fit, even when their abundances sum to 1.
    std::vector<std::string> many = {kSep, "  50  Sn   100   99.9 0.16"};
    for (int a = 101; a < 122; ++a) many.push_back("      " + std::to_string(a) + "   " + std::to_string(a) + ".0 0.04");
    EXPECT_THAT([&] { Parse(many); }, ThrowsMessage<Exception>("NIST atomic masses read error"));
    // 21 of them do.
    many.pop_back();
    many[1] = "  50  Sn   100   99.9 0.2";
    EXPECT_EQ((*Parse(many))[50].IsotopesCount, 21);
}

TEST(IsotopeTable, ElementWithoutIsotopes) {
    const TIsotopeData none;
    EXPECT_EQ(none.AverMass(), 0);
    EXPECT_EQ(none.MainIsotopeInd(), 0);
    EXPECT_EQ(none.MainIsotopeMass(), 0);
    EXPECT_THAT([&] { none.FindIsotopeIndByIntMass(12); },
                ThrowsMessage<Exception>("Problem with isotopes identification."));

    TIsotopeData noabundance;
    noabundance.IsotopesCount = 1;
    noabundance.Isotopes[0].mass = 12;
    EXPECT_THAT([&] { noabundance.MainIsotopeInd(); },
                ThrowsMessage<Exception>("Problem with isotopes identification."));

    TIsotopeData tie;
    tie.IsotopesCount = 2;
    tie.Isotopes[0] = {35, 35.0, 0.5};
    tie.Isotopes[1] = {37, 37.0, 0.5};
    EXPECT_EQ(tie.MainIsotopeInd(), 0);
    EXPECT_DOUBLE_EQ(tie.AverMass(), 36.0);
}

TEST(IsotopeTable, ReadingResetsTheElementsItReads) {
    auto table = Parse(OxygenLines());
    (*table)[0].IsotopesCount = 1;  // type 0 is left alone
    ParseNistIsotopesData(std::vector<std::string>{kSep}, *table);
    EXPECT_EQ((*table)[8].IsotopesCount, 0);
    EXPECT_EQ((*table)[8].AverMass(), 0);
    EXPECT_EQ((*table)[0].IsotopesCount, 1);
}

}  // namespace
}  // namespace qm
