// The exact test of a named point group and the symmetry-unique atoms.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "molecule/MolData_axes.h"
#include "molecule/MolData_u.h"
#include "molecule/moldata_test_helpers.h"

namespace qm {
namespace {

using test::MakeMol;
using test::Values;

class SymmetryExact : public ::testing::Test {
protected:
    void SetUp() override {
        savedmax_ = MaxPossibleDist;
        savedbase_ = BaseMaxPossibleDist;
        SetMaxPossibleDistances(1.0, 2.0);
    }
    void TearDown() override { SetMaxPossibleDistances(savedmax_, savedbase_); }

private:
    double savedmax_ = 1.0;
    double savedbase_ = 2.0;
};

// Water with its twofold axis along x, in the xy plane.
TMolData WaterAlongX(double h1dy = 0.0) {
    return MakeMol({{8, {0.1173, 0, 0}}, {1, {-0.4692, 0.7572 + h1dy, 0}}, {1, {-0.4692, -0.7572, 0}}});
}

// Methane with its twofold axes along x, y and z.
TMolData Methane() {
    const double a = 0.629;
    return MakeMol({{6, {0, 0, 0}}, {1, {a, a, a}}, {1, {-a, -a, a}}, {1, {-a, a, -a}}, {1, {a, -a, -a}}});
}

// Ethylene along z in the yz plane; the first hydrogen sits on the second carbon.
TMolData Ethylene() {
    return MakeMol({{6, {0, 0, 0.667}},
                    {6, {0, 0, -0.667}},
                    {1, {0, 0.923, -1.238}},
                    {1, {0, -0.923, -1.238}},
                    {1, {0, 0.923, 1.238}},
                    {1, {0, -0.923, 1.238}}});
}

TEST_F(SymmetryExact, NamedGroupsOfSymmetricMolecules) {
    const struct {
        const char* what;
        TMolData mol;
        const char* group;
        bool has;
    } cases[] = {
        {"water", WaterAlongX(), "C2v", true},     {"water", WaterAlongX(), "c2V", true},
        {"water", WaterAlongX(), "C2", true},      {"water", WaterAlongX(), "Cs", true},
        {"water", WaterAlongX(), "C3v", false},    {"water", WaterAlongX(), "D2h", false},
        {"water", WaterAlongX(), "Ci", false},     {"methane", Methane(), "Td", true},
        {"methane", Methane(), "T", true},         {"methane", Methane(), "D2d", true},
        {"methane", Methane(), "Oh", false},       {"methane", Methane(), "Th", false},
        {"ethylene", Ethylene(), "D2h", true},     {"ethylene", Ethylene(), "C2h", true},
        {"ethylene", Ethylene(), "D4h", false},    {"ethylene", Ethylene(), "Ci", true},
    };
    for (const auto& c : cases) EXPECT_EQ(c.mol.IsPointGroup(c.group), c.has) << c.what << " " << c.group;
}

TEST_F(SymmetryExact, NamesThatNeverFit) {
    const TMolData water = WaterAlongX();
    for (const char* name : {"C1", "c1", " C1 ", "kh", "KH", "x2", "", "c0v", "auto"})
        EXPECT_FALSE(water.IsPointGroup(name)) << name;
    EXPECT_FALSE(TMolData().IsPointGroup("Cs"));
}

TEST_F(SymmetryExact, ToleranceIsTwoMillionthsOfAnAngstrom) {
    EXPECT_TRUE(WaterAlongX(1e-7).IsPointGroup("C2v"));
    EXPECT_FALSE(WaterAlongX(1e-5).IsPointGroup("C2v"));
    EXPECT_TRUE(WaterAlongX(1e-5).IsPointGroup("Cs"));  // the molecular plane still holds
}

TEST_F(SymmetryExact, SymmetryUniqueAtoms) {
    std::optional<TIntArray> unique;
    ASSERT_TRUE(WaterAlongX().IsPointGroup("C2v", true, unique));
    ASSERT_TRUE(unique);
    EXPECT_EQ(Values(*unique), (std::vector<std::int32_t>{0, 1}));

    ASSERT_TRUE(Methane().IsPointGroup("Td", true, unique));
    EXPECT_EQ(Values(*unique), (std::vector<std::int32_t>{0, 1}));

    // The carbon chosen is the one nearest to the chosen hydrogen.
    ASSERT_TRUE(Ethylene().IsPointGroup("D2h", true, unique));
    EXPECT_EQ(Values(*unique), (std::vector<std::int32_t>{1, 2}));

    // In a lower group more atoms are unique.
    ASSERT_TRUE(Ethylene().IsPointGroup("Cs", true, unique));
    EXPECT_EQ(unique->Count(), 3);  // the plane between the carbons pairs them

    // A failed test gives no list; without the request none is made.
    EXPECT_FALSE(WaterAlongX().IsPointGroup("C3v", true, unique));
    EXPECT_FALSE(unique);
    ASSERT_TRUE(WaterAlongX().IsPointGroup("C2v", false, unique));
    EXPECT_FALSE(unique);
}

}  // namespace
}  // namespace qm
