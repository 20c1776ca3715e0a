#include <gtest/gtest.h>

#include <cmath>
#include <array>
#include <memory>
#include <vector>

#include "foundation/CurrentProjectOptions_u.h"
#include "foundation/OutProcNoPercent_u.h"
#include "foundation/matrices_u.h"
#include "foundation/qm_exception.h"
#include "foundation/tmpmathfuncs_u.h"
#include "platform/random_source.h"

namespace qm {
namespace {

TSqMatrix FromRows(const std::vector<std::vector<double>>& rows) {
    TSqMatrix m(static_cast<std::int32_t>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows.size(); ++c)
            m.At(static_cast<std::int32_t>(r), static_cast<std::int32_t>(c)) = rows[r][c];
    return m;
}

TSqMatrix RandomSymmetric(int n, std::uint64_t seed) {
    SetRandomSeed(seed);
    TSqMatrix m(n);
    for (int r = 0; r < n; ++r)
        for (int c = r; c < n; ++c) {
            const double v = Random() * 2 - 1;
            m.At(r, c) = v;
            m.At(c, r) = v;
        }
    return m;
}

// The literal method: A := J^T A J and R := R J with whole-matrix products, always on
// the first off-diagonal element of largest magnitude in row order.
void NaiveJacobi(TSqMatrix& a, TSqMatrix& r) {
    const int n = a.Size();
    r.SetSize(n);
    r.SetBlankMatrix();
    for (int iter = 0; iter < 100000; ++iter) {
        int p = -1, q = -1;
        double m = -1;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                if (i != j && std::fabs(a.At(i, j)) > m) {
                    m = std::fabs(a.At(i, j));
                    p = i;
                    q = j;
                }
        if (m < 1e-11) return;
        const double theta = 0.5 * std::atan2(2 * a.At(p, q), a.At(q, q) - a.At(p, p));
        TSqMatrix jt = TSqMatrix::CreateJacRotMatrix(n, p, q, theta);
        jt.Transponate();
        a.MultByMatrix(jt);  // J^T A
        a.Transponate();     // (J^T A)^T = A^T J
        a.MultByMatrix(jt);  // J^T A^T J
        a.Transponate();     // J^T A J
        // The products leave the two mirror elements a rounding error apart; keep A
        // symmetric so that the search meets the upper element of a pair first.
        for (int i = 0; i < n; ++i)
            for (int k = i + 1; k < n; ++k) a.At(k, i) = a.At(i, k) = (a.At(i, k) + a.At(k, i)) / 2;
        r.Transponate();
        r.MultByMatrix(jt);  // (R J)^T = J^T R^T
        r.Transponate();
    }
    FAIL() << "naive Jacobi did not converge";
}

void ExpectEigenpairs(const TSqMatrix& original, const TSqMatrix& diag, const TSqMatrix& vecs, double tol) {
    const int n = original.Size();
    for (int k = 0; k < n; ++k) {
        const double lambda = diag.At(k, k);
        for (int i = 0; i < n; ++i) {
            double av = 0;
            for (int j = 0; j < n; ++j) av += original.At(i, j) * vecs.At(j, k);
            EXPECT_NEAR(av, lambda * vecs.At(i, k), tol) << "pair " << k << " row " << i;
        }
        for (int l = 0; l < n; ++l) {
            double dot = 0;
            for (int i = 0; i < n; ++i) dot += vecs.At(i, k) * vecs.At(i, l);
            EXPECT_NEAR(dot, k == l ? 1.0 : 0.0, tol) << k << " " << l;
        }
        for (int l = 0; l < n; ++l)
            if (l != k) {
                EXPECT_NEAR(diag.At(k, l), 0, 1e-10);
            }
    }
}

TEST(NumericsSqMatrix, ElementOperations) {
    TSqMatrix m = FromRows({{1, 2}, {3, 4}});
    m.Transponate();
    EXPECT_EQ(m.At(0, 1), 3);
    EXPECT_EQ(m.At(1, 0), 2);
    m.MultRow(1, 2);
    EXPECT_EQ(m.At(1, 0), 4);
    EXPECT_EQ(m.At(1, 1), 8);
    EXPECT_EQ(m.ScalMultRows(0, 1), 1 * 4 + 3 * 8);
    m.NormalizeRow(0);
    EXPECT_NEAR(m.At(0, 0), 1 / std::sqrt(10.0), 1e-15);
    EXPECT_NEAR(m.ScalMultRows(0, 0), 1, 1e-15);
    TSqMatrix z(2);
    z.NormalizeRow(1);  // a zero row stays zero instead of becoming NaN
    EXPECT_EQ(z.At(1, 0), 0);
    EXPECT_EQ(z.At(1, 1), 0);
    z.SetBlankMatrix();
    EXPECT_EQ(z.At(0, 0), 1);
    EXPECT_EQ(z.At(0, 1), 0);
    EXPECT_THROW(z.MultRow(2, 1), Exception);
    EXPECT_THROW(z.ScalMultRows(-1, 0), Exception);
    z.SetSize(3);
    EXPECT_EQ(z.Size(), 3);
    EXPECT_EQ(z.At(0, 0), 0);
}

TEST(NumericsSqMatrix, JacobiRotationMatrix) {
    const TSqMatrix j = TSqMatrix::CreateJacRotMatrix(3, 0, 2, 0.3);
    EXPECT_DOUBLE_EQ(j.At(0, 0), std::cos(0.3));
    EXPECT_DOUBLE_EQ(j.At(2, 2), std::cos(0.3));
    EXPECT_DOUBLE_EQ(j.At(0, 2), std::sin(0.3));
    EXPECT_DOUBLE_EQ(j.At(2, 0), -std::sin(0.3));
    EXPECT_EQ(j.At(1, 1), 1);
    EXPECT_EQ(j.At(0, 1), 0);
    EXPECT_THROW(TSqMatrix::CreateJacRotMatrix(3, 0, 3, 0.1), Exception);
}

TEST(NumericsSqMatrix, MultByMatrixMultipliesFromTheLeft) {
    const TSqMatrix b = FromRows({{1, 2}, {3, 4}});
    TSqMatrix id(2);
    id.SetBlankMatrix();
    id.MultByMatrix(b);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) EXPECT_EQ(id.At(r, c), b.At(r, c));
    TSqMatrix a = FromRows({{0, 1}, {1, 0}});  // swaps rows when on the left
    a.MultByMatrix(b);                        // B A: swaps the columns of B
    EXPECT_EQ(a.At(0, 0), 2);
    EXPECT_EQ(a.At(0, 1), 1);
    EXPECT_EQ(a.At(1, 0), 4);
    EXPECT_EQ(a.At(1, 1), 3);
    TSqMatrix three(3);
    EXPECT_THROW(three.MultByMatrix(b), Exception);
}

TEST(NumericsSqMatrix, SortDiagonalWithEigenvectors) {
    TSqMatrix d = FromRows({{2, 0, 0}, {0, 7, 0}, {0, 0, 2}});
    TSqMatrix v = FromRows({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    d.SortDiagValsWithEigenVects(v, false, 0, 2);
    EXPECT_EQ(d.At(0, 0), 7);
    EXPECT_EQ(d.At(1, 1), 2);
    EXPECT_EQ(d.At(2, 2), 2);
    // Column 1 moved to the front; the two equal values keep their order.
    EXPECT_EQ(v.At(0, 0), 2);
    EXPECT_EQ(v.At(0, 1), 1);
    EXPECT_EQ(v.At(0, 2), 3);
    EXPECT_EQ(v.At(2, 0), 8);
    // A part of the diagonal: the other columns are kept.
    TSqMatrix d2 = FromRows({{9, 0, 0}, {0, 5, 0}, {0, 0, 4}});
    TSqMatrix v2 = FromRows({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    d2.SortDiagValsWithEigenVects(v2, true, 1, 2);
    EXPECT_EQ(d2.At(0, 0), 9);
    EXPECT_EQ(d2.At(1, 1), 4);
    EXPECT_EQ(v2.At(1, 0), 4);
    EXPECT_EQ(v2.At(1, 1), 6);
    EXPECT_EQ(v2.At(1, 2), 5);
}

TEST(NumericsJacobi, DiagonalMatrixNeedsOnlySorting) {
    TSqMatrix m = FromRows({{3, 0, 0}, {0, -5, 0}, {0, 0, 1}});
    std::unique_ptr<TSqMatrix> rot;
    ASSERT_TRUE(m.JacDiagonalize(rot));
    ASSERT_TRUE(rot);
    EXPECT_EQ(m.At(0, 0), -5);
    EXPECT_EQ(m.At(1, 1), 1);
    EXPECT_EQ(m.At(2, 2), 3);
    // R is the permutation of the sort: exact zeros and ones.
    const double expected[3][3] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(rot->At(r, c), expected[r][c]) << r << c;
}

TEST(NumericsJacobi, TwoByTwo) {
    TSqMatrix m = FromRows({{2, 1}, {1, 2}});
    const TSqMatrix orig = m;
    std::unique_ptr<TSqMatrix> rot;
    ASSERT_TRUE(m.JacDiagonalize(rot, true, true));
    EXPECT_NEAR(m.At(0, 0), 1, 1e-14);
    EXPECT_NEAR(m.At(1, 1), 3, 1e-14);
    EXPECT_NEAR(rot->At(0, 0), -rot->At(1, 0), 1e-14);  // along (1, -1)
    EXPECT_NEAR(rot->At(0, 1), rot->At(1, 1), 1e-14);   // along (1, 1)
    ExpectEigenpairs(orig, m, *rot, 1e-13);
    // Descending order, unsorted order.
    TSqMatrix d = orig;
    ASSERT_TRUE(d.JacDiagonalize(rot, true, false));
    EXPECT_NEAR(d.At(0, 0), 3, 1e-14);
    TSqMatrix u = orig;
    ASSERT_TRUE(u.JacDiagonalize(rot, false, false));
    ExpectEigenpairs(orig, u, *rot, 1e-13);
}

// The eigenpairs of the literal Jacobi method: the same eigenvalues, and for each the
// same eigenvector up to its sign (random matrices have distinct eigenvalues).
TEST(NumericsJacobi, AgreesWithTheLiteralMethod) {
    for (int n : {3, 6, 9, 16}) {
        TSqMatrix a = RandomSymmetric(n, 100 + n);
        TSqMatrix naive = a;
        TSqMatrix naiverot;
        NaiveJacobi(naive, naiverot);
        naive.SortDiagValsWithEigenVects(naiverot, true, 0, n - 1);
        std::unique_ptr<TSqMatrix> rot;
        TSqMatrix fast = a;
        ASSERT_TRUE(fast.JacDiagonalize(rot, true, true));
        for (int k = 0; k < n; ++k) {
            EXPECT_NEAR(fast.At(k, k), naive.At(k, k), 1e-12) << n;
            double dot = 0;
            for (int i = 0; i < n; ++i) dot += rot->At(i, k) * naiverot.At(i, k);
            const double sign = dot < 0 ? -1 : 1;
            for (int i = 0; i < n; ++i) EXPECT_NEAR(rot->At(i, k), sign * naiverot.At(i, k), 1e-9) << n << " " << k;
        }
    }
}

// Indices that no off-diagonal element couples (elements below 1e-11 couple nothing)
// keep their values and the unit vectors along them in their places; a coupled block
// keeps its places, its eigenvalues ascending there (the layout of a Hessian whose
// translations and rotations are projected out, unsorted).
TEST(NumericsJacobi, UncoupledIndicesKeepTheirPlaces) {
    TSqMatrix m = RandomSymmetric(8, 21);
    for (int i : {0, 1, 5})
        for (int k = 0; k < 8; ++k)
            if (k != i) m.At(i, k) = m.At(k, i) = 0;
    m.At(0, 0) = 7;
    m.At(1, 1) = -2;
    m.At(5, 5) = 0.25;
    m.At(1, 5) = m.At(5, 1) = 1e-12;
    const TSqMatrix orig = m;
    std::unique_ptr<TSqMatrix> rot;
    ASSERT_TRUE(m.JacDiagonalize(rot, false, true));
    for (const auto& [i, value] : std::vector<std::pair<int, double>>{{0, 7}, {1, -2}, {5, 0.25}}) {
        EXPECT_EQ(m.At(i, i), value);
        for (int r = 0; r < 8; ++r) {
            EXPECT_EQ(rot->At(r, i), r == i ? 1.0 : 0.0) << i << " " << r;
            EXPECT_EQ(rot->At(i, r), r == i ? 1.0 : 0.0) << i << " " << r;
        }
    }
    const int coupled[] = {2, 3, 4, 6, 7};
    for (int k = 1; k < 5; ++k) EXPECT_LE(m.At(coupled[k - 1], coupled[k - 1]), m.At(coupled[k], coupled[k]));
    ExpectEigenpairs(orig, m, *rot, 1e-10);
}

// Each eigenvector has its component of largest magnitude positive.
TEST(NumericsJacobi, LargestComponentOfEachVectorIsPositive) {
    TSqMatrix m = RandomSymmetric(40, 5);
    std::unique_ptr<TSqMatrix> rot;
    ASSERT_TRUE(m.JacDiagonalize(rot));
    for (int k = 0; k < 40; ++k) {
        double largest = 0;
        for (int i = 0; i < 40; ++i)
            if (std::fabs(rot->At(i, k)) > std::fabs(largest)) largest = rot->At(i, k);
        EXPECT_GT(largest, 0) << k;
    }
}

TEST(NumericsJacobi, RandomMatricesGiveOrthonormalEigenpairs) {
    for (int n : {1, 2, 7, 40}) {
        TSqMatrix a = RandomSymmetric(n, 7 * n);
        const TSqMatrix orig = a;
        std::unique_ptr<TSqMatrix> rot;
        ASSERT_TRUE(a.JacDiagonalize(rot));
        ASSERT_EQ(rot->Size(), n);
        ExpectEigenpairs(orig, a, *rot, 1e-9);
        double trace = 0;
        for (int i = 0; i < n; ++i) trace += orig.At(i, i);
        double sum = 0;
        for (int i = 0; i < n; ++i) {
            sum += a.At(i, i);
            if (i > 0) {
                EXPECT_LE(a.At(i - 1, i - 1), a.At(i, i));
            }
        }
        EXPECT_NEAR(sum, trace, 1e-10);
    }
}

TEST(NumericsJacobi, DegenerateEigenvalues) {
    // Eigenvalues 1, 1, 4.
    TSqMatrix m = FromRows({{2, 1, 1}, {1, 2, 1}, {1, 1, 2}});
    const TSqMatrix orig = m;
    std::unique_ptr<TSqMatrix> rot;
    ASSERT_TRUE(m.JacDiagonalize(rot));
    EXPECT_NEAR(m.At(0, 0), 1, 1e-12);
    EXPECT_NEAR(m.At(1, 1), 1, 1e-12);
    EXPECT_NEAR(m.At(2, 2), 4, 1e-12);
    ExpectEigenpairs(orig, m, *rot, 1e-12);
}

TEST(NumericsJacobi, MatrixLargerThanTheOldRotationLimit) {
    // About four rotations per off-diagonal pair: 250 x 250 needs more than 100000.
    TSqMatrix a = RandomSymmetric(250, 3);
    const TSqMatrix orig = a;
    std::unique_ptr<TSqMatrix> rot;
    ASSERT_TRUE(a.JacDiagonalize(rot));
    // Spot checks of A v = lambda v.
    for (int k : {0, 125, 249}) {
        for (int i : {0, 100, 249}) {
            double av = 0;
            for (int j = 0; j < 250; ++j) av += orig.At(i, j) * rot->At(j, k);
            EXPECT_NEAR(av, a.At(k, k) * rot->At(i, k), 1e-9);
        }
    }
}

TEST(NumericsJacobi, EmptyMatrix) {
    TSqMatrix m;
    std::unique_ptr<TSqMatrix> rot;
    ASSERT_TRUE(m.JacDiagonalize(rot));
    ASSERT_TRUE(rot);
    EXPECT_EQ(rot->Size(), 0);
}

TEST(NumericsJacobi, NonFiniteMatrixFails) {
    for (double bad : {std::nan(""), HUGE_VAL}) {
        TSqMatrix m = FromRows({{1, bad}, {bad, 2}});
        std::unique_ptr<TSqMatrix> rot;
        try {
            m.JacDiagonalize(rot);
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "JACOBI DIAGONALIZATION FAILS");
        }
        EXPECT_FALSE(rot);
        EXPECT_EQ(m.At(0, 0), 1);
    }
    EXPECT_FALSE(OutProcNoPercentForm().View().Visible());
}

TEST(NumericsJacobi, StopLeavesEverythingUnchanged) {
    TSqMatrix m = FromRows({{2, 1}, {1, 2}});
    std::unique_ptr<TSqMatrix> rot;
    FProgramStopped = true;
    const bool ok = m.JacDiagonalize(rot);
    FProgramStopped = false;
    EXPECT_FALSE(ok);
    EXPECT_FALSE(rot);
    EXPECT_EQ(m.At(0, 1), 1);
    EXPECT_EQ(m.At(0, 0), 2);
    EXPECT_FALSE(OutProcNoPercentForm().View().Visible());
}

TEST(NumericsJacobi, ShowsTheBusyWindowWithStopButton) {
    TSqMatrix m = FromRows({{2, 1}, {1, 2}});
    std::unique_ptr<TSqMatrix> rot;
    ASSERT_TRUE(m.JacDiagonalize(rot));
    const ProgressView& view = OutProcNoPercentForm().View();
    EXPECT_EQ(view.Label().rfind("Diagonalizing the matrix using the Jacobi algorithm", 0), 0u);
    EXPECT_EQ(view.ButtonCaption(), "Stop");
    EXPECT_FALSE(view.Visible());
}

TEST(NumericsJacobi, PackedThreeByThree) {
    TRotMatrix res;
    TVect eigen;
    const double f[6] = {1, 0, 2, 0, 0, 3};
    ASSERT_TRUE(GAMJACDIA(f, res, eigen, true));
    EXPECT_EQ(eigen.x, 1);
    EXPECT_EQ(eigen.y, 2);
    EXPECT_EQ(eigen.z, 3);
    EXPECT_EQ(res.ax, 1);
    EXPECT_EQ(res.by, 1);
    EXPECT_EQ(res.cz, 1);
    EXPECT_EQ(res.bx, 0);

    // xx = 2, yx = 1, yy = 2, zx = 0, zy = 0, zz = 5: eigenvalues 1, 3, 5.
    const std::array<double, 6> g{2, 1, 2, 0, 0, 5};
    ASSERT_TRUE(GAMJACDIA(g, res, eigen, false));
    EXPECT_NEAR(eigen.x, 5, 1e-12);
    EXPECT_NEAR(eigen.y, 3, 1e-12);
    EXPECT_NEAR(eigen.z, 1, 1e-12);
    // Column 1 (b) is the eigenvector of 3: along (1, 1, 0).
    EXPECT_NEAR(std::fabs(res.bx), std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(res.bx, res.by, 1e-12);
    EXPECT_NEAR(res.bz, 0, 1e-12);
}

}  // namespace
}  // namespace qm
