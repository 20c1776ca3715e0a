// Cell parameters: lattice vectors, fractional/Cartesian matrices and back.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

#include "molecule/chemdata_crystal.h"

namespace qm {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;

TCrystABCParams Cell(double a, double b, double c, double alphadeg, double betadeg, double gammadeg) {
    return {a, b, c, alphadeg * kDeg, betadeg * kDeg, gammadeg * kDeg};
}

void ExpectVectNear(const TVect& actual, const TVect& expected, double tol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

void ExpectIdentity(const TRotMatrix& m, double tol) {
    const TRotMatrixAsArr a = MatToMatAsArr(m);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(a[i][j], i == j ? 1.0 : 0.0, tol) << i << "," << j;
}

double Angle(const TVect& u, const TVect& v) { return std::acos(ScalMult(u, v) / (u.VectRad() * v.VectRad())); }

TEST(CrystalCell, CubicCellVectorsAndInverse) {
    const TCrystABCParams cell = Cell(5, 5, 5, 90, 90, 90);
    TVect a, b, c;
    cell.ComputeLatticeVectors(a, b, c);
    ExpectVectNear(a, {5, 0, 0}, 1e-14);
    ExpectVectNear(b, {0, 5, 0}, 1e-14);
    ExpectVectNear(c, {0, 0, 5}, 1e-14);

    const TRotMatrixAsArr inv = MatToMatAsArr(cell.ComputeCartToFracMatrix());
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(inv[i][j], i == j ? 0.2 : 0.0, 1e-15);

    TCrystABCParams back;
    EXPECT_TRUE(ComputeABCFromLatticeVectors(a, b, c, back));
    EXPECT_NEAR(back.a, 5, 1e-14);
    EXPECT_NEAR(back.b, 5, 1e-14);
    EXPECT_NEAR(back.c, 5, 1e-14);
    EXPECT_NEAR(back.alpha, kPi / 2, 1e-14);
    EXPECT_NEAR(back.beta, kPi / 2, 1e-14);
    EXPECT_NEAR(back.gamma, kPi / 2, 1e-14);
}

TEST(CrystalCell, HexagonalCell) {
    const TCrystABCParams cell{3, 3, 5, kPi / 2, kPi / 2, 2 * kPi / 3};
    TVect a, b, c;
    cell.ComputeLatticeVectors(a, b, c);
    ExpectVectNear(a, {3, 0, 0}, 1e-14);
    ExpectVectNear(b, {-1.5, 2.598076211353316, 0}, 1e-14);
    ExpectVectNear(c, {0, 0, 5}, 1e-14);
    ExpectIdentity(MultMatrixes(cell.ComputeFracToCartMatrix(), cell.ComputeCartToFracMatrix()), 1e-14);
    ExpectIdentity(MultMatrixes(cell.ComputeCartToFracMatrix(), cell.ComputeFracToCartMatrix()), 1e-14);
}

// Cells of every system: the vectors have the cell's lengths and angles, the two
// matrices are inverse, and the parameters come back from the vectors.
struct CellCase {
    const char* name;
    double a, b, c, alpha, beta, gamma;  // degrees
};

class CrystalCellCases : public ::testing::TestWithParam<CellCase> {};

TEST_P(CrystalCellCases, VectorsMatricesAndParametersAgree) {
    const CellCase& p = GetParam();
    const TCrystABCParams cell = Cell(p.a, p.b, p.c, p.alpha, p.beta, p.gamma);
    TVect a, b, c;
    cell.ComputeLatticeVectors(a, b, c);
    EXPECT_NEAR(a.VectRad(), p.a, 1e-12);
    EXPECT_NEAR(b.VectRad(), p.b, 1e-12);
    EXPECT_NEAR(c.VectRad(), p.c, 1e-12);
    EXPECT_NEAR(Angle(b, c), cell.alpha, 1e-12);
    EXPECT_NEAR(Angle(a, c), cell.beta, 1e-12);
    EXPECT_NEAR(Angle(a, b), cell.gamma, 1e-12);
    // The standard orientation.
    EXPECT_EQ(a.y, 0.0);
    EXPECT_EQ(a.z, 0.0);
    EXPECT_EQ(b.z, 0.0);
    EXPECT_GT(b.y, 0.0);
    EXPECT_GT(c.z, 0.0);

    ExpectIdentity(MultMatrixes(cell.ComputeFracToCartMatrix(), cell.ComputeCartToFracMatrix()), 1e-12);

    TCrystABCParams back;
    EXPECT_TRUE(ComputeABCFromLatticeVectors(a, b, c, back));
    EXPECT_NEAR(back.a, cell.a, 1e-12);
    EXPECT_NEAR(back.b, cell.b, 1e-12);
    EXPECT_NEAR(back.c, cell.c, 1e-12);
    EXPECT_NEAR(back.alpha, cell.alpha, 1e-12);
    EXPECT_NEAR(back.beta, cell.beta, 1e-12);
    EXPECT_NEAR(back.gamma, cell.gamma, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Systems, CrystalCellCases,
                         ::testing::Values(CellCase{"cubic", 5, 5, 5, 90, 90, 90},
                                           CellCase{"tetragonal", 4, 4, 9, 90, 90, 90},
                                           CellCase{"orthorhombic", 3, 4, 5, 90, 90, 90},
                                           CellCase{"hexagonal", 3, 3, 5, 90, 90, 120},
                                           CellCase{"monoclinic", 7.1, 5.2, 9.3, 90, 104.5, 90},
                                           CellCase{"triclinic", 5, 6, 7, 80, 85, 95},
                                           CellCase{"rhombohedral", 6, 6, 6, 70, 70, 70},
                                           CellCase{"acute", 10, 11, 12, 60, 65, 70}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CrystalCell, TriclinicFractionalRoundTrip) {
    const TCrystABCParams cell = Cell(5, 6, 7, 80, 85, 95);
    const TRotMatrix tocart = cell.ComputeFracToCartMatrix();
    const TRotMatrix tofrac = cell.ComputeCartToFracMatrix();
    const std::array<TVect, 6> points = {TVect{0, 0, 0},       TVect{1, 0, 0},          TVect{0.25, 0.5, 0.75},
                                         TVect{-0.3, 1.7, 2.2}, TVect{0.999, 0.001, 0.5}, TVect{-3, -4, 5}};
    for (const TVect& f : points) {
        const TVect cart = RotateVect(f, tocart);
        ExpectVectNear(RotateVect(cart, tofrac), f, 1e-12);
    }
    // The fractional point (1, 1, 1) is the sum of the three vectors.
    TVect a, b, c;
    cell.ComputeLatticeVectors(a, b, c);
    ExpectVectNear(RotateVect({1, 1, 1}, tocart), SumVects(SumVects(a, b), c), 1e-12);
}

TEST(CrystalCell, VectorsOutOfTheStandardOrientation) {
    TCrystABCParams cell{1, 1, 1, 1, 1, 1};
    EXPECT_FALSE(ComputeABCFromLatticeVectors({0, 5, 0}, {5, 0, 0}, {0, 0, 5}, cell));
    EXPECT_EQ(cell.a, 0.0);  // the x component, not the length
    EXPECT_NEAR(cell.b, 5.0, 1e-14);
    EXPECT_NEAR(cell.c, 5.0, 1e-14);

    // Each of the three components that must vanish.
    TCrystABCParams p;
    EXPECT_FALSE(ComputeABCFromLatticeVectors({5, 1e-9, 0}, {0, 5, 0}, {0, 0, 5}, p));
    EXPECT_FALSE(ComputeABCFromLatticeVectors({5, 0, 1e-9}, {0, 5, 0}, {0, 0, 5}, p));
    EXPECT_FALSE(ComputeABCFromLatticeVectors({5, 0, 0}, {0, 5, -1e-9}, {0, 0, 5}, p));
    EXPECT_TRUE(ComputeABCFromLatticeVectors({5, 1e-11, -1e-11}, {0, 5, 1e-11}, {0, 0, 5}, p));
}

TEST(CrystalCell, IsZero) {
    EXPECT_TRUE(TCrystABCParams{}.IsZero());
    EXPECT_TRUE((TCrystABCParams{1e-11, 0, -1e-11, 0, 0, 1e-11}.IsZero()));
    EXPECT_FALSE((TCrystABCParams{0, 0, 1, 0, 0, 0}.IsZero()));
    EXPECT_FALSE((TCrystABCParams{0, 0, 0, 0, 0, 1e-9}.IsZero()));
}

TEST(CrystalCell, AnglesInDegrees) {
    const TCrystABCParams cell = Cell(1, 1, 1, 80, 85, 120);
    EXPECT_NEAR(cell.AlphaInDegrees(), 80, 1e-12);
    EXPECT_NEAR(cell.BetaInDegrees(), 85, 1e-12);
    EXPECT_NEAR(cell.GammaInDegrees(), 120, 1e-12);
}

TEST(CrystalCell, DegenerateCellGivesAFiniteFractionalToCartesianMatrix) {
    for (const TCrystABCParams& cell : {TCrystABCParams{}, TCrystABCParams{0, 0, 1, 0, 0, 0},
                                        TCrystABCParams{3, 4, 5, 3.0, 0.1, 0.1}}) {
        const TRotMatrixAsArr m = MatToMatAsArr(cell.ComputeFracToCartMatrix());
        for (const auto& row : m)
            for (const double v : row) EXPECT_TRUE(std::isfinite(v));
    }
}

TEST(CrystalCell, NewCellInTermsOfTheOld) {
    TRotMatrixInt m;
    m.ax = 1, m.ay = 1, m.az = 0;
    m.bx = -1, m.by = 1, m.bz = 0;
    m.cx = 0, m.cy = 0, m.cz = 1;
    TVect a, b, c;
    ComputeNewABCVectorsInTermsOfOld({5, 0, 0}, {0, 5, 0}, {0, 0, 5}, m, a, b, c);
    ExpectVectNear(a, {5, 5, 0}, 1e-13);
    ExpectVectNear(b, {-5, 5, 0}, 1e-13);
    ExpectVectNear(c, {0, 0, 5}, 1e-13);
}

TEST(CrystalCell, NewMonoclinicSupercell) {
    // 2a, b, a + c of a monoclinic cell given in the standard orientation.
    const TCrystABCParams cell = Cell(4, 5, 6, 90, 110, 90);
    TVect a, b, c;
    cell.ComputeLatticeVectors(a, b, c);
    TRotMatrixInt m;
    m.ax = 2;
    m.by = 1;
    m.cx = 1, m.cz = 1;
    TVect na, nb, nc;
    ComputeNewABCVectorsInTermsOfOld(a, b, c, m, na, nb, nc);
    ExpectVectNear(na, MultVect(a, 2), 1e-12);
    ExpectVectNear(nb, b, 1e-12);
    ExpectVectNear(nc, SumVects(a, c), 1e-12);
}

}  // namespace
}  // namespace qm
