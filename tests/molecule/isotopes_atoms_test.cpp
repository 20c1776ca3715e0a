// Per-atom masses of a job: isotope per element, isotope per atom, explicit masses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/qm_exception.h"
#include "molecule/NucSE_u_isotopes.h"
#include "molecule/chemdata_isotopes.h"

namespace qm {
namespace {

using ::testing::ThrowsMessage;
using Mode = TAtomsMassesBaseType;

constexpr double kH1 = 1.0078250321, kD = 2.0141017780, kC12 = 12.0, kC13 = 13.0033548378, kO16 = 15.9949146221;

// The compiled-in isotope table for every test; the program's table is put back after.
class AtomsIsotopes : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = std::make_unique<TIsotopesTable>(IsotopesData);
        auto table = std::make_unique<TIsotopesTable>();
        std::vector<std::string> lines;
        std::string line;
        for (const char c : BuiltInIsotopesDataText()) {
            if (c == '\n') {
                lines.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        ParseNistIsotopesData(lines, *table);
        IsotopesData = *table;
    }
    void TearDown() override { IsotopesData = *saved_; }

    // Methanol with a dummy atom: C, O, H, H, H, H, X.
    const TIntArray atoms_{6, 8, 1, 1, 1, 1, 0};

private:
    std::unique_ptr<TIsotopesTable> saved_;
};

TEST_F(AtomsIsotopes, StartsWithTheMainIsotopeOfEveryElement) {
    const TAtomsIsotopesData data(atoms_);
    EXPECT_EQ(data.AtomMassesBaseType(), Mode::ambTypeIsotopes);
    EXPECT_EQ(data.FChosenIsotopesArr.Count(), AtomTypesCount);
    const double expected[] = {kC12, kO16, kH1, kH1, kH1, kH1, 0.0};
    for (int i = 0; i < 7; ++i) EXPECT_DOUBLE_EQ(data.GetFinAtMass(i), expected[i]) << i;
    const TDoubleArray all = data.GetFinMassesOfAtomsAsArray();
    ASSERT_EQ(all.Count(), 7);
    for (int i = 0; i < 7; ++i) EXPECT_DOUBLE_EQ(all[i], expected[i]);
    EXPECT_DOUBLE_EQ(data.GetFinMassOfAtomType(8), kO16);
}

TEST_F(AtomsIsotopes, OneChoicePerElement) {
    TAtomsIsotopesData data(atoms_);
    data.FChosenIsotopesArr[6] = -1;  // average carbon
    data.FChosenIsotopesArr[1] = 1;   // deuterium for every hydrogen
    EXPECT_NEAR(data.GetFinAtMass(0), 12.0107, 5e-5);
    for (int i = 2; i < 6; ++i) EXPECT_DOUBLE_EQ(data.GetFinAtMass(i), kD);
    EXPECT_NEAR(data.GetFinMassOfAtomType(6), 12.0107, 5e-5);

    data.AssignCurrCalsIsotopes();  // back to the main isotopes
    EXPECT_DOUBLE_EQ(data.GetFinAtMass(2), kH1);
}

TEST_F(AtomsIsotopes, OneChoicePerAtom) {
    TAtomsIsotopesData data(atoms_);
    data.SetAtomMassesBaseType(Mode::ambAtomsIsotopes);
    ASSERT_EQ(data.FChosenIsotopesArr.Count(), 7);
    data.FChosenIsotopesArr[0] = 1;  // carbon 13
    data.FChosenIsotopesArr[3] = 1;  // one deuterium
    data.FChosenIsotopesArr[4] = -1;
    EXPECT_DOUBLE_EQ(data.GetFinAtMass(0), kC13);
    EXPECT_DOUBLE_EQ(data.GetFinAtMass(2), kH1);
    EXPECT_DOUBLE_EQ(data.GetFinAtMass(3), kD);
    EXPECT_NEAR(data.GetFinAtMass(4), 1.00794, 5e-5);
    EXPECT_EQ(data.GetFinAtMass(6), 0);
    EXPECT_EQ(data.GetFinMassOfAtomType(6), 0);  // only per element

    // Back to one choice per element: the table is sized to 106 and refilled.
    data.SetAtomMassesBaseType(Mode::ambTypeIsotopes);
    EXPECT_EQ(data.FChosenIsotopesArr.Count(), AtomTypesCount);
    EXPECT_DOUBLE_EQ(data.GetFinAtMass(0), kC12);
    EXPECT_DOUBLE_EQ(data.GetFinAtMass(3), kH1);
}

TEST_F(AtomsIsotopes, ExplicitMasses) {
    TAtomsIsotopesData data(atoms_);
    data.SetAtomMassesBaseType(Mode::ambExplicVals);
    ASSERT_EQ(data.FExplicMasses.Count(), 7);
    EXPECT_EQ(data.GetFinAtMass(1), 0);  // new items of a fresh array
    for (int i = 0; i < 7; ++i) data.FExplicMasses[i] = 10.0 + i;
    for (int i = 0; i < 7; ++i) EXPECT_EQ(data.GetFinAtMass(i), 10.0 + i);
    EXPECT_EQ(data.GetFinMassOfAtomType(6), 0);

    // A copy is independent.
    TAtomsIsotopesData copy(TIntArray{1});
    copy.Assign(data);
    EXPECT_EQ(copy.AtomMassesBaseType(), Mode::ambExplicVals);
    EXPECT_EQ(copy.AtomsCount(), 7);
    data.FExplicMasses[2] = 99;
    EXPECT_EQ(copy.GetFinAtMass(2), 12.0);
}

TEST_F(AtomsIsotopes, BadIndicesRaiseInsteadOfReadingAnywhere) {
    TAtomsIsotopesData data(atoms_);
    EXPECT_THAT([&] { data.GetFinAtMass(7); }, ThrowsMessage<Exception>("Incorrect atom number"));
    EXPECT_THAT([&] { data.GetFinAtMass(-1); }, ThrowsMessage<Exception>("Incorrect atom number"));
    EXPECT_THAT([&] { data.GetFinMassOfAtomType(106); }, ThrowsMessage<Exception>("Incorrect atom type"));
    data.FChosenIsotopesArr[8] = 21;
    EXPECT_THAT([&] { data.GetFinAtMass(1); }, ThrowsMessage<Exception>("Problem with isotopes identification."));
    data.FChosenIsotopesArr[8] = -2;
    EXPECT_THAT([&] { data.GetFinAtMass(1); }, ThrowsMessage<Exception>("Problem with isotopes identification."));

    TAtomsIsotopesData strange(TIntArray{6, 300});
    EXPECT_DOUBLE_EQ(strange.GetFinAtMass(0), kC12);
    EXPECT_THAT([&] { strange.GetFinAtMass(1); }, ThrowsMessage<Exception>("Incorrect atom type"));
    EXPECT_THAT([&] { strange.SetAtomMassesBaseType(Mode::ambAtomsIsotopes); },
                ThrowsMessage<Exception>("Incorrect atom type"));
}

TEST_F(AtomsIsotopes, NoAtoms) {
    TAtomsIsotopesData data(TIntArray{});
    EXPECT_EQ(data.GetFinMassesOfAtomsAsArray().Count(), 0);
    data.SetAtomMassesBaseType(Mode::ambAtomsIsotopes);
    EXPECT_EQ(data.FChosenIsotopesArr.Count(), 0);
    data.SetAtomMassesBaseType(Mode::ambExplicVals);
    EXPECT_EQ(data.FExplicMasses.Count(), 0);
}

}  // namespace
}  // namespace qm
