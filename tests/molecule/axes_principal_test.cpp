// Principal axes of inertia, linearity and the atom-matching tolerances.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "molecule/MolData_axes.h"
#include "molecule/chemdata_isotopes.h"
#include "molecule/moldata_test_helpers.h"

namespace qm {
namespace {

using ::testing::ThrowsMessage;
using test::Types;

// The compiled-in isotope table for every test; the program's table is put back after.
class PrincipalAxes : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = std::make_unique<TIsotopesTable>(IsotopesData);
        auto table = std::make_unique<TIsotopesTable>();
        std::vector<std::string> lines(1);
        for (const char c : BuiltInIsotopesDataText()) {
            if (c == '\n')
                lines.emplace_back();
            else
                lines.back() += c;
        }
        ParseNistIsotopesData(lines, *table);
        IsotopesData = *table;
    }
    void TearDown() override { IsotopesData = *saved_; }

private:
    std::unique_ptr<TIsotopesTable> saved_;
};

TMoldataWithA MakeA(std::initializer_list<test::AtomSpec> atoms) {
    TMoldataWithA mol;
    for (const test::AtomSpec& a : atoms) mol.AddAtom(static_cast<TAtomType>(a.type), a.pos);
    return mol;
}

TMoldataWithA RandomMolecule(int count, double size, std::uint32_t seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> u(-size, size);
    const int types[] = {1, 6, 7, 8, 16, 0};
    TMoldataWithA mol;
    for (int i = 0; i < count; ++i)
        mol.AddAtom(static_cast<TAtomType>(types[i % 6]), {u(gen) + 3, u(gen) - 1, u(gen) + 7});
    return mol;
}

TDoubleArray MainMasses(const TMolDataSource& mol) {
    TDoubleArray m;
    for (const TAtomInfo& a : mol.Atoms()) m.Add(IsotopesData[a.AtomType].MainIsotopeMass());
    return m;
}

// Inertia tensor (Ixx, Ixy, Iyy, Ixz, Iyz, Izz) and mass centre of a molecule.
std::array<double, 6> Tensor(const TMolDataSource& mol, const TDoubleArray& m) {
    std::array<double, 6> t{};
    for (std::int32_t i = 0; i < mol.AtomsCount(); ++i) {
        const TVect& p = mol.Atom(i).Pos;
        t[0] += m[i] * (p.y * p.y + p.z * p.z);
        t[1] -= m[i] * p.x * p.y;
        t[2] += m[i] * (p.x * p.x + p.z * p.z);
        t[3] -= m[i] * p.x * p.z;
        t[4] -= m[i] * p.y * p.z;
        t[5] += m[i] * (p.x * p.x + p.y * p.y);
    }
    return t;
}

