#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/mymathfuncs_u.h"
#include "platform/random_source.h"

namespace qm {
namespace {

// Fills a system from rows of coefficients (equation by equation) and right-hand sides.
void Fill(TLinearSystem& s, const std::vector<std::vector<double>>& rows, const std::vector<double>& rhs) {
    s.setcount(static_cast<std::int32_t>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            s.SetItemSafe(static_cast<std::int32_t>(c), static_cast<std::int32_t>(r), rows[r][c]);
        s.AddValueSafe(static_cast<std::int32_t>(r), rhs[r]);
    }
}

TEST(NumericsLinearSystem, SolvesSmallSystems) {
    TLinearSystem s;
    Fill(s, {{2, 1}, {1, 3}}, {3, 5});
    ASSERT_TRUE(s.GetResValues());
    EXPECT_NEAR(s.ResValue(0), 0.8, 1e-14);
    EXPECT_NEAR(s.ResValue(1), 1.4, 1e-14);
}

TEST(NumericsLinearSystem, ZeroFirstPivotExchangesEquations) {
    TLinearSystem s;
    // y + z = 3, x + y = 3, x + z = 4
    Fill(s, {{0, 1, 1}, {1, 1, 0}, {1, 0, 1}}, {3, 3, 4});
    ASSERT_TRUE(s.Diagonalize());
    // Equation 0 is now x + y = 3, whose x coefficient was never scaled.
    EXPECT_EQ(s.Item(0, 0), 1);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (r != c) {
                EXPECT_NEAR(s.Item(c, r), 0, 1e-14) << r << "," << c;
            }
    ASSERT_TRUE(s.GetResValues());
    EXPECT_NEAR(s.ResValue(0), 2, 1e-14);
    EXPECT_NEAR(s.ResValue(1), 1, 1e-14);
    EXPECT_NEAR(s.ResValue(2), 2, 1e-14);
}

TEST(NumericsLinearSystem, SingularSystemsFail) {
    struct Case {
        std::vector<std::vector<double>> rows;
        std::vector<double> rhs;
        const char* name;
    };
    const Case cases[] = {
        {{{1, 1}, {2, 2}}, {1, 2}, "dependent equations"},
        {{{1, 1}, {1, 1}}, {1, 2}, "inconsistent equations"},
        {{{0, 0}, {0, 0}}, {0, 0}, "all zero"},
        {{{1, 0, 0}, {0, 0, 0}, {0, 0, 1}}, {1, 1, 1}, "zero row and column"},
        {{{1, NAN}, {0, 1}}, {1, 1}, "not a number"},
        {{{1, 0}, {0, 1}}, {INFINITY, 1}, "infinite right-hand side"},
    };
    for (const Case& c : cases) {
        TLinearSystem s;
        Fill(s, c.rows, c.rhs);
        EXPECT_FALSE(s.GetResValues()) << c.name;
    }
}

TEST(NumericsLinearSystem, EmptySystemSolvesTrivially) {
    TLinearSystem s;
    EXPECT_TRUE(s.GetResValues());
    EXPECT_TRUE(s.ResValues().empty());
    TLinearSystem neg(-4);
    EXPECT_EQ(neg.Count(), 0);
}

TEST(NumericsLinearSystem, SafeAccessorsIgnoreOutOfRange) {
    TLinearSystem s(2);
    s.SetItemSafe(2, 0, 5);
    s.SetItemSafe(0, -1, 5);
    s.AddItemSafe(-1, 0, 5);
    s.AddValueSafe(7, 1);
    s.SetItemSafe(0, 1, 2);
    s.AddItemSafe(0, 1, 3);
    s.SetItemSafe(1, 1, 4);
    EXPECT_EQ(s.Item(0, 1), 5);
    EXPECT_EQ(s.tfGetSumInRow(1), 9);
    EXPECT_EQ(s.tfGetSumInRow(0), 0);
    EXPECT_EQ(s.tfGetSumInRow(5), 0);
    EXPECT_EQ(s.Item(9, 9), 0);
}

TEST(NumericsLinearSystem, SetcountClearsButKeepsConstraintSwitch) {
    TLinearSystem s(3);
    s.SetDiagonalConstraints(3);
    s.SetItemSafe(0, 0, 7);
    s.setcount(4);
    EXPECT_TRUE(s.UseConstraints());
    EXPECT_EQ(s.Count(), 4);
    EXPECT_EQ(s.Item(0, 0), 0);
    s.Clear();
    EXPECT_EQ(s.Count(), 0);
}

TEST(NumericsLinearSystem, DiagonalConstraintBands) {
    TLinearSystem s(5);
    s.SetDiagonalConstraints(3);
    EXPECT_TRUE(s.UseConstraints());
    EXPECT_EQ(s.ColumnBand(0), (TLinearSystemBand{0, 1}));
    EXPECT_EQ(s.ColumnBand(2), (TLinearSystemBand{1, 3}));
    EXPECT_EQ(s.RowBand(4), (TLinearSystemBand{3, 4}));
    s.SetDiagonalConstraints(4);  // 4 div 2 = 2
    EXPECT_EQ(s.RowBand(2), (TLinearSystemBand{0, 4}));
}

TEST(NumericsLinearSystem, UpdateConstraintsFindsBands) {
    TLinearSystem s(4);
    s.SetItemSafe(0, 1, 2);      // column 0: equations 1 and 3
    s.SetItemSafe(0, 3, -1);
    s.SetItemSafe(2, 2, 1e-11);  // too small to count
    s.SetItemSafe(3, 0, 5);      // column 3: only equation 0
    s.UpdateConstraints();
    EXPECT_TRUE(s.UseConstraints());
    EXPECT_EQ(s.ColumnBand(0), (TLinearSystemBand{1, 3}));
    EXPECT_EQ(s.ColumnBand(1), (TLinearSystemBand{3, 0}));  // empty column
    EXPECT_EQ(s.ColumnBand(2), (TLinearSystemBand{3, 0}));
    // The first search runs over 0..n-2 and the last one down to 1, so a single entry in
    // equation 0 gives beg 0 and last 0.
    EXPECT_EQ(s.ColumnBand(3), (TLinearSystemBand{0, 0}));
    EXPECT_EQ(s.RowBand(0), (TLinearSystemBand{3, 3}));
    EXPECT_EQ(s.RowBand(1), (TLinearSystemBand{0, 0}));
    EXPECT_EQ(s.RowBand(2), (TLinearSystemBand{3, 0}));
}

TEST(NumericsLinearSystem, PivotSearchPrefersFirstNonZeroElseLargest) {
    TLinearSystem s(4);
    for (int r = 0; r < 4; ++r) s.SetItemSafe(0, r, std::vector<double>{0, 1e-12, 5e-11, -5e-11}[r]);
    EXPECT_EQ(s.FirstNonZeroOrMaxItemInColumn(0, 0, 3), 2);  // first of equal magnitudes
    s.SetItemSafe(1, 1, 2e-10);
    s.SetItemSafe(1, 3, 9);
    EXPECT_EQ(s.FirstNonZeroOrMaxItemInColumn(1, 0, 3), 1);
    EXPECT_EQ(s.FirstNonZeroOrMaxItemInColumn(1, 2, 3), 3);
}

TEST(NumericsLinearSystem, RowOperations) {
    TLinearSystem s;
    Fill(s, {{1, 2}, {3, 4}}, {5, 6});
    s.SwapRows(0, 1);
    EXPECT_EQ(s.Item(0, 0), 3);
    EXPECT_EQ(s.Value(0), 6);
    s.AddRowToAnother(0, 1, -2);  // (1, 2 | 5) - 2 (3, 4 | 6)
    EXPECT_EQ(s.Item(0, 1), -5);
    EXPECT_EQ(s.Item(1, 1), -6);
    EXPECT_EQ(s.Value(1), -7);
}

// A random system with some structure; the solution must satisfy every equation.
void ExpectSolves(const std::vector<std::vector<double>>& rows, const std::vector<double>& rhs,
                  const std::vector<double>& x, double tol) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        double sum = 0;
        for (std::size_t c = 0; c < rows.size(); ++c) sum += rows[r][c] * x[c];
        EXPECT_NEAR(sum, rhs[r], tol) << "equation " << r;
    }
}

