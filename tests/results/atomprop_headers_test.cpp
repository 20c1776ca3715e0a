// The table of population-section headings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "results/AtomPropHeaders_u.h"
#include "results/parserlist_u.h"

namespace qm {
namespace {

TEST(AtomPropHeaders, TableAfterStartUp) {
    PrepareAtomPropHeaders();
    ASSERT_EQ(AtomPropHeaders.size(), 15U);
    for (const TAtomPropHeader& h : AtomPropHeaders) {
        EXPECT_EQ(h.pos, 2) << h.str;
        EXPECT_FALSE(h.str.empty());
    }
    EXPECT_EQ(AtomPropHeaders[3].str, AtomPropHeaders[6].str);
    EXPECT_EQ(AtomPropHeaders[5].str, AtomPropHeaders[8].str);
    EXPECT_EQ(AtomPropHeaders[8].str, AtomPropHeaders[11].str);
    EXPECT_EQ(AtomPropHeaders[0].str, "Total atomic charges:");
    EXPECT_EQ(AtomPropHeaders[1].str, "Atomic charges with hydrogens summed into heavy atoms:");
    EXPECT_EQ(AtomPropHeaders[9].str, "Mulliken charges:");
    EXPECT_EQ(AtomPropHeaders[12].str, "Mulliken charges and spin densities:");
    EXPECT_EQ(AtomPropHeaders[13].str,
              "Mulliken charges and spin densities with hydrogens summed into heavy atoms:");
    EXPECT_EQ(AtomPropHeaders[14].str, "qwertyiuop");
}

TEST(AtomPropHeaders, VariantsOfAKind) {
    const TAtomPropHeaderVariants spin = GetAtomPropHeaderVariants(AtomPropKindSpinDensities);
    EXPECT_EQ(spin.strings[0], "Total atomic spin densities:");
    EXPECT_EQ(spin.strings[1], "Mulliken atomic spin densities");
    EXPECT_EQ(spin.strings[4], "qwertyiuop");
    for (int v = 0; v < AtomPropVariantsCount; ++v) EXPECT_EQ(spin.columns[static_cast<std::size_t>(v)], 2);
    const TAtomPropHeaderVariants summed = GetAtomPropHeaderVariants(AtomPropKindChargesHSummed);
    EXPECT_EQ(summed.strings[2], "Mulliken charges with hydrogens summed into heavy atoms");
    EXPECT_THROW(GetAtomPropHeaderVariants(3), Exception);
    EXPECT_THROW(GetAtomPropHeaderVariants(-1), Exception);
}

// Which variant a population reader learns from the heading line.
TEST(AtomPropHeaders, SearchingAStepForOneKind) {
    struct Case {
        const char* line;
        int kind;
        int variant;  // -1: not found
    };
    const Case cases[] = {
        {" Mulliken charges:", AtomPropKindCharges, 3},
        {" Mulliken atomic charges:", AtomPropKindCharges, 1},
        {" Total atomic charges:", AtomPropKindCharges, 0},
        {" Mulliken charges and spin densities:", AtomPropKindCharges, 4},
        {" Mulliken charges and spin densities:", AtomPropKindSpinDensities, -1},
        {" Mulliken charges and spin densities with hydrogens summed into heavy atoms:", AtomPropKindChargesHSummed, 4},
        {" Mulliken charges with hydrogens summed into heavy atoms:", AtomPropKindChargesHSummed, 2},
        {" Atomic charges with hydrogens summed into heavy atoms:", AtomPropKindChargesHSummed, 0},
        {" Mulliken atomic spin densities:", AtomPropKindSpinDensities, 1},
        {"Mulliken charges:", AtomPropKindCharges, -1},  // the heading must begin at column 2
    };
    for (const Case& c : cases) {
        TParserList list;
        list.Add("header");
        list.Add(c.line);
        const TAtomPropHeaderVariants h = GetAtomPropHeaderVariants(c.kind);
        int variant = 99;
        const int found = list.FindCopiesFromTo(h.strings, h.columns, AtomPropVariantsCount, 0, 1, variant);
        EXPECT_EQ(variant, c.variant) << c.line << " kind " << c.kind;
        EXPECT_EQ(found, c.variant < 0 ? -1 : 1) << c.line;
    }
}

}  // namespace
}  // namespace qm
