// The exactly sized arrays and the rectangular tables.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/UniversalArrays_u.h"

namespace qm {
namespace {

template <class A>
std::vector<int> ItemsOf(const A& a) {
    return std::vector<int>(a.begin(), a.end());
}

using Rows = std::vector<std::vector<int>>;

template <class A>
Rows RowsOf(const A& a) {
    Rows rows;
    for (int r = 0; r < a.Height(); ++r) {
        rows.emplace_back();
        for (int c = 0; c < a.Width(); ++c) rows.back().push_back(a.GetItem(c, r));
    }
    return rows;
}

template <class A>
void Fill(A& a, const Rows& rows) {
    a.SetCount(rows.empty() ? 0 : static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int r = 0; r < a.Height(); ++r)
        for (int c = 0; c < a.Width(); ++c) a.SetItem(c, r, rows[r][c]);
}

TEST(ContainersSimpleArray, SetCountResizesExactlyAndKeepsThePrefix) {
    TRiAnySimpleArray<int> a;
    a.InitAndSetCount(2);
    a[0] = 4;
    a[1] = 5;
    a.SetCount(3);
    EXPECT_EQ(ItemsOf(a), (std::vector<int>{4, 5, 0}));
    a.SetCount(1);
    EXPECT_EQ(ItemsOf(a), std::vector<int>{4});
    a.SetCount(2);  // storage length follows the count: nothing comes back
    EXPECT_EQ(ItemsOf(a), (std::vector<int>{4, 0}));
    a.Finalize();
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(a.Items(), nullptr);
    EXPECT_THROW(a.SetCount(-2), Exception);
}

TEST(ContainersSimpleArray, AssignGivesAnIndependentCopy) {
    TRiAnySimpleArray<int> src;
    src.InitAndSetCount(3, "source");
    for (int i = 0; i < 3; ++i) src.SetItem(i, i + 1);
    TRiAnySimpleArray<int> dst;
    dst.InitAndSetCount(10);
    dst.Assign(src);
    src[0] = 100;
    EXPECT_EQ(ItemsOf(dst), (std::vector<int>{1, 2, 3}));
    TRiAnySimpleArray<int> copy = dst;
    copy[1] = -1;
    EXPECT_EQ(dst.GetItem(1), 2);
    dst.Assign(dst);
    EXPECT_EQ(ItemsOf(dst), (std::vector<int>{1, 2, 3}));
}

TEST(ContainersSimpleArray, BooleanItemsAreAddressable) {
    TRiAnySimpleArray<bool> flags;
    flags.InitAndSetCount(5);
    bool* raw = flags.Items();
    raw[3] = true;
    EXPECT_FALSE(flags[0]);
    EXPECT_TRUE(flags.GetItem(3));
    flags.SetCount(7);
    EXPECT_TRUE(flags[3]);
    EXPECT_FALSE(flags[6]);
}

TEST(ContainersSimpleArray, ClassFamily) {
    TAnySimpleArray<double> a;
    EXPECT_EQ(a.Count(), 0);
    a.SetCount(2);
    a.Item(1) = 2.5;
    a.SetCount(2);
    EXPECT_EQ(a.GetItem(1), 2.5);
    a.SetCount(1);
    a.SetCount(2);
    EXPECT_EQ(a.GetItem(1), 0.0);
}

TEST(Containers2dArray, SetCountAlwaysZeroes) {
    TRiAnySimple2dArray<int> a;
    Fill(a, {{1, 2}, {3, 4}, {5, 6}});
    a.SetCount(2, 3);
    EXPECT_EQ(RowsOf(a), (Rows{{0, 0}, {0, 0}, {0, 0}}));
    a.SetItem(1, 2, 9);
    a.InitAndSetCount(4, 1);
    EXPECT_EQ(RowsOf(a), (Rows{{0, 0, 0, 0}}));
    a.Finalize();
    EXPECT_EQ(a.Width(), 0);
    EXPECT_EQ(a.Height(), 0);
    EXPECT_THROW(a.SetCount(-1, 2), Exception);
}

TEST(Containers2dArray, ColumnComesFirst) {
    TSimple2dArray<int> a(3, 2);
    EXPECT_EQ(a.Width(), 3);
    EXPECT_EQ(a.Height(), 2);
    a.SetItem(2, 1, 7);  // column 2 of row 1
    EXPECT_EQ(a.Row(1)[2], 7);
    EXPECT_EQ(a(2, 1), 7);
    a(0, 1) = 5;
    EXPECT_EQ(RowsOf(a), (Rows{{0, 0, 0}, {5, 0, 7}}));
}

TEST(Containers2dArray, ExchangeRowsAndCols) {
    struct Case {
        Rows in;
        int width, height;
        Rows out;
    };
    const std::vector<Case> cases = {
        {{{1, 2, 3}, {4, 5, 6}}, 2, 3, {{1, 4}, {2, 5}, {3, 6}}},
        {{{1, 4}, {2, 5}, {3, 6}}, 3, 2, {{1, 2, 3}, {4, 5, 6}}},
        {{{1, 2, 3, 4}}, 1, 4, {{1}, {2}, {3}, {4}}},
        {{{8}}, 1, 1, {{8}}},
        {{{1, 2}, {3, 4}}, 2, 2, {{1, 3}, {2, 4}}},
    };
    for (const Case& c : cases) {
        TRiAnySimple2dArray<int> v;
        Fill(v, c.in);
        v.ExchangeRowsAndCols();
        EXPECT_EQ(v.Width(), c.width);
        EXPECT_EQ(v.Height(), c.height);
        EXPECT_EQ(RowsOf(v), c.out);
        TSimple2dArray<int> k;
        Fill(k, c.in);
        k.ExchangeRowsAndCols();
        EXPECT_EQ(RowsOf(k), c.out);
    }
    TRiAnySimple2dArray<int> empty;
    empty.SetCount(0, 3);
    empty.ExchangeRowsAndCols();
    EXPECT_EQ(empty.Width(), 3);
    EXPECT_EQ(empty.Height(), 0);
}

TEST(Containers2dArray, ClassAssignTakesTheSourceSizes) {
    TSimple2dArray<int> src;
    Fill(src, {{1, 2, 3}, {4, 5, 6}});
    TSimple2dArray<int> dst(5, 5);
    dst.Assign(src);
    EXPECT_EQ(dst.Width(), 3);
    EXPECT_EQ(dst.Height(), 2);
    EXPECT_EQ(RowsOf(dst), RowsOf(src));

    TSimple2dArray<int> same;
    Fill(same, {{9, 9, 9}, {9, 9, 9}});
    same.Assign(src);
    EXPECT_EQ(RowsOf(same), (Rows{{1, 2, 3}, {4, 5, 6}}));
    src.SetItem(0, 0, 100);
    EXPECT_EQ(same.GetItem(0, 0), 1);

    same.Assign(same);
    EXPECT_EQ(RowsOf(same), (Rows{{1, 2, 3}, {4, 5, 6}}));
    same.Clear();
    EXPECT_EQ(same.Width(), 0);
    EXPECT_EQ(same.Height(), 0);
}

TEST(Containers2dArray, MovedFromTablesAndArraysAreEmpty) {
    TSimple2dArray<int> t(2, 3);
    TSimple2dArray<int> moved = std::move(t);
    EXPECT_EQ(moved.Height(), 3);
    EXPECT_EQ(t.Width(), 0);   // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(t.Height(), 0);  // NOLINT(bugprone-use-after-move)
    TRiAnySimple2dArray<int> v;
    v.InitAndSetCount(1, 1);
    TRiAnySimple2dArray<int> w;
    w = std::move(v);
    EXPECT_EQ(v.Height(), 0);  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(w.Width(), 1);
    TRiAnySimpleArray<int> s;
    s.InitAndSetCount(4);
    TRiAnySimpleArray<int> s2 = std::move(s);
    EXPECT_EQ(s.Count(), 0);  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(s2.Count(), 4);
}

TEST(Containers2dArray, ValueAssignIsIndependentAndSelfSafe) {
    TRiAnySimple2dArray<double> src;
    src.InitAndSetCount(2, 2);
    src(1, 1) = 3.5;
    TRiAnySimple2dArray<double> dst;
    dst.Assign(src);
    src(1, 1) = 0;
    EXPECT_EQ(dst.GetItem(1, 1), 3.5);
    dst.Assign(dst);
    EXPECT_EQ(dst.GetItem(1, 1), 3.5);
    TRiAnySimple2dArray<double> copy = dst;
    copy(1, 1) = 1;
    EXPECT_EQ(dst(1, 1), 3.5);
}

}  // namespace
}  // namespace qm