void ExpectVectNear(const TVect& actual, const TVect& expected, double tol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

TEST_F(PrincipalAxes, SlantedLinearMolecule) {
    // O=C=O along (1, 2, 3) away from the origin.
    const TVect dir = NormalizedVect({1, 2, 3});
    const TVect o{1, -2, 0.5};
    TMoldataWithA mol = MakeA({{8, SumVects(o, MultVect(dir, -1.16))}, {6, o}, {8, SumVects(o, MultVect(dir, 1.16))}});
    const TMoldataWithA original = mol;

    const TVect moments = mol.SetPrincipalAxes();
    EXPECT_NEAR(moments.x, 0.0, 1e-10);
    const double expected = 2 * IsotopesData[8].MainIsotopeMass() * 1.16 * 1.16;
    EXPECT_NEAR(moments.y, expected, 1e-9);
    EXPECT_NEAR(moments.z, expected, 1e-9);
    for (const TAtomInfo& a : mol.Atoms()) {
        EXPECT_NEAR(a.Pos.y, 0.0, 1e-12);
        EXPECT_NEAR(a.Pos.z, 0.0, 1e-12);
    }
    EXPECT_NEAR(std::fabs(mol.Atom(0).Pos.x), 1.16, 1e-12);

    mol.RestoreOldAxes();
    for (std::int32_t i = 0; i < 3; ++i) ExpectVectNear(mol.Atom(i).Pos, original.Atom(i).Pos, 1e-12);

    TMoldataWithA again = original;
    EXPECT_TRUE(again.IsLinear());
    for (std::int32_t i = 0; i < 3; ++i) ExpectVectNear(again.Atom(i).Pos, original.Atom(i).Pos, 1e-12);
}

TEST_F(PrincipalAxes, LinearityOfSmallMolecules) {
    struct Case {
        const char* name;
        std::vector<test::AtomSpec> atoms;
        bool linear;
    };
    const std::vector<Case> cases = {
        {"atom", {{6, {1, 2, 3}}}, true},
        {"diatomic", {{1, {0, 0, 0}}, {9, {0.3, 0.4, 0.5}}}, true},
        {"water", {{8, {0, 0, 0}}, {1, {0.96, 0, 0}}, {1, {-0.24, 0.93, 0}}}, false},
        {"bent triatomic", {{6, {0, 0, 0}}, {6, {1.2, 0, 0}}, {6, {2.4, 0.01, 0}}}, false},
    };
    for (const Case& c : cases) {
        TMoldataWithA mol;
        for (const auto& a : c.atoms) mol.AddAtom(static_cast<TAtomType>(a.type), a.pos);
        const TMoldataWithA original = mol;
        EXPECT_EQ(mol.IsLinear(), c.linear) << c.name;
        for (std::int32_t i = 0; i < mol.AtomsCount(); ++i)
            ExpectVectNear(mol.Atom(i).Pos, original.Atom(i).Pos, 1e-12);
    }
}

TEST_F(PrincipalAxes, FrameOfRandomMolecules) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        TMoldataWithA mol = RandomMolecule(5 + static_cast<int>(seed) * 3, 4.0, seed);
        const TMoldataWithA original = mol;
        TTranslation trans;
        const TVect moments = mol.SetPrincipalAxes(trans);
        EXPECT_EQ(trans, mol.PrincipalAxesTrans());
        EXPECT_NEAR(GetMatrixDet(trans.rotmatrix), 1.0, 1e-12) << seed;
        EXPECT_LE(moments.x, moments.y);
        EXPECT_LE(moments.y, moments.z);

        const TDoubleArray masses = MainMasses(mol);
        const std::array<double, 6> t = Tensor(mol, masses);
        EXPECT_NEAR(t[0], moments.x, 1e-9);
        EXPECT_NEAR(t[2], moments.y, 1e-9);
        EXPECT_NEAR(t[5], moments.z, 1e-9);
        EXPECT_LE(std::fabs(t[1]) + std::fabs(t[3]) + std::fabs(t[4]), 1e-9);
        ExpectVectNear(mol.MassCenterWithCustomAtMasses(masses), {0, 0, 0}, 1e-12);
        // The recorded motion maps the original positions onto the new ones.
        for (std::int32_t i = 0; i < mol.AtomsCount(); ++i)
            ExpectVectNear(MoveRotateVect(original.Atom(i).Pos, trans), mol.Atom(i).Pos, 1e-12);

        mol.RestoreOldAxes();
        for (std::int32_t i = 0; i < mol.AtomsCount(); ++i)
            ExpectVectNear(mol.Atom(i).Pos, original.Atom(i).Pos, 1e-12);
    }
}

TEST_F(PrincipalAxes, LargeMolecule) {
    TMoldataWithA mol = RandomMolecule(3000, 30.0, 99);
    // Moments of about 1e7 amu A^2: the frame is found, diagonal to the precision of
    // the sums.
    const TVect moments = mol.SetPrincipalAxes();
    EXPECT_GT(moments.x, 1e6);
    EXPECT_LE(moments.x, moments.y);
    EXPECT_LE(moments.y, moments.z);
    EXPECT_NEAR(GetMatrixDet(mol.PrincipalAxesTrans().rotmatrix), 1.0, 1e-12);
    const std::array<double, 6> t = Tensor(mol, MainMasses(mol));
    EXPECT_LE(std::fabs(t[1]) + std::fabs(t[3]) + std::fabs(t[4]), 1e-9 * moments.z);
}

TEST_F(PrincipalAxes, CustomMasses) {
    TMoldataWithA mol = MakeA({{0, {0, 0, 0}}, {0, {4, 0, 0}}});
    const TVect moments = mol.SetPrincipalAxesWithCustomMasses(TDoubleArray{1.0, 3.0});
    ExpectVectNear(moments, {0, 12, 12}, 1e-12);
    ExpectVectNear(mol.PrincipalAxesTrans().pos, {-3, 0, 0}, 1e-12);
    EXPECT_NEAR(std::fabs(mol.Atom(0).Pos.x), 3.0, 1e-12);
    EXPECT_NEAR(std::fabs(mol.Atom(1).Pos.x), 1.0, 1e-12);
}

