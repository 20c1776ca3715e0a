// The rows of the atomic-property table (groups, recount, intensities, the NMR lines)
// and of the spin-spin tables.
#include <gtest/gtest.h>

#include "charts/atomproptables_data.h"
#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "results/resultdata_job.h"
#include "results/resultdata_step.h"
#include "results/resultdata_steprecords.h"

namespace qm {
namespace {

// Carbon, carbon, hydrogen, oxygen, carbon, hydrogen, carbon.
const std::vector<TAtomType> kAtoms{6, 6, 1, 8, 6, 1, 6};

// The numbers in a line count atoms from 1, so with kAtoms 1, 2, 5 and 7 are carbons, 3 and 6
// hydrogens and 4 the oxygen. The values run parallel to the atoms, one for each. The default
// recount {183.6, false} subtracts the group's mean from 183.6; with true the mean is added.
TPropGroupRow Row(std::string_view line, const std::vector<double>& values, TPropTableRecount r = {183.6, false},
                  bool intensities = true) {
    return PropGroupRow(line, kAtoms, values, r, intensities);
}

TEST(AtomPropTable, GroupMeanAsShiftWithIntensity) {
    const std::vector<double> v{180.0, 181.0, 30.0, 300.0, 170.0, 29.0, 150.0};
    const TPropGroupRow row = Row("1 2", v);
    EXPECT_FALSE(row.unchanged);
    EXPECT_EQ(row.atoms, "C1, C2");
    // 183.6 - 180.5, written with 15 significant digits of the double difference.
    EXPECT_NEAR(StrToFloat(row.value), 3.1, 1e-13);
    // The intensity is the number of atoms averaged, not a measured height.
    EXPECT_EQ(row.intensity, "2");
    // Without intensities the third cell stays.
    EXPECT_FALSE(Row("1 2", v, {183.6, false}, false).intensity.has_value());
    // Sign "+" adds; recount off shows the plain mean.
    EXPECT_EQ(Row("1 2", v, {10, true}).value, "190.5");
    EXPECT_EQ(Row("1 2", v, TPropTableRecount{}).value, "180.5");
}

TEST(AtomPropTable, EveryNonDigitSeparatesAtomNumbers) {
    // The last value is 9 rather than 7, so the mean of atoms 1, 5 and 7 is (1 + 5 + 9) / 3 = 5, a
    // whole number.
    const std::vector<double> v{1, 2, 3, 4, 5, 6, 9};
    const TPropGroupRow row = Row("C1, C5; 7", v, TPropTableRecount{});
    // The letters typed in the line are only separators. The labels come from the atom types, so
    // the bare 7 shows as C7.
    EXPECT_EQ(row.atoms, "C1, C5, C7");
    EXPECT_EQ(row.value, "5");
    EXPECT_EQ(row.intensity, "3");
    // A minus sign separates too, so "-3" gives 3 and no negative number can come out.
    EXPECT_EQ(GroupLineNumbers("a12b-3\t4"), (std::vector<std::int32_t>{12, 3, 4}));
}

TEST(AtomPropTable, LinesWithoutNumbersAtomsWithoutValuesAndStrangeNumbers) {
    std::vector<double> v{1, 2, 3, 4, 5, 6, 7};
    // Without a number there is no group to compute, and the flag tells the caller to leave the
    // row as it is.
    EXPECT_TRUE(Row("no digits here", v).unchanged);
    EXPECT_TRUE(Row("", v).unchanged);
    // Index 4 is atom 5. One atom without a value blanks the mean of the whole group, though atom
    // 1 has one; the atoms are still listed and the intensity cell is left alone.
    v[4] = cNoAtomValue;
    const TPropGroupRow novalue = Row("1 5", v);
    EXPECT_EQ(novalue.atoms, "C1, C5");
    EXPECT_EQ(novalue.value, "");
    EXPECT_FALSE(novalue.intensity.has_value());
    // Numbers outside the molecule show as "?" and take no part.
    const TPropGroupRow outside = Row("0 2 8 3", v, TPropTableRecount{});
    // 0 and 8 fall outside 1..7 but keep their places in the list. Only atoms 2 and 3 are
    // averaged: (2 + 3) / 2 = 2.5, with intensity 2.
    EXPECT_EQ(outside.atoms, "?, C2, ?, H3");
    EXPECT_EQ(outside.value, "2.5");
    EXPECT_EQ(outside.intensity, "2");
    EXPECT_EQ(Row("99", v).value, "");
    // A number too long for an integer ends the update with the conversion message.
    EXPECT_THROW(Row("1 99999999999", v), EConvertError);
}

TEST(AtomPropTable, SpectrumLinesFromTheTable) {
    // The two lists are parallel columns of the table. Rows whose shift is not a number are
    // dropped together with their intensity, so the fourth row becomes lines[1].
    const auto lines = NMRSpectrumLines({"3.1", "", "x", "-2"}, {"2", "1", "1", "abc"}, true);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_DOUBLE_EQ(lines[0].shift, 3.1);
    EXPECT_DOUBLE_EQ(lines[0].intensity, 2);
    EXPECT_DOUBLE_EQ(lines[1].intensity, 1);  // "abc" gives 1
    // With intensities off the "4" is ignored and the line gets height 1.
    EXPECT_DOUBLE_EQ(NMRSpectrumLines({"5"}, {"4"}, false)[0].intensity, 1);
}

TEST(AtomPropTable, PreparedGroupsAndReferences) {
    // Each atom of the element becomes a group of its own, written as a line that PropGroupRow can
    // read back.
    EXPECT_EQ(NMRPreparedGroups(kAtoms, 6), (std::vector<std::string>{"1", "2", "5", "7"}));
    EXPECT_EQ(NMRPreparedGroups(kAtoms, 1), (std::vector<std::string>{"3", "6"}));
    EXPECT_TRUE(NMRPreparedGroups(kAtoms, 7).empty());
    EXPECT_DOUBLE_EQ(NMRReferenceFor(1), 30.9);
    EXPECT_DOUBLE_EQ(NMRReferenceFor(6), 183.6);
    EXPECT_DOUBLE_EQ(NMRReferenceFor(15), 183.6);
}

TEST(AtomPropTable, PropertyCodesSelectColumnsAndVectorComponents) {
    TJobData job;
    job.fatoms = TIntArray{6, 1, 8};
    TStepGeometry& step = job.MainGeometry();
    // A property column's code is its index, so this column is read below as code 0.
    const std::int32_t col = step.AddProp("Charges");
    ASSERT_EQ(col, 0);
    step.Prop(col).values = {0.1, 0.2};  // shorter than the job
    TGradientsData& g = step.EditGradients();
    g.GradsCount = 2;
    g.GradNames[0] = "Energy gradient";
    g.GradNames[1] = "Velocities";
    g.Grads[0] = TVectsArray{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
    // These vectors have whole lengths: 5, 3 and 5.
    g.Grads[1] = TVectsArray{{3, 4, 0}, {1, 2, 2}, {0, 0, -5}};
    EXPECT_EQ(AtomPropertyValues(step, 0), (std::vector<double>{0.1, 0.2, cNoAtomValue}));
    // The negative codes read as -(1000 + 10 * set + component), with 0 to 2 for x, y, z and 3 for
    // the length. So -1012 is z of set 1, while -1020 asks for a third set and -1004 for a fifth
    // component.
    EXPECT_EQ(AtomPropertyValues(step, VectorComponentCode(1, 0)), (std::vector<double>{3, 1, 0}));
    EXPECT_EQ(AtomPropertyValues(step, -1011), (std::vector<double>{4, 2, 0}));
    EXPECT_EQ(AtomPropertyValues(step, -1012), (std::vector<double>{0, 2, -5}));
    EXPECT_EQ(AtomPropertyValues(step, -1013), (std::vector<double>{5, 3, 5}));
    EXPECT_EQ(PropertyCodeName(step, -1013), "Velocities (T)");
    EXPECT_EQ(PropertyCodeName(step, 0), "Charges");
    // Codes the step does not have give no values.
    for (std::int32_t code : {1, -1020, -1004, -5})
        EXPECT_EQ(AtomPropertyValues(step, code), std::vector<double>(3, cNoAtomValue)) << code;
    EXPECT_EQ(JobAtomTypes(step), (std::vector<TAtomType>{6, 1, 8}));
}

TEST(SpinSpinTables, BigTableWithAndWithoutMirror) {
    const std::vector<TAtomType> atoms{1, 6, 1};
    // The atom indices count from 0. Index 5 lies outside the three atoms, so the second coupling
    // has no cell in the big table.
    const std::vector<TConnectionData> c{{0, 2, 12.5}, {5, 1, 3.0}};
    auto big = SpinSpinBigTable(atoms, c, false);
    ASSERT_EQ(big.size(), 4u);
    EXPECT_EQ(big[0], (std::vector<std::string>{"", "H1", "C2", "H3"}));
    EXPECT_EQ(big[2][0], "C2");
    // Row and column 0 hold the labels, so the pair (0, 2) lands in cell [1][3]. Without the
    // mirror its twin [3][1] stays "-".
    EXPECT_EQ(big[1][3], "12.5");
    EXPECT_EQ(big[3][1], "-");
    EXPECT_EQ(big[1][2], "-");
    big = SpinSpinBigTable(atoms, c, true);
    EXPECT_EQ(big[3][1], "12.5");
    EXPECT_EQ(big[2][1], "-");
    const auto narrow = SpinSpinNarrowRows(c);
    ASSERT_EQ(narrow.size(), 2u);
    EXPECT_EQ(narrow[0], (std::array<std::string, 3>{"1", "3", "12.5"}));
    // The narrow list does not check indices against a molecule: 5 and 1 are written as 6 and 2.
    EXPECT_EQ(narrow[1], (std::array<std::string, 3>{"6", "2", "3"}));
}

}  // namespace
}  // namespace qm
