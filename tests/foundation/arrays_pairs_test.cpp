#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "foundation/arrays.h"
#include "foundation/qm_exception.h"

namespace qm {
namespace {

using ::testing::ElementsAre;

TEST(PairArrays, GrowTo1000ThenDouble) {
    TDoubleWithPointerArray d;
    TIntWithPointerArray n;
    d.Add(1.0, nullptr);
    n.Add(1, nullptr);
    EXPECT_EQ(d.Capacity(), 1000);
    EXPECT_EQ(n.Capacity(), 1000);
    for (int i = 1; i < 1001; ++i) {
        d.Add(GetDoubleWithPointer(i, nullptr));
        n.Add(TIntWithPointer{i, nullptr});
    }
    EXPECT_EQ(d.Capacity(), 2000);
    EXPECT_EQ(n.Capacity(), 2000);
    EXPECT_EQ(d.GetValue(1000).val, 1000.0);
    EXPECT_EQ(n.GetValue(1000).val, 1000);
}

TEST(DoubleWithPointerSort, CarriesThePointersAndIsStableAscending) {
    int p1 = 0, p2 = 0, p3 = 0, p4 = 0;
    TDoubleWithPointerArray a;
    a.Add(3, &p1);
    a.Add(1, &p2);
    a.Add(1, &p3);
    a.Add(2, &p4);
    a.QSort(true);
    std::vector<double> vals;
    std::vector<void*> points;
    for (const auto& p : a) {
        vals.push_back(p.val);
        points.push_back(p.point);
    }
    EXPECT_THAT(vals, ElementsAre(1, 1, 2, 3));
    EXPECT_THAT(points, ElementsAre(&p2, &p3, &p4, &p1));
}

TEST(DoubleWithPointerSort, DescendingExchangesTwoEqualValues) {
    int p1 = 0, p2 = 0;
    TDoubleWithPointerArray a;
    a.Add(5, &p1);
    a.Add(5, &p2);
    a.QSort(false);
    EXPECT_EQ(a[0].point, &p2);
    EXPECT_EQ(a[1].point, &p1);
    a.QSort(true);
    EXPECT_EQ(a[0].point, &p2);
}

TEST(DoubleWithPointerSort, MatchesAStableSortOnLargeInputs) {
    std::mt19937 gen(9);
    std::uniform_int_distribution<int> dist(0, 50);
    std::vector<int> tags(30000);
    TDoubleWithPointerArray a;
    for (auto& t : tags) a.Add(dist(gen) * 0.25, &t);
    // Values that differ only in their last bits.
    double x = 7.0;
    for (int i = 0; i < 40; ++i) {
        a.Add(x, &tags[i]);
        x = std::nextafter(x, 0.0);
    }
    std::vector<TDoubleWithPointer> expected(a.begin(), a.end());
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& l, const auto& r) { return l.val < r.val; });
    a.QSort(true);
    ASSERT_EQ(a.Count(), static_cast<std::int32_t>(expected.size()));
    for (std::int32_t i = 0; i < a.Count(); ++i) {
        ASSERT_EQ(a[i].val, expected[i].val) << i;
        ASSERT_EQ(a[i].point, expected[i].point) << i;
    }

    a.QSort(false);
    for (std::int32_t i = 1; i < a.Count(); ++i) ASSERT_GE(a[i - 1].val, a[i].val) << i;
}

// The selection sort by value, literally: the first of equal extremes is taken.
std::vector<TIntWithPointer> NaiveSelectionSort(std::vector<TIntWithPointer> v, bool ascending) {
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
        std::size_t best = i;
        for (std::size_t j = i + 1; j < v.size(); ++j)
            if (v[j].val != v[best].val && ((v[j].val < v[best].val) == ascending)) best = j;
        std::swap(v[i], v[best]);
    }
    return v;
}

TEST(IntWithPointerSort, MatchesTheSelectionSortOnTies) {
    std::mt19937 gen(4);
    std::uniform_int_distribution<int> dist(-3, 3);
    std::vector<int> tags(64);
    for (int round = 0; round < 100; ++round) {
        TIntWithPointerArray a;
        for (int i = 0; i < 1 + round % 64; ++i) a.Add(dist(gen), &tags[i]);
        for (const bool ascending : {true, false}) {
            TIntWithPointerArray sorted = a;
            const auto expected = NaiveSelectionSort({a.begin(), a.end()}, ascending);
            if (round % 2)
                sorted.Sort(ascending);
            else
                sorted.QSort(ascending);
            for (std::int32_t i = 0; i < sorted.Count(); ++i) {
                ASSERT_EQ(sorted[i].val, expected[i].val) << round << " " << i;
                ASSERT_EQ(sorted[i].point, expected[i].point) << round << " " << i;
            }
        }
    }
}

TIntWithPointerArray Keys(const std::vector<std::int32_t>& keys) {
    TIntWithPointerArray a;
    for (const auto k : keys) a.Add(k, nullptr);
    return a;
}

std::vector<bool> Flags(const TBoolArray& a) { return std::vector<bool>(a.begin(), a.end()); }