TEST(NumericsLinearSystem, DenseRandomSystemsWithZeroPivots) {
    SetRandomSeed(11);
    for (int n : {1, 2, 5, 30}) {
        std::vector<std::vector<double>> rows(n, std::vector<double>(n));
        std::vector<double> rhs(n);
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) rows[r][c] = Random() * 2 - 1;
            rhs[r] = Random() * 10 - 5;
        }
        if (n > 1) {
            rows[0][0] = 0;  // forces a row exchange
            rows[n - 1][n - 1] = 0;
        }
        TLinearSystem s;
        Fill(s, rows, rhs);
        ASSERT_TRUE(s.GetResValues()) << n;
        ExpectSolves(rows, rhs, s.ResValues(), 1e-9);
    }
}

TEST(NumericsLinearSystem, BandedSystemsAgreeWithAndWithoutLimits) {
    SetRandomSeed(5);
    const int n = 60;
    std::vector<std::vector<double>> rows(n, std::vector<double>(n, 0.0));
    std::vector<double> rhs(n);
    for (int r = 0; r < n; ++r) {
        for (int c = std::max(0, r - 2); c <= std::min(n - 1, r + 2); ++c) rows[r][c] = Random() - 0.5;
        rows[r][r] += 3;
        rhs[r] = Random();
    }
    TLinearSystem plain, diag, derived;
    Fill(plain, rows, rhs);
    Fill(diag, rows, rhs);
    Fill(derived, rows, rhs);
    diag.SetDiagonalConstraints(5);
    derived.UpdateConstraints();
    ASSERT_TRUE(plain.GetResValues());
    ASSERT_TRUE(diag.GetResValues());
    ASSERT_TRUE(derived.GetResValues());
    ExpectSolves(rows, rhs, plain.ResValues(), 1e-12);
    for (int i = 0; i < n; ++i) {
        EXPECT_NEAR(diag.ResValue(i), plain.ResValue(i), 1e-13);
        EXPECT_NEAR(derived.ResValue(i), plain.ResValue(i), 1e-13);
    }
}

TEST(NumericsLinearSystem, BandedSystemWithRowExchangeStillSolves) {
    // Column 1 is non-zero only in equation 0, so its band ends there; elimination then
    // leaves a zero pivot in column 1 whose only usable replacement (equation 3, filled in
    // by the first step) lies outside that band.
    std::vector<std::vector<double>> rows = {{1, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 1, 1}, {1, 0, 0, 1}};
    std::vector<double> rhs = {1, 2, 3, 4};
    TLinearSystem s;
    Fill(s, rows, rhs);
    s.UpdateConstraints();
    EXPECT_EQ(s.ColumnBand(1), (TLinearSystemBand{0, 0}));
    ASSERT_TRUE(s.GetResValues());
    ExpectSolves(rows, rhs, s.ResValues(), 1e-12);
}

}  // namespace
}  // namespace qm