TEST_F(PrincipalAxes, MassCountMustMatch) {
    TMoldataWithA mol = MakeA({{6, {0, 0, 0}}, {6, {1, 0, 0}}});
    EXPECT_THAT([&] { mol.SetPrincipalAxesWithCustomMasses(TDoubleArray{12.0}); },
                ThrowsMessage<Exception>("Error"));
    EXPECT_EQ(mol.Atom(1).Pos, (TVect{1, 0, 0}));
    TMoldataWithA empty;
    EXPECT_THAT([&] { empty.SetPrincipalAxesWithCustomMasses(TDoubleArray{12.0}); },
                ThrowsMessage<Exception>("Error"));
}

TEST_F(PrincipalAxes, EmptyMoleculeKeepsTheLastMotion) {
    TMoldataWithA mol;
    const TTranslation custom{{1, 2, 3}, EulerMatrix(0.1, 0.2, 0.3)};
    mol.SetPrincipalAxesTrans(custom);
    EXPECT_EQ(mol.SetPrincipalAxes(), (TVect{0, 0, 0}));
    EXPECT_EQ(mol.PrincipalAxesTrans(), custom);
}

TEST_F(PrincipalAxes, RestoreBeforeAnyMotionChangesNothing) {
    TMoldataWithA mol = MakeA({{6, {1, 2, 3}}, {8, {-1, 0.5, 2}}});
    mol.RestoreOldAxes();
    EXPECT_EQ(mol.Atom(0).Pos, (TVect{1, 2, 3}));
    EXPECT_EQ(mol.Atom(1).Pos, (TVect{-1, 0.5, 2}));
}

TEST_F(PrincipalAxes, EqualWeights) {
    TMoldataWithA mol = RandomMolecule(12, 3.0, 4);
    const std::vector<int> types = Types(mol);
    TMoldataWithA carbon = mol;
    TDoubleArray equal;
    for (int i = 0; i < 12; ++i) equal.Add(IsotopesData[6].MainIsotopeMass());
    const TVect expected = carbon.SetPrincipalAxesWithCustomMasses(equal);

    const TVect moments = mol.SetPrincipalAxes_NoWeights();
    ExpectVectNear(moments, expected, 1e-9);
    EXPECT_EQ(Types(mol), types);
    EXPECT_EQ(mol.PrincipalAxesTrans(), carbon.PrincipalAxesTrans());
    for (std::int32_t i = 0; i < mol.AtomsCount(); ++i) ExpectVectNear(mol.Atom(i).Pos, carbon.Atom(i).Pos, 1e-12);
}

TEST_F(PrincipalAxes, DummyAtomsWeighNothing) {
    // A dummy atom far away does not move the mass centre.
    TMoldataWithA mol = MakeA({{6, {0, 0, 0}}, {6, {2, 0, 0}}, {0, {50, 50, 50}}});
    mol.SetPrincipalAxes();
    ExpectVectNear(mol.PrincipalAxesTrans().pos, {-1, 0, 0}, 1e-12);
}

TEST(MatchingTolerances, StartValuesAndSetting) {
    EXPECT_EQ(MaxPossibleDist, 1.0);
    EXPECT_EQ(MaxPossibleDist2, 1.0);
    EXPECT_EQ(BaseMaxPossibleDist, 2.0);
    EXPECT_EQ(BaseMaxPossibleDist2, 4.0);
    SetMaxPossibleDistances(2, 4);
    EXPECT_EQ(MaxPossibleDist, 2.0);
    EXPECT_EQ(MaxPossibleDist2, 4.0);
    EXPECT_EQ(BaseMaxPossibleDist, 4.0);
    EXPECT_EQ(BaseMaxPossibleDist2, 16.0);
    SetMaxPossibleDistances(1, 2);
    EXPECT_EQ(MaxPossibleDist2, 1.0);
    EXPECT_EQ(BaseMaxPossibleDist2, 4.0);
}

}  // namespace
}  // namespace qm
