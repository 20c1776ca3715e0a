#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "foundation/geometry.h"
#include "foundation/qm_exception.h"
#include "platform/random_source.h"

namespace qm {
namespace {

constexpr double kPi = std::numbers::pi;

::testing::AssertionResult VectNear(const TVect& got, const TVect& want, double tol = 1e-12) {
    if (std::fabs(got.x - want.x) <= tol && std::fabs(got.y - want.y) <= tol && std::fabs(got.z - want.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << "), want ("
                                         << want.x << ", " << want.y << ", " << want.z << ")";
}

::testing::AssertionResult MatNear(const TRotMatrix& got, const TRotMatrix& want, double tol = 1e-12) {
    const TRotMatrixAsArr g = MatToMatAsArr(got), w = MatToMatAsArr(want);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!(std::fabs(g[i][j] - w[i][j]) <= tol))
                return ::testing::AssertionFailure()
                       << "element [" << i << "][" << j << "] is " << g[i][j] << ", want " << w[i][j];
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult IsRotation(const TRotMatrix& m, double tol = 1e-12) {
    if (!MatNear(MultMatrixes(m, UnderMatrix(m)), BlankMatrix(), tol)) return ::testing::AssertionFailure() << "not orthonormal";
    if (std::fabs(GetMatrixDet(m) - 1) > tol) return ::testing::AssertionFailure() << "det " << GetMatrixDet(m);
    return ::testing::AssertionSuccess();
}

TRotMatrix Diag(double a, double b, double c) { return {a, 0, 0, 0, b, 0, 0, 0, c}; }

// R * diag * R^T: a symmetric matrix with the given eigenvalues.
TRotMatrix Symmetric(const TRotMatrix& r, double a, double b, double c) {
    return MultMatrixes(MultMatrixes(UnderMatrix(r), Diag(a, b, c)), r);
}

double EigenComponent(const TVect& e, int i) { return i == 0 ? e.x : (i == 1 ? e.y : e.z); }

// Each column c of v satisfies m * c = eigen * c, the columns are orthonormal and the
// eigenvalues are ordered by magnitude.
void ExpectEigenSystem(const TRotMatrix& m, const TRotMatrix& v, const TVect& eigen, bool ascend, double tol) {
    std::array<TVect, 3> cols;
    v.GetAsLatticeVects(cols);
    double scale = 1;
    for (int i = 0; i < 3; ++i) scale = std::max(scale, std::fabs(EigenComponent(eigen, i)));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(VectNear(RotateVect(cols[i], m), MultVect(cols[i], EigenComponent(eigen, i)), tol * scale))
            << "column " << i;
    }
    EXPECT_TRUE(MatNear(MultMatrixes(v, UnderMatrix(v)), BlankMatrix(), 1e-12));
    for (int i = 0; i < 2; ++i) {
        const double a = std::fabs(EigenComponent(eigen, i)), b = std::fabs(EigenComponent(eigen, i + 1));
        if (ascend)
            EXPECT_LE(a, b);
        else
            EXPECT_GE(a, b);
    }
}

TEST(GeometryJacobi, PlaneRotationLayout) {
    const TRotMatrix j = JacRotMatrix(0, 2, 0.3);
    const double c = std::cos(0.3), s = std::sin(0.3);
    EXPECT_EQ(j, (TRotMatrix{c, 0, s, 0, 1, 0, -s, 0, c}));
    EXPECT_EQ(JacRotMatrix(2, 1, 0.3), (TRotMatrix{1, 0, 0, 0, c, -s, 0, s, c}));
    EXPECT_EQ(JacRotMatrix(3, 0, 0.3), BlankMatrix());
    EXPECT_EQ(JacRotMatrix(0, -1, 0.3), BlankMatrix());
}

TEST(GeometryJacobi, DiagonalInputIsOnlySorted) {
    TVect eigen;
    EXPECT_EQ(JacDiagonalizeMatrix(Diag(3, -5, 1), eigen, true), (TRotMatrix{0, 1, 0, 0, 0, 1, 1, 0, 0}));
    EXPECT_EQ(eigen, (TVect{1, 3, -5}));  // columns e2, e0, e1
    EXPECT_EQ(JacDiagonalizeMatrix(Diag(3, -5, 1), eigen, false), (TRotMatrix{0, 1, 0, 1, 0, 0, 0, 0, 1}));
    EXPECT_EQ(eigen, (TVect{-5, 3, 1}));  // columns e1, e0, e2
    // Equal magnitudes keep their order.
    EXPECT_EQ(JacDiagonalizeMatrix(Diag(2, -2, 2), eigen, true), BlankMatrix());
    EXPECT_EQ(eigen, (TVect{2, -2, 2}));
    EXPECT_EQ(JacDiagonalizeMatrix(NilMatrix(), eigen, false), BlankMatrix());
    EXPECT_EQ(eigen, (TVect{0, 0, 0}));
}

TEST(GeometryJacobi, RandomSymmetricMatrices) {
    std::mt19937 gen(20240601);
    std::uniform_real_distribution<double> val(-10, 10);
    for (int n = 0; n < 200; ++n) {
        TRotMatrixAsArr a{};
        for (int i = 0; i < 3; ++i)
            for (int j = i; j < 3; ++j) a[i][j] = a[j][i] = val(gen);
        const TRotMatrix m = MatAsArrToMat(a);
        for (const bool ascend : {true, false}) {
            TVect eigen;
            const TRotMatrix v = JacDiagonalizeMatrix(m, eigen, ascend);
            ExpectEigenSystem(m, v, eigen, ascend, 1e-9);
            EXPECT_NEAR(eigen.x + eigen.y + eigen.z, a[0][0] + a[1][1] + a[2][2], 1e-9);
        }
    }
}

TEST(GeometryJacobi, DegenerateAndLargeInertiaTensors) {
    const TRotMatrix r = EulerMatrix(0.4, 1.0, -2.1);
    struct Case {
        double a, b, c;
    };
    const Case cases[] = {{1, 1, 4}, {5, 5, 5}, {0, 0, 3}, {1e-6, 2e-6, 3e-6}, {120.5, 3400.25, 3410},
                          {2.5e5, 7.1e5, 9.0e5}};
    for (const auto& c : cases) {
        const TRotMatrix m = Symmetric(r, c.a, c.b, c.c);
        TVect eigen;
        const TRotMatrix v = JacDiagonalizeMatrix(m, eigen, true);
        ExpectEigenSystem(m, v, eigen, true, 1e-9);
        EXPECT_NEAR(eigen.x, c.a, 1e-9 * c.c);
        EXPECT_NEAR(eigen.y, c.b, 1e-9 * c.c);
        EXPECT_NEAR(eigen.z, c.c, 1e-9 * c.c);
    }
}

TEST(GeometryJacobi, VeryLargeInertiaTensorsConverge) {
    // Elements far above 1 leave rounding residues above any fixed tolerance; the
    // diagonalisation must still end (a protein's tensor is easily 1e8 amu A^2).
    std::mt19937 gen(77);
    std::uniform_real_distribution<double> ang(0, 2 * kPi), val(0.1, 1);
    for (const double scale : {1e6, 1e7, 1e8, 1e10, 1e12}) {
        for (int n = 0; n < 40; ++n) {
            const TRotMatrix r = EulerMatrix(ang(gen), ang(gen), ang(gen));
            TRotMatrix m = Symmetric(r, val(gen) * scale, val(gen) * scale, val(gen) * scale);
            m.bx = m.ay;
            m.cx = m.az;
            m.cy = m.bz;
            TVect eigen;
            TRotMatrix v;
            ASSERT_NO_THROW(v = JacDiagonalizeMatrix(m, eigen, false)) << "scale " << scale;
            ExpectEigenSystem(m, v, eigen, false, 1e-9);
        }
    }
}

TEST(GeometryJacobi, NonConvergingInputRaises) {
    // A quarter turn has no real eigenvectors in the xy plane; every Jacobi rotation
    // leaves it as it is.
    TVect eigen{7, 8, 9};
    try {
        JacDiagonalizeMatrix(ZAxisRotationMatrix(kPi / 2), eigen, true);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "JACOBI DIAGONALIZATION FAILS");
    }
    EXPECT_EQ(eigen, (TVect{7, 8, 9}));
}

TEST(GeometryJacobi, NonFiniteInputRaisesAndLeavesEigenAlone) {
    TRotMatrix m = Diag(1, 2, 3);
    m.bx = m.ay = std::nan("");
    TVect eigen{7, 8, 9};
    try {
        JacDiagonalizeMatrix(m, eigen, true);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "JACOBI DIAGONALIZATION FAILS");
    }
    EXPECT_EQ(eigen, (TVect{7, 8, 9}));
    m = Diag(1, HUGE_VAL, 3);
    EXPECT_THROW(JacDiagonalizeMatrix(m, eigen, false), Exception);
}

TEST(GeometryInterpolation, RotMatrixInPowerEnds) {
    const TRotMatrix m = EulerMatrix(0.3, 0.9, 2.0);
    EXPECT_EQ(RotMatrixInPower(m, 0), BlankMatrix());
    EXPECT_EQ(RotMatrixInPower(m, 1e-11), BlankMatrix());
    EXPECT_EQ(RotMatrixInPower(m, 1), m);
    EXPECT_EQ(RotMatrixInPower(BlankMatrix(), 0.37), BlankMatrix());
    EXPECT_EQ(RotMatrixInPower(TRotMatrix{std::nan(""), 0, 0, 0, 1, 0, 0, 0, 1}, 0.5), BlankMatrix());
    EXPECT_EQ(RotMatrixInPower(m, std::nan("")), BlankMatrix());
}

TEST(GeometryInterpolation, RotMatrixInPowerOfSimpleTurns) {
    SetRandomSeed(21);
    for (const double t : {0.1, 0.5, 0.75, 1.5}) {
        EXPECT_TRUE(MatNear(RotMatrixInPower(ZAxisRotationMatrix(1.2), t), ZAxisRotationMatrix(1.2 * t), 1e-12));
        const TRotMatrix rx = RotateMatrixByx(BlankMatrix(), 0.8);
        EXPECT_TRUE(MatNear(RotMatrixInPower(rx, t), RotateMatrixByx(BlankMatrix(), 0.8 * t), 1e-12));
        const TRotMatrix ax = AxisRotationMatrix({1, -2, 0}, 2.5);
        EXPECT_TRUE(MatNear(RotMatrixInPower(ax, t), AxisRotationMatrix({1, -2, 0}, 2.5 * t), 1e-12));
        // The twist about z comes first, then the swing of the z axis.
        const TRotMatrix both = MultMatrixes(ZAxisRotationMatrix(0.5), RotateMatrixByx(BlankMatrix(), 0.8));
        EXPECT_TRUE(MatNear(RotMatrixInPower(both, t),
                            MultMatrixes(ZAxisRotationMatrix(0.5 * t), RotateMatrixByx(BlankMatrix(), 0.8 * t)), 1e-12));
    }
    const TRotMatrix m = EulerMatrix(0.3, 0.9, 2.0);
    EXPECT_TRUE(MatNear(RotMatrixInPower(m, 1 - 1e-7), m, 1e-5));
}

TEST(GeometryInterpolation, RotMatrixInPowerIsSmoothRotation) {
    SetRandomSeed(22);
    const TRotMatrix m = EulerMatrix(0.3, 0.9, 2.0);
    TRotMatrix prev = BlankMatrix();
    for (int i = 1; i <= 100; ++i) {
        const TRotMatrix p = RotMatrixInPower(m, i / 100.0);
        EXPECT_TRUE(IsRotation(p));
        EXPECT_TRUE(MatNear(p, prev, 0.05)) << "step " << i;
        prev = p;
    }
    EXPECT_TRUE(MatNear(prev, m, 1e-12));
    // A turn of z onto -z swings about some axis perpendicular to z.
    const TRotMatrix half = RotMatrixInPower(RotateMatrixByx(BlankMatrix(), kPi), 0.5);
    EXPECT_TRUE(IsRotation(half));
    EXPECT_NEAR(RotateVect({0, 0, 1}, half).z, 0, 1e-3);
}

TEST(GeometryInterpolation, MiddleRotMatrix) {
    SetRandomSeed(23);
    const TRotMatrix a = EulerMatrix(-0.5, 0.2, 1.0);
    const TRotMatrix b = EulerMatrix(1.5, 2.2, -0.3);
    EXPECT_EQ(MiddleRotMatrix(a, b, 0), a);
    EXPECT_TRUE(MatNear(MiddleRotMatrix(a, b, 1), b, 1e-12));
    EXPECT_TRUE(MatNear(MiddleRotMatrix(BlankMatrix(), ZAxisRotationMatrix(1.2), 0.5), ZAxisRotationMatrix(0.6), 1e-12));
    EXPECT_TRUE(MatNear(MiddleRotMatrix(a, MultMatrixes(a, ZAxisRotationMatrix(1.2)), 0.25),
                        MultMatrixes(a, ZAxisRotationMatrix(0.3)), 1e-12));
    for (const double t : {0.2, 0.5, 0.9}) EXPECT_TRUE(IsRotation(MiddleRotMatrix(a, b, t)));
}

TEST(GeometryInterpolation, MiddlePositionKeepsCentreOnLinearPath) {
    SetRandomSeed(24);
    const TPosition p1{{1, 2, 3}, EulerMatrix(-0.5, 0.2, 1.0)};
    const TPosition p2{{-4, 0.5, 2}, EulerMatrix(1.5, 2.2, -0.3)};
    const TVect rotcent{0.7, -1.1, 5};
    EXPECT_EQ(MiddlePosition(p1, p2, rotcent, 0), p1);
    EXPECT_EQ(MiddlePosition(p1, p2, rotcent, 1), p2);
    for (const double t : {0.1, 0.5, 0.8}) {
        const TPosition mid = MiddlePosition(p1, p2, rotcent, t);
        const TVect want = SumVects(MultVect(MoveRotateVect(rotcent, p1), 1 - t), MultVect(MoveRotateVect(rotcent, p2), t));
        EXPECT_TRUE(VectNear(MoveRotateVect(rotcent, mid), want, 1e-12));
        EXPECT_TRUE(MatNear(mid.rotmatrix, MiddleRotMatrix(p1.rotmatrix, p2.rotmatrix, t), 1e-12));
    }
}

TEST(GeometryInterpolation, AngleBetweenPositions) {
    const TPosition p{{1, 2, 3}, EulerMatrix(0.1, 0.7, 0.2)};
    EXPECT_NEAR(AngleBetweenPositions(p, p), 0, 1e-7);
    const TPosition id{{0, 0, 0}, BlankMatrix()};
    const TPosition turned{{5, 5, 5}, RotateMatrixByx(BlankMatrix(), kPi / 2)};
    EXPECT_NEAR(AngleBetweenPositions(id, turned), kPi / 2, 1e-12);
    // A turn about the viewing axis does not change the direction.
    const TPosition spun{{0, 0, 0}, ZAxisRotationMatrix(1.0)};
    EXPECT_NEAR(AngleBetweenPositions(id, spun), 0, 1e-7);
}

}  // namespace
}  // namespace qm
