// The Cartesian Hessian: the formatted-checkpoint and xtb readers, the symmetrised and
// mass-weighted matrix, and the frequencies of xtb's own water Hessian.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/matrices_u.h"
#include "molecule/NucSE_u_hessian.h"
#include "molecule/chemdata_isotopes.h"
#include "molecule/chemdata_u.h"
#include "support/test_env.h"

namespace qm {
namespace {

// The part of a formatted-checkpoint section index that the Hessian reads.
struct FakeSection {
    std::string name;
    std::int32_t ItemsCount = 0;
    std::vector<double> RValues;
};
struct FakeFCHReader {
    std::vector<FakeSection> FSections;
    std::int32_t FindSection(const std::string& name) const {
        for (std::size_t i = 0; i < FSections.size(); ++i)
            if (FSections[i].name == name) return static_cast<std::int32_t>(i);
        return -1;
    }
};

FakeFCHReader ReaderWith(std::vector<double> values) {
    FakeFCHReader reader;
    reader.FSections.push_back({"Number of atoms", 1, {1}});
    reader.FSections.push_back(
        {"Cartesian Force Constants", static_cast<std::int32_t>(values.size()), std::move(values)});
    return reader;
}

std::vector<double> Row(const THessian& h, std::int32_t row) {
    std::vector<double> values;
    for (std::int32_t c = 0; c < h.CoordsCount(); ++c) values.push_back(h.FValues(c, row));
    return values;
}

// An xtb hessian file with the numbers 1, 2, ... count, five a line.
std::string XtbHessianText(int count) {
    std::ostringstream text;
    text << " $hessian  \n";
    for (int i = 1; i <= count; ++i) text << "  " << i << ".0000000000" << (i % 5 == 0 || i == count ? "\n" : "");
    return text.str();
}

class Hessian : public ::testing::Test {
protected:
    void SetUp() override { ReadNistIsotopesData(); }
    test::TempDir dir_;
};

TEST_F(Hessian, CreatedForTheJobAtomsAsZeroMatrixWithMainIsotopes) {
    const THessian h(TIntArray{8, 1, 1});
    EXPECT_EQ(h.CoordsCount(), 9);
    EXPECT_EQ(h.FValues.Width(), 9);
    EXPECT_EQ(h.FValues.Height(), 9);
    EXPECT_EQ(h.FValues(8, 8), 0.0);
    EXPECT_NEAR(h.FAtomsIsotopesData.GetFinAtMass(0), 15.99491461957, 1e-6);
    EXPECT_NEAR(h.FAtomsIsotopesData.GetFinAtMass(2), 1.00782503223, 1e-6);
    EXPECT_EQ(THessian().CoordsCount(), 0);
}

TEST_F(Hessian, CheckpointLowerTriangleFillsBothTriangles) {
    THessian h(TIntArray{6});
    FakeFCHReader reader = ReaderWith({1, 2, 3, 4, 5, 6});
    ASSERT_TRUE(h.ReadFromFCHFile(reader));
    EXPECT_EQ(Row(h, 0), (std::vector<double>{1, 2, 4}));
    EXPECT_EQ(Row(h, 1), (std::vector<double>{2, 3, 5}));
    EXPECT_EQ(Row(h, 2), (std::vector<double>{4, 5, 6}));
}

TEST_F(Hessian, CheckpointWithWrongCountOrNoSectionChangesNothing) {
    THessian h(TIntArray{6});
    FakeFCHReader good = ReaderWith({1, 2, 3, 4, 5, 6});
    ASSERT_TRUE(h.ReadFromFCHFile(good));
    FakeFCHReader nine = ReaderWith({9, 9, 9, 9, 9, 9, 9, 9, 9});
    EXPECT_FALSE(h.ReadFromFCHFile(nine));
    FakeFCHReader none;
    none.FSections.push_back({"Number of atoms", 1, {1}});
    EXPECT_FALSE(h.ReadFromFCHFile(none));
    // A section that claims the right count but holds fewer values is refused too.
    FakeFCHReader shortvalues = ReaderWith({7, 7, 7});
    shortvalues.FSections[1].ItemsCount = 6;
    EXPECT_FALSE(h.ReadFromFCHFile(shortvalues));
    EXPECT_EQ(Row(h, 2), (std::vector<double>{4, 5, 6}));
}

TEST_F(Hessian, XtbFileMustFillTheMatrixExactly) {
    struct Case {
        int numbers;
        bool accepted;
    };
    for (const Case c : {Case{36, true}, Case{37, false}, Case{30, false}, Case{0, false}}) {
        THessian h(TIntArray{1, 1});
        h.FValues(5, 5) = -1;  // a value from before
        const auto file = dir_ / "hessian";
        test::WriteFile(file, XtbHessianText(c.numbers));
        EXPECT_EQ(h.LoadFromxtbHessFile(file), c.accepted) << c.numbers;
        if (c.accepted) {
            EXPECT_EQ(Row(h, 0), (std::vector<double>{1, 2, 3, 4, 5, 6}));
            EXPECT_EQ(h.FValues(5, 5), 36);
        } else {
            EXPECT_EQ(h.FValues(0, 0), 0) << c.numbers;
            EXPECT_EQ(h.FValues(5, 5), -1) << c.numbers;
        }
    }
}

TEST_F(Hessian, XtbFileThatIsMissingEmptyOrForeignIsRefused) {
    THessian h(TIntArray{1});
    EXPECT_FALSE(h.LoadFromxtbHessFile(dir_ / "nothere"));
    test::WriteFile(dir_ / "empty", "");
    EXPECT_FALSE(h.LoadFromxtbHessFile(dir_ / "empty"));
    test::WriteFile(dir_ / "gradient", "$grad\n 1.0 2.0 3.0\n 4.0 5.0 6.0\n 7.0 8.0 9.0\n");
    EXPECT_FALSE(h.LoadFromxtbHessFile(dir_ / "gradient"));
    // CR LF line ends and an upper-case marker read the same.
    test::WriteFile(dir_ / "crlf", "$HESSIAN\r\n 1.0 2.0 3.0 4.0 5.0\r\n 6.0 7.0 8.0 9.0\r\n");
    EXPECT_TRUE(h.LoadFromxtbHessFile(dir_ / "crlf"));
    EXPECT_EQ(h.FValues(2, 2), 9);
}

TEST_F(Hessian, MatrixValueIsSymmetrisedAndMassWeightedInAtomicUnits) {
    THessian h(TIntArray{1, 1});
    h.FValues(1, 0) = 0.2;  // row 0, column 1
    h.FValues(0, 1) = 0.4;
    EXPECT_DOUBLE_EQ(h.GetMatrixVal(0, 1, false), 0.3);
    EXPECT_DOUBLE_EQ(h.GetMatrixVal(1, 0, false), 0.3);
    // Rows 0 and 1 belong to the first hydrogen; rows 0 and 4 to both.
    h.FValues(4, 0) = 0.3;
    h.FValues(0, 4) = 0.3;
    const double mh = 1.00782503223;  // the shipped table differs in the 10th digit
    EXPECT_NEAR(h.GetMatrixVal(0, 1, true), 0.3 / (mh * 1822.8884862827601), 1e-12);
    EXPECT_NEAR(h.GetMatrixVal(0, 4, true), 0.3 / (mh * 1822.8884862827601), 1e-12);
    const TSqMatrix plain = h.GetSqMat(false);
    const TSqMatrix weighted = h.GetSqMat(true);
    ASSERT_EQ(weighted.Size(), 6);
    for (std::int32_t r = 0; r < 6; ++r)
        for (std::int32_t c = 0; c < 6; ++c) {
            EXPECT_EQ(plain.At(r, c), h.GetMatrixVal(r, c, false));
            EXPECT_NEAR(weighted.At(r, c), h.GetMatrixVal(r, c, true), 1e-18);
        }
}

TEST_F(Hessian, AssignCopiesMatrixAndIsotopeChoice) {
    THessian h(TIntArray{8, 1, 1});
    h.FValues(3, 2) = 0.5;
    h.FAtomsIsotopesData.SetAtomMassesBaseType(TAtomsMassesBaseType::ambExplicVals);
    h.FAtomsIsotopesData.FExplicMasses[1] = 2.014;
    THessian copy;
    copy.Assign(h);
    EXPECT_EQ(copy.CoordsCount(), 9);
    EXPECT_EQ(copy.FValues(3, 2), 0.5);
    EXPECT_EQ(copy.FAtomsIsotopesData.GetFinAtMass(1), 2.014);
    h.FValues(3, 2) = 0;
    EXPECT_EQ(copy.FValues(3, 2), 0.5);
}

// xtb's water Hessian at its optimised geometry gives xtb's own three frequencies
// (tests/data/xtb_water, made by make_water_hessian.sh) within 1 cm-1.
TEST_F(Hessian, XtbWaterHessianGivesXtbFrequencies) {
    THessian h(TIntArray{8, 1, 1});
    ASSERT_TRUE(h.LoadFromxtbHessFile(test::TestData("xtb_water/hessian")));
    TSqMatrix m = h.GetSqMat(true);
    std::unique_ptr<TSqMatrix> vectors;
    ASSERT_TRUE(m.JacDiagonalize(vectors));
    std::vector<double> freqs;
    for (std::int32_t i = 0; i < m.Size(); ++i) {
        const double ev = m.At(i, i);
        freqs.push_back(std::copysign(std::sqrt(std::abs(ev)), ev) * autocmm1coef);
    }
    std::sort(freqs.begin(), freqs.end());

    std::istringstream spectrum(test::ReadFile(test::TestData("xtb_water/vibspectrum")));
    std::vector<double> xtbfreqs;
    for (std::string line; std::getline(spectrum, line);) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.size() == 6 && w[0] != "#" && std::stod(w[2]) > 100) xtbfreqs.push_back(std::stod(w[2]));
    }
    ASSERT_EQ(xtbfreqs.size(), 3u);
    for (int i = 0; i < 6; ++i) EXPECT_LT(std::abs(freqs[static_cast<std::size_t>(i)]), 50) << i;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(freqs[static_cast<std::size_t>(6 + i)], xtbfreqs[static_cast<std::size_t>(i)], 1.0);
}

}  // namespace
}  // namespace qm