TEST(RepeatingValues, KeepsTheSmallestOrLargestCriterion) {
    const auto a = Keys({7, 3, 7, 7});
    const TDoubleArray kriterias{0.5, 0.1, 0.2, 0.9};
    const auto bigger = a.QQRemoveRepeatingValues(10, kriterias, true, nullptr, 0, 1);
    ASSERT_TRUE(bigger.has_value());
    EXPECT_THAT(Flags(*bigger), ElementsAre(true, false, false, true));
    const auto smaller = a.QQRemoveRepeatingValues(10, kriterias, false, nullptr, 0, 1);
    ASSERT_TRUE(smaller.has_value());
    EXPECT_THAT(Flags(*smaller), ElementsAre(true, false, true, false));
}

TEST(RepeatingValues, TiesLoseByPosition) {
    const auto a = Keys({4, 4, 4});
    const TDoubleArray equal{1.0, 1.0, 1.0};
    // Removing bigger criteria: the later pair loses a tie.
    EXPECT_THAT(Flags(*a.QQRemoveRepeatingValues(5, equal, true, nullptr, 0, 1)),
                ElementsAre(false, true, true));
    // Removing smaller criteria: the earlier pair loses a tie.
    EXPECT_THAT(Flags(*a.QQRemoveRepeatingValues(5, equal, false, nullptr, 0, 1)),
                ElementsAre(true, true, false));
}

// Compares all pairs of equal keys in index order.
std::vector<bool> NaiveDropped(const std::vector<std::int32_t>& keys, const std::vector<double>& kr,
                               bool removebigger) {
    std::vector<bool> dropped(keys.size(), false);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (dropped[i]) continue;
        for (std::size_t j = i + 1; j < keys.size(); ++j) {
            if (dropped[j] || keys[i] != keys[j]) continue;
            if ((kr[i] > kr[j]) == removebigger) {
                dropped[i] = true;
                break;
            }
            dropped[j] = true;
        }
    }
    return dropped;
}

TEST(RepeatingValues, BucketsGiveTheSameResultAsComparingAllPairs) {
    std::mt19937 gen(21);
    struct Range {
        std::int32_t lo, hi;
    };
    for (const Range r : {Range{0, 5}, Range{-100, 100}, Range{-2147483647 - 1, 2147483647},
                          Range{1000000, 1000040}}) {
        std::uniform_int_distribution<std::int32_t> keyDist(r.lo, r.hi);
        std::uniform_int_distribution<int> pick(0, 30);
        std::uniform_real_distribution<double> crit(0, 1);
        for (const int n : {1, 2, 17, 400}) {
            std::vector<std::int32_t> pool(31);
            for (auto& k : pool) k = keyDist(gen);
            pool[0] = r.lo;
            pool[1] = r.hi;
            std::vector<std::int32_t> keys(n);
            std::vector<double> kr(n);
            TDoubleArray kriterias;
            for (int i = 0; i < n; ++i) {
                keys[i] = pool[pick(gen)];
                kr[i] = std::floor(crit(gen) * 4) / 4;  // ties too
                kriterias.Add(kr[i]);
            }
            const auto a = Keys(keys);
            for (const int intervals : {1, 3, 1000}) {
                for (const bool removebigger : {true, false}) {
                    const auto result = a.QQRemoveRepeatingValues(intervals, kriterias, removebigger,
                                                                  nullptr, 0, 1);
                    ASSERT_TRUE(result.has_value());
                    EXPECT_EQ(Flags(*result), NaiveDropped(keys, kr, removebigger))
                        << r.lo << ".." << r.hi << " n=" << n << " intervals=" << intervals;
                }
            }
        }
    }
}

TEST(RepeatingValues, ProgressAndCancellation) {
    TIntWithPointerArray a;
    TDoubleArray kriterias;
    for (int i = 0; i < 100; ++i) {
        a.Add(i % 37, nullptr);
        kriterias.Add(i);
    }
    std::vector<double> seen;
    const auto done = a.QQRemoveRepeatingValues(
        10, kriterias, true,
        [&seen](double f) {
            seen.push_back(f);
            return false;
        },
        0.2, 0.5);
    ASSERT_TRUE(done.has_value());
    EXPECT_EQ(done->Count(), 100);
    ASSERT_FALSE(seen.empty());
    EXPECT_DOUBLE_EQ(seen.front(), 0.2);
    EXPECT_DOUBLE_EQ(seen.back(), 0.7);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));

    int calls = 0;
    const auto cancelled = a.QQRemoveRepeatingValues(
        10, kriterias, true, [&calls](double) { return ++calls == 2; }, 0, 1);
    EXPECT_FALSE(cancelled.has_value());
    EXPECT_EQ(calls, 2);
}

TEST(RepeatingValues, EmptyAndBadArguments) {
    const TIntWithPointerArray empty;
    const auto none = empty.QQRemoveRepeatingValues(10, TDoubleArray{}, true, nullptr, 0, 1);
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(none->Count(), 0);

    const auto a = Keys({1, 1, 2});
    EXPECT_THROW(a.QQRemoveRepeatingValues(10, TDoubleArray{1.0}, true, nullptr, 0, 1), Exception);
    // A non-positive interval count still works.
    const auto result = a.QQRemoveRepeatingValues(0, TDoubleArray{2, 1, 0}, true, nullptr, 0, 1);
    ASSERT_TRUE(result.has_value());
    EXPECT_THAT(Flags(*result), ElementsAre(true, false, false));
}

}  // namespace
}  // namespace qm
